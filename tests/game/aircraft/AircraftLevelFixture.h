#pragma once
#include "GameHarness.h"

#include "GameplayCore/Aircrafts/AircraftType.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Math.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace Data {
struct DataHolder;
}
namespace GameplayCore {
class Aircraft;
class LevelManager;
} // namespace GameplayCore

namespace aircraft_test {

// The shipped content with "Level 1" replaced by a strike range of its own: a sea, two buildings and two
// soldiers, all of them enemy mandatory targets, so the tests do not hang on how levels are authored.
class StrikeRangeContent {
public:
    StrikeRangeContent();
    ~StrikeRangeContent();

private:
    std::string _dir;
};

// Boots the game, makes `aircraftType` the active aircraft, presses the operation button and waits for
// the aircraft's cockpit. Then flies the aircraft through its input, as a player does: a finger held
// away from where it went down slides the aim point, and the weapon button is pressed by name.
class AircraftLevelTest : public ::testing::Test {
protected:
    void StartLevel(GameplayCore::AircraftType aircraftType);
    // In the menu before the operation button is pressed: what a test sets up as the player would there.
    virtual void InMenu() {}

    GameplayCore::LevelManager* Level() const;
    GameplayCore::Aircraft* Aircraft() const;
    Data::DataHolder& Data() const;
    engine::Vec3 CameraPoint() const;
    // "UIRoot/Hud/<aircraft screen>"; empty without a screen.
    std::string ScreenPath() const;
    std::string FireButton() const { return ScreenPath() + "/DropButton"; }

    // Holds a finger at `offset` pixels from where it went down for `frames` frames, then lifts it.
    void Drag(engine::Vec2 offset, int frames);
    // Drags until the aim point is within `tolerance` of `target` (horizontally); false on a timeout.
    bool AimAt(engine::Vec3 target, float tolerance = 0.6f, float maxSeconds = 20.f);
    // The weapon button can be pressed: on screen and not reloading.
    bool FireReady() const;
    // A tap on the weapon button; false when it is not on screen.
    bool PressFire();
    // Aims at each living mandatory target in turn and fires at it until the level ends.
    bool StrikeUntilLevelEnds(float maxSeconds);
    // Kills the aircraft through its damage path (the anti-air guns' way in).
    void ShootDown();

    StrikeRangeContent content;
    testing_support::GameHarness game;
    engine::ScriptedInput* driver = nullptr;
};

} // namespace aircraft_test
