/*
 * Raises touch and release events once per bootstrap update by polling the pointer questions that
 * derived classes answer. Keys, controller buttons and the stick are read here directly, for
 * actions, aiming and button hints. Each query fetches the engine's input anew and gives a neutral
 * answer (false, zero or empty) when no engine runs. DeclareOtherServices supplies the aim
 * settings; until it has run, HeldAimOffset works with default ones.
 */
#include "MyServices/Input/InputService.h"

#include "Configs/MainGameConfig.h"
#include "Infrastructure/AllServices.h"
#include "Infrastructure/GameBootstrapper.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace MyServices {

InputService::InputService() {
    // The static instance is tried first, and the scene is searched only when it is null. If both
    // come up empty, no listener is added and OnUpdate is not driven from here.
    Infrastructure::GameBootstrapper* bootstrapper = Infrastructure::GameBootstrapper::instance;
    if (!bootstrapper)
        if (auto* engine = engine::Engine::CurrentOrNull())
            bootstrapper = engine->FindObjectOfType<Infrastructure::GameBootstrapper>();
    _gameBootstrapper = bootstrapper;
    if (bootstrapper)
        _updateListener = bootstrapper->onUpdate.AddListener([this] { OnUpdate(); });
}

InputService::~InputService() {
    // The bootstrap object may already be gone (end of a test, shut-down); then so is its event.
    if (auto* bootstrapper = _gameBootstrapper.Get())
        bootstrapper->onUpdate.RemoveListener(_updateListener);
}

void InputService::OnUpdate() {
    // Release is raised before touch, so when both fall in one frame, listeners see the old touch
    // end before the new one begins.
    if (WasReleased())
        OnReleased.Invoke();
    if (WasClicked())
        OnTouched.Invoke();
}

void InputService::DeclareOtherServices() {
    auto* data = Infrastructure::AllServices::Container().Single<StaticDataService>();
    const Configs::MainGameConfig* config = data ? data->GetMainGameConfig() : nullptr;
    // This points into the config rather than copying it, so the config has to stay alive while
    // this service is in use.
    _controlsConfig = config ? &config->desktopControlsConfig : nullptr;
}

bool InputService::WasActionPressed(InputAction action) const {
    const engine::Input* input = CurrentInput();
    // Count is not an action, so it is turned away before BindingOf looks up a binding.
    if (!input || action == InputAction::Count)
        return false;
    const InputBinding& binding = BindingOf(action);
    for (engine::Key key : binding.keys)
        if (input->GetKeyDown(key))
            return true;
    for (engine::GamepadButton button : binding.buttons)
        if (input->GetGamepadButtonDown(button))
            return true;
    return false;
}

engine::Vec2 InputService::HeldAimOffset() const {
    using engine::GamepadAxis;
    using engine::GamepadButton;
    using engine::Key;
    const engine::Input* input = CurrentInput();
    if (!input)
        return engine::Vec2(0.f);
    static const Configs::DesktopControlsConfig kDefaults;
    const Configs::DesktopControlsConfig& config = _controlsConfig ? *_controlsConfig : kDefaults;

    auto held = [input](Key a, Key b, GamepadButton pad) {
        return input->GetKey(a) || input->GetKey(b) || input->GetGamepadButton(pad);
    };
    // Opposite directions cancel out: Left with D gives 0. Right and D together still count as 1,
    // because held() merges the sources of one direction.
    engine::Vec2 keys(0.f);
    keys.x += held(Key::Right, Key::D, GamepadButton::DPadRight) ? 1.f : 0.f;
    keys.x -= held(Key::Left, Key::A, GamepadButton::DPadLeft) ? 1.f : 0.f;
    keys.y += held(Key::Up, Key::W, GamepadButton::DPadUp) ? 1.f : 0.f;
    keys.y -= held(Key::Down, Key::S, GamepadButton::DPadDown) ? 1.f : 0.f;
    // A diagonal is a finger held the same distance away, not further.
    if (keys != engine::Vec2(0.f))
        keys = glm::normalize(keys);

    // The dead zone is round; past it the tilt starts again from zero, so the aim never jumps.
    engine::Vec2 stick(input->GetGamepadAxis(GamepadAxis::LeftX), input->GetGamepadAxis(GamepadAxis::LeftY));
    const float tilt = std::min(glm::length(stick), 1.f);
    // The cap of 0.99 keeps the divisor 1 - deadZone above zero. The floor of 0 sends a resting
    // stick into the first branch, so a zero vector is never normalized. With a dead zone of 0.2,
    // a tilt of 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5.
    const float deadZone = std::clamp(config.stickDeadZone, 0.f, 0.99f);
    if (tilt <= deadZone)
        stick = engine::Vec2(0.f);
    else
        stick = glm::normalize(stick) * ((tilt - deadZone) / (1.f - deadZone));

    engine::Vec2 offset = keys * config.keyAimOffset + stick * config.stickAimOffset;
    // Keys and stick together are no faster than the faster of the two alone.
    const float limit = std::max(keys != engine::Vec2(0.f) ? config.keyAimOffset : 0.f,
                                 glm::length(stick) * config.stickAimOffset);
    // With both offsets at 100 and both pointing right, the sum is 200 and the limit 100, so it is
    // halved. Opposed inputs can sum to zero, which the length check keeps out of the division.
    const float length = glm::length(offset);
    if (length > limit && length > 0.f)
        offset *= limit / length;
    return offset;
}

bool InputService::ShowsKeyHints() const {
    const engine::Input* input = CurrentInput();
    return input && input->LastDevice() != engine::InputDevice::Pointer;
}

std::string InputService::ActionHintText(InputAction action) const {
    const engine::Input* input = CurrentInput();
    if (!input || input->LastDevice() == engine::InputDevice::Pointer || action == InputAction::Count)
        return "";
    return ActionHint(action, input->LastDevice());
}

// Looked up on each call instead of being stored, so no pointer to a finished engine's input is
// kept.
const engine::Input* InputService::CurrentInput() {
    auto* engine = engine::Engine::CurrentOrNull();
    return engine ? &engine::Input::Of(*engine) : nullptr;
}

} // namespace MyServices
