/*
 * Sets up the drone's modules and fires one steerable rocket per press of the drop button. Init
 * and Revive attach the listener, which runs FireAction; that passes a one-element list from
 * CreateAmmoDatas to the fire module. The shot carries a function that works out the target anew
 * on each call, so aiming after the launch still counts, whereas blast radius and acceleration are
 * fixed at the press.
 */
#include "GameplayCore/Aircrafts/Bayraktar.h"

#include "Configs/BayraktarConfig.h"
#include "GameplayCore/Aircrafts/AircraftCamera.h"
#include "GameplayCore/Aircrafts/AircraftFire.h"
#include "GameplayCore/Aircrafts/AircraftHelper.h"
#include "GameplayCore/Aircrafts/AircraftHp.h"
#include "GameplayCore/Aircrafts/AircraftMovement.h"
#include "GameplayCore/Aircrafts/AircraftReferences.h"
#include "Helpers/CalculationHelper.h"
#include "MyServices/Upgrade/UpgradesService.h"
#include "UI/Screens/Aircraft/AircraftBaseScreen.h"
#include "UI/Screens/Aircraft/AircraftScreen.h"
#include "UI/Screens/Aircraft/BayraktarScreen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"

namespace GameplayCore {

void Bayraktar::InitModules() {
    allModules = std::make_unique<Infrastructure::AllModules<AircraftModule>>();
    allModules->RegisterSingle(std::make_unique<AircraftMovement>(this));
    allModules->RegisterSingle(std::make_unique<AircraftFire>(this));
    allModules->RegisterSingle(std::make_unique<AircraftCamera>(this));
    allModules->RegisterSingle(std::make_unique<AircraftHp>(this));
    allModules->InitializeModules();
}

void Bayraktar::Init(const Configs::AircraftConfig* config) {
    // Subscribing comes after the base call, since it looks for the fire module and the screen's
    // button and gives up silently if one is absent.
    Aircraft::Init(config);
    SubscribeFireButton();
}

void Bayraktar::Revive() {
    Aircraft::Revive();
    SubscribeFireButton();
}

void Bayraktar::SubscribeFireButton() {
    UI::AircraftScreen* screen = AircraftScreen();
    if (!FindModule<AircraftFire>() || !screen || !screen->BaseScreen() ||
        !screen->BaseScreen()->DropButton())
        return;
    // The token ties the listener to the screen, not to the aircraft behind the captured pointer,
    // so the aircraft must still exist at every press.
    screen->BaseScreen()->DropButton()->onClick.AddListener(screen->LifeToken(), [this] { FireAction(); });
}

UI::BayraktarScreen* Bayraktar::BayraktarScreen() const {
    return dynamic_cast<UI::BayraktarScreen*>(AircraftScreen());
}

void Bayraktar::FireAction() {
    // A config of another type casts to null, and the press then does nothing.
    const auto* config = dynamic_cast<const Configs::BayraktarConfig*>(aircraftConfig);
    auto* fire = FindModule<AircraftFire>();
    if (!config || !fire)
        return;
    fire->Fire(config->guidedRocketConfig.Get(), CreateAmmoDatas());
}

AmmoDataList Bayraktar::CreateAmmoDatas() {
    const auto* config = dynamic_cast<const Configs::BayraktarConfig*>(aircraftConfig);
    auto data = std::make_shared<AmmoData>();
    // Asked again every frame from the cross-hair as it is then, so the rocket follows the aiming. Once
    // the screen is gone (the level ended) the rocket keeps the last point it was steered to.
    engine::Ref<UI::AircraftScreen> screen(AircraftScreen());
    // Held by shared pointer so that copies of the target function update one and the same point.
    // It is filled at once, which gives the function a value to return even if the screen goes
    // before the first call, and gives the distance below its end point.
    auto last = std::make_shared<engine::Vec3>(
        AircraftHelper::CalculateLaserPosition(screen ? screen->BaseScreen() : nullptr));
    data->getTargetPosition = [screen, last] {
        if (UI::AircraftScreen* live = screen.Get())
            *last = AircraftHelper::CalculateLaserPosition(live->BaseScreen());
        return *last;
    };
    data->radiusModifier =
        upgradesService->GetValue(MyServices::UpgradeType::Power, MyServices::UpgradeValueType::RealValue);
    const auto* fire = FindModule<AircraftFire>();
    // If one of these is missing, the shot is still returned and keeps AmmoData's default
    // acceleration of 1.
    if (config && config->guidedRocketConfig.Get() && fire && fire->FirePoint()) {
        const float velocity = upgradesService->GetValue(MyServices::UpgradeType::Velocity,
                                                         MyServices::UpgradeValueType::RealValue);
        // Measured to the aim point of the press. Later steering moves the target but does not
        // change the acceleration.
        const float distance = glm::length(*last - fire->FirePoint()->Position());
        data->acceleration = Helpers::CalculationHelper::CalculateAcceleration(
            config->guidedRocketConfig.Get()->initSpeed, velocity, distance);
    }
    return {data};
}

} // namespace GameplayCore
