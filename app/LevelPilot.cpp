#include "LevelPilot.h"

#include "Configs/AircraftConfig.h"
#include "GameplayCore/Aircrafts/Aircraft.h"
#include "GameplayCore/Aircrafts/AircraftCamera.h"
#include "GameplayCore/Aircrafts/AircraftMovement.h"
#include "GameplayCore/Destruction/DestroyableObject.h"
#include "GameplayCore/Level/DestroyableObjectsCounter.h"
#include "GameplayCore/Level/LevelManager.h"
#include "UI/Screens/Aircraft/AircraftBaseScreen.h"
#include "UI/Screens/Aircraft/AircraftScreen.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIAutomation.h"

#include <algorithm>

namespace app {
namespace {

// Where the steering finger goes down, relative to the screen: clear of the battle screens' buttons.
constexpr engine::Vec2 kFingerDownFraction{0.5f, 0.6f};
constexpr float kMaxFingerOffset = 420.f;
constexpr float kMinFingerOffset = 8.f;
constexpr float kAimTolerance = 0.8f;
// Give up on a target that cannot be reached or hit in this long and try another.
constexpr double kAimSeconds = 15.0;
constexpr double kShotSeconds = 6.0;

GameplayCore::Aircraft* LocalAircraft(engine::Engine& engine) {
    auto* level = engine.FindObjectOfType<GameplayCore::LevelManager>();
    return level && level->IsLevel() ? level->LocalAircraft() : nullptr;
}

} // namespace

void LevelPilot::Reset() {
    _phase = Phase::Choose;
    _target.Reset();
    _fingerDown = false;
}

GameplayCore::DestroyableObject* LevelPilot::ChooseTarget(engine::Engine& engine) const {
    auto* level = engine.FindObjectOfType<GameplayCore::LevelManager>();
    auto* counter = level ? level->DestroyableObjectsCounter() : nullptr;
    if (!counter)
        return nullptr;
    for (const auto& ref : counter->MandatoryTargets())
        if (auto* target = ref.Get();
            target && !target->WasDestroyed() && target->TeamType() != GameplayCore::TeamType::Ally)
            return target;
    for (auto* target : engine.FindObjectsOfType<GameplayCore::DestroyableObject>())
        if (!target->WasDestroyed() && target->TeamType() != GameplayCore::TeamType::Ally)
            return target;
    return nullptr;
}

void LevelPilot::Tick(engine::Engine& engine, engine::ScriptedInput& driver) {
    GameplayCore::Aircraft* aircraft = LocalAircraft(engine);
    auto* movement = aircraft ? aircraft->FindModule<GameplayCore::AircraftMovement>() : nullptr;
    UI::AircraftScreen* screen = aircraft ? aircraft->AircraftScreen() : nullptr;
    if (!movement || !movement->MovingTransform() || !screen || !screen->BaseScreen() ||
        !aircraft->AircraftConfig()) {
        if (_fingerDown && driver.Idle()) {
            driver.Release();
            _fingerDown = false;
        }
        return;
    }
    const double now = engine.time().time;
    const engine::Vec2 screenSize = engine::RenderSystem::Of(engine).ScreenSize();
    const engine::Vec2 fingerDown = screenSize * kFingerDownFraction;
    switch (_phase) {
    case Phase::Choose:
        _target = ChooseTarget(engine);
        if (_target) {
            _phase = Phase::Aim;
            _phaseSince = now;
        }
        break;
    case Phase::Aim: {
        GameplayCore::DestroyableObject* target = _target.Get();
        if (!target || target->WasDestroyed() || now - _phaseSince > kAimSeconds) {
            if (_fingerDown)
                driver.Release();
            _fingerDown = false;
            _phase = Phase::Choose;
            break;
        }
        engine::Vec3 delta = target->transform().Position() - movement->MovingTransform()->Position();
        delta.y = 0.f;
        if (glm::length(delta) <= kAimTolerance) {
            if (_fingerDown)
                driver.Release();
            _fingerDown = false;
            _phase = Phase::Fire;
            _phaseSince = now;
            break;
        }
        // Undo the camera's heading, then ask for half the way each frame, as a player eases off near the
        // target.
        auto* camera = aircraft->FindModule<GameplayCore::AircraftCamera>();
        const float heading = camera ? camera->OrbitValue() : 0.f;
        const engine::Vec3 local = glm::angleAxis(glm::radians(-heading), engine::Vectors::Up) * delta;
        const float s = std::max(aircraft->AircraftConfig()->flyingInputSensitivity, 1e-4f);
        const float dt = std::max(engine.time().deltaTime, 1e-4f);
        engine::Vec2 offset = engine::Vec2(local.x, local.z) * (0.5f / (s * dt));
        const float length = glm::length(offset);
        if (length > kMaxFingerOffset)
            offset *= kMaxFingerOffset / length;
        else if (length < kMinFingerOffset)
            offset *= kMinFingerOffset / std::max(length, 1e-3f);
        if (!_fingerDown) {
            driver.Press(fingerDown);
            _fingerDown = true;
        }
        driver.MoveTo(fingerDown + offset);
        break;
    }
    case Phase::Fire: {
        engine::ui::Button* button = screen->BaseScreen()->DropButton();
        const std::string path = "UIRoot/Hud/" + screen->gameObject().name + "/DropButton";
        if (!driver.Idle())
            break;
        if (button && button->interactable && engine::ui::Automation::IsReachable(engine, path)) {
            engine::ui::Automation::TapWidget(engine, driver, path);
            _phase = Phase::Wait;
            _phaseSince = now;
        } else if (now - _phaseSince > kShotSeconds) {
            _phase = Phase::Choose;
        }
        break;
    }
    case Phase::Wait: {
        GameplayCore::DestroyableObject* target = _target.Get();
        if (!target || target->WasDestroyed() || now - _phaseSince > kShotSeconds)
            _phase = Phase::Choose;
        break;
    }
    }
}

} // namespace app
