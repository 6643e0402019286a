#pragma once
#include "engine/core/Component.h"
#include "engine/math/Curve.h"
#include "engine/math/Math.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

enum class ParticleSimulationSpace { Local, World };
// Emission shapes; cones and hemispheres open along the transform's forward axis (+z).
enum class ParticleShape { Sphere, Hemisphere, Cone, Box };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct Particle {
    Vec3 position{0.f}; // in the system's simulation space
    Vec3 velocity{0.f};
    float startSize = 1.f;
    Color startColor = Colors::White;
    float rotation = 0.f; // degrees about the view axis
    float angularVelocity = 0.f;
    float lifetime = 1.f;
    float age = 0.f;
    // Age over lifetime (0..1) as of the last step; below 0 until the first.
    float life = -1.f;
    // The system's bookkeeping: how many of its steps have moved this particle so far.
    uint32_t movedBy = 0;
};

// A particle effect (explosion, fire, splash, engine smoke), simulated on the engine clock by the render
// system and drawn by the renderer as camera-facing quads with `material`. Play and Stop reach the
// effects on child objects too unless told otherwise, so one call drives a whole composed effect.
class ParticleSystem : public Component {
public:
    struct MainModule {
        float duration = 5.f; // one emission cycle, seconds
        bool loop = true;
        float startDelay = 0.f;
        // Each start value is drawn uniformly between x and y for every particle.
        Vec2 startLifetime{5.f, 5.f};
        Vec2 startSpeed{5.f, 5.f};
        Vec2 startSize{1.f, 1.f};
        Vec2 startRotation{0.f, 0.f};   // degrees
        Vec2 angularVelocity{0.f, 0.f}; // degrees per second
        Color startColor = Colors::White;
        Vec3 gravity{0.f, -9.81f, 0.f};
        float gravityModifier = 0.f;
        ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
        bool playOnAwake = true; // starts whenever the object becomes active
        int maxParticles = 1000;
        bool useUnscaledTime = false;
    } main;

    struct Burst {
        float time = 0.f; // seconds into each cycle
        int count = 10;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.f; // particles per second
        std::vector<Burst> bursts;
    } emission;

    struct ShapeModule {
        bool enabled = true;
        ParticleShape shape = ParticleShape::Cone;
        float angle = 25.f; // cone half-angle, degrees
        float radius = 1.f;
        Vec3 boxSize{1.f, 1.f, 1.f};
    } shape;

    // Multiplies the start colour from `start` to `end` over each particle's life.
    struct ColorOverLifetime {
        bool enabled = false;
        Color start = Colors::White;
        Color end{1.f, 1.f, 1.f, 0.f};
    } colorOverLifetime;

    // Multiplies the start size by this curve of the particle's age over its lifetime (0..1).
    struct SizeOverLifetime {
        bool enabled = false;
        Curve size = Curve::Linear(0.f, 1.f, 1.f, 0.f);
    } sizeOverLifetime;

    std::shared_ptr<Material> material;
    // Zero: a seed is handed out when the effect wakes, different for every instance yet repeatable.
    uint64_t randomSeed = 0;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits `count` particles now, whether or not the effect plays.
    void Emit(int count);

    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _playing; }
    bool IsStopped() const { return !_playing && _particles.empty(); }
    // Playing or with particles still alive (here and, when asked, in the child effects).
    bool IsAlive(bool withChildren = true) const;
    // Seconds into the current cycle.
    float Time() const { return _time; }

    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    // Every particle as of the last step. Ages, lives and counts are kept step by step, since effects
    // end by them; where the particles are is worked out when asked, so a run nobody watches (headless,
    // or an effect off screen that dies before it is drawn) never pays for the movement.
    const std::vector<Particle>& Particles() const {
        if (!_unmoved.empty())
            Move();
        return _particles;
    }
    Vec3 WorldPosition(const Particle& p) const;
    // Size and colour after the over-lifetime changes. Worked out when asked rather than at every step for
    // every particle: only the renderer asks, once a frame, and a headless run never does.
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

    // Advances emission and particles; the render system calls it every frame.
    void Simulate(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaySelf();
    void StopSelf(ParticleStopBehavior behavior);
    // Where the emitter stands in the world, worked out once for all the particles of one emission.
    struct EmitterPose {
        Mat4 toWorld;
        Quat rotation;
    };
    void EmitOne(std::optional<EmitterPose>& pose);
    void EmitSome(int count, std::optional<EmitterPose>& pose);
    void EmitOverInterval(float from, float to);
    void ClearParticles();
    // Applies the steps still owed to the particles' positions, velocities and rotations, each exactly
    // as it would have been applied at its own frame.
    void Move() const;
    // Forgets steps no particle still needs, or pays them all when they pile up.
    void TrimUnmoved();

    // A frame's step, kept until the particles are moved by it.
    struct Step {
        float deltaTime;
        Vec3 gravity;
    };
    // At most this many steps wait for a reader; then the particles move anyway (a long-lived effect).
    // Ten seconds at 60 frames a second is longer than the game's particles live, so in a run nobody
    // watches none is ever moved, while a system keeps under 10 kB of steps.
    static constexpr size_t kMaxUnmovedSteps = 600;

    Random _random;
    // Mutable for Move: reading positions brings them up to date, which changes no observable value.
    mutable std::vector<Particle> _particles;
    mutable std::vector<Step> _unmoved; // steps _firstUnmoved, _firstUnmoved + 1, ... _steps - 1
    mutable uint32_t _firstUnmoved = 0;
    uint32_t _steps = 0; // steps taken while there were particles to step
    bool _playing = false;
    float _time = 0.f;      // seconds since Play, start delay included
    float _rateCarry = 0.f; // fractional particles owed by the emission rate
};

} // namespace engine
