#include "engine/ui/UISystem.h"

#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PlaneProjection.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

// Group opacity at or below this counts as invisible: nothing under it takes touches.
constexpr float kInvisibleAlpha = 1e-3f;

template <class THandler> bool HasHandler(const GameObject& go) {
    for (auto& c : go.Components())
        if (dynamic_cast<THandler*>(c.get()) && !c->IsDestroying() && c->IsActiveAndEnabled())
            return true;
    return false;
}

// The first object from `start` up through its parents that handles THandler.
template <class THandler> GameObject* FindHandler(GameObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->Parent()) {
        GameObject& go = t->gameObject();
        if (!go.IsDestroying() && HasHandler<THandler>(go))
            return &go;
    }
    return nullptr;
}

template <class THandler, class Fn> void Execute(GameObject* go, Fn fn) {
    if (!go || !go->IsAlive() || go->IsDestroying())
        return;
    std::vector<Component*> components;
    for (auto& c : go->Components())
        components.push_back(c.get());
    for (Component* c : components) {
        // A handler may destroy its own object; destruction waits for the frame's end, so the pointers
        // stay valid, and a component marked for destruction takes no more events.
        if (c->IsDestroying() || !c->IsActiveAndEnabled())
            continue;
        if (auto* h = dynamic_cast<THandler*>(c))
            fn(*h);
    }
}

// Whether the groups from `go` up let widgets be used, given the same for its parent: what
// EffectiveGroupState says, worked out on the way down.
bool InteractableBelow(const GameObject& go, bool parentInteractable) {
    bool own = true, ignoresParents = false;
    go.ForEachComponent<CanvasGroup>([&](const CanvasGroup& g) {
        if (!g.Enabled())
            return;
        own = own && g.interactable;
        ignoresParents = ignoresParents || g.ignoreParentGroups;
    });
    return own && (ignoresParents || parentInteractable);
}

bool Interactable(GameObject* go) {
    return go && EffectiveGroupState(*go).interactable;
}

bool Contains(const UINode& node, Vec2 screenPoint) {
    Vec2 local;
    return node.inFront && PlaneProjection::ToLocal(node.matrix, screenPoint, local) &&
           node.localRect.Contains(local);
}

// The element's corners on screen, their bounds and whether it is in front of its camera.
void PlaceUINodeCorners(UINode& node) {
    node.inFront = PlaneProjection::Corners(node.matrix, node.localRect, node.corners);
    node.screenRect = PlaneProjection::Bounds(node.corners);
}

// The element's resolved placement, with `group` turned into what its children inherit.
// `parent` is the parent's node, null at a root canvas.
UINode MakeUINode(GameObject& go, RectTransform& rect, const UINode* parent, GroupState& group,
                  const std::optional<Rect>& clip, int depth, Canvas* canvas, bool withCorners = true) {
    UINode node;
    node.object = &go;
    node.rect = &rect;
    node.canvas = canvas;
    if (parent) {
        node.matrix = parent->matrix * rect.LocalMatrixIn(parent->localRect);
        node.localRect = rect.RectIn(parent->localRect);
    } else {
        node.matrix = rect.LocalToScreenMatrix();
        node.localRect = rect.GetRect();
    }
    if (withCorners)
        PlaceUINodeCorners(node);

    // Most elements carry no group: the remembered lookup says so without a walk over the components.
    if (go.GetComponent<CanvasGroup>()) {
        bool resetGroups = false;
        go.ForEachComponent<CanvasGroup>([&](const CanvasGroup& g) {
            if (g.Enabled())
                resetGroups = resetGroups || g.ignoreParentGroups;
        });
        if (resetGroups)
            group = GroupState{};
        go.ForEachComponent<CanvasGroup>([&](const CanvasGroup& g) {
            if (g.Enabled())
                group.Add(g);
        });
    }
    node.alpha = group.alpha;
    node.interactable = group.interactable;
    node.blocksRaycasts = group.blocksRaycasts;
    node.clip = clip;
    node.depth = depth;
    if (const Graphic* first = go.GetComponent<Graphic>(); first && first->Enabled()) {
        node.graphic = first;
    } else if (first) {
        for (auto& c : go.Components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (g && !c->IsDestroying() && g->Enabled()) {
                node.graphic = g;
                break;
            }
        }
    }
    return node;
}

