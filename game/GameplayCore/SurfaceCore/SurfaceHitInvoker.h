#pragma once
#include "GameplayCore/SurfaceCore/SurfaceType.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace GameplayCore {

// The impact effect to spawn on one kind of surface.
struct HitSurfaceProperties {
    SurfaceType surfaceType = SurfaceType::Unknown;
    // Name of the effect template.
    std::string impactPrefab;
};

// Notices a falling object touching water, metal or stone: spawns the surface's impact effect, reports
// the contact and removes the object two seconds later.
class SurfaceHitInvoker : public engine::Component {
public:
    std::vector<HitSurfaceProperties> hitSurfaceProperties;
    // Removed after the contact; this object when absent.
    engine::Ref<engine::GameObject> destroyGameObject;
    engine::Event<> OnDeath;

    // The first properties for that surface, or null.
    const HitSurfaceProperties* GetHitSurfaceProps(SurfaceType surfaceType) const;

    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace GameplayCore
