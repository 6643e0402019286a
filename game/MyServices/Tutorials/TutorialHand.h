#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/math/Math.h"
#include "engine/ui/UIRect.h"

namespace engine::ui {
class Image;
class RectTransform;
} // namespace engine::ui

namespace MyServices {

// The tutorials' pointing hand. It travels from where the last hand was to the marked object and then
// stays on it while it moves (rows relaid, a window sliding in, a target's projection as the camera
// flies), tapping so the eye finds it. It takes no input: the press belongs to what it points at.
class TutorialHand : public engine::Component {
public:
    // Lays the default hand out on a template's root object.
    static void Build(engine::GameObject& root);
    static constexpr float kTravelSeconds = 0.5f;
    // The box the hand, its outline, its tap and its ring cover round the fingertip, in canvas units
    // (the fingertip is the origin): what must be kept clear to keep the hand off a thing.
    static engine::ui::Rect Reach();

    // The picture that taps; the root's position is the fingertip.
    engine::ui::RectTransform* pointer = nullptr;
    // The ring that spreads from the fingertip at each tap.
    engine::ui::Image* ripple = nullptr;

    // Starts at `from` and reaches `target` after `travelSeconds` (at once when 0).
    void PointAt(engine::GameObject& target, engine::Vec3 from, float travelSeconds);
    engine::GameObject* Target() const { return _target.Get(); }
    // Where the fingertip is headed: the target's position, or where it was last seen.
    engine::Vec3 Destination() const;
    // Whether a window or popup of another UI layer lies over the widget the hand points at; the hand
    // then hides until it closes.
    bool IsTargetCovered() const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Place();
    engine::Transform* LayerOf(engine::GameObject& object) const;

    engine::Ref<engine::GameObject> _target;
    engine::Vec3 _from{0.f};
    engine::Vec3 _lastTarget{0.f};
    float _travelSeconds = 0.f;
    float _elapsed = 0.f;
    float _tapTime = 0.f;
    engine::ListenerId _camerasPlaced = 0;
};

} // namespace MyServices
