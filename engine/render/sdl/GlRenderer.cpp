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

gl::CoveredRows gl::CoveredRows::Of(const std::vector<Vec4>& opaqueRects, int width, int height) {
    CoveredRows rows{0, height};
    const float w = static_cast<float>(width);
    // A rectangle's pixels are painted in full where their centres lie at least half a pixel inside it,
    // so row j is covered by a rectangle reaching from j to j + 1; bands of stacked strips join up.
    for (bool grew = true; grew && rows.bottom < rows.top;) {
        grew = false;
        for (const Vec4& r : opaqueRects) {
            if (r.x > 0.f || r.z < w)
                continue;
            if (r.y <= static_cast<float>(rows.bottom)) {
                const int reach = std::min(static_cast<int>(std::floor(r.w)), rows.top);
                if (reach > rows.bottom) {
                    rows.bottom = reach;
                    grew = true;
                }
            }
            if (r.w >= static_cast<float>(rows.top)) {
                const int reach = std::max(static_cast<int>(std::ceil(r.y)), rows.bottom);
                if (reach < rows.top) {
                    rows.top = reach;
                    grew = true;
                }
            }
        }
    }
    return rows;
}

GlRenderer::GlRenderer() : _painter(_atlas) {}

GlRenderer::~GlRenderer() {
    if (_finished)
        glDeleteSync(_finished);
}

bool GlRenderer::LastFrameFinished() const {
    if (!_finished)
        return true;
    const GLenum state = glClientWaitSync(_finished, 0, 0);
    return state == GL_ALREADY_SIGNALED || state == GL_CONDITION_SATISFIED;
}

bool GlRenderer::Init(std::string& error) {
    return _scene.Init(error) && _post.Init(error) && _ui.Init(error) && _atlas.Init(error);
}

void GlRenderer::Render(const Engine& engine, int width, int height,
                        const std::function<void()>& beforeWindow) {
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
    // The UI is laid out first: the rows its opaque strips cover need no scene underneath.
    _batch.Clear();
    _layers.clear();
    const auto* ui = engine.GetSystem<ui::UISystem>();
    if (ui)
        _painter.Paint(*ui, Vec2(static_cast<float>(width), static_cast<float>(height)), _batch,
                       _reportLayers ? &_layers : nullptr);
    const gl::CoveredRows covered = gl::CoveredRows::Of(_batch.OpaqueRects(), width, height);

    // Without the target (a driver that refuses it) the scene is drawn straight into the window.
    gl::RenderTarget& target = _targets[_frames % 2];
    const bool offscreen = plan.offscreen && target.Ensure(sceneWidth, sceneHeight);
    if (offscreen) {
        target.Bind();
    } else {
        if (beforeWindow)
            beforeWindow();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    const int targetWidth = offscreen ? sceneWidth : width;
    const int targetHeight = offscreen ? sceneHeight : height;
    // The scene rows that can show: in the target, two more at each side, which the scaling filter of the
    // full-window pass still reads.
    int shownFrom = covered.bottom;
    int shownTo = covered.top;
    if (offscreen) {
        const double rows = static_cast<double>(sceneHeight) / static_cast<double>(height);
        shownFrom = std::max(0, static_cast<int>(std::floor(covered.bottom * rows)) - 2);
        shownTo = std::min(sceneHeight, static_cast<int>(std::ceil(covered.top * rows)) + 2);
    }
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
        _scene.Render(_list, targetWidth, targetHeight, seconds, shownFrom, shownTo);
        const auto& s = _scene.LastStats();
        _stats.drawCalls += s.drawCalls;
        _stats.meshItems += s.meshItems;
        _stats.particles += s.billboards;
        ++_stats.cameras;
    }
    if (offscreen) {
        glFlush();
        if (beforeWindow)
            beforeWindow();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, covered.bottom, width, std::max(0, covered.top - covered.bottom));
        _post.Composite(target, 0, 0, width, height,
                        {nightVision, seconds, main ? main->postProcessGrain : 1.f});
        glDisable(GL_SCISSOR_TEST);
    }

    glFlush();
    if (ui) {
        _ui.Draw(_batch, _atlas.GetTexture(), width, height);
        _stats.drawCalls += _ui.DrawCalls();
    }
    _reportLayers = false;
    // The rasteriser starts on the last passes now rather than when the frame is presented.
    if (_finished)
        glDeleteSync(_finished);
    _finished = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();

    _stats.uiTriangles = static_cast<int>(_batch.TriangleCount());
    _stats.sceneWidth = sceneWidth;
    _stats.sceneHeight = sceneHeight;
    _stats.nightVision = nightVision;
    _stats.coveredRows = covered.bottom + (height - covered.top);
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

void GlRenderHook::Detach() {
    _renderer = nullptr;
    _present = nullptr;
    _waiting = false;
}

void GlRenderHook::SetPresenter(std::function<void()> present) {
    Present();
    _present = std::move(present);
}

void GlRenderHook::Present() {
    if (!_waiting)
        return;
    _waiting = false;
    if (_present)
        _present();
}

void GlRenderHook::Resize(int width, int height) {
    _width = width;
    _height = height;
}

void GlRenderHook::Draw() {
    if (!_renderer)
        return;
    _renderer->Render(_engine, _width, _height, [this] { Present(); });
    _waiting = static_cast<bool>(_present);
}

} // namespace engine
