#include "UI/Screens/InGame/TargetsLocator.h"

#include "GameplayCore/Destruction/DestroyableObject.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Screens/ScreensService.h"
#include "UI/Screens/Aircraft/AircraftBaseScreen.h"
#include "UI/Screens/Aircraft/AircraftScreen.h"
#include "UI/Screens/InGame/OperationTextTyper.h"
#include "UI/Screens/InGame/ScreenEdgeProjection.h"
#include "UI/Screens/InGame/TargetLocatorArrow.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PlaneProjection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace UI {
namespace targets_locator {

// The boxes a marker keeps off, grown by what it draws round its point: the places of the point where the
// marker would touch one. The grown boxes live in `storage`, which a caller placing many markers in a row
// lends to each in turn.
class KeepOut {
public:
    KeepOut(const std::vector<engine::ui::Rect>& boxes, const engine::ui::Rect& reach,
            std::vector<engine::ui::Rect>& storage)
        : _grown(storage) {
        _grown.clear();
        // Room to spare: each arrow placed adds a box for the next one.
        if (_grown.capacity() < boxes.size())
            _grown.reserve(std::max(boxes.size(), 2 * _grown.capacity()));
        for (const engine::ui::Rect& r : boxes)
            _grown.push_back(
                {r.x - reach.XMax(), r.y - reach.YMax(), r.width + reach.width, r.height + reach.height});
    }
    // Inside, not on the edge: the ends of a box are where a marker may stand.
    bool Blocked(engine::Vec2 p) const {
        return std::any_of(_grown.begin(), _grown.end(), [p](const engine::ui::Rect& r) {
            return p.x > r.XMin() && p.x < r.XMax() && p.y > r.YMin() && p.y < r.YMax();
        });
    }
    // Along `axis`, the ends of the boxes inside `bounds`, nearest `at` first.
    void Ends(int axis, const engine::ui::Rect& bounds, float at, std::vector<float>& ends) const {
        ends.clear();
        if (ends.capacity() < 2 * _grown.size())
            ends.reserve(std::max(2 * _grown.size(), 2 * ends.capacity()));
        for (const engine::ui::Rect& r : _grown)
            for (float end : {r.Min()[axis], r.Max()[axis]})
                if (end >= bounds.Min()[axis] && end <= bounds.Max()[axis])
                    ends.push_back(end);
        std::sort(ends.begin(), ends.end(),
                  [at](float a, float b) { return std::abs(a - at) < std::abs(b - at); });
    }

private:
    std::vector<engine::ui::Rect>& _grown;
};

// What KeepClear works in, kept from one arrow to the next.
struct Scratch {
    std::vector<engine::ui::Rect> grown;
    std::vector<float> ends;
};

} // namespace targets_locator

void TargetsLocator::Init(const Targets* targets) {
    _targets = targets;
    auto* screens = Infrastructure::AllServices::Container().Single<MyServices::ScreensService>();
    _camera = engine::Ref<engine::Camera>(screens ? screens->UICamera() : nullptr);
}

TargetsLocator::ArrowPlacement TargetsLocator::PlaceArrow(const engine::Camera& camera,
                                                          engine::Vec3 worldPosition,
                                                          const engine::ui::RectTransform& bounds) {
    return PlaceArrow(ScreenEdgeProjection::View::Of(camera, bounds), worldPosition);
}

TargetsLocator::ArrowPlacement TargetsLocator::PlaceArrow(const ScreenEdgeProjection::View& view,
                                                          engine::Vec3 worldPosition) {
    ArrowPlacement placement;
    const ScreenEdgeProjection projection = ScreenEdgeProjection::Of(view, worldPosition);
    placement.inView = projection.inView;
    const engine::ui::Rect& rect = projection.rect;
    engine::Vec2 local = projection.local;
    engine::Vec2 direction = projection.direction;
    if (projection.behind) {
        // A target straight behind the camera: the arrow points down.
        if (glm::length(direction) < ScreenEdgeProjection::kNoDirection)
            direction = {0.f, -1.f};
        // Out along the direction to the edge, wherever the mirrored point fell.
        local = projection.EdgePoint(direction);
    }
    placement.position = {std::clamp(local.x, rect.XMin(), rect.XMax()),
                          std::clamp(local.y, rect.YMin(), rect.YMax())};
    // The arrow picture points up: turn it from there towards the target.
    placement.angle = ScreenEdgeProjection::AngleTowards(direction);
    return placement;
}

