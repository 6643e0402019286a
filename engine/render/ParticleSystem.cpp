#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ParticleSystem::Awake() {
    if (randomSeed == 0)
        randomSeed = RenderSystem::Of(engine()).NextEffectSeed();
    _random.Seed(randomSeed);
}

void ParticleSystem::OnEnable() {
    RenderSystem::Of(engine()).Register(*this);
    if (main.playOnAwake)
        PlaySelf();
}

void ParticleSystem::OnDisable() {
    RenderSystem::Of(engine()).Unregister(*this);
}

void ParticleSystem::Play(bool withChildren) {
    if (!withChildren) {
        PlaySelf();
        return;
    }
    for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true))
        p->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    if (!withChildren) {
        StopSelf(behavior);
        return;
    }
    for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true))
        p->StopSelf(behavior);
}

void ParticleSystem::Clear(bool withChildren) {
    if (!withChildren) {
        ClearParticles();
        return;
    }
    for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true))
        p->ClearParticles();
}

void ParticleSystem::ClearParticles() {
    _particles.clear();
    _unmoved.clear();
    _firstUnmoved = _steps = 0;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (_playing || !_particles.empty())
        return true;
    if (!withChildren)
        return false;
    for (const ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true))
        if (p != this && (p->_playing || !p->_particles.empty()))
            return true;
    return false;
}

void ParticleSystem::PlaySelf() {
    if (_playing)
        return;
    _playing = true;
    _time = 0.f;
    _rateCarry = 0.f;
    // Bursts at time 0 go off at once rather than a frame late.
    EmitOverInterval(-1.f, 0.f);
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
    _playing = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear)
        ClearParticles();
}

void ParticleSystem::Emit(int count) {
    std::optional<EmitterPose> pose;
    EmitSome(count, pose);
}

void ParticleSystem::EmitSome(int count, std::optional<EmitterPose>& pose) {
    // Emitting moves nothing: the emitter's place in the world, a walk up its parents, holds for the lot.
    for (int i = 0; i < count; ++i)
        EmitOne(pose);
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return main.simulationSpace == ParticleSimulationSpace::World ? p.position
                                                                  : transform().TransformPoint(p.position);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return sizeOverLifetime.enabled && p.life >= 0.f ? p.startSize * sizeOverLifetime.size.Evaluate(p.life)
                                                     : p.startSize;
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    return colorOverLifetime.enabled && p.life >= 0.f
               ? p.startColor * glm::mix(colorOverLifetime.start, colorOverLifetime.end, p.life)
               : p.startColor;
}

void ParticleSystem::EmitOne(std::optional<EmitterPose>& pose) {
    if (static_cast<int>(_particles.size()) >= std::max(main.maxParticles, 0))
        return;
    Vec3 position(0.f), direction(0.f, 0.f, 1.f);
    if (shape.enabled) {
        switch (shape.shape) {
        case ParticleShape::Sphere:
            position = _random.InsideUnitSphere() * shape.radius;
            direction = _random.OnUnitSphere();
            break;
        case ParticleShape::Hemisphere: {
            direction = _random.OnUnitSphere();
            direction.z = std::abs(direction.z);
            position = direction * (shape.radius * _random.Value());
            break;
        }
        case ParticleShape::Cone: {
            const Vec2 disc = _random.InsideUnitCircle();
            position = Vec3(disc * shape.radius, 0.f);
            // Particles from the rim leave at the full angle, those from the centre straight ahead.
            const float spread = std::tan(glm::radians(std::clamp(shape.angle, 0.f, 89.f)));
            direction = glm::normalize(Vec3(disc * spread, 1.f));
            break;
        }
        case ParticleShape::Box:
            position =
                Vec3(_random.Range(-0.5f, 0.5f), _random.Range(-0.5f, 0.5f), _random.Range(-0.5f, 0.5f)) *
                shape.boxSize;
            break;
        }
    }
    Particle p;
    const float speed = _random.Range(main.startSpeed.x, main.startSpeed.y);
    p.position = position;
    p.velocity = direction * speed;
    if (main.simulationSpace == ParticleSimulationSpace::World) {
        if (!pose) {
            const Transform& t = transform();
            pose = EmitterPose{t.LocalToWorldMatrix(), t.Rotation()};
        }
        // As Transform::TransformPoint and TransformDirection work them out.
        p.position = Vec3(pose->toWorld * Vec4(position, 1.f));
        p.velocity = pose->rotation * p.velocity;
    }
    p.startSize = _random.Range(main.startSize.x, main.startSize.y);
    p.startColor = main.startColor;
    p.rotation = _random.Range(main.startRotation.x, main.startRotation.y);
    p.angularVelocity = _random.Range(main.angularVelocity.x, main.angularVelocity.y);
    p.lifetime = std::max(_random.Range(main.startLifetime.x, main.startLifetime.y), 1e-4f);
    // Born now: the steps before this one never moved it.
    p.movedBy = _steps;
    _particles.push_back(p);
}

