#include "MyServices/Input/InputService.h"

#include "Infrastructure/GameBootstrapper.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace MyServices {

InputService::InputService() {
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
    if (WasReleased())
        OnReleased.Invoke();
    if (WasClicked())
        OnTouched.Invoke();
}

const engine::Input* InputService::CurrentInput() {
    auto* engine = engine::Engine::CurrentOrNull();
    return engine ? &engine::Input::Of(*engine) : nullptr;
}

} // namespace MyServices
