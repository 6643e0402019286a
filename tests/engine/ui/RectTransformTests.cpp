/*
 * Checks where RectTransform puts elements on screen: from anchors, pivot, offsets and size,
 * through the canvas scale, and under parents that are turned, scaled, resized or swapped. Simple
 * cases are compared with rectangles worked out by hand. Shortcuts, such as the UI walk,
 * remembered placements and the calls that take a parent's matrix or rectangle, are compared with
 * a slower route to the same answer: a recursion up the parents, the element's own getters or the
 * separate setters. Where the two routes must agree to the bit the comparison is exact; elsewhere
 * a small tolerance allows for rounding.
 */
#include "UITestFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <functional>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

// Compares position and size one by one, so a failure names the value that is off. The tolerance
// is absolute, a thousandth of a pixel or unit.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

// Element placement is worked out top-down in one walk (each element from its parent's rectangle) where it
// once went up to the canvas from every element. After a parent is resized, re-anchored, re-pivoted,
// turned, scaled or re-parented, every element must still sit where the element-by-element recursion puts
// it, in the UI walk and in its own matrices alike.
TEST_F(UITest, ElementsFollowEveryChangeOfTheirParentsDownTheTree) {
    // The lambda is handed itself as self because it cannot name itself, and its return type is
    // spelled out because the recursive return comes first, before a type could be deduced. Each
    // step multiplies the parent's matrix by the element's local one; the canvas, or an element
    // without a parent rectangle, ends the climb with its own world matrix, which this test takes
    // as given.
    auto recursive = [](auto& self, const RectTransform& r) -> Mat4 {
        if (const RectTransform* parent = r.ParentRectTransform();
            parent && !r.gameObject().GetComponent<Canvas>())
            return self(self, *parent) * r.LocalMatrix();
        return r.LocalToWorldMatrix();
    };
    GameObject* panel = Controls::Element(root(), "Panel", {600, 800});
    GameObject* row = Controls::Element(panel->transform(), "Row", {400, 100});
    RectOf(*row)->SetAnchors({0.f, 1.f}, {1.f, 1.f});
    RectOf(*row)->SetPivot({0.5f, 1.f});
    GameObject* cell = Controls::Element(row->transform(), "Cell", {80, 80});
    RectOf(*cell)->SetAnchors({0.25f, 0.f}, {0.25f, 1.f});
    Controls::Picture(cell->transform(), "Icon", "", Colors::White, {40, 40});
    GameObject* other = Controls::Element(root(), "Other", {300, 300});
    RectOf(*other)->Place({1.f, 0.f}, {1.f, 0.f}, {-20.f, 20.f}, {300.f, 300.f});
    // The changes pile up: each starts from what the ones before it left, so their order is part
    // of the test. The empty first one checks the tree as built. Once the cell sits under Other,
    // resizing Other must reach it and shifting the row must not.
    const std::vector<std::function<void()>> changes{
        [] {},
        [&] {
            RectOf(*panel)->SetSizeDelta({700.f, 500.f});
        },
        [&] {
            RectOf(*panel)->SetAnchors({0.1f, 0.1f}, {0.9f, 0.6f});
        },
        [&] {
            RectOf(*panel)->SetPivot({0.f, 0.f});
        },
        [&] {
            RectOf(*row)->SetOffsetMin({30.f, -150.f});
        },
        [&] {
            panel->transform().SetLocalEulerAngles({0.f, 0.f, 20.f});
        },
        [&] { panel->transform().localScale = Vec3(0.5f, 1.5f, 1.f); },
        [&] { cell->transform().SetParent(&other->transform(), false); },
        [&] {
            RectOf(*other)->SetSizeDelta({500.f, 120.f});
        },
        [&] {
            RectOf(*row)->SetAnchoredPosition({15.f, -40.f});
        },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        changes[i]();
        Frames();
        int seen = 0;
        // Walk hands over the matrix it built on the way down. That one and the matrix the element
        // works out for itself are each held against the recursion, so a mismatch tells which of
        // the two is wrong.
        ui().Walk([&](const UINode& node) {
            const Mat4 own = node.rect->LocalToScreenMatrix();
            const Mat4 expected = recursive(recursive, *node.rect);
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 4; ++r) {
                    EXPECT_NEAR(node.matrix[c][r], expected[c][r], 1e-3f) << node.object->name;
                    EXPECT_NEAR(own[c][r], expected[c][r], 1e-3f) << node.object->name;
                }
            const Rect rect = node.rect->GetRect();
            ExpectRect(node.localRect, rect.x, rect.y, rect.width, rect.height);
            ++seen;
        });
        // Guards against a walk that skips elements and so passes with fewer checks. The count
        // stays at six, the canvas and five elements, because re-parenting moves the cell and its
        // icon without adding or removing one.
        EXPECT_EQ(seen, 6);
    }
}

