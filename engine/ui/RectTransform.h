#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIRect.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace engine::ui {

class Canvas;

// The rectangle of a UI element, placed relative to its parent's rectangle.
//
// Anchors are fractions of the parent rectangle (0, 0 its lower-left corner, 1, 1 its upper-right);
// the element's pivot (a fraction of its own rectangle) sits at the anchor reference point plus
// `AnchoredPosition`; its size is the anchors' span of the parent plus `SizeDelta`. The edge offsets
// (`OffsetMin`, lower-left; `OffsetMax`, upper-right) are the distances of the element's corners from
// its anchor corners and move one edge without moving the other.
//
// Screen-space UI lives in screen pixels: a root canvas maps its rectangle onto the screen, so the
// "world" position of a UI element is its screen position (origin at the bottom-left). On a world-space
// canvas the world is the scene's, and the screen is reached through the canvas's camera. The element's
// Transform carries the derived local position (kept in step at layout and on every change made here)
// plus its rotation and scale; moving the Transform directly (a position tween) is read back as a
// change of the anchored position.
class RectTransform : public Component {
public:
    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    Vec2 AnchoredPosition() const;
    Vec2 SizeDelta() const { return _sizeDelta; }
    Vec2 OffsetMin() const { return AnchoredPosition() - _sizeDelta * _pivot; }
    Vec2 OffsetMax() const { return AnchoredPosition() + _sizeDelta * (Vec2(1.f) - _pivot); }

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Fills the parent, inset by `offsetMin` at the lower-left and `offsetMax` at the upper-right.
    void Stretch(Vec2 offsetMin = Vec2(0.f), Vec2 offsetMax = Vec2(0.f));
    // Anchors at one point of the parent (both anchors equal) with this size and position.
    void Place(Vec2 anchor, Vec2 pivot, Vec2 anchoredPosition, Vec2 size);
    // Sets the size on one axis (0 across, 1 up) whatever the anchors, as layout does.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // On one axis: both anchors at `anchor`, the size `size` and the anchored position `position`, as
    // SetAnchors, SetSizeDelta and SetAnchoredPosition one after the other leave them, with one look at the
    // parent's rectangle instead of three (layout groups place every child so, every frame).
    void PlaceOnAxis(int axis, float anchor, float size, float position);

    // Size in the element's own units (canvas units below a scaled canvas).
    Vec2 Size() const;
    // The rectangle in the element's own space: its pivot is the origin.
    Rect GetRect() const;
    Rect ParentRect() const;

    // Matrix from the element's own space to its world: screen pixels for screen-space UI, the scene
    // for a world-space canvas.
    Mat4 LocalToWorldMatrix() const;
    // Matrix from the element's own space to screen pixels; homogeneous on a world-space canvas (see
    // PlaneProjection), affine with w = 1 otherwise.
    Mat4 LocalToScreenMatrix() const;
    // False when part of the element lies behind its canvas's camera (or the canvas has no camera).
    bool IsInFrontOfCamera() const;
    // Corners in screen pixels: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec2, 4> ScreenCorners() const;
    // Axis-aligned bounds of the corners.
    Rect ScreenRect() const;
    // The same for an element with a canvas above it, given its parent's LocalToScreenMatrix and GetRect:
    // code that places many children of one parent works those out once instead of walking up to the
    // canvas for each child. Under a screen-space canvas it is ScreenRect() to the bit; under a world-space
    // one it differs by rounding only.
    Rect ScreenRectBelow(const Mat4& parentToScreen, const Rect& parentRect) const;
    // The screen box of `rect` placed by `toScreen`, as ScreenRect works it out from an element's
    // LocalToScreenMatrix and GetRect (for a caller that holds those already).
    static Rect ScreenRectOf(const Mat4& toScreen, const Rect& rect);
    // The pivot in screen pixels (what a world position of this element is).
    Vec2 ScreenPosition() const;
    Vec2 ScreenCenter() const { return ScreenRect().Center(); }
    bool ContainsScreenPoint(Vec2 screenPoint) const;
    // The screen point in the element's own space; false when its matrix cannot be inverted (zero scale).
    bool ScreenPointToLocalPoint(Vec2 screenPoint, Vec2& local) const;

    // The canvas this element is drawn on (the nearest root canvas above it), or null.
    Canvas* RootCanvas() const;
    // The rect transform of the parent object, or null at the top of a UI tree.
    RectTransform* ParentRectTransform() const;

