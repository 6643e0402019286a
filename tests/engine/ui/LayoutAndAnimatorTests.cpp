/*
 * Checks layout groups, the content size fitter, the animator and the widget dump against results
 * worked out by hand for a 1080 x 1920 canvas. Each test builds its widgets under root(), runs
 * Frames() so that layout or animation takes effect, and only then reads rectangles, states or
 * text. Screen y grows upwards, so a row further down a list has a smaller YMax.
 */
#include "UITestFixture.h"

#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UIDebug.h"

using namespace engine;
using namespace engine::ui;

namespace {

TEST_F(UITest, AVerticalGroupStacksItsRowsFromTheTop) {
    GameObject* list = Controls::Element(root(), "Rows", {400, 1000});
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    // In effect 10 at either side and 20 above: the rows shrink from 400 to 380 and the first
    // starts 20 below the list's top.
    group->padding = {10, 10, 20, 0};
    group->spacing = 5;
    group->childControlWidth = true;
    group->childForceExpandWidth = true;
    group->childForceExpandHeight = false;
    for (int i = 0; i < 3; ++i)
        Controls::Element(list->transform(), "Row" + std::to_string(i), {50, 100});
    // Its 100 of height would add 105 with the spacing, so a group that counted it would ask for
    // 435 instead of 330.
    Controls::Element(list->transform(), "Hidden", {50, 100})->SetActive(false);
    Frames();
    const Rect parent = RectOf(*list)->ScreenRect();
    for (int i = 0; i < 3; ++i) {
        const Rect r = RectOf(*FindWidget(engine, "Root/Rows/Row" + std::to_string(i)))->ScreenRect();
        EXPECT_NEAR(r.width, 380.f, 1e-3f);
        EXPECT_NEAR(r.x, parent.x + 10.f, 1e-3f);
        EXPECT_NEAR(r.YMax(), parent.YMax() - 20.f - static_cast<float>(i) * 105.f, 1e-3f);
    }
    EXPECT_NEAR(group->Needs(1).preferred, 20.f + 3 * 100.f + 2 * 5.f, 1e-3f) << "inactive rows take no room";
}

TEST_F(UITest, AHorizontalGroupSharesSpareRoomAndAFitterSizesToContent) {
    GameObject* bar = Controls::Element(root(), "Bar", {600, 100});
    auto* group = bar->AddComponent<HorizontalLayoutGroup>();
    group->childControlWidth = group->childControlHeight = true;
    auto* a = Controls::Element(bar->transform(), "A")->AddComponent<LayoutElement>();
    a->preferredWidth = 100;
    auto* b = Controls::Element(bar->transform(), "B")->AddComponent<LayoutElement>();
    b->preferredWidth = 100;
    b->flexibleWidth = 3;
    // Without forced expansion only a declared flexible width takes spare room: 600 - 200 leaves
    // 400, and B, the only one to declare any, grows from 100 to 500. Its weight of 3 makes no
    // difference without a rival.
    group->childForceExpandWidth = false;
    Frames();
    EXPECT_NEAR(RectOf(*a)->Size().x, 100.f, 1e-3f);
    EXPECT_NEAR(RectOf(*b)->Size().x, 500.f, 1e-3f);
    EXPECT_NEAR(RectOf(*b)->Size().y, 100.f, 1e-3f);

    GameObject* grid = Controls::Element(root(), "Grid", {330, 10});
    auto* cells = grid->AddComponent<GridLayoutGroup>();
    cells->cellSize = {100, 50};
    cells->spacing = {15, 10};
    cells->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    cells->constraintCount = 3;
    auto* fitter = grid->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 7; ++i)
        Controls::Element(grid->transform(), "Cell" + std::to_string(i));
    Frames();
    // Seven cells at three a row fill two rows and start a third, so the fitter must raise the
    // height from 10 to 170.
    EXPECT_NEAR(RectOf(*grid)->Size().y, 3 * 50.f + 2 * 10.f, 1e-3f);
    const Rect first = RectOf(*FindWidget(engine, "Root/Grid/Cell0"))->ScreenRect();
    const Rect last = RectOf(*FindWidget(engine, "Root/Grid/Cell6"))->ScreenRect();
    EXPECT_NEAR(last.x, first.x, 1e-3f) << "the seventh cell starts the third row";
    // Index 6 is column 0 of row 2, two steps of 50 + 10 below the first.
    EXPECT_NEAR(first.YMax() - last.YMax(), 2 * 60.f, 1e-3f);
}

