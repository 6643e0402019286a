#pragma once
#include "Quillo/QuilloToolKit/Runtime/Interfaces/IDesignEvent.h"

namespace Quillo::QuilloToolKit::Runtime {

// Design events for the attribution service.
class AppsFlyerDesignEvents : public IDesignEvent {
public:
    void SendDesignEvent(const std::string& eventName,
                         const std::map<std::string, std::string>& values) override;
};

} // namespace Quillo::QuilloToolKit::Runtime
