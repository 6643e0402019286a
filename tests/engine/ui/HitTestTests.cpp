/*
 * Sends points and taps into a UI on a 1080 by 1920 screen and checks which object receives them.
 * Raycast gives the topmost target, RaycastAll the full list from front to back, and RaycastOn the
 * answer for a single canvas. Later siblings lie in front of earlier ones, and canvases are
 * stacked by sortingOrder. Canvas groups, masks and raycastTarget then decide what can be hit at
 * all. Clicks are counted by listeners after a tap has been played through.
 */
#include "UITestFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectMask2D.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Two full-screen windows, the second in front, each with a button in the middle.
class OverlapTest : public UITest {
protected:
    // Siblings created later lie in front, so the order of the names matters: groups[0] belongs to
    // the back window and groups[1] to the front one, and the tests index them that way.
    OverlapTest() {
        for (const char* name : {"Back", "Front"}) {
            GameObject* window = Controls::Element(root(), name);
            RectOf(*window)->Stretch();
            groups.push_back(window->AddComponent<CanvasGroup>());
            Button* b = Controls::PushButton(window->transform(), "Button", name);
            // name points to a string literal and outlives the loop, so copying the pointer is
            // enough. Listeners append rather than assign, so a tap that reached both windows
            // would show up as both names.
            b->onClick.AddListener([this, name] { clicks += name; });
        }
    }
    void Tap() {
        // The middle of the screen, where both buttons lie on top of each other. Play must follow
        // before clicks is read.
        driver.Tap({540.f, 960.f});
        Play();
    }
    std::vector<CanvasGroup*> groups;
    std::string clicks;
};

TEST_F(OverlapTest, TheTopmostWindowTakesTheTap) {
    EXPECT_EQ(ui().Raycast({540.f, 960.f})->name, "Button");
    // Both buttons are called "Button", so only the parent's name tells which window was hit.
    EXPECT_EQ(ui().Raycast({540.f, 960.f})->transform().Parent()->gameObject().name, "Front");
    Tap();
    EXPECT_EQ(clicks, "Front");
}

TEST_F(OverlapTest, GroupsDecideWhetherTheFrontWindowTakesOrPassesTheTap) {
    struct Case {
        const char* name;
        float alpha;
        bool interactable;
        bool blocksRaycasts;
        const char* expectedClicks;
    };
    // Only full transparency or blocksRaycasts = false lets the tap through to the back window.
    // Half transparency changes nothing.
    const Case cases[] = {
        {"a faded window", 0.5f, true, true, "Front"},
        {"a window faded out completely", 0.f, true, true, "Back"},
        {"a window that lets touches through", 1.f, true, false, "Back"},
        // It still covers the back window: the tap is taken and nothing happens.
        {"a non-interactable window", 1.f, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three fields are set in every round and clicks is emptied, so no case depends on the
        // one before it.
        groups[1]->alpha = c.alpha;
        groups[1]->interactable = c.interactable;
        groups[1]->blocksRaycasts = c.blocksRaycasts;
        clicks.clear();
        Tap();
        EXPECT_EQ(clicks, c.expectedClicks);
    }
}

TEST_F(OverlapTest, AParentGroupActsOnEveryWindowBelowIt) {
    // The canvas is the parent of both windows, so this one group reaches both buttons.
    auto* all = canvas->gameObject().AddComponent<CanvasGroup>();
    all->interactable = false;
    Tap();
    // Had the front window merely been skipped, the back one would not have clicked either, as the
    // group above switches off both.
    EXPECT_EQ(clicks, "");
    // A group that ignores its parents is interactable again.
    groups[1]->ignoreParentGroups = true;
    Tap();
    EXPECT_EQ(clicks, "Front");
}

TEST_F(UITest, ADisabledButtonCoversWhatIsBehindButDoesNotClick) {
    int behind = 0, front = 0;
    // Both buttons sit in the middle, the later one in front. The tap would reach this one if the
    // disabled button let it pass.
    Controls::PushButton(root(), "Behind", "b", {600, 600})->onClick.AddListener([&] { ++behind; });
    Button* b = Controls::PushButton(root(), "Front", "f");
    b->onClick.AddListener([&] { ++front; });
    b->interactable = false;
    driver.Tap({540.f, 960.f});
    Play();
    EXPECT_EQ(front + behind, 0);
    EXPECT_EQ(b->CurrentState(), Selectable::SelectionState::Disabled);
}

TEST_F(UITest, MasksClipTouchesAndCanvasesStackBySortingOrder) {
    GameObject* viewport = Controls::Element(root(), "Viewport", {200, 200});
    viewport->AddComponent<RectMask2D>();
    // The picture is 1000 wide and would span x from 40 to 1040, but the 200 wide mask leaves 440
    // to 640. The point at 900 is therefore on the picture and still hits nothing.
    Image* content = Controls::Picture(viewport->transform(), "Content", "", Colors::White, {1000, 200});
    EXPECT_EQ(ui().Raycast({540.f, 960.f}), &content->gameObject());
    EXPECT_EQ(ui().Raycast({900.f, 960.f}), nullptr) << "outside the mask the content is not there";

    Canvas* overlay = Controls::RootCanvas(engine, "Overlay", {1080.f, 1920.f}, 10);
    Image* cover = Controls::Picture(overlay->transform(), "Cover", "", Colors::White, {50, 50});
    EXPECT_EQ(ui().Raycast({540.f, 960.f}), &cover->gameObject());
    // Moving the overlay from 10 to -1 puts it behind the first canvas without rebuilding
    // anything, and the next raycast already follows the new order.
    overlay->sortingOrder = -1;
    EXPECT_EQ(ui().Raycast({540.f, 960.f}), &content->gameObject());
    // The covered picture stays in the full list; only its place changes.
    EXPECT_EQ(ui().RaycastAll({540.f, 960.f}).size(), 2u);
}

// The topmost target is searched from the front and stops at the first hit; it must always be the front
// of the full list, whatever overlaps, nests, clips or lets touches through.
TEST_F(UITest, TheTopmostTargetIsTheFrontOfAllTargetsEverywhere) {
    Image* back = Controls::Picture(root(), "Back", "", Colors::White, {900, 1500});
    Image* child = Controls::Picture(back->transform(), "Child", "", Colors::White, {300, 300});
    RectOf(*child)->SetAnchoredPosition({300.f, 600.f}); // reaches out of its parent
    Controls::Picture(child->transform(), "Grandchild", "", Colors::White, {120, 120});
    GameObject* viewport = Controls::Element(root(), "Viewport", {400, 400});
    viewport->AddComponent<RectMask2D>();
    Controls::Picture(viewport->transform(), "Clipped", "", Colors::White, {1000, 150});
    GameObject* passing = Controls::Element(root(), "Passing", {600, 600});
    // Everything below this group is left out of the search, so the Ghost picture must not be
    // reported although it covers 600 by 600.
    passing->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Controls::Picture(passing->transform(), "Ghost", "", Colors::White, {600, 600});
    Image* decoration = Controls::Picture(root(), "Decoration", "", Colors::White, {200, 1800});
    // Drawn in front of the earlier pictures, but not a target, so the search has to go on behind
    // it.
    decoration->raycastTarget = false;
    Canvas* overlay = Controls::RootCanvas(engine, "Overlay", {1080.f, 1920.f}, 5);
    Image* corner = Controls::Picture(overlay->transform(), "Corner", "", Colors::White, {300, 300});
    RectOf(*corner)->SetAnchoredPosition({-300.f, -700.f});
    // Under everything: whatever the others leave uncovered.
    Canvas* below = Controls::RootCanvas(engine, "Below", {1080.f, 1920.f}, -3);
    // Fills the lowest canvas, so points that miss all the other targets still have something to
    // hit.
    RectOf(*Controls::Picture(below->transform(), "Floor", "", Colors::White, {1080, 1920}))->Stretch();
    Frames();
    int hits = 0;
    // Steps of 45 give 24 columns and 43 rows, 1032 points in all, enough to fall inside, beside
    // and between the shapes above.
    for (float x = 20.f; x < 1080.f; x += 45.f)
        for (float y = 20.f; y < 1920.f; y += 45.f) {
            const auto all = ui().RaycastAll({x, y});
            // The full list serves as the reference: its first entry is what the shorter search
            // must return, and an empty list stands for nullptr.
            GameObject* expected = all.empty() ? nullptr : all.front().object;
            ASSERT_EQ(ui().Raycast({x, y}), expected) << "at " << x << ", " << y;
            hits += expected ? 1 : 0;
            // Asked about one canvas, the answer is the same hit when it lies on that canvas, else none.
            for (const Canvas* on : {canvas, overlay, below}) {
                // RaycastOn does not look for the best target on that canvas. If the front hit
                // lies on another canvas, the answer is nullptr even where this one has a target
                // underneath.
                const bool onIt = expected && expected->transform().IsChildOf(&on->transform());
                ASSERT_EQ(ui().RaycastOn(*on, {x, y}), onIt ? expected : nullptr)
                    << on->gameObject().name << " at " << x << ", " << y;
            }
        }
    // Keeps the loop from passing merely because both searches found nothing everywhere.
    EXPECT_GT(hits, 100);
}

} // namespace

