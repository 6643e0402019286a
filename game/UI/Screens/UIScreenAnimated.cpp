/*
 * Fades a window in and out through the alpha of one canvas group. Initialize adds that group and
 * takes the services first, then calls Show, which starts a fade to 1; Hide returns a fade to 0
 * for its caller to await. Show also notes its start on the clock the fades use, and IsAppearing
 * measures from there.
 */
#include "UI/Screens/UIScreenAnimated.h"

#include "Configs/MainGameConfig.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Screens/ScreensService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace UI {
namespace {

const Configs::MainGameConfig* ConfigOf(const MyServices::StaticDataService* service) {
    // Until Initialize has run, dataService is null, so a duration asked for earlier finds the
    // service here. With no configuration at all the durations come out as 0.
    if (!service)
        service = Infrastructure::AllServices::Container().Single<MyServices::StaticDataService>();
    return service ? service->GetMainGameConfig() : nullptr;
}

} // namespace

void UIScreenAnimated::Initialize() {
    _canvasGroup = gameObject().AddComponent<engine::ui::CanvasGroup>();
    auto& services = Infrastructure::AllServices::Container();
    dataService = services.Single<MyServices::StaticDataService>();
    screensService = services.Single<MyServices::ScreensService>();
    const Configs::MainGameConfig* config = ConfigOf(dataService);
    uiGeneralConfig = config ? &config->uiGeneralConfig : nullptr;
    Show();
}

void UIScreenAnimated::SetData(std::shared_ptr<ScreenData> dataToSet) {
    if (!dataToSet)
        return;
    // Kept before OnDataSet runs, so an override can already use DataAs.
    data = dataToSet;
    OnDataSet(std::move(dataToSet));
}

float UIScreenAnimated::ShowDuration() const {
    const Configs::MainGameConfig* config = ConfigOf(dataService);
    return config ? config->screenShowDuration : 0.f;
}

float UIScreenAnimated::HideDuration() const {
    const Configs::MainGameConfig* config = ConfigOf(dataService);
    return config ? config->screenHideDuration : 0.f;
}

engine::Task UIScreenAnimated::Fade(float to, float duration) {
    engine::ui::CanvasGroup* group = _canvasGroup;
    if (!group)
        co_return;
    // A fade started while another runs takes over: the later fade wins, and whoever awaited the earlier
    // one goes on.
    engine::Tweens::Kill(group);
    engine::Tween fade = engine::ui::FadeGroup(*group, to, duration);
    if (unscaledFades)
        fade.SetUnscaledTime();
    co_await fade;
}

double UIScreenAnimated::FadeClock() const {
    const engine::Time& time = engine().time();
    return unscaledFades ? time.unscaledTime : time.time;
}

void UIScreenAnimated::Show() {
    // Set before the window is activated, so it does not show at its old opacity first.
    if (_canvasGroup)
        _canvasGroup->alpha = 0.f;
    gameObject().SetActive(true);
    _shownAt = FadeClock();
    Fade(1.f, ShowDuration());
}

engine::Task UIScreenAnimated::Hide() {
    // Cleared at once: during the fade-out alpha drops below 1 again, and IsAppearing must not
    // take that for a fade-in.
    _shownAt = -1.0;
    return Fade(0.f, HideDuration());
}

// The time limit matters when a fade is cut short: with a show duration of 0.3 s, a window stuck
// at alpha 0.9 stops counting as appearing after 0.3 s.
bool UIScreenAnimated::IsAppearing() const {
    return _shownAt >= 0.0 && _canvasGroup && _canvasGroup->alpha < 1.f &&
           FadeClock() - _shownAt <= ShowDuration();
}

void UIScreenAnimated::CloseItself() {
    if (screensService)
        screensService->Close(ScreenType(), true, {}, false);
}

std::string UIScreenAnimated::DebugDescription() const {
    return "Window(" + engine::json::EnumName(ScreenType()) + ")";
}

} // namespace UI
