// The OpenGL renderer drawing small scenes, checked by reading pixels back. They run on SDL's offscreen
// driver (EGL with Mesa), so they need no display; without any OpenGL they fail and say so.
#if AIRSTRIKE_HAS_SDL
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/GlRenderer.h"
#include "engine/render/sdl/Screenshot.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectMask2D.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace engine;

namespace {

constexpr int kW = 160;
constexpr int kH = 120;

struct Rgb {
    int r, g, b;
    // The weights add up to 1000 and the division rounds down, so 255 comes out for pure white
    // alone: (255, 255, 254) already gives 254. Tests that expect exactly 255 rely on this.
    int Luminance() const { return (r * 299 + g * 587 + b * 114) / 1000; }
};

// One window, and with it one OpenGL context, serves a whole suite, while each test gets its own
// engine, renderer and hook. Tests build a scene, call Draw and read the copied pixels through At.
class RendererPixelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // SDL picks its video driver when the video subsystem starts, so this has to come before
        // Open. The last argument replaces a value already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window = new SdlWindow();
        SdlWindow::Settings settings;
        settings.width = kW;
        settings.height = kH;
        settings.vsync = false;
        if (!window->Open(settings)) {
            // The reason is copied before the window goes. The null pointer left behind makes
            // SetUp fail in each test with that reason.
            openError = window->Error();
            delete window;
            window = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete window;
        window = nullptr;
    }

    void SetUp() override {
        // A fatal failure here skips the test's body, but gtest still calls TearDown, which
        // therefore has to cope with a hook that was never set.
        ASSERT_NE(window, nullptr) << "no OpenGL 3.3 context through SDL's offscreen driver: " << openError;
        Input::Of(engine).SetScreenSize(Vec2(kW, kH));
        RenderSystem::Of(engine).SetScreenSize(kW, kH);
        renderer = std::make_unique<GlRenderer>();
        std::string error;
        ASSERT_TRUE(renderer->Init(error)) << error;
        hook = &engine.AddSystem<GlRenderHook>(engine);
        // The hook gets a bare pointer while the fixture keeps ownership. The renderer is declared
        // after the engine and so is destroyed before it, which is why TearDown detaches the hook
        // first.
        hook->Attach(renderer.get(), kW, kH);
    }
    void TearDown() override {
        if (hook)
            hook->Detach();
        // Every test also fails if the renderer logged an OpenGL error on the way, even when its
        // pixels came out right.
        EXPECT_FALSE(log.Contains(LogLevel::Error, "OpenGL reported error"));
    }

    Camera* AddCamera(Vec3 position = Vec3(0.f), Vec3 euler = Vec3(0.f)) {
        GameObject* go = engine.CreateGameObject("Main Camera");
        go->tag = "MainCamera";
        go->transform().localPosition = position;
        go->transform().SetLocalEulerAngles(euler);
        auto* camera = go->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        // Pure blue is the colour IsBackground looks for. A test that changes it can no longer use
        // that check.
        camera->backgroundColor = Color(0.f, 0.f, 1.f, 1.f);
        return camera;
    }
    MeshRenderer* AddMesh(MeshRef mesh, SurfaceKind kind, Color color, Vec3 position,
                          Vec3 scale = Vec3(1.f)) {
        GameObject* go = engine.CreateGameObject("Mesh");
        go->transform().localPosition = position;
        go->transform().localScale = scale;
        go->AddComponent<MeshFilter>(std::move(mesh));
        // Each mesh gets a new material, so a test can change one box's floats or texture without
        // touching another's.
        auto material = std::make_shared<Material>("Test", kind);
        material->color = color;
        return go->AddComponent<MeshRenderer>(material);
    }
    void Draw(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.RunFrame(1.f / 60.f);
            // The picture is read before the swap, because the back buffer's contents are
            // undefined after it. With several frames, only the last one stays in `capture`.
            capture = gl::CaptureBackBuffer(kW, kH);
            window->Swap();
        }
    }
    // y counts from the bottom, as the engine's screen does.
    Rgb At(int x, int y) const {
        // Three bytes a pixel, rows packed without gaps: At(2, 1) starts at (1 * 160 + 2) * 3 =
        // 486. Coordinates are not checked, so they must stay within kW and kH.
        const size_t i = (static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 3;
        return {capture.rgb[i], capture.rgb[i + 1], capture.rgb[i + 2]};
    }
    bool IsBackground(Rgb c) const { return c.r < 10 && c.g < 10 && c.b > 245; }

    // Static, so the derived UiPixelTest uses the same pointer. gtest finishes one suite, teardown
    // included, before it sets up the next, so each suite opens a window of its own.
    static inline SdlWindow* window = nullptr;
    static inline std::string openError;
    // Declared before the engine, so it is built first, destroyed last, and outlives everything
    // that may log.
    LogCapture log;
    Engine engine;
    std::unique_ptr<GlRenderer> renderer;
    GlRenderHook* hook = nullptr;
    gl::Capture capture;
};