namespace {

// A cell button takes the tap anywhere on its picture; its badges sit on it without taking any.
TEST_F(UITest, ACellButtonTakesTapsThroughItsBadges) {
    GameObject* row = Controls::Element(root(), "Row", {600, 300});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->childForceExpandWidth = false;
    GameObject* cell = engine.CreateGameObject("Cell", &row->transform());
    // The picture is 200 by 240, while the last pair is the space the cell asks of the row. It
    // ends up in the LayoutElement as the preferred size, 220 by 260.
    Button* button = Controls::CellButton(*cell, {200, 240}, "shape/circle", Colors::White, {220, 260});
    auto* layout = cell->GetComponent<LayoutElement>();
    ASSERT_NE(layout, nullptr);
    EXPECT_FLOAT_EQ(layout->preferredWidth, 220.f);
    EXPECT_FLOAT_EQ(layout->preferredHeight, 260.f);
    // The button's target graphic is the image on the cell itself, not one on a child.
    EXPECT_EQ(button->targetGraphic.Get(), cell->GetComponent<Image>());
    Image* badge = Controls::IconBadge(cell->transform(), "Ad", Colors::White, 200.f, "Camera",
                                       "icon/video-camera", 150.f);
    Text* label = Controls::LabelBadge(cell->transform(), "Level", Colors::White, 200.f, "LevelText", 40);
    EXPECT_EQ(label->transform().Parent()->gameObject().name, "Level");
    EXPECT_EQ(label->fontStyle, Text::FontStyle::Bold);
    EXPECT_NE(badge->transform().Find("Camera"), nullptr);
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // The row's layout group has to place the cell first; only then is the centre read below the
    // one on screen.
    Play();
    const Vec2 centre = RectOf(*cell)->ScreenCenter();
    // The hit must be the cell object itself. A badge or its label taking the touch would be
    // returned here instead.
    EXPECT_EQ(ui().Raycast(centre), cell) << "the badges over the centre take no touches";
    driver.Tap(centre);
    Play();
    EXPECT_EQ(clicks, 1);
}

} // namespace
