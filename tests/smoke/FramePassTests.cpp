// What a frame draws and where, worked out before any OpenGL call: the passes for the render scale and
// night vision, and the rows opaque UI strips hide from the scene.
#if AIRSTRIKE_HAS_SDL
#include "engine/render/sdl/GlRenderer.h"
#include "engine/render/sdl/UiBatch.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace engine;

namespace {

TEST(FramePlanTest, OneFullWindowPassAtMostAndTheSceneAtTheScaledSize) {
    struct Case {
        int width, height;
        float scale;
        bool postProcessing;
        int sceneWidth, sceneHeight;
        bool offscreen;
    };
    const Case cases[] = {
        {1280, 720, 1.f, false, 1280, 720, false}, // straight into the window
        {1280, 720, 1.f, true, 1280, 720, true},   // night vision at full scale still needs its pass
        {1280, 720, 0.9f, false, 1152, 648, true}, // night vision switched off again: the plain copy
        {1280, 720, 0.75f, true, 960, 540, true},  // night vision on: its pass is the copy
        {1281, 721, 0.75f, false, 961, 541, true}, // rounded to the nearest pixel
        {3, 2, 0.1f, true, 1, 1, true},            // never an empty target
        {1280, 720, 1.0004f, false, 1281, 720, true},
    };
    for (const Case& c : cases) {
        const gl::FramePlan plan = gl::FramePlan::For(c.width, c.height, c.scale, c.postProcessing);
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.scale
                                        << (c.postProcessing ? " with" : " without") << " post-processing");
        EXPECT_EQ(plan.sceneWidth, c.sceneWidth);
        EXPECT_EQ(plan.sceneHeight, c.sceneHeight);
        EXPECT_EQ(plan.offscreen, c.offscreen);
        EXPECT_EQ(plan.nightVision, c.postProcessing);
    }
}

TEST(CoveredRowsTest, OnlyFullyPaintedRowsThatReachBothSidesCount) {
    struct Case {
        const char* what;
        std::vector<Vec4> rects;
        int bottom, top;
    };
    const Case cases[] = {
        {"nothing", {}, 0, 720},
        {"a strip along the bottom", {{0.f, 0.f, 1280.f, 56.f}}, 56, 720},
        {"a strip along the top", {{0.f, 660.f, 1280.f, 720.f}}, 0, 660},
        {"its edge inside a row leaves that row", {{0.f, 0.f, 1280.f, 56.6f}}, 56, 720},
        {"overhanging the window counts", {{-5.f, -5.f, 1300.f, 40.2f}}, 40, 720},
        {"a pixel short of the right edge", {{0.f, 0.f, 1279.5f, 56.f}}, 0, 720},
        {"floating above the bottom", {{0.f, 2.f, 1280.f, 56.f}}, 0, 720},
        {"stacked strips join, in any order", {{0.f, 30.f, 1280.f, 80.f}, {0.f, 0.f, 1280.f, 30.f}}, 80, 720},
        {"a gap breaks the band", {{0.f, 0.f, 1280.f, 30.f}, {0.f, 31.f, 1280.f, 80.f}}, 30, 720},
        {"a small panel is not a band", {{0.f, 0.f, 300.f, 100.f}}, 0, 720},
        {"the whole window", {{0.f, 0.f, 1280.f, 720.f}}, 720, 720},
    };
    for (const Case& c : cases) {
        const gl::CoveredRows rows = gl::CoveredRows::Of(c.rects, 1280, 720);
        EXPECT_EQ(rows.bottom, c.bottom) << c.what;
        EXPECT_EQ(rows.top, c.top) << c.what;
    }
}

// A quad as the painter hands it over: screen corners and the same corners in shape space around the
// middle.
void AddRect(gl::UiBatch& batch, Vec2 min, Vec2 max, gl::UiPaint paint,
             const std::array<Vec2, 4>* uv = nullptr, const std::array<float, 4>* w = nullptr) {
    const Vec2 half = (max - min) * 0.5f;
    paint.halfSize = half;
    batch.AddQuad({min, Vec2(min.x, max.y), max, Vec2(max.x, min.y)},
                  {-half, Vec2(-half.x, half.y), half, Vec2(half.x, -half.y)}, uv, paint, w);
}

