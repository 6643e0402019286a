#pragma once
#include "GameHarness.h"

#include "Data/DataHolder.h"
#include "GameplayCore/Destruction/DestroyableObject.h"
#include "GameplayCore/Level/LevelManager.h"
#include "MyServices/Currency/CurrencyID.h"
#include "MyServices/Rewards/LevelRewards.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace screens_test {

// The whole game on a copy of the shipped content whose battle levels hold a known set of targets, driven
// through its input: the menu's operation button, the end screens' buttons, the advertisement window.
class LevelEndTest : public ::testing::Test {
protected:
    // Level 4 destroys all enemies: two soldiers and a barracks, a bunker and a headquarters, four kinds
    // in all, and one more barracks far off to the right. Level 3 defends one allied barracks against an
    // enemy bunker and barracks.
    static constexpr int kDestroyAllLevel = 4;
    static constexpr int kDefendBaseLevel = 3;
    static constexpr const char* kPreWinContinue = "UIRoot/Windows/PreWinScreen/ContinueButton";
    static constexpr const char* kWin = "UIRoot/Windows/WinScreen";
    static constexpr const char* kLose = "UIRoot/Windows/LoseScreen";
    static constexpr const char* kOperationButton = "UIRoot/Controls/MenuControlsScreen/OperationButton";

    void SetUp() override;
    void TearDown() override;

    // From the menu into level `levelCounter`, through the operation button; waits for the in-game screen.
    void PlayLevel(int levelCounter);
    // Destroys the level's enemy (or ally) targets as the battle would, one after another.
    void DestroyTargets(GameplayCore::TeamType team);
    // What ends a destroy-all level badly: the aircraft's end.
    void LoseByAircraft();

    void Tap(const std::string& path);
    // Presses until an advertisement is up (the next one takes a while to load after one was shown).
    void PressForAdvertisement(const std::string& path);
    // Sits through the rewarded advertisement to its reward, or leaves it at once.
    void FinishAdvertisement(bool watch);
    bool Shown(const std::string& path);
    std::string TextOf(const std::string& path);
    void WaitUntilReachable(const std::string& path, float seconds = 20.f);
    void BackToMenu();

    Data::DataHolder& Data();
    float Live(MyServices::CurrencyID id);
    // The save file as the game reads it.
    std::optional<Data::DataHolder> Saved();
    float SavedAmount(const Data::DataHolder& saved, MyServices::CurrencyID id);
    GameplayCore::LevelManager* Level();
    MyServices::LevelRewards Rewards();
    int LogCount(const std::string& text) const;

    testing_support::GameHarness game;
    engine::ScriptedInput* driver = nullptr;

private:
    std::string _contentDir;
    std::string _previousContent;
    engine::LogCapture _log;
};

} // namespace screens_test
