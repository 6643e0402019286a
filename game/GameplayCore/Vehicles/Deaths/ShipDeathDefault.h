#pragma once
#include "GameplayCore/Vehicles/VehicleModule.h"
#include "engine/async/Routine.h"

namespace GameplayCore {

class ShipDeathDefaultRefs;

// The usual way a ship goes down: explosions and debris, then fires set off from the middle of the
// hull towards both ends, each explosion throwing the loose pieces near it, while the hull takes on
// its burnt look.
class ShipDeathDefault : public VehicleModule {
public:
    static constexpr float kPause = 0.3f;
    static constexpr float kExplosionForce = 150.f;
    static constexpr float kExplosionTorque = 5.f;
    static constexpr float kExplosionRadius = 5.f;

    explicit ShipDeathDefault(Vehicle& owner) : VehicleModule(owner) {}

    void Init() override;
    VehicleModuleType GetVehicleModuleType() const override {
        return VehicleModuleType::Ship_DeathFromCenter;
    }
    // Lights fire `index` and throws the pieces around it. An index past either end of the fire list is
    // skipped: with an even number of fires the last pair has only one fire.
    void Explode(int index);

    // The middle fire of a list of `fireCount`, where the sequence starts.
    static int CenterIndex(int fireCount) { return fireCount / 2; }
    // Seconds the hull takes to reach its burnt look.
    static float BlendDuration(int fireCount) {
        return kPause * static_cast<float>(CenterIndex(fireCount)) + 2.f;
    }

private:
    engine::Routine Die();
    ShipDeathDefaultRefs* _refs = nullptr;
};

} // namespace GameplayCore
