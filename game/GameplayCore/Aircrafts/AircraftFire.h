#pragma once
#include "GameplayCore/Aircrafts/AircraftModule.h"
#include "GameplayCore/Ammo/AmmoData.h"

#include <functional>
#include <string>

namespace Configs {
struct AmmoConfig;
}
namespace engine {
class Transform;
}

namespace GameplayCore {

class BaseAmmo;

// The drones' weapon: every shot of a press leaves at once, then the weapon reloads.
class AircraftFire : public AircraftModule {
public:
    explicit AircraftFire(Aircraft* aircraft);

    engine::Transform* FirePoint() const { return _firePoint; }
    bool CanFire() const { return _canFire; }
    void SetFireStatus(bool newStatus) { _canFire = newStatus; }

    // Dropped, not queued, while reloading.
    void Fire(const Configs::AmmoConfig* ammoConfig, const AmmoDataList& ammoDatas);

    // Starts the screen's reload indicator on the bootstrap object; `canFire` comes back when it ends.
    // Shared with the helicopter's weapon.
    static void StartReload(Aircraft* aircraft, std::function<void()> whenDone);
    // A copy of the ammunition template at `position`, initialised and given its shot; null when the
    // template is missing or not ammunition.
    static BaseAmmo* SpawnAmmo(const Configs::AmmoConfig* ammoConfig, engine::Vec3 position,
                               engine::Quat rotation, std::shared_ptr<AmmoData> data);
    // The muzzle flash and launch sound at the fire point.
    static void PlayMuzzle(engine::Transform* firePoint, const std::string& effectTemplate);

    // The launch effect of this weapon's shots.
    std::string muzzleTemplate = "MuzzleFlash";

private:
    engine::Transform* _firePoint = nullptr;
    bool _canFire = true;
};

} // namespace GameplayCore
