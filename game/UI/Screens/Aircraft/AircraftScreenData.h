#pragma once
#include "UI/Screens/ScreenData.h"

namespace GameplayCore {
class Aircraft;
}

namespace UI {

// What an aircraft screen is opened with: the player's aircraft.
struct AircraftScreenData : ScreenData {
    explicit AircraftScreenData(GameplayCore::Aircraft* aircraft_) : aircraft(aircraft_) {}
    GameplayCore::Aircraft* aircraft;
};

} // namespace UI
