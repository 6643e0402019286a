/*
 * Builds the progress tree of a new game and brings the counters of an existing one into range.
 */
#include "Data/DataHolder.h"

#include "Helpers/DataHelper.h"

#include <algorithm>

namespace Data {

std::vector<std::string> DataHolder::BringIntoRange() {
    std::vector<std::string> fixes;
    // The message is built before value is overwritten, as it quotes the old number: a rank index
    // of -3 gives "currentRankIndex -3 is below 0; using 0".
    const auto clamp = [&fixes](const char* name, int& value, int low, int high) {
        const int fixed = std::clamp(value, low, high);
        if (fixed == value)
            return;
        fixes.push_back(std::string(name) + " " + std::to_string(value) + " is " +
                        (value < low ? "below " + std::to_string(low) : "above " + std::to_string(high)) +
                        "; using " + std::to_string(fixed));
        value = fixed;
    };
    clamp("currentLevelCounter", currentLevelCounter, 1, MaxCounter);
    clamp("currentRankIndex", currentRankIndex, 0, MaxCounter);
    return fixes;
}

// Everything not assigned here keeps its member default, so storeData stays without a record.
DataHolder DataHolder::CreateFresh() {
    DataHolder fresh;
    fresh.aircraftsData = Helpers::DataHelper::CreateAircraftsData();
    fresh.boostersData = Helpers::DataHelper::CreateBoostersData();
    fresh.baseUnitsPackData = Helpers::DataHelper::CreateBasePackData();
    return fresh;
}

} // namespace Data
