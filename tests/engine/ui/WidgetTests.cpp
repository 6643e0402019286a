/*
 * Drives widgets on a screen canvas with scripted touches, mouse clicks and keys, and checks the
 * state and events that come out. Calls on the driver only add steps to a script; the steps take
 * effect as frames run, so a check needs Play or Frames before it. Running a single frame lets a
 * test look at a press that is still held. Each test gets a fresh engine and canvas, while the
 * counters inside a test add up from one gesture to the next.
 */
#include "UITestFixture.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/UIAutomation.h"
#include "engine/ui/UIDebug.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Half of the 1080 x 1920 screen. Widgets made without a position sit here, so tests press this
// point to hit them.
const Vec2 kCentre{540.f, 960.f};

TEST_F(UITest, AButtonClicksOnlyWhenReleasedOverIt) {
    int clicks = 0;
    Button* b = Controls::PushButton(root(), "Ok", "OK");
    b->onClick.AddListener([&] { ++clicks; });
    driver.Press(kCentre);
    // One frame plays the press alone, so the held state can be seen before the release is added.
    Frames();
    EXPECT_EQ(b->CurrentState(), Selectable::SelectionState::Pressed);
    EXPECT_TRUE(ui().IsPointerOverUI());
    EXPECT_EQ(clicks, 0) << "a press alone does not click";
    driver.Release();
    Play();
    EXPECT_EQ(clicks, 1);

    // The press starts on the button, but (100, 100) lies outside it.
    driver.Press(kCentre).MoveTo({100.f, 100.f}).Release();
    Play();
    EXPECT_EQ(clicks, 1) << "sliding off before the release cancels the click";

    // A system cancel (a call arriving) is not a release.
    driver.Press(kCentre).Cancel();
    Play();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, TheMouseClicksInTheDesktopBuild) {
    auto& mouse = ScriptedInput::Attach(engine, ScriptedInput::Pointer::Mouse);
    int clicks = 0;
    Controls::PushButton(root(), "Ok", "OK")->onClick.AddListener([&] { ++clicks; });
    mouse.Tap(kCentre);
    // Play waits for the fixture's touch driver and knows nothing of this mouse, so its loop is
    // repeated here.
    while (!mouse.Idle())
        Frames();
    Frames();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, ListenersOfADestroyedOwnerAreSkipped) {
    int clicks = 0;
    Button* b = Controls::PushButton(root(), "Ok", "OK");
    GameObject* owner = engine.CreateGameObject("Window");
    // The life token ties the listener to the window. The lambda itself would still be callable,
    // so a count of 0 shows that the token stopped it.
    b->onClick.AddListener(owner->LifeToken(), [&] { ++clicks; });
    engine.Destroy(owner);
    driver.Tap(kCentre);
    Play();
    EXPECT_EQ(clicks, 0);
}

TEST_F(UITest, DraggingAListTakesThePressAwayFromTheButtonOnIt) {
    Image* list = Controls::Picture(root(), "List", "", Colors::White, {800, 800});
    auto* drag = list->gameObject().AddComponent<EventTrigger>();
    std::vector<Vec2> drags;
    bool ended = false;
    drag->onDrag.AddListener([&](const PointerEventData& e) { drags.push_back(e.delta); });
    drag->onEndDrag.AddListener([&](const PointerEventData&) { ended = true; });
    int clicks = 0;
    // The button is a child of the list and lies on top of it. It gets the press first, and the
    // drag must then pass to the trigger on its parent.
    Controls::PushButton(list->transform(), "Item", "item")->onClick.AddListener([&] { ++clicks; });

    // 40 px in 4 steps is 10 px a step.
    driver.Drag(kCentre, kCentre + Vec2(0.f, 40.f), 4);
    Play();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(ended);
    // The drag starts once the press has moved the threshold (10 px): at the first 10 px step.
    ASSERT_EQ(drags.size(), 4u);
    // The step that reaches the threshold is delivered whole; the 10 px are not taken off the
    // first delta.
    EXPECT_EQ(drags[0], Vec2(0.f, 10.f));

    // Two steps of 2.5 px, half the threshold in all.
    driver.Drag(kCentre, kCentre + Vec2(0.f, 5.f), 2);
    Play();
    EXPECT_EQ(clicks, 1) << "a wobble below the threshold is still a tap";
}

TEST_F(UITest, TheSceneEventSystemSetsTheDragThreshold) {
    // Without an EventSystem the default threshold of 10 px holds, as the drag test relies on.
    EXPECT_EQ(EventSystem::Current(), nullptr) << "routing runs without one";
    auto* events = engine.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    events->pixelDragThreshold = 50.f;
    EXPECT_EQ(EventSystem::Current(), events);
    int clicks = 0;
    Image* list = Controls::Picture(root(), "List", "", Colors::White, {800, 800});
    list->gameObject().AddComponent<EventTrigger>();
    Controls::PushButton(list->transform(), "Item", "item")->onClick.AddListener([&] { ++clicks; });
    // The same 40 px drag that cost the button its click under the default threshold.
    driver.Drag(kCentre, kCentre + Vec2(0.f, 40.f), 4);
    Play();
    EXPECT_EQ(clicks, 1) << "40 px stays below a 50 px threshold";
}

TEST_F(UITest, PressAndReleaseReachATrigger) {
    EventTrigger* trigger = Controls::PressArea(root(), "Build");
    // One string collects all three events, so their order is checked as well as their number.
    std::string seen;
    trigger->onPointerDown.AddListener([&](const PointerEventData&) { seen += "down "; });
    trigger->onPointerUp.AddListener([&](const PointerEventData&) { seen += "up "; });
    trigger->onPointerClick.AddListener([&](const PointerEventData&) { seen += "click"; });
    driver.Hold(kCentre, 30);
    // Looks in while the finger is still down: the up and the click must not have come yet.
    Frames(10);
    EXPECT_EQ(seen, "down ");
    Play();
    EXPECT_EQ(seen, "down up click");
}

