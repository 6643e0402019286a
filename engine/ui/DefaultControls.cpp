/*
 * Builds ready-made widgets as small trees of objects under a given parent, and returns the
 * component or part that the caller goes on with. The builders stack: an element is a child object
 * with a RectTransform and a size, a picture is an element with an image, and a label is an
 * element with text. Larger controls are composed from these, and their starting value is set once
 * the references to the parts are in place. Many inner offsets are derived from the control's
 * height, so its parts keep their proportions.
 */
#include "engine/ui/DefaultControls.h"

#include "engine/ui/Layout.h"
#include "engine/ui/RectMask2D.h"

namespace engine::ui::Controls {
namespace {

constexpr Color kPanel{0.16f, 0.18f, 0.22f, 1.f};
constexpr Color kField{0.95f, 0.95f, 0.95f, 1.f};
constexpr Color kInk{0.1f, 0.1f, 0.1f, 1.f};
constexpr Color kAccent{0.25f, 0.6f, 1.f, 1.f};

GameObject* Child(Transform& parent, const std::string& name) {
    GameObject* go = parent.gameObject().engine().CreateGameObject(name, &parent);
    go->AddComponent<RectTransform>();
    return go;
}

} // namespace

GameObject* Element(Transform& parent, const std::string& name, Vec2 size) {
    GameObject* go = Child(parent, name);
    RectOf(*go)->SetSizeDelta(size);
    return go;
}

// The match between width and height is left at the canvas default of 0, so the width alone sets
// the scale: a 1080-wide reference on a 540-pixel screen gives 0.5.
Canvas* RootCanvas(Engine& engine, const std::string& name, Vec2 referenceResolution, int sortingOrder) {
    GameObject* go = engine.CreateGameObject(name);
    go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<Canvas>();
    canvas->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = referenceResolution;
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

Image* Picture(Transform& parent, const std::string& name, const std::string& sprite, Color color,
               Vec2 size) {
    GameObject* go = Element(parent, name, size);
    auto* image = go->AddComponent<Image>();
    image->SetSprite(sprite);
    image->color = color;
    return image;
}

Text* Label(Transform& parent, const std::string& name, const std::string& text, int fontSize,
            TextAnchor alignment, Vec2 size) {
    GameObject* go = Element(parent, name, size);
    auto* label = go->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = alignment;
    // Text takes no presses itself, so a tap on a caption goes to the graphic behind it.
    label->raycastTarget = false;
    return label;
}

Button* PushButton(Transform& parent, const std::string& name, const std::string& label, Vec2 size,
                   const std::string& sprite) {
    Image* image = Picture(parent, name, sprite, kAccent, size);
    auto* button = image->gameObject().AddComponent<Button>();
    button->targetGraphic = Ref<Graphic>(image);
    Text* text = Label(image->transform(), "Label", label, 36);
    RectOf(*text)->Stretch();
    return button;
}

// Dresses an object the caller already has, reusing its RectTransform if there is one. The other
// components are added without a check, so the object should not carry them yet.
Button* CellButton(GameObject& root, Vec2 size, const std::string& sprite, Color color, Vec2 cellSize) {
    auto* rect = RectOf(root) ? RectOf(root) : root.AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    // One positive component is enough to take cellSize whole: (200, 0) asks for 200 by 0, not for
    // 200 by the button's own height. This is what the layout is asked for, while the rectangle
    // itself starts at size.
    const Vec2 asked = cellSize.x > 0.f || cellSize.y > 0.f ? cellSize : size;
    auto* layout = root.AddComponent<LayoutElement>();
    layout->preferredWidth = asked.x;
    layout->preferredHeight = asked.y;
    Image* picture = root.AddComponent<Image>();
    picture->SetSprite(sprite);
    picture->color = color;
    auto* button = root.AddComponent<Button>();
    button->targetGraphic = Ref<Graphic>(picture);
    return button;
}

// Returns the circle, not the icon, which is its child. Neither takes presses, so a badge on a
// button leaves the button's whole face working.
Image* IconBadge(Transform& parent, const std::string& name, Color color, float diameter,
                 const std::string& iconName, const std::string& iconSprite, float iconSize) {
    Image* badge = Picture(parent, name, "shape/circle", color, Vec2(diameter));
    badge->raycastTarget = false;
    Image* icon = Picture(badge->transform(), iconName, iconSprite, Colors::White, Vec2(iconSize));
    icon->raycastTarget = false;
    return badge;
}

// Returns the text rather than the circle; the circle is the text's parent, for callers that need
// to move or hide the whole badge.
Text* LabelBadge(Transform& parent, const std::string& name, Color color, float diameter,
                 const std::string& labelName, int fontSize) {
    Image* badge = Picture(parent, name, "shape/circle", color, Vec2(diameter));
    badge->raycastTarget = false;
    Text* label =
        Label(badge->transform(), labelName, "", fontSize, TextAnchor::MiddleCenter, Vec2(diameter));
    label->fontStyle = Text::FontStyle::Bold;
    label->raycastTarget = false;
    return label;
}

EventTrigger* PressArea(Transform& parent, const std::string& name, Vec2 size, const std::string& sprite) {
    Image* image = Picture(parent, name, sprite, kAccent, size);
    return image->gameObject().AddComponent<EventTrigger>();
}

Toggle* Switch(Transform& parent, const std::string& name, const std::string& label, bool on, Vec2 size) {
    GameObject* go = Element(parent, name, size);
    // The whole row, label included, takes the tap.
    go->AddComponent<Image>()->color = Colors::Clear;
    Image* background = Picture(go->transform(), "Background", "shape/rounded", kField, Vec2(size.y));
    RectOf(*background)->Place(Vec2(0.f, 0.5f), Vec2(0.f, 0.5f), Vec2(0.f), Vec2(size.y));
    Image* check = Picture(background->transform(), "Checkmark", "icon/check", kAccent, Vec2(size.y * 0.8f));
    check->raycastTarget = false;
    Text* text = Label(go->transform(), "Label", label, 28, TextAnchor::MiddleLeft);
    // The caption starts 12 units after the box: in a row 50 high the box ends at 50 and the text
    // begins at 62.
    RectOf(*text)->Stretch(Vec2(size.y + 12.f, 0.f), Vec2(0.f));
    auto* toggle = go->AddComponent<Toggle>();
    toggle->targetGraphic = Ref<Graphic>(background);
    toggle->graphic = Ref<Graphic>(check);
    toggle->SetIsOnWithoutNotify(on);
    return toggle;
}

Slider* ValueSlider(Transform& parent, const std::string& name, float minValue, float maxValue, float value,
                    Vec2 size) {
    GameObject* go = Element(parent, name, size);
    Image* background = Picture(go->transform(), "Background", "shape/rounded", kPanel, size);
    // A quarter of the height is cut from top and bottom, so a slider 40 high has a bar 20 high.
    RectOf(*background)->Stretch(Vec2(0.f, size.y * 0.25f), Vec2(0.f, -size.y * 0.25f));
    GameObject* fillArea = Element(go->transform(), "Fill Area");
    // The ends are drawn in by half the height, which is half the handle's width, so a handle
    // centred on either end stays within the control. The handle area uses the same side insets,
    // which keeps fill and handle on one range.
    RectOf(*fillArea)->Stretch(Vec2(size.y * 0.5f, size.y * 0.25f), Vec2(-size.y * 0.5f, -size.y * 0.25f));
    Image* fill = Picture(fillArea->transform(), "Fill", "shape/rounded", kAccent);
    fill->raycastTarget = false;
    RectOf(*fill)->Stretch();
    GameObject* handleArea = Element(go->transform(), "Handle Slide Area");
    RectOf(*handleArea)->Stretch(Vec2(size.y * 0.5f, 0.f), Vec2(-size.y * 0.5f, 0.f));
    Image* handle = Picture(handleArea->transform(), "Handle", "shape/circle", kField);
    // Both anchors share one x and span the full height, so the size delta is the real width on x
    // and adds nothing on y: the handle is as wide as the slider is high.
    RectOf(*handle)->SetAnchors(Vec2(0.f), Vec2(0.f, 1.f));
    RectOf(*handle)->SetSizeDelta(Vec2(size.y, 0.f));
    RectOf(*handle)->SetAnchoredPosition(Vec2(0.f));
    auto* slider = go->AddComponent<Slider>();
    slider->fillRect = Ref<RectTransform>(RectOf(*fill));
    slider->handleRect = Ref<RectTransform>(RectOf(*handle));
    slider->targetGraphic = Ref<Graphic>(handle);
    slider->SetRange(minValue, maxValue);
    slider->SetValueWithoutNotify(value);
    return slider;
}

Dropdown* Choice(Transform& parent, const std::string& name, const std::vector<std::string>& options,
                 Vec2 size) {
    Image* image = Picture(parent, name, "shape/rounded", kField, size);
    Text* caption = Label(image->transform(), "Label", "", 28, TextAnchor::MiddleLeft);
    caption->color = kInk;
    // A strip as wide as the field is high stays free on the right for the arrow. In a field 60
    // high the arrow is 30 wide and ends 16 from the edge, so it needs 46 of those 60; it fits
    // from a height of 32 up.
    RectOf(*caption)->Stretch(Vec2(16.f, 0.f), Vec2(-size.y, 0.f));
    Image* arrow = Picture(image->transform(), "Arrow", "icon/caret-down", kInk, Vec2(size.y * 0.5f));
    arrow->raycastTarget = false;
    RectOf(*arrow)->Place(Vec2(1.f, 0.5f), Vec2(1.f, 0.5f), Vec2(-16.f, 0.f), Vec2(size.y * 0.5f));
    auto* dropdown = image->gameObject().AddComponent<Dropdown>();
    dropdown->targetGraphic = Ref<Graphic>(image);
    dropdown->captionText = Ref<Text>(caption);
    dropdown->AddOptions(options);
    return dropdown;
}

InputField* TextField(Transform& parent, const std::string& name, const std::string& placeholder,
                      InputField::ContentType type, Vec2 size) {
    Image* image = Picture(parent, name, "shape/rounded", kField, size);
    Text* hint = Label(image->transform(), "Placeholder", placeholder, 28, TextAnchor::MiddleLeft);
    hint->color = Color(0.5f, 0.5f, 0.5f, 1.f);
    hint->fontStyle = Text::FontStyle::Italic;
    // Hint and typed text get the same insets and font size, so typing begins where the hint
    // stood.
    RectOf(*hint)->Stretch(Vec2(16.f, 0.f), Vec2(-16.f, 0.f));
    Text* text = Label(image->transform(), "Text", "", 28, TextAnchor::MiddleLeft);
    text->color = kInk;
    RectOf(*text)->Stretch(Vec2(16.f, 0.f), Vec2(-16.f, 0.f));
    auto* field = image->gameObject().AddComponent<InputField>();
    field->targetGraphic = Ref<Graphic>(image);
    field->textComponent = Ref<Text>(text);
    field->placeholder = Ref<Graphic>(hint);
    field->contentType = type;
    field->SetTextWithoutNotify("");
    return field;
}

ScrollRect* ScrollView(Transform& parent, const std::string& name, Vec2 size, float spacing) {
    GameObject* go = Element(parent, name, size);
    Image* viewport = Picture(go->transform(), "Viewport", "shape/rect", Colors::Clear, size);
    RectOf(*viewport)->Stretch();
    viewport->gameObject().AddComponent<RectMask2D>();
    GameObject* content = Element(viewport->transform(), "Content", Vec2(0.f, size.y));
    RectTransform* contentRect = RectOf(*content);
    // Anchors across the top edge give the content the viewport's width, with a size delta of 0 on
    // x. The pivot on the top edge makes it grow downwards as rows are added, leaving its top in
    // place.
    contentRect->SetAnchors(Vec2(0.f, 1.f), Vec2(1.f, 1.f));
    contentRect->SetPivot(Vec2(0.5f, 1.f));
    contentRect->SetSizeDelta(Vec2(0.f, size.y));
    contentRect->SetAnchoredPosition(Vec2(0.f));
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    column->spacing = spacing;
    column->padding = {spacing, spacing, spacing, spacing};
    column->childControlWidth = true;
    column->childForceExpandWidth = true;
    column->childForceExpandHeight = false;
    column->childAlignment = TextAnchor::UpperCenter;
    // The content's height comes from the column: three rows of 100 with a spacing of 10 need 10 +
    // 300 + 20 + 10 = 340 units, which replaces the starting height.
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = go->AddComponent<ScrollRect>();
    scroll->content = Ref<RectTransform>(contentRect);
    scroll->viewport = Ref<RectTransform>(RectOf(*viewport));
    return scroll;
}

ColorPicker* ColourPicker(Transform& parent, const std::string& name, Color initial, Vec2 size) {
    GameObject* go = Element(parent, name, size);
    auto* picker = go->AddComponent<ColorPicker>();
    const float side = size.y;
    // For a height of 200 the strip is 30 wide and the gap 12; at a height of 100 the 15 units
    // worked out are raised to the minimum of 16.
    const float strip = std::max(side * 0.15f, 16.f);
    const float gap = side * 0.06f;
    // The ring lets presses through to the area under it, whose ColorPickerArea turns them into a
    // colour.
    auto handle = [&](Transform& area, float diameter) {
        Image* ring = Picture(area, "Handle", "shape/ring", Colors::White, Vec2(diameter));
        ring->raycastTarget = false;
        return RectOf(*ring);
    };

    Image* square =
        Picture(go->transform(), "SaturationValue", "shape/saturation-value", Colors::Red, Vec2(side));
    RectOf(*square)->Place(Vec2(0.f, 0.5f), Vec2(0.f, 0.5f), Vec2(0.f), Vec2(side));
    auto* squareArea = square->gameObject().AddComponent<ColorPickerArea>();
    squareArea->part = ColorPickerArea::Part::SaturationValue;
    squareArea->picker = Ref<ColorPicker>(picker);

    Image* hue = Picture(go->transform(), "Hue", "shape/hue", Colors::White, Vec2(strip, side));
    RectOf(*hue)->Place(Vec2(0.f, 0.5f), Vec2(0.f, 0.5f), Vec2(side + gap, 0.f), Vec2(strip, side));
    auto* hueArea = hue->gameObject().AddComponent<ColorPickerArea>();
    hueArea->part = ColorPickerArea::Part::Hue;
    hueArea->picker = Ref<ColorPicker>(picker);
    RectTransform* hueHandle = handle(hue->transform(), strip * 1.2f);
    // The picker moves only the anchors along the strip, so on an upright strip the 0.5 set here
    // keeps the handle in the middle across it.
    hueHandle->SetAnchors(Vec2(0.5f, 0.f), Vec2(0.5f, 0.f));

    // With a size of 300 x 200 the preview starts at 200 + 12 + 30 + 12 = 254 and is 46 wide. A
    // size too narrow for it still leaves 1 unit rather than a negative width.
    const float previewLeft = side + gap + strip + gap;
    Image* preview = Picture(go->transform(), "Preview", "shape/rounded", initial,
                             Vec2(std::max(size.x - previewLeft, 1.f), side * 0.5f));
    RectOf(*preview)->Place(Vec2(0.f, 1.f), Vec2(0.f, 1.f), Vec2(previewLeft, 0.f),
                            Vec2(std::max(size.x - previewLeft, 1.f), side * 0.5f));
    preview->raycastTarget = false;

    picker->saturationValueArea = Ref<Image>(square);
    picker->saturationValueHandle = Ref<RectTransform>(handle(square->transform(), side * 0.12f));
    picker->hueStrip = Ref<Image>(hue);
    picker->hueHandle = Ref<RectTransform>(hueHandle);
    picker->preview = Ref<Graphic>(preview);
    // Comes after the references are set, because this call brings the parts in line: it moves
    // both handles and tints the square and the preview even when the colour equals the picker's
    // default, and raises no event.
    picker->SetColorWithoutNotify(initial);
    return picker;
}

} // namespace engine::ui::Controls
