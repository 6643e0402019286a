#pragma once
#include "Infrastructure/Service.h"
#include "MyServices/Input/InputAction.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/math/Math.h"

namespace engine {
class Input;
}

namespace Infrastructure {
class GameBootstrapper;
}
namespace Configs {
struct DesktopControlsConfig;
}

namespace MyServices {

// The game is played with one finger. This reduces whatever the device offers (touches on a phone, the
// left mouse button in the desktop build) to four per-frame questions and two events, so gameplay never
// asks which device it runs on. On a desktop the keyboard and a game controller join in: they steer
// like a finger held off-centre and press the screens' buttons through actions.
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
    void DeclareOtherServices() override;

    // A key or controller button of the action went down this frame.
    bool WasActionPressed(InputAction action) const;
    // Where direction keys and the left stick (or its d-pad) hold the aim, in screen pixels of finger
    // offset from where a touch went down: (0, 0) at rest and inside the stick's dead zone.
    engine::Vec2 HeldAimOffset() const;
    // The player used a keyboard or controller last, so buttons show their keys.
    bool ShowsKeyHints() const;
    // The key of the action on the device used last ("Space" or "A"); empty for touch.
    std::string ActionHintText(InputAction action) const;

protected:
    // The running engine's input, or null when no engine runs (nothing is pressed then).
    static const engine::Input* CurrentInput();

private:
    engine::Ref<Infrastructure::GameBootstrapper> _gameBootstrapper;
    const Configs::DesktopControlsConfig* _controlsConfig = nullptr;
    engine::ListenerId _updateListener = 0;
};

} // namespace MyServices
