/*
 * Keeps the player's aircraft, each with its upgrade levels and two flags, and finds one by type
 * or by the active flag. The lookups scan the list and return pointers into it, so adding or
 * removing entries can invalidate them.
 */
#pragma once
#include "Data/UpgradesData.h"
#include "GameplayCore/Aircrafts/AircraftType.h"

#include <vector>

namespace Data {

struct AircraftEntity {
    GameplayCore::AircraftType aircraftType = GameplayCore::AircraftType::Unknown;
    UpgradesData upgradesData;
    // Set by the menu the first time the player picks this aircraft.
    bool wasFirstlySelected = false;
    // Exactly one aircraft is active.
    bool isActive = false;
};

template <class V> void Visit(V& v, AircraftEntity& r) {
    v("aircraftType", r.aircraftType);
    v("upgradesData", r.upgradesData);
    v("wasFirstlySelected", r.wasFirstlySelected);
    v("isActive", r.isActive);
}

struct AircraftsData {
    std::vector<AircraftEntity> aircrafts;

    // Returns the first entry flagged active, and nullptr when none is, as with an empty list.
    // Switching aircraft therefore means clearing the old flag as well as setting the new one.
    AircraftEntity* GetActiveAircraft() {
        for (auto& aircraft : aircrafts)
            if (aircraft.isActive)
                return &aircraft;
        return nullptr;
    }
    // Casts const away to reuse the scan above, which must therefore never modify the list.
    const AircraftEntity* GetActiveAircraft() const {
        return const_cast<AircraftsData*>(this)->GetActiveAircraft();
    }
    AircraftEntity* GetAircraftEntity(GameplayCore::AircraftType type) {
        for (auto& aircraft : aircrafts)
            if (aircraft.aircraftType == type)
                return &aircraft;
        return nullptr;
    }
    const AircraftEntity* GetAircraftEntity(GameplayCore::AircraftType type) const {
        return const_cast<AircraftsData*>(this)->GetAircraftEntity(type);
    }
};

template <class V> void Visit(V& v, AircraftsData& r) {
    v("aircrafts", r.aircrafts);
}

} // namespace Data
