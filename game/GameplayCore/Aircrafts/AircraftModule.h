#pragma once
#include "Infrastructure/BaseModule.h"

namespace GameplayCore {

class Aircraft;
class LevelManager;

// Base of the aircraft's modules (movement, weapon, camera, health).
class AircraftModule : public Infrastructure::BaseModule {
public:
    explicit AircraftModule(Aircraft* aircraft);

protected:
    // Whether the battle runs (no level manager: never).
    bool IsLevel() const;

    Aircraft* aircraft;
    LevelManager* levelManager;
};

} // namespace GameplayCore
