#pragma once

namespace Infrastructure {

class ICoroutineRunner;

// Base of every service. Constructors take only services registered earlier; DeclareOtherServices
// fetches the rest; Initialize does the work that needs them and always calls the base first.
class Service {
public:
    virtual ~Service() = default;
    virtual void Initialize();
    virtual void DeclareOtherServices() {}

protected:
    ICoroutineRunner* coroutineRunner = nullptr;
};

} // namespace Infrastructure
