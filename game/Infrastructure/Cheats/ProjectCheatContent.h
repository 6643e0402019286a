#pragma once
#include "Module/CheatMenu/CheatContent.h"

#include <optional>
#include <string>

namespace Infrastructure {

// The developers' and testers' page of the cheat menu, started with --cheats: the menu's default widgets,
// then balances, rank and level, the end of the running level, the reward screen, night vision and the
// speed of time.
class ProjectCheatContent : public Module::CheatMenu::CheatContent {
public:
    ProjectCheatContent();

    // Every aircraft (placeholders aside), booster and base unit becomes available: the rank rises to the
    // highest any of them asks for, and every base unit is marked unlocked.
    void OnUnlockAll() override;

    void AddCash(float amount);
    void AddGems(float amount);
    void AddExperience(float amount);
    // Takes the rank as the player sees it (1 is the first); false for text that is no whole number >= 1.
    bool SetRank(const std::string& text);
    // Makes the level the next to be played and flies into it; false for text that is no level number.
    bool JumpToLevel(const std::string& text);
    // Ends the running level through its level manager; false outside a level.
    bool EndCurrentLevel(bool isWin);
    void OpenRewardScreen();
    void ToggleNightVision();
    void SetTimeScale(float scale);

    // A whole number from `text` within [low, high]; nothing for anything else.
    static std::optional<int> ParseWhole(const std::string& text, int low, int high);
};

// Starts the cheat menu with this content (the --cheats run), and takes it down before the engine goes.
void StartCheatMenu();
void StopCheatMenu();

} // namespace Infrastructure
