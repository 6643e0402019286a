#include "MyServices/Tutorials/TutorialHand.h"

#include "engine/camera/CameraRigSystem.h"
#include "engine/core/Engine.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace MyServices {
namespace {

constexpr float kHandSize = 130.f;
constexpr const char* kHandSprite = "icon/hand-pointer-o";
// A tap a little more often than once a second, pulling the fingertip this far back from the target.
constexpr float kTapsPerSecond = 1.4f;
constexpr float kTapDepth = 22.f;
constexpr float kTwoPi = 6.2831853f;
const engine::Color kShadowColor{0.f, 0.f, 0.f, 0.45f};

} // namespace

void TutorialHand::Build(engine::GameObject& root) {
    using namespace engine::ui;
    // The root is the fingertip: a point the service places on the target.
    root.AddComponent<RectTransform>()->Place(engine::Vec2(0.5f), engine::Vec2(0.5f), engine::Vec2(0.f),
                                              engine::Vec2(0.f));
    engine::GameObject* pointerObject = root.engine().CreateGameObject("Pointer", &root.transform());
    auto* pointerRect = pointerObject->AddComponent<RectTransform>();
    // The glyph's index finger is a little left of its middle, at its top edge.
    pointerRect->Place(engine::Vec2(0.5f), engine::Vec2(0.42f, 1.f), engine::Vec2(0.f),
                       engine::Vec2(kHandSize));
    // A dark copy just behind keeps the white hand readable over white buttons and bright sea.
    engine::GameObject* shadowObject = root.engine().CreateGameObject("Shadow", &pointerObject->transform());
    shadowObject->AddComponent<RectTransform>()->Stretch(engine::Vec2(6.f, -10.f), engine::Vec2(6.f, -10.f));
    auto* shadow = shadowObject->AddComponent<Image>();
    shadow->SetSprite(kHandSprite);
    shadow->color = kShadowColor;
    shadow->raycastTarget = false;
    engine::GameObject* glyphObject = root.engine().CreateGameObject("Glyph", &pointerObject->transform());
    glyphObject->AddComponent<RectTransform>()->Stretch();
    auto* glyph = glyphObject->AddComponent<Image>();
    glyph->SetSprite(kHandSprite);
    glyph->raycastTarget = false;
    root.AddComponent<TutorialHand>()->pointer = pointerRect;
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

void TutorialHand::LateUpdate() {
    // Unscaled: a tutorial may point at a button while the game's clock is slowed or stopped.
    const float dt = engine().time().unscaledDeltaTime;
    _elapsed += dt;
    _tapTime += dt;
    Place();
    if (pointer) {
        // Only while resting on the target: a travelling hand does not tap.
        const bool resting = _elapsed >= _travelSeconds;
        const float phase = resting ? 0.5f - 0.5f * std::cos(_tapTime * kTapsPerSecond * kTwoPi) : 0.f;
        pointer->SetAnchoredPosition(engine::Vec2(0.f, -kTapDepth * phase));
        pointer->transform().localScale = engine::Vec3(1.f - 0.08f * phase);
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