TEST_F(RendererPixelTest, AMeshInFrontOfTheCameraCoversTheCentreAndLeavesTheBackground) {
    AddCamera();
    AddMesh(Mesh::CreateBox(), SurfaceKind::Unlit, Color(1.f, 0.f, 0.f, 1.f), Vec3(0.f, 0.f, 5.f));
    Draw();
    const Rgb centre = At(kW / 2, kH / 2);
    EXPECT_GT(centre.r, 240) << "front faces must survive culling";
    EXPECT_LT(centre.g, 15);
    EXPECT_TRUE(IsBackground(At(2, 2)));
    // The half-size box has its front face at 4 - 0.25 = 3.75 m, ahead of the first one's at 5 -
    // 0.5 = 4.5 m.
    AddMesh(Mesh::CreateBox(), SurfaceKind::Unlit, Color(0.f, 1.f, 0.f, 1.f), Vec3(0.f, 0.f, 4.f),
            Vec3(0.5f));
    Draw();
    EXPECT_GT(At(kW / 2, kH / 2).g, 240) << "the nearer mesh wins the depth test";
}

TEST_F(RendererPixelTest, SunlightBrightensFacesTurnedToItAndBurningDarkensThem) {
    AddCamera();
    auto* box = AddMesh(Mesh::CreateBox(), SurfaceKind::Lit, Colors::White, Vec3(0.f, 0.f, 5.f));
    RenderSystem::Of(engine).ambientLight = Color(0.2f, 0.2f, 0.2f, 1.f);
    GameObject* sun = engine.CreateGameObject("Sun");
    auto* light = sun->AddComponent<Light>(); // shines along +z, onto the face the camera sees
    Draw();
    const int lit = At(kW / 2, kH / 2).Luminance();
    light->intensity = 0.f;
    Draw();
    const int ambientOnly = At(kW / 2, kH / 2).Luminance();
    EXPECT_GT(lit, 230);
    // With the sun at zero only the ambient 0.2 is left on a white face: 0.2 * 255 = 51.
    EXPECT_NEAR(ambientOnly, 51, 8);
    // The sun has to be back before the burnt hull is measured: the 51 of the ambient light alone
    // is already below a third of `lit`, so the last check would pass without any soot.
    light->intensity = 1.f;
    box->material().SetFloat("_BlendAmount", 1.f);
    Draw();
    EXPECT_LT(At(kW / 2, kH / 2).Luminance(), lit / 3) << "a burnt hull is soot-dark";
}

TEST_F(RendererPixelTest, AModelBeingBuiltShowsItsColoursOnlyUpToTheFillThreshold) {
    AddCamera();
    auto* unit =
        AddMesh(Mesh::CreateBox(), SurfaceKind::Unlit, Color(1.f, 0.f, 0.f, 1.f), Vec3(0.f, 0.f, 5.f));
    // The threshold is a height in the model's own space. The unit box runs from -0.5 to 0.5, so 0
    // splits it at the screen's centre row, and the two samples lie 6 pixels to either side. The
    // later 1 lies above its top, which colours all of it.
    unit->material().SetFloat("_ColorThreshold", 0.f); // half way up the unit box
    Draw();
    const Rgb below = At(kW / 2, kH / 2 - 6);
    const Rgb above = At(kW / 2, kH / 2 + 6);
    EXPECT_GT(below.r, 240);
    EXPECT_LT(below.b, 15);
    EXPECT_GT(above.b, above.r) << "the unpaid part is a blueprint";
    unit->material().SetFloat("_ColorThreshold", 1.f);
    Draw();
    EXPECT_GT(At(kW / 2, kH / 2 + 6).r, 240) << "fully paid";
}

// Small meshes take their fog from their corners, big ones per pixel; at the same distance both must
// fade alike.
TEST_F(RendererPixelTest, FogFadesASmallMeshAndABigOneAtTheSameDistanceAlike) {
    Camera* camera = AddCamera();
    camera->farClipPlane = 100.f; // fog from 12 m to 90 m
    // Both front faces lie at z = 60: 60.5 - 0.5 for the unit box and 70 - 10 for the one scaled
    // by 20. With x at -15 and 15 the sampled points are equally far from the camera, sqrt(15² +
    // 60²) = 61.8 m, so the fog must match.
    AddMesh(Mesh::CreateBox(), SurfaceKind::Unlit, Color(1.f, 0.f, 0.f, 1.f), Vec3(-15.f, 0.f, 60.5f));
    AddMesh(Mesh::CreateBox(), SurfaceKind::Unlit, Color(1.f, 0.f, 0.f, 1.f), Vec3(15.f, 0.f, 70.f),
            Vec3(20.f));
    Draw();
    const Vec3 small = camera->WorldToScreenPoint(Vec3(-15.f, 0.f, 60.f));
    const Vec3 big = camera->WorldToScreenPoint(Vec3(15.f, 0.f, 60.f));
    const Rgb s = At(static_cast<int>(small.x), static_cast<int>(small.y));
    const Rgb b = At(static_cast<int>(big.x), static_cast<int>(big.y));
    EXPECT_LT(s.r, 200) << "62 m into a fog of 90 m, red has mostly faded";
    EXPECT_GT(s.b, 120);
    EXPECT_NEAR(s.r, b.r, 6);
    EXPECT_NEAR(s.g, b.g, 6);
    EXPECT_NEAR(s.b, b.b, 6);
}

