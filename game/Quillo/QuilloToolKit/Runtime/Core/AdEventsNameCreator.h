#pragma once
#include "Quillo/QuilloToolKit/Runtime/Core/ToolkitEnums.h"

#include <string>

namespace Quillo::QuilloToolKit::Runtime {

// Bus event names are built from the enumerations, so producers and listeners cannot disagree on a
// spelling: "InterstitialHiden", "RewardedRewardRecieved", "Win".
class AdEventsNameCreator {
public:
    static std::string GetName(AdTypes adType, AdActionsEnum action);
    static std::string GetName(GameLoopEnum gameLoopAction);

    // The enumeration names; a value outside the enumeration reads as its number.
    static std::string ToString(AdTypes value);
    static std::string ToString(AdActionsEnum value);
    static std::string ToString(GameLoopEnum value);
};

} // namespace Quillo::QuilloToolKit::Runtime
