/*
 * Runs the menu scene: spawns the chosen aircraft, swings a camera round it, switches between the
 * aircraft view and the base view, and hands over to level loading on departure. Init has to come
 * first, because it fetches the services that most other methods use without a check. After that,
 * Update turns the orbit each frame until FlyToMission stops it, while EnterBase and ExitBase swap
 * the two cameras and FocusOnUnit and UnfocusOnUnit move the base camera between one unit and the
 * whole base. Timed work runs as coroutines on this component.
 */
#include "Menu/MenuManager.h"

#include "Configs/MainGameConfig.h"
#include "GameplayCore/Base/BaseUnit.h"
#include "GameplayCore/Base/BaseUnitRoot.h"
#include "Infrastructure/AllServices.h"
#include "Infrastructure/GameBootstrapper.h"
#include "Infrastructure/GameStateMachine.h"
#include "Infrastructure/States/LoadLevelState.h"
#include "Menu/CameraMover.h"
#include "Menu/MenuAircraft.h"
#include "MyServices/Aircrafts/AircraftsService.h"
#include "MyServices/Audio/AudioService.h"
#include "MyServices/Screens/ScreensService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "MyServices/Tutorials/TutorialsService.h"
#include "UI/Screens/Base/BaseUnitScreenData.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/OrbitalFollow.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"

