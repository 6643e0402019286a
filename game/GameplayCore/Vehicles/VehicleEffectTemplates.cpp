/*
 * Builds the vehicles' particle effects, gun rounds and debris in code. Register gives the engine
 * one recipe per name, and each recipe fills the root object it is handed; some also schedule that
 * root's destruction. AddFire, AddExplosion and AddWake work on an existing parent instead: they
 * hang a child object with its own particle system on it and return that system. The two ways meet
 * in "ShipExplosion", which adds the same blast a vehicle carries and plays it at once.
 */
#include "GameplayCore/Vehicles/VehicleEffectTemplates.h"

#include "GameplayCore/Vehicles/Guns/ShipToShipRound.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace GameplayCore {

namespace {

// Makes a new material on every call, so a change to one system's material doesn't show on
// another's.
std::shared_ptr<engine::Material> ParticleMaterial(bool additive) {
    auto material = std::make_shared<engine::Material>("Particle", additive ? engine::SurfaceKind::Additive
                                                                            : engine::SurfaceKind::Fading);
    return material;
}

// Unlit, so tracers and shells keep their full colour whatever the scene's lighting.
std::shared_ptr<engine::Material> Glowing(engine::Color color) {
    auto material = std::make_shared<engine::Material>("Unlit", engine::SurfaceKind::Unlit);
    material->color = color;
    return material;
}

// The system sits on a child object and stays silent until someone calls Play. World space leaves
// particles where they were emitted, so fire and foam trail behind a moving vehicle and don't ride
// along with it. Looping isn't touched here, so a one-shot effect has to switch it off itself.
engine::ParticleSystem& AddSystem(engine::GameObject& parent, const char* name, bool additive) {
    engine::GameObject* object = parent.engine().CreateGameObject(name, &parent.transform());
    auto* system = object->AddComponent<engine::ParticleSystem>();
    system->material = ParticleMaterial(additive);
    system->main.simulationSpace = engine::ParticleSimulationSpace::World;
    system->main.playOnAwake = false;
    return *system;
}

// A short burst that removes itself.
void Flash(engine::GameObject& root, engine::Color color, float size, int count, float life) {
    // Goes on the root itself, not on a child as in AddSystem, and playOnAwake keeps its default.
    auto* system = root.AddComponent<engine::ParticleSystem>();
    system->material = ParticleMaterial(true);
    system->main.loop = false;
    system->main.duration = life;
    // The ranges follow from the arguments: the splash, with life 0.8 and size 1.8, gets lifetimes
    // of 0.4 to 0.8 seconds and sizes of 1.08 to 1.8.
    system->main.startLifetime = {life * 0.5f, life};
    system->main.startSpeed = {0.5f, 2.f};
    system->main.startSize = {size * 0.6f, size};
    system->main.startColor = color;
    system->main.simulationSpace = engine::ParticleSimulationSpace::World;
    // With no steady stream the whole count comes out at time 0, so the last particle is gone
    // after `life` seconds.
    system->emission.rateOverTime = 0.f;
    system->emission.bursts = {{0.f, count}};
    system->shape.shape = engine::ParticleShape::Sphere;
    system->shape.radius = size * 0.2f;
    system->colorOverLifetime.enabled = true;
    system->colorOverLifetime.end = engine::Color(0.3f, 0.3f, 0.3f, 0.f);
}

} // namespace

