#pragma once
#include "engine/core/Engine.h"
#include "engine/math/Math.h"
#include "engine/math/Ray.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Physics.h"

#include <memory>
#include <vector>

namespace engine {

class Camera;
class Collider;
class Rigidbody;
namespace detail {
class PhysicsBackend;
}

// One engine's physics: a Bullet world stepped at a fixed rate on the engine clock. In the frame's Physics
// step it runs as many fixed steps as game time has accumulated (none while the clock is paused); each
// step reads the transforms of kinematic bodies and static colliders, simulates, writes dynamic bodies back
// to their transforms and then calls the trigger and collision hooks.
//
// Queries see the transforms as they are now: unless autoSyncTransforms is off, each query first takes up
// any transform that moved since the last step.
class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The engine's physics world, created on first use.
    static PhysicsWorld& Of(Engine& engine);

    // ---- Settings ----
    Vec3 Gravity() const;
    void SetGravity(Vec3 gravity);
    float FixedDeltaTime() const { return _fixedDeltaTime; }
    // Clamped to 0.0001 .. 0.1 seconds.
    void SetFixedDeltaTime(float seconds);
    // A long frame runs at most this many steps; the rest of its time is dropped rather than caught up.
    int maxStepsPerFrame = 8;
    // Whether queries report triggers when they do not say (QueryTriggerInteraction::UseGlobal).
    bool queriesHitTriggers = true;
    bool autoSyncTransforms = true;

    // Layer names and which layers collide. Changes take effect at the next step or query.
    LayerTable& Layers() { return _layers; }
    const LayerTable& Layers() const { return _layers; }

    // Time simulated so far (steps * fixed step) and the number of steps.
    double FixedTime() const { return _fixedTime; }
    int64_t StepCount() const { return _stepCount; }

    // ---- Stepping ----
    // The frame hook: runs the fixed steps owed by the engine clock.
    SystemOrder Order() const override { return SystemOrder::Physics; }
    void Physics() override;
    // One step of `seconds` now, whatever the clock says (tests, tools, benchmarks).
    void Simulate(float seconds);
    // Takes up moved transforms without stepping.
    void SyncTransforms();

    // ---- Queries ----
    // The first collider along the ray within maxDistance.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                 uint32_t layerMask = Layers::DefaultRaycast,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                       uint32_t layerMask = Layers::DefaultRaycast,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Through a screen point of a camera (pixels from the lower-left corner).
    bool Raycast(const Camera& camera, Vec2 screenPoint, RaycastHit& hit, float maxDistance = kInfinity,
                 uint32_t layerMask = Layers::DefaultRaycast,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders whose shape reaches into the sphere, in a stable order (the order colliders joined the
    // world).
    std::vector<Collider*>
    OverlapSphere(Vec3 center, float radius, uint32_t layerMask = Layers::All,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Everything in the world, for debug drawing and tools.
    const std::vector<Collider*>& Colliders() const;
    const std::vector<Rigidbody*>& Bodies() const;

    detail::PhysicsBackend& Backend() { return *_backend; }

private:
    friend class detail::PhysicsBackend;

    void Step(float seconds);

    Engine* _engine = nullptr;
    LayerTable _layers;
    std::unique_ptr<detail::PhysicsBackend> _backend;
    float _fixedDeltaTime = 0.02f;
    double _accumulator = 0.0;
    double _fixedTime = 0.0;
    int64_t _stepCount = 0;
};

} // namespace engine
