#pragma once
#include "GameplayCore/Aircrafts/AircraftModule.h"
#include "GameplayCore/Ammo/AmmoData.h"
#include "engine/async/Routine.h"

namespace Configs {
struct AmmoConfig;
}
namespace engine {
class Transform;
}

namespace GameplayCore {

// The helicopter's weapon: a salvo, one rocket after another, each aimed at the cross-hair of its own
// launch moment. The reload runs while the salvo is still leaving.
class AircraftFireApache : public AircraftModule {
public:
    explicit AircraftFireApache(Aircraft* aircraft);

    engine::Transform* FirePoint() const { return _firePoint; }
    bool CanFire() const { return _canFire; }
    void SetFireStatus(bool newStatus) { _canFire = newStatus; }

    // Runs on the aircraft object; keeps firing after the level has ended once it has begun.
    engine::Routine Fire(const Configs::AmmoConfig* ammoConfig, AmmoDataList ammoDatas);

private:
    engine::Transform* _firePoint = nullptr;
    bool _canFire = true;
};

} // namespace GameplayCore
