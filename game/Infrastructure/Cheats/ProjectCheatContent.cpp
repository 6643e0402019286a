/*
 * Fills the cheat menu with the game's own commands and carries them out on the live services and
 * the saved player data. The constructor ties each widget to a method, and StartCheatMenu hands
 * the finished content to CheatsManager. Commands look their services up again on every use and do
 * nothing, or log a warning, when what they need is absent. Typed numbers pass through ParseWhole
 * before they touch the data.
 */
#include "Infrastructure/Cheats/ProjectCheatContent.h"

#include "Configs/AircraftConfig.h"
#include "Configs/BaseUnitsPackConfig.h"
#include "Configs/BoosterConfig.h"
#include "Configs/MainGameConfig.h"
#include "Data/DataHolder.h"
#include "GameplayCore/Level/LevelManager.h"
#include "Helpers/CalculationHelper.h"
#include "Infrastructure/AllServices.h"
#include "Infrastructure/GameBootstrapper.h"
#include "Infrastructure/GameStateMachine.h"
#include "Infrastructure/States/LoadLevelState.h"
#include "Module/CheatMenu/CheatsManager.h"
#include "Module/CheatMenu/Widgets/CheatMenuButton.h"
#include "Module/CheatMenu/Widgets/CheatMenuInputField.h"
#include "Module/CheatMenu/Widgets/CheatMenuSlider.h"
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/NightVision/NightVisionService.h"
#include "MyServices/Screens/ScreensService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "UI/Screens/LevelEnd/RewardScreen.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace Infrastructure {
namespace {

using namespace Module::CheatMenu;
using ContentType = engine::ui::InputField::ContentType;

template <class T> T* CheatService() {
    return AllServices::Container().Single<T>();
}

// Null both when the static-data service is not registered and when it has no player data yet, so
// callers need a single check.
Data::DataHolder* Holder() {
    auto* data = CheatService<MyServices::StaticDataService>();
    return data ? data->GetDataHolder() : nullptr;
}

} // namespace

// The callbacks capture this, so they must not run after this object is gone.
ProjectCheatContent::ProjectCheatContent() {
    Add<CheatMenuButton::Data>([this] { AddCash(10000.f); }, "Add 10000 cash");
    Add<CheatMenuButton::Data>([this] { AddGems(1000.f); }, "Add 1000 gems");
    Add<CheatMenuButton::Data>([this] { AddExperience(1000.f); }, "Add 1000 experience");
    Add<CheatMenuInputField::Data>([this](const std::string& text) { SetRank(text); }, "Set rank",
                                   ContentType::IntegerNumber);
    Add<CheatMenuInputField::Data>([this](const std::string& text) { JumpToLevel(text); }, "Jump to level",
                                   ContentType::IntegerNumber);
    Add<CheatMenuButton::Data>([this] { EndCurrentLevel(true); }, "Win level");
    Add<CheatMenuButton::Data>([this] { EndCurrentLevel(false); }, "Lose level");
    Add<CheatMenuButton::Data>([this] { OpenRewardScreen(); }, "Open reward screen");
    Add<CheatMenuButton::Data>([this] { ToggleNightVision(); }, "Toggle night vision");
    Add<CheatMenuSlider::Data>([this](float scale) { SetTimeScale(scale); }, "Time scale", 0.f, 4.f, 1.f);
}

void StartCheatMenu() {
    Module::CheatMenu::CheatsManager::Initialize(std::make_shared<ProjectCheatContent>());
    engine::Log::Info("Cheats: the cheat menu is on");
}

void StopCheatMenu() {
    Module::CheatMenu::CheatsManager::Deinitialize();
}

// Raises the rank to the highest one that a real aircraft, a booster or a base unit asks for, then
// marks the base units in the player data as built. Nothing changes unless both the configuration
// and the player data are there.
void ProjectCheatContent::OnUnlockAll() {
    auto* data = CheatService<MyServices::StaticDataService>();
    Data::DataHolder* holder = Holder();
    if (!data || !holder || !data->GetMainGameConfig())
        return;
    const Configs::MainGameConfig& config = *data->GetMainGameConfig();
    // Ranks are asked for as the player sees them (from 1); the saved index starts at 0.
    int highestRank = 1;
    // Fake aircraft are left out so that their required rank cannot push the result up.
    for (const auto& aircraft : config.aircraftsPackConfig.aircraftsConfigs)
        if (aircraft && !aircraft->isFake)
            highestRank = std::max(highestRank, aircraft->requiredRank);
    for (const auto& booster : config.boostersPackConfig.boosterConfigs)
        if (booster)
            highestRank = std::max(highestRank, booster->unlockRank);
    for (const auto& unit : config.baseUnitsPackConfig.unitConfigs)
        highestRank = std::max(highestRank, unit.requiredRank);
    // The inner max keeps a player who is already further on from losing rank: a highest required
    // rank of 12 gives index 11, but a current index of 15 stays 15. The clamp then keeps the
    // index between 0 and MaxCounter.
    holder->currentRankIndex =
        std::clamp(std::max(holder->currentRankIndex, highestRank - 1), 0, Data::DataHolder::MaxCounter);
    // Built as the base builds a unit: its price counts as paid, so its model shows whole.
    for (auto& unit : holder->baseUnitsPackData.baseUnitDatas) {
        unit.unlocked = true;
        // Infinity is at least as large as any price, so the price of each unit need not be looked
        // up.
        unit.currencyAmount = std::numeric_limits<float>::infinity();
    }
    engine::Log::Info("Cheats: everything unlocked (rank {})", holder->currentRankIndex + 1);
}

