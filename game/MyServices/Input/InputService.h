#pragma once
#include "Infrastructure/Service.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/math/Math.h"

namespace engine {
class Input;
}

namespace Infrastructure {
class GameBootstrapper;
}

namespace MyServices {

// The game is played with one finger. This reduces whatever the device offers (touches on a phone, the
// left mouse button in the desktop build) to four per-frame questions and two events, so gameplay never
// asks which device it runs on.
class InputService : public Infrastructure::Service {
public:
    InputService();
    ~InputService() override;
    InputService(const InputService&) = delete;
    InputService& operator=(const InputService&) = delete;

    engine::Event<> OnTouched;
    engine::Event<> OnReleased;

    virtual bool WasClicked() const = 0;
    virtual bool IsHold() const = 0;
    virtual bool WasReleased() const = 0;
    // Screen pixels, origin at the bottom-left.
    virtual engine::Vec2 GetInputPos() const = 0;
    // Runs once per frame from the bootstrap object's per-frame event.
    virtual void OnUpdate();

protected:
    // The running engine's input, or null when no engine runs (nothing is pressed then).
    static const engine::Input* CurrentInput();

private:
    engine::Ref<Infrastructure::GameBootstrapper> _gameBootstrapper;
    engine::ListenerId _updateListener = 0;
};

} // namespace MyServices
