#pragma once
#include "GameplayCore/Vehicles/Vehicle.h"
#include "engine/async/Routine.h"

#include <vector>

namespace engine {
class ParticleSystem;
}

namespace GameplayCore {

// What planes and helicopters share: health and the always-on modules only, and a death the vehicle
// plays itself: explosions, the burnt look, then fires.
class AirVehicle : public Vehicle {
public:
    std::vector<engine::ParticleSystem*> afterDeathFires;
    std::vector<engine::ParticleSystem*> onDeathExplosions;

    static constexpr float kFiresDelay = 0.5f;

    void Init() override;
    void RegisterModules() override;
    void Die() override;

protected:
    // Seconds until the hull shows its full burnt look.
    virtual float BlendDuration() const = 0;
    // Whatever else the death does beside the shared sequence.
    virtual void OnDeathStarted() {}

private:
    engine::Routine DeathRoutine();
};

} // namespace GameplayCore