TEST_F(RendererPixelTest, TheSeaTextureScrollsWithItsOffset) {
    AddCamera(Vec3(0.f, 10.f, 0.f), Vec3(90.f, 0.f, 0.f));
    auto* sea = AddMesh(Mesh::CreatePlane(Vec2(40.f)), SurfaceKind::Unlit, Colors::White, Vec3(0.f));
    sea->material().mainTexture = "Sea";
    Draw();
    // A copy, since the next Draw overwrites `capture`.
    const gl::Capture before = capture;
    // Fractions of a texture on both axes: a shift by whole repeats would lay a tiling pattern
    // back onto itself and show no movement.
    sea->material().mainTextureOffset = Vec2(0.37f, 0.21f);
    Draw();
    long difference = 0;
    for (size_t i = 0; i < capture.rgb.size(); ++i)
        difference += std::abs(static_cast<int>(capture.rgb[i]) - static_cast<int>(before.rgb[i]));
    // The mean change per colour byte. The division rounds down, so more than 3 means at least 4,
    // which over 160 * 120 * 3 = 57600 bytes is a total of 230400.
    EXPECT_GT(difference / static_cast<long>(capture.rgb.size()), 3) << "the pattern moved";
    EXPECT_FALSE(IsBackground(At(kW / 2, kH / 2))) << "the camera looks straight down at the sea";
}

TEST_F(RendererPixelTest, NightVisionTurnsThePictureGreenAndRenderScaleShrinksOnlyTheScene) {
    Camera* camera = AddCamera();
    AddMesh(Mesh::CreateBox(), SurfaceKind::Unlit, Color(1.f, 0.f, 0.f, 1.f), Vec3(0.f, 0.f, 5.f));
    camera->renderPostProcessing = true;
    Draw();
    const Rgb green = At(kW / 2, kH / 2);
    EXPECT_GT(green.g, 2 * green.r);
    EXPECT_GT(green.g, 2 * green.b);
    EXPECT_TRUE(renderer->LastFrame().nightVision);

    // Post-processing goes off before the scale is lowered, so the red and blue checks below see
    // the scene's own colours through a plain copy.
    camera->renderPostProcessing = false;
    RenderSystem::Of(engine).SetRenderScale(0.5f);
    Draw();
    EXPECT_EQ(renderer->LastFrame().sceneWidth, kW / 2);
    EXPECT_EQ(renderer->LastFrame().sceneHeight, kH / 2);
    EXPECT_GT(At(kW / 2, kH / 2).r, 240) << "the smaller scene is stretched over the whole window";
    // A scene left at 80x60 pixels in one corner of the window could not put both the box in the
    // centre and the background out here.
    EXPECT_TRUE(IsBackground(At(kW - 3, kH - 3)));
}

