/*
 * Runs a level from set-up to end screen. PrepareLevel fetches the services, builds the battle in
 * an order where later steps use what earlier ones stored, and then sets _isLevel. The scenario's
 * verdict and the aircraft's death both lead to EndLevel, and the first to arrive decides.
 * EndLevel clears the flag, computes the rewards from the counter, saves a paid copy and hands
 * over to ShowLevelEnd, directly or after the strike replay. Revive sets the flag again without
 * rebuilding the battle.
 */
#include "GameplayCore/Level/LevelManager.h"

#include "GameplayCore/Aircrafts/Aircraft.h"

#include "Configs/MainGameConfig.h"
#include "Data/DataHolder.h"
#include "GameplayCore/Destruction/DestroyableObject.h"
#include "GameplayCore/Level/BattleManager.h"
#include "GameplayCore/Level/DestroyableObjectsCounter.h"
#include "GameplayCore/Level/LevelScenariosManager.h"
#include "GameplayCore/Level/LevelTargetsHolder.h"
#include "GameplayCore/Level/StrikeCamera.h"
#include "GameplayCore/Level/StrikeRecorder.h"
#include "GameplayCore/Level/WaterWaves.h"
#include "Global/GlobalVariables.h"
#include "Helpers/CalculationHelper.h"
#include "Helpers/ObjectCopier.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Audio/AudioService.h"
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/SaveReadData/LocalDataService.h"
#include "MyServices/Screens/ScreensService.h"
#include "MyServices/Settings/PlayerSettingsService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "MyServices/Tutorials/TutorialsService.h"
#include "Quillo/QuilloToolKit/Runtime/Analytics/AnalytycsManager.h"
#include "Quillo/QuilloToolKit/Runtime/Core/QuilloToolKit.h"
#include "UI/Screens/InGame/InGameScreenData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace GameplayCore {
namespace {

// Can be null, so callers test the result before sending an event.
Quillo::QuilloToolKit::Runtime::AnalytycsManager* Analytics() {
    return Quillo::QuilloToolKit::Runtime::QuilloToolKit::Instance().analyticsManager();
}

} // namespace

// Defined here, where the classes held by unique_ptr are complete; in the header they are only
// declared, and deleting them there would not compile.
LevelManager::LevelManager() = default;
LevelManager::~LevelManager() = default;

