#pragma once
#include "engine/core/Engine.h"
#include "engine/math/Math.h"

#include <iterator>
#include <vector>

namespace engine {

class Camera;
class MeshRenderer;
class Light;
class ParticleSystem;
class LineRenderer;
class TrailRenderer;

// The render model of one engine: what a renderer reads to draw a frame, and the frame-level settings
// (screen size, ambient light, render scale). Components register themselves while they are active and
// enabled, so the lists below are exactly what should be drawn. Particles and trails advance here once
// everything has moved (the ParticlesAndTrails step); drawing itself belongs to a backend, which only reads.
class RenderSystem : public EngineSystem {
public:
    // The engine's render system, created on first use. Inline: the UI asks for it about a million
    // times in five levels (every canvas's size and scale goes through the screen size).
    static RenderSystem& Of(Engine& engine) {
        if (RenderSystem* system = engine.GetSystem<RenderSystem>())
            return *system;
        return Create(engine);
    }

    // ---- Screen ----
    // Pixel size of the back buffer (the window, or the headless target). Cameras map their normalised
    // viewport onto it.
    int ScreenWidth() const { return _screenWidth; }
    int ScreenHeight() const { return _screenHeight; }
    Vec2 ScreenSize() const {
        return Vec2(static_cast<float>(_screenWidth), static_cast<float>(_screenHeight));
    }
    // Sizes below one pixel are raised to one.
    void SetScreenSize(int width, int height);

    // ---- Frame settings ----
    Color ambientLight{0.2f, 0.2f, 0.2f, 1.f};
    float RenderScale() const { return _renderScale; }
    // The resolution factor the 3D scene is drawn at before it is scaled to the screen; clamped to 0.1..2.
    void SetRenderScale(float scale);

    // ---- What to draw ----
    // The first active, enabled camera tagged "MainCamera"; null when there is none.
    Camera* MainCamera() const;
    // Active, enabled cameras by increasing depth (the drawing order); equal depths keep registration order.
    std::vector<Camera*> CamerasByDepth() const;
    const std::vector<Camera*>& Cameras() const { return _cameras; }
    const std::vector<MeshRenderer*>& MeshRenderers() const { return _meshRenderers; }
    const std::vector<Light*>& Lights() const { return _lights; }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return _particleSystems; }
    const std::vector<LineRenderer*>& LineRenderers() const { return _lineRenderers; }
    const std::vector<TrailRenderer*>& TrailRenderers() const { return _trailRenderers; }

    SystemOrder Order() const override { return SystemOrder::Render; }
    // Advances particles and trails by this frame's clock.
    void ParticlesAndTrails() override;

    // Registration, called by the components from OnEnable and OnDisable.
    void Register(Camera& c) { _cameras.push_back(&c); }
    void Unregister(Camera& c) { Erase(_cameras, &c); }
    void Register(MeshRenderer& r) { _meshRenderers.push_back(&r); }
    void Unregister(MeshRenderer& r) { Erase(_meshRenderers, &r); }
    void Register(Light& l) { _lights.push_back(&l); }
    void Unregister(Light& l) { Erase(_lights, &l); }
    void Register(ParticleSystem& p) { _particleSystems.push_back(&p); }
    void Unregister(ParticleSystem& p) {
        Erase(_particleSystems, &p);
        if (_simulatingParticles)
            _particlesGone.push_back(&p);
    }
    void Register(LineRenderer& l) { _lineRenderers.push_back(&l); }
    void Unregister(LineRenderer& l) { Erase(_lineRenderers, &l); }
    void Register(TrailRenderer& t) { _trailRenderers.push_back(&t); }
    void Unregister(TrailRenderer& t) { Erase(_trailRenderers, &t); }

    // A fresh seed for each particle system, in creation order, so effects vary between instances yet a run
    // repeats exactly, without drawing from the game's shared random sequence.
    uint64_t NextEffectSeed() { return 0x9E3779B97F4A7C15ull * ++_effectSeeds; }

private:
    static RenderSystem& Create(Engine& engine);
    template <class T> static void Erase(std::vector<T*>& list, T* item) {
        // Order matters for drawing and for "first camera" lookups, so no swap-and-pop. Each item is listed
        // once, and what leaves is mostly what came last (a round's trail, a flash, a splash): the search
        // starts at the end, so it and the closing of the gap cost only what was registered after it, not
        // the thousands of effects of a large battle.
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (*it == item) {
                list.erase(std::next(it).base());
                return;
            }
    }

    Engine* _engine = nullptr;
    int _screenWidth = 1280;
    int _screenHeight = 720;
    float _renderScale = 1.f;
    uint64_t _effectSeeds = 0;
    std::vector<Camera*> _cameras;
    std::vector<MeshRenderer*> _meshRenderers;
    std::vector<Light*> _lights;
    std::vector<ParticleSystem*> _particleSystems;
    // Switched off while ParticlesAndTrails walks its copy of the list: those are skipped.
    bool _simulatingParticles = false;
    std::vector<ParticleSystem*> _particlesGone;
    std::vector<ParticleSystem*> _simulating; // ParticlesAndTrails' copy of the list
    std::vector<LineRenderer*> _lineRenderers;
    std::vector<TrailRenderer*> _trailRenderers;
};

} // namespace engine
