/*
 * Turns a press or drag into a value in a range and shows it by moving anchors. Pointer positions
 * become a 0 to 1 fraction of the track, then a value that passes through Set, which limits it,
 * redraws and notifies. The range and whole-number setters run the current value through the same
 * path.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

int Slider::Axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

void Slider::SetRange(float minValue, float maxValue) {
    _minValue = minValue;
    // A maximum below the minimum is raised to it, since std::clamp needs ordered bounds.
    _maxValue = std::max(minValue, maxValue);
    // The current value may now lie outside: 0.8 with a new range of 0 to 0.5 becomes 0.5 and
    // notifies.
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Set(_value, true);
}

float Slider::Clamped(float value) const {
    // std::clamp would let NaN through, as its comparisons are all false.
    if (std::isnan(value))
        value = _minValue;
    value = std::clamp(value, _minValue, _maxValue);
    if (_wholeNumbers)
        value = std::round(value);
    return value;
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero, so it counts as the start.
    return _maxValue > _minValue ? InverseLerp(_minValue, _maxValue, _value) : 0.f;
}

void Slider::Set(float value, bool notify) {
    const float v = Clamped(value);
    const bool changed = v != _value;
    _value = v;
    // Redrawn even when the value is unchanged, because the range may have moved under it.
    UpdateVisuals();
    if (changed && notify)
        onValueChanged.Invoke(_value);
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float t = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Vec2 lo = fill->AnchorMin(), hi = fill->AnchorMax();
        if (Reversed()) {
            // At t = 0.25 a reversed fill spans 0.75 to 1 and the handle sits at 0.75.
            lo[axis] = 1.f - t;
            hi[axis] = 1.f;
        } else {
            lo[axis] = 0.f;
            hi[axis] = t;
        }
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vec2 lo = handle->AnchorMin(), hi = handle->AnchorMax();
        lo[axis] = hi[axis] = Reversed() ? 1.f - t : t;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::UpdateFromPointer(Vec2 screenPoint) {
    // The handle (or the fill) moves inside its parent: that is the track the pointer is measured on.
    RectTransform* track = nullptr;
    if (RectTransform* h = handleRect.Get())
        track = h->ParentRectTransform();
    else if (RectTransform* f = fillRect.Get())
        track = f->ParentRectTransform();
    if (!track)
        track = RectOf(gameObject());
    Vec2 local;
    if (!track || !track->ScreenPointToLocalPoint(screenPoint, local))
        return;
    const Rect r = track->GetRect();
    const int axis = Axis();
    const float span = r.Size()[axis];
    if (span <= 0.f)
        return;
    // On a track from -100 to 100, a pointer at 50 gives 150 / 200 = 0.75.
    float t = Clamp01((local[axis] - r.Min()[axis]) / span);
    if (Reversed())
        t = 1.f - t;
    SetNormalizedValue(t);
}

void Slider::Start() {
    // The rectangles and direction are plain fields that don't redraw when assigned, so the first
    // look is set here.
    UpdateVisuals();
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base call records the press and selection before the value moves.
    Selectable::OnPointerDown(e);
    if (IsInteractable())
        UpdateFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable())
        UpdateFromPointer(e.position);
}

} // namespace engine::ui