// An element remembers its placement between asks and answers from it while nothing it stands on has
// changed. Each change below is made between two asks in the same frame, by a setter or straight through the
// Transform as a tween does it, and every element must then sit exactly where the element-by-element
// recursion (which remembers nothing) puts it.
TEST_F(UITest, ARememberedPlacementFollowsEveryChangeAboveItAtOnce) {
    // Unlike the recursion in the test above, this one builds the canvas matrix from the screen
    // size and scale factor instead of asking the canvas for it, since a remembered canvas matrix
    // could be out of date in the same way as the values under test. A top element outside the
    // canvas falls back on its Transform.
    auto recursive = [this](auto& self, const RectTransform& r) -> Mat4 {
        const RectTransform* parent = r.ParentRectTransform();
        if (parent && !r.gameObject().GetComponent<Canvas>())
            return self(self, *parent) * r.LocalMatrix();
        if (r.gameObject().GetComponent<Canvas>()) { // the canvas: the screen's centre, at its scale
            const float s = canvas->ScaleFactor();
            const Vec2 centre = canvas->ScreenSize() * 0.5f;
            // Scaling applies first, then the shift to the centre, so the centre itself is not
            // scaled. On a 540 x 960 screen with the 1080 x 1920 reference, the canvas origin
            // lands at (270, 480) and one unit covers half a pixel.
            return glm::scale(glm::translate(Mat4(1.f), Vec3(centre, 0.f)), Vec3(s, s, 1.f));
        }
        return r.transform().LocalToWorldMatrix();
    };
    GameObject* panel = Controls::Element(root(), "Panel", {600, 800});
    GameObject* row = Controls::Element(panel->transform(), "Row", {400, 100});
    RectOf(*row)->SetAnchors({0.f, 1.f}, {1.f, 1.f});
    GameObject* cell = Controls::Element(row->transform(), "Cell", {80, 80});
    RectOf(*cell)->SetAnchors({0.25f, 0.f}, {0.25f, 1.f});
    GameObject* icon = Controls::Element(cell->transform(), "Icon", {40, 40});
    GameObject* other = Controls::Element(root(), "Other", {300, 300});
    RectOf(*other)->Place({1.f, 0.f}, {1.f, 0.f}, {-20.f, 20.f}, {300.f, 300.f});
    GameObject* loose = engine.CreateGameObject("Loose");
    loose->AddComponent<RectTransform>()->SetSizeDelta({50.f, 50.f});
    const GameObject* all[] = {&canvas->gameObject(), panel, row, cell, icon, other, loose};
    // These pile up as well: the cell is moved back under the row before the row, with cell and
    // icon below it, is taken out to the loose top and later returned. Reordering them would
    // change what each one tests.
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"nothing", [] {}},
        {"a grandparent resized",
         [&] {
             RectOf(*panel)->SetSizeDelta({700.f, 500.f});
         }},
        {"a grandparent moved through its Transform", [&] { panel->transform().localPosition.x += 33.f; }},
        {"a parent turned through its Transform",
         [&] { row->transform().localRotation = glm::angleAxis(0.3f, Vec3(0.f, 0.f, 1.f)); }},
        {"a grandparent scaled", [&] { panel->transform().localScale = Vec3(0.5f, 1.5f, 1.f); }},
        {"the parent re-anchored",
         [&] {
             RectOf(*row)->SetAnchors({0.1f, 0.2f}, {0.9f, 0.4f});
         }},
        {"the parent re-pivoted",
         [&] {
             RectOf(*row)->SetPivot({0.f, 1.f});
         }},
        {"its own depth", [&] { cell->transform().localPosition.z = 4.f; }},
        {"moved to another parent", [&] { cell->transform().SetParent(&other->transform(), false); }},
        {"the new parent resized",
         [&] {
             RectOf(*other)->SetSizeDelta({500.f, 120.f});
         }},
        {"moved back keeping its place", [&] { cell->transform().SetParent(&row->transform(), true); }},
        {"switched off, moved and on again",
         [&] {
             // The position is set while the cell is inactive, so a change made then must still be
             // noticed once it is back on.
             cell->SetActive(false);
             RectOf(*cell)->SetAnchoredPosition({12.f, -7.f});
             cell->SetActive(true);
         }},
        {"a smaller screen", [&] { RenderSystem::Of(engine).SetScreenSize(540, 960); }},
        {"the canvas's reference changed",
         [&] {
             // A plain field is written here, with no setter to announce it, so the new scale must
             // be picked up from the value itself. At 540 x 960 it goes from 0.5 to 540 / 720 =
             // 0.75.
             canvas->referenceResolution = {720.f, 1280.f};
         }},
        {"taken out of the canvas", [&] { row->transform().SetParent(&loose->transform(), false); }},
        {"the loose top moved", [&] { loose->transform().localPosition = Vec3(5.f, 6.f, 0.f); }},
        {"back into the canvas", [&] { row->transform().SetParent(&panel->transform(), false); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // Asking is what fills the memory: without this loop the next answers could be worked out
        // afresh and a stale one would not show. No Frames() call runs in between, so there is no
        // layout pass to catch up in.
        for (const GameObject* go : all)
            (void)RectOf(*go)->ScreenRect(); // remembered before the change
        change();
        for (const GameObject* go : all) {
            SCOPED_TRACE(go->name);
            const RectTransform& r = *RectOf(*go);
            const Mat4 expected = recursive(recursive, r);
            const Mat4 own = r.LocalToScreenMatrix();
            // Exact equality, unlike the walk test: a remembered matrix must be the one the
            // recursion gives, not merely close to it.
            for (int c = 0; c < 4; ++c)
                for (int k = 0; k < 4; ++k)
                    EXPECT_EQ(own[c][k], expected[c][k]);
            const Rect rect = r.GetRect();
            const Rect box = RectTransform::ScreenRectOf(expected, rect);
            const Rect seen = r.ScreenRect();
            EXPECT_TRUE(seen.x == box.x && seen.y == box.y && seen.width == box.width &&
                        seen.height == box.height)
                << seen.x << "," << seen.y << " " << seen.width << "x" << seen.height << " against " << box.x
                << "," << box.y << " " << box.width << "x" << box.height;
        }
    }
}

