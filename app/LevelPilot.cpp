#include "LevelPilot.h"

#include "Configs/AircraftConfig.h"
#include "GameplayCore/Aircrafts/Aircraft.h"
#include "GameplayCore/Aircrafts/AircraftCamera.h"
#include "GameplayCore/Aircrafts/AircraftMovement.h"
#include "GameplayCore/Destruction/DestroyableObject.h"
#include "GameplayCore/Level/LevelManager.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Screens/ScreensService.h"
#include "MyServices/Upgrade/UpgradesService.h"
#include "UI/Screens/Aircraft/AircraftBaseScreen.h"
#include "UI/Screens/Aircraft/AircraftScreen.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIAutomation.h"

#include <algorithm>

namespace app {
namespace level_pilot {

// Where the steering finger goes down, relative to the screen: clear of the battle screens' buttons.
constexpr engine::Vec2 kFingerDownFraction{0.5f, 0.6f};
constexpr float kMaxFingerOffset = 420.f;
constexpr float kMinFingerOffset = 8.f;
// Close enough to let go and press: the blast is several metres across.
constexpr float kFireTolerance = 2.f;
// Give up on a target that cannot be reached or hit in this long and try another, leaving the
// abandoned one alone for a while.
constexpr double kAimSeconds = 14.0;
constexpr double kAbandonSeconds = 10.0;
// A target that took this many shots and still stands is out of luck's reach for now.
constexpr int kShotsBeforeGivingUp = 5;
// After a shot the player watches it land before picking the next target.
constexpr double kAfterShotSeconds = 0.4;
// How often a player looks around the battlefield for a better target while flying to one.
constexpr double kLookSeconds = 0.5;
// The hand: a shot lands up to this far off the point aimed at, and the press comes this late.
constexpr float kAimErrorMetres = 3.f;
// ... and judges a mover's lead this far wrong either way.
constexpr float kLeadErrorMin = 0.7f;
constexpr float kLeadErrorMax = 1.3f;
constexpr double kPressDelayMin = 0.1;
constexpr double kPressDelayMax = 0.45;
// After a kill a player looks around this long before flying to the next target.
constexpr double kLookAroundMin = 0.6;
constexpr double kLookAroundMax = 1.6;
// Flight of a shot when the aircraft tells nothing better.
constexpr float kDefaultFlightSeconds = 1.8f;
// How quickly the estimate of a target's speed follows what is seen.
constexpr float kSpeedSmoothing = 0.25f;

GameplayCore::Aircraft* LocalAircraft(engine::Engine& engine) {
    auto* level = engine.FindObjectOfType<GameplayCore::LevelManager>();
    return level && level->IsLevel() ? level->LocalAircraft() : nullptr;
}

// How long a shot takes to land: the aircraft's shot speed upgrade gives it in seconds, as its row in the
// menu shows.
float FlightSeconds(const GameplayCore::Aircraft& aircraft) {
    const Configs::AircraftConfig* config = aircraft.AircraftConfig();
    auto* upgrades = Infrastructure::AllServices::Container().Single<MyServices::UpgradesService>();
    if (!config || !upgrades)
        return kDefaultFlightSeconds;
    for (const auto& upgrade : config->upgradesPackConfig.upgradeConfigs)
        if (upgrade.upgradeType == MyServices::UpgradeType::Velocity) {
            const float seconds =
                upgrades->GetValue(MyServices::UpgradeType::Velocity, MyServices::UpgradeValueType::RealValue,
                                   0, nullptr, &config->upgradesPackConfig);
            return std::clamp(seconds, 0.2f, 5.f);
        }
    return kDefaultFlightSeconds;
}

// Where the sight line from the camera through `target` meets the aim point's level: the cross-hair
// covers a plane or a helicopter in the air there, not on the sea straight below it.
engine::Vec3 UnderTheCrossHair(engine::Vec3 target, float aimHeight) {
    auto* screens = Infrastructure::AllServices::Container().Single<MyServices::ScreensService>();
    engine::Camera* camera = screens ? screens->UICamera() : nullptr;
    if (!camera || target.y <= aimHeight + 0.5f)
        return target;
    const engine::Vec3 eye = camera->transform().Position();
    if (eye.y <= target.y + 0.5f)
        return target;
    return eye + (target - eye) * ((eye.y - aimHeight) / (eye.y - target.y));
}

} // namespace level_pilot

void LevelPilot::Reset() {
    _phase = Phase::Choose;
    _target.Reset();
    _fingerDown = false;
    _lastSeenAt = -1.0;
    _velocity = engine::Vec3(0.f);
    _abandoned.clear();
    _nextLook = 0.0;
    _thinkUntil = 0.0;
}

void LevelPilot::LetGo(engine::ScriptedInput& driver) {
    if (_fingerDown)
        driver.Release();
    _fingerDown = false;
}

void LevelPilot::Abandon(double now) {
    if (_target)
        _abandoned.emplace_back(_target, now + level_pilot::kAbandonSeconds);
    _target.Reset();
    _phase = Phase::Choose;
}

void LevelPilot::Choose(engine::Engine& engine, engine::Vec3 aimPoint, double now) {
    std::erase_if(_abandoned, [now](const auto& entry) { return !entry.first || entry.second <= now; });
    BattlefieldView view = LookAtBattlefield(engine);
    for (std::size_t i = 0; i < view.targets.size(); ++i)
        for (const auto& [abandoned, until] : _abandoned)
            if (abandoned.Get() == view.objects[i])
                view.targets[i].abandoned = true;
    const int choice = ChooseTarget(view.goal, view.targets, aimPoint);
    GameplayCore::DestroyableObject* next =
        choice >= 0 ? view.objects[static_cast<std::size_t>(choice)] : nullptr;
    if (next != _target.Get()) {
        _target = next;
        _shotsAtTarget = 0;
        _lastSeenAt = -1.0;
        _velocity = engine::Vec3(0.f);
        if (_phase != Phase::Choose)
            _phaseSince = now;
    }
}

void LevelPilot::Track(engine::Vec3 position, double now) {
    if (_lastSeenAt >= 0.0 && now > _lastSeenAt) {
        const engine::Vec3 seen = (position - _lastSeen) / static_cast<float>(now - _lastSeenAt);
        _velocity += (seen - _velocity) * level_pilot::kSpeedSmoothing;
    }
    _lastSeen = position;
    _lastSeenAt = now;
}

void LevelPilot::Tick(engine::Engine& engine, engine::ScriptedInput& driver) {
    using namespace level_pilot;
    GameplayCore::Aircraft* aircraft = LocalAircraft(engine);
    auto* movement = aircraft ? aircraft->FindModule<GameplayCore::AircraftMovement>() : nullptr;
    UI::AircraftScreen* screen = aircraft ? aircraft->AircraftScreen() : nullptr;
    if (!movement || !movement->MovingTransform() || !screen || !screen->BaseScreen() ||
        !aircraft->AircraftConfig()) {
        if (_fingerDown && driver.Idle())
            LetGo(driver);
        return;
    }
    if (!driver.Idle())
        return;
    const double now = engine.time().time;
    const engine::Vec3 aimPoint = movement->MovingTransform()->Position();

    if (now < _thinkUntil)
        return;
    if (_phase == Phase::Choose || now >= _nextLook) {
        _nextLook = now + kLookSeconds;
        // A shot on its way is watched, not changed.
        if (_phase != Phase::Fired)
            Choose(engine, aimPoint, now);
        if (_phase == Phase::Choose) {
            if (!_target)
                return;
            _phase = Phase::Aim;
            _phaseSince = now;
            _aimError = _random->InsideUnitCircle() * kAimErrorMetres;
            _leadError = _random->Range(kLeadErrorMin, kLeadErrorMax);
        }
    }
    GameplayCore::DestroyableObject* target = _target.Get();
    if (!target || target->WasDestroyed()) {
        LetGo(driver);
        _target.Reset();
        _phase = Phase::Choose;
        // A moment to see the strike land and look for the next one.
        _thinkUntil =
            now + _random->Range(static_cast<float>(kLookAroundMin), static_cast<float>(kLookAroundMax));
        return;
    }
    Track(target->transform().Position(), now);
    if (now - _phaseSince > kAimSeconds || _shotsAtTarget >= kShotsBeforeGivingUp) {
        LetGo(driver);
        Abandon(now);
        return;
    }

    engine::ui::Button* button = screen->BaseScreen()->DropButton();
    const bool weaponReady = button && button->interactable;
    if (_phase == Phase::Fired) {
        if (now - _phaseSince < kAfterShotSeconds)
            return;
        _phase = Phase::Aim;
        _phaseSince = now;
        _aimError = _random->InsideUnitCircle() * kAimErrorMetres;
        _leadError = _random->Range(kLeadErrorMin, kLeadErrorMax);
    }

    // Where the target will be when the shot lands, as the cross-hair sees it.
    engine::Vec3 lead = UnderTheCrossHair(
        target->transform().Position() + _velocity * (FlightSeconds(*aircraft) * _leadError), aimPoint.y);
    lead.x += _aimError.x;
    lead.z += _aimError.y;
    engine::Vec3 delta = lead - aimPoint;
    delta.y = 0.f;
    const bool there = glm::length(delta) <= kFireTolerance;

    if (_phase == Phase::Steady) {
        if (!there) {
            _phase = Phase::Aim;
        } else if (weaponReady && now - _phaseSince >= _pressDelay) {
            const std::string path = "UIRoot/Hud/" + screen->gameObject().name + "/DropButton";
            LetGo(driver);
            if (engine::ui::Automation::IsReachable(engine, path)) {
                engine::Log::Info("autoplay: firing at {0}", target->gameObject().name);
                engine::ui::Automation::TapWidget(engine, driver, path);
            }
            _phase = Phase::Fired;
            _phaseSince = now;
            ++_shotsAtTarget;
            return;
        }
    } else if (there) {
        _phase = Phase::Steady;
        _pressDelay = _random->Range(static_cast<float>(kPressDelayMin), static_cast<float>(kPressDelayMax));
        _phaseSince = now;
    }

    // Undo the camera's heading, then ask for half the way each frame, as a player eases off near the
    // target; on the target the finger keeps following it.
    auto* camera = aircraft->FindModule<GameplayCore::AircraftCamera>();
    const float heading = camera ? camera->OrbitValue() : 0.f;
    const engine::Vec3 local = glm::angleAxis(glm::radians(-heading), engine::Vectors::Up) * delta;
    const float s = std::max(aircraft->AircraftConfig()->flyingInputSensitivity, 1e-4f);
    const float dt = std::max(engine.time().deltaTime, 1e-4f);
    engine::Vec2 offset = engine::Vec2(local.x, local.z) * (0.5f / (s * dt));
    const float length = glm::length(offset);
    if (length > kMaxFingerOffset)
        offset *= kMaxFingerOffset / length;
    else if (length < kMinFingerOffset && !there)
        offset *= kMinFingerOffset / std::max(length, 1e-3f);
    const engine::Vec2 fingerDown = engine::RenderSystem::Of(engine).ScreenSize() * kFingerDownFraction;
    if (!_fingerDown) {
        driver.Press(fingerDown);
        _fingerDown = true;
    }
    driver.MoveTo(fingerDown + offset);
}

} // namespace app
