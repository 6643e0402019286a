#pragma once
#include "GameplayCore/Destruction/TeamType.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/math/Math.h"

namespace engine {
class BoxCollider;
}
namespace Configs {
struct DestroyableObjectConfig;
}

namespace GameplayCore {

class LevelManager;

// Everything a level can destroy: vehicles, soldiers and buildings. It is alive from Init until
// MakeDestroyed and never comes back; the targets counter hears of each destruction once.
class DestroyableObject : public engine::Component {
public:
    // Editor values (set by the object's template from the scene file).
    const Configs::DestroyableObjectConfig* config = nullptr;
    bool isMandatoryTarget = false;
    GameplayCore::TeamType teamType = GameplayCore::TeamType::Unknown;
    // The box whose size is the object's target volume.
    engine::Ref<engine::BoxCollider> targetBody;

    // Raised once, when the object is destroyed.
    engine::Event<> Destroyed;
    // Raised every frame while the object lives and the level runs: vehicle modules hang their
    // per-frame work here, so all of it stops with the object or the battle.
    engine::Event<> OnUpdate;

    const Configs::DestroyableObjectConfig* Config() const { return config; }
    bool IsMandatoryTarget() const { return isMandatoryTarget; }
    GameplayCore::TeamType TeamType() const { return teamType; }
    bool WasDestroyed() const { return _wasDestroyed; }

    // Called once by the targets counter at level start. Overrides call this first: it finds the level
    // manager and drops every listener added before the level began.
    virtual void Init();
    // Destroys the object once: the counter tallies it, then Destroyed, then OnDestroyed().
    void MakeDestroyed();
    // A random point of a box of the target body's size centred on the object's origin (where ships aim).
    engine::Vec3 GetRandomBodyPosition() const;

    void Update() override;

protected:
    virtual void OnDestroyed() {}

    engine::Ref<LevelManager> _levelManager;

private:
    bool _wasDestroyed = false;
};

} // namespace GameplayCore
