/*
 * Runs the life of an aircraft: setup, damage, death, revival and its own screen. Init gathers the
 * services, references and configuration, initialises the modules, opens the screen and subscribes
 * to the shield booster; the other methods rely on what it stored. Hit points, fire and camera
 * belong to modules looked up by type, and a missing module is skipped. The _isAlive flag is set
 * by Init and Revive and cleared by Die.
 */
#include "GameplayCore/Aircrafts/Aircraft.h"

#include "Configs/AircraftConfig.h"
#include "GameplayCore/Aircrafts/AircraftCamera.h"
#include "GameplayCore/Aircrafts/AircraftFire.h"
#include "GameplayCore/Aircrafts/AircraftFireApache.h"
#include "GameplayCore/Aircrafts/AircraftHp.h"
#include "GameplayCore/Aircrafts/AircraftReferences.h"
#include "GameplayCore/Level/LevelManager.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Boosters/BoostersService.h"
#include "MyServices/Screens/ScreensService.h"
#include "MyServices/Upgrade/UpgradesService.h"
#include "UI/Screens/Aircraft/AircraftScreen.h"
#include "UI/Screens/Aircraft/AircraftScreenData.h"
#include "engine/core/Engine.h"

#include <cmath>

namespace GameplayCore {

Aircraft::~Aircraft() = default;

UI::AircraftScreen* Aircraft::AircraftScreen() const {
    return _aircraftScreen.Get();
}

// The order matters: SpawnAircraftScreen needs _screensService and aircraftConfig and does nothing
// without them, and the camera module is looked up only after InitModules. _isAlive turns true
// last, once the setup is complete.
void Aircraft::Init(const Configs::AircraftConfig* config) {
    auto& services = Infrastructure::AllServices::Container();
    _screensService = services.Single<MyServices::ScreensService>();
    upgradesService = services.Single<MyServices::UpgradesService>();
    _levelManager = engine().FindObjectOfType<LevelManager>();
    aircraftReferences = GetComponent<GameplayCore::AircraftReferences>();
    aircraftConfig = config;

    InitModules();
    SpawnAircraftScreen();
    if (auto* camera = FindModule<AircraftCamera>())
        _body = camera->Camera();
    FollowShield();
    _isAlive = true;
}

// Called from Init but not from Revive, so a revived aircraft keeps its one pair of subscriptions
// instead of adding a second.
void Aircraft::FollowShield() {
    auto* boosters = Infrastructure::AllServices::Container().Single<MyServices::BoostersService>();
    MyServices::BoosterModule* shield =
        boosters ? boosters->GetBoosterModule(MyServices::BoosterType::Shield) : nullptr;
    if (!shield)
        return;
    // The module outlives every level; the subscriptions end with this aircraft.
    shield->onBegin.AddListener(LifeToken(), [this] { ChangeInvulnerability(true); });
    shield->onEnd.AddListener(LifeToken(), [this] { ChangeInvulnerability(false); });
}

void Aircraft::ChangeInvulnerability(bool newStatus) {
    isInvulnerable = newStatus;
    if (aircraftReferences && aircraftReferences->shieldBubble)
        aircraftReferences->shieldBubble->SetActive(newStatus);
}

void Aircraft::SpawnAircraftScreen() {
    if (!_screensService || !aircraftConfig)
        return;
    auto* window = _screensService->SpawnScreen(aircraftConfig->aircraftScreen,
                                                std::make_shared<UI::AircraftScreenData>(this));
    // Any other window type gives nullptr here, and CloseAircraftScreen then has nothing to
    // destroy.
    _aircraftScreen = dynamic_cast<UI::AircraftScreen*>(window);
}

void Aircraft::Revive() {
    if (auto* hp = FindModule<AircraftHp>())
        hp->Init();
    if (auto* fire = FindModule<AircraftFire>())
        fire->SetFireStatus(true);
    if (auto* fire = FindModule<AircraftFireApache>())
        fire->SetFireStatus(true);
    // Spawning overwrites the stored screen handle, so a previous screen has to be closed
    // beforehand with CloseAircraftScreen, which can reach only the latest one.
    SpawnAircraftScreen();
    // Alive again, and so mortal again: a revived aircraft that is shot down loses the level once more.
    _isAlive = true;
}

void Aircraft::TakeDamage(float amount) {
    if (isInvulnerable || !_levelManager || !_levelManager->IsLevel())
        return;
    if (auto* hp = FindModule<AircraftHp>())
        hp->TakeDamage(amount);
}

int Aircraft::GetInitHp() const {
    if (!upgradesService)
        return 0;
    // Cuts the fraction off, so an armor value of 149.9 gives 149 hit points.
    return static_cast<int>(std::trunc(
        upgradesService->GetValue(MyServices::UpgradeType::Armor, MyServices::UpgradeValueType::RealValue)));
}

float Aircraft::GetReloadDuration() const {
    if (!upgradesService)
        return 0.f;
    return upgradesService->GetValue(MyServices::UpgradeType::Reload,
                                     MyServices::UpgradeValueType::RealValue);
}

void Aircraft::Die() {
    // Cleared before the listeners run, so they already see a dead aircraft, and a listener that
    // calls Revive at once does not have its result undone by this line afterwards.
    _isAlive = false;
    onDeath.Invoke();
}

void Aircraft::CloseAircraftScreen() {
    if (UI::AircraftScreen* screen = _aircraftScreen.Get())
        engine().Destroy(&screen->gameObject());
}

void Aircraft::Update() {
    onUpdate.Invoke();
}

void Aircraft::OnDestroy() {
    if (allModules)
        allModules->OnDestroy();
}

} // namespace GameplayCore
