/*
 * Sets up the helicopter's modules and turns a press of the drop button into a salvo. Init and
 * Revive attach a listener to the screen's button; the listener runs FireAction, which builds the
 * whole list of shots and hands it to the fire module's coroutine. The list fixes blast radius,
 * scatter, pauses and acceleration at the press, while the target is left for each launch.
 */
#include "GameplayCore/Aircrafts/Apache.h"

#include "Configs/ApacheConfig.h"
#include "GameplayCore/Aircrafts/AircraftCamera.h"
#include "GameplayCore/Aircrafts/AircraftFire.h"
#include "GameplayCore/Aircrafts/AircraftFireApache.h"
#include "GameplayCore/Aircrafts/AircraftHelper.h"
#include "GameplayCore/Aircrafts/AircraftHp.h"
#include "GameplayCore/Aircrafts/AircraftMovement.h"
#include "GameplayCore/Aircrafts/AircraftReferences.h"
#include "Helpers/CalculationHelper.h"
#include "MyServices/Upgrade/UpgradesService.h"
#include "UI/Screens/Aircraft/AircraftBaseScreen.h"
#include "UI/Screens/Aircraft/AircraftScreen.h"
#include "UI/Screens/Aircraft/ApacheScreen.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/ui/Selectable.h"

namespace GameplayCore {

void Apache::InitModules() {
    allModules = std::make_unique<Infrastructure::AllModules<AircraftModule>>();
    allModules->RegisterSingle(std::make_unique<AircraftMovement>(this));
    // FireAction, CreateAmmoData and SubscribeFireButton look the weapon up by this exact type;
    // registering another fire module here would leave the button dead.
    allModules->RegisterSingle(std::make_unique<AircraftFireApache>(this));
    allModules->RegisterSingle(std::make_unique<AircraftCamera>(this));
    allModules->RegisterSingle(std::make_unique<AircraftHp>(this));
    allModules->InitializeModules();
}

void Apache::Init(const Configs::AircraftConfig* config) {
    // The base call goes first because subscribing needs the screen and the fire module; if either
    // is missing, the button silently gets no listener.
    Aircraft::Init(config);
    SubscribeFireButton();
}

void Apache::Revive() {
    Aircraft::Revive();
    SubscribeFireButton();
}

void Apache::SubscribeFireButton() {
    UI::AircraftScreen* screen = AircraftScreen();
    if (!FindModule<AircraftFireApache>() || !screen || !screen->BaseScreen() ||
        !screen->BaseScreen()->DropButton())
        return;
    // The listener lives as long as the screen's token, while the lambda holds a plain pointer, so
    // the aircraft must be alive whenever the button is pressed.
    screen->BaseScreen()->DropButton()->onClick.AddListener(screen->LifeToken(), [this] { FireAction(); });
}

UI::ApacheScreen* Apache::ApacheScreen() const {
    return dynamic_cast<UI::ApacheScreen*>(AircraftScreen());
}

void Apache::FireAction() {
    const auto* config = dynamic_cast<const Configs::ApacheConfig*>(aircraftConfig);
    auto* fire = FindModule<AircraftFireApache>();
    if (!config || !fire)
        return;
    // Started as a coroutine because the rockets leave one after another, with pauses between
    // them.
    engine::StartCoroutine(*this, fire->Fire(config->rocketConfig.Get(), CreateAmmoData()));
}

AmmoDataList Apache::CreateAmmoData() {
    const auto* config = dynamic_cast<const Configs::ApacheConfig*>(aircraftConfig);
    AmmoDataList datas;
    if (!config)
        return datas;
    const float power =
        upgradesService->GetValue(MyServices::UpgradeType::Power, MyServices::UpgradeValueType::RealValue);
    const float velocity =
        upgradesService->GetValue(MyServices::UpgradeType::Velocity, MyServices::UpgradeValueType::RealValue);
    const auto* fire = FindModule<AircraftFireApache>();
    // Stays at 1 when the rocket config or the fire point is missing, as no distance can be
    // measured then.
    float acceleration = 1.f;
    if (config->rocketConfig.Get() && fire && fire->FirePoint()) {
        // One aim point, taken at the press, gives the distance for the entire salvo, so all its
        // rockets share one acceleration.
        const engine::Vec3 aim = AircraftHelper::CalculateLaserPosition(
            AircraftScreen() ? AircraftScreen()->BaseScreen() : nullptr);
        acceleration = Helpers::CalculationHelper::CalculateAcceleration(
            config->rocketConfig.Get()->initSpeed, velocity,
            glm::length(aim - fire->FirePoint()->Position()));
    }
    for (int i = 0; i < config->rocketsAmount; ++i) {
        auto data = std::make_shared<AmmoData>();
        const engine::Vec3 u = engine::Random::Shared().InsideUnitSphere();
        // Scatter is horizontal only. With a deviation of 5, a random (0.6, 0.3, -0.2) becomes (3,
        // 0, -1).
        data->firePointOffset =
            engine::Vec3(u.x * config->targetDeviation, 0.f, u.z * config->targetDeviation);
        // The rate is in shots per second: 4 gives a pause of 0.25 s. Zero or less gives no pause
        // instead of a division by zero.
        data->delay = config->fireRate > 0.f ? 1.f / config->fireRate : 0.f;
        data->radiusModifier = power;
        data->rotateTowardsTarget = true;
        data->acceleration = acceleration;
        // The target is set at each rocket's launch.
        datas.push_back(std::move(data));
    }
    return datas;
}

} // namespace GameplayCore
