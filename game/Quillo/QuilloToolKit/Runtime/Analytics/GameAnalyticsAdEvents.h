#pragma once
#include "Quillo/QuilloToolKit/Runtime/Interfaces/IAdEvents.h"

namespace Quillo::QuilloToolKit::Runtime {

// Advertisement events for the analytics service.
class GameAnalyticsAdEvents : public IAdEvents {
public:
    void SendAdEvent(AdActionsEnum adAction, AdTypes adType, const std::string& adSdkName,
                     const std::string& adPlacement) override;
};

} // namespace Quillo::QuilloToolKit::Runtime