namespace Menu {

using GameplayCore::BaseUnitType;
using Infrastructure::AllServices;

// Both are defined here rather than in the header, where CameraMover is only forward-declared: the
// unique_ptr member needs the full type to delete it.
MenuManager::MenuManager() = default;
MenuManager::~MenuManager() = default;

void MenuManager::Init() {
    auto& services = AllServices::Container();
    _dataService = services.Single<MyServices::StaticDataService>();
    _aircraftsService = services.Single<MyServices::AircraftsService>();
    _screensService = services.Single<MyServices::ScreensService>();
    _audioService = services.Single<MyServices::AudioService>();
    // Audio is optional here: without the service the menu works but neither fades nor mutes the
    // aircraft's sound. The screens and data services are used unchecked.
    if (_audioService)
        _audioService->soundMuteChanged.AddListener(LifeToken(), [this] { UpdateAircraftAudioSource(); });

    _screensService->Open(UI::ScreenType::MenuControlsScreen);

    // Null when the camera or its orbit component is absent; Update then still advances the angle
    // but applies it to nothing.
    _aircraftCamOrbitalTransposer =
        aircraftCamera ? aircraftCamera->gameObject().GetComponent<engine::OrbitalFollow>() : nullptr;
    _baseCameraMover = std::make_unique<CameraMover>(this);
    if (baseCamera)
        baseCamera->gameObject().SetActive(false);
    // Clearing _flyingToMission lets FlyToMission run again, as nothing else resets it after a
    // departure.
    _canOrbiting = true;
    _inBase = false;
    _flyingToMission = false;

    auto* tutorials = services.Single<MyServices::TutorialsService>();
    const auto& data = *_dataService->GetDataHolder();
    tutorials->BeginTutorial(MyServices::TutorialType::StartGame);
    // The three tests are independent, so a late counter begins all three in this order. A counter
    // of 1 skips Upgrades and 2 begins it, while Base begins at baseUnlockLevel itself.
    if (data.currentLevelCounter > 1)
        tutorials->BeginTutorial(MyServices::TutorialType::Upgrades);
    if (data.currentLevelCounter >= _dataService->GetMainGameConfig()->tutorialsConfig.baseUnlockLevel)
        tutorials->BeginTutorial(MyServices::TutorialType::Base);
    // The base shows below the aircraft too: each unit in the state it was left in.
    for (GameplayCore::BaseUnit* unit : BaseUnits())
        unit->Init();
    // The units' badges belong to the base: over the aircraft's shot they would hang across the title and
    // the bars, so they show only while the base is.
    ShowUnitCanvases(false);
    UpdateAircraftAudioSource();
}

void MenuManager::ShowUnitCanvases(bool show) {
    for (GameplayCore::BaseUnit* unit : BaseUnits())
        if (GameplayCore::BaseUnitRoot* root = unit->GetBaseUnitRoot())
            root->ChangeUnitCanvas(show);
}

void MenuManager::Update() {
    // Before Init there is no data service to read the speed from; after departure the camera
    // keeps its last heading.
    if (!_canOrbiting || !_dataService)
        return;
    _orbitValue +=
        _dataService->GetMainGameConfig()->menuConfig.aircraftOrbitingSpeed * engine().time().deltaTime;
    // Keeps the angle within -180 to 180 by jumping to the opposite end, which is the same
    // heading. The overshoot is dropped: 181.5 becomes -180, not -178.5.
    if (_orbitValue > 180.f || _orbitValue < -180.f)
        _orbitValue = _orbitValue > 0.f ? -180.f : 180.f;
    if (_aircraftCamOrbitalTransposer)
        _aircraftCamOrbitalTransposer->headingBias = _orbitValue;
}

void MenuManager::TryClearAircraft() {
    if (MenuAircraft* current = _curMenuAircraft.Get())
        engine().Destroy(&current->gameObject());
    // Reset empties the reference at once, so CurrentMenuAircraft gives null from here on,
    // whenever the engine carries out the Destroy.
    _curMenuAircraft.Reset();
}

void MenuManager::ChangeAircraft(const Configs::AircraftConfig& config) {
    TryClearAircraft();
    if (engine::GameObject* spawned = engine().Instantiate(config.menuAircraftPrefab, aircraftHolder)) {
        // A zero offset leaves placement and size to the holder. The pose is set before Init so
        // that the aircraft starts from it.
        spawned->transform().localPosition = engine::Vec3(0.f);
        spawned->transform().localRotation = engine::QuatIdentity();
        if (auto* aircraft = spawned->GetComponent<MenuAircraft>()) {
            _curMenuAircraft = aircraft;
            aircraft->Init();
        }
    }
    // The service is told of the choice even when no model could be spawned.
    _aircraftsService->ChangeAircraft(config.aircraftType);
    // The fade receives a pointer into `config`, so the config must stay alive for as long as the
    // fade reads it.
    if (_audioService && aircraftAudioSource)
        engine::StartCoroutine(
            *this, _audioService->CrossFadeNewSound(aircraftAudioSource, &config.menuAudioClipConfig));
}

// A second call during a departure returns at once, so the level state is not entered twice.
engine::Task MenuManager::FlyToMission() {
    if (_flyingToMission)
        co_return;
    _flyingToMission = true;
    // The manager may be destroyed during the wait below; this reference tells the resumed
    // coroutine whether it still exists.
    engine::Ref<MenuManager> self(this);
    const auto& config = *_dataService->GetMainGameConfig();
    const int rank = _dataService->GetDataHolder()->currentRankIndex;
    // A placeholder or a locked aircraft cannot fly: take the last one the player may fly.
    const Configs::AircraftConfig* active = _aircraftsService->GetActiveAircraftConfig();
    // The rank index is compared one higher: at index 2, aircraft requiring rank 3 or less
    // qualify. The loop does not stop at a match, so the last one in configuration order wins. If
    // none qualifies, the current aircraft stays.
    if (!active || !active->IsAvailable(rank)) {
        const Configs::AircraftConfig* fallback = nullptr;
        for (const auto& candidate : config.aircraftsPackConfig.aircraftsConfigs)
            if (!candidate->isFake && candidate->requiredRank <= rank + 1)
                fallback = candidate.get();
        if (fallback)
            ChangeAircraft(*fallback);
    }
    // Orbiting and following end before the aircraft sets off. This comes after the fallback swap,
    // so the aircraft told to fly is the one now active.
    _canOrbiting = false;
    if (aircraftCamera)
        aircraftCamera->SetFollow(nullptr);
    if (MenuAircraft* aircraft = _curMenuAircraft.Get())
        aircraft->FlyToMission();
    // Seconds become whole milliseconds, with any fraction cut off: 1.5 gives 1500. The wait runs
    // in full even if there was no aircraft to fly.
    co_await engine::Delay{static_cast<int>(config.menuConfig.flyingAwayTime * 1000.f)};
    if (!self)
        co_return;
    Infrastructure::GameBootstrapper::instance->GetGameStateMachine()
        ->Enter<Infrastructure::LoadLevelState>();
}

void MenuManager::EnterBase() {
    engine::Log::Info("Open base");
    _inBase = true;
    // Units are initialised again on each entry, so their Init must bear repeated calls.
    for (GameplayCore::BaseUnit* unit : BaseUnits())
        unit->Init();
    ShowUnitCanvases(true);
    if (baseCamera)
        baseCamera->gameObject().SetActive(true);
    if (aircraftCamera)
        aircraftCamera->gameObject().SetActive(false);
    auto* tutorials = AllServices::Container().Single<MyServices::TutorialsService>();
    // Step 0 of the base tutorial is done by entering the base, step 1 by focusing on a unit.
    if (tutorials->IsStepAndType(MyServices::TutorialType::Base, 0))
        tutorials->MoveToNextStep(false);
}

void MenuManager::ExitBase() {
    _inBase = false;
    ShowUnitCanvases(false);
    if (baseCamera)
        baseCamera->gameObject().SetActive(false);
    if (aircraftCamera)
        aircraftCamera->gameObject().SetActive(true);
    // The manager does not record which unit screen is open, so it closes both kinds.
    _screensService->Close(UI::ScreenType::BaseUnitActiveScreen, true, nullptr, false);
    _screensService->Close(UI::ScreenType::BaseUnitPurchaseScreen, true, nullptr, false);
}

// Builds a fresh list on each call, leaving out objects that are gone or hold no BaseUnit, so
// callers need no null check. The pointers do not own the units.
std::vector<GameplayCore::BaseUnit*> MenuManager::BaseUnits() const {
    std::vector<GameplayCore::BaseUnit*> units;
    for (const auto& object : baseUnits)
        if (engine::GameObject* go = object.Get())
            if (auto* unit = go->GetComponent<GameplayCore::BaseUnit>())
                units.push_back(unit);
    return units;
}

GameplayCore::BaseUnit* MenuManager::GetBaseUnit(BaseUnitType baseUnitType) const {
    for (GameplayCore::BaseUnit* unit : BaseUnits())
        if (unit->unitType == baseUnitType)
            return unit;
    return nullptr;
}

void MenuManager::FocusOnUnit(BaseUnitType unitType) {
    GameplayCore::BaseUnit* unit = GetBaseUnit(unitType);
    if (!unit) {
        engine::Log::Error("There is no base unit {0} in the menu scene", unitType);
        return;
    }
    // The focused unit loses only its experience bar and keeps its canvas; the others lose the
    // whole canvas.
    if (GameplayCore::BaseUnitRoot* root = unit->GetBaseUnitRoot())
        root->ChangeWorldXpBar(false);
    // The other units' badges and bars would hang in front of the one in focus.
    for (GameplayCore::BaseUnit* other : BaseUnits())
        if (GameplayCore::BaseUnitRoot* root = other->GetBaseUnitRoot(); root && other != unit)
            root->ChangeUnitCanvas(false);
    // Stops the move under way first, or two routines would steer the same camera.
    _cameraMove.Stop();
    if (_baseCameraMover)
        _cameraMove = engine::StartCoroutine(*this, _baseCameraMover->LookAtBase(unitType));
    auto data = std::make_shared<UI::BaseUnitScreenData>(unit);
    if (unit->IsUnlocked())
        _screensService->Open(UI::ScreenType::BaseUnitActiveScreen, data);
    else
        _screensService->Open(UI::ScreenType::BaseUnitPurchaseScreen, data);
    // The controls bar is hidden, not closed; UnfocusOnUnit brings it back with Open.
    _screensService->Hide(UI::ScreenType::MenuControlsScreen);
    auto* tutorials = AllServices::Container().Single<MyServices::TutorialsService>();
    if (tutorials->IsStepAndType(MyServices::TutorialType::Base, 1))
        tutorials->MoveToNextStep(false);
}

void MenuManager::UnfocusOnUnit(BaseUnitType unitType) {
    // An unknown type skips only this step; the canvases, camera and screens below are still
    // restored.
    if (GameplayCore::BaseUnit* unit = GetBaseUnit(unitType))
        if (GameplayCore::BaseUnitRoot* root = unit->GetBaseUnitRoot())
            root->ChangeWorldXpBar(true);
    for (GameplayCore::BaseUnit* unit : BaseUnits())
        if (GameplayCore::BaseUnitRoot* root = unit->GetBaseUnitRoot())
            root->ChangeUnitCanvas(true);
    _cameraMove.Stop();
    // Unknown stands for no single unit and makes the mover frame the whole base.
    if (_baseCameraMover)
        _cameraMove = engine::StartCoroutine(*this, _baseCameraMover->LookAtBase(BaseUnitType::Unknown));
    _screensService->Open(UI::ScreenType::MenuControlsScreen);
    _screensService->Close(UI::ScreenType::BaseUnitActiveScreen, true, nullptr, false);
    _screensService->Close(UI::ScreenType::BaseUnitPurchaseScreen, true, nullptr, false);
}

// Runs once from Init and again on each mute change. Either switch is enough to mute, so turning
// one back on changes nothing while the other is off.
void MenuManager::UpdateAircraftAudioSource() {
    // The engine's hum is configured as music: the music switch silences it, and so does the sound switch,
    // which did so before there was a music switch.
    if (aircraftAudioSource && _audioService)
        aircraftAudioSource->SetMute(_audioService->IsSoundTypeMuted(MyServices::SoundType::SFX) ||
                                     _audioService->IsSoundTypeMuted(MyServices::SoundType::Music));
}

} // namespace Menu
