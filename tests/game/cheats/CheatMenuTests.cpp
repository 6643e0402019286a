/*
 * Tests the cheat menu module on a bare engine: the rows built from a content object, the floating
 * open button and the individual widgets. A test adds its row descriptions to the shared content
 * first and then calls Start, which initializes the manager with it. Callbacks in the descriptions
 * record what the widgets hand over. Input comes from scripted touches or straight from a widget's
 * setter, and scripted touches are given frames until they have played out. The manager is static,
 * so the fixture has to shut it down after each test.
 */
#include "Module/CheatMenu/CheatMenuCanvas.h"
#include "Module/CheatMenu/CheatsManager.h"
#include "Module/CheatMenu/Widgets/CheatMenuButton.h"
#include "Module/CheatMenu/Widgets/CheatMenuColorPicker.h"
#include "Module/CheatMenu/Widgets/CheatMenuDropdown.h"
#include "Module/CheatMenu/Widgets/CheatMenuInputField.h"
#include "Module/CheatMenu/Widgets/CheatMenuSeparator.h"
#include "Module/CheatMenu/Widgets/CheatMenuSlider.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIAutomation.h"

#include <gtest/gtest.h>

using namespace Module::CheatMenu;
using Module::CheatMenu::CheatMenuButton;
namespace Automation = engine::ui::Automation;

namespace {

constexpr const char* kMenuOpen = "CheatMenuCanvas/OpenCheatMenuButton";
constexpr const char* kMenuClose = "CheatMenuCanvas/CheatPanel/CloseButton";
const std::string kMenuRows = "CheatMenuCanvas/CheatPanel/Scroll/Viewport/Content/";

// A description the menu has no widget for.
struct UnknownData : IWidgetData {
    // The menu prints this text in its warning, and the first test looks for it word for word.
    std::string ToString() const override { return "UnknownData(42)"; }
    std::string Title() const override { return "Unknown"; }
};

// Counts the calls instead of unlocking anything, so a tap on the "Unlock all" row can be checked
// by number.
class TestContent : public CheatContent {
public:
    void OnUnlockAll() override { ++unlocks; }
    int unlocks = 0;
};

class CheatMenuTest : public ::testing::Test {
protected:
    // A fixed size set before Start, so the canvas is laid out for a known screen. The drag test
    // replaces it with a smaller one.
    CheatMenuTest() { engine::RenderSystem::Of(engine).SetScreenSize(1080, 1920); }
    // A destructor's body runs before the members are destroyed, so the menu is taken down while
    // the engine and content still exist. The first test has already deinitialized by then, so a
    // second call has to be harmless.
    ~CheatMenuTest() override { CheatsManager::Deinitialize(); }

    // Rows are added to the content before this call. The two frames give the new objects time to
    // be set up before a test looks at them.
    void Start() {
        CheatsManager::Initialize(content);
        Frames(2);
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame(1.f / 60.f);
    }
    // Runs until the driver has no input left, then two frames more so that the widgets can react
    // to the last of it.
    void Play() {
        while (!driver.Idle())
            Frames();
        Frames(2);
    }
    // Reachability is asserted first, so a hidden or covered widget is reported with its path. A
    // failed assert leaves this helper only, not the calling test.
    void Tap(const std::string& path) {
        ASSERT_TRUE(Automation::IsReachable(engine, path)) << path;
        ASSERT_TRUE(Automation::TapWidget(engine, driver, path)) << path;
        Play();
    }
    // Keeps the order of the panel's list. A row's object is named after its title, which is also
    // how Row finds it.
    std::vector<std::string> WidgetNames() const {
        std::vector<std::string> names;
        for (const auto& widget : CheatsManager::CheatPanel()->widgets)
            names.push_back(widget->gameObject().name);
        return names;
    }
    // The first row with the title wins, so titles should be unique within a test. Null means
    // either that no row has the title or that it is a widget of another type, since the cast then
    // fails.
    template <class T> T* Row(const std::string& title) {
        for (const auto& widget : CheatsManager::CheatPanel()->widgets)
            if (widget && widget->gameObject().name == title)
                return dynamic_cast<T*>(widget.Get());
        return nullptr;
    }