    // Own space to the parent's own space.
    Mat4 LocalMatrix() const;
    // The same two, given the parent's rectangle as its GetRect reports it (a walk down the tree has it at
    // hand, which saves a walk up to the canvas for each element).
    Mat4 LocalMatrixIn(const Rect& parentRect) const;
    Rect RectIn(const Rect& parentRect) const { return RectOfSize(SizeIn(parentRect.Size())); }
    // Size() given the parent's size as its Size() reports it (a layout group placing its children has its
    // own at hand).
    Vec2 SizeIn(Vec2 parentSize) const;
    // Writes the derived local position into the Transform.
    void SyncTransform();
    // RectIn and SyncTransform for an element with a canvas above it, given the parent's rectangle as its
    // GetRect reports it: the element cannot be a root canvas itself, which spares the layout pass asking
    // every element of the tree whether it is one, and walking up to the canvas for its parent's size.
    Rect RectBelowCanvas(const Rect& parentRect) const {
        const Vec2 size = (_anchorMax - _anchorMin) * parentRect.Size() + _sizeDelta;
        return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    }
    void SyncTransformBelowCanvas(const Rect& parentRect);
    // SetAnchoredPosition for such an element, given its parent's rectangle the same way (code moving many
    // children of one parent every frame, as the target arrows are moved, has it at hand).
    void SetAnchoredPositionBelowCanvas(Vec2 v, const Rect& parentRect);
    // SyncTransform and GetRect for the element of a root canvas, given that canvas (the one its object's
    // GetComponent finds): the layout pass knows it, where each would ask again whether it is a root.
    void SyncTransformOfRoot(const Canvas& canvas);
    Rect RectOfRoot(const Canvas& canvas) const;

private:
    // The pivot's position in the parent's own space.
    Vec2 LocalPivotPosition() const;
    Vec2 LocalPivotPositionIn(const Rect& parentRect) const;
    Vec2 PivotPositionFor(const Rect& parentRect, Vec2 anchored) const;
    // Size and rectangle given the parent's size, for walks that go down the tree once.
    // The size from the anchors' span of the parent and the size delta (what a screen canvas does not use).
    Vec2 SizeInParent() const;
    Rect RectOfSize(Vec2 size) const;
    static Rect RectOfSize(Vec2 size, Vec2 pivot);
    void Commit(Vec2 anchored);

    // What an element's placement below its parent is worked out from: its own values as LocalMatrixIn and
    // RectBelowCanvas read them (the anchored position as read back through the Transform).
    struct PlacementKey {
        Vec2 anchorMin;
        Vec2 anchorMax;
        Vec2 pivot;
        Vec2 sizeDelta;
        Vec2 anchored;
        float z;
        Quat rotation;
        Vec3 scale;
    };
    // The element's matrix to its world and its own rectangle, as last worked out, and from what. Every
    // screen box asked for walks from the canvas down to the element; an element whose own values and whose
    // parent's placement are the same, bit for bit, as the last time is answered from here. Nothing has to
    // report a change (a tween writes the Transform directly): a change simply fails to match.
    struct Placement {
        // Unique over the whole run for each placement worked out; 0 before the first.
        uint64_t stamp = 0;
        // The element it was placed below (null: the top of its chain) and that one's stamp then.
        const RectTransform* parent = nullptr;
        uint64_t parentStamp = 0;
        PlacementKey key{};
        Mat4 toWorld{1.f};
        Rect rect;
        // At the top of a screen canvas: the canvas, screen and scale it was worked out from.
        const Canvas* screenCanvas = nullptr;
        Vec2 screen{0.f};
        float scale = 0.f;
        // The screen corners of `rect` through `toWorld`, for an element of a screen canvas, once asked for.
        bool cornersKnown = false;
        bool inFront = true;
        std::array<Vec2, 4> corners{};
    };
    PlacementKey KeyOfPlacement() const;
    // Works out or recalls the placement of the chain down to this element. `worldCanvas` is set to the
    // world canvas the chain's screen is reached through, or null on a screen canvas or outside any.
    Placement& Placed(const Canvas*& worldCanvas) const;
    // The screen corners; false when part of the element lies behind its camera.
    bool Corners(std::array<Vec2, 4>& corners) const;
    // Made the first time a screen box is asked for: most elements (the bars over every ship) never are,
    // and stay small for the layout's walk over them.
    Placement& PlacementSlot() const {
        if (!_placement)
            _placement = std::make_unique<Placement>();
        return *_placement;
    }
    mutable std::unique_ptr<Placement> _placement;

    Vec2 _anchorMin{0.5f};
    Vec2 _anchorMax{0.5f};
    Vec2 _pivot{0.5f};
    Vec2 _anchoredPosition{0.f};
    Vec2 _sizeDelta{100.f, 100.f};
    // The local position last written into the Transform; a difference is a move made through it.
    Vec2 _synced{0.f};
    bool _hasSynced = false;
    // A root canvas's own pose from before the screen mapping replaced it, and what was written.
    struct ScreenPose {
        Vec3 position;
        Vec3 scale;
        Vec3 written{0.f};
        Vec3 writtenScale{1.f};
    };
    std::optional<ScreenPose> _screenPose;
};

// The rect transform of a UI object (null for an object outside the UI).
RectTransform* RectOf(const GameObject& object);
RectTransform* RectOf(const Component& component);

} // namespace engine::ui
