#pragma once
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/TemplateParams.h"

#include <functional>

namespace engine::ui {
class CanvasGroup;
}

namespace Infrastructure {

// The full-screen cover in front of scene changes: the splash look for the first load after start-up,
// the transition look for every later one.
class LoadingCurtain : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.5f;

    // Builds the cover on `go`: its own canvas above every window, the two looks as children.
    static void Build(engine::GameObject& go, const engine::TemplateParams& params);

    void Awake() override;
    // Fades the cover in; callers do not wait for it.
    engine::Task Show(bool splashType, std::function<void()> callback);
    // Fades the cover out once it is fully shown.
    void Hide();

    bool IsShowed() const { return _showed; }
    float Opacity() const;

    engine::GameObject* splashStyle = nullptr;
    engine::GameObject* transitionStyle = nullptr;

private:
    engine::Routine HideRoutine();

    engine::ui::CanvasGroup* _curtain = nullptr;
    bool _showed = false;
};

} // namespace Infrastructure