engine::ParticleSystem* VehicleEffectTemplates::AddFire(engine::GameObject& parent, float scale) {
    engine::ParticleSystem& flames = AddSystem(parent, "Fire", true);
    flames.main.startLifetime = {0.5f, 1.0f};
    flames.main.startSpeed = {1.5f * scale, 3.f * scale};
    flames.main.startSize = {0.9f * scale, 1.7f * scale};
    flames.main.startColor = engine::Color(1.f, 0.55f, 0.15f, 1.f);
    // At an average life of 0.75 seconds this keeps about 27 flames alive at a time.
    flames.emission.rateOverTime = 36.f;
    flames.shape.shape = engine::ParticleShape::Cone;
    flames.shape.angle = 14.f;
    flames.shape.radius = 0.6f * scale;
    flames.colorOverLifetime.enabled = true;
    flames.colorOverLifetime.end = engine::Color(0.6f, 0.1f, 0.02f, 0.f);
    flames.sizeOverLifetime.enabled = true;
    // Flames shrink to 40 percent as they die: one that starts at size 1.7 ends at 0.68.
    flames.sizeOverLifetime.size = engine::Curve::Linear(0.f, 1.f, 1.f, 0.4f);
    // A turn of -90 degrees about X points the object's Z axis straight up in the parent's space.
    flames.gameObject().transform().SetLocalEulerAngles(engine::Vec3(-90.f, 0.f, 0.f));

    // Hung under the flames' object, so it inherits the upward turn and needs none of its own.
    engine::ParticleSystem& smoke = AddSystem(flames.gameObject(), "Smoke", false);
    smoke.main.startLifetime = {2.5f, 4.f};
    smoke.main.startSpeed = {2.f * scale, 3.5f * scale};
    smoke.main.startSize = {1.6f * scale, 3.f * scale};
    smoke.main.startColor = engine::Color(0.16f, 0.15f, 0.14f, 0.75f);
    smoke.emission.rateOverTime = 10.f;
    smoke.shape.angle = 10.f;
    smoke.shape.radius = 0.5f * scale;
    smoke.colorOverLifetime.enabled = true;
    smoke.colorOverLifetime.end = engine::Color(0.4f, 0.4f, 0.4f, 0.f);
    smoke.sizeOverLifetime.enabled = true;
    // Smoke swells while it fades: a puff with start size 3 appears at 1.8 and ends at 5.4.
    smoke.sizeOverLifetime.size = engine::Curve::Linear(0.f, 0.6f, 1.f, 1.8f);
    return &flames;
}

// One shot of 40 particles, the last of them gone after 0.9 seconds and so within the one-second
// duration. It comes back stopped, and the caller has to call Play.
engine::ParticleSystem* VehicleEffectTemplates::AddExplosion(engine::GameObject& parent, float scale) {
    engine::ParticleSystem& blast = AddSystem(parent, "Explosion", true);
    blast.main.loop = false;
    blast.main.duration = 1.f;
    blast.main.startLifetime = {0.4f, 0.9f};
    blast.main.startSpeed = {4.f * scale, 9.f * scale};
    blast.main.startSize = {1.5f * scale, 3.f * scale};
    blast.main.startColor = engine::Color(1.f, 0.75f, 0.3f, 1.f);
    blast.emission.rateOverTime = 0.f;
    blast.emission.bursts = {{0.f, 40}};
    blast.shape.shape = engine::ParticleShape::Sphere;
    blast.shape.radius = 0.8f * scale;
    blast.colorOverLifetime.enabled = true;
    blast.colorOverLifetime.end = engine::Color(0.35f, 0.08f, 0.02f, 0.f);
    return &blast;
}

engine::ParticleSystem* VehicleEffectTemplates::AddWake(engine::GameObject& parent) {
    engine::ParticleSystem& wake = AddSystem(parent, "Wake", false);
    wake.main.playOnAwake = true;
    wake.main.startLifetime = {1.f, 1.8f};
    wake.main.startSpeed = {0.3f, 0.8f};
    wake.main.startSize = {1.2f, 2.2f};
    wake.main.startColor = engine::Color(0.92f, 0.96f, 1.f, 0.7f);
    wake.emission.rateOverTime = 14.f;
    wake.shape.shape = engine::ParticleShape::Box;
    // A flat sheet of foam: 2 units across, 0.1 high and 9 along the parent's Z axis.
    wake.shape.boxSize = engine::Vec3(2.f, 0.1f, 9.f);
    wake.colorOverLifetime.enabled = true;
    wake.colorOverLifetime.end = engine::Color(1.f, 1.f, 1.f, 0.f);
    return &wake;
}

