#pragma once
#include "UI/Screens/ScreenData.h"
#include "engine/core/Object.h"

namespace GameplayCore {
class BaseUnit;
}

namespace UI {

// What a base unit's window is opened with: the unit it shows.
struct BaseUnitScreenData : ScreenData {
    explicit BaseUnitScreenData(GameplayCore::BaseUnit* baseUnit) : unit(baseUnit) {}
    engine::Ref<GameplayCore::BaseUnit> unit;
};

} // namespace UI
