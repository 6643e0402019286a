#pragma once
#include "Data/AircraftsData.h"
#include "Data/AudioPackData.h"
#include "Data/BaseUnitsPackData.h"
#include "Data/BoostersData.h"
#include "Data/CurrencyData.h"
#include "Data/DailyRewardData.h"
#include "Data/StoreData.h"
#include "Data/TutorialsData.h"

#include <optional>
#include <string>
#include <vector>

namespace Data {

// All of the player's progress: one tree, saved as "data.json" with its keys in this order.
// A default-constructed holder has empty aircraft, booster and base-unit lists; a new game starts from
// CreateFresh(), which builds them from the configuration.
struct DataHolder {
    // Screens keep the banner strip free while this is true; nothing in the game changes it.
    bool hasBanner = true;
    CurrencyData currencyData;
    DailyRewardData dailyRewardData;
    // No record in a new game; a tree read back from the file always has one.
    std::optional<StoreData> storeData;
    TutorialsData tutorialsData;
    AircraftsData aircraftsData;
    BoostersData boostersData;
    BaseUnitsPackData baseUnitsPackData;
    AudioPackData audioPackData;
    // 1-based level the player is on; grows by one per won level.
    int currentLevelCounter = 1;
    // 0-based; the rank shown to the player is this plus one.
    int currentRankIndex = 0;

    // A new game's tree, its aircraft, boosters and base units built from the configuration of the
    // static-data service in AllServices (which must be registered and loaded).
    static DataHolder CreateFresh();

    // Brings values a save can hold but the game cannot use back into range: a level counter below 1
    // (the level variant would be 0 and no level could load), a negative rank index (rank lookups need
    // an index from 0) and counters so large that the next level or rank would overflow. Returns one
    // line per value changed ("currentLevelCounter 0 is below 1; using 1"); nothing else is touched.
    std::vector<std::string> BringIntoRange();

    // Highest level counter and rank index a save may hold: far beyond anything play reaches, and low
    // enough that adding one, or the level-cycle arithmetic, stays within 32 bits.
    static constexpr int MaxCounter = 1'000'000'000;
};

template <class V> void Visit(V& v, DataHolder& r) {
    v("hasBanner", r.hasBanner);
    v("currencyData", r.currencyData);
    v("dailyRewardData", r.dailyRewardData);
    v("storeData", r.storeData);
    v("tutorialsData", r.tutorialsData);
    v("aircraftsData", r.aircraftsData);
    v("boostersData", r.boostersData);
    v("baseUnitsPackData", r.baseUnitsPackData);
    v("audioPackData", r.audioPackData);
    v("currentLevelCounter", r.currentLevelCounter);
    v("currentRankIndex", r.currentRankIndex);
}

} // namespace Data