engine::Vec2 TargetsLocator::KeepClear(engine::Vec2 screenPoint, float radius, bool alongY,
                                       const engine::ui::Rect& bounds,
                                       const std::vector<engine::ui::Rect>& keepOut) {
    return KeepClear(screenPoint, {-radius, -radius, 2.f * radius, 2.f * radius}, alongY, bounds, keepOut);
}

engine::Vec2 TargetsLocator::KeepClear(engine::Vec2 screenPoint, const engine::ui::Rect& reach, bool alongY,
                                       const engine::ui::Rect& bounds,
                                       const std::vector<engine::ui::Rect>& keepOut) {
    targets_locator::Scratch scratch;
    return KeepClear(screenPoint, reach, alongY, bounds, keepOut, scratch);
}

engine::Vec2 TargetsLocator::KeepClear(engine::Vec2 screenPoint, const engine::ui::Rect& reach, bool alongY,
                                       const engine::ui::Rect& bounds,
                                       const std::vector<engine::ui::Rect>& keepOut,
                                       targets_locator::Scratch& scratch) {
    const targets_locator::KeepOut boxes(keepOut, reach, scratch.grown);
    if (!boxes.Blocked(screenPoint))
        return screenPoint;
    const int axis = alongY ? 1 : 0;
    boxes.Ends(axis, bounds, screenPoint[axis], scratch.ends);
    for (float end : scratch.ends) {
        engine::Vec2 moved = screenPoint;
        moved[axis] = end;
        if (!boxes.Blocked(moved))
            return moved;
    }
    return screenPoint;
}

engine::Vec2 TargetsLocator::KeepMarkerClear(engine::Vec2 screenPoint, const engine::ui::Rect& reach,
                                             const engine::ui::Rect& within) const {
    if (!hintMovingBounds)
        return screenPoint;
    // Canvas units to screen pixels: the bounds' own scale on the screen.
    const engine::ui::Rect arrowsBounds = hintMovingBounds->ScreenRect();
    const float size = hintMovingBounds->Size().x;
    const float scale = size > 0.f ? arrowsBounds.width / size : 1.f;
    const engine::ui::Rect reachOnScreen{reach.x * scale, reach.y * scale, reach.width * scale,
                                         reach.height * scale};
    // An arrow on the bounds' top edge just touches the row of the health bar and the pause button: the
    // marker reaches no higher. Its sides and foot are the caller's to keep on the screen.
    const float arrowHalf = 0.5f * std::max(TargetLocatorArrow::kSize.x, TargetLocatorArrow::kSize.y) * scale;
    const float top = std::min(arrowsBounds.YMax() + arrowHalf - reachOnScreen.YMax(), within.YMax());
    // Too small a room for the whole marker: as high as it may go.
    const engine::ui::Rect bounds =
        engine::ui::Rect::MinMax({within.XMin(), std::min(within.YMin(), top)}, {within.XMax(), top});
    const engine::Vec2 point = glm::clamp(screenPoint, bounds.Min(), bounds.Max());
    std::vector<engine::ui::Rect> keepOut;
    CollectKeepOut(keepOut);
    if (keepOut.empty())
        return point;
    std::vector<engine::ui::Rect> grown;
    const targets_locator::KeepOut boxes(keepOut, reachOnScreen, grown);
    if (!boxes.Blocked(point))
        return point;
    // A marker away from the edges is not tied to one axis: the nearest clear place where it can stand
    // against the boxes, across and up, or beside and below two of them at once (between the briefing
    // and the booster buttons there may be no room straight down).
    std::vector<float> xs, ys;
    boxes.Ends(0, bounds, point.x, xs);
    boxes.Ends(1, bounds, point.y, ys);
    xs.insert(xs.begin(), point.x);
    ys.insert(ys.begin(), point.y);
    std::optional<engine::Vec2> best;
    for (const float x : xs)
        for (const float y : ys) {
            const engine::Vec2 moved{x, y};
            if (!boxes.Blocked(moved) && (!best || glm::distance(moved, point) < glm::distance(*best, point)))
                best = moved;
        }
    return best.value_or(point);
}

void TargetsLocator::LateUpdate() {
    if (_placedFrame != engine().time().frameCount)
        UpdateArrows();
}

void TargetsLocator::TakenBoxes(std::vector<engine::ui::Rect>& taken) {
    if (_placedFrame != engine().time().frameCount)
        UpdateArrows();
    CollectKeepOut(taken);
    taken.insert(taken.end(), _arrowBoxes.begin(), _arrowBoxes.end());
}

