/*
 * Reports one advertisement action together with the ad's kind, the name of the ad SDK and the
 * placement.
 */
#pragma once
#include "Quillo/QuilloToolKit/Runtime/Core/ToolkitEnums.h"

#include <string>

namespace Quillo::QuilloToolKit::Runtime {

class IAdEvents {
public:
    virtual ~IAdEvents() = default;
    virtual void SendAdEvent(AdActionsEnum adAction, AdTypes adType, const std::string& adSdkName,
                             const std::string& adPlacement) = 0;
};

} // namespace Quillo::QuilloToolKit::Runtime
