#pragma once
#include "Data/AircraftsData.h"
#include "Data/BaseUnitsPackData.h"
#include "Data/BoostersData.h"
#include "Data/StoreData.h"
#include "Data/UpgradesData.h"

namespace Configs {
struct AircraftConfig;
struct BoosterConfig;
struct MainGameConfig;
} // namespace Configs

namespace Helpers {

// Builds the parts of a new game's player data from the configuration. The overloads without a
// configuration read it from the static-data service in AllServices.
class DataHelper {
public:
    // One entity per configured aircraft, in order; only firstAircraft's type is active.
    static Data::AircraftsData CreateAircraftsData();
    static Data::AircraftsData CreateAircraftsData(const Configs::MainGameConfig& config);
    // One level-1 entity per upgrade of the aircraft's table, in order.
    static Data::UpgradesData CreateAircraftUpgradesData(const Configs::AircraftConfig& config);
    // One entity per configured booster, in order; firstActiveBooster in slot 0, the others in none.
    static Data::BoostersData CreateBoostersData();
    static Data::BoostersData CreateBoostersData(const Configs::MainGameConfig& config);
    static Data::UpgradesData CreateBoosterUpgradesData(const Configs::BoosterConfig& config);
    // One not-yet-built unit per configured base unit, in order.
    static Data::BaseUnitsPackData CreateBasePackData();
    static Data::BaseUnitsPackData CreateBasePackData(const Configs::MainGameConfig& config);
    // The store with every category's default item owned and active (not part of a new game's tree).
    static Data::StoreData CreateStoreData();
    static Data::StoreData CreateStoreData(const Configs::MainGameConfig& config);

private:
    static const Configs::MainGameConfig& Config();
};

} // namespace Helpers
