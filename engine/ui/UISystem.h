#pragma once
#include "engine/core/Engine.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIRect.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace engine::ui {

class Canvas;
class Graphic;
class RectTransform;

// One element of the UI as the renderer, the raycaster and the debug dump see it.
struct UINode {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    // The element's first enabled graphic (image or text), or null.
    const Graphic* graphic = nullptr;
    // Own space to screen pixels (homogeneous on a world-space canvas: see PlaneProjection); the element's
    // rectangle in its own space; that rectangle's corners on screen (lower-left, upper-left,
    // upper-right, lower-right) and their bounds.
    Mat4 matrix{1.f};
    Rect localRect;
    std::array<Vec2, 4> corners{};
    Rect screenRect;
    // False when part of the element lies behind its camera: it is then neither drawn nor touched.
    bool inFront = true;
    // Combined group opacity and switches of the groups above.
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Screen rectangle the element is clipped to, when a mask is above it.
    std::optional<Rect> clip;
    int depth = 0;
};

// The UI's frame work: after input is latched it routes the pointer to widgets; at layout it places
// the elements of every canvas. It also answers raycasts and walks the UI in draw order.
//
// Pointer routing: the mouse wheel goes to the scroll handler under the mouse. The first finger, or without
// fingers the left mouse button, goes to the topmost touch target under it. A target under a group that
// blocks no raycasts, or whose opacity is 0, is passed over (the touch reaches what is behind it); a target
// under a non-interactable group takes the touch but none of its handlers run.
class UISystem : public EngineSystem {
public:
    explicit UISystem(Engine& engine);
    static UISystem& Of(Engine& engine);

    // Pixels a press must move before it becomes a drag.
    float dragThreshold = 10.f;

    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);
    // Active root canvases, back to front: world-space ones farthest first, then screen-space ones by
    // sorting order.
    std::vector<Canvas*> RootCanvases() const;

    // Every active UI element in draw order (back to front), with its resolved placement.
    void Walk(const std::function<void(const UINode&)>& visit) const;
    // Touch targets under the point, front to back.
    std::vector<UINode> RaycastAll(Vec2 screenPoint) const;
    GameObject* Raycast(Vec2 screenPoint) const;
    // What Raycast answers when that lies on `canvas` (a root canvas), else null: for a caller that only
    // cares about one canvas. The canvases behind it are not searched; behind a screen canvas lie all the
    // world canvases (a bar over every ship), which are neither sorted nor searched.
    GameObject* RaycastOn(const Canvas& canvas, Vec2 screenPoint) const;

    // The pointer is pressed and its press started over a touch target (gameplay may ignore it then).
    bool IsPointerOverUI() const;
    const PointerEventData* CurrentPress() const { return _pressActive ? &_press : nullptr; }

    GameObject* SelectedObject() const { return _selected.Get(); }
    void SetSelectedObject(GameObject* object);

    // Runs the layout pass now (for code that reads sizes right after building a layout).
    void ForceLayout();

    SystemOrder Order() const override { return SystemOrder::UI; }
    void PreUpdate() override;
    void UILayout() override;

private:
    void Press(int pointerId, Vec2 position);
    void Scroll(Vec2 position, Vec2 notches);
    void Move(Vec2 position);
    void Release(Vec2 position, bool canceled);
    // `parentRect` is the parent's rectangle as laid out a moment ago and `parentInteractable` whether the
    // groups from the parent up let widgets be used (both null at a root canvas): a walk down the tree has
    // them at hand, where asking each element would walk up to the canvas and beyond again.
    // `root` is the root canvas at the top of the walk, when its object's first canvas is that one.
    void LayoutTree(GameObject& object, const Rect* parentRect, const bool* parentInteractable,
                    const Canvas* root = nullptr);
    // Active, enabled, not on its way out, and on top of its tree.
    static bool IsLiveRootCanvas(const Canvas* canvas);
    // RootCanvases, or only its screen canvases (in the same order) when `worldToo` is false.
    std::vector<Canvas*> SortedRootCanvases(bool worldToo) const;

    Engine& _engine;
    struct Registered {
        Ref<Canvas> canvas;
        uint64_t sequence;
    };
    std::vector<Registered> _canvases;
    uint64_t _nextSequence = 0;
    PointerEventData _press;
    bool _pressActive = false;
    Ref<GameObject> _selected;
};

} // namespace engine::ui
