#pragma once
#include "engine/async/Task.h"
#include "engine/core/Component.h"

namespace Menu {

// The menu scene's director: sets up the menu when the menu state enters and sends the aircraft off
// to the next mission.
class MenuManager : public engine::Component {
public:
    void Init();
    // Flies the aircraft away, then loads the level after the configured time.
    engine::Task FlyToMission();
    bool IsFlyingToMission() const { return _flyingToMission; }

private:
    bool _canOrbiting = false;
    bool _flyingToMission = false;
};

} // namespace Menu
