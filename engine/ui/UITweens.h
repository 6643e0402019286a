#pragma once
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Named tweens of UI properties, made on the running engine like Tweens' own. Each is tied to the
// component it animates: Tweens::Kill(&image) stops the image's tweens, and a tween ends quietly when
// its component goes.
struct UITweens {
    // The anchored position (a panel sliding in, a finger pointing); the X and Y forms move one axis.
    static Tween AnchorPos(RectTransform& rect, Vec2 end, float duration);
    static Tween AnchorPosX(RectTransform& rect, float end, float duration);
    static Tween AnchorPosY(RectTransform& rect, float end, float duration);
    static Tween SizeDelta(RectTransform& rect, Vec2 end, float duration);
    // An image's fill amount (a health bar, a reload ring, an experience bar).
    static Tween FillAmount(Image& image, float end, float duration);
    // A graphic's colour, or only its opacity.
    static Tween ColorTo(Graphic& graphic, Color end, float duration);
    static Tween Fade(Graphic& graphic, float alpha, float duration);
};

} // namespace engine::ui
