#pragma once
#include "engine/core/Engine.h"
#include "engine/render/sdl/FontAtlas.h"
#include "engine/render/sdl/GlResources.h"
#include "engine/render/sdl/PostProcess.h"
#include "engine/render/sdl/SceneDrawList.h"
#include "engine/render/sdl/SceneGatherer.h"
#include "engine/render/sdl/SceneRenderer.h"
#include "engine/render/sdl/UiBatch.h"
#include "engine/render/sdl/UiPainter.h"
#include "engine/render/sdl/UiRenderer.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace engine {

namespace gl {

// Which passes a frame runs, from the window's size, the render scale and the main camera's
// post-processing switch. At full scale without post-processing the scene goes straight into the window;
// otherwise it goes into the scene target at the scaled size and one full-window pass (the plain copy, or
// the night-vision pass) brings it onto the window. A software rasteriser pays for every full-window
// pass, so there is never more than one.
struct FramePlan {
    int sceneWidth = 0;
    int sceneHeight = 0;
    bool offscreen = false;
    bool nightVision = false;

    static FramePlan For(int width, int height, float renderScale, bool postProcessing);
};

// The window rows that opaque UI rectangles cover from the left edge to the right one, counted from the
// bottom and from the top: rows [0, bottom) and [top, height) never show the scene (an advertising strip),
// so the scene and the full-window pass are not drawn there. A row counts only when every pixel of it is
// painted at full opacity.
struct CoveredRows {
    int bottom = 0;
    int top = 0;

    static CoveredRows Of(const std::vector<Vec4>& opaqueRects, int width, int height);
};

} // namespace gl

// The OpenGL 3.3 picture of a frame: every camera of the render model into the scene target (at the
// render scale), the target onto the window (through the night-vision pass when the main camera's
// post-processing is on), then the UI at full resolution on top. It owns GL objects, so it lives
// exactly as long as its context.
class GlRenderer {
public:
    struct FrameStats {
        int cameras = 0;
        int drawCalls = 0;
        int meshItems = 0;
        int particles = 0;
        int uiTriangles = 0;
        int sceneWidth = 0;
        int sceneHeight = 0;
        bool nightVision = false;
        // Window rows left to the UI's opaque strips, where the scene was not drawn.
        int coveredRows = 0;
    };

    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Needs the context current. False with the reason in `error` (a shader the driver refuses, no font).
    bool Init(std::string& error);
    // Draws the engine's current state into the default framebuffer of `width` x `height` pixels.
    // `beforeWindow`, when given, runs right before the first pass that draws into the window: the
    // previous frame can be presented there, after this frame's scene has gone to the driver.
    void Render(const Engine& engine, int width, int height, const std::function<void()>& beforeWindow = {});

    // The next Render lists the UI layers it drew (for screenshots).
    void RequestLayerReport() { _reportLayers = true; }
    const std::vector<gl::UiLayerReport>& LayerReport() const { return _layers; }
    const FrameStats& LastFrame() const { return _stats; }
    // Whether the driver has finished the last frame drawn (true when there is none).
    bool LastFrameFinished() const;

    gl::SceneLook look;

private:
    gl::SceneRenderer _scene;
    gl::PostProcess _post;
    gl::UiRenderer _ui;
    gl::FontAtlas _atlas;
    gl::UiPainter _painter;
    // Frames take turns: the scene of one frame is drawn into one target while the driver may still be
    // reading the other for the previous frame's full-window pass.
    gl::RenderTarget _targets[2];
    gl::SceneDrawList _list;
    gl::UiBatch _batch;
    std::vector<gl::UiLayerReport> _layers;
    bool _reportLayers = false;
    int64_t _frames = 0;
    std::set<GLenum> _reportedErrors;
    FrameStats _stats;
    GLsync _finished = nullptr;
};

// The renderer's seat in the engine's frame: its Draw hook hands the frame to the attached renderer.
// The seat outlives the window (the engine may keep running headless afterwards), so it holds the
// renderer only while the window's context exists.
//
// With a presenter (the window's buffer swap) a drawn frame is presented while the next one is drawn,
// after the game's update of that next frame and after its scene has gone to the driver, right before
// its first pass into the window: a software rasteriser's threads fill the frame while the update runs
// and the next scene is transformed, where presenting at once would have them wait for both and both
// for them. The picture and its order are the same; Present() hands over a frame that is waiting now.
class GlRenderHook : public EngineSystem {
public:
    explicit GlRenderHook(Engine& engine) : _engine(engine) {}
    void Attach(GlRenderer* renderer, int width, int height);
    void Detach();
    void Resize(int width, int height);
    void SetPresenter(std::function<void()> present);
    // Presents the frame drawn and not yet presented, if any.
    void Present();
    bool FrameWaiting() const { return _waiting; }
    // Whether the waiting frame is already drawn to the last pixel, so presenting it costs no wait.
    bool FrameFinished() const { return !_renderer || _renderer->LastFrameFinished(); }
    SystemOrder Order() const override { return SystemOrder::Renderer; }
    void Draw() override;

private:
    Engine& _engine;
    GlRenderer* _renderer = nullptr;
    std::function<void()> _present;
    bool _waiting = false;
    int _width = 0;
    int _height = 0;
};

} // namespace engine