TEST(UiBatchOpaqueTest, OnlyPlainUprightRectanglesOfFullOpacityAreNoted) {
    gl::UiPaint opaque;
    opaque.color = Color(0.f, 0.f, 0.f, 1.f);
    gl::UiBatch batch;
    AddRect(batch, Vec2(0.f), Vec2(1280.f, 56.f), opaque);
    ASSERT_EQ(batch.OpaqueRects().size(), 1u);
    EXPECT_EQ(batch.OpaqueRects()[0], Vec4(0.f, 0.f, 1280.f, 56.f));

    gl::UiPaint clipped = opaque;
    clipped.clip = gl::UiClip::FromMinMax(Vec2(0.f, 10.f), Vec2(640.f, 720.f));
    AddRect(batch, Vec2(0.f), Vec2(1280.f, 56.f), clipped);
    ASSERT_EQ(batch.OpaqueRects().size(), 2u);
    EXPECT_EQ(batch.OpaqueRects()[1], Vec4(0.f, 10.f, 640.f, 56.f)) << "only what the clip lets show";

    gl::UiPaint seeThrough = opaque;
    seeThrough.color.a = 0.99f;
    gl::UiPaint rounded = opaque;
    rounded.param = 4.f;
    gl::UiPaint ring = opaque;
    ring.shape = gl::UiShape::Ring;
    const std::array<Vec2, 4> uv{Vec2(0.f), Vec2(0.f, 1.f), Vec2(1.f), Vec2(1.f, 0.f)};
    const std::array<float, 4> depth{3.f, 3.f, 3.f, 3.f};
    batch.Clear();
    AddRect(batch, Vec2(0.f), Vec2(1280.f, 56.f), seeThrough);
    AddRect(batch, Vec2(0.f), Vec2(1280.f, 56.f), rounded);
    AddRect(batch, Vec2(0.f), Vec2(1280.f, 56.f), ring);
    AddRect(batch, Vec2(0.f), Vec2(1280.f, 56.f), opaque, &uv);             // a glyph's ink
    AddRect(batch, Vec2(0.f), Vec2(1280.f, 56.f), opaque, nullptr, &depth); // a world canvas
    // Turned a quarter: the corners are upright, but the shape's own axes are not the screen's.
    opaque.halfSize = Vec2(28.f, 640.f);
    batch.AddQuad({Vec2(0.f), Vec2(0.f, 56.f), Vec2(1280.f, 56.f), Vec2(1280.f, 0.f)},
                  {Vec2(-28.f, 640.f), Vec2(28.f, 640.f), Vec2(28.f, -640.f), Vec2(-28.f, -640.f)}, nullptr,
                  opaque);
    // Cut short by a fill: the polygon is the left half of a shape twice as wide.
    opaque.halfSize = Vec2(1280.f, 28.f);
    batch.AddQuad({Vec2(0.f), Vec2(0.f, 56.f), Vec2(1280.f, 56.f), Vec2(1280.f, 0.f)},
                  {Vec2(-1280.f, -28.f), Vec2(-1280.f, 28.f), Vec2(0.f, 28.f), Vec2(0.f, -28.f)}, nullptr,
                  opaque);
    EXPECT_TRUE(batch.OpaqueRects().empty());
    EXPECT_EQ(batch.TriangleCount(), 14u) << "all seven are still drawn";
}

TEST(UiBatchUprightTest, UprightSquareCorneredRectanglesOnScreenGetTheirOwnProgram) {
    // Only a quad that is exactly its rectangle in screen pixels may skip the general distance field.
    gl::UiPaint plain;
    plain.color = Color(0.85f, 0.05f, 0.02f, 0.14f);
    gl::UiPaint rounded = plain;
    rounded.param = 4.f;
    gl::UiPaint ring = plain;
    ring.shape = gl::UiShape::Ring;
    gl::UiPaint clipped = plain;
    clipped.clip = gl::UiClip::FromMinMax(Vec2(0.f, 10.f), Vec2(640.f, 720.f));
    const std::array<Vec2, 4> uv{Vec2(0.f), Vec2(0.f, 1.f), Vec2(1.f), Vec2(1.f, 0.f)};
    const std::array<float, 4> depth{3.f, 3.f, 3.f, 3.f};
    struct Case {
        const char* what;
        gl::UiPaint paint;
        const std::array<Vec2, 4>* uv;
        const std::array<float, 4>* w;
        gl::UiShape drawnAs;
    };
    const Case cases[] = {
        {"a see-through flash", plain, nullptr, nullptr, gl::UiShape::UprightRect},
        {"clipped: the clip is still tested", clipped, nullptr, nullptr, gl::UiShape::UprightRect},
        {"rounded corners", rounded, nullptr, nullptr, gl::UiShape::Rect},
        {"another shape", ring, nullptr, nullptr, gl::UiShape::Ring},
        {"a glyph's ink", plain, &uv, nullptr, gl::UiShape::Rect},
        {"on a world canvas", plain, nullptr, &depth, gl::UiShape::Rect},
    };
    for (const Case& c : cases) {
        gl::UiBatch batch;
        AddRect(batch, Vec2(0.f, 56.25f), Vec2(1280.f, 720.f), c.paint, c.uv, c.w);
        ASSERT_EQ(batch.Vertices().size(), 6u) << c.what;
        for (const gl::UiVertex& v : batch.Vertices())
            EXPECT_EQ(v.shape, static_cast<float>(c.drawnAs)) << c.what;
    }
    // Turned a quarter, and cut short by a fill: the polygon is not the shape's own rectangle.
    gl::UiBatch batch;
    plain.halfSize = Vec2(28.f, 640.f);
    batch.AddQuad({Vec2(0.f), Vec2(0.f, 56.f), Vec2(1280.f, 56.f), Vec2(1280.f, 0.f)},
                  {Vec2(-28.f, 640.f), Vec2(28.f, 640.f), Vec2(28.f, -640.f), Vec2(-28.f, -640.f)}, nullptr,
                  plain);
    plain.halfSize = Vec2(1280.f, 28.f);
    batch.AddQuad({Vec2(0.f), Vec2(0.f, 56.f), Vec2(1280.f, 56.f), Vec2(1280.f, 0.f)},
                  {Vec2(-1280.f, -28.f), Vec2(-1280.f, 28.f), Vec2(0.f, 28.f), Vec2(0.f, -28.f)}, nullptr,
                  plain);
    for (const gl::UiVertex& v : batch.Vertices())
        EXPECT_EQ(v.shape, static_cast<float>(gl::UiShape::Rect));
}

} // namespace
#endif