void TargetsLocator::UpdateArrows() {
    _placedFrame = engine().time().frameCount;
    _arrowBoxes.clear();
    engine::Camera* camera = _camera.Get();
    if (!_targets || !camera || !hintMovingBounds)
        return;
    auto* parentRect = engine::ui::RectOf(gameObject());
    // Looked up once a frame, and only when an arrow shows.
    std::vector<engine::ui::Rect> keepOut;
    engine::ui::Rect boundsOnScreen;
    bool keepOutLooked = false;
    // The same, with the places of the arrows placed so far.
    std::vector<engine::ui::Rect> keepOutAndArrows;
    targets_locator::Scratch scratch;
    // Arrows of targets that left the scene go with them.
    for (auto it = _spawnedArrows.begin(); it != _spawnedArrows.end();) {
        if (it->second.target) {
            ++it;
            continue;
        }
        if (TargetLocatorArrow* arrow = it->second.arrow.Get())
            engine().Destroy(&arrow->gameObject());
        it = _spawnedArrows.erase(it);
    }
    // Placing arrows moves only the arrows: the camera, the bounds and this layer stay where they are for
    // the whole loop, so their matrices are worked out once.
    const ScreenEdgeProjection::View view = ScreenEdgeProjection::View::Of(*camera, *hintMovingBounds);
    const engine::Mat4 parentToScreen = parentRect ? parentRect->LocalToScreenMatrix() : engine::Mat4(1.f);
    const engine::ui::Rect parentOwnRect = parentRect ? parentRect->GetRect() : engine::ui::Rect{};
    const engine::Vec2 parentCentre = parentOwnRect.Center();
    // On a screen canvas an arrow's box follows from this layer's matrix, without a walk up to the canvas
    // for every arrow.
    const engine::ui::Canvas* canvas = parentRect ? parentRect->RootCanvas() : nullptr;
    const bool arrowsOnScreenCanvas = canvas && !canvas->IsWorldSpace();
    for (const engine::Ref<GameplayCore::DestroyableObject>& handle : *_targets) {
        GameplayCore::DestroyableObject* target = handle.Get();
        if (!target)
            continue;
        const ArrowPlacement placement = PlaceArrow(view, target->transform().Position());
        if (placement.inView || target->WasDestroyed()) {
            TryRemoveHint(target);
            continue;
        }
        TrySpawnHint(*target);
        TargetLocatorArrow* arrow = ArrowOf(target);
        engine::ui::RectTransform* rect = arrow ? arrow->Rect() : nullptr;
        if (!rect)
            continue;
        // From the bounds' units into the arrow parent's, so the bounds may sit
        // anywhere in the layer.
        const engine::Vec4 onScreen = view.boundsToScreen * engine::Vec4(placement.position, 0.f, 1.f);
        engine::Vec2 screenPoint{onScreen.x, onScreen.y};
        if (!keepOutLooked) {
            keepOutLooked = true;
            CollectKeepOut(keepOut);
            keepOutAndArrows.reserve(keepOut.size() + kArrowsKeptApart);
            keepOutAndArrows = keepOut;
            // The view holds the bounds' matrix and rectangle already.
            boundsOnScreen = engine::ui::RectTransform::ScreenRectOf(view.boundsToScreen, view.rect);
        }
        const engine::ui::Rect arrowBox = arrowsOnScreenCanvas && rect->transform().Parent() == &transform()
                                              ? rect->ScreenRectBelow(parentToScreen, parentOwnRect)
                                              : rect->ScreenRect();
        const float radius = 0.5f * std::max(arrowBox.width, arrowBox.height);
        // Targets side by side far off put their arrows on one spot, where they read as one: each arrow
        // placed keeps the later ones off its place, so they stand in a row along the edge, in list order.
        // Only so many fit along the edges; past them a crowd of arrows cannot be told apart anyway, and
        // the search would grow with the square of the crowd.
        const bool keptApart = keepOutAndArrows.size() < keepOut.size() + kArrowsKeptApart;
        const std::vector<engine::ui::Rect>& avoid = keptApart ? keepOutAndArrows : keepOut;
        if (!avoid.empty())
            screenPoint = KeepClear(screenPoint, {-radius, -radius, 2.f * radius, 2.f * radius},
                                    ScreenEdgeProjection::OnSideEdge(placement.position, view.rect),
                                    boundsOnScreen, avoid, scratch);
        const engine::ui::Rect placed{screenPoint.x - radius, screenPoint.y - radius, 2.f * radius,
                                      2.f * radius};
        if (keptApart)
            keepOutAndArrows.push_back(placed);
        _arrowBoxes.push_back(placed);
        engine::Vec2 inParent = placement.position;
        if (parentRect && engine::ui::PlaneProjection::ToLocal(parentToScreen, screenPoint, inParent))
            inParent -= parentCentre;
        if (canvas && rect->transform().Parent() == &transform())
            rect->SetAnchoredPositionBelowCanvas(inParent, parentOwnRect);
        else
            rect->SetAnchoredPosition(inParent);
        rect->transform().SetLocalEulerAngles({0.f, 0.f, placement.angle});
    }
}

