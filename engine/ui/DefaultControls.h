#pragma once
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <string>
#include <vector>

namespace engine::ui {

// Ready-made elements for layouts built in code (window templates, the cheat menu, tests). Each is
// centred in its parent at the given size; move it with its RectTransform. Children get fixed names, so
// paths such as "Panel/OkButton/Label" reach them.
namespace Controls {

// An empty UI element.
GameObject* Element(Transform& parent, const std::string& name, Vec2 size = Vec2(100.f));
// A root canvas that scales a layout made for `referenceResolution` to the screen (matching widths).
Canvas* RootCanvas(Engine& engine, const std::string& name, Vec2 referenceResolution, int sortingOrder = 0);
Image* Picture(Transform& parent, const std::string& name, const std::string& sprite = {},
               Color color = Colors::White, Vec2 size = Vec2(100.f));
Text* Label(Transform& parent, const std::string& name, const std::string& text, int fontSize = 32,
            TextAnchor alignment = TextAnchor::MiddleCenter, Vec2 size = Vec2(300.f, 60.f));
// A button with its picture and a stretched child "Label".
Button* PushButton(Transform& parent, const std::string& name, const std::string& label,
                   Vec2 size = Vec2(300.f, 100.f), const std::string& sprite = "shape/rounded");
// Makes `root` one button-cell of a layout group: its rectangle of `size`, the size it asks of the group
// (`cellSize`, or `size` when zero), its picture and the button that tints that picture.
Button* CellButton(GameObject& root, Vec2 size, const std::string& sprite, Color color,
                   Vec2 cellSize = Vec2(0.f));
// A round badge that takes no touches, holding a white glyph named `iconName` (returns the badge) or a bold
// label named `labelName` (returns the label; the badge is its parent).
Image* IconBadge(Transform& parent, const std::string& name, Color color, float diameter,
                 const std::string& iconName, const std::string& iconSprite, float iconSize);
Text* LabelBadge(Transform& parent, const std::string& name, Color color, float diameter,
                 const std::string& labelName, int fontSize);
// A press-and-release area (its picture is the touch target).
EventTrigger* PressArea(Transform& parent, const std::string& name, Vec2 size = Vec2(300.f, 100.f),
                        const std::string& sprite = "shape/rounded");
// Children "Background", "Checkmark" and "Label".
Toggle* Switch(Transform& parent, const std::string& name, const std::string& label, bool on = false,
               Vec2 size = Vec2(300.f, 60.f));
// Children "Background", "Fill Area/Fill" and "Handle Slide Area/Handle".
Slider* ValueSlider(Transform& parent, const std::string& name, float minValue, float maxValue, float value,
                    Vec2 size = Vec2(400.f, 40.f));
// Children "Label" (the caption) and "Arrow".
Dropdown* Choice(Transform& parent, const std::string& name, const std::vector<std::string>& options,
                 Vec2 size = Vec2(400.f, 70.f));
// Children "Placeholder" and "Text".
InputField* TextField(Transform& parent, const std::string& name, const std::string& placeholder,
                      InputField::ContentType type = InputField::ContentType::Standard,
                      Vec2 size = Vec2(400.f, 70.f));

// A vertical scroll view: "Viewport" (masked; it takes drags over empty space) holding "Viewport/Content",
// a column that stacks its children from the top and grows with them. Add the rows to the content.
ScrollRect* ScrollView(Transform& parent, const std::string& name, Vec2 size = Vec2(600.f, 800.f),
                       float spacing = 12.f);
// A colour picker: "SaturationValue" (with its "Handle"), the "Hue" strip (with its "Handle") and a
// "Preview" of the colour, side by side.
ColorPicker* ColourPicker(Transform& parent, const std::string& name, Color initial = Colors::White,
                          Vec2 size = Vec2(400.f, 240.f));

} // namespace Controls
} // namespace engine::ui
