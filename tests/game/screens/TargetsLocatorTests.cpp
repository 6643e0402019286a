/*
 * Checks where the hint arrows for targets and the incoming-fire marker are placed on a 1080 x
 * 1920 canvas, and how the arrows follow their targets. Two tests call the static placement
 * functions with a camera, a world point and the bounds, and compare edge and angle with a table.
 * The others fill the targets list, hand it to the locator with Init, refresh the service's roots
 * and call UpdateArrows before they read the arrows. Later changes of targets, words or buttons
 * are again followed by UpdateArrows.
 */
#include "ScreensFixture.h"

#include "GameplayCore/Destruction/DestroyableObject.h"
#include "UI/Screens/InGame/IncomingFireMarker.h"
#include "UI/Screens/InGame/OperationTextTyper.h"
#include "UI/Screens/InGame/TargetLocatorArrow.h"
#include "UI/Screens/InGame/TargetsLocator.h"
#include "UI/WindowTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <vector>

using namespace screens_test;
using UI::TargetsLocator;

namespace {

// The bounds are inset this far from every edge of the 1080 x 1920 canvas.
constexpr float kInset = 100.f;
// Positions are measured from the centre of the bounds, which makes 540 - 100 = 440 the largest x
// and 960 - 100 = 860 the largest y.
constexpr float kHalfWidth = 540.f - kInset;
constexpr float kHalfHeight = 960.f - kInset;
const engine::Vec3 kEye{0.f, 10.f, 0.f};

// Where the arrow's tip points once turned by `angle` degrees (0 points up).
engine::Vec2 TipDirection(float angle) {
    // Positive angles turn counter-clockwise: 90 gives (-1, 0), left, and -90 gives (1, 0), right;
    // 180 points down.
    const float a = glm::radians(angle);
    return {-std::sin(a), std::cos(a)};
}

class TargetsLocatorTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        UI::RegisterWindowTemplates(Engine());
        Config().uiGeneralConfig.inGameScreenConfig.teamUIRefs = {
            {GameplayCore::TeamType::Ally, "shape/triangle", "", "", engine::Color(0.f, 0.f, 1.f, 1.f), "",
             ""},
            {GameplayCore::TeamType::Enemy, "shape/triangle", "", "", engine::Color(1.f, 0.f, 0.f, 1.f), "",
             ""}};
        StartService();
        Engine().Construct([&] {
            // The player's view: level, looking along +z.
            engine::GameObject* eye = Engine().CreateGameObject("Eye");
            eye->tag = "MainCamera";
            camera = eye->AddComponent<engine::Camera>();
            eye->transform().SetPosition(kEye);
            engine::GameObject* layer = Engine().CreateGameObject("Locator", &uiRoot->transform());
            layer->AddComponent<engine::ui::RectTransform>()->Stretch();
            engine::GameObject* box = engine::ui::Controls::Element(layer->transform(), "Bounds");
            bounds = engine::ui::RectOf(*box);
            // The offsets pull each edge 100 inwards: in screen terms the bounds run from 100 to
            // 980 across and from 100 to 1820 up.
            bounds->Stretch(engine::Vec2(kInset), engine::Vec2(-kInset));
            locator = layer->AddComponent<TargetsLocator>();
            locator->hintMovingBounds = bounds;
        });
        Frames(1);
    }

    // Creates a mandatory target of the given team and adds it to the list the locator will be
    // given. The returned pointer dangles once the object is destroyed, while the list's ref turns
    // empty.
    GameplayCore::DestroyableObject* AddTarget(engine::Vec3 at, GameplayCore::TeamType team) {
        GameplayCore::DestroyableObject* target = nullptr;
        Engine().Construct([&] {
            engine::GameObject* go = Engine().CreateGameObject("Target");
            go->transform().SetPosition(at);
            target = go->AddComponent<GameplayCore::DestroyableObject>();
            target->teamType = team;
            target->isMandatoryTarget = true;
        });
        targets.emplace_back(target);
        return target;
    }

    engine::Camera* camera = nullptr;
    engine::ui::RectTransform* bounds = nullptr;
    TargetsLocator* locator = nullptr;
    // Lives in the fixture so that it outlasts the locator, which is given its address: TearDown
    // destroys the engine before the fixture's members go.
    TargetsLocator::Targets targets;
};