void TargetsLocator::CollectKeepOut(std::vector<engine::ui::Rect>& keepOut) const {
    if (keepClearOf)
        if (const std::optional<engine::ui::Rect> ink = keepClearOf->InkRect())
            keepOut.push_back(*ink);
    if (keepClearOfButtons)
        CollectButtons(*keepClearOfButtons, keepOut);
    // The cockpit is a window of its own, spawned after this one and again on a revive: looked up as it is.
    auto* screens = Infrastructure::AllServices::Container().Single<MyServices::ScreensService>();
    auto* cockpit =
        screens ? dynamic_cast<AircraftScreen*>(screens->GetWindow(ScreenType::AircraftScreen)) : nullptr;
    if (const AircraftBaseScreen* base = cockpit ? cockpit->BaseScreen() : nullptr)
        for (const engine::ui::Button* button : {base->dropButton, base->nightVisionButton})
            if (button && button->gameObject().ActiveInHierarchy())
                if (const engine::ui::RectTransform* rect = engine::ui::RectOf(button->gameObject()))
                    keepOut.push_back(rect->ScreenRect());
}

void TargetsLocator::CollectButtons(const engine::ui::RectTransform& holder,
                                    std::vector<engine::ui::Rect>& keepOut) {
    // On a screen canvas the buttons' boxes follow from their holder's matrix, worked out once.
    const engine::ui::Canvas* canvas = holder.RootCanvas();
    const bool onScreenCanvas = canvas && !canvas->IsWorldSpace();
    std::optional<engine::Mat4> holderToScreen;
    engine::ui::Rect holderRect;
    for (const engine::Transform* child : holder.transform().Children()) {
        if (!child->gameObject().ActiveInHierarchy())
            continue;
        const engine::ui::RectTransform* button = engine::ui::RectOf(child->gameObject());
        if (!button)
            continue;
        if (!onScreenCanvas) {
            keepOut.push_back(button->ScreenRect());
            continue;
        }
        if (!holderToScreen) {
            holderToScreen = holder.LocalToScreenMatrix();
            holderRect = holder.GetRect();
        }
        keepOut.push_back(button->ScreenRectBelow(*holderToScreen, holderRect));
    }
}

void TargetsLocator::TrySpawnHint(GameplayCore::DestroyableObject& target) {
    if (ArrowOf(&target))
        return;
    engine::GameObject* spawned = engine().Instantiate(arrowPrefab, &transform());
    auto* arrow = spawned ? spawned->GetComponent<TargetLocatorArrow>() : nullptr;
    if (!arrow) {
        engine::Log::Error("The arrow template '{0}' makes no target arrow", arrowPrefab);
        if (spawned)
            engine().Destroy(spawned);
        return;
    }
    arrow->Init(target.TeamType());
    _spawnedArrows[&target] = {engine::Ref<GameplayCore::DestroyableObject>(&target),
                               engine::Ref<TargetLocatorArrow>(arrow)};
}

void TargetsLocator::TryRemoveHint(const GameplayCore::DestroyableObject* target) {
    auto it = _spawnedArrows.find(target);
    if (it == _spawnedArrows.end())
        return;
    if (TargetLocatorArrow* arrow = it->second.arrow.Get())
        engine().Destroy(&arrow->gameObject());
    _spawnedArrows.erase(it);
}

TargetLocatorArrow* TargetsLocator::ArrowOf(const GameplayCore::DestroyableObject* target) const {
    auto it = _spawnedArrows.find(target);
    return it == _spawnedArrows.end() ? nullptr : it->second.arrow.Get();
}

std::size_t TargetsLocator::ArrowCount() const {
    return static_cast<std::size_t>(
        std::count_if(_spawnedArrows.begin(), _spawnedArrows.end(),
                      [](const auto& entry) { return entry.second.arrow.Get() != nullptr; }));
}

} // namespace UI
