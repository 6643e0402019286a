/*
 * Builds the rounds, blasts, splashes and muzzle effects out of engine components and registers
 * each builder under a name. Effects are made of particle bursts described by Burst and created by
 * AddBurst, usually with a sound on the root. Rounds get a trigger body first, then their model,
 * then the ammo component with its trails, and last the list of mesh renderers, which depends on
 * the model being there. The builders only assemble objects; the bursts do not start by
 * themselves.
 */
#include "GameplayCore/Ammo/AmmoTemplates.h"

#include "GameplayCore/Ammo/Mine.h"
#include "GameplayCore/Ammo/TargetedAmmo.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/model/ModelLibrary.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

#include <memory>

namespace GameplayCore {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// Glowing effects add light; smoke and spray fade out over what is behind.
std::shared_ptr<engine::Material> Effect(bool additive) {
    // Makes a new material on every call, so changing one effect's material leaves the others
    // alone.
    return std::make_shared<engine::Material>("Particles", additive ? engine::SurfaceKind::Additive
                                                                    : engine::SurfaceKind::Fading);
}

// Recipe for one burst. Lifetime, speed and size are ranges from low to high, given before
// scaling. The recipes below fill the fields by position, so a new field belongs at the end, with
// a default value.
struct Burst {
    const char* name;
    int count;
    Vec2 lifetime;
    Vec2 speed;
    Vec2 size;
    Color color;
    Color endColor;
    float gravity; // multiples of the world's gravity; negative rises
    bool additive;
    engine::ParticleShape shape = engine::ParticleShape::Sphere;
    float growTo = 1.f; // size at the end of life, in start sizes
};

// Adds a child object holding a one-shot particle system. The scale multiplies speed, size and
// emitter radius but not count, lifetime or gravity, so a larger blast lasts as long as a small
// one. The returned system lets the caller adjust what the recipe does not cover.
engine::ParticleSystem* AddBurst(engine::GameObject& parent, const Burst& b, float scale,
                                 Vec3 eulerDegrees = Vec3(0.f)) {
    engine::GameObject* go = parent.engine().CreateGameObject(b.name, &parent.transform());
    go->transform().SetLocalEulerAngles(eulerDegrees);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.loop = false;
    // Nothing plays on creation; whoever spawns the effect has to start it.
    ps->main.playOnAwake = false;
    ps->main.duration = 0.2f;
    ps->main.startLifetime = b.lifetime;
    ps->main.startSpeed = b.speed * scale;
    ps->main.startSize = b.size * scale;
    ps->main.startRotation = Vec2(0.f, 360.f);
    ps->main.startColor = b.color;
    ps->main.gravityModifier = b.gravity;
    // World space keeps particles where they were thrown even if the parent moves on.
    ps->main.simulationSpace = engine::ParticleSimulationSpace::World;
    // With no steady rate, the single burst at time zero is the only emission.
    ps->emission.rateOverTime = 0.f;
    ps->emission.bursts = {{0.f, b.count}};
    ps->shape.shape = b.shape;
    ps->shape.radius = 0.6f * scale;
    ps->shape.angle = 30.f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.start = engine::Colors::White;
    // Every recipe here ends at alpha 0, so particles fade out instead of vanishing at full
    // strength.
    ps->colorOverLifetime.end = b.endColor;
    ps->sizeOverLifetime.enabled = true;
    // Relative to the start size. The fireball at scale 1.2 starts between 1.92 and 4.08 and ends
    // 1.8 times as large.
    ps->sizeOverLifetime.size = engine::Curve::Linear(0.f, 1.f, 1.f, b.growTo);
    ps->material = Effect(b.additive);
    return ps;
}

// Puts the source on the root, next to the burst children; starting the clip is not done here.
void AddSound(engine::GameObject& root, const char* clip, float volume) {
    auto* source = root.AddComponent<engine::AudioSource>();
    source->SetClip(clip);
    source->SetVolume(volume);
}

// Fire, a rising cloud of smoke, sparks and dark debris bits; `scale` sizes the whole blast.
void BuildExplosion(engine::GameObject& root, float scale, const char* clip) {
    const Color fire{1.f, 0.62f, 0.18f, 1.f};
    const Color core{1.f, 0.92f, 0.6f, 1.f};
    const Color smoke{0.32f, 0.31f, 0.30f, 0.85f};
    // Lives at most 0.2 s and barely moves, so it reads as a flash at the centre while the slower
    // fireball spreads.
    AddBurst(root,
             {"Flash", 6, {0.12f, 0.2f}, {0.f, 0.5f}, {5.f, 7.f}, core, {1.f, 0.8f, 0.4f, 0.f}, 0.f, true},
             scale);
    AddBurst(root,
             {"Fireball",
              36,
              {0.35f, 0.8f},
              {3.f, 9.f},
              {1.6f, 3.4f},
              fire,
              {0.8f, 0.2f, 0.05f, 0.f},
              -0.15f,
              true,
              engine::ParticleShape::Sphere,
              1.8f},
             scale);
    // The pitch of -90 degrees turns the hemisphere upwards, so smoke leaves the surface rather
    // than spreading along the object's forward axis. Sparks and debris use the same turn.
    AddBurst(root,
             {"Smoke",
              26,
              {1.8f, 3.6f},
              {1.f, 3.5f},
              {2.2f, 4.2f},
              smoke,
              {0.2f, 0.2f, 0.2f, 0.f},
              -0.08f,
              false,
              engine::ParticleShape::Hemisphere,
              2.6f},
             scale, Vec3(-90.f, 0.f, 0.f));
    // Full gravity pulls the sparks back down, and they shrink to half their size on the way.
    AddBurst(root,
             {"Sparks",
              40,
              {0.4f, 1.1f},
              {8.f, 20.f},
              {0.15f, 0.35f},
              core,
              {1.f, 0.5f, 0.1f, 0.f},
              1.f,
              true,
              engine::ParticleShape::Hemisphere,
              0.5f},
             scale, Vec3(-90.f, 0.f, 0.f));
    // Not additive, because adding colour this dark to the picture would leave the bits almost
    // invisible.
    AddBurst(root,
             {"Debris",
              18,
              {0.8f, 1.6f},
              {6.f, 14.f},
              {0.25f, 0.5f},
              {0.12f, 0.1f, 0.08f, 1.f},
              {0.1f, 0.1f, 0.1f, 0.f},
              1.5f,
              false,
              engine::ParticleShape::Hemisphere,
              1.f},
             scale, Vec3(-90.f, 0.f, 0.f));
    AddSound(root, clip, 0.9f);
}

// The atomic bomb's blast: the ordinary explosion at four times the size, under a blinding white flash
// (drawn opaque, so it whitens the view instead of piling up colour), a
// pale shock wave racing out flat across the water, and a mushroom cloud of fire turning to smoke.
void BuildNuclearExplosion(engine::GameObject& root, const char* clip) {
    // Multiplies sizes, speeds and the cap's height below. Lifetimes stay as written, so tune
    // those separately.
    constexpr float scale = 4.f;
    BuildExplosion(root, scale, clip);
    // No speed, only growth: quads of 48 to 64 units swell to 2.5 times that within 0.3 s.
    AddBurst(root,
             {"BlindingFlash",
              4,
              {0.2f, 0.3f},
              {0.f, 0.f},
              {12.f, 16.f},
              {1.f, 1.f, 0.97f, 0.9f},
              {1.f, 0.9f, 0.6f, 0.f},
              0.f,
              false,
              engine::ParticleShape::Sphere,
              2.5f},
             scale);
    // Nearly flat cone pointing up: the ring spreads along the surface.
    AddBurst(root,
             {"ShockWave",
              160,
              {0.7f, 1.f},
              {11.f, 13.f},
              {1.2f, 1.8f},
              {0.95f, 0.95f, 1.f, 0.8f},
              {0.8f, 0.85f, 0.9f, 0.f},
              0.f,
              false,
              engine::ParticleShape::Cone,
              3.f},
             scale, Vec3(-90.f, 0.f, 0.f))
        ->shape.angle = 88.f;
    // An angle of 6 degrees in place of AddBurst's 30 keeps the fire in a narrow stem. At scale 4
    // it rises at 12 to 20 units a second for 2.5 to 4 s, so, gravity aside, it covers 30 to 80
    // units and reaches the cap.
    AddBurst(root,
             {"Column",
              40,
              {2.5f, 4.f},
              {3.f, 5.f},
              {1.5f, 2.5f},
              {1.f, 0.55f, 0.2f, 0.95f},
              {0.35f, 0.33f, 0.32f, 0.f},
              -0.1f,
              false,
              engine::ParticleShape::Cone,
              2.f},
             scale, Vec3(-90.f, 0.f, 0.f))
        ->shape.angle = 6.f;
    engine::ParticleSystem* cap = AddBurst(root,
                                           {"MushroomCap",
                                            50,
                                            {3.f, 5.f},
                                            {0.5f, 2.f},
                                            {3.f, 5.f},
                                            {0.9f, 0.45f, 0.2f, 0.9f},
                                            {0.3f, 0.3f, 0.3f, 0.f},
                                            -0.03f,
                                            false,
                                            engine::ParticleShape::Hemisphere,
                                            2.2f},
                                           scale, Vec3(-90.f, 0.f, 0.f));
    // Sits 36 units above the root, at the height the stem climbs through. Change this together
    // with the column's speed or lifetime, or the two come apart.
    cap->gameObject().transform().localPosition = Vec3(0.f, 9.f * scale, 0.f);
    // Lets the stem start first; in 0.6 s it has climbed roughly 7 to 12 units.
    cap->main.startDelay = 0.6f;
}

// Fixed in size. The spray shoots up in AddBurst's 30 degree cone and, with gravity above 1, drops
// back quickly, while the weightless foam spreads slowly and outlasts it.
void BuildSplash(engine::GameObject& root) {
    AddBurst(root,
             {"Spray",
              46,
              {0.7f, 1.4f},
              {6.f, 14.f},
              {0.5f, 1.2f},
              {0.85f, 0.93f, 1.f, 0.95f},
              {0.8f, 0.9f, 1.f, 0.f},
              1.2f,
              false,
              engine::ParticleShape::Cone,
              1.4f},
             1.f, Vec3(-90.f, 0.f, 0.f));
    AddBurst(root,
             {"Foam",
              20,
              {1.2f, 2.4f},
              {1.f, 3.f},
              {1.5f, 3.f},
              {0.95f, 0.98f, 1.f, 0.8f},
              {1.f, 1.f, 1.f, 0.f},
              0.f,
              false,
              engine::ParticleShape::Sphere,
              2.f},
             1.f);
    AddSound(root, "splash", 0.8f);
}

// Serves both rocket launches and mine releases, which differ only in the clip. Unlike the blasts,
// the flash is not turned upwards: its cone follows the root's own orientation, so the spawner
// decides where it points.
void BuildMuzzle(engine::GameObject& root, const char* clip) {
    AddBurst(root,
             {"Flash",
              14,
              {0.08f, 0.16f},
              {2.f, 6.f},
              {0.4f, 0.9f},
              {1.f, 0.85f, 0.45f, 1.f},
              {1.f, 0.4f, 0.1f, 0.f},
              0.f,
              true,
              engine::ParticleShape::Cone,
              1.5f},
             1.f);
    AddBurst(root,
             {"Puff",
              8,
              {0.5f, 1.f},
              {0.5f, 1.5f},
              {0.6f, 1.2f},
              {0.75f, 0.75f, 0.75f, 0.6f},
              {0.7f, 0.7f, 0.7f, 0.f},
              -0.05f,
              false,
              engine::ParticleShape::Sphere,
              2.f},
             1.f);
    AddSound(root, clip, 0.7f);
}

// Every collider of a round sits on the ray-ignoring layer, so the aim ray never stops on a round in
// flight and a guided rocket never steers at itself.
void MakeRoundBody(engine::GameObject& root, float radius) {
    root.layer = engine::Layers::IgnoreRaycast;
    auto* body = root.AddComponent<engine::Rigidbody>();
    // Kinematic and free of gravity, so the physics step does not move the round; its motion has
    // to come from code.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* collider = root.AddComponent<engine::SphereCollider>(radius);
    // A trigger reports overlaps without pushing whatever the round touches.
    collider->SetIsTrigger(true);
}

// Call it after the model is built under the root; meshes added later would be missing from the
// list.
void CollectRenderers(engine::GameObject& root, BaseAmmo& ammo) {
    ammo.meshRenderers = root.GetComponentsInChildren<engine::MeshRenderer>(true);
}

// Loops until something stops it. The width scales the particle size only, not the emitter or the
// rate.
engine::ParticleSystem* AddSmokeTrail(engine::GameObject& parent, Vec3 at, float width) {
    engine::GameObject* go = parent.engine().CreateGameObject("Trail", &parent.transform());
    go->transform().localPosition = at;
    // Half a turn, so the cone blows backwards, away from the direction of flight.
    go->transform().SetLocalEulerAngles(Vec3(0.f, 180.f, 0.f));
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.loop = true;
    ps->main.startLifetime = Vec2(0.6f, 1.2f);
    ps->main.startSpeed = Vec2(0.3f, 1.2f);
    ps->main.startSize = Vec2(0.5f, 0.9f) * width;
    ps->main.startColor = Color(0.85f, 0.85f, 0.85f, 0.7f);
    // Smoke stays in the air where it was emitted, which is what draws the trail behind a moving
    // round.
    ps->main.simulationSpace = engine::ParticleSimulationSpace::World;
    // With lives of up to 1.2 s, at most about 84 particles exist at once per round.
    ps->emission.rateOverTime = 70.f;
    ps->shape.shape = engine::ParticleShape::Cone;
    ps->shape.angle = 8.f;
    ps->shape.radius = 0.1f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.end = Color(0.6f, 0.6f, 0.6f, 0.f);
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = engine::Curve::Linear(0.f, 0.6f, 1.f, 2.2f);
    ps->material = Effect(false);
    return ps;
}

// A ribbon that tapers to nothing behind the parent. It is returned so that the caller can restyle
// it, as the mine does.
engine::TrailRenderer* AddFlameStreak(engine::GameObject& parent, Vec3 at, float width) {
    engine::GameObject* go = parent.engine().CreateGameObject("Flame", &parent.transform());
    go->transform().localPosition = at;
    auto* trail = go->AddComponent<engine::TrailRenderer>();
    // The length depends on speed: at 40 units a second, 0.25 s leaves a streak of 10 units.
    trail->time = 0.25f;
    trail->startWidth = width;
    trail->endWidth = 0.f;
    trail->startColor = Color(1.f, 0.75f, 0.3f, 1.f);
    trail->endColor = Color(1.f, 0.3f, 0.05f, 0.f);
    trail->material = Effect(true);
    return trail;
}

// The width drives several sizes at once. For 0.11 the collider radius is 0.46, the smoke factor
// 0.22 and the flame 0.044 wide; for the atomic bomb's 0.4 they are 0.75, 0.8 and 0.16.
void BuildRocket(engine::GameObject& root, const std::string& model, float width, bool laser) {
    MakeRoundBody(root, 0.35f + width);
    engine::BuiltModel built = engine::ModelLibrary::Of(root.engine()).Build("ammo/" + model, root);
    engine::Transform* exhaust = built.FindAnchor("Exhaust");
    // Without the anchor, the trails start half a unit behind the origin. The anchor's local
    // position is reused directly under the root, so it fits only if no parent between them is
    // moved, turned or scaled.
    const Vec3 tail = exhaust ? exhaust->localPosition : Vec3(0.f, 0.f, -0.5f);
    auto* ammo = root.AddComponent<TargetedAmmo>();
    ammo->trail = AddSmokeTrail(root, tail, width * 2.f);
    AddFlameStreak(root, tail, width * 0.4f);
    // Of the rounds registered below, only the guided rocket asks for this line. Its end points
    // are not set here, only its look, and the ammo component gets the pointer to it.
    if (laser) {
        auto* line = root.AddComponent<engine::LineRenderer>();
        line->startWidth = line->endWidth = 0.06f;
        line->startColor = Color(1.f, 0.15f, 0.1f, 0.8f);
        line->endColor = Color(1.f, 0.15f, 0.1f, 0.25f);
        line->material = Effect(true);
        ammo->lineRenderer = line;
    }
    // Longer than the 1.2 s a smoke particle can live, which leaves time for the trail to fade.
    ammo->destroyAfterHitDelay = 1.5f;
    CollectRenderers(root, *ammo);
}

void BuildMine(engine::GameObject& root) {
    MakeRoundBody(root, 0.6f);
    // Two nested pivots keep the motions apart: the outer one swings, the inner one spins, and
    // neither overwrites the other's rotation. The model and streaks hang under the inner one and
    // get both, while the collider stays on the root.
    engine::GameObject* swing = root.engine().CreateGameObject("Swing", &root.transform());
    engine::GameObject* spin = root.engine().CreateGameObject("Spin", &swing->transform());
    engine::BuiltModel built = engine::ModelLibrary::Of(root.engine()).Build("ammo/Mine", *spin);
    auto* mine = root.AddComponent<Mine>();
    mine->swingingBody = &swing->transform();
    mine->rotatingBody = &spin->transform();
    for (const char* anchor : {"Tail left", "Tail right"}) {
        engine::Transform* at = built.FindAnchor(anchor);
        // A missing anchor puts the streak at the pivot's origin instead of dropping it.
        auto* streak = AddFlameStreak(*spin, at ? at->localPosition : Vec3(0.f), 0.08f);
        // From here on the flame look is replaced by a longer, pale, non-glowing streak.
        streak->time = 0.4f;
        streak->startColor = Color(1.f, 1.f, 1.f, 0.6f);
        streak->endColor = Color(1.f, 1.f, 1.f, 0.f);
        streak->material = Effect(false);
        // Kept in the mine's list so that its code can reach both streaks later.
        mine->trails.push_back(streak);
    }
    // More than the 0.4 s a streak lasts, so the tail can run out first.
    mine->destroyAfterHitDelay = 1.f;
    CollectRenderers(root, *mine);
}

} // namespace

