/*
 * Builds the starting save records for aircraft, boosters, base units and the store out of the
 * game configuration. Each creator without arguments fetches the configuration through Config()
 * and passes it to the overload that does the work, so a caller already holding a configuration
 * needs no service. Aircraft and boosters share LevelOneUpgrades for their upgrade lists. Results
 * are returned by value and nothing is kept between calls.
 */
#include "Helpers/DataHelper.h"

#include "Configs/MainGameConfig.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/StaticData/StaticDataService.h"

#include <stdexcept>

namespace Helpers {

namespace {

Data::UpgradesData LevelOneUpgrades(const Configs::UpgradesPackConfig& pack) {
    Data::UpgradesData data;
    for (const auto& upgrade : pack.upgradeConfigs)
        data.upgradeEntities.push_back({upgrade.upgradeType, 1});
    return data;
}

} // namespace

// Throws std::logic_error both when the service is not registered and when it has no configuration
// yet, so the creators without arguments can run only after static data is loaded. The reference
// is to the service's own object, not to a copy.
const Configs::MainGameConfig& DataHelper::Config() {
    const auto* service = Infrastructure::AllServices::Container().Single<MyServices::StaticDataService>();
    if (!service || !service->GetMainGameConfig())
        throw std::logic_error(
            "new player data needs the configuration, and the static-data service has none yet");
    return *service->GetMainGameConfig();
}

Data::AircraftsData DataHelper::CreateAircraftsData() {
    return CreateAircraftsData(Config());
}

Data::AircraftsData DataHelper::CreateAircraftsData(const Configs::MainGameConfig& config) {
    const auto& pack = config.aircraftsPackConfig;
    Data::AircraftsData data;
    for (const auto& aircraft : pack.aircraftsConfigs) {
        // Empty entries are skipped, so the result can be shorter than the configured list; match
        // entries by type, not by index.
        if (!aircraft)
            continue;
        Data::AircraftEntity entity;
        entity.aircraftType = aircraft->aircraftType;
        entity.upgradesData = CreateAircraftUpgradesData(*aircraft);
        // Compared by type rather than by pointer, so firstAircraft may be a separate config
        // object. Without a firstAircraft no entity is active.
        entity.isActive = pack.firstAircraft && aircraft->aircraftType == pack.firstAircraft->aircraftType;
        data.aircrafts.push_back(std::move(entity));
    }
    return data;
}

Data::UpgradesData DataHelper::CreateAircraftUpgradesData(const Configs::AircraftConfig& config) {
    return LevelOneUpgrades(config.upgradesPackConfig);
}

Data::BoostersData DataHelper::CreateBoostersData() {
    return CreateBoostersData(Config());
}

Data::BoostersData DataHelper::CreateBoostersData(const Configs::MainGameConfig& config) {
    const auto& pack = config.boostersPackConfig;
    Data::BoostersData data;
    for (const auto& booster : pack.boosterConfigs) {
        if (!booster)
            continue;
        Data::BoosterEntity entity;
        entity.boosterType = booster->boosterType;
        entity.upgradeData = CreateBoosterUpgradesData(*booster);
        // Slot numbers start at 0 and -1 means not equipped: with the second of three boosters as
        // firstActiveBooster the slots are -1, 0, -1.
        entity.activeSlot = booster->boosterType == pack.firstActiveBooster ? 0 : -1;
        data.boosterEntities.push_back(std::move(entity));
    }
    return data;
}

Data::UpgradesData DataHelper::CreateBoosterUpgradesData(const Configs::BoosterConfig& config) {
    return LevelOneUpgrades(config.upgradesPackConfig);
}

Data::BaseUnitsPackData DataHelper::CreateBasePackData() {
    return CreateBasePackData(Config());
}

Data::BaseUnitsPackData DataHelper::CreateBasePackData(const Configs::MainGameConfig& config) {
    Data::BaseUnitsPackData data;
    // Only the type is copied; the other fields keep the defaults of BaseUnitData.
    for (const auto& unit : config.baseUnitsPackConfig.unitConfigs) {
        Data::BaseUnitData entity;
        entity.unitType = unit.unitType;
        data.baseUnitDatas.push_back(entity);
    }
    return data;
}

Data::StoreData DataHelper::CreateStoreData() {
    return CreateStoreData(Config());
}

Data::StoreData DataHelper::CreateStoreData(const Configs::MainGameConfig& config) {
    Data::StoreData data;
    for (const auto& category : config.uiGeneralConfig.storeScreenConfig.categoryConfigs) {
        Data::StoreCategoryData categoryData;
        categoryData.storeCategoryType = category.storeCategoryType;
        // The range checks must come before the null check, which indexes the list. With three
        // items, indexes -1 and 3 both mean no default, and activeItemId then keeps its initial
        // value.
        const bool hasDefault = category.defaultItemIndex >= 0 &&
                                category.defaultItemIndex < static_cast<int>(category.items.size()) &&
                                category.items[static_cast<std::size_t>(category.defaultItemIndex)];
        if (hasDefault)
            categoryData.activeItemId =
                category.items[static_cast<std::size_t>(category.defaultItemIndex)]->id;
        // The push copies categoryData, so activeItemId has to be set before it.
        data.storeCategoriesData.push_back(categoryData);
        for (const auto& item : category.items) {
            if (!item)
                continue;
            Data::StoreItemData itemData;
            itemData.id = item->id;
            // The default item is marked as owned in both ways: bought, and with its full count of
            // ads watched.
            if (hasDefault && item->id == categoryData.activeItemId) {
                itemData.isBoughtWithMoney = true;
                itemData.adsWatched = item->adsRequired;
            }
            data.storeItemsData.push_back(itemData);
        }
    }
    return data;
}

} // namespace Helpers
