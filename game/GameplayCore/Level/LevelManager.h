#pragma once
#include "MyServices/Rewards/LevelRewards.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <optional>

namespace Configs {
struct LevelConfig;
}
namespace MyServices {
class CurrencyService;
class ScreensService;
class StaticDataService;
} // namespace MyServices

namespace GameplayCore {

class Aircraft;
class BattleManager;
class DestroyableObjectsCounter;
class LevelScenariosManager;
class LevelTargetsHolder;
class StrikeRecorder;

// One per level scene: prepares the battle, is the one place that knows whether it runs (IsLevel, which
// everything that moves, fires or takes damage checks), and ends it exactly once until a revive.
class LevelManager : public engine::Component {
public:
    LevelManager();
    ~LevelManager() override;

    // Called by the level state once the scene has loaded: configuration, aircraft, targets, scenario,
    // then IsLevel and the level-start analytics event.
    void PrepareLevel();
    void SpawnAircraft();
    // Ends a running level: analytics, on a win the level counter, the rewards saved into a copy of the
    // player data (the live data is paid by the win screen), and the end screens. Ignored while no level
    // runs.
    void EndLevel(bool isWin);
    // Undoes a loss: the in-game screen again, the aircraft back to full strength, the battle running.
    void Revive();
    void PrepareInGameScreen();
    // Removes the whole target root a second later (the win screen's clean-up).
    void DisableLevelObjects();

    bool IsLevel() const { return _isLevel; }
    GameplayCore::BattleManager* BattleManager() const { return _battleManager.get(); }
    GameplayCore::DestroyableObjectsCounter* DestroyableObjectsCounter() const {
        return _destroyableObjectsCounter.get();
    }
    const Configs::LevelConfig* LevelConfig() const { return _levelConfig; }
    // Computed by EndLevel; nothing before.
    const std::optional<MyServices::LevelRewards>& LevelRewards() const { return _levelRewards; }
    void SetLevelRewards(std::optional<MyServices::LevelRewards> rewards) { _levelRewards = rewards; }
    Aircraft* LocalAircraft() const { return _localAircraft.Get(); }
    GameplayCore::LevelTargetsHolder* LevelTargetsHolder() const { return _levelTargetsHolder.Get(); }

private:
    // The pre-win or lose screen, the tutorial step and sound that go with it.
    void ShowLevelEnd(bool isWin);

    bool _isLevel = false;
    std::unique_ptr<GameplayCore::BattleManager> _battleManager;
    std::unique_ptr<GameplayCore::DestroyableObjectsCounter> _destroyableObjectsCounter;
    std::unique_ptr<LevelScenariosManager> _levelScenariosManager;
    const Configs::LevelConfig* _levelConfig = nullptr;
    std::optional<MyServices::LevelRewards> _levelRewards;
    engine::Ref<Aircraft> _localAircraft;
    engine::Ref<GameplayCore::LevelTargetsHolder> _levelTargetsHolder;
    engine::Ref<GameplayCore::StrikeRecorder> _strikeRecorder;
    MyServices::ScreensService* _screensService = nullptr;
    MyServices::CurrencyService* _currencyService = nullptr;
    MyServices::StaticDataService* _dataService = nullptr;
};

} // namespace GameplayCore