// One row of the arrow table: a target's offset from kEye and what PlaceArrow should answer. For a
// target in view nothing but inView is compared, so the remaining columns are zero there.
struct ArrowCase {
    const char* name;
    engine::Vec3 offset;
    bool inView;
    // Which edge the arrow is pinned to: -1 left or bottom, +1 right or top, 0 neither.
    int edgeX;
    int edgeY;
    // Where the arrow should point (unit length not needed).
    engine::Vec2 pointing;
};

TEST_F(TargetsLocatorTest, ArrowsPinToTheEdgeOnTheTargetsSideAndPointAtIt) {
    // The rows probe the limits of the rule. At 60 ahead a target 15 to the left is in view and
    // one 22 to the left is not. A plain perspective divide would mirror what lies behind the
    // camera, -40 / -60 coming out positive, yet such a target still has to get its arrow on its
    // own side. Straight behind there is no side to choose, and the bottom edge is expected.
    const ArrowCase cases[] = {
        {"ahead", {0.f, 0.f, 60.f}, true, 0, 0, {0.f, 0.f}},
        {"ahead, near the left edge but in view", {-15.f, 0.f, 60.f}, true, 0, 0, {0.f, 0.f}},
        {"beside, right", {200.f, 0.f, 60.f}, false, 1, 0, {1.f, 0.f}},
        {"beside, left", {-200.f, 0.f, 60.f}, false, -1, 0, {-1.f, 0.f}},
        {"just past the left edge", {-22.f, 0.f, 60.f}, false, -1, 0, {-1.f, 0.f}},
        {"above", {0.f, 300.f, 60.f}, false, 0, 1, {0.f, 1.f}},
        {"below", {0.f, -300.f, 60.f}, false, 0, -1, {0.f, -1.f}},
        {"beside and below", {200.f, -40.f, 60.f}, false, 1, 0, {1.f, -0.2f}},
        {"straight behind", {0.f, 0.f, -60.f}, false, 0, -1, {0.f, -1.f}},
        {"behind, to the left", {-40.f, 0.f, -60.f}, false, -1, 0, {-1.f, 0.f}},
        {"behind, to the right", {40.f, 0.f, -60.f}, false, 1, 0, {1.f, 0.f}},
        {"behind and high", {0.f, 80.f, -60.f}, false, 0, 1, {0.f, 1.f}},
    };
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TargetsLocator::ArrowPlacement p =
            TargetsLocator::PlaceArrow(*camera, kEye + c.offset, *bounds);
        EXPECT_EQ(p.inView, c.inView);
        if (c.inView)
            continue;
        EXPECT_LE(std::abs(p.position.x), kHalfWidth + 0.01f);
        EXPECT_LE(std::abs(p.position.y), kHalfHeight + 0.01f);
        if (c.edgeX != 0) {
            // edgeX works as a sign: -1 expects x near -440, +1 near 440.
            EXPECT_NEAR(p.position.x, c.edgeX * kHalfWidth, 0.5f);
        }
        if (c.edgeY != 0) {
            EXPECT_NEAR(p.position.y, c.edgeY * kHalfHeight, 0.5f);
        }
        // The rows pinned to just the top or bottom have no sideways offset, so their arrow
        // belongs in the middle of that edge.
        if (c.edgeX == 0 && c.edgeY != 0) {
            EXPECT_NEAR(p.position.x, 0.f, 1.f);
        }
        // The row beside and below is left out here: its target lies lower, so its arrow need not
        // sit at mid-height.
        if (c.edgeY == 0 && c.edgeX != 0 && c.pointing.y == 0.f) {
            EXPECT_NEAR(p.position.y, 0.f, 1.f);
        }
        const engine::Vec2 tip = TipDirection(p.angle);
        const engine::Vec2 want = glm::normalize(c.pointing);
        // The dot product of two unit vectors is the cosine of the angle between them, so 0.98
        // allows about 11 degrees of error.
        EXPECT_GT(glm::dot(tip, want), 0.98f) << "tip (" << tip.x << ", " << tip.y << ") at " << p.angle;
    }
}

// Like ArrowCase but without inView, because the marker is expected on an edge for each row, a gun
// straight ahead included.
struct FireCase {
    const char* name;
    engine::Vec3 offset;
    // Which edge the marker is pinned to: -1 left or bottom, +1 right or top.
    int edgeX;
    int edgeY;
    // Where the marker should point.
    engine::Vec2 pointing;
};