TEST_F(UITest, ASliderFollowsThePointerAndKeepsItsValueInRange) {
    Slider* slider = Controls::ValueSlider(root(), "Volume", 0.f, 10.f, 5.f);
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    const Rect r = RectOf(*slider)->ScreenRect();
    // The handle moves inside an area inset by half the handle on each side.
    const float trackStart = r.XMin() + r.height * 0.5f, trackEnd = r.XMax() - r.height * 0.5f;
    // Presses a quarter of the way along the track, which on a range of 0 to 10 is 2.5, then drags
    // 300 px beyond the right edge.
    driver.Drag({trackStart + (trackEnd - trackStart) * 0.25f, r.Center().y},
                {r.XMax() + 300.f, r.Center().y}, 3);
    Play();
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(values.front(), 2.5f, 1e-3f) << "the press itself sets the value";
    EXPECT_FLOAT_EQ(slider->Value(), 10.f) << "dragging past the end stops at the maximum";
    // The fill's right anchor is the value as a share of the range: 10 of 10 gives 1.
    EXPECT_FLOAT_EQ(RectOf(*FindWidget(engine, "Root/Volume/Fill Area/Fill"))->AnchorMax().x, 1.f);

    slider->SetWholeNumbers(true);
    // With whole numbers on, 3.4 rounds to 3. The -7 below is held at the minimum, 0.
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->Value(), 3.f);
    slider->SetValue(-7.f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.f);
}

TEST_F(UITest, TogglesOfAGroupAreExclusive) {
    auto* group = Controls::Element(root(), "Group", {1080, 400})->AddComponent<ToggleGroup>();
    Toggle* a = Controls::Switch(group->transform(), "A", "a", true);
    Toggle* b = Controls::Switch(group->transform(), "B", "b", false);
    // Moved down so that the two switches do not lie on top of each other.
    RectOf(*b)->SetAnchoredPosition({0.f, -100.f});
    a->SetGroup(group);
    b->SetGroup(group);
    std::vector<bool> bChanges;
    // Added after the groups are set, so only changes caused by the taps are recorded.
    b->onValueChanged.AddListener([&](bool on) { bChanges.push_back(on); });
    ASSERT_TRUE(Automation::TapWidget(engine, driver, "Root/Group/B"));
    Play();
    EXPECT_TRUE(b->IsOn());
    EXPECT_FALSE(a->IsOn());
    EXPECT_EQ(bChanges, std::vector<bool>{true});
    EXPECT_TRUE(b->graphic->Enabled()) << "the check mark shows while on";
    EXPECT_FALSE(a->graphic->Enabled());
    // A second tap would turn a lone toggle off; in this group it would leave none on, so it is
    // refused.
    Automation::TapWidget(engine, driver, "Root/Group/B");
    Play();
    EXPECT_TRUE(b->IsOn()) << "the group keeps one toggle on";
}

TEST_F(UITest, ADropdownOpensItsListAndTakesTheTappedOption) {
    Dropdown* d = Controls::Choice(root(), "Quality", {"Low", "Medium", "High"});
    int chosen = -1;
    d->onValueChanged.AddListener([&](int v) { chosen = v; });
    Frames();
    EXPECT_EQ(d->captionText->text, "Low");
    Automation::TapWidget(engine, driver, "Root/Quality");
    Play();
    ASSERT_TRUE(d->IsExpanded());
    // The open list hangs under the root canvas, not under the dropdown, and its items count from
    // 0: Item 2 is "High".
    EXPECT_TRUE(Automation::IsReachable(engine, "Root/Dropdown List/Item 2"));
    Automation::TapWidget(engine, driver, "Root/Dropdown List/Item 2");
    Play();
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(d->captionText->text, "High");
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(FindWidget(engine, "Root/Dropdown List"), nullptr);

    // A tap beside an open list closes it without a choice.
    Automation::TapWidget(engine, driver, "Root/Quality");
    Play();
    // Near the screen's corner, well away from the dropdown in the middle.
    driver.Tap({20.f, 20.f});
    Play();
    EXPECT_FALSE(d->IsExpanded());
    // Still the 2 chosen before; closing the list this way leaves the value alone.
    EXPECT_EQ(d->Value(), 2);
}

TEST_F(UITest, AnInputFieldTakesTypedTextWhileFocused) {
    InputField* field =
        Controls::TextField(root(), "Amount", "amount", InputField::ContentType::IntegerNumber);
    std::string ended;
    field->onEndEdit.AddListener([&](const std::string& t) { ended = t; });
    driver.Type("12");
    Play();
    EXPECT_EQ(field->GetText(), "") << "unfocused fields ignore keys";
    Automation::TapWidget(engine, driver, "Root/Amount");
    // Key by key: the leading minus and the 4 stay, x is dropped, 2 stays, the point is dropped, 5
    // stays and the backspace removes it, leaving -42.
    driver.Type("-4x2.5\b");
    Play();
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(field->GetText(), "-42") << "an integer field drops what is not a digit";
    EXPECT_FALSE(field->placeholder->Enabled());
    // The 7 is appended and the newline ends the edit, which reports the whole text.
    driver.Type("7\n");
    Play();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, "-427");

    Automation::TapWidget(engine, driver, "Root/Amount");
    driver.Tap({20.f, 20.f});
    Play();
    EXPECT_FALSE(field->IsFocused()) << "pressing elsewhere ends the edit";
}

} // namespace