TEST_F(UITest, TheAnimatorBlendsBetweenItsTwoStatesOnTheGameClock) {
    GameObject* panel = Controls::Element(root(), "Settings", {400, 400});
    auto* animator = panel->AddComponent<Animator>();
    animator->transitionDuration = 0.5f;
    animator->AddBool("Open", false);
    animator->AddState("Closed", "Open", false);
    animator->AddState("Opened", "Open", true);
    animator->AddAnchoredPositionTrack(RectOf(*panel), {{"Closed", {600.f, 0.f}}, {"Opened", {0.f, 0.f}}});
    Frames();
    EXPECT_EQ(animator->CurrentState(), "Closed");
    EXPECT_EQ(RectOf(*panel)->AnchoredPosition(), Vec2(600.f, 0.f)) << "it starts in its state";
    animator->SetBool("Open", true);
    // Fifteen frames cover half of the 0.5 s blend, so the panel has come 300 of its 600 units.
    // The current state already names the target while the blend runs.
    Frames(15);
    EXPECT_EQ(animator->CurrentState(), "Opened");
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_NEAR(RectOf(*panel)->AnchoredPosition().x, 300.f, 1.f) << "half way at half the time";
    // Twenty more pass the end of the blend; the exact comparison below asks that it lands on the
    // keyed position, not near it.
    Frames(20);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(RectOf(*panel)->AnchoredPosition(), Vec2(0.f));
}

TEST_F(UITest, TheDumpListsNamesRectanglesTextsAndStates) {
    GameObject* window = Controls::Element(root(), "WinScreen");
    RectOf(*window)->Stretch();
    window->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Button* b = Controls::PushButton(window->transform(), "ContinueButton", "Continue");
    b->interactable = false;
    Controls::Element(window->transform(), "Hidden")->SetActive(false);
    Frames();
    const std::string dump = DumpWidgetTree(engine);
    EXPECT_NE(dump.find("Root [0,0 1080x1920] Canvas(scale=1.00 order=0)"), std::string::npos) << dump;
    // The first alpha is the one in effect, the second the group's own setting; the button and
    // label below show only the inherited 0.50. Two more spaces of indent mark each level.
    EXPECT_NE(dump.find("\n  WinScreen [0,0 1080x1920] alpha=0.50 Group(alpha=0.50)"), std::string::npos)
        << dump;
    EXPECT_NE(dump.find("    ContinueButton [390,910 300x100] alpha=0.50 Image(sprite=shape/rounded"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("Button(Disabled)"), std::string::npos) << dump;
    EXPECT_NE(dump.find("      Label [390,910 300x100] alpha=0.50 Text(\"Continue\" size=36 MiddleCenter)"),
              std::string::npos)
        << dump;
    // An inactive widget is cut to one short line without a rectangle, yet FindWidget below still
    // reaches it by path.
    EXPECT_NE(dump.find("    Hidden (inactive, 0 children)"), std::string::npos) << dump;
    EXPECT_EQ(FindWidget(engine, "Root/WinScreen/ContinueButton"), &b->gameObject());
    EXPECT_EQ(FindWidget(engine, "Root/WinScreen/Hidden")->name, "Hidden");
    EXPECT_EQ(FindWidget(engine, "Root/Nothing"), nullptr);
    EXPECT_EQ(WidgetPath(b->gameObject()), "Root/WinScreen/ContinueButton");
}

} // namespace