TEST_F(UITest, AnchorsPivotAndSizePlaceTheRectangleOnScreen) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Rect expected;
    };
    // Size is the anchor span times the parent's size plus sizeDelta, and the pivot point sits at
    // the anchored offset from the anchors. For the stretched case that is 1080 - 100 by 1920 -
    // 300, or 980 x 1620, centred on (540, 1010), which puts its corner at (50, 200).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 100}, {10, 20, 200, 100}},
        {"upper-right, pivot at its own corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {200, 100},
         {870, 1800, 200, 100}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 50}, {-100, -300}, {50, 200, 980, 1620}},
        {"bottom band", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 150}, {0, 0, 1080, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = Controls::Element(root(), c.name);
        RectTransform* r = RectOf(*go);
        r->SetAnchors(c.anchorMin, c.anchorMax);
        r->SetPivot(c.pivot);
        r->SetSizeDelta(c.sizeDelta);
        r->SetAnchoredPosition(c.anchored);
        ExpectRect(r->ScreenRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
    }
}

// Nested stretched elements pass an inset down: raising the layer's lower edge by 150 leaves 1920
// - 150 = 1770 of height for the layer and the window, and lifts the footer, which is anchored to
// the bottom, by the same 150.
TEST_F(UITest, EdgeOffsetsMoveOneEdgeAndChildrenFollowTheirParent) {
    GameObject* layer = Controls::Element(root(), "Layer");
    RectOf(*layer)->Stretch();
    GameObject* window = Controls::Element(layer->transform(), "Window");
    RectOf(*window)->Stretch();
    GameObject* footer = Controls::Element(window->transform(), "Footer");
    RectOf(*footer)->Place({0.5f, 0.f}, {0.5f, 0.f}, {0.f, 0.f}, {200.f, 80.f});

    // The bottom inset: only the lower edge moves; the horizontal offset stays.
    RectOf(*layer)->SetOffsetMin({RectOf(*layer)->OffsetMin().x, 150.f});
    ExpectRect(RectOf(*layer)->ScreenRect(), 0, 150, 1080, 1770);
    EXPECT_EQ(RectOf(*layer)->OffsetMax(), Vec2(0.f));
    ExpectRect(RectOf(*window)->ScreenRect(), 0, 150, 1080, 1770);
    ExpectRect(RectOf(*footer)->ScreenRect(), 440, 150, 200, 80);

    RectOf(*layer)->SetOffsetMin({0.f, 0.f});
    ExpectRect(RectOf(*footer)->ScreenRect(), 440, 0, 200, 80);
}

