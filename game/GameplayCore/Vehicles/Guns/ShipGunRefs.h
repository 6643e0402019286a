#pragma once
#include "engine/core/Component.h"

#include <vector>

namespace Configs {
struct AntiAirGunConfig;
struct ShipToShipGunConfig;
} // namespace Configs

namespace GameplayCore {

class ShipTurret;

// One turret of a ship's gun list and whether this ship uses it.
struct ShipTurretSelect {
    bool isActive = false;
    ShipTurret* shipTurret = nullptr;
};

// The turrets of one kind on a ship, and that kind's configuration.
template <class TConfig> class ShipGunRefs : public engine::Component {
public:
    std::vector<ShipTurretSelect> allGuns;
    const TConfig* config = nullptr;

    // The turrets of the active entries, in list order.
    std::vector<ShipTurret*> ActiveGuns() const {
        std::vector<ShipTurret*> active;
        for (const ShipTurretSelect& entry : allGuns)
            if (entry.isActive && entry.shipTurret)
                active.push_back(entry.shipTurret);
        return active;
    }
};

class ShipAntiAirGunRefs : public ShipGunRefs<Configs::AntiAirGunConfig> {};
class ShipToShipGunRefs : public ShipGunRefs<Configs::ShipToShipGunConfig> {};

} // namespace GameplayCore