// The clip the element's children are drawn and touched within.
std::optional<Rect> UIChildClip(const GameObject& go, const UINode& node, std::optional<Rect> clip) {
    if (const RectMask2D* mask = go.GetComponent<RectMask2D>(); mask && mask->Enabled())
        clip = clip ? clip->Intersect(node.screenRect) : node.screenRect;
    return clip;
}

void VisitTree(GameObject& go, const UINode* parent, GroupState group, std::optional<Rect> clip, int depth,
               Canvas* canvas, const std::function<void(const UINode&)>& visit) {
    RectTransform* rect = RectOf(go);
    if (!rect)
        return;
    const UINode node = MakeUINode(go, *rect, parent, group, clip, depth, canvas);
    visit(node);
    clip = UIChildClip(go, node, clip);
    // Index loop: a visitor must not change the tree, but children are read afresh each step.
    const auto& children = go.transform().Children();
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject& child = children[i]->gameObject();
        if (child.ActiveSelf() && !child.IsDestroying())
            VisitTree(child, &node, group, clip, depth + 1, canvas, visit);
    }
}

bool IsTouchTargetAt(const UINode& node, Vec2 screenPoint) {
    const Graphic* g = node.graphic;
    if (!g || !g->raycastTarget || !node.blocksRaycasts || node.alpha <= kInvisibleAlpha || !node.inFront)
        return false;
    if (node.clip && !node.clip->Contains(screenPoint))
        return false;
    return Contains(node, screenPoint);
}

// The topmost touch target of the tree under the point: the last one in draw order, found walking the tree
// backwards (children last to first, each before its parent) so the search stops at the first hit.
//
// The children need only the element's matrix and rectangle: its corners on screen are worked out only where
// they are read, for a mask's clip or for an element that could take the touch.
GameObject* FrontmostTouchTarget(GameObject& go, const UINode* parent, GroupState group,
                                 std::optional<Rect> clip, int depth, Canvas* canvas, Vec2 screenPoint) {
    RectTransform* rect = RectOf(go);
    if (!rect)
        return nullptr;
    UINode node = MakeUINode(go, *rect, parent, group, clip, depth, canvas, false);
    bool placed = false;
    std::optional<Rect> childClip = clip;
    if (const RectMask2D* mask = go.GetComponent<RectMask2D>(); mask && mask->Enabled()) {
        PlaceUINodeCorners(node);
        placed = true;
        childClip = UIChildClip(go, node, clip);
    }
    const auto& children = go.transform().Children();
    for (size_t i = children.size(); i-- > 0;) {
        GameObject& child = children[i]->gameObject();
        if (!child.ActiveSelf() || child.IsDestroying())
            continue;
        if (GameObject* hit =
                FrontmostTouchTarget(child, &node, group, childClip, depth + 1, canvas, screenPoint))
            return hit;
    }
    const Graphic* g = node.graphic;
    if (!g || !g->raycastTarget || !node.blocksRaycasts || node.alpha <= kInvisibleAlpha)
        return nullptr;
    if (!placed)
        PlaceUINodeCorners(node);
    return IsTouchTargetAt(node, screenPoint) ? &go : nullptr;
}

} // namespace

UISystem::UISystem(Engine& engine) : _engine(engine) {}

bool UISystem::IsLiveRootCanvas(const Canvas* c) {
    return c && !c->IsDestroying() && !c->gameObject().IsDestroying() && c->IsActiveAndEnabled() &&
           c->IsRootCanvas();
}

UISystem& UISystem::Of(Engine& engine) {
    if (UISystem* s = engine.GetSystem<UISystem>())
        return *s;
    // Input first: the pointer is routed after the frame's input has been latched.
    Input::Of(engine);
    return engine.AddSystem<UISystem>(engine);
}

void UISystem::RegisterCanvas(Canvas* canvas) {
    for (auto& r : _canvases)
        if (r.canvas.Get() == canvas)
            return;
    _canvases.push_back({Ref<Canvas>(canvas), _nextSequence++});
}