TEST_F(UITest, TheCanvasScalesAReferenceLayoutToTheScreen) {
    RenderSystem::Of(engine).SetScreenSize(540, 960);
    // 540 / 1080 gives 0.5. Sizes stay in reference units, so the canvas still measures 1080 x
    // 1920, while the button's offset of 100 units becomes 50 pixels.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    EXPECT_EQ(RectOf(*canvas)->Size(), Vec2(1080, 1920));
    GameObject* button = Controls::Element(root(), "Button", {200, 100});
    RectOf(*button)->Place({0, 0}, {0, 0}, {100, 100}, {200, 100});
    ExpectRect(RectOf(*button)->ScreenRect(), 50, 50, 100, 50);

    // A wider screen matched on width keeps the reference width in canvas units.
    RenderSystem::Of(engine).SetScreenSize(1080, 2340);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.f);
    EXPECT_EQ(RectOf(*canvas)->Size(), Vec2(1080, 2340));
    canvas->matchWidthOrHeight = 1.f;
    EXPECT_NEAR(canvas->ScaleFactor(), 2340.f / 1920.f, 1e-5f);
}

TEST_F(UITest, RotationAndScaleAreHonouredBothWaysBetweenScreenAndRectangle) {
    GameObject* go = Controls::Element(root(), "Arrow", {100, 50});
    RectTransform* r = RectOf(*go);
    go->transform().SetLocalEulerAngles({0.f, 0.f, 90.f});
    go->transform().localScale = Vec3(2.f, 2.f, 1.f);
    // A 100 x 50 rectangle doubled and turned a quarter: 100 wide and 200 high around the screen centre.
    ExpectRect(r->ScreenRect(), 490, 860, 100, 200);
    Vec2 local;
    // Back to local: 80 pixels up, with the quarter turn undone, run along the rectangle's x axis,
    // and halving for the scale gives 40.
    ASSERT_TRUE(r->ScreenPointToLocalPoint({540.f, 960.f + 80.f}, local));
    EXPECT_NEAR(local.x, 40.f, 1e-3f);
    EXPECT_NEAR(local.y, 0.f, 1e-3f);
    // 95 pixels up are 47.5 along local x, inside the half width of 50. Pixels to the right fall
    // along local y instead, where 60 / 2 = 30 is past the half height of 25.
    EXPECT_TRUE(r->ContainsScreenPoint({540.f, 960.f + 95.f}));
    EXPECT_FALSE(r->ContainsScreenPoint({540.f + 60.f, 960.f}));
}

