/*
 * Sets up the drop drone's modules and releases one mine per press of the drop button. Init and
 * Revive attach the listener, and FireAction passes the single shot from CreateAmmoData to the
 * fire module. The shot stores the line of sight of the press and casts it again on each request
 * for the target, so the point can shift when something crosses that line, but not when the player
 * moves the cross-hair.
 */
#include "GameplayCore/Aircrafts/DropDrone.h"

#include "Configs/DropDroneConfig.h"
#include "GameplayCore/Aircrafts/AircraftCamera.h"
#include "GameplayCore/Aircrafts/AircraftFire.h"
#include "GameplayCore/Aircrafts/AircraftHelper.h"
#include "GameplayCore/Aircrafts/AircraftHp.h"
#include "GameplayCore/Aircrafts/AircraftMovement.h"
#include "GameplayCore/Aircrafts/AircraftReferences.h"
#include "Helpers/CalculationHelper.h"
#include "MyServices/Upgrade/UpgradesService.h"
#include "UI/Screens/Aircraft/AircraftBaseScreen.h"
#include "UI/Screens/Aircraft/DropDroneScreen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"

namespace GameplayCore {

void DropDrone::InitModules() {
    allModules = std::make_unique<Infrastructure::AllModules<AircraftModule>>();
    allModules->RegisterSingle(std::make_unique<AircraftMovement>(this));
    // Registering returns the module, so its muzzle effect can be named before InitializeModules
    // runs. The name must match a registered template; this one is a puff with a whistle.
    allModules->RegisterSingle(std::make_unique<AircraftFire>(this))->muzzleTemplate = "MineRelease";
    allModules->RegisterSingle(std::make_unique<AircraftCamera>(this));
    allModules->RegisterSingle(std::make_unique<AircraftHp>(this));
    allModules->InitializeModules();
}

void DropDrone::Init(const Configs::AircraftConfig* config) {
    Aircraft::Init(config);
    SubscribeFireButton();
}

void DropDrone::Revive() {
    // The base revive runs first, so the listener goes to the button of the screen that is current
    // afterwards.
    Aircraft::Revive();
    SubscribeFireButton();
}

void DropDrone::SubscribeFireButton() {
    UI::AircraftScreen* screen = AircraftScreen();
    if (!FindModule<AircraftFire>() || !screen || !screen->BaseScreen() ||
        !screen->BaseScreen()->DropButton())
        return;
    // The captured pointer is not covered by the screen's token; the aircraft has to outlive the
    // last press.
    screen->BaseScreen()->DropButton()->onClick.AddListener(screen->LifeToken(), [this] { FireAction(); });
}

UI::DropDroneScreen* DropDrone::DropDroneScreen() const {
    return dynamic_cast<UI::DropDroneScreen*>(AircraftScreen());
}

void DropDrone::FireAction() {
    const auto* config = dynamic_cast<const Configs::DropDroneConfig*>(aircraftConfig);
    auto* fire = FindModule<AircraftFire>();
    if (!config || !fire)
        return;
    fire->Fire(config->mineConfig.Get(), CreateAmmoData());
}

AmmoDataList DropDrone::CreateAmmoData() {
    const auto* config = dynamic_cast<const Configs::DropDroneConfig*>(aircraftConfig);
    auto data = std::make_shared<AmmoData>();
    // The line of sight is taken once: the mine follows whatever moves under it, not the cross-hair.
    const engine::Ray ray = AircraftHelper::CrossHairRay(AircraftScreen()).value_or(engine::Ray());
    const bool aimed = AircraftHelper::CrossHairRay(AircraftScreen()).has_value();
    // Both captures are copies, so the function keeps working after the screen or the aircraft is
    // gone.
    data->getTargetPosition = [ray, aimed] {
        return aimed ? AircraftHelper::CalculateLaserPosition(ray) : engine::Vec3(0.f);
    };
    data->radiusModifier =
        upgradesService->GetValue(MyServices::UpgradeType::Power, MyServices::UpgradeValueType::RealValue);
    const auto* fire = FindModule<AircraftFire>();
    if (config && config->mineConfig.Get() && fire && fire->FirePoint()) {
        const float velocity = upgradesService->GetValue(MyServices::UpgradeType::Velocity,
                                                         MyServices::UpgradeValueType::RealValue);
        // Calls the target function just set above, so that assignment must stay before this line.
        // The distance is the one at the press.
        const float distance = glm::length(data->TargetPosition() - fire->FirePoint()->Position());
        data->acceleration = Helpers::CalculationHelper::CalculateAcceleration(
            config->mineConfig.Get()->initSpeed, velocity, distance);
    }
    return {data};
}

} // namespace GameplayCore
