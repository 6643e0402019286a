#pragma once
#include <memory>

namespace Quillo::QuilloToolKit::Runtime {

// Lets an object subscribe to an engine service's events as an owner: once the object is gone its
// listeners are skipped, even when the service outlives it.
class LifeToken {
public:
    std::weak_ptr<const void> Weak() const { return _token; }

private:
    std::shared_ptr<const char> _token = std::make_shared<const char>(0);
};

} // namespace Quillo::QuilloToolKit::Runtime
