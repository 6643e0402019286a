#include "GameplayCore/Level/StrikeCamera.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace GameplayCore {
namespace strike_camera {

// Puts the clock and the view back however the replay ends.
struct Restore {
    engine::Engine& engine;
    float timeScale;
    engine::Ref<engine::CameraBrain> brain;
    engine::CameraBlendStyle blend;
    engine::Ref<engine::GameObject> rig;
    engine::Ref<engine::GameObject> focus;
    ~Restore() {
        engine.time().timeScale = timeScale;
        if (engine::CameraBrain* b = brain.Get())
            b->defaultBlend.style = blend;
        if (engine::GameObject* r = rig.Get())
            engine.Destroy(r);
        if (engine::GameObject* f = focus.Get())
            engine.Destroy(f);
    }
};

bool PointerDown(const engine::Input& input) {
    if (input.GetMouseButtonDown(0))
        return true;
    for (const engine::Touch& touch : input.Touches())
        if (touch.phase == engine::TouchPhase::Began)
            return true;
    return false;
}

bool PointerHeld(const engine::Input& input) {
    return input.TouchCount() > 0 || input.GetMouseButton(0);
}

} // namespace strike_camera

engine::Vec3 StrikeCamera::PlaceBeside(engine::Vec3 target, engine::Vec3 viewer) {
    engine::Vec3 toViewer = viewer - target;
    toViewer.y = 0.f;
    if (glm::length(toViewer) < 1e-3f)
        toViewer = {0.f, 0.f, -1.f};
    toViewer = glm::normalize(toViewer);
    // A quarter turn about the vertical from the player's own line of sight.
    const engine::Vec3 side{toViewer.z, 0.f, -toViewer.x};
    return target + side * kDistance + toViewer * (kDistance * 0.35f) + engine::Vec3(0.f, kHeight, 0.f);
}

engine::Routine StrikeCamera::Play(engine::Engine& engine, engine::Ref<engine::GameObject> target,
                                   engine::Vec3 position, std::function<void()> done) {
    using namespace strike_camera;
    engine::Camera* main = engine::Camera::Main();
    engine::CameraBrain* brain = main ? main->GetComponent<engine::CameraBrain>() : nullptr;
    const engine::Vec3 viewer =
        main ? main->transform().Position() : position + engine::Vec3(0.f, 20.f, -40.f);

    engine::GameObject* focus = engine.CreateGameObject("StrikeFocus");
    focus->transform().SetPosition(target ? target->transform().Position() : position);
    engine::GameObject* rig = engine.CreateGameObject("StrikeCamera");
    rig->transform().SetPosition(PlaceBeside(focus->transform().Position(), viewer));
    auto* view = rig->AddComponent<engine::VirtualCamera>();
    view->priority = kPriority;
    view->SetLookAt(&focus->transform());

    Restore restore{engine,
                    engine.time().timeScale,
                    engine::Ref<engine::CameraBrain>(brain),
                    brain ? brain->defaultBlend.style : engine::CameraBlendStyle::Cut,
                    engine::Ref<engine::GameObject>(rig),
                    engine::Ref<engine::GameObject>(focus)};
    // A cut: a blend would still be under way when the slow motion ends.
    if (brain)
        brain->defaultBlend.style = engine::CameraBlendStyle::Cut;
    engine.time().timeScale = kTimeScale;
    engine::Log::Info("Strike camera on the winning kill");

    const engine::Input& input = engine::Input::Of(engine);
    const double start = engine.time().unscaledTime;
    while (engine.time().unscaledTime - start < kSeconds) {
        co_await engine::NextFrame{};
        if (PointerDown(input))
            break;
        // A sinking ship is followed down.
        if (engine::GameObject* alive = target.Get())
            focus->transform().SetPosition(alive->transform().Position());
    }
    engine.time().timeScale = restore.timeScale;
    engine.Destroy(rig);
    engine.Destroy(focus);
    // The finger that skipped must not land on the next screen's buttons.
    while (PointerHeld(input))
        co_await engine::NextFrame{};
    if (done)
        done();
}

} // namespace GameplayCore
