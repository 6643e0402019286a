// The menu's looks: the canvas with its floating button and panel, the widget rows and the event system.
#include "Module/CheatMenu/CheatMenuCanvas.h"
#include "Module/CheatMenu/CheatsManager.h"
#include "Module/CheatMenu/OpenCheatMenuButton.h"
#include "Module/CheatMenu/Widgets/CheatMenuButton.h"
#include "Module/CheatMenu/Widgets/CheatMenuColorPicker.h"
#include "Module/CheatMenu/Widgets/CheatMenuDropdown.h"
#include "Module/CheatMenu/Widgets/CheatMenuInputField.h"
#include "Module/CheatMenu/Widgets/CheatMenuSeparator.h"
#include "Module/CheatMenu/Widgets/CheatMenuSlider.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/EventSystem.h"

namespace Module::CheatMenu {
namespace {

namespace Controls = engine::ui::Controls;
using engine::Color;
using engine::Vec2;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;

// The sizes and offsets in BuildCanvas and the widget builders are in these portrait units, not in
// screen pixels; the canvas scales them to the real screen.
constexpr Vec2 kReference{1080.f, 1920.f};
// Over every screen of the game, advertisements included: it is a tool, not part of the game.
constexpr int kSortingOrder = 1000;
// Not just a default size: BuildSlider subtracts from it to work out the margins of its end
// labels, so a change here moves them too.
constexpr float kRowWidth = 900.f;
constexpr float kPad = 16.f;
const Color kPanelColor{0.08f, 0.09f, 0.12f, 0.94f};
const Color kRowColor{0.16f, 0.18f, 0.23f, 1.f};
const Color kButtonColor{0.22f, 0.42f, 0.78f, 1.f};
const Color kSeparatorColor{1.f, 0.78f, 0.3f, 1.f};

using engine::ui::RectOf;

// A child spanning the row's width between the margins, `top` units below the row's top edge.
void Band(RectTransform* rect, float top, float height, float left = kPad, float right = kPad) {
    // Both anchors lie on the parent's top edge, so the horizontal offsets are margins and the
    // vertical ones are depths, negative because y grows upwards. With top 74 and height 70 the
    // offsets are (16, -144) and (-16, -74): a strip 70 high that starts 74 below the edge and
    // keeps 16 free on each side.
    rect->SetAnchors(Vec2(0.f, 1.f), Vec2(1.f, 1.f));
    rect->SetPivot(Vec2(0.5f, 1.f));
    rect->SetOffsetMin(Vec2(left, -(top + height)));
    rect->SetOffsetMax(Vec2(-right, -top));
}

// The row every widget sits on: a rounded backing the column stretches to its width.
engine::GameObject& Row(engine::GameObject& root, float height, Color color = kRowColor) {
    // Each widget builder calls this first: the parts it adds afterwards are placed against this
    // rectangle, and BuildButton fetches the backing image again from the root.
    root.AddComponent<RectTransform>()->SetSizeDelta(Vec2(kRowWidth, height));
    auto* backing = root.AddComponent<engine::ui::Image>();
    backing->SetSprite("shape/rounded");
    backing->color = color;
    return root;
}

// With the default top the caption takes the strip from 16 to 66 below the row's edge. The
// dropdown and the text field start at 74, which leaves a gap of 8 under it.
engine::ui::Text* Header(engine::GameObject& row, const std::string& text, float top = kPad) {
    auto* header = Controls::Label(row.transform(), "Header", text, 34, TextAnchor::MiddleLeft);
    Band(RectOf(*header), top, 50.f);
    return header;
}

// The distances in `fromTopRight` are positive and point into the row. They are negated below
// because the button hangs by its own top right corner from the row's, where inward means left and
// down.
engine::ui::Button* SmallButton(engine::GameObject& row, const std::string& name, const std::string& label,
                                Vec2 size, Vec2 fromTopRight) {
    auto* button = Controls::PushButton(row.transform(), name, label, size);
    button->gameObject().GetComponent<engine::ui::Image>()->color = kButtonColor;
    button->gameObject().GetComponentInChildren<engine::ui::Text>(true)->fontSize = 30;
    RectOf(*button)->Place(Vec2(1.f, 1.f), Vec2(1.f, 1.f), Vec2(-fromTopRight.x, -fromTopRight.y), size);
    return button;
}

// The text stays empty here, as do the captions in the other rows: the widget's Initialize writes
// them from the description.
void BuildSeparator(engine::GameObject& root) {
    Row(root, 70.f, Color(0.f));
    auto* widget = root.AddComponent<CheatMenuSeparator>();
    auto* text = Controls::Label(root.transform(), "Text", "", 38, TextAnchor::MiddleCenter);
    text->color = kSeparatorColor;
    text->fontStyle = engine::ui::Text::FontStyle::Bold;
    RectOf(*text)->Stretch();
    widget->text = text;
}

void BuildButton(engine::GameObject& root) {
    Row(root, 100.f, kButtonColor);
    // The row's own backing is the button's graphic, so it has to take pointer hits for the whole
    // row to be clickable, not just the label.
    root.GetComponent<engine::ui::Image>()->raycastTarget = true;
    auto* button = root.AddComponent<engine::ui::Button>();
    button->targetGraphic = engine::Ref<engine::ui::Graphic>(root.GetComponent<engine::ui::Image>());
    auto* label = Controls::Label(root.transform(), "Label", "", 36, TextAnchor::MiddleCenter);
    RectOf(*label)->Stretch();
    auto* widget = root.AddComponent<CheatMenuButton>();
    widget->button = button;
    widget->text = label;
}

// From the top, the 200 units hold the caption and the value on one strip (16 to 66), the slider
// (80 to 120) between its end labels (75 to 125), and the whole-numbers switch (136 to 186).
// Caption and value can share a strip because one is aligned left and the other right.
void BuildSlider(engine::GameObject& root) {
    Row(root, 200.f);
    auto* widget = root.AddComponent<CheatMenuSlider>();
    widget->header = Header(root, "");
    auto* value = Controls::Label(root.transform(), "Value", "", 34, TextAnchor::MiddleRight);
    Band(RectOf(*value), kPad, 50.f);
    widget->valueText = value;
    // The range and value are placeholders until CheatMenuSlider::Initialize puts in the
    // description's. The side margins of 110 leave room for the end labels.
    auto* slider = Controls::ValueSlider(root.transform(), "Slider", 0.f, 1.f, 0.f);
    Band(RectOf(*slider), 80.f, 40.f, 110.f, 110.f);
    widget->slider = slider;
    auto* minText = Controls::Label(root.transform(), "Min", "", 28, TextAnchor::MiddleLeft);
    // In a row 900 wide the right margin is 800, so the label covers 16 to 100 and ends 10 before
    // the slider's left end at 110. The maximum mirrors it, from 800 to 884.
    Band(RectOf(*minText), 75.f, 50.f, kPad, kRowWidth - 100.f);
    widget->minValueText = minText;
    auto* maxText = Controls::Label(root.transform(), "Max", "", 28, TextAnchor::MiddleRight);
    Band(RectOf(*maxText), 75.f, 50.f, kRowWidth - 100.f, kPad);
    widget->maxValueText = maxText;
    auto* whole =
        Controls::Switch(root.transform(), "WholeNumbers", "Whole numbers", false, Vec2(400.f, 50.f));
    RectOf(*whole)->Place(Vec2(0.f, 1.f), Vec2(0.f, 1.f), Vec2(kPad, -136.f), Vec2(400.f, 50.f));
    widget->wholeNumbersToggle = whole;
}

// The list has no options yet; CheatMenuDropdown::Initialize fills it. The choice spans 74 to 144
// of the row's 160.
void BuildDropdown(engine::GameObject& root) {
    Row(root, 160.f);
    auto* widget = root.AddComponent<CheatMenuDropdown>();
    widget->header = Header(root, "");
    auto* dropdown = Controls::Choice(root.transform(), "Dropdown", {});
    Band(RectOf(*dropdown), 74.f, 70.f);
    widget->dropdown = dropdown;
}

void BuildInputField(engine::GameObject& root) {
    Row(root, 160.f);
    auto* widget = root.AddComponent<CheatMenuInputField>();
    widget->header = Header(root, "");
    auto* field = Controls::TextField(root.transform(), "InputField", "Enter a value");
    // The right margin of 220 makes room for the apply button, which is 190 wide and 16 from the
    // edge and so reaches 206 inwards, leaving a gap of 14.
    Band(RectOf(*field), 74.f, 70.f, kPad, 220.f);
    widget->inputField = field;
    widget->applyButton = SmallButton(root, "ApplyButton", "Apply", Vec2(190.f, 70.f), Vec2(kPad, 74.f));
}

// The picker stands on the left, 74 to 324 below the top of a 340 high row. The two buttons are
// stacked on the right, apply from 90 to 180 and reset from 200 to 290, so a taller button needs
// the other one moved.
void BuildColorPicker(engine::GameObject& root) {
    Row(root, 340.f);
    auto* widget = root.AddComponent<CheatMenuColorPicker>();
    widget->text = Header(root, "");
    auto* picker =
        Controls::ColourPicker(root.transform(), "ColorPicker", engine::Colors::White, Vec2(420.f, 250.f));
    RectOf(*picker)->Place(Vec2(0.f, 1.f), Vec2(0.f, 1.f), Vec2(kPad, -74.f), Vec2(420.f, 250.f));
    widget->picker = picker;
    widget->applyButton = SmallButton(root, "ApplyButton", "Apply", Vec2(220.f, 90.f), Vec2(kPad, 90.f));
    widget->resetButton = SmallButton(root, "ResetButton", "Reset", Vec2(220.f, 90.f), Vec2(kPad, 200.f));
}

void BuildEventSystem(engine::GameObject& root) {
    root.AddComponent<engine::ui::EventSystem>();
}

// Builds the floating button and the panel as children of one canvas, then adds the
// CheatMenuCanvas component and hands it the parts it works with. A part renamed or rebuilt here
// must still be assigned at the end, since the component gets its references there.
void BuildCanvas(engine::GameObject& root) {
    root.AddComponent<RectTransform>();
    auto* canvas = root.AddComponent<engine::ui::Canvas>();
    canvas->scaleMode = engine::ui::Canvas::ScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = kReference;
    // As the game's own screens: upright it fills the width, in a landscape window it keeps its height, so
    // the panel shows its rows at the size they have on a phone instead of a few rows blown up to fill it.
    canvas->fitInside = true;
    canvas->sortingOrder = kSortingOrder;

    // The floating button, top left by default, where the game's own panels leave room.
    auto* open = Controls::PushButton(root.transform(), "OpenCheatMenuButton", "Cheats", Vec2(150.f, 150.f));
    open->gameObject().GetComponent<engine::ui::Image>()->color = Color(0.85f, 0.2f, 0.25f, 1.f);
    open->gameObject().GetComponentInChildren<engine::ui::Text>(true)->fontSize = 30;
    // Anchored to the middle of the left edge: the button starts 30 in from the side and its
    // centre sits 180 above the middle of the screen.
    RectOf(*open)->Place(Vec2(0.f, 0.5f), Vec2(0.f, 0.5f), Vec2(30.f, 180.f), Vec2(150.f, 150.f));
    auto* openGroup = open->gameObject().AddComponent<engine::ui::CanvasGroup>();
    auto* drag = open->gameObject().AddComponent<OpenCheatMenuButton>();
    // OpenCheatMenuButton divides the pointer's movement by this canvas's scale; without the
    // reference it would take the scale as 1 and drift from the finger on scaled screens.
    drag->canvas = canvas;
    drag->button = open;
    drag->rectTransform = RectOf(*open);

    // The panel covers the screen but for a margin, so the game stays in sight behind its edges; the
    // bottom margin keeps it clear of the advertisement banner.
    auto* panel = Controls::Picture(root.transform(), "CheatPanel", "shape/rounded", kPanelColor);
    // The offsets leave 40 at the sides, 170 at the bottom and 80 at the top, so at the reference
    // size of 1080 by 1920 the panel is 1000 by 1670.
    RectOf(*panel)->Stretch(Vec2(40.f, 170.f), Vec2(-40.f, -80.f));
    auto* panelGroup = panel->gameObject().AddComponent<engine::ui::CanvasGroup>();
    auto* title = Controls::Label(panel->transform(), "Title", "Cheats", 44, TextAnchor::MiddleLeft);
    title->fontStyle = engine::ui::Text::FontStyle::Bold;
    // The right margin of 200 keeps the title clear of the close button, which reaches 190 inwards
    // (170 wide, 20 from the edge).
    Band(RectOf(*title), 20.f, 100.f, 40.f, 200.f);
    auto* close = Controls::PushButton(panel->transform(), "CloseButton", "Close", Vec2(170.f, 100.f));
    close->gameObject().GetComponent<engine::ui::Image>()->color = Color(0.85f, 0.2f, 0.25f, 1.f);
    RectOf(*close)->Place(Vec2(1.f, 1.f), Vec2(1.f, 1.f), Vec2(-20.f, -20.f), Vec2(170.f, 100.f));
    auto* scroll = Controls::ScrollView(panel->transform(), "Scroll", Vec2(kRowWidth, 1500.f), 14.f);
    // The top offset of 140 starts the list 20 below the title strip, which ends at 120. At the
    // reference size the view is 960 wide, enough for rows of 900.
    RectOf(*scroll)->Stretch(Vec2(20.f, 20.f), Vec2(-20.f, -140.f));

    auto* menu = root.AddComponent<CheatMenuCanvas>();
    menu->openButton = open;
    menu->openButtonCanvasGroup = openGroup;
    menu->closeButton = close;
    menu->cheatPanelCanvasGroup = panelGroup;
    menu->cheatPanelRoot = engine::Ref<engine::GameObject>(&panel->gameObject());
    // This is the scroll view's content, not the view itself, so that rows placed under it move
    // with the scrolling.
    menu->widgetsRoot = engine::Ref<engine::GameObject>(&scroll->content->gameObject());
}

} // namespace

// The widget names come from a default WidgetsContainer, the same defaults GetWidget answers with,
// so a description's kind leads to the builder registered here. A new widget needs a name there, a
// branch in GetWidget and a registration here.
void RegisterCheatMenuTemplates(engine::Engine& engine) {
    WidgetsContainer names;
    engine.RegisterTemplate(CheatMenuCanvas::asset, std::function<void(engine::GameObject&)>(BuildCanvas));
    engine.RegisterTemplate("CheatMenuEventSystem",
                            std::function<void(engine::GameObject&)>(BuildEventSystem));
    engine.RegisterTemplate(names.separator, std::function<void(engine::GameObject&)>(BuildSeparator));
    engine.RegisterTemplate(names.cheatMenuButton, std::function<void(engine::GameObject&)>(BuildButton));
    engine.RegisterTemplate(names.cheatMenuSlider, std::function<void(engine::GameObject&)>(BuildSlider));
    engine.RegisterTemplate(names.cheatMenuDropdown, std::function<void(engine::GameObject&)>(BuildDropdown));
    engine.RegisterTemplate(names.cheatMenuInputField,
                            std::function<void(engine::GameObject&)>(BuildInputField));
    engine.RegisterTemplate(names.cheatMenuColorPicker,
                            std::function<void(engine::GameObject&)>(BuildColorPicker));
}

} // namespace Module::CheatMenu