void LevelManager::PrepareLevel() {
    auto& services = Infrastructure::AllServices::Container();
    _dataService = services.Single<MyServices::StaticDataService>();
    _currencyService = services.Single<MyServices::CurrencyService>();
    _screensService = services.Single<MyServices::ScreensService>();

    const auto& levelConfigs = _dataService->GetMainGameConfig()->levelConfigs;
    const int variant = Global::GlobalVariables::currentLevelVariant;
    // Variants count from 1: with three configurations 1 to 3 are valid, and variant 1 reads index
    // 0. Leaving here keeps _isLevel false and the counter unset on a fresh manager, so EndLevel,
    // Revive and PrepareInGameScreen do nothing.
    if (variant < 1 || variant > static_cast<int>(levelConfigs.size())) {
        // The menu picks the variant from the same list, so this is a broken start, not a player's doing.
        engine::Log::Error("Level variant {0} has no level configuration ({1} configured)", variant,
                           levelConfigs.size());
        return;
    }
    _levelConfig = &levelConfigs[static_cast<std::size_t>(variant - 1)];

    // Stored before the battle manager is made, because its constructor asks this object for the
    // holder.
    _levelTargetsHolder = engine().FindObjectOfType<GameplayCore::LevelTargetsHolder>();
    if (!_levelTargetsHolder)
        engine::Log::Warning("Level {0} has no target root: nothing in it can be destroyed", variant);
    _levelScenariosManager = std::make_unique<LevelScenariosManager>(this);
    _battleManager = std::make_unique<GameplayCore::BattleManager>();
    SpawnAircraft();
    // Has to exist before InitCurrentScenario: SubscribeCheckForEnd returns silently when there is
    // no counter, and the level would then not react to destructions. A null root gives an empty
    // counter.
    _destroyableObjectsCounter = std::make_unique<GameplayCore::DestroyableObjectsCounter>(
        this, _levelTargetsHolder ? &_levelTargetsHolder->transform() : nullptr);
    _levelScenariosManager->RegisterScenarios();
    _levelScenariosManager->InitCurrentScenario();

    if (auto* camera = engine::Camera::Main()) {
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = engine::Color(0.f, 0.f, 0.f, 1.f);
    }
    if (auto* waves = engine().FindObjectOfType<WaterWaves>())
        waves->Init();
    // The strike camera's memory of the last moment; it keeps nothing while the setting is off.
    if (!_strikeRecorder) {
        _strikeRecorder = gameObject().AddComponent<StrikeRecorder>();
        // The setting is looked up on each call, so a change during the level takes effect without
        // touching the recorder.
        _strikeRecorder->isOn = [] {
            auto* settings =
                Infrastructure::AllServices::Container().Single<MyServices::PlayerSettingsService>();
            return settings && settings->StrikeCamera();
        };
    }
    _strikeRecorder->Clear();
    // Set only after the battle is built, since EndLevel relies on the counter whenever this flag
    // is true.
    _isLevel = true;

    const int counter = _dataService->GetDataHolder()->currentLevelCounter;
    if (auto* analytics = Analytics())
        analytics->SendLevelStart(counter, Helpers::CalculationHelper::ToCycleLevel(counter), variant,
                                  "Regular");
    engine::Log::Info("Level {0} prepared", variant);
}

// Uses _dataService, so PrepareLevel has to set it first. Each failure is logged and leaves
// _localAircraft as it was; PrepareLevel carries on regardless.
void LevelManager::SpawnAircraft() {
    const auto* active = _dataService->GetDataHolder()->aircraftsData.GetActiveAircraft();
    if (!active) {
        engine::Log::Error("There is no active aircraft to fly");
        return;
    }
    const auto* config =
        _dataService->GetMainGameConfig()->aircraftsPackConfig.GetAircraftConfig(active->aircraftType);
    if (!config) {
        engine::Log::Error("There is no aircraft configuration for {0}", active->aircraftType);
        return;
    }
    engine::GameObject* spawned = engine().Instantiate(config->aircraftPrefab);
    Aircraft* aircraft = spawned ? spawned->GetComponent<Aircraft>() : nullptr;
    if (!aircraft) {
        engine::Log::Error("The aircraft template {0} has no aircraft", config->aircraftPrefab);
        return;
    }
    _localAircraft = aircraft;
    aircraft->Init(config);
    // Losing the aircraft is a defeat under every scenario, so it is wired here and not in the
    // scenarios' own checks.
    aircraft->onDeath.AddListener(LifeToken(), [this] { EndLevel(false); });
}

