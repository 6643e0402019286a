/*
 * Paces the simulation and passes the actual work to the backend, which holds the Bullet world,
 * the colliders and the bodies. Frame time collects in _accumulator and is spent in fixed steps
 * through Step, which Simulate also uses directly. Queries settle whether triggers count, then go
 * to the backend.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsBackend.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// An explicit Ignore or Collide overrides the world's setting; only UseGlobal consults it.
bool WantsTriggers(QueryTriggerInteraction triggers, bool global) {
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && global);
}
} // namespace

PhysicsWorld::PhysicsWorld() : _backend(std::make_unique<detail::PhysicsBackend>(*this)) {}

// Defined here because the header only forward-declares PhysicsBackend, and unique_ptr needs the
// full type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
    PhysicsWorld& world = engine.GetOrAddSystem<PhysicsWorld>();
    // Remembered so that Physics reads the clock of the engine that owns this world rather than
    // whichever is current.
    world._engine = &engine;
    return world;
}

Vec3 PhysicsWorld::Gravity() const {
    return detail::FromBt(_backend->World().getGravity());
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
    _backend->World().setGravity(detail::ToBt(gravity));
}

void PhysicsWorld::SetFixedDeltaTime(float seconds) {
    _fixedDeltaTime = std::clamp(seconds, 1e-4f, 0.1f);
    // Drag is converted for the step length.
    _backend->ApplyDampingToAll();
}

// With a step of 0.02, a frame of 0.05 seconds runs two steps and carries about 0.01 over to the
// next frame.
void PhysicsWorld::Physics() {
    Engine* engine = _engine ? _engine : Engine::CurrentOrNull();
    if (!engine)
        return;
    _accumulator += engine->time().deltaTime;
    int steps = 0;
    // The small allowance keeps a frame exactly one step long from being read as a hair short.
    while (_accumulator + 1e-6 >= _fixedDeltaTime && steps < maxStepsPerFrame) {
        // The allowance can let a step run on slightly too little time, so the remainder is held
        // at zero instead of going negative.
        _accumulator = std::max(0.0, _accumulator - _fixedDeltaTime);
        Step(_fixedDeltaTime);
        ++steps;
    }
    // Reached with a full step still owed only when the step limit ended the loop. A frame of 0.25
    // seconds runs 8 steps, leaving 0.09; fmod drops the whole steps and keeps about 0.01.
    if (_accumulator >= _fixedDeltaTime)
        _accumulator = std::fmod(_accumulator, static_cast<double>(_fixedDeltaTime));
}

// Time and count go up first, so code run from within the backend's step already sees them include
// this step.
void PhysicsWorld::Step(float seconds) {
    _fixedTime += seconds;
    ++_stepCount;
    _backend->Step(seconds);
}

// Leaves _accumulator alone, so steps run by hand do not reduce what the frame clock still owes.
// Zero or negative time does nothing.
void PhysicsWorld::Simulate(float seconds) {
    if (seconds > 0.f)
        Step(seconds);
}

void PhysicsWorld::SyncTransforms() {
    _backend->Sync(true);
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                           QueryTriggerInteraction triggers) {
    return _backend->Raycast(ray, hit, maxDistance, layerMask, WantsTriggers(triggers, queriesHitTriggers));
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                                 QueryTriggerInteraction triggers) {
    return _backend->RaycastAll(ray, maxDistance, layerMask, WantsTriggers(triggers, queriesHitTriggers));
}

bool PhysicsWorld::Raycast(const Camera& camera, Vec2 screenPoint, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, QueryTriggerInteraction triggers) {
    return Raycast(camera.ScreenPointToRay(screenPoint), hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
    return _backend->OverlapSphere(center, radius, layerMask, WantsTriggers(triggers, queriesHitTriggers));
}

// A reference to the backend's own list, not a snapshot, so copy it before doing anything that
// adds or removes colliders.
const std::vector<Collider*>& PhysicsWorld::Colliders() const {
    return _backend->colliders;
}

const std::vector<Rigidbody*>& PhysicsWorld::Bodies() const {
    return _backend->bodies;
}

} // namespace engine