TEST_F(RendererPixelTest, NightVisionLiftsGreyByTheTubesCurveUnderScanLinesAndDarkensTheRim) {
    Camera* camera = AddCamera();
    camera->backgroundColor = Color(0.5f, 0.5f, 0.5f, 1.f);
    camera->renderPostProcessing = true;
    // The levels below are compared within a few steps of 255, so the grain's noise has to be off.
    camera->postProcessGrain = 0.f;
    Draw();
    // Grey 0.5 lifted: 0.5^0.85 * 1.3 + 0.03 = 0.751 (the fit gives 0.746), tinted (0.12, 1, 0.28). The
    // scan lines alternate between 1 and 0.88 from one source row to the next at full scale.
    const Rgb upper = At(kW / 2, kH / 2);
    const Rgb lower = At(kW / 2, kH / 2 - 1);
    // One row of the pair is at 1 and the other at 0.88, so their mean is 0.94 of the lifted grey,
    // about 179, and they differ by 0.12 of it, about 23. Taking the mean and the absolute
    // difference leaves open which row is the lit one.
    EXPECT_NEAR((upper.g + lower.g) / 2.0, 0.746 * 0.94 * 255, 4.0);
    EXPECT_NEAR(std::abs(upper.g - lower.g), 0.12 * 0.746 * 255, 4.0)
        << "neighbouring rows: one lit, one dark";
    EXPECT_NEAR(upper.r, 0.12 * upper.g, 3.0);
    EXPECT_NEAR(upper.b, 0.28 * upper.g, 3.0);
    // The rim: smoothstep(0.85, 0.3, r) of the distance from the centre, stretched by 1.1 upright; at
    // the corners r is 0.738, so a tenth of the light is left.
    for (const Rgb corner : {At(0, 0), At(kW - 1, 0), At(0, kH - 1), At(kW - 1, kH - 1)}) {
        // The smoothstep gives 0.107 at the corners. Depending on whether the corner's row or the
        // centre's row is the dark scan line, the ratio lies between 0.095 and 0.122, so the
        // limits hold for either.
        EXPECT_GT(corner.g, 0.06 * upper.g);
        EXPECT_LT(corner.g, 0.16 * upper.g);
    }
    // Stretched upright, the rim darkens the middle of the top edge (r 0.545) more than the middle of the
    // side edge (r 0.497), though both lie half the picture away from the centre.
    EXPECT_LT(At(kW / 2, kH - 1).g, At(0, kH / 2).g);
    // At r 0.545 the smoothstep leaves 0.58. Even a dark scan line there against a lit one in the
    // centre makes 0.51, still above the limit.
    EXPECT_GT(At(kW / 2, kH - 1).g, 0.45 * upper.g);
}

TEST_F(RendererPixelTest, ParticlesAndLinesAreDrawnAsCameraFacingQuads) {
    AddCamera();
    GameObject* effect = engine.CreateGameObject("Sparks");
    effect->transform().localPosition = Vec3(0.f, 0.f, 6.f);
    auto* sparks = effect->AddComponent<ParticleSystem>();
    // No speed and no emission rate: just the five particles emitted by hand exist, and they stay
    // on the emitter, in the middle of the view.
    sparks->main.startSpeed = Vec2(0.f);
    sparks->main.startSize = Vec2(3.f);
    sparks->main.startColor = Color(1.f, 1.f, 0.f, 1.f);
    sparks->emission.rateOverTime = 0.f;
    sparks->Emit(5);
    GameObject* aim = engine.CreateGameObject("Aim");
    auto* line = aim->AddComponent<LineRenderer>();
    // Twenty metres long at a depth of 6 m, so both ends lie outside the view and the line has to
    // be cut at the screen's edges.
    line->SetPositions({Vec3(-10.f, -2.f, 6.f), Vec3(10.f, -2.f, 6.f)});
    line->startWidth = line->endWidth = 0.4f;
    line->startColor = line->endColor = Color(1.f, 0.f, 0.f, 1.f);
    Draw();
    const Rgb spark = At(kW / 2, kH / 2);
    EXPECT_GT(spark.r, 200);
    EXPECT_GT(spark.g, 200);
    EXPECT_GT(renderer->LastFrame().particles, 0);
    // The line crosses the lower part of the view from edge to edge.
    int redColumns = 0;
    for (int x = 0; x < kW; x += 8)
        for (int y = 0; y < kH / 2 - 5; ++y)
            if (At(x, y).r > 200 && At(x, y).b < 60) {
                ++redColumns;
                // One hit is enough for a column. The steps of 8 visit columns 0 to 152, which
                // makes 20, the kW / 8 expected below.
                break;
            }
    EXPECT_EQ(redColumns, kW / 8);
}

class UiPixelTest : public RendererPixelTest {
protected:
    void SetUp() override {
        RendererPixelTest::SetUp();
        // A fatal failure in the base only returns from the base's SetUp, so it has to be asked
        // for here. Otherwise the canvas would be built on an engine whose renderer is not ready.
        if (HasFatalFailure())
            return;
        AddCamera()->clearFlags = CameraClearFlags::SolidColor;
        // The canvas is as large as the screen, so one UI unit is one pixel and the tests can work
        // out positions directly in pixels.
        canvas = ui::Controls::RootCanvas(engine, "Canvas", Vec2(kW, kH));
    }
    ui::Image* FullScreenImage(Transform& parent, Color color) {
        ui::Image* image = ui::Controls::Picture(parent, "Panel", "shape/rect", color, Vec2(kW, kH));
        // Stretching ties the image to its parent's rectangle, whatever size it was created with.
        ui::RectOf(*image)->Stretch();
        return image;
    }
    ui::Canvas* canvas = nullptr;
};

