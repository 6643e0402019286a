#pragma once
#include "UI/Screens/ScreenData.h"
#include "UI/Screens/ScreenType.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/ui/UIDebug.h"

#include <memory>

namespace Configs {
struct UIGeneralConfig;
}
namespace MyServices {
class ScreensService;
class StaticDataService;
} // namespace MyServices
namespace engine::ui {
class CanvasGroup;
}

namespace UI {

// Base of every window: a component on the window's root object. The screens service spawns the window
// from its template, hands it its data, initialises it (which fades it in) and later hides or closes it.
// Fades run on the engine clock over the configured show and hide durations.
class UIScreenAnimated : public engine::Component, public engine::ui::IDebugDescribed {
public:
    // Editor-set on the template: the window goes beneath the other windows of its layer.
    bool bottomLayer = false;
    // Editor-set: fades run on the unscaled clock, for windows shown while the game clock stands still.
    bool unscaledFades = false;
    // What the window was opened with; null when nothing was given.
    std::shared_ptr<ScreenData> data;
    MyServices::StaticDataService* dataService = nullptr;
    MyServices::ScreensService* screensService = nullptr;
    const Configs::UIGeneralConfig* uiGeneralConfig = nullptr;

    // The window's identity; fixed for the class.
    virtual UI::ScreenType ScreenType() const = 0;
    // Adds the fade group, takes the services and the UI configuration, then shows the window. Overrides
    // call it where their set-up needs it.
    virtual void Initialize();
    // Runs before Initialize: keeps the data and passes it to OnDataSet; null changes nothing.
    virtual void SetData(std::shared_ptr<ScreenData> dataToSet);
    // Before the fade-out of a close: unsubscribe and stop timers here.
    virtual void OnClose() {}
    // Activates the window and fades it in from transparent (fire and forget).
    virtual void Show();
    // Fades the window out and completes when it is transparent; the window stays active.
    virtual engine::Task Hide();

    float ShowDuration() const;
    float HideDuration() const;
    // Fading in after Show: what the window offers cannot be pressed yet, though it is about to be.
    bool IsAppearing() const;
    // Closes this window with its fade-out.
    void CloseItself();

    engine::ui::CanvasGroup* CanvasGroup() const { return _canvasGroup; }
    std::string DebugDescription() const override;

protected:
    // Subclasses keep their typed data here; services are not set yet.
    virtual void OnDataSet(std::shared_ptr<ScreenData> dataToSet) {}
    // The data as the window's own class, or null.
    template <class T> std::shared_ptr<T> DataAs() const { return std::dynamic_pointer_cast<T>(data); }

    engine::ui::CanvasGroup* _canvasGroup = nullptr;

private:
    engine::Task Fade(float to, float duration);
    double FadeClock() const;

    // When the last fade-in began, on the fades' clock; below 0 while none runs.
    double _shownAt = -1.0;
};

} // namespace UI