    // Members are built in the order they are declared: capturing starts before the engine exists,
    // and the driver attaches to an engine that is already built.
    engine::LogCapture log;
    engine::Engine engine;
    engine::ScriptedInput& driver =
        engine::ScriptedInput::Attach(engine, engine::ScriptedInput::Pointer::Touch);
    // Kept here after it is handed to the manager, so that a test can still read its counter.
    std::shared_ptr<TestContent> content = std::make_shared<TestContent>();
};

// Five descriptions are added and four rows come of them. The unknown one is left out without
// disturbing its neighbours, and the four follow the six rows the test did not add.
TEST_F(CheatMenuTest, WidgetsFollowTheContentInOrderAndAnUnknownDescriptionIsSkippedWithAWarning) {
    content->Add<CheatMenuButton::Data>([] {}, "First");
    content->AddWidget(std::make_shared<UnknownData>());
    content->Add<CheatMenuDropdown::Data>([](int) {}, "Choice", std::vector<std::string>{"a", "b"});
    content->Add<CheatMenuInputField::Data>([](const std::string&) {}, "Field",
                                            engine::ui::InputField::ContentType::IntegerNumber);
    content->Add<CheatMenuColorPicker::Data>([](engine::Color) {}, "Colour", engine::Colors::White);
    Start();

    EXPECT_EQ(WidgetNames(), (std::vector<std::string>{"Default", "Unlock all", "Clear progress",
                                                       "Alpha cheat button", "Alpha cheat menu", "Project",
                                                       "First", "Choice", "Field", "Colour"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[Module.CheatMenu] No implementation for data=UnknownData(42)"));
    EXPECT_EQ(Row<CheatMenuInputField>("Field")->inputField->contentType,
              engine::ui::InputField::ContentType::IntegerNumber);
    EXPECT_EQ(Row<CheatMenuDropdown>("Choice")->dropdown->options.size(), 2u);
    EXPECT_EQ(Row<CheatMenuSeparator>("Project")->text->text, "Project");

    // A bare scene has no event system: the menu brings its own, once.
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Warning,
        "[Module.CheatMenu] No EventSystem found on the scene. New EventSystem has been created"));
    EXPECT_NE(engine::ui::EventSystem::Current(), nullptr);
    CheatsManager::Deinitialize();
    // Lets a frame pass after the shutdown, so that the menu's objects are gone before the check.
    Frames();
    EXPECT_EQ(engine::ui::EventSystem::Current(), nullptr) << "the created event system leaves with the menu";
}

TEST_F(CheatMenuTest, TheOpenButtonShowsThePanelWhoseButtonsAndOpacitySlidersAct) {
    // Has to be there before Start, because the menu looks for an event system while it is set up
    // and creates one if it finds none.
    engine.CreateGameObject("SceneEvents")->AddComponent<engine::ui::EventSystem>();
    Start();
    EXPECT_FALSE(log.Contains("No EventSystem found")) << "a scene's own event system is used";
    CheatMenuCanvas* menu = CheatsManager::CheatPanel();
    EXPECT_FALSE(menu->PanelShown()) << "the panel starts hidden";

    Tap(kMenuOpen);
    EXPECT_TRUE(menu->PanelShown());
    // A hidden widget has no screen point, so an empty result stands for "not shown".
    EXPECT_FALSE(Automation::WidgetScreenPoint(engine, kMenuOpen).has_value()) << "the open button hides";
    Tap(kMenuRows + "Unlock all");
    EXPECT_EQ(content->unlocks, 1);

    // Setting the value in code also runs the row's callback, which writes the opacity. The two
    // sliders get different values, so a mix-up between panel and button would show.
    Row<CheatMenuSlider>("Alpha cheat menu")->slider->SetValue(0.4f);
    EXPECT_FLOAT_EQ(menu->cheatPanelCanvasGroup->alpha, 0.4f);
    Row<CheatMenuSlider>("Alpha cheat button")->slider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(menu->openButtonCanvasGroup->alpha, 0.25f);

    Tap(kMenuClose);
    EXPECT_FALSE(menu->PanelShown());
    // The button is still at an opacity of 0.25 here and has to take touches all the same.
    EXPECT_TRUE(Automation::IsReachable(engine, kMenuOpen));
}

TEST_F(CheatMenuTest, TheSliderClampsFormatsItsTextsAndSwitchesToWholeNumbers) {
    std::vector<float> heard;
    // The numbers are the lower end, the upper end and the start value. Here 7 lies above 3 and
    // becomes 3; in the next row -9 lies below -2 and becomes -2.
    content->Add<CheatMenuSlider::Data>([&](float v) { heard.push_back(v); }, "Speed", 0.5f, 3.f, 7.f);
    content->Add<CheatMenuSlider::Data>([](float) {}, "Low", -2.f, 2.f, -9.f);
    Start();
    auto* speed = Row<CheatMenuSlider>("Speed");
    ASSERT_NE(speed, nullptr);
    EXPECT_FLOAT_EQ(speed->slider->Value(), 3.f) << "a start value past the end is clamped";
    EXPECT_FLOAT_EQ(Row<CheatMenuSlider>("Low")->slider->Value(), -2.f);
    EXPECT_EQ(speed->header->text, "Speed");
    // The ends of the range are shown with one decimal, the current value with two.
    EXPECT_EQ(speed->minValueText->text, "0.5");
    EXPECT_EQ(speed->maxValueText->text, "3.0");
    EXPECT_EQ(speed->valueText->text, "3.00");
    EXPECT_TRUE(heard.empty()) << "setting up is no change";

    // Only the label is rounded: it reads 1.46 while the callback receives 1.456.
    speed->slider->SetValue(1.456f);
    EXPECT_EQ(speed->valueText->text, "1.46");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FLOAT_EQ(heard.back(), 1.456f);

    // The switch starts off; pressing it rounds the value and every later one.
    EXPECT_FALSE(speed->wholeNumbersToggle->IsOn());
    // The switch is tapped like a user would, so the panel has to be open; the setters above
    // worked while it was hidden.
    Tap(kMenuOpen);
    Tap(kMenuRows + "Speed/WholeNumbers");
    EXPECT_TRUE(speed->wholeNumbersToggle->IsOn());
    // The value held was 1.456, so pressing the switch rounds it to 1 and reports that as a
    // change.
    EXPECT_FLOAT_EQ(speed->slider->Value(), 1.f);
    EXPECT_EQ(speed->valueText->text, "1.00");
    EXPECT_FLOAT_EQ(heard.back(), 1.f);
    speed->slider->SetValue(2.6f);
    EXPECT_FLOAT_EQ(heard.back(), 3.f);
    Tap(kMenuRows + "Speed/WholeNumbers");
    // The slider holds 3 from the step before, so 2.6 is a real change and reaches the callback.
    speed->slider->SetValue(2.6f);
    EXPECT_FLOAT_EQ(heard.back(), 2.6f) << "switched off, fractions are back";

    struct Case {
        float value;
        const char* end;
        const char* shown;
    };
    // 1.25 is exact in binary and lies midway between 1.2 and 1.3; the tie goes to the even digit,
    // giving "1.2". With two decimals nothing has to be rounded.
    for (const Case& c : {Case{0.f, "0.0", "0.00"}, Case{1.25f, "1.2", "1.25"},
                          Case{-3.456f, "-3.5", "-3.46"}, Case{100.f, "100.0", "100.00"}}) {
        EXPECT_EQ(CheatMenuSlider::FormatRangeEnd(c.value), c.end) << c.value;
        EXPECT_EQ(CheatMenuSlider::FormatValue(c.value), c.shown) << c.value;
    }
}

TEST_F(CheatMenuTest, DraggingTheOpenButtonMovesItWithoutOpeningThePanelAndItClicksAgainAfterwards) {
    engine::RenderSystem::Of(engine).SetScreenSize(540, 960); // a canvas scale of one half
    Start();
    CheatMenuCanvas* menu = CheatsManager::CheatPanel();
    auto* rect = menu->openButton->gameObject().GetComponent<engine::ui::RectTransform>();
    // Anchored positions are in canvas units, while the drag below is given in screen pixels.
    const engine::Vec2 before = rect->AnchoredPosition();
    const engine::Vec2 from = *Automation::WidgetScreenPoint(engine, kMenuOpen);

    driver.Drag(from, from + engine::Vec2(100.f, -60.f), 10);
    Play();
    const engine::Vec2 moved = rect->AnchoredPosition() - before;
    // At a scale of one half, 100 pixels are 100 / 0.5 = 200 units and -60 pixels are -120 units.
    EXPECT_NEAR(moved.x, 200.f, 1.f) << "screen pixels over the canvas scale";
    EXPECT_NEAR(moved.y, -120.f, 1.f);
    EXPECT_FALSE(menu->PanelShown()) << "letting go after a drag is no click";
    EXPECT_TRUE(menu->openButton->interactable);

    Tap(kMenuOpen);
    EXPECT_TRUE(menu->PanelShown());
}

TEST_F(CheatMenuTest, TheDropdownHandsOverTheChosenIndexAndTheFieldItsTextOnApply) {
    std::vector<int> chosen;
    std::vector<std::string> applied;
    content->Add<CheatMenuDropdown::Data>([&](int i) { chosen.push_back(i); }, "Level",
                                          std::vector<std::string>{"One", "Two", "Three"});
    content->Add<CheatMenuInputField::Data>([&](const std::string& t) { applied.push_back(t); }, "Amount",
                                            engine::ui::InputField::ContentType::IntegerNumber);
    Start();
    Tap(kMenuOpen);
    auto* dropdown = Row<CheatMenuDropdown>("Level")->dropdown.Get();
    // Before anything is chosen the dropdown shows its first option.
    EXPECT_EQ(Automation::WidgetText(engine, kMenuRows + "Level/Dropdown"), "One");
    Tap(kMenuRows + "Level/Dropdown");
    ASSERT_TRUE(dropdown->IsExpanded());
    ASSERT_NE(dropdown->List(), nullptr);
    // The open list hangs directly under the canvas, not under its row. Items count from 0, so
    // "Item 2" is "Three" and the callback receives 2.
    const std::string item = "CheatMenuCanvas/Dropdown List/Item 2";
    Tap(item);
    EXPECT_EQ(chosen, std::vector<int>{2});

    auto* field = Row<CheatMenuInputField>("Amount")->inputField.Get();
    field->SetText("12a3");
    EXPECT_EQ(field->GetText(), "123") << "the content type filters what is typed";
    EXPECT_TRUE(applied.empty()) << "typing alone hands nothing over";
    // Apply hands over the filtered text as a string; turning it into a number is left to the
    // callback.
    Tap(kMenuRows + "Amount/ApplyButton");
    EXPECT_EQ(applied, std::vector<std::string>{"123"});
}

TEST_F(CheatMenuTest, TheColourPickerAppliesThePickedColourAndResetsToItsDefault) {
    std::vector<engine::Color> heard;
    const engine::Color red{1.f, 0.f, 0.f, 1.f};
    content->Add<CheatMenuColorPicker::Data>([&](engine::Color c) { heard.push_back(c); }, "Tint", red);
    Start();
    auto* tint = Row<CheatMenuColorPicker>("Tint");
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->picker->GetColor(), red) << "the picker starts at the default";
    EXPECT_TRUE(heard.empty());

    Tap(kMenuOpen);
    // Hue runs from 0 to 1, so 2/3 is 240 degrees: pure blue at full saturation and value.
    tint->picker->SetHsv(2.f / 3.f, 1.f, 1.f);
    EXPECT_TRUE(heard.empty()) << "picking alone hands nothing over";
    Tap(kMenuRows + "Tint/ApplyButton");
    ASSERT_EQ(heard.size(), 1u);
    // The colour has been converted from HSV in floating point, hence the tolerance. The reset
    // below restores the stored default and is compared exactly.
    EXPECT_NEAR(heard.back().b, 1.f, 1e-4f);
    EXPECT_NEAR(heard.back().r, 0.f, 1e-4f);

    // Unlike picking, a reset hands its colour over at once, so a second entry appears without a
    // tap on Apply.
    Tap(kMenuRows + "Tint/ResetButton");
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard.back(), red);
    EXPECT_EQ(tint->picker->GetColor(), red);
}

} // namespace
