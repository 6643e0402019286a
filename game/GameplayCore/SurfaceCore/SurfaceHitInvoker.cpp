/*
 * Turns a trigger contact with a Surface into an effect, an event and a delayed removal. The
 * effect is looked up by surface type and is optional; the event and the removal follow for any
 * Surface, even one without a matching entry.
 */
#include "GameplayCore/SurfaceCore/SurfaceHitInvoker.h"

#include "GameplayCore/SurfaceCore/Surface.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace GameplayCore {

const HitSurfaceProperties* SurfaceHitInvoker::GetHitSurfaceProps(SurfaceType surfaceType) const {
    for (const auto& properties : hitSurfaceProperties)
        if (properties.surfaceType == surfaceType)
            return &properties;
    return nullptr;
}

void SurfaceHitInvoker::OnTriggerEnter(engine::Collider& other) {
    auto* surface = other.gameObject().GetComponent<Surface>();
    if (!surface)
        return;
    if (const auto* properties = GetHitSurfaceProps(surface->surfaceType);
        properties && !properties->impactPrefab.empty()) {
        // Raised by 0.01 so the effect does not lie exactly in the plane of a flat surface.
        const engine::Vec3 at =
            other.ClosestPointOnBounds(transform().Position()) + engine::Vec3(0.f, 0.01f, 0.f);
        if (auto* effect = engine().Instantiate(properties->impactPrefab, at, engine::QuatIdentity()))
            engine().Destroy(effect, 2.f);
    }
    OnDeath.Invoke();
    engine::GameObject* doomed = destroyGameObject ? destroyGameObject.Get() : &gameObject();
    engine().Destroy(doomed, 2.f);
}

} // namespace GameplayCore
