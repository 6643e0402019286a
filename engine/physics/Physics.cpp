/*
 * Forwards the static queries and gravity calls to the physics world of the current engine, and
 * resolves what a hit or collision refers to. The world is looked up again on each call, so
 * nothing is kept here between calls.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->AttachedRigidbody() : nullptr;
}

// The body's transform comes first, so a hit on a collider attached to a body on another object
// gives the body's transform, not the collider's.
Transform* RaycastHit::transform() const {
    if (Rigidbody* body = rigidbody())
        return &body->transform();
    return collider ? &collider->transform() : nullptr;
}

// Gives the collider's own object, which can differ from the object of transform() below, where
// the body comes first.
GameObject* Collision::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    if (rigidbody)
        return &rigidbody->transform();
    return collider ? &collider->transform() : nullptr;
}

// Goes through PhysicsWorld::Of, so even reading gravity creates the world if the engine has none
// yet.
PhysicsWorld& Physics::World() {
    return PhysicsWorld::Of(Engine::Current());
}

Vec3 Physics::Gravity() {
    return World().Gravity();
}

void Physics::SetGravity(Vec3 gravity) {
    World().SetGravity(gravity);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    return World().Raycast(ray, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    // The world's query needs somewhere to write the hit; this overload drops it and keeps only
    // the yes or no.
    RaycastHit hit;
    return World().Raycast(ray, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    return World().RaycastAll(ray, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    return World().OverlapSphere(center, radius, layerMask, triggers);
}

} // namespace engine
