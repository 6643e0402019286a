/*
 * Moves a content rectangle inside a view in answer to drags and the wheel, then keeps it moving
 * each frame by glide or spring. The handlers and LateUpdate work out a wanted anchored position,
 * ask Offset how far it lies outside the limits, and pass the result to SetContentPosition, which
 * raises the change event. Measure supplies the geometry for limits and normalised positions, with
 * both rectangles in the view's local space. A drag sets _dragging, which makes LateUpdate sample
 * speed instead of moving the content; once it clears, that speed becomes the glide.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

// Resistance of content pulled `overStretch` past its end in a view `viewSize` long: the pull shrinks
// the further it goes and never reaches the view's size.
float RubberDelta(float overStretch, float viewSize) {
    // An empty view has no length to scale by, so it gives no pull instead of dividing by zero.
    if (viewSize <= 0.f)
        return 0.f;
    // A pull of 100 in a view 100 long gives (1 - 1 / 1.55) * 100, about 35.5. The sign of the
    // pull is kept.
    return (1.f - 1.f / (std::abs(overStretch) * 0.55f / viewSize + 1.f)) * viewSize *
           (overStretch < 0.f ? -1.f : 1.f);
}

// A critically damped spring towards `target` that settles in about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the smoothing time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float next = target + (change + temp) * decay;
    // Never past the target.
    if ((target - current > 0.f) == (next > target)) {
        next = target;
        velocity = 0.f;
    }
    return next;
}

} // namespace

// Callers check the result for null before using it.
RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get())
        return v;
    return RectOf(gameObject());
}

// Returns false when a rectangle is missing or a corner can't be mapped into the view; the bounds
// must not be used then.
bool ScrollRect::Measure(Bounds& view, Bounds& contentBounds) const {
    RectTransform* v = View();
    RectTransform* c = content.Get();
    if (!v || !c)
        return false;
    const Rect r = v->GetRect();
    view = {r.Min(), r.Max()};
    // Through the screen, so a scaled or world-space canvas measures the same way.
    bool any = false;
    for (const Vec2& corner : c->ScreenCorners()) {
        Vec2 local;
        if (!v->ScreenPointToLocalPoint(corner, local))
            return false;
        // The first corner seeds the bounds. Starting from the default zeros would wrongly pull
        // the view's origin into them.
        contentBounds.min = any ? glm::min(contentBounds.min, local) : local;
        contentBounds.max = any ? glm::max(contentBounds.max, local) : local;
        any = true;
    }
    return any;
}

// With a view from 0 to 100 and moved content from 10 to 210, the near end shows a gap of 10 and
// the result is -10. Zero on an axis means it is within limits, not scrolled, or unlimited.
Vec2 ScrollRect::Offset(Vec2 delta) const {
    Vec2 offset(0.f);
    Bounds view, c;
    if (movementType == MovementType::Unrestricted || !Measure(view, c))
        return offset;
    c.min += delta;
    c.max += delta;
    for (int axis = 0; axis < 2; ++axis) {
        if (Axes()[axis] == 0.f)
            continue;
        const bool fits = c.Size()[axis] <= view.Size()[axis];
        // Content that fits keeps to the start of the view: its left edge, or its top edge.
        if (fits) {
            // The y axis points up, so the start of a vertical list is its max edge, while a
            // horizontal one starts at min.
            offset[axis] = axis == 0 ? view.min.x - c.min.x : view.max.y - c.max.y;
            continue;
        }
        if (c.min[axis] > view.min[axis])
            offset[axis] = view.min[axis] - c.min[axis];
        else if (c.max[axis] < view.max[axis])
            offset[axis] = view.max[axis] - c.max[axis];
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 anchored) {
    RectTransform* c = content.Get();
    if (!c)
        return;
    const Vec2 current = c->AnchoredPosition();
    // Only the scrolled axes move.
    const Vec2 axes = Axes();
    const Vec2 next = current * (Vec2(1.f) - axes) + anchored * axes;
    // LateUpdate comes here each frame without a drag, so this test keeps listeners quiet while
    // the content rests.
    if (next == current)
        return;
    c->SetAnchoredPosition(next);
    onValueChanged.Invoke(NormalizedPosition());
}

Vec2 ScrollRect::NormalizedPosition() const {
    Bounds view, c;
    Vec2 out(0.f);
    if (!Measure(view, c))
        return out;
    for (int axis = 0; axis < 2; ++axis) {
        const float room = c.Size()[axis] - view.Size()[axis];
        // Content that is no longer than the view has no room to scroll; skipping it leaves 0 and
        // avoids a division by zero.
        if (room > 1e-4f)
            out[axis] = (view.min[axis] - c.min[axis]) / room;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    Bounds view, c;
    RectTransform* content_ = content.Get();
    if (!content_ || !Measure(view, c))
        return;
    Vec2 move(0.f);
    for (int axis = 0; axis < 2; ++axis) {
        const float room = c.Size()[axis] - view.Size()[axis];
        if (room <= 0.f)
            continue;
        // With a room of 200, a view starting at 0 and a position of 0.25, the content's min edge
        // must sit at -50.
        const float wantedMin = view.min[axis] - std::clamp(position[axis], 0.f, 1.f) * room;
        move[axis] = wantedMin - c.min[axis];
    }
    // A glide still running would carry the content away from the requested place.
    _velocity = Vec2(0.f);
    SetContentPosition(content_->AnchoredPosition() + move);
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    // The other axis is read back and written again, because the setter takes both.
    SetNormalizedPosition(Vec2(NormalizedPosition().x, y));
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition(Vec2(x, NormalizedPosition().y));
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    // A press stops a glide, as a finger on a spinning list does.
    _velocity = Vec2(0.f);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* v = View();
    if (!v || !content || !v->ScreenPointToLocalPoint(e.position, _pointerStart))
        return;
    // Pointer and content starts are stored together, so OnDrag works from the total displacement
    // and rounding doesn't build up from event to event.
    _contentStart = content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* v = View();
    Vec2 local;
    if (!_dragging || !v || !content || !v->ScreenPointToLocalPoint(e.position, local))
        return;
    Vec2 position = _contentStart + (local - _pointerStart);
    // Offset expects a move relative to where the content is now, not to where the drag began.
    const Vec2 offset = Offset(position - content->AnchoredPosition());
    if (movementType == MovementType::Clamped) {
        position += offset;
    } else if (movementType == MovementType::Elastic) {
        // Adding the offset lands exactly on the limit; subtracting the rubber value then lets
        // part of the pull through. Pulled 100 past the end of a view 100 long, offset is -100 and
        // the content rests about 35.5 past the limit.
        Bounds view, c;
        if (Measure(view, c))
            for (int axis = 0; axis < 2; ++axis)
                if (offset[axis] != 0.f)
                    position[axis] =
                        position[axis] + offset[axis] - RubberDelta(offset[axis], view.Size()[axis]);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    // _velocity is left alone here, so the next LateUpdate can turn it into the glide.
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!c)
        return;
    Vec2 delta = e.scrollDelta;
    // Turning the wheel away from the user moves towards the top of the list, the content down.
    delta.y = -delta.y;
    // A view that scrolls one way takes either wheel axis.
    if (vertical && !horizontal && std::abs(delta.x) > std::abs(delta.y))
        delta.y = delta.x;
    // delta.y has already been negated, so a borrowed wheel turn of 1 becomes -1 on x, or -60
    // units at the default sensitivity.
    if (horizontal && !vertical && std::abs(delta.y) > std::abs(delta.x))
        delta.x = delta.y;
    Vec2 position = c->AnchoredPosition() + delta * scrollSensitivity;
    // The wheel never pulls past the ends.
    if (movementType != MovementType::Unrestricted)
        position += Offset(position - c->AnchoredPosition());
    _velocity = Vec2(0.f);
    SetContentPosition(position);
}

void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = Vec2(0.f);
    // Forgets the stored position, so a drag after re-enabling doesn't read the gap in time as a
    // huge speed.
    _hasPrevious = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c)
        return;
    const Time& time = engine().time();
    // Unscaled time keeps the view moving when game time is slowed or paused.
    const float dt = time.unscaledDeltaTime;
    // The drag branch divides by dt, so a zero step must leave here.
    if (dt <= 0.f)
        return;
    Vec2 position = c->AnchoredPosition();
    const Vec2 axes = Axes();
    if (!_dragging) {
        const Vec2 offset = Offset(Vec2(0.f));
        for (int axis = 0; axis < 2; ++axis) {
            if (axes[axis] == 0.f)
                continue;
            // Past an end the spring takes over the axis and drops the glide, so the two never
            // push against each other.
            if (movementType == MovementType::Elastic && offset[axis] != 0.f) {
                float v = _springVelocity[axis];
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], v, elasticity, dt);
                _springVelocity[axis] = v;
                _velocity[axis] = 0.f;
            } else if (inertia) {
                _springVelocity[axis] = 0.f;
                // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a
                // speed of 1000 falls to 135 after one second however many frames it took.
                _velocity[axis] *= std::pow(std::clamp(decelerationRate, 0.f, 1.f), dt);
                // The decay alone never reaches zero, so speeds under one unit per second are cut
                // off.
                if (std::abs(_velocity[axis]) < 1.f)
                    _velocity[axis] = 0.f;
                position[axis] += _velocity[axis] * dt;
            } else {
                _velocity[axis] = 0.f;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Checked against the moved position, so a glide that would cross the end stops on it
            // in the same frame and loses its speed.
            const Vec2 back = Offset(position - c->AnchoredPosition());
            for (int axis = 0; axis < 2; ++axis)
                if (back[axis] != 0.f)
                    _velocity[axis] = 0.f;
            position += back;
        }
        SetContentPosition(position);
    } else if (inertia && _hasPrevious) {
        // The glide keeps the speed of the last frames of the drag.
        const Vec2 frameVelocity = (position - _previousPosition) / dt;
        // The blend weight grows with dt: about 0.17 at 60 frames per second, and 1 from a tenth
        // of a second on. Holding the pointer still before release fades the speed, so no glide
        // follows.
        _velocity = glm::mix(_velocity, frameVelocity, std::min(dt * 10.f, 1.f)) * axes;
    }
    // Read back from the content, since a listener called during the move may have shifted it
    // again.
    _previousPosition = c->AnchoredPosition();
    _hasPrevious = true;
}

} // namespace engine::ui