TEST_F(UiPixelTest, AnOpaqueStripAcrossTheBottomHidesTheSceneAndNothingElseChanges) {
    // A box behind the strip's upper edge, through night vision at a reduced scale: the scene is left
    // out under an opaque strip, and the rows above must come out as with a strip that lets the scene
    // through (alpha 0.99).
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    camera->renderPostProcessing = true;
    // Two frames are compared byte for byte, and grain that differed between them would count as a
    // change.
    camera->postProcessGrain = 0.f;
    // At 0.75 the strip's upper edge, row 30, falls on scene row 22.5, halfway through one. That
    // scene row still shows above the strip, so leaving it out would change the rows compared
    // below.
    RenderSystem::Of(engine).SetRenderScale(0.75f);
    AddMesh(Mesh::CreateBox(), SurfaceKind::Unlit, Color(1.f, 1.f, 1.f, 1.f), Vec3(0.f, -1.f, 5.f),
            Vec3(2.f, 2.f, 1.f));
    constexpr int kStrip = 30;
    ui::Image* strip = ui::Controls::Picture(canvas->transform(), "Strip", "", Color(0.f, 0.f, 0.f, 0.99f),
                                             Vec2(kW, kStrip));
    // Anchored to both lower corners, so a width delta of 0 means the full width. A strip that
    // missed either side would not count as covering its rows.
    ui::RectOf(*strip)->SetAnchors({0.f, 0.f}, {1.f, 0.f});
    ui::RectOf(*strip)->SetPivot({0.5f, 0.f});
    ui::RectOf(*strip)->SetAnchoredPosition({0.f, 0.f});
    ui::RectOf(*strip)->SetSizeDelta({0.f, kStrip});
    Draw();
    // Kept as the reference: at alpha 0.99 the strip is not opaque, so the whole scene was drawn
    // beneath it.
    const gl::Capture through = capture;
    EXPECT_EQ(renderer->LastFrame().coveredRows, 0);
    strip->color.a = 1.f;
    Draw();
    EXPECT_EQ(renderer->LastFrame().coveredRows, kStrip);
    long differing = 0;
    for (int y = kStrip; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            for (int c = 0; c < 3; ++c) {
                const size_t i = (static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 3 + c;
                // Each differing colour byte adds one, so a single changed channel anywhere above
                // the strip fails the test.
                differing += capture.rgb[i] != through.rgb[i];
            }
    EXPECT_EQ(differing, 0) << "the rows above the strip";
    EXPECT_GT(At(kW / 2, kStrip + 2).g, 100) << "the box shows right above the strip";
    for (int y = 0; y < kStrip; y += 5)
        EXPECT_EQ(At(kW / 2, y).Luminance(), 0) << "row " << y << " is the strip's";
}

TEST_F(UiPixelTest, AnUprightRectangleCoversItsEdgePixelsByTheShareInside) {
    // Edges a quarter into a pixel: the bottom and top rows are three quarters covered. A rounded one of
    // the same size, drawn by the general distance field, agrees away from its corners.
    for (const bool rounded : {false, true}) {
        SCOPED_TRACE(rounded ? "rounded" : "square");
        ui::Image* box = ui::Controls::Picture(canvas->transform(), "Box", rounded ? "shape/rounded" : "",
                                               Colors::White, Vec2(80.f, 40.5f));
        // An empty sprite name leaves the image without a sprite, the square case. This makes sure
        // the two rounds really take different drawing paths.
        ASSERT_EQ(box->sprite != nullptr, rounded);
        // The box spans 10.25 to 50.75 upright and 40 to 120 across. Rows 10 and 50 are each
        // covered by 0.75, and white over a background without red gives 0.75 * 255 = 191. The
        // columns fall on whole pixels, so 39 and 120 stay untouched.
        ui::RectOf(*box)->Place(Vec2(0.f), Vec2(0.f), Vec2(40.f, 10.25f), Vec2(80.f, 40.5f));
        Draw();
        EXPECT_TRUE(IsBackground(At(80, 9)));
        EXPECT_NEAR(At(80, 10).r, 191, 2);
        EXPECT_EQ(At(80, 30).Luminance(), 255);
        EXPECT_NEAR(At(80, 50).r, 191, 2);
        EXPECT_TRUE(IsBackground(At(80, 51)));
        EXPECT_TRUE(IsBackground(At(39, 30)));
        EXPECT_EQ(At(40, 30).Luminance(), 255);
        EXPECT_EQ(At(119, 30).Luminance(), 255);
        EXPECT_TRUE(IsBackground(At(120, 30)));
        // Left in place, the first box would lie under the second, and the twice blended edge rows
        // would come out near 239 instead of 191.
        engine.Destroy(&box->gameObject());
    }
}

TEST_F(UiPixelTest, AHalfHorizontalFillCoversTheLeftHalfOnly) {
    ui::Image* bar = FullScreenImage(canvas->transform(), Colors::White);
    bar->type = ui::Image::Type::Filled;
    bar->fillMethod = ui::Image::FillMethod::Horizontal;
    bar->SetFillAmount(0.5f);
    Draw();
    // Columns 40 and 120 are the middles of the two halves, well away from the fill's edge at 80.
    EXPECT_EQ(At(kW / 4, kH / 2).Luminance(), 255);
    EXPECT_TRUE(IsBackground(At(kW * 3 / 4, kH / 2)));
}

TEST_F(UiPixelTest, MasksClipAndGroupOpacityFades) {
    GameObject* mask = ui::Controls::Element(canvas->transform(), "Mask", Vec2(kW / 2, kH));
    ui::RectOf(*mask)->Place(Vec2(0.f, 0.5f), Vec2(0.f, 0.5f), Vec2(0.f), Vec2(kW / 2, kH));
    mask->AddComponent<ui::RectMask2D>();
    ui::Image* wide =
        ui::Controls::Picture(mask->transform(), "Wide", "shape/rect", Colors::White, Vec2(kW, kH));
    (void)wide;
    GameObject* window = ui::Controls::Element(canvas->transform(), "Window", Vec2(kW, kH));
    ui::RectOf(*window)->Stretch();
    auto* group = window->AddComponent<ui::CanvasGroup>();
    // The red window lies over the whole screen. At zero opacity it must leave no trace, so the
    // first frame shows the mask's work alone.
    group->alpha = 0.f;
    FullScreenImage(window->transform(), Color(1.f, 0.f, 0.f, 1.f));
    Draw();
    EXPECT_EQ(At(kW / 4, kH / 2).Luminance(), 255);
    EXPECT_TRUE(IsBackground(At(kW * 3 / 4, kH / 2)))
        << "clipped by the mask; the faded window shows nothing";
    group->alpha = 0.5f;
    Draw();
    const Rgb blended = At(kW * 3 / 4, kH / 2);
    // Half of pure red over the pure blue background: 0.5 * 255 is about 128 in both channels.
    EXPECT_NEAR(blended.r, 128, 4);
    EXPECT_NEAR(blended.b, 128, 4);
}

TEST_F(UiPixelTest, TheColourPickersSquareAndStripAreDrawnAsGradients) {
    // The square (in pure blue) fills the left 120 pixels, the hue strip the right 40.
    ui::Image* square = ui::Controls::Picture(canvas->transform(), "Square", "shape/saturation-value",
                                              Color(0.f, 0.f, 1.f, 1.f), Vec2(120.f, kH));
    ui::RectOf(*square)->Place(Vec2(0.f, 0.5f), Vec2(0.f, 0.5f), Vec2(0.f), Vec2(120.f, kH));
    ui::Image* strip =
        ui::Controls::Picture(canvas->transform(), "Strip", "shape/hue", Colors::White, Vec2(40.f, kH));
    ui::RectOf(*strip)->Place(Vec2(1.f, 0.5f), Vec2(1.f, 0.5f), Vec2(0.f), Vec2(40.f, kH));
    Draw();
    // The tolerance makes up for sampling a little inside the edges. Row 2, for instance, has its
    // centre at 2.5 / 120 of the height, so the square's blue is still about 5 there instead of 0.
    auto near = [](Rgb c, int r, int g, int b) {
        return std::abs(c.r - r) < 16 && std::abs(c.g - g) < 16 && std::abs(c.b - b) < 16;
    };
    EXPECT_TRUE(near(At(2, kH - 3), 255, 255, 255)) << "upper-left: no saturation, full value";
    EXPECT_TRUE(near(At(117, kH - 3), 0, 0, 255)) << "upper-right: the hue itself";
    EXPECT_TRUE(near(At(60, 2), 0, 0, 0)) << "along the bottom: black";
    // Saturation and value are both about one half here: red and green are 0.5 * (1 - 0.5) * 255 =
    // 64, blue is 0.5 * 255 = 128.
    EXPECT_TRUE(near(At(60, kH / 2), 64, 64, 128)) << "the middle: half saturated, half bright";
    EXPECT_TRUE(near(At(140, 0), 255, 0, 0)) << "the strip starts at red";
    EXPECT_TRUE(near(At(140, kH / 3), 0, 255, 0)) << "a third of the way up: green";
    EXPECT_TRUE(near(At(140, kH * 2 / 3), 0, 0, 255)) << "two thirds up: blue";
}

TEST_F(UiPixelTest, TextAndIconGlyphsDrawInsideTheirRectanglesAndAreReportedByLayer) {
    GameObject* window = ui::Controls::Element(canvas->transform(), "Window", Vec2(kW, kH));
    ui::RectOf(*window)->Stretch();
    window->AddComponent<ui::CanvasGroup>();
    ui::Text* label = ui::Controls::Label(window->transform(), "Label", "WAR", 40,
                                          ui::TextAnchor::MiddleCenter, Vec2(100.f, 50.f));
    ui::RectOf(*label)->Place(Vec2(0.5f, 1.f), Vec2(0.5f, 1.f), Vec2(0.f), Vec2(100.f, 50.f));
    ui::Image* icon =
        ui::Controls::Picture(window->transform(), "Icon", "icon/rocket", Colors::White, Vec2(40.f));
    ui::RectOf(*icon)->Place(Vec2(0.5f, 0.f), Vec2(0.5f, 0.f), Vec2(0.f, 10.f), Vec2(40.f));
    // Asked for before the frame is drawn, because the report read below describes that frame.
    renderer->RequestLayerReport();
    Draw();
    // Counts bright pixels from (x0, y0) up to but not including (x1, y1). The blue background has
    // a luminance of only 29, so it stays far below 200.
    auto whiteIn = [&](int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                count += At(x, y).Luminance() > 200;
        return count;
    };
    // The label hangs from the top centre and takes columns 30 to 130 and rows 70 to 120. The icon
    // stands 10 above the bottom, in columns 60 to 100 and rows 10 to 50.
    EXPECT_GT(whiteIn(30, 70, 130, 120), 150) << "the label's glyphs";
    EXPECT_GT(whiteIn(60, 10, 100, 50), 150) << "the rocket icon";
    EXPECT_EQ(whiteIn(0, 0, 25, 120) + whiteIn(135, 0, kW, 120), 0) << "nothing strays outside";

    const auto& layers = renderer->LayerReport();
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0].path, "Canvas/Window");
    // Three letters and the icon, which is drawn as a glyph too.
    EXPECT_EQ(layers[0].glyphs, 4);
    // Its bounds reach from the icon near the bottom to the label near the top.
    EXPECT_LE(layers[0].screenRect.YMin(), 12.f);
    EXPECT_GE(layers[0].screenRect.YMax(), 100.f);
}

