/*
 * Answers which aircraft is active and switches between those the player has. The state lives in
 * the data service's holder as a flag on each aircraft; this service keeps only pointers to the
 * other services. DeclareOtherServices must run before the getters or ChangeAircraft, which use
 * those pointers unchecked.
 */
#include "MyServices/Aircrafts/AircraftsService.h"

#include "Configs/MainGameConfig.h"
#include "Data/DataHolder.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "MyServices/Upgrade/UpgradesService.h"
#include "engine/core/Log.h"

namespace MyServices {

void AircraftsService::DeclareOtherServices() {
    auto& services = Infrastructure::AllServices::Container();
    _dataService = services.Single<StaticDataService>();
    _upgradesService = services.Single<UpgradesService>();
}

void AircraftsService::Initialize() {
    Service::Initialize();
}

Data::AircraftEntity* AircraftsService::GetActiveAircraftEntity() const {
    return _dataService->GetDataHolder()->aircraftsData.GetActiveAircraft();
}

// Null when no aircraft is active, so callers have to check; GetActiveAircraftIndex answers -1 in
// that case.
const Configs::AircraftConfig* AircraftsService::GetActiveAircraftConfig() const {
    const Data::AircraftEntity* entity = GetActiveAircraftEntity();
    return entity ? _dataService->GetMainGameConfig()->aircraftsPackConfig.GetAircraftConfig(
                        entity->aircraftType)
                  : nullptr;
}

int AircraftsService::GetActiveAircraftIndex() const {
    const Data::AircraftEntity* entity = GetActiveAircraftEntity();
    return entity ? _dataService->GetMainGameConfig()->aircraftsPackConfig.GetAircraftConfigIndex(
                        entity->aircraftType)
                  : -1;
}

void AircraftsService::ChangeAircraft(GameplayCore::AircraftType type) {
    auto& aircrafts = _dataService->GetDataHolder()->aircraftsData;
    Data::AircraftEntity* next = aircrafts.GetAircraftEntity(type);
    if (!next) {
        // Clearing the flag first would leave the player with no aircraft at all.
        engine::Log::Error("Cannot change to aircraft {0}: the player has no such aircraft", type);
        return;
    }
    // Every flag, not just the first: a hand-edited save with two active aircraft heals here.
    for (Data::AircraftEntity& aircraft : aircrafts.aircrafts)
        aircraft.isActive = false;
    // Set after the loop, which clears this aircraft's flag too; that also makes changing to the
    // aircraft already active end with it still active.
    next->isActive = true;
    // Comes last so that the upgrades are refreshed with the new aircraft already marked active.
    _upgradesService->UpdateCurrentUpgradesEntities();
}

} // namespace MyServices