void UISystem::UnregisterCanvas(Canvas* canvas) {
    std::erase_if(_canvases, [canvas](const Registered& r) { return !r.canvas || r.canvas.Get() == canvas; });
}

std::vector<Canvas*> UISystem::RootCanvases() const {
    return SortedRootCanvases(true);
}

std::vector<Canvas*> UISystem::SortedRootCanvases(bool worldToo) const {
    struct Live {
        const Registered* registered;
        bool world;
        float distance;
    };
    std::vector<Live> live;
    live.reserve(_canvases.size());
    // The world canvases (a bar over every ship) nearly all share one camera: its position is worked out
    // once rather than once for each of them.
    const Camera* lastCamera = nullptr;
    Vec3 lastCameraPosition(0.f);
    for (auto& r : _canvases) {
        Canvas* c = r.canvas.Get();
        if (!IsLiveRootCanvas(c))
            continue;
        if (!worldToo && c->IsWorldSpace())
            continue;
        float distance = 0.f;
        if (c->IsWorldSpace()) {
            const Camera* camera = c->EventCamera();
            if (camera && camera != lastCamera) {
                lastCamera = camera;
                lastCameraPosition = camera->transform().Position();
            }
            distance = camera ? glm::length(c->transform().Position() - lastCameraPosition) : 0.f;
        }
        live.push_back({&r, c->IsWorldSpace(), distance});
    }
    // World canvases belong to the scene: they go first (under every screen canvas), the farthest first
    // so a near marker covers a far one.
    std::stable_sort(live.begin(), live.end(), [](const Live& a, const Live& b) {
        if (a.world != b.world)
            return a.world;
        if (a.world && a.distance != b.distance)
            return a.distance > b.distance;
        return a.registered->canvas->sortingOrder < b.registered->canvas->sortingOrder;
    });
    std::vector<Canvas*> out;
    out.reserve(live.size());
    for (const Live& l : live)
        out.push_back(l.registered->canvas.Get());
    return out;
}

void UISystem::Walk(const std::function<void(const UINode&)>& visit) const {
    for (Canvas* canvas : RootCanvases())
        VisitTree(canvas->gameObject(), nullptr, GroupState{}, std::nullopt, 0, canvas, visit);
}

std::vector<UINode> UISystem::RaycastAll(Vec2 screenPoint) const {
    std::vector<UINode> hits;
    Walk([&](const UINode& node) {
        if (IsTouchTargetAt(node, screenPoint))
            hits.push_back(node);
    });
    std::reverse(hits.begin(), hits.end());
    return hits;
}

GameObject* UISystem::Raycast(Vec2 screenPoint) const {
    const std::vector<Canvas*> canvases = RootCanvases();
    for (size_t i = canvases.size(); i-- > 0;)
        if (GameObject* hit = FrontmostTouchTarget(canvases[i]->gameObject(), nullptr, GroupState{},
                                                   std::nullopt, 0, canvases[i], screenPoint))
            return hit;
    return nullptr;
}

GameObject* UISystem::RaycastOn(const Canvas& target, Vec2 screenPoint) const {
    // Screen canvases sort by their order alone, as RootCanvases sorts them among themselves.
    const std::vector<Canvas*> canvases = SortedRootCanvases(target.IsWorldSpace());
    for (size_t i = canvases.size(); i-- > 0;) {
        GameObject* hit = FrontmostTouchTarget(canvases[i]->gameObject(), nullptr, GroupState{}, std::nullopt,
                                               0, canvases[i], screenPoint);
        if (canvases[i] == &target)
            return hit;
        if (hit) // a canvas in front takes the touch
            return nullptr;
    }
    return nullptr;
}

bool UISystem::IsPointerOverUI() const {
    return _pressActive && _press.rawPointerPress;
}