TEST_F(RendererPixelTest, AWorldCanvasBarIsDrawnOverItsShipWhereTheCameraSeesIt) {
    Camera* camera = AddCamera(Vec3(0.f, 1.f, -8.f));
    AddMesh(Mesh::CreateBox(), SurfaceKind::Unlit, Color(0.5f, 0.5f, 0.5f, 1.f), Vec3(0.f),
            Vec3(3.f, 1.f, 1.f));
    // A 2 m bar 1.5 m over the hull, its right half filled green over a red background.
    GameObject* go = engine.CreateGameObject("BarCanvas");
    go->AddComponent<ui::RectTransform>()->SetSizeDelta(Vec2(200.f, 30.f));
    go->transform().localPosition = Vec3(0.f, 1.5f, 0.f);
    // A hundredth of a metre per unit turns 200 by 30 units into 2 m by 0.3 m, so the bar spans
    // heights 1.35 to 1.65.
    go->transform().localScale = Vec3(0.01f);
    auto* barCanvas = go->AddComponent<ui::Canvas>();
    barCanvas->renderMode = ui::Canvas::RenderMode::WorldSpace;
    barCanvas->faceCamera = true;
    ui::Image* back =
        ui::Controls::Picture(go->transform(), "Back", "shape/rect", Colors::Red, Vec2(200.f, 30.f));
    ui::Image* fill = ui::Controls::Picture(back->transform(), "Fill", "shape/rect", Colors::Green);
    ui::RectOf(*fill)->Stretch();
    fill->type = ui::Image::Type::Filled;
    fill->fillMethod = ui::Image::FillMethod::Horizontal;
    // Origin 1 fills from the right, so the half amount leaves the left half showing the red
    // behind it.
    fill->fillOrigin = 1;
    fill->SetFillAmount(0.5f);
    Draw();
    // Projects a world point with the camera and reads the pixel there, so the checks do not
    // depend on the field of view.
    auto seen = [&](Vec3 world) {
        const Vec3 p = camera->WorldToScreenPoint(world);
        return At(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    EXPECT_GT(seen(Vec3(-0.5f, 1.5f, 0.f)).r, 240) << "the empty half of the bar";
    EXPECT_GT(seen(Vec3(0.5f, 1.5f, 0.f)).g, 240) << "the filled half of the bar";
    EXPECT_NEAR(seen(Vec3(0.f, 0.f, -0.5f)).r, 128, 8) << "the hull below is not covered";
    // Height 1.9 is a quarter of a metre above the bar's upper edge at 1.65.
    EXPECT_TRUE(IsBackground(seen(Vec3(0.f, 1.5f + 0.4f, 0.f)))) << "nothing above the bar";
    // Turned away from it, the camera shows neither the bar nor its mirror image.
    camera->transform().SetLocalEulerAngles(Vec3(0.f, 180.f, 0.f));
    // Points behind a camera can project back onto the screen mirrored if nothing rejects them, so
    // the whole picture is sampled, not just the place where the bar was.
    Draw();
    for (int x = 0; x < kW; x += 4)
        for (int y = 0; y < kH; y += 4)
            ASSERT_TRUE(IsBackground(At(x, y))) << x << "," << y;
}

TEST_F(RendererPixelTest, WithAPresenterEachFrameIsPresentedWhenTheNextIsDrawnShowingItsOwnState) {
    // The update and the scene of the next frame come before the last one is presented: what is
    // presented must still be the last frame's picture, each frame exactly once, and Present() hands
    // over the one waiting. Straight into the window, and through the scaled scene targets, which
    // frames take in turns.
    Camera* camera = AddCamera();
    std::vector<Rgb> presented;
    // The presenter does what Draw does after a frame: capture first, since At reads the copy,
    // then swap. The test calls RunFrame directly, because Draw would capture and swap at the
    // wrong moment.
    hook->SetPresenter([&] {
        capture = gl::CaptureBackBuffer(kW, kH);
        presented.push_back(At(kW / 2, kH / 2));
        window->Swap();
    });
    for (const float scale : {1.f, 0.75f}) {
        SCOPED_TRACE(testing::Message() << "render scale " << scale);
        RenderSystem::Of(engine).SetRenderScale(scale);
        presented.clear();
        const Color colours[] = {Color(1.f, 0.f, 0.f, 1.f), Color(0.f, 1.f, 0.f, 1.f),
                                 Color(0.f, 0.f, 1.f, 1.f), Color(1.f, 1.f, 0.f, 1.f)};
        for (const Color& c : colours) {
            camera->backgroundColor = c;
            // The first frame has nothing to present; each later one first presents the frame
            // before it. Four frames therefore make three presented pictures. This needs the round
            // to start with none waiting, which the Present calls of the round before ensure.
            engine.RunFrame(1.f / 60.f);
        }
        ASSERT_EQ(presented.size(), 3u) << "the last frame waits for the next";
        EXPECT_TRUE(hook->FrameWaiting());
        hook->Present();
        // With nothing waiting any more this must do nothing, and the count of 4 proves it.
        hook->Present();
        ASSERT_EQ(presented.size(), 4u) << "presented once, not again";
        EXPECT_FALSE(hook->FrameWaiting());
        for (size_t i = 0; i < presented.size(); ++i) {
            EXPECT_EQ(presented[i].r, colours[i].r > 0.5f ? 255 : 0) << "frame " << i;
            EXPECT_EQ(presented[i].g, colours[i].g > 0.5f ? 255 : 0) << "frame " << i;
            EXPECT_EQ(presented[i].b, colours[i].b > 0.5f ? 255 : 0) << "frame " << i;
        }
    }
    // Taking the presenter away presents what waits first; without one, frames are not held back.
    engine.RunFrame(1.f / 60.f);
    // The frame just run was still waiting and becomes the fifth picture. The presenter refers to
    // this test's local variables, so it must not be called once the test has returned.
    hook->SetPresenter(nullptr);
    EXPECT_EQ(presented.size(), 5u);
    engine.RunFrame(1.f / 60.f);
    EXPECT_FALSE(hook->FrameWaiting());
    EXPECT_EQ(presented.size(), 5u);
}

TEST_F(RendererPixelTest, ScreenshotsAreWrittenTopRowFirstAndAMissingFolderIsNamed) {
    AddCamera();
    // Red in the upper half of the picture, the blue background below.
    AddMesh(Mesh::CreateBox(), SurfaceKind::Unlit, Color(1.f, 0.f, 0.f, 1.f), Vec3(0.f, 1.5f, 2.f),
            Vec3(20.f, 2.8f, 0.1f));
    Draw();
    ASSERT_GT(At(kW / 2, kH - 2).r, 240);
    ASSERT_TRUE(IsBackground(At(kW / 2, 2)));
    const auto folder = std::filesystem::temp_directory_path() / "airstrike_screenshot_test";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "shot.png").string();
    std::string error;
    ASSERT_TRUE(gl::WritePng(capture, path, error)) << error;
    int w = 0, h = 0, n = 0;
    // The 3 asks for RGB whatever the file holds, while `n` reports the file's own channel count.
    // stb_image returns the top row first, the reverse of the capture.
    unsigned char* png = stbi_load(path.c_str(), &w, &h, &n, 3);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, kW);
    EXPECT_EQ(h, kH);
    EXPECT_GT(png[0], 240) << "the first row of the file is the top of the picture";
    // The blue byte of the last row's first pixel: 119 * 160 * 3 + 2 = 57122.
    EXPECT_GT(png[(static_cast<size_t>(h - 1) * w) * 3 + 2], 240);
    stbi_image_free(png);
    std::filesystem::remove_all(folder);

    // The folder was removed just above, so its subfolder cannot exist either. WritePng must fail
    // instead of creating it, and the message has to name the path.
    EXPECT_FALSE(gl::WritePng(capture, (folder / "missing" / "shot.png").string(), error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

} // namespace
#endif
