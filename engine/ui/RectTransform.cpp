#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/PlaneProjection.h"

#include <glm/gtc/matrix_transform.hpp>

#include <atomic>
#include <cmath>
#include <cstring>

namespace engine::ui {
namespace {

// Asked at every element of every walk up or down a tree, nearly always of an element with no canvas.
[[gnu::always_inline]] inline Canvas* RootCanvasOn(const GameObject& go) {
    Canvas* canvas = go.GetComponent<Canvas>();
    return canvas && canvas->IsRootCanvas() ? canvas : nullptr;
}

// A root canvas that covers the screen: its rectangle is the screen's, whatever its own values say.
Canvas* ScreenRootCanvasOn(const GameObject& go) {
    Canvas* canvas = RootCanvasOn(go);
    return canvas && !canvas->IsWorldSpace() ? canvas : nullptr;
}

} // namespace

RectTransform* RectOf(const GameObject& object) {
    return object.GetComponent<RectTransform>();
}
RectTransform* RectOf(const Component& component) {
    return RectOf(component.gameObject());
}

const char* ToString(TextAnchor anchor) {
    switch (anchor) {
    case TextAnchor::UpperLeft:
        return "UpperLeft";
    case TextAnchor::UpperCenter:
        return "UpperCenter";
    case TextAnchor::UpperRight:
        return "UpperRight";
    case TextAnchor::MiddleLeft:
        return "MiddleLeft";
    case TextAnchor::MiddleCenter:
        return "MiddleCenter";
    case TextAnchor::MiddleRight:
        return "MiddleRight";
    case TextAnchor::LowerLeft:
        return "LowerLeft";
    case TextAnchor::LowerCenter:
        return "LowerCenter";
    case TextAnchor::LowerRight:
        return "LowerRight";
    }
    return "?";
}

Vec2 AnchorFraction(TextAnchor anchor) {
    const int i = static_cast<int>(anchor);
    return {static_cast<float>(i % 3) * 0.5f, 1.f - static_cast<float>(i / 3) * 0.5f};
}

RectTransform* RectTransform::ParentRectTransform() const {
    Transform* parent = transform().Parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::RootCanvas() const {
    for (Transform* t = &transform(); t; t = t->Parent())
        if (Canvas* c = RootCanvasOn(t->gameObject()))
            return c;
    return nullptr;
}

Vec2 RectTransform::AnchoredPosition() const {
    if (!_hasSynced)
        return _anchoredPosition;
    const Vec3& lp = transform().localPosition;
    return _anchoredPosition + (Vec2(lp.x, lp.y) - _synced);
}

void RectTransform::Commit(Vec2 anchored) {
    _anchoredPosition = anchored;
    _hasSynced = false;
    SyncTransform();
}

void RectTransform::SetAnchorMin(Vec2 v) {
    const Vec2 a = AnchoredPosition();
    _anchorMin = v;
    Commit(a);
}

void RectTransform::SetAnchorMax(Vec2 v) {
    const Vec2 a = AnchoredPosition();
    _anchorMax = v;
    Commit(a);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    const Vec2 a = AnchoredPosition();
    _anchorMin = min;
    _anchorMax = max;
    Commit(a);
}

void RectTransform::SetPivot(Vec2 v) {
    const Vec2 a = AnchoredPosition();
    _pivot = v;
    Commit(a);
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    Commit(v);
}

void RectTransform::SetSizeDelta(Vec2 v) {
    const Vec2 a = AnchoredPosition();
    _sizeDelta = v;
    Commit(a);
}

void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 a = AnchoredPosition();
    const Vec2 offset = v - (a - _sizeDelta * _pivot);
    _sizeDelta -= offset;
    a += offset * (Vec2(1.f) - _pivot);
    Commit(a);
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 a = AnchoredPosition();
    const Vec2 offset = v - (a + _sizeDelta * (Vec2(1.f) - _pivot));
    _sizeDelta += offset;
    a += offset * _pivot;
    Commit(a);
}

void RectTransform::Stretch(Vec2 offsetMin, Vec2 offsetMax) {
    _anchorMin = Vec2(0.f);
    _anchorMax = Vec2(1.f);
    // With full-span anchors the offsets give the size and the position directly.
    _sizeDelta = offsetMax - offsetMin;
    Commit(offsetMin + _sizeDelta * _pivot);
}

void RectTransform::Place(Vec2 anchor, Vec2 pivot, Vec2 anchoredPosition, Vec2 size) {
    _anchorMin = anchor;
    _anchorMax = anchor;
    _pivot = pivot;
    _sizeDelta = size;
    Commit(anchoredPosition);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Vec2 parent = ParentRect().Size();
    Vec2 delta = _sizeDelta;
    delta[axis] = size - parent[axis] * (_anchorMax[axis] - _anchorMin[axis]);
    SetSizeDelta(delta);
}

void RectTransform::PlaceOnAxis(int axis, float anchor, float size, float position) {
    if (RootCanvasOn(gameObject())) {
        // A root canvas places itself from the screen: the plain steps.
        Vec2 anchorMin = _anchorMin, anchorMax = _anchorMax;
        anchorMin[axis] = anchorMax[axis] = anchor;
        SetAnchors(anchorMin, anchorMax);
        Vec2 delta = _sizeDelta;
        delta[axis] = size;
        SetSizeDelta(delta);
        Vec2 anchored = AnchoredPosition();
        anchored[axis] = position;
        SetAnchoredPosition(anchored);
        return;
    }
    // Each step writes its pivot's place into the Transform and the next reads the anchored position back
    // through it, adding a difference of zero; the sums are kept as the steps make them, to the bit. The
    // parent's rectangle is the same for all three, and the size does not move the pivot.
    const Rect parentRect = ParentRect();
    Vec2 anchored = AnchoredPosition();
    _anchorMin[axis] = anchor;
    _anchorMax[axis] = anchor;
    const Vec2 anchorsSet = PivotPositionFor(parentRect, anchored);
    anchored += anchorsSet - anchorsSet;
    _sizeDelta[axis] = size;
    const Vec2 sized = PivotPositionFor(parentRect, anchored);
    anchored += sized - sized;
    anchored[axis] = position;
    _anchoredPosition = anchored;
    const Vec2 p = PivotPositionFor(parentRect, anchored);
    Transform& t = transform();
    t.localPosition.x = p.x;
    t.localPosition.y = p.y;
    _synced = p;
    _hasSynced = true;
}

Vec2 RectTransform::SizeIn(Vec2 parentSize) const {
    if (Canvas* canvas = ScreenRootCanvasOn(gameObject()))
        return canvas->Size();
    return (_anchorMax - _anchorMin) * parentSize + _sizeDelta;
}

Vec2 RectTransform::Size() const {
    if (Canvas* canvas = ScreenRootCanvasOn(gameObject()))
        return canvas->Size();
    return SizeInParent();
}

Vec2 RectTransform::SizeInParent() const {
    const RectTransform* parent = ParentRectTransform();
    const Vec2 parentSize = parent ? parent->Size() : Vec2(0.f);
    return (_anchorMax - _anchorMin) * parentSize + _sizeDelta;
}

Rect RectTransform::RectOfSize(Vec2 size) const {
    return RectOfSize(size, ScreenRootCanvasOn(gameObject()) ? Vec2(0.5f) : _pivot);
}

Rect RectTransform::RectOfSize(Vec2 size, Vec2 pivot) {
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::GetRect() const {
    // RectOfSize(Size()), asking once whether this is a screen canvas.
    if (Canvas* canvas = ScreenRootCanvasOn(gameObject()))
        return RectOfSize(canvas->Size(), Vec2(0.5f));
    return RectOfSize(SizeInParent(), _pivot);
}

Rect RectTransform::ParentRect() const {
    const RectTransform* parent = ParentRectTransform();
    return parent ? parent->GetRect() : Rect{};
}

Vec2 RectTransform::LocalPivotPositionIn(const Rect& pr) const {
    return PivotPositionFor(pr, AnchoredPosition());
}

Vec2 RectTransform::PivotPositionFor(const Rect& pr, Vec2 anchored) const {
    const Vec2 minPoint = pr.Min() + _anchorMin * pr.Size();
    const Vec2 maxPoint = pr.Min() + _anchorMax * pr.Size();
    return minPoint + (maxPoint - minPoint) * _pivot + anchored;
}

Vec2 RectTransform::LocalPivotPosition() const {
    return LocalPivotPositionIn(ParentRect());
}

Mat4 RectTransform::LocalMatrixIn(const Rect& parentRect) const {
    const Transform& t = transform();
    const Vec2 p = LocalPivotPositionIn(parentRect);
    Mat4 m = glm::translate(Mat4(1.f), Vec3(p.x, p.y, t.localPosition.z));
    m *= glm::mat4_cast(t.localRotation);
    return glm::scale(m, t.localScale);
}

Mat4 RectTransform::LocalMatrix() const {
    return LocalMatrixIn(ParentRect());
}

namespace placement {

// Placements are told apart by their stamps alone, across every element: a parent that is destroyed and
// another made at its address never hands its children an old stamp.
uint64_t NextStamp() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Word by word, without a call: a walk compares a key at every element.
template <class T> bool SameBits(const T& a, const T& b) {
    static_assert(sizeof(T) % sizeof(uint32_t) == 0);
    constexpr size_t kWords = sizeof(T) / sizeof(uint32_t);
    uint32_t wa[kWords], wb[kWords];
    std::memcpy(wa, &a, sizeof(T));
    std::memcpy(wb, &b, sizeof(T));
    uint32_t differ = 0;
    for (size_t i = 0; i < kWords; ++i)
        differ |= wa[i] ^ wb[i];
    return differ == 0;
}

} // namespace placement

RectTransform::PlacementKey RectTransform::KeyOfPlacement() const {
    const Transform& t = transform();
    return {_anchorMin,         _anchorMax,        _pivot,          _sizeDelta,
            AnchoredPosition(), t.localPosition.z, t.localRotation, t.localScale};
}

RectTransform::Placement& RectTransform::Placed(const Canvas*& worldCanvas) const {
    static_assert(sizeof(PlacementKey) == 18 * sizeof(float), "the key is compared bit for bit: no padding");
    // Up to the element that places the chain (a root canvas, or the top of a tree outside any canvas),
    // then down again, each element from its parent's placement.
    constexpr size_t kDeepest = 32;
    const RectTransform* chain[kDeepest];
    size_t count = 0;
    const RectTransform* top = this;
    const Canvas* topCanvas = nullptr;
    Placement* above = nullptr;
    for (;;) {
        if (Canvas* canvas = RootCanvasOn(top->gameObject())) {
            topCanvas = canvas;
            break;
        }
        const RectTransform* parent = top->ParentRectTransform();
        if (!parent)
            break;
        if (count == kDeepest) { // deeper than any layout: the rest of the way up is placed on its own
            above = &top->Placed(worldCanvas);
            break;
        }
        chain[count++] = top;
        top = parent;
    }
    if (!above) {
        Mat4 m;
        Rect rect;
        Placement& placed = top->PlacementSlot();
        if (topCanvas && !topCanvas->IsWorldSpace()) {
            worldCanvas = nullptr;
            const Vec2 screen = topCanvas->ScreenSize();
            const float s = topCanvas->ScaleFactor();
            // The same screen at the same scale maps the canvas as it did.
            const bool same = placed.stamp != 0 && !placed.parent && placed.screenCanvas == topCanvas &&
                              placement::SameBits(placed.screen, screen) &&
                              placement::SameBits(placed.scale, s);
            if (same) {
                above = &placed; // recalled
            } else {
                // The screen in canvas units, centred: what GetRect says of a screen canvas, without asking
                // for the screen and the scale again.
                m = glm::scale(glm::translate(Mat4(1.f), Vec3(screen * 0.5f, 0.f)), Vec3(s, s, 1.f));
                const Vec2 size = screen / s;
                rect = {-0.5f * size.x, -0.5f * size.y, size.x, size.y};
                placed.screenCanvas = topCanvas;
                placed.screen = screen;
                placed.scale = s;
            }
        } else {
            placed.screenCanvas = nullptr;
            // A world canvas is placed by its Transform, with its pivot at the Transform's origin; outside
            // any canvas the element is placed by its Transform alone, and reaches the screen through the
            // root canvas above it, if any.
            m = top->transform().LocalToWorldMatrix();
            const Canvas* root = topCanvas ? topCanvas : top->RootCanvas();
            worldCanvas = root && root->IsWorldSpace() ? root : nullptr;
            rect = top->GetRect();
        }
        if (!above) {
            if (placed.stamp == 0 || placed.parent || !placement::SameBits(placed.toWorld, m) ||
                !placement::SameBits(placed.rect, rect)) {
                placed.stamp = placement::NextStamp();
                placed.parent = nullptr;
                placed.parentStamp = 0;
                placed.toWorld = m;
                placed.rect = rect;
                placed.cornersKnown = false;
            }
            above = &placed;
        }
    }
    // The chain below the top holds no root canvas (the walk up stopped at the first), so each rectangle
    // follows from the one above without asking again.
    const RectTransform* parent = top;
    while (count > 0) {
        const RectTransform* element = chain[--count];
        Placement& placed = element->PlacementSlot();
        const PlacementKey key = element->KeyOfPlacement();
        if (placed.stamp == 0 || placed.parent != parent || placed.parentStamp != above->stamp ||
            !placement::SameBits(placed.key, key)) {
            placed.toWorld = above->toWorld * element->LocalMatrixIn(above->rect);
            placed.rect = element->RectBelowCanvas(above->rect);
            placed.key = key;
            placed.parent = parent;
            placed.parentStamp = above->stamp;
            placed.stamp = placement::NextStamp();
            placed.cornersKnown = false;
        }
        above = &placed;
        parent = element;
    }
    return *above;
}

Mat4 RectTransform::LocalToWorldMatrix() const {
    const Canvas* worldCanvas = nullptr;
    return Placed(worldCanvas).toWorld;
}

Mat4 RectTransform::LocalToScreenMatrix() const {
    const Canvas* worldCanvas = nullptr;
    const Placement& placed = Placed(worldCanvas);
    if (worldCanvas)
        return worldCanvas->WorldToScreenMatrix() * placed.toWorld;
    return placed.toWorld;
}

bool RectTransform::Corners(std::array<Vec2, 4>& corners) const {
    const Canvas* worldCanvas = nullptr;
    Placement& placed = Placed(worldCanvas);
    if (worldCanvas) // the camera moves on its own: worked out each time
        return PlaneProjection::Corners(worldCanvas->WorldToScreenMatrix() * placed.toWorld, placed.rect,
                                        corners);
    if (!placed.cornersKnown) {
        placed.inFront = PlaneProjection::Corners(placed.toWorld, placed.rect, placed.corners);
        placed.cornersKnown = true;
    }
    corners = placed.corners;
    return placed.inFront;
}

bool RectTransform::IsInFrontOfCamera() const {
    std::array<Vec2, 4> corners;
    return Corners(corners);
}

std::array<Vec2, 4> RectTransform::ScreenCorners() const {
    std::array<Vec2, 4> corners;
    Corners(corners);
    return corners;
}

Rect RectTransform::ScreenRect() const {
    return PlaneProjection::Bounds(ScreenCorners());
}

Rect RectTransform::ScreenRectOf(const Mat4& toScreen, const Rect& rect) {
    std::array<Vec2, 4> corners;
    PlaneProjection::Corners(toScreen, rect, corners);
    return PlaneProjection::Bounds(corners);
}

Rect RectTransform::ScreenRectBelow(const Mat4& parentToScreen, const Rect& parentRect) const {
    // LocalToWorldMatrix builds the same product, the parent's matrix times this element's in its parent's
    // rectangle, and GetRect the same rectangle from the parent's size.
    std::array<Vec2, 4> corners;
    PlaneProjection::Corners(parentToScreen * LocalMatrixIn(parentRect), RectBelowCanvas(parentRect),
                             corners);
    return PlaneProjection::Bounds(corners);
}

Vec2 RectTransform::ScreenPosition() const {
    return PlaneProjection::ToScreen(LocalToScreenMatrix(), Vec2(0.f));
}

bool RectTransform::ScreenPointToLocalPoint(Vec2 screenPoint, Vec2& local) const {
    // Only the plane of the element matters: the screen point goes back through the plane's homography.
    return PlaneProjection::ToLocal(LocalToScreenMatrix(), screenPoint, local);
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
    Vec2 local;
    return IsInFrontOfCamera() && ScreenPointToLocalPoint(screenPoint, local) && GetRect().Contains(local);
}

void RectTransform::SyncTransformBelowCanvas(const Rect& parentRect) {
    _anchoredPosition = AnchoredPosition();
    _hasSynced = false;
    const Vec2 p = LocalPivotPositionIn(parentRect);
    Transform& t = transform();
    t.localPosition.x = p.x;
    t.localPosition.y = p.y;
    _synced = p;
    _hasSynced = true;
}

void RectTransform::SetAnchoredPositionBelowCanvas(Vec2 v, const Rect& parentRect) {
    // As Commit leaves it: the new position, then the Transform written from it.
    _anchoredPosition = v;
    _hasSynced = false;
    SyncTransformBelowCanvas(parentRect);
}

void RectTransform::SyncTransform() {
    const Canvas* root = RootCanvasOn(gameObject());
    if (root) {
        SyncTransformOfRoot(*root);
        return;
    }
    Transform& t = transform();
    _anchoredPosition = AnchoredPosition();
    _hasSynced = false;
    const Vec2 p = LocalPivotPosition();
    t.localPosition.x = p.x;
    t.localPosition.y = p.y;
    _synced = p;
    _hasSynced = true;
}

void RectTransform::SyncTransformOfRoot(const Canvas& canvas) {
    Transform& t = transform();
    // The Transform of a world canvas is the canvas's place in the scene: it is never derived.
    if (canvas.IsWorldSpace()) {
        // A canvas wakes as a screen canvas and may be switched to world space afterwards: give back the
        // pose the screen mapping replaced, unless the pose has been set again since.
        if (_screenPose && t.localPosition == _screenPose->written &&
            t.localScale == _screenPose->writtenScale) {
            t.localPosition = _screenPose->position;
            t.localScale = _screenPose->scale;
        }
        _screenPose.reset();
        _hasSynced = false;
        return;
    }
    const Vec2 center = canvas.ScreenSize() * 0.5f;
    const float s = canvas.ScaleFactor();
    if (!_screenPose)
        _screenPose = ScreenPose{t.localPosition, t.localScale};
    t.localPosition = Vec3(center, t.localPosition.z);
    t.localScale = Vec3(s, s, 1.f);
    _screenPose->written = t.localPosition;
    _screenPose->writtenScale = t.localScale;
    _anchoredPosition = Vec2(0.f);
    _synced = center;
    _hasSynced = true;
}

Rect RectTransform::RectOfRoot(const Canvas& canvas) const {
    if (!canvas.IsWorldSpace()) // the screen, centred
        return RectOfSize(canvas.Size(), Vec2(0.5f));
    return RectOfSize(SizeInParent(), _pivot);
}

} // namespace engine::ui
