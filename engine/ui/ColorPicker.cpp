/*
 * Turns presses on a square and a hue strip into a colour held as hue, saturation, value and
 * alpha. A press becomes a 0 to 1 fraction of the touched rectangle and goes to the picker, whose
 * setters all meet in one place that clamps, stores, redraws and then notifies. Hue is stored
 * rather than worked back from the colour, because greys would lose it.
 */
#include "engine/ui/ColorPicker.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

Color HsvToRgb(float hue, float saturation, float value, float alpha) {
    const float h = hue - std::floor(hue);
    const float s = Clamp01(saturation);
    const float v = Clamp01(value);
    auto channel = [&](float n) {
        // k is the channel's place on the six-part hue circle. For hue 1/3 it is 1 for red, 5 for
        // green and 3 for blue; at full saturation red and blue then fall to 0 and green stays at
        // value.
        const float k = std::fmod(n + h * 6.f, 6.f);
        return v - v * s * std::clamp(std::min(k, 4.f - k), 0.f, 1.f);
    };
    return Color(channel(5.f), channel(3.f), channel(1.f), alpha);
}

Vec3 RgbToHsv(Color rgb) {
    const float r = Clamp01(rgb.r), g = Clamp01(rgb.g), b = Clamp01(rgb.b);
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    const float delta = max - min;
    float h = 0.f;
    if (delta > 1e-6f) {
        // The largest channel picks a third of the circle and the other two give the offset from
        // it: (1, 0, 0.5) gives -0.5, then -0.083 after the division, and wraps to 0.917.
        if (max == r)
            h = (g - b) / delta;
        else if (max == g)
            h = 2.f + (b - r) / delta;
        else
            h = 4.f + (r - g) / delta;
        h /= 6.f;
        if (h < 0.f)
            h += 1.f;
    }
    const float s = max > 1e-6f ? delta / max : 0.f;
    return Vec3(h, s, max);
}

namespace {

// A grey or black has no hue of its own: the picker keeps showing the hue it had.
Vec3 KeepHueOfGreys(Vec3 hsv, float previousHue) {
    if (hsv.y <= 1e-6f || hsv.z <= 1e-6f)
        hsv.x = previousHue;
    return hsv;
}

} // namespace

void ColorPicker::SetColor(Color color) {
    Set(KeepHueOfGreys(RgbToHsv(color), _hsv.x), color.a, true);
}

void ColorPicker::SetColorWithoutNotify(Color color) {
    Set(KeepHueOfGreys(RgbToHsv(color), _hsv.x), color.a, false);
}

void ColorPicker::SetHsv(float hue, float saturation, float value) {
    Set(Vec3(hue, saturation, value), _alpha, true);
}

void ColorPicker::PickSaturationValue(Vec2 fraction) {
    Set(Vec3(_hsv.x, Clamp01(fraction.x), Clamp01(fraction.y)), _alpha, true);
}

void ColorPicker::PickHue(float fraction) {
    // The strip's top end is red again; keep it as the end of the range rather than wrapping to 0.
    Set(Vec3(std::clamp(fraction, 0.f, 1.f), _hsv.y, _hsv.z), _alpha, true);
}

void ColorPicker::Set(Vec3 hsv, float alpha, bool notify) {
    hsv.x = std::clamp(hsv.x, 0.f, 1.f);
    hsv.y = Clamp01(hsv.y);
    hsv.z = Clamp01(hsv.z);
    // Compared after clamping, so a drag pushed further past the end of a strip does not notify
    // again; the visuals are refreshed either way.
    const bool changed = hsv != _hsv || alpha != _alpha;
    _hsv = hsv;
    _alpha = alpha;
    UpdateVisuals();
    if (changed && notify)
        onValueChanged.Invoke(GetColor());
}

void ColorPicker::UpdateVisuals() {
    if (Image* area = saturationValueArea.Get())
        area->color = HsvToRgb(_hsv.x, 1.f, 1.f);
    if (RectTransform* handle = saturationValueHandle.Get())
        handle->SetAnchors(Vec2(_hsv.y, _hsv.z), Vec2(_hsv.y, _hsv.z));
    if (RectTransform* handle = hueHandle.Get()) {
        const Image* strip = hueStrip.Get();
        const RectTransform* stripRect = strip ? RectOf(strip->gameObject()) : nullptr;
        // A strip wider than tall runs left to right. Only the anchors on the chosen axis move, so
        // the handle keeps its place across the strip.
        const bool across = stripRect && stripRect->Size().x > stripRect->Size().y;
        Vec2 lo = handle->AnchorMin(), hi = handle->AnchorMax();
        const int axis = across ? 0 : 1;
        lo[axis] = hi[axis] = _hsv.x;
        handle->SetAnchors(lo, hi);
    }
    if (Graphic* p = preview.Get())
        p->color = GetColor();
}

void ColorPickerArea::Pick(Vec2 screenPoint) {
    ColorPicker* owner = picker.Get();
    RectTransform* rect = RectOf(gameObject());
    Vec2 local;
    if (!owner || !rect || !EffectiveGroupState(gameObject()).interactable ||
        !rect->ScreenPointToLocalPoint(screenPoint, local))
        return;
    const Rect r = rect->GetRect();
    // The floor keeps a rectangle of no size from dividing by zero, and the clamp below holds a
    // drag that leaves the area at its edge.
    const Vec2 size = glm::max(r.Size(), Vec2(1e-4f));
    const Vec2 fraction = glm::clamp((local - r.Min()) / size, Vec2(0.f), Vec2(1.f));
    if (part == Part::SaturationValue)
        owner->PickSaturationValue(fraction);
    else
        owner->PickHue(r.width > r.height ? fraction.x : fraction.y);
}

} // namespace engine::ui
