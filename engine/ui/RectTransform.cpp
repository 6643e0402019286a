#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine::ui {
namespace {

Canvas* RootCanvasOn(const GameObject& go) {
    Canvas* canvas = go.GetComponent<Canvas>();
    return canvas && canvas->IsRootCanvas() ? canvas : nullptr;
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
    return parent ? RectOf(parent->gameObject()) : nullptr;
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

Vec2 RectTransform::Size() const {
    if (Canvas* canvas = RootCanvasOn(gameObject()))
        return canvas->Size();
    const RectTransform* parent = ParentRectTransform();
    const Vec2 parentSize = parent ? parent->Size() : Vec2(0.f);
    return (_anchorMax - _anchorMin) * parentSize + _sizeDelta;
}

Rect RectTransform::GetRect() const {
    const Vec2 size = Size();
    const Vec2 pivot = RootCanvasOn(gameObject()) ? Vec2(0.5f) : _pivot;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::ParentRect() const {
    const RectTransform* parent = ParentRectTransform();
    return parent ? parent->GetRect() : Rect{};
}

Vec2 RectTransform::LocalPivotPosition() const {
    const Rect pr = ParentRect();
    const Vec2 minPoint = pr.Min() + _anchorMin * pr.Size();
    const Vec2 maxPoint = pr.Min() + _anchorMax * pr.Size();
    return minPoint + (maxPoint - minPoint) * _pivot + AnchoredPosition();
}

Mat4 RectTransform::LocalMatrix() const {
    const Transform& t = transform();
    const Vec2 p = LocalPivotPosition();
    Mat4 m = glm::translate(Mat4(1.f), Vec3(p.x, p.y, t.localPosition.z));
    m *= glm::mat4_cast(t.localRotation);
    return glm::scale(m, t.localScale);
}

Mat4 RectTransform::LocalToScreenMatrix() const {
    if (Canvas* canvas = RootCanvasOn(gameObject())) {
        const Vec2 center = canvas->ScreenSize() * 0.5f;
        const float s = canvas->ScaleFactor();
        return glm::scale(glm::translate(Mat4(1.f), Vec3(center, 0.f)), Vec3(s, s, 1.f));
    }
    if (const RectTransform* parent = ParentRectTransform())
        return parent->LocalToScreenMatrix() * LocalMatrix();
    // Outside any canvas the element is placed by its Transform alone.
    return transform().LocalToWorldMatrix();
}

std::array<Vec2, 4> RectTransform::ScreenCorners() const {
    const Mat4 m = LocalToScreenMatrix();
    const Rect r = GetRect();
    auto at = [&](float x, float y) {
        const Vec4 p = m * Vec4(x, y, 0.f, 1.f);
        return Vec2(p.x, p.y);
    };
    return {at(r.XMin(), r.YMin()), at(r.XMin(), r.YMax()), at(r.XMax(), r.YMax()), at(r.XMax(), r.YMin())};
}

Rect RectTransform::ScreenRect() const {
    const auto corners = ScreenCorners();
    Vec2 lo = corners[0];
    Vec2 hi = corners[0];
    for (const Vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return Rect::MinMax(lo, hi);
}

Vec2 RectTransform::ScreenPosition() const {
    const Vec4 p = LocalToScreenMatrix() * Vec4(0.f, 0.f, 0.f, 1.f);
    return {p.x, p.y};
}

bool RectTransform::ScreenPointToLocalPoint(Vec2 screenPoint, Vec2& local) const {
    const Mat4 m = LocalToScreenMatrix();
    // Only the plane of the element matters: solve the 2D part of the transform.
    const glm::mat2 linear(Vec2(m[0].x, m[0].y), Vec2(m[1].x, m[1].y));
    const float det = glm::determinant(linear);
    if (std::abs(det) < 1e-12f)
        return false;
    local = glm::inverse(linear) * (screenPoint - Vec2(m[3].x, m[3].y));
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
    Vec2 local;
    return ScreenPointToLocalPoint(screenPoint, local) && GetRect().Contains(local);
}

void RectTransform::SyncTransform() {
    Transform& t = transform();
    if (Canvas* canvas = RootCanvasOn(gameObject())) {
        const Vec2 center = canvas->ScreenSize() * 0.5f;
        const float s = canvas->ScaleFactor();
        t.localPosition = Vec3(center, t.localPosition.z);
        t.localScale = Vec3(s, s, 1.f);
        _anchoredPosition = Vec2(0.f);
        _synced = center;
        _hasSynced = true;
        return;
    }
    _anchoredPosition = AnchoredPosition();
    _hasSynced = false;
    const Vec2 p = LocalPivotPosition();
    t.localPosition.x = p.x;
    t.localPosition.y = p.y;
    _synced = p;
    _hasSynced = true;
}

} // namespace engine::ui
