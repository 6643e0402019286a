#include "MyServices/Tutorials/TutorialHand.h"

#include "engine/camera/CameraRigSystem.h"
#include "engine/core/Engine.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace MyServices {
namespace {

constexpr float kHandSize = 170.f;
// The glyph's index finger is a little left of its middle, at its top edge.
constexpr float kPointerPivotX = 0.42f;
// Leaning in from the lower right, as a right hand reaches for the screen.
constexpr float kLeanDegrees = 22.f;
constexpr const char* kHandSprite = "icon/hand-pointer-o";
// A tap a little more often than once a second, pulling the fingertip this far back from the target.
constexpr float kTapsPerSecond = 1.4f;
constexpr float kTapDepth = 22.f;
constexpr float kTwoPi = 6.2831853f;
constexpr float kOutline = 5.f;
const engine::Color kOutlineColor{0.05f, 0.05f, 0.1f, 0.9f};
constexpr float kRippleSize = 150.f;
constexpr const char* kRippleSprite = "icon/circle-o";
const engine::Color kRippleColor{1.f, 0.92f, 0.25f, 0.9f};
// Over each tap the ring grows from this share of its size by another kRippleGrowth of it.
constexpr float kRippleMinScale = 0.35f;
constexpr float kRippleGrowth = 0.9f;

} // namespace

void TutorialHand::Build(engine::GameObject& root) {
    using namespace engine::ui;
    // The root is the fingertip: a point the service places on the target.
    root.AddComponent<RectTransform>()->Place(engine::Vec2(0.5f), engine::Vec2(0.5f), engine::Vec2(0.f),
                                              engine::Vec2(0.f));
    // A ring spreading from the fingertip at every tap says "press here" even where the hand itself
    // is hard to see.
    engine::GameObject* rippleObject = root.engine().CreateGameObject("Ripple", &root.transform());
    rippleObject->AddComponent<RectTransform>()->Place(engine::Vec2(0.5f), engine::Vec2(0.5f),
                                                       engine::Vec2(0.f), engine::Vec2(kRippleSize));
    auto* ripple = rippleObject->AddComponent<Image>();
    ripple->SetSprite(kRippleSprite);
    ripple->color = kRippleColor;
    ripple->raycastTarget = false;

    engine::GameObject* pointerObject = root.engine().CreateGameObject("Pointer", &root.transform());
    auto* pointerRect = pointerObject->AddComponent<RectTransform>();
    pointerRect->Place(engine::Vec2(0.5f), engine::Vec2(kPointerPivotX, 1.f), engine::Vec2(0.f),
                       engine::Vec2(kHandSize));
    pointerObject->transform().SetLocalEulerAngles({0.f, 0.f, kLeanDegrees});
    // The glyph is an outline: dark copies around it keep the white line readable over white buttons,
    // bright sea and orange alike.
    const engine::Vec2 outline[] = {{kOutline, 0.f}, {-kOutline, 0.f}, {0.f, kOutline}, {0.f, -kOutline}};
    for (const engine::Vec2& offset : outline) {
        engine::GameObject* edge = root.engine().CreateGameObject("Outline", &pointerObject->transform());
        edge->AddComponent<RectTransform>()->Stretch(offset, offset);
        auto* shade = edge->AddComponent<Image>();
        shade->SetSprite(kHandSprite);
        shade->color = kOutlineColor;
        shade->raycastTarget = false;
    }
    engine::GameObject* glyphObject = root.engine().CreateGameObject("Glyph", &pointerObject->transform());
    glyphObject->AddComponent<RectTransform>()->Stretch();
    auto* glyph = glyphObject->AddComponent<Image>();
    glyph->SetSprite(kHandSprite);
    glyph->raycastTarget = false;

    auto* hand = root.AddComponent<TutorialHand>();
    hand->pointer = pointerRect;
    hand->ripple = ripple;
}

engine::ui::Rect TutorialHand::Reach() {
    const float lean = kLeanDegrees / 360.f * kTwoPi;
    const float c = std::cos(lean), s = std::sin(lean);
    // The ring at its widest.
    const float ring = 0.5f * kRippleSize * (kRippleMinScale + kRippleGrowth);
    engine::Vec2 lo(-ring), hi(ring);
    // The glyph's corners about the fingertip, turned by the lean.
    for (const float x : {-kPointerPivotX * kHandSize, (1.f - kPointerPivotX) * kHandSize})
        for (const float y : {-kHandSize, 0.f}) {
            const engine::Vec2 corner{x * c - y * s, x * s + y * c};
            lo = glm::min(lo, corner);
            hi = glm::max(hi, corner);
        }
    // The outline round it and the tap, which draws the hand back along its lean.
    const engine::Vec2 tap = engine::Vec2(s, -c) * kTapDepth;
    lo = glm::min(lo, lo + tap) - kOutline;
    hi = glm::max(hi, hi + tap) + kOutline;
    return engine::ui::Rect::MinMax(lo, hi);
}

