#pragma once
#include "UI/Screens/InGame/ScreenEdgeProjection.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Camera;
}
namespace engine::ui {
class RectTransform;
struct Rect;
} // namespace engine::ui
namespace GameplayCore {
class DestroyableObject;
}

namespace UI {
namespace targets_locator {
struct Scratch;
}

class OperationTextTyper;
class TargetLocatorArrow;

// The in-game screen's layer of screen-edge arrows: one arrow per mandatory target the player cannot
// see, pinned to the edge of the moving bounds and turned towards the target, in the target team's
// colour. A target that comes into view or is destroyed loses its arrow.
class TargetsLocator : public engine::Component {
public:
    static constexpr const char* kArrowTemplate = "TargetLocatorArrow";
    // The first arrows placed in a frame (in the targets' order) stand apart from each other; the rest
    // keep clear of the briefing and the buttons only.
    static constexpr std::size_t kArrowsKeptApart = 24;
    using Targets = std::vector<engine::Ref<GameplayCore::DestroyableObject>>;

    // Where one target's arrow goes, in the bounds' own units (its pivot is the origin).
    struct ArrowPlacement {
        // The target is in front of the camera and inside the view: no arrow.
        bool inView = false;
        engine::Vec2 position{0.f};
        // About the screen normal, counter-clockwise; 0 points the arrow up.
        float angle = 0.f;
    };

    // Editor-set.
    std::string arrowPrefab = kArrowTemplate;
    engine::ui::RectTransform* hintMovingBounds = nullptr;
    // The level's briefing: arrows slide along the edge off its written lines, which stay readable.
    OperationTextTyper* keepClearOf = nullptr;
    // The holder of the booster buttons, drawn over the arrows: arrows slide off every button in it too.
    // They keep off the cockpit's weapon button and night-vision switch the same way.
    engine::ui::RectTransform* keepClearOfButtons = nullptr;

    // Keeps the list (the targets counter's own, read every frame) and takes the UI camera.
    void Init(const Targets* targets);
    // Once a frame; a marker of the same edge may have had them placed already this frame.
    void LateUpdate() override;
    void UpdateArrows();
    // For the other markers on the arrows' edge (the incoming-fire warning): the screen boxes the arrows
    // keep off and those the arrows stand on this frame, placing the arrows first if they are not yet.
    void TakenBoxes(std::vector<engine::ui::Rect>& taken);
    void TrySpawnHint(GameplayCore::DestroyableObject& target);
    void TryRemoveHint(const GameplayCore::DestroyableObject* target);

    // Projects `worldPosition` through `camera` onto `bounds`. A target beside the view is pinned to the
    // bounds' edge where it lies; one behind the camera (whose projection comes out mirrored) is pinned
    // where the line from the centre towards it crosses the edge.
    static ArrowPlacement PlaceArrow(const engine::Camera& camera, engine::Vec3 worldPosition,
                                     const engine::ui::RectTransform& bounds);
    static ArrowPlacement PlaceArrow(const ScreenEdgeProjection::View& view, engine::Vec3 worldPosition);

    // Slides an arrow at `screenPoint` (reaching `radius` round it) along the bounds' edge until it is off
    // every box of `keepOut`: up or down on a side edge (`alongY`), left or right on the top or bottom edge,
    // to the nearest place that is clear and inside `bounds`. A point already clear, or with no clear place
    // on its edge, stays.
    static engine::Vec2 KeepClear(engine::Vec2 screenPoint, float radius, bool alongY,
                                  const engine::ui::Rect& bounds,
                                  const std::vector<engine::ui::Rect>& keepOut);
    // The same for something drawn lopsidedly round its point: `reach` is the box it covers, with the
    // point as its origin.
    static engine::Vec2 KeepClear(engine::Vec2 screenPoint, const engine::ui::Rect& reach, bool alongY,
                                  const engine::ui::Rect& bounds,
                                  const std::vector<engine::ui::Rect>& keepOut);

    // Where another marker of the battle (the tutorial's hand) may stand for `screenPoint`: inside
    // `within` (screen pixels) and no higher than the arrows' bounds let an arrow reach, so clear of the
    // cockpit's health bar and pause button as the arrows are, and moved off the briefing's words and the
    // booster buttons to the nearest clear place. `reach` is the box the marker covers round its point, in
    // canvas units.
    engine::Vec2 KeepMarkerClear(engine::Vec2 screenPoint, const engine::ui::Rect& reach,
                                 const engine::ui::Rect& within) const;

    // The arrow of a target, or null.
    TargetLocatorArrow* ArrowOf(const GameplayCore::DestroyableObject* target) const;
    std::size_t ArrowCount() const;

private:
    // The screen boxes the arrows keep off this frame: the briefing's words, the booster buttons and the
    // cockpit's buttons.
    void CollectKeepOut(std::vector<engine::ui::Rect>& keepOut) const;
    // KeepClear working in `scratch`, which a caller placing many markers keeps from one to the next.
    static engine::Vec2 KeepClear(engine::Vec2 screenPoint, const engine::ui::Rect& reach, bool alongY,
                                  const engine::ui::Rect& bounds,
                                  const std::vector<engine::ui::Rect>& keepOut,
                                  targets_locator::Scratch& scratch);
    // The boxes of the shown buttons in `holder`.
    static void CollectButtons(const engine::ui::RectTransform& holder,
                               std::vector<engine::ui::Rect>& keepOut);

    const Targets* _targets = nullptr;
    engine::Ref<engine::Camera> _camera;
    struct SpawnedArrow {
        engine::Ref<GameplayCore::DestroyableObject> target;
        engine::Ref<TargetLocatorArrow> arrow;
    };
    // Keyed by the target's address, which is never read through: a target that is gone is found by
    // its handle and its arrow dropped.
    std::map<const GameplayCore::DestroyableObject*, SpawnedArrow> _spawnedArrows;
    // Where the arrows stand on the screen, as last placed, and in which frame.
    std::vector<engine::ui::Rect> _arrowBoxes;
    int64_t _placedFrame = -1;
};

} // namespace UI