void UISystem::SetSelectedObject(GameObject* object) {
    if (_selected.Get() == object)
        return;
    GameObject* previous = _selected.Get();
    _selected = Ref<GameObject>(object);
    Execute<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void UISystem::PreUpdate() {
    Input& input = Input::Of(_engine);
    // One screen for everyone: the renderer's back buffer, which cameras and canvases map onto.
    input.SetScreenSize(RenderSystem::Of(_engine).ScreenSize());
    if (input.MouseScrollDelta() != Vec2(0.f))
        Scroll(input.MousePosition(), input.MouseScrollDelta());
    if (_pressActive && _press.pointerId != PointerEventData::kMouse) {
        const Touch* touch = nullptr;
        for (const Touch& t : input.Touches())
            if (t.fingerId == _press.pointerId)
                touch = &t;
        if (!touch) {
            Release(_press.position, true);
            return;
        }
        if (touch->position != _press.position)
            Move(touch->position);
        if (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled)
            Release(touch->position, touch->phase == TouchPhase::Canceled);
        return;
    }
    if (_pressActive) {
        if (input.MousePosition() != _press.position)
            Move(input.MousePosition());
        if (input.GetMouseButtonUp(0) || !input.GetMouseButton(0))
            Release(input.MousePosition(), false);
        return;
    }
    if (input.TouchCount() > 0) {
        const Touch& first = input.GetTouch(0);
        if (first.phase == TouchPhase::Began)
            Press(first.fingerId, first.position);
        return;
    }
    if (input.GetMouseButtonDown(0))
        Press(PointerEventData::kMouse, input.MousePosition());
}

void UISystem::Scroll(Vec2 position, Vec2 notches) {
    GameObject* hit = Raycast(position);
    GameObject* target = FindHandler<IScrollHandler>(hit);
    if (!Interactable(target))
        return;
    PointerEventData e;
    e.position = position;
    e.pointerCurrentRaycast = Ref<GameObject>(hit);
    e.scrollDelta = notches;
    Execute<IScrollHandler>(target, [&e](IScrollHandler& h) { h.OnScroll(e); });
}

void UISystem::Press(int pointerId, Vec2 position) {
    _press = PointerEventData{};
    _press.pointerId = pointerId;
    _press.position = _press.pressPosition = position;
    _press.eligibleForClick = true;
    _pressActive = true;
    GameObject* hit = Raycast(position);
    _press.pointerCurrentRaycast = Ref<GameObject>(hit);
    _press.rawPointerPress = Ref<GameObject>(hit);

    // Pressing anywhere but the selected widget ends its selection (a text field stops taking keys).
    if (FindHandler<ISelectHandler>(hit) != _selected.Get())
        SetSelectedObject(nullptr);
    if (!hit)
        return;

    GameObject* press = FindHandler<IPointerDownHandler>(hit);
    if (!press)
        press = FindHandler<IPointerClickHandler>(hit);
    if (!Interactable(press))
        press = nullptr;
    _press.pointerPress = Ref<GameObject>(press);
    Execute<IPointerDownHandler>(press, [this](IPointerDownHandler& h) { h.OnPointerDown(_press); });

    GameObject* drag = FindHandler<IDragHandler>(hit);
    if (!Interactable(drag))
        drag = nullptr;
    _press.pointerDrag = Ref<GameObject>(drag);
    Execute<IInitializePotentialDragHandler>(
        drag, [this](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(_press); });
}

void UISystem::Move(Vec2 position) {
    _press.delta = position - _press.position;
    _press.position = position;
    // Only a drag handler hears about a move. Without one (a drag over the open sea, which steers the
    // aircraft every frame) the hit test would be worked out for no one to read: the release does its own.
    GameObject* drag = _press.pointerDrag.Get();
    if (!drag)
        return;
    _press.pointerCurrentRaycast = Ref<GameObject>(Raycast(position));
    if (drag && !_press.dragging &&
        (!_press.useDragThreshold || glm::length(position - _press.pressPosition) >= dragThreshold)) {
        Execute<IBeginDragHandler>(drag, [this](IBeginDragHandler& h) { h.OnBeginDrag(_press); });
        _press.dragging = true;
        // Dragging something else (a list under a button) takes the press away from the button.
        if (GameObject* press = _press.pointerPress.Get(); press != drag) {
            Execute<IPointerUpHandler>(press, [this](IPointerUpHandler& h) { h.OnPointerUp(_press); });
            _press.eligibleForClick = false;
            _press.pointerPress.Reset();
            _press.rawPointerPress.Reset();
        }
    }
    if (_press.dragging)
        Execute<IDragHandler>(_press.pointerDrag.Get(), [this](IDragHandler& h) { h.OnDrag(_press); });
}

void UISystem::Release(Vec2 position, bool canceled) {
    _press.delta = position - _press.position;
    _press.position = position;
    GameObject* hit = Raycast(position);
    _press.pointerCurrentRaycast = Ref<GameObject>(hit);
    GameObject* press = _press.pointerPress.Get();
    Execute<IPointerUpHandler>(press, [this](IPointerUpHandler& h) { h.OnPointerUp(_press); });
    GameObject* click = FindHandler<IPointerClickHandler>(hit);
    if (!canceled && press && press == click && _press.eligibleForClick && Interactable(click))
        Execute<IPointerClickHandler>(click, [this](IPointerClickHandler& h) { h.OnPointerClick(_press); });
    if (_press.dragging)
        Execute<IEndDragHandler>(_press.pointerDrag.Get(),
                                 [this](IEndDragHandler& h) { h.OnEndDrag(_press); });
    _pressActive = false;
    _press = PointerEventData{};
}

void UISystem::ForceLayout() {
    UILayout();
}

void UISystem::UILayout() {
    // A canvas lays out its own tree and touches nothing else, so the order of the world canvases among
    // themselves (farthest first, for drawing) does not matter here: they go as they were registered, which
    // spares working out the distance of every bar over every ship each frame.
    std::vector<Canvas*> canvases;
    canvases.reserve(_canvases.size());
    for (const Registered& r : _canvases)
        if (Canvas* c = r.canvas.Get(); IsLiveRootCanvas(c) && c->IsWorldSpace())
            canvases.push_back(c);
    const std::vector<Canvas*> screen = SortedRootCanvases(false);
    canvases.insert(canvases.end(), screen.begin(), screen.end());
    for (Canvas* canvas : canvases) {
        canvas->FaceCamera();
        // The canvas's object answers for its first canvas only (two on one object are not ours to judge).
        const Canvas* root = canvas->gameObject().GetComponent<Canvas>() == canvas ? canvas : nullptr;
        LayoutTree(canvas->gameObject(), nullptr, nullptr, root);
    }
}

void UISystem::LayoutTree(GameObject& go, const Rect* parentRect, const bool* parentInteractable,
                          const Canvas* root) {
    RectTransform* rect = go.GetComponent<RectTransform>();
    if (!rect)
        return;
    // Most elements have neither layout nor a selectable: the remembered lookups skip the walks.
    if (go.GetComponent<LayoutController>()) {
        std::vector<LayoutController*> controllers;
        go.ForEachComponent<LayoutController>([&](LayoutController& c) {
            if (c.Enabled())
                controllers.push_back(&c);
        });
        std::stable_sort(
            controllers.begin(), controllers.end(),
            [](LayoutController* a, LayoutController* b) { return a->LayoutOrder() < b->LayoutOrder(); });
        for (LayoutController* c : controllers)
            c->ApplyLayout();
    }
    // Below the root canvas no element is a root canvas of its own.
    if (parentRect)
        rect->SyncTransformBelowCanvas(*parentRect);
    else if (root)
        rect->SyncTransformOfRoot(*root);
    else
        rect->SyncTransform();
    const bool interactable = parentInteractable ? InteractableBelow(go, *parentInteractable)
                                                 : EffectiveGroupState(go).interactable;
    go.ForEachComponent<Selectable>([interactable](Selectable& s) { s.UpdateVisual(interactable); });
    // Layout below changes only the children's rectangles, never this one.
    const Rect own = parentRect ? rect->RectBelowCanvas(*parentRect)
                     : root     ? rect->RectOfRoot(*root)
                                : rect->GetRect();
    const auto& children = go.transform().Children();
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject& child = children[i]->gameObject();
        if (child.ActiveSelf() && !child.IsDestroying())
            LayoutTree(child, &own, &interactable);
    }
}

} // namespace engine::ui