// A gun 5 to the right at 60 ahead is well in view, yet the marker goes to the right edge, as the
// side it lies on decides. Dead ahead and dead behind give no side, and both fall to the bottom
// edge. In the second row the offsets -6 and -1 give the slope of 0.17.
TEST_F(TargetsLocatorTest, TheIncomingFireMarkerSitsOnTheEdgeTowardsTheFiringGun) {
    // Unlike the targets' arrows the warning shows for guns in view too: it runs along the edge.
    const FireCase cases[] = {
        {"in view, a little right", {5.f, 0.f, 60.f}, 1, 0, {1.f, 0.f}},
        {"in view, a little left and low", {-6.f, -1.f, 60.f}, -1, 0, {-1.f, -0.17f}},
        {"beside, right", {200.f, 0.f, 60.f}, 1, 0, {1.f, 0.f}},
        {"beside, left", {-200.f, 0.f, 60.f}, -1, 0, {-1.f, 0.f}},
        {"above", {0.f, 300.f, 60.f}, 0, 1, {0.f, 1.f}},
        {"below", {0.f, -300.f, 60.f}, 0, -1, {0.f, -1.f}},
        {"straight ahead", {0.f, 0.f, 60.f}, 0, -1, {0.f, -1.f}},
        {"straight behind", {0.f, 0.f, -60.f}, 0, -1, {0.f, -1.f}},
        {"behind, to the left", {-40.f, 0.f, -60.f}, -1, 0, {-1.f, 0.f}},
        {"behind, to the right", {40.f, 0.f, -60.f}, 1, 0, {1.f, 0.f}},
    };
    for (const FireCase& c : cases) {
        SCOPED_TRACE(c.name);
        const UI::IncomingFireMarker::Placement p =
            UI::IncomingFireMarker::Place(*camera, kEye + c.offset, *bounds);
        EXPECT_LE(std::abs(p.position.x), kHalfWidth + 0.01f);
        EXPECT_LE(std::abs(p.position.y), kHalfHeight + 0.01f);
        const bool onSide = std::abs(std::abs(p.position.x) - kHalfWidth) < 0.5f;
        const bool onTopOrBottom = std::abs(std::abs(p.position.y) - kHalfHeight) < 0.5f;
        EXPECT_TRUE(onSide || onTopOrBottom) << "on the edge: " << p.position.x << ", " << p.position.y;
        if (c.edgeX != 0) {
            EXPECT_NEAR(p.position.x, c.edgeX * kHalfWidth, 0.5f);
        }
        if (c.edgeY != 0) {
            EXPECT_NEAR(p.position.y, c.edgeY * kHalfHeight, 0.5f);
        }
        const engine::Vec2 tip = TipDirection(p.angle);
        EXPECT_GT(glm::dot(tip, glm::normalize(c.pointing)), 0.98f)
            << "tip (" << tip.x << ", " << tip.y << ") at " << p.angle;
    }
}