void ProjectCheatContent::AddCash(float amount) {
    if (auto* currency = CheatService<MyServices::CurrencyService>())
        currency->SetCurrencyAmount(MyServices::CurrencyID::Cash,
                                    currency->GetCurrencyAmount(MyServices::CurrencyID::Cash) + amount);
}

void ProjectCheatContent::AddGems(float amount) {
    if (auto* currency = CheatService<MyServices::CurrencyService>())
        currency->SetCurrencyAmount(MyServices::CurrencyID::Gem,
                                    currency->GetCurrencyAmount(MyServices::CurrencyID::Gem) + amount);
}

// Goes through ClaimXp instead of writing to the data here, and only once there is player data.
void ProjectCheatContent::AddExperience(float amount) {
    if (Holder())
        Helpers::CalculationHelper::ClaimXp(amount);
}

// Accepts the text only if all of it is one whole number from low to high, both included.
// std::from_chars takes no leading blank or plus sign and stops at the first character that does
// not fit, so "12a" fails because at is not the end. A number too large for int is reported
// through error, and "-3" parses but falls below a low of 1.
std::optional<int> ProjectCheatContent::ParseWhole(const std::string& text, int low, int high) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end || value < low || value > high)
        return std::nullopt;
    return value;
}

bool ProjectCheatContent::SetRank(const std::string& text) {
    Data::DataHolder* holder = Holder();
    const auto rank = ParseWhole(text, 1, Data::DataHolder::MaxCounter);
    if (!holder || !rank) {
        engine::Log::Warning("Cheats: \"{}\" is no rank (a whole number from 1)", text);
        return false;
    }
    // The player counts ranks from 1 and the data from 0: typing 5 stores 4.
    holder->currentRankIndex = *rank - 1;
    engine::Log::Info("Cheats: rank set to {}", *rank);
    return true;
}

// Returns true once the counter is stored, even if there is no state machine to load the level
// with.
bool ProjectCheatContent::JumpToLevel(const std::string& text) {
    Data::DataHolder* holder = Holder();
    const auto level = ParseWhole(text, 1, Data::DataHolder::MaxCounter);
    if (!holder || !level) {
        engine::Log::Warning("Cheats: \"{}\" is no level (a whole number from 1)", text);
        return false;
    }
    // Stored as typed, since levels count from 1 here, unlike the rank index. It is written before
    // the state is entered so that the load finds the new number.
    holder->currentLevelCounter = *level;
    engine::Log::Info("Cheats: jumping to level {}", *level);
    if (auto* bootstrapper = GameBootstrapper::instance; bootstrapper && bootstrapper->GetGameStateMachine())
        bootstrapper->GetGameStateMachine()->Enter<LoadLevelState>();
    return true;
}

bool ProjectCheatContent::EndCurrentLevel(bool isWin) {
    // The level manager is searched for on each call because it exists only while its level does;
    // without an engine or a manager the command warns and returns false.
    auto* engine = engine::Engine::CurrentOrNull();
    auto* levelManager = engine ? engine->FindObjectOfType<GameplayCore::LevelManager>() : nullptr;
    if (!levelManager) {
        engine::Log::Warning("Cheats: no level is running to {}", isWin ? "win" : "lose");
        return false;
    }
    levelManager->EndLevel(isWin);
    return true;
}

void ProjectCheatContent::OpenRewardScreen() {
    if (auto* screens = CheatService<MyServices::ScreensService>())
        screens->SpawnScreen(UI::RewardScreen::kTemplate);
}

void ProjectCheatContent::ToggleNightVision() {
    if (auto* nightVision = CheatService<MyServices::NightVisionService>())
        nightVision->ChangeNightVision();
}

void ProjectCheatContent::SetTimeScale(float scale) {
    // Negative scales become 0, so time can be stopped but not run backwards.
    if (auto* engine = engine::Engine::CurrentOrNull())
        engine->time().timeScale = std::max(scale, 0.f);
}

} // namespace Infrastructure