// Code placing many children of one parent works out the parent's matrix once and each child's box from
// it: on a screen canvas that must be the child's own ScreenRect to the bit, whatever the parent's and the
// child's anchors, pivot, turn and scale.
TEST_F(UITest, AChildsBoxFromItsParentsMatrixIsItsOwnScreenRect) {
    GameObject* holder = Controls::Element(root(), "Holder", {300, 120});
    RectTransform* parent = RectOf(*holder);
    parent->Place({0.2f, 0.7f}, {0.3f, 0.6f}, {17.f, -33.f}, {310.f, 123.f});
    holder->transform().SetLocalEulerAngles({0.f, 0.f, 23.f});
    holder->transform().localScale = Vec3(1.3f, 0.8f, 1.f);
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        float degrees;
        Vec3 scale;
    };
    // Covers a fixed size, a stretch on both axes and a stretch on x only. In the last, the width
    // is 0.3 * 310 + 33 = 126 and the height is sizeDelta's 71, both before turn and scale.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {60.f, 40.f}, 0.f, Vec3(1.f)},
        {{0.f, 0.f}, {1.f, 1.f}, {0.2f, 0.9f}, {-5.f, 7.f}, {-20.f, -10.f}, 37.f, Vec3(1.f)},
        {{0.1f, 0.3f}, {0.4f, 0.3f}, {0.f, 1.f}, {44.f, -12.5f}, {33.f, 71.f}, -110.f, Vec3(0.7f, 1.9f, 1.f)},
    };
    for (const Case& c : cases) {
        GameObject* go = Controls::Element(holder->transform(), "Child", {10, 10});
        RectTransform* child = RectOf(*go);
        child->SetAnchors(c.anchorMin, c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetSizeDelta(c.sizeDelta);
        child->SetAnchoredPosition(c.position);
        go->transform().SetLocalEulerAngles({0.f, 0.f, c.degrees});
        go->transform().localScale = c.scale;
        const Rect own = child->ScreenRect();
        const Rect below = child->ScreenRectBelow(parent->LocalToScreenMatrix(), parent->GetRect());
        EXPECT_EQ(own.x, below.x);
        EXPECT_EQ(own.y, below.y);
        EXPECT_EQ(own.width, below.width);
        EXPECT_EQ(own.height, below.height);
    }
    const Rect own = parent->ScreenRect();
    const Rect held = RectTransform::ScreenRectOf(parent->LocalToScreenMatrix(), parent->GetRect());
    EXPECT_TRUE(own.x == held.x && own.y == held.y && own.width == held.width && own.height == held.height);
}

// Layout groups place each child on an axis in one go; the child must end as the three setters one after
// the other leave it, to the bit, from any state: the Transform moved directly since, a zero of either
// sign in the anchored position, any pivot.
TEST_F(UITest, PlacingOnAnAxisAtOnceEndsAsTheThreeSettersDo) {
    GameObject* holder = Controls::Element(root(), "Holder", {300, 120});
    RectOf(*holder)->Place({0.3f, 0.6f}, {0.25f, 0.75f}, {13.f, -7.f}, {333.f, 127.f});
    struct Case {
        Vec2 pivot, anchored;
        Vec3 moveBy; // through the Transform, before placing
        int axis;
        float anchor, size, position;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.f, 0.f}, Vec3(0.f), 0, 0.f, 40.f, 21.f},
        {{0.1f, 0.8f}, {-0.f, 5.5f}, Vec3(0.f), 1, 1.f, 33.3f, -17.25f},
        {{0.f, 1.f}, {3.f, -0.f}, Vec3(7.125f, -2.5f, 0.f), 0, 0.f, 12.f, 0.3f},
        {{0.7f, 0.2f}, {-11.f, 9.f}, Vec3(-0.1f, 0.2f, 0.f), 1, 1.f, 0.f, -0.f},
    };
    for (const Case& c : cases) {
        // Twins put into the same starting state: the first goes through the three setters as the
        // reference, the second through the single call.
        RectTransform* rects[2];
        for (RectTransform*& r : rects) {
            r = RectOf(*Controls::Element(holder->transform(), "Child", {50, 20}));
            r->SetPivot(c.pivot);
            r->SetAnchoredPosition(c.anchored);
            r->transform().localPosition += c.moveBy;
        }
        // Only the chosen axis is overwritten; the other component is read back and passed on.
        // With both anchors equal on that axis there is no stretch, so the size delta is the size
        // itself.
        Vec2 anchorMin = rects[0]->AnchorMin(), anchorMax = rects[0]->AnchorMax();
        anchorMin[c.axis] = anchorMax[c.axis] = c.anchor;
        rects[0]->SetAnchors(anchorMin, anchorMax);
        Vec2 delta = rects[0]->SizeDelta();
        delta[c.axis] = c.size;
        rects[0]->SetSizeDelta(delta);
        Vec2 anchored = rects[0]->AnchoredPosition();
        anchored[c.axis] = c.position;
        rects[0]->SetAnchoredPosition(anchored);
        rects[1]->PlaceOnAxis(c.axis, c.anchor, c.size, c.position);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            // -0.f and 0.f compare equal, so the sign has to be checked on its own.
            EXPECT_EQ(std::signbit(rects[0]->AnchoredPosition()[i]),
                      std::signbit(rects[1]->AnchoredPosition()[i]));
            EXPECT_EQ(rects[0]->AnchoredPosition()[i], rects[1]->AnchoredPosition()[i]);
            EXPECT_EQ(rects[0]->AnchorMin()[i], rects[1]->AnchorMin()[i]);
            EXPECT_EQ(rects[0]->AnchorMax()[i], rects[1]->AnchorMax()[i]);
            EXPECT_EQ(rects[0]->SizeDelta()[i], rects[1]->SizeDelta()[i]);
            EXPECT_EQ(rects[0]->transform().localPosition[i], rects[1]->transform().localPosition[i]);
        }
        // Moves both twins past the setters again, which brings out a difference in remembered
        // state that the getters did not show above.
        rects[0]->transform().localPosition.x += 1.f;
        rects[1]->transform().localPosition.x += 1.f;
        EXPECT_EQ(rects[0]->AnchoredPosition().x, rects[1]->AnchoredPosition().x)
            << "a later move reads alike";
    }
}