void TutorialHand::PointAt(engine::GameObject& target, engine::Vec3 from, float travelSeconds) {
    _target = &target;
    _from = from;
    _lastTarget = target.transform().Position();
    _travelSeconds = std::max(travelSeconds, 0.f);
    _elapsed = 0.f;
    Place();
}

engine::Vec3 TutorialHand::Destination() const {
    if (engine::GameObject* target = _target.Get())
        return target->transform().Position();
    return _lastTarget;
}

void TutorialHand::OnEnable() {
    // After the camera rig has placed the camera, so a target that follows a projection is followed
    // in the same frame.
    if (auto* rig = engine().GetSystem<engine::CameraRigSystem>())
        _camerasPlaced = rig->onCamerasPlaced.AddListener(LifeToken(), [this] { Place(); });
}

void TutorialHand::OnDisable() {
    if (auto* rig = engine().GetSystem<engine::CameraRigSystem>())
        rig->onCamerasPlaced.RemoveListener(_camerasPlaced);
    _camerasPlaced = 0;
}

engine::Transform* TutorialHand::LayerOf(engine::GameObject& object) const {
    // The hand lives right under the UI root, beside the layers (controls, windows, popups).
    const engine::Transform* root = transform().Parent();
    engine::Transform* t = &object.transform();
    while (t && t->Parent() != root)
        t = t->Parent();
    return t;
}

bool TutorialHand::IsTargetCovered() const {
    engine::GameObject* target = _target.Get();
    const auto* rect = target ? engine::ui::RectOf(*target) : nullptr;
    if (!rect || !transform().Parent())
        return false;
    // A window or popup of another layer opened over the button the hand is on: a touch there reaches
    // the window, so the hand (drawn over every layer) would seem to point into it.
    // Only a touch target under the UI root counts (one elsewhere belongs to no layer): when the root is on
    // a canvas, what lies on other canvases, such as the bars over the ships, need not be searched.
    const engine::ui::RectTransform* rootRect = engine::ui::RectOf(transform().Parent()->gameObject());
    const engine::ui::Canvas* canvas = rootRect ? rootRect->RootCanvas() : nullptr;
    engine::ui::UISystem& ui = engine::ui::UISystem::Of(engine());
    engine::GameObject* hit =
        canvas ? ui.RaycastOn(*canvas, rect->ScreenCenter()) : ui.Raycast(rect->ScreenCenter());
    if (!hit || hit->transform().IsChildOf(&target->transform()))
        return false;
    engine::Transform* hitLayer = LayerOf(*hit);
    return hitLayer && hitLayer != LayerOf(*target);
}

void TutorialHand::LateUpdate() {
    // Unscaled: a tutorial may point at a button while the game's clock is slowed or stopped.
    const float dt = engine().time().unscaledDeltaTime;
    _elapsed += dt;
    _tapTime += dt;
    Place();
    const bool covered = IsTargetCovered();
    if (pointer && pointer->gameObject().ActiveSelf() == covered)
        pointer->gameObject().SetActive(!covered);
    if (ripple && ripple->gameObject().ActiveSelf() == covered)
        ripple->gameObject().SetActive(!covered);
    if (pointer) {
        // Only while resting on the target: a travelling hand does not tap.
        const bool resting = _elapsed >= _travelSeconds;
        const float phase = resting ? 0.5f - 0.5f * std::cos(_tapTime * kTapsPerSecond * kTwoPi) : 0.f;
        // Back along the leaning finger, away from the target.
        const float lean = kLeanDegrees / 360.f * kTwoPi;
        pointer->SetAnchoredPosition(engine::Vec2(std::sin(lean), -std::cos(lean)) * (kTapDepth * phase));
        pointer->transform().localScale = engine::Vec3(1.f - 0.08f * phase);
    }
    if (ripple) {
        const bool resting = _elapsed >= _travelSeconds;
        // Spreads and fades over each tap, from the moment the finger is down.
        const float cycle = std::fmod(_tapTime * kTapsPerSecond + 0.5f, 1.f);
        ripple->transform().localScale = engine::Vec3(kRippleMinScale + kRippleGrowth * cycle);
        engine::Color color = kRippleColor;
        color.a = resting ? kRippleColor.a * (1.f - cycle) : 0.f;
        ripple->color = color;
    }
}

void TutorialHand::Place() {
    const engine::Vec3 target = Destination();
    _lastTarget = target;
    if (_travelSeconds <= 0.f || _elapsed >= _travelSeconds) {
        transform().SetPosition(target);
        return;
    }
    const float t = engine::EaseValue(engine::Ease::OutQuad, _elapsed / _travelSeconds);
    transform().SetPosition(_from + (target - _from) * t);
}

} // namespace MyServices