void LevelManager::EndLevel(bool isWin) {
    // Makes the first verdict final: if the last target and the aircraft go down together, the
    // second call stops here.
    if (!_isLevel)
        return;
    Data::DataHolder* live = _dataService->GetDataHolder();
    if (isWin) {
        if (auto* analytics = Analytics())
            analytics->SendLevelCompleted();
        _isLevel = false;
        // Raised in the live data before the clone below, so the saved copy carries the new level
        // number too: 7 becomes 8 in both.
        live->currentLevelCounter += 1;
    } else {
        if (auto* analytics = Analytics())
            analytics->SendLevelFailed();
        _isLevel = false;
    }
    // Computed after a loss as well, from whatever had been destroyed by then.
    _levelRewards = Helpers::CalculationHelper::CalculateLevelRewards(*_destroyableObjectsCounter);

    // The rewards go into a copy that is saved at once, so quitting on the end screen keeps them; the
    // live data is paid by the win screen, which then turns pause-saving back on.
    Data::DataHolder copy = Helpers::ObjectCopier::DeepClone(*live);
    // Turned off before the copy is written: the live data has no rewards yet, and saving it on a
    // pause could replace the paid copy.
    Global::GlobalVariables::canSaveOnAppPause = false;
    Helpers::CalculationHelper::ClaimLevelRewards(*_levelRewards, &copy);
    if (auto* localData = Infrastructure::AllServices::Container().Single<MyServices::LocalDataService>())
        localData->SaveDataFile(&copy);

    _screensService->Hide(UI::ScreenType::InGameScreen);
    _screensService->Close(UI::ScreenType::AircraftScreen, true, nullptr, false);
    auto* settings = Infrastructure::AllServices::Container().Single<MyServices::PlayerSettingsService>();
    const auto& killedAt = _destroyableObjectsCounter->LastDestroyedPosition();
    // The replay needs a place, not an object: the position is kept even when the wreck has left
    // the scene, in which case the handle passed on is null. With nothing destroyed there is no
    // position and the end screen opens directly.
    if (isWin && settings && settings->StrikeCamera() && killedAt) {
        // The rewards are saved already: quitting during the replay loses nothing.
        DestroyableObject* kill = _destroyableObjectsCounter->LastDestroyed();
        engine::StartCoroutine(
            *this, StrikeCamera::Play(engine(),
                                      engine::Ref<engine::GameObject>(kill ? &kill->gameObject() : nullptr),
                                      *killedAt, engine::Ref<StrikeRecorder>(_strikeRecorder.Get()),
                                      [this] { ShowLevelEnd(true); }));
        return;
    }
    ShowLevelEnd(isWin);
}

// Reached once per ended level, either straight from EndLevel or from the replay's callback.
void LevelManager::ShowLevelEnd(bool isWin) {
    _screensService->Open(isWin ? UI::ScreenType::PreWinScreen : UI::ScreenType::LoseScreen);

    auto* tutorials = Infrastructure::AllServices::Container().Single<MyServices::TutorialsService>();
    // Destroying the first target ends the tutorial as it happens; a won level has done what it showed
    // even when another target fell first. A lost one has not: the tutorial carries on after a revive.
    if (isWin && tutorials && tutorials->IsStepAndType(MyServices::TutorialType::KillEnemy, 0))
        tutorials->MoveToNextStep(false);
    if (auto* audio = Infrastructure::AllServices::Container().Single<MyServices::AudioService>())
        audio->PlaySound(MyServices::SoundType::SFX,
                         isWin ? MyServices::SoundClipType::Win : MyServices::SoundClipType::Lose, 0.5f);
    engine::Log::Info(isWin ? "Level won" : "Level lost");
}

void LevelManager::Revive() {
    // Only a prepared level can be taken up again.
    if (!_destroyableObjectsCounter)
        return;
    _screensService->Close(UI::ScreenType::LoseScreen, true, nullptr, false);
    _screensService->Open(UI::ScreenType::InGameScreen);
    if (Aircraft* aircraft = _localAircraft.Get())
        aircraft->Revive();
    // Lets EndLevel work again. The counter is kept, so earlier destructions still count towards
    // the result and the rewards.
    _isLevel = true;
}

void LevelManager::PrepareInGameScreen() {
    if (!_screensService || !_destroyableObjectsCounter)
        return;
    // The screen data gets the address of the counter's own list, so the counter has to outlive
    // its use.
    _screensService->Open(
        UI::ScreenType::InGameScreen,
        std::make_shared<UI::InGameScreenData>(&_destroyableObjectsCounter->MandatoryTargets(), ""));
}

void LevelManager::DisableLevelObjects() {
    if (auto* holder = _levelTargetsHolder.Get())
        engine().Destroy(&holder->gameObject(), 1.f);
}

} // namespace GameplayCore