// Arrows moved every frame are given their parent's rectangle instead of each walking up for it; they must
// end as SetAnchoredPosition leaves them, to the bit, whatever was done to them before.
TEST_F(UITest, SettingThePositionWithTheParentsRectangleEndsAsTheSetterDoes) {
    GameObject* holder = Controls::Element(root(), "Holder", {300, 120});
    RectOf(*holder)->Place({0.3f, 0.6f}, {0.25f, 0.75f}, {13.f, -7.f}, {333.f, 127.f});
    struct Case {
        Vec2 anchorMin, anchorMax, pivot;
        Vec3 moveBy; // through the Transform, before placing
        Vec2 position;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, Vec3(0.f), {21.f, -3.f}},
        {{0.f, 0.2f}, {1.f, 0.9f}, {0.1f, 0.8f}, Vec3(7.125f, -2.5f, 0.f), {-0.f, 5.5f}},
        {{1.f, 0.f}, {1.f, 0.f}, {0.f, 1.f}, Vec3(-0.1f, 0.2f, 3.f), {-133.7f, 0.3f}},
    };
    for (const Case& c : cases) {
        RectTransform* rects[2];
        for (RectTransform*& r : rects) {
            r = RectOf(*Controls::Element(holder->transform(), "Arrow", {50, 20}));
            r->SetAnchors(c.anchorMin, c.anchorMax);
            r->SetPivot(c.pivot);
            r->transform().localPosition += c.moveBy;
        }
        rects[0]->SetAnchoredPosition(c.position);
        rects[1]->SetAnchoredPositionBelowCanvas(c.position, RectOf(*holder)->GetRect());
        // Three components here, as the last case also moves the element by 3 in depth and both
        // ways must leave z alike.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(rects[0]->transform().localPosition[i], rects[1]->transform().localPosition[i]);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(std::signbit(rects[0]->AnchoredPosition()[i]),
                      std::signbit(rects[1]->AnchoredPosition()[i]));
            EXPECT_EQ(rects[0]->AnchoredPosition()[i], rects[1]->AnchoredPosition()[i]);
        }
        rects[0]->transform().localPosition.y -= 2.f;
        rects[1]->transform().localPosition.y -= 2.f;
        EXPECT_EQ(rects[0]->AnchoredPosition().y, rects[1]->AnchoredPosition().y)
            << "a later move reads alike";
    }
}

TEST_F(UITest, MovingTheTransformDirectlyIsReadAsAnAnchoredMove) {
    GameObject* go = Controls::Element(root(), "Reward", {50, 50});
    RectTransform* r = RectOf(*go);
    Frames();
    EXPECT_EQ(go->transform().Position(), Vec3(540, 960, 0)) << "UI world space is screen pixels";
    // The element is anchored to the centre of a canvas at scale 1, so (100, 200) reads as 100 -
    // 540 = -440 and 200 - 960 = -760.
    go->transform().SetPosition({100.f, 200.f, 0.f});
    EXPECT_EQ(r->AnchoredPosition(), Vec2(-440, -760));
    EXPECT_EQ(r->ScreenPosition(), Vec2(100, 200));
    Frames();
    EXPECT_EQ(r->ScreenPosition(), Vec2(100, 200)) << "the layout pass keeps the move";
}

} // namespace
