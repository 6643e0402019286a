#include "engine/render/RenderSystem.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

#include <algorithm>

namespace engine {

RenderSystem& RenderSystem::Create(Engine& engine) {
    // A system belongs to the one engine that made it, so it learns which once.
    RenderSystem& system = engine.GetOrAddSystem<RenderSystem>();
    system._engine = &engine;
    return system;
}

void RenderSystem::SetScreenSize(int width, int height) {
    _screenWidth = std::max(width, 1);
    _screenHeight = std::max(height, 1);
}

void RenderSystem::SetRenderScale(float scale) {
    _renderScale = std::clamp(scale, 0.1f, 2.f);
}

Camera* RenderSystem::MainCamera() const {
    for (Camera* c : _cameras)
        if (c->gameObject().CompareTag("MainCamera") && !c->IsDestroying())
            return c;
    return nullptr;
}

std::vector<Camera*> RenderSystem::CamerasByDepth() const {
    std::vector<Camera*> sorted = _cameras;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return sorted;
}

void RenderSystem::ParticlesAndTrails() {
    if (!_engine)
        return;
    const Time& time = _engine->time();
    // A copy: an effect that finishes may switch its object off, which unregisters it mid-loop. Those few are
    // noted as they go, so a battle with thousands of effects does not search the whole list for each one.
    // The copy goes into a list kept for the purpose, so a frame allocates nothing for it.
    _simulating.assign(_particleSystems.begin(), _particleSystems.end());
    _simulatingParticles = true;
    _particlesGone.clear();
    for (ParticleSystem* p : _simulating)
        if (_particlesGone.empty() ||
            std::find(_particlesGone.begin(), _particlesGone.end(), p) == _particlesGone.end())
            p->Simulate(p->main.useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
    _simulatingParticles = false;
    _particlesGone.clear();
    _simulating.clear();
    for (TrailRenderer* t : _trailRenderers)
        t->Sample(time.time);
}

} // namespace engine
