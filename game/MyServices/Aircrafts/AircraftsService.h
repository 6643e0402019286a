#pragma once
#include "GameplayCore/Aircrafts/AircraftType.h"
#include "Infrastructure/Service.h"

namespace Configs {
struct AircraftConfig;
}

namespace Data {
struct AircraftEntity;
}

namespace MyServices {

class StaticDataService;
class UpgradesService;

// Which aircraft the player flies, and switching it.
class AircraftsService : public Infrastructure::Service {
public:
    void DeclareOtherServices() override;
    void Initialize() override;

    // The first stored aircraft with isActive; null when the save has none.
    Data::AircraftEntity* GetActiveAircraftEntity() const;
    const Configs::AircraftConfig* GetActiveAircraftConfig() const;
    // Index in aircraftsPackConfig.aircraftsConfigs; -1 when absent.
    int GetActiveAircraftIndex() const;
    // Makes `type` the one active aircraft and re-binds the upgrades to it. A type the player has no
    // entity for is refused (logged) and the current aircraft stays active.
    void ChangeAircraft(GameplayCore::AircraftType type);

private:
    StaticDataService* _dataService = nullptr;
    UpgradesService* _upgradesService = nullptr;
};

} // namespace MyServices
