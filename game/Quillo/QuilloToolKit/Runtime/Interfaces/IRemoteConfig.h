#pragma once
#include <memory>

namespace Quillo::QuilloToolKit::Runtime {

class RemoteConfigsHandler;

// Something that takes values from remote configuration and re-reads them when it changes.
class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;
    virtual void UpdateConfigs() = 0;
    virtual void Init(std::shared_ptr<RemoteConfigsHandler> handler) = 0;
};

} // namespace Quillo::QuilloToolKit::Runtime