// The names are the keys by which other code asks for these objects, so renaming one means
// changing its users as well. Each builder receives the root object and fills it in.
void RegisterAmmoTemplates(engine::Engine& engine) {
    engine.RegisterTemplate("Mine", [](engine::GameObject& root) { BuildMine(root); });
    engine.RegisterTemplate("GuidedRocket",
                            [](engine::GameObject& root) { BuildRocket(root, "GuidedRocket", 0.11f, true); });
    engine.RegisterTemplate("HeliRocket",
                            [](engine::GameObject& root) { BuildRocket(root, "HeliRocket", 0.08f, false); });
    engine.RegisterTemplate("SalvoRocket",
                            [](engine::GameObject& root) { BuildRocket(root, "SalvoRocket", 0.09f, false); });
    // Built like any other rocket; apart from the model, only the greater width sets it apart, in
    // collider and trails alike.
    engine.RegisterTemplate("AtomicBomb",
                            [](engine::GameObject& root) { BuildRocket(root, "AtomicBomb", 0.4f, false); });
    // The same blast as the medium one at 0.7 instead of 1.2: fireball particles start at 1.12 to
    // 2.38 units rather than 1.92 to 4.08.
    engine.RegisterTemplate("ExplosionSmall",
                            [](engine::GameObject& root) { BuildExplosion(root, 0.7f, "explosion_small"); });
    engine.RegisterTemplate("ExplosionMedium",
                            [](engine::GameObject& root) { BuildExplosion(root, 1.2f, "explosion"); });
    engine.RegisterTemplate("ExplosionNuclear",
                            [](engine::GameObject& root) { BuildNuclearExplosion(root, "atomic_blast"); });
    engine.RegisterTemplate("WaterSplash", [](engine::GameObject& root) { BuildSplash(root); });
    engine.RegisterTemplate("MuzzleFlash",
                            [](engine::GameObject& root) { BuildMuzzle(root, "rocket_launch"); });
    // The drop drone's fire module refers to this name as its muzzle effect.
    engine.RegisterTemplate("MineRelease",
                            [](engine::GameObject& root) { BuildMuzzle(root, "bomb_whistle"); });
}

} // namespace GameplayCore
