#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine::ui {

class RectTransform;

// Something drawn in its rectangle: the base of images and texts. A raycast target takes touches
// over its rectangle (also when fully transparent, which makes invisible hit areas possible).
class Graphic : public Component {
public:
    Color color = Colors::White;
    bool raycastTarget = true;
    // Set by a widget's pressed and disabled looks; the drawn colour is color * tint.
    Color tint = Colors::White;

    Color DrawnColor() const { return color * tint; }
    // The size the element would like in layout (a sprite's natural size, a text's extent).
    virtual Vec2 PreferredSize() const { return Vec2(0.f); }
    RectTransform* GetRectTransform() const;

    void Awake() override;
};

} // namespace engine::ui
