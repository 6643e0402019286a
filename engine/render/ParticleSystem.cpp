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
        _particles.clear();
        return;
    }
    for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true))
        p->_particles.clear();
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
        _particles.clear();
}

void ParticleSystem::Emit(int count) {
    // Emitting moves nothing: the emitter's place in the world, a walk up its parents, holds for the lot.
    std::optional<EmitterPose> pose;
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
    // Each cycle fires its bursts once; a looping effect may cross several cycles in one long frame.
    const int firstCycle = a <= 0.f ? 0 : static_cast<int>(std::floor(a / duration));
    const int lastCycle = main.loop ? static_cast<int>(std::floor(b / duration)) : 0;
    for (const Burst& burst : emission.bursts)
        for (int cycle = firstCycle; cycle <= lastCycle; ++cycle) {
            const float at = static_cast<float>(cycle) * duration + burst.time;
            if (at > a && at <= b)
                Emit(burst.count);
        }
    _rateCarry += emission.rateOverTime * std::max(0.f, b - std::max(a, 0.f));
    const int count = static_cast<int>(std::floor(_rateCarry));
    _rateCarry -= static_cast<float>(count);
    Emit(count);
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
    const Vec3 gravity = main.gravity * main.gravityModifier;
    for (Particle& p : _particles) {
        p.age += deltaTime;
        p.velocity += gravity * deltaTime;
        p.position += p.velocity * deltaTime;
        p.rotation += p.angularVelocity * deltaTime;
        p.life = Clamp01(p.age / p.lifetime);
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

} // namespace engine