void ParticleSystem::EmitOverInterval(float from, float to) {
    if (!emission.enabled)
        return;
    // Times inside the current cycle, after the start delay.
    const float duration = std::max(main.duration, 1e-4f);
    const float a = from - main.startDelay, b = to - main.startDelay;
    if (b < 0.f)
        return;
    // One place in the world for every particle of this interval, bursts and rate alike.
    std::optional<EmitterPose> pose;
    // Each cycle fires its bursts once; a looping effect may cross several cycles in one long frame.
    const int firstCycle = a <= 0.f ? 0 : static_cast<int>(std::floor(a / duration));
    const int lastCycle = main.loop ? static_cast<int>(std::floor(b / duration)) : 0;
    for (const Burst& burst : emission.bursts)
        for (int cycle = firstCycle; cycle <= lastCycle; ++cycle) {
            const float at = static_cast<float>(cycle) * duration + burst.time;
            if (at > a && at <= b)
                EmitSome(burst.count, pose);
        }
    _rateCarry += emission.rateOverTime * std::max(0.f, b - std::max(a, 0.f));
    const int count = static_cast<int>(std::floor(_rateCarry));
    _rateCarry -= static_cast<float>(count);
    EmitSome(count, pose);
}

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime <= 0.f)
        return;
    if (_playing) {
        const float before = _time;
        float after = _time + deltaTime;
        const float end = main.startDelay + main.duration;
        if (!main.loop && after >= end)
            after = end;
        EmitOverInterval(before, after);
        _time = _time + deltaTime;
        if (!main.loop && _time >= end)
            _playing = false;
    }
    if (_particles.empty())
        return;
    // Ages now, since they decide which particles live on; the movement waits until it is read.
    _unmoved.push_back({deltaTime, main.gravity * main.gravityModifier});
    ++_steps;
    for (Particle& p : _particles)
        p.age += deltaTime;
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    TrimUnmoved();
}

void ParticleSystem::TrimUnmoved() {
    if (_particles.empty()) {
        ClearParticles();
        return;
    }
    if (_unmoved.size() > kMaxUnmovedSteps) {
        Move();
        return;
    }
    // Particles stay in birth order, so the first one still needs the oldest step of any; the steps
    // before it are dropped once they are many enough to be worth the move.
    const size_t unneeded = _particles.front().movedBy - _firstUnmoved;
    if (unneeded >= 32 && unneeded * 2 >= _unmoved.size()) {
        _unmoved.erase(_unmoved.begin(), _unmoved.begin() + static_cast<std::ptrdiff_t>(unneeded));
        _firstUnmoved += static_cast<uint32_t>(unneeded);
    }
}

void ParticleSystem::Move() const {
    for (Particle& p : _particles) {
        // The same sums, in the same order, as a step that moves every particle at once.
        for (uint32_t s = p.movedBy; s < _steps; ++s) {
            const Step& step = _unmoved[s - _firstUnmoved];
            p.velocity += step.gravity * step.deltaTime;
            p.position += p.velocity * step.deltaTime;
            p.rotation += p.angularVelocity * step.deltaTime;
        }
        p.movedBy = _steps;
        // Age only grows by steps: a particle still at 0 has not had one.
        if (p.age > 0.f)
            p.life = Clamp01(p.age / p.lifetime);
    }
    _unmoved.clear();
    _firstUnmoved = _steps;
}

} // namespace engine