// Each recipe runs once per spawned object. Spawners refer to these names as plain strings, as the
// ships' death set-up does with "ShipDebris", so a rename here has to be made there too.
void VehicleEffectTemplates::Register(engine::Engine& engine) {
    engine.RegisterTemplate("ShipSplash", [](engine::GameObject& root) {
        Flash(root, engine::Color(0.85f, 0.93f, 1.f, 0.9f), 1.8f, 16, 0.8f);
        // The delay has to outlast the longest particle, here 0.8 seconds, or the splash would be
        // cut off in mid-air.
        root.engine().Destroy(&root, 2.f);
    });
    engine.RegisterTemplate("ShipExplosion", [](engine::GameObject& root) {
        // Play is needed because AddSystem switches playOnAwake off.
        AddExplosion(root, 1.f)->Play();
        root.engine().Destroy(&root, 3.f);
    });
    engine.RegisterTemplate("ShipGunImpact", [](engine::GameObject& root) {
        Flash(root, engine::Color(1.f, 0.7f, 0.3f, 1.f), 2.2f, 18, 0.6f);
        root.engine().Destroy(&root, 1.5f);
    });
    engine.RegisterTemplate("AntiAirMuzzleFlash", [](engine::GameObject& root) {
        Flash(root, engine::Color(1.f, 0.85f, 0.4f, 1.f), 0.6f, 6, 0.15f);
    });
    engine.RegisterTemplate("ShipGunMuzzleFlash", [](engine::GameObject& root) {
        Flash(root, engine::Color(1.f, 0.8f, 0.35f, 1.f), 1.6f, 14, 0.3f);
    });
    // A tracer: the gun moves it along its flight; it touches nothing.
    engine.RegisterTemplate("AntiAirRound", [](engine::GameObject& root) {
        // The stretched box is a child, so its scale stays off the root that the gun moves.
        engine::GameObject* tracer = root.engine().CreateGameObject("Tracer", &root.transform());
        tracer->transform().localScale = engine::Vec3(0.12f, 0.12f, 0.9f);
        tracer->AddComponent<engine::MeshFilter>(engine::Mesh::CreateBox());
        tracer->AddComponent<engine::MeshRenderer>(Glowing(engine::Color(1.f, 0.9f, 0.45f, 1.f)));
    });
    // A shell under gravity; its trigger finds what it lands on.
    engine.RegisterTemplate("ShipGunRound", [](engine::GameObject& root) {
        root.AddComponent<engine::MeshFilter>(engine::Mesh::CreateSphere(0.25f, 10, 8));
        root.AddComponent<engine::MeshRenderer>(Glowing(engine::Color(1.f, 0.75f, 0.35f, 1.f)));
        auto* trail = root.AddComponent<engine::TrailRenderer>();
        // The trail tapers from 0.35 wide to nothing over the last 0.35 seconds of flight.
        trail->time = 0.35f;
        trail->startWidth = 0.35f;
        trail->endWidth = 0.f;
        auto* rb = root.AddComponent<engine::Rigidbody>();
        rb->SetMass(1.f);
        // A threshold of zero keeps the physics from putting the shell to sleep in flight.
        rb->SetSleepThreshold(0.f);
        // Slightly wider than the drawn sphere of radius 0.25.
        root.AddComponent<engine::SphereCollider>(0.3f)->SetIsTrigger(true);
        // Added last, when the body and the trigger are already on the object.
        root.AddComponent<ShipToShipRound>();
    });
    // Burning wreckage thrown up by a dying ship.
    engine.RegisterTemplate("ShipDebris", [](engine::GameObject& root) {
        auto material = std::make_shared<engine::Material>("Standard");
        material->color = engine::Color(0.18f, 0.16f, 0.15f, 1.f);
        root.AddComponent<engine::MeshFilter>(engine::Mesh::CreateBox(engine::Vec3(0.5f, 0.3f, 0.7f)));
        root.AddComponent<engine::MeshRenderer>(material);
        auto* rb = root.AddComponent<engine::Rigidbody>();
        rb->SetMass(2.f);
        rb->SetDrag(0.2f);
        auto* sparks = root.AddComponent<engine::ParticleSystem>();
        sparks->material = ParticleMaterial(true);
        sparks->main.startLifetime = {0.3f, 0.6f};
        sparks->main.startSpeed = {0.2f, 0.6f};
        sparks->main.startSize = {0.4f, 0.8f};
        sparks->main.startColor = engine::Color(1.f, 0.5f, 0.15f, 1.f);
        sparks->main.simulationSpace = engine::ParticleSimulationSpace::World;
        // About 13 sparks live at a time, at an average life of 0.45 seconds; world space strings
        // them out behind the falling piece.
        sparks->emission.rateOverTime = 30.f;
        sparks->shape.shape = engine::ParticleShape::Sphere;
        sparks->shape.radius = 0.2f;
        sparks->colorOverLifetime.enabled = true;
        sparks->colorOverLifetime.end = engine::Color(0.2f, 0.2f, 0.2f, 0.f);
        // The piece goes after five seconds, wherever it has ended up.
        root.engine().Destroy(&root, 5.f);
    });
}

} // namespace GameplayCore
