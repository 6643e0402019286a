/*
 * Gives boosters their shared groundwork: finding services and configuration, counting uses,
 * reading the upgrade value and launching ammo. Init needs the data service to pick the
 * configuration, and Reset finds the current aircraft and restores the one free use. TryUseBooster
 * decides between the free use and a rewarded ad, and both paths end in the derived class's
 * UseBooster.
 */
#include "MyServices/Boosters/BoosterModule.h"

#include "Configs/MainGameConfig.h"
#include "Data/BoostersData.h"
#include "GameplayCore/Aircrafts/Aircraft.h"
#include "GameplayCore/Aircrafts/AircraftCamera.h"
#include "GameplayCore/Aircrafts/AircraftFire.h"
#include "Global/AdPlacement.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Boosters/BoostersService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "MyServices/Upgrade/UpgradesService.h"
#include "Quillo/QuilloToolKit/Runtime/Ads/AdManager.h"
#include "Quillo/QuilloToolKit/Runtime/Core/QuilloToolKit.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

#include <memory>

namespace MyServices {

BoosterModule::BoosterModule() = default;

void BoosterModule::Init() {
    auto& services = Infrastructure::AllServices::Container();
    upgradesService = services.Single<UpgradesService>();
    boosterService = services.Single<BoostersService>();
    if (dataService && dataService->GetMainGameConfig()) {
        // BoosterType is virtual, so the derived class decides which entry is picked; no match
        // leaves boosterConfig null, which UpgradeValue answers with 0.
        const auto configs =
            dataService->GetMainGameConfig()->boostersPackConfig.GetBoostersConfig({BoosterType()});
        boosterConfig = configs.empty() ? nullptr : configs.front();
    }
    BaseModule::Init();
}

void BoosterModule::Reset() {
    engine::Engine* current = engine::Engine::CurrentOrNull();
    aircraft = current ? current->FindObjectOfType<GameplayCore::Aircraft>() : nullptr;
    usagesLeft = 1;
}

void BoosterModule::TryUseBooster(const InGameBoosterData& inGameBoosterData) {
    if (usagesLeft > 0) {
        // Counted down before the use, so a call back into this method from UseBooster already
        // sees the free use spent. Uses granted by an ad leave the counter alone.
        --usagesLeft;
        UseBooster(inGameBoosterData);
        return;
    }
    auto* ads = Quillo::QuilloToolKit::Runtime::QuilloToolKit::Instance().adManager();
    if (!ads)
        return;
    // The module lives as long as the service; a use granted after the level has gone finds no
    // aircraft and does nothing.
    ads->ShowRewardedAd(
        Global::AdPlacement::rwBoosterInGame, [this, inGameBoosterData] { UseBooster(inGameBoosterData); },
        [] {});
}

Data::BoosterEntity* BoosterModule::BoosterEntity() const {
    return boosterService ? boosterService->GetBoosterEntity(BoosterType()) : nullptr;
}

// Only the first upgrade configuration counts; a missing entity, configuration or service yields
// 0.
float BoosterModule::UpgradeValue() const {
    Data::BoosterEntity* entity = BoosterEntity();
    if (!entity || !boosterConfig || !upgradesService ||
        boosterConfig->upgradesPackConfig.upgradeConfigs.empty())
        return 0.f;
    const UpgradeType type = boosterConfig->upgradesPackConfig.upgradeConfigs.front().upgradeType;
    return upgradesService->GetValue(type, UpgradeValueType::RealValue, 0, &entity->upgradeData,
                                     &boosterConfig->upgradesPackConfig);
}

// The offset follows the camera's view, not the world axes: y of -2 and z of 5 give a point 5
// ahead and 2 below. The x component takes no part, and without a camera the result is the world
// origin.
engine::Vec3 BoosterModule::FirePosition(engine::Vec3 fireOffsetRelativeToAircraft) const {
    GameplayCore::Aircraft* flying = aircraft.Get();
    auto* camera = flying ? flying->FindModule<GameplayCore::AircraftCamera>() : nullptr;
    engine::Transform* view = camera ? camera->Camera() : nullptr;
    if (!view)
        return engine::Vec3(0.f);
    return view->Position() + view->Forward() * fireOffsetRelativeToAircraft.z +
           view->Up() * fireOffsetRelativeToAircraft.y;
}

void BoosterModule::LaunchAmmo(const Configs::AmmoConfig* ammoConfig, engine::Vec3 position,
                               std::shared_ptr<GameplayCore::AmmoData> data) {
    if (!ammoConfig || !data)
        return;
    // Worked out before the data is moved into SpawnAmmo, since the target comes from it.
    const engine::Quat rotation = engine::QuatLookRotation(data->TargetPosition() - position);
    GameplayCore::AircraftFire::SpawnAmmo(ammoConfig, position, rotation, std::move(data));
}

} // namespace MyServices
