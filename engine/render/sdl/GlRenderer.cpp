#include "engine/render/sdl/GlRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"

#include <cmath>

namespace engine {
namespace {

// Meshes whose owners are gone are released this often (frames); the check walks the whole cache.
constexpr int64_t kGarbageInterval = 600;

} // namespace

gl::FramePlan gl::FramePlan::For(int width, int height, float renderScale, bool postProcessing) {
    FramePlan plan;
    plan.sceneWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * renderScale)));
    plan.sceneHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * renderScale)));
    plan.nightVision = postProcessing;
    // At full scale without post-processing the target would only be copied 1:1.
    plan.offscreen = postProcessing || plan.sceneWidth != width || plan.sceneHeight != height;
    return plan;
}

GlRenderer::GlRenderer() : _painter(_atlas) {}

GlRenderer::~GlRenderer() = default;

bool GlRenderer::Init(std::string& error) {
    return _scene.Init(error) && _post.Init(error) && _ui.Init(error) && _atlas.Init(error);
}

void GlRenderer::Render(const Engine& engine, int width, int height) {
    _stats = {};
    if (width <= 0 || height <= 0)
        return;
    const RenderSystem* model = engine.GetSystem<RenderSystem>();
    const Camera* main = model ? model->MainCamera() : nullptr;
    const gl::FramePlan plan = gl::FramePlan::For(width, height, model ? model->RenderScale() : 1.f,
                                                  main && main->renderPostProcessing);
    const int sceneWidth = plan.sceneWidth;
    const int sceneHeight = plan.sceneHeight;
    const float seconds = static_cast<float>(engine.time().unscaledTime);
    const bool nightVision = plan.nightVision;
    // Without the target (a driver that refuses it) the scene is drawn straight into the window.
    const bool offscreen = plan.offscreen && _target.Ensure(sceneWidth, sceneHeight);
    if (offscreen) {
        _target.Bind();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    const int targetWidth = offscreen ? sceneWidth : width;
    const int targetHeight = offscreen ? sceneHeight : height;
    // Cameras that clear only depth (a UI camera) or nothing draw over what is already there; without
    // this the window would show whatever an earlier frame left behind.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, targetWidth, targetHeight);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const std::vector<Camera*> cameras = model ? model->CamerasByDepth() : std::vector<Camera*>{};
    for (const Camera* camera : cameras) {
        gl::GatherCamera(*model, *camera, engine.time().time, look, _list);
        _scene.Render(_list, targetWidth, targetHeight, seconds);
        const auto& s = _scene.LastStats();
        _stats.drawCalls += s.drawCalls;
        _stats.meshItems += s.meshItems;
        _stats.particles += s.billboards;
        ++_stats.cameras;
    }
    if (offscreen) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        _post.Composite(_target, 0, 0, width, height,
                        {nightVision, seconds, main ? main->postProcessGrain : 1.f});
    }

    glFlush();
    _batch.Clear();
    _layers.clear();
    if (const auto* ui = engine.GetSystem<ui::UISystem>()) {
        _painter.Paint(*ui, Vec2(static_cast<float>(width), static_cast<float>(height)), _batch,
                       _reportLayers ? &_layers : nullptr);
        _ui.Draw(_batch, _atlas.GetTexture(), width, height);
        _stats.drawCalls += _ui.DrawCalls();
    }
    _reportLayers = false;

    _stats.uiTriangles = static_cast<int>(_batch.TriangleCount());
    _stats.sceneWidth = sceneWidth;
    _stats.sceneHeight = sceneHeight;
    _stats.nightVision = nightVision;
    if (++_frames % kGarbageInterval == 0)
        _scene.CollectGarbage();
    // A driver error means a picture that may be wrong; each kind is reported once, not every frame.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
        if (_reportedErrors.insert(error).second)
            Log::Error("Renderer: OpenGL reported error 0x{0:04x} while drawing frame {1}", error,
                       engine.time().frameCount);
}

void GlRenderHook::Attach(GlRenderer* renderer, int width, int height) {
    _renderer = renderer;
    Resize(width, height);
}

void GlRenderHook::Resize(int width, int height) {
    _width = width;
    _height = height;
}

void GlRenderHook::Draw() {
    if (_renderer)
        _renderer->Render(_engine, _width, _height);
}

} // namespace engine
