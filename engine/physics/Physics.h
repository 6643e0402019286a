#pragma once
#include "engine/math/Math.h"
#include "engine/math/Ray.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class Camera;
class Collider;
class PhysicsWorld;
class Rigidbody;
class Transform;

// How a body reacts to AddForce / AddTorque.
enum class ForceMode {
    Force,          // mass-dependent, spread over the next step (newtons)
    Acceleration,   // mass-independent, spread over the next step
    Impulse,        // mass-dependent, at once: velocity changes by impulse / mass
    VelocityChange, // mass-independent, at once
};

// Whether a query reports trigger colliders. UseGlobal follows PhysicsWorld::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

namespace Layers {
// Layer masks have bit n for GameObject::layer n.
inline constexpr uint32_t All = 0xFFFFFFFFu;
inline constexpr int IgnoreRaycast = 2;
// Every layer but IgnoreRaycast: what ray casts test unless told otherwise.
inline constexpr uint32_t DefaultRaycast = ~(1u << IgnoreRaycast);
inline constexpr uint32_t Mask(int layer) {
    return layer >= 0 && layer < 32 ? 1u << layer : 0u;
}
} // namespace Layers

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct RaycastHit {
    Vec3 point{0.f};
    Vec3 normal{0.f, 1.f, 0.f};
    float distance = 0.f;
    Collider* collider = nullptr;

    // The body the hit collider belongs to, or null for a static collider.
    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

// Queries on the running engine's physics world, for code that has no engine at hand.
struct Physics {
    static PhysicsWorld& World();

    static Vec3 Gravity();
    static void SetGravity(Vec3 gravity);

    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        uint32_t layerMask = Layers::DefaultRaycast,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity,
                        uint32_t layerMask = Layers::DefaultRaycast,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit>
    RaycastAll(const Ray& ray, float maxDistance = kInfinity, uint32_t layerMask = Layers::DefaultRaycast,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*>
    OverlapSphere(Vec3 center, float radius, uint32_t layerMask = Layers::All,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

} // namespace engine