TEST_F(TargetsLocatorTest, ArrowsComeAndGoWithTheTargetsAndWearTheirTeamsColour) {
    GameplayCore::DestroyableObject* ahead =
        AddTarget(kEye + engine::Vec3(0.f, 0.f, 60.f), GameplayCore::TeamType::Enemy);
    GameplayCore::DestroyableObject* left =
        AddTarget(kEye + engine::Vec3(-200.f, 0.f, 60.f), GameplayCore::TeamType::Enemy);
    GameplayCore::DestroyableObject* behind =
        AddTarget(kEye + engine::Vec3(0.f, 0.f, -60.f), GameplayCore::TeamType::Ally);
    locator->Init(&targets);
    // The locator reads the UI camera; here the player's view is the test's own camera.
    Screens().UpdateRoots();
    Frames(1);
    locator->UpdateArrows();

    EXPECT_EQ(locator->ArrowOf(ahead), nullptr);
    ASSERT_NE(locator->ArrowOf(left), nullptr);
    ASSERT_NE(locator->ArrowOf(behind), nullptr);
    EXPECT_EQ(locator->ArrowCount(), 2u);
    EXPECT_EQ(locator->ArrowOf(left)->image->color, engine::Color(1.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(locator->ArrowOf(behind)->image->color, engine::Color(0.f, 0.f, 1.f, 1.f));
    // Pinned to the left side of the bounds, on screen.
    const engine::ui::Rect shown = locator->ArrowOf(left)->Rect()->ScreenRect();
    EXPECT_NEAR(shown.Center().x, kInset, 1.f);
    UI::TargetLocatorArrow* same = locator->ArrowOf(left);
    locator->UpdateArrows();
    EXPECT_EQ(locator->ArrowOf(left), same) << "an arrow stays the same object while it is needed";

    // Destroyed, or come into view: the arrow goes.
    left->MakeDestroyed();
    behind->transform().SetPosition(kEye + engine::Vec3(5.f, 0.f, 60.f));
    locator->UpdateArrows();
    Frames(1);
    EXPECT_EQ(locator->ArrowOf(left), nullptr);
    EXPECT_EQ(locator->ArrowOf(behind), nullptr);
    EXPECT_EQ(locator->ArrowCount(), 0u);

    // A target that leaves the scene takes its arrow along.
    ahead->transform().SetPosition(kEye + engine::Vec3(300.f, 0.f, 60.f));
    locator->UpdateArrows();
    ASSERT_NE(locator->ArrowOf(ahead), nullptr);
    // The entry is not taken out of targets here, so UpdateArrows has to notice by itself that the
    // object is gone.
    Engine().Destroy(&ahead->gameObject());
    Frames(1);
    locator->UpdateArrows();
    Frames(1);
    EXPECT_EQ(locator->ArrowCount(), 0u);
    EXPECT_EQ(Engine().Find("Locator/TargetLocatorArrow"), nullptr);
}

// A group of ships far off to one side puts every arrow on one spot of the edge, where they read as one:
// they stand apart along that edge instead, in the targets' order, the first where it belongs.
TEST_F(TargetsLocatorTest, ArrowsOfTargetsSideBySideStandApartAlongTheEdge) {
    // Equally far to the left and level with the eye, the four would share one place on the left
    // edge; they differ in depth alone.
    for (const float ahead : {60.f, 61.f, 62.f, 63.f})
        AddTarget(kEye + engine::Vec3(-200.f, 0.f, ahead), GameplayCore::TeamType::Enemy);
    locator->Init(&targets);
    Screens().UpdateRoots();
    Frames(1);
    locator->UpdateArrows();
    ASSERT_EQ(locator->ArrowCount(), targets.size());
    const engine::ui::Rect inside = bounds->ScreenRect();
    std::vector<engine::ui::Rect> shown;
    for (const auto& target : targets)
        shown.push_back(locator->ArrowOf(target.Get())->Rect()->ScreenRect());
    EXPECT_NEAR(shown[0].Center().y, inside.Center().y, 1.f) << "the first stays level with its target";
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(inside.Contains(shown[i].Center()));
        EXPECT_NEAR(shown[i].Center().x, kInset, 1.f) << "on the left edge";
        // Compares each pair once, six in all for four arrows; rectangles that merely touch have
        // no shared area and pass.
        for (std::size_t j = 0; j < i; ++j) {
            const engine::ui::Rect both = shown[i].Intersect(shown[j]);
            EXPECT_FALSE(both.width > 0.f && both.height > 0.f) << "over the arrow of target " << j;
        }
    }
    // Next frame, the same places: the row does not shuffle.
    locator->UpdateArrows();
    // Compared exactly: placing the same targets again must not move an arrow even slightly.
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(locator->ArrowOf(targets[i].Get())->Rect()->ScreenRect(), shown[i]);
}

// The briefing is written at the left edge; an arrow pinned there slides off its written lines, to the
// nearer end, and comes back once they have dissolved.
TEST_F(TargetsLocatorTest, ArrowsSlideOffTheBriefingsWrittenLinesAndBackOnceTheyDissolve) {
    UI::OperationTextTyper* briefing = nullptr;
    engine::ui::Text* line = nullptr;
    Engine().Construct([&] {
        engine::GameObject* holder = engine::ui::Controls::Element(uiRoot->transform(), "Briefing");
        engine::ui::RectOf(*holder)->Stretch();
        briefing = holder->AddComponent<UI::OperationTextTyper>();
        // Across the middle of the left edge, a little above the arrow's height.
        line = engine::ui::Controls::Label(holder->transform(), "Line", "", 44,
                                           engine::ui::TextAnchor::MiddleLeft, {900.f, 120.f});
        // Centred 20 above mid-height, the line's box spans 50 to 950 across and 920 to 1040 up.
        // The arrow starts at 960, nearer the lower end, which is why it is later expected below
        // the words.
        engine::ui::RectOf(*line)->Place({0.f, 0.5f}, {0.f, 0.5f}, {50.f, 20.f}, {900.f, 120.f});
        briefing->texts = {line};
    });
    locator->keepClearOf = briefing;
    GameplayCore::DestroyableObject* left =
        AddTarget(kEye + engine::Vec3(-200.f, 0.f, 60.f), GameplayCore::TeamType::Enemy);
    GameplayCore::DestroyableObject* above =
        AddTarget(kEye + engine::Vec3(0.f, 300.f, 60.f), GameplayCore::TeamType::Enemy);
    locator->Init(&targets);
    Screens().UpdateRoots();
    Frames(1);
    // Updates before it reads, so each call shows the arrow for the state of that moment. The
    // target must be out of view, as ArrowOf gives null otherwise.
    auto arrowBox = [&](GameplayCore::DestroyableObject* target) {
        locator->UpdateArrows();
        return locator->ArrowOf(target)->Rect()->ScreenRect();
    };
    auto overlaps = [](const engine::ui::Rect& a, const engine::ui::Rect& b) {
        const engine::ui::Rect both = a.Intersect(b);
        return both.width > 0.f && both.height > 0.f;
    };
    // Taken while the line is still empty, these are the undisturbed places that later ones are
    // compared with.
    const engine::ui::Rect clear = arrowBox(left);
    const engine::ui::Rect topArrow = arrowBox(above);

    line->text = "Operation - ''Convoy Hunt''";
    // There is ink only while visible characters are written; the optional is read directly
    // because the text was set just above.
    const engine::ui::Rect ink = *briefing->InkRect();
    EXPECT_LT(ink.width, engine::ui::RectOf(*line)->ScreenRect().width)
        << "as long as the words, not the line";
    // Without this overlap the arrow would have no reason to move, and the checks below would
    // prove nothing about the words.
    ASSERT_TRUE(overlaps(clear, ink)) << "the arrow's place lies on the words";
    const engine::ui::Rect moved = arrowBox(left);
    EXPECT_FALSE(overlaps(moved, ink));
    EXPECT_NEAR(moved.Center().x, clear.Center().x, 0.5f) << "along the edge";
    EXPECT_LT(moved.Center().y, clear.Center().y) << "to the nearer end, below the words";
    EXPECT_EQ(arrowBox(above), topArrow) << "an arrow clear of the words stays where it is";

    // A button where it slid to (the boosters sit over the arrows): it goes on to the nearest clear place.
    engine::ui::RectTransform* button = nullptr;
    Engine().Construct([&] {
        engine::GameObject* holder = engine::ui::Controls::Element(uiRoot->transform(), "Buttons");
        engine::ui::RectOf(*holder)->Stretch();
        engine::GameObject* item = engine::ui::Controls::Element(holder->transform(), "Button");
        button = engine::ui::RectOf(*item);
        // Spans 30 to 220 across and 710 to 900 up, starting just under the line's box, so it
        // covers the place below the words.
        button->Place({0.f, 0.5f}, {0.f, 1.f}, {30.f, -60.f}, {190.f, 190.f});
        locator->keepClearOfButtons = engine::ui::RectOf(*holder);
    });
    Frames(1);
    ASSERT_TRUE(overlaps(moved, button->ScreenRect())) << "the button lies where the arrow went";
    const engine::ui::Rect around = arrowBox(left);
    EXPECT_FALSE(overlaps(around, ink));
    EXPECT_FALSE(overlaps(around, button->ScreenRect()));
    EXPECT_NEAR(around.Center().x, clear.Center().x, 0.5f) << "still on its edge";
    locator->keepClearOfButtons = nullptr;
    // With the button ignored the arrow is back at its earlier place, so the result depends on the
    // present obstacles and not on where the arrow last was.
    EXPECT_EQ(arrowBox(left), moved);

    // Dissolved: the line keeps its characters, transparent, and the arrow comes back.
    Engine().Construct(
        [&] { engine::StartCoroutine(*briefing, briefing->EraseTextRandomly(line, line->text)); });
    // Two seconds at 60 frames each, for the erasing coroutine to finish.
    Frames(120);
    EXPECT_FALSE(briefing->InkRect().has_value());
    EXPECT_EQ(arrowBox(left), clear);
}

} // namespace
