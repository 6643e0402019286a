/*
 * Builds and runs the full-screen cover whose opacity is the alpha of one canvas group. Show
 * activates the object, picks one of the two looks and fades in; Hide starts a routine that fades
 * out and deactivates the object again. The two meet in _showed, which Show clears at its start
 * and sets at its end, and which the hiding routine waits for.
 */
#include "Infrastructure/LoadingCurtain.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Infrastructure {
namespace {

// Both anchor and pivot sit in the middle of the parent, so the position is an offset from the
// screen's centre.
engine::GameObject& AddLabel(engine::GameObject& parent, const char* name, const std::string& text, int size,
                             engine::Vec2 anchoredPosition) {
    auto* go = parent.engine().CreateGameObject(name, &parent.transform());
    auto* rect = go->AddComponent<engine::ui::RectTransform>();
    rect->Place(engine::Vec2(0.5f), engine::Vec2(0.5f), anchoredPosition, engine::Vec2(900.f, 160.f));
    auto* label = go->AddComponent<engine::ui::Text>();
    label->text = text;
    label->fontSize = size;
    label->alignment = engine::ui::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    return *go;
}

} // namespace

void LoadingCurtain::Build(engine::GameObject& go, const engine::TemplateParams& params) {
    go.AddComponent<engine::ui::RectTransform>()->Stretch();
    auto* canvas = go.AddComponent<engine::ui::Canvas>();
    canvas->scaleMode = engine::ui::Canvas::ScaleMode::ScaleWithScreenSize;
    canvas->matchWidthOrHeight = 0.5f;
    // Above every window and the flying reward icons.
    canvas->sortingOrder = params.GetInt("sortingOrder", 1000);
    auto* cover = go.AddComponent<engine::ui::Image>();
    cover->color = engine::Color(0.05f, 0.09f, 0.16f, 1.f);
    go.AddComponent<engine::ui::CanvasGroup>();
    auto* curtain = go.AddComponent<LoadingCurtain>();

    engine::GameObject& splash = *go.engine().CreateGameObject("SplashStyle", &go.transform());
    splash.AddComponent<engine::ui::RectTransform>()->Stretch();
    AddLabel(splash, "Title", params.GetString("title", "AIR STRIKE"), 110, engine::Vec2(0.f, 120.f));
    AddLabel(splash, "Subtitle", params.GetString("subtitle", "Operation over the sea"), 44,
             engine::Vec2(0.f, -20.f));
    engine::GameObject& transition = *go.engine().CreateGameObject("TransitionStyle", &go.transform());
    transition.AddComponent<engine::ui::RectTransform>()->Stretch();
    AddLabel(transition, "Loading", params.GetString("loadingText", "Loading..."), 56, engine::Vec2(0.f));
    // The splash look is left active, so it is the one in place until Show chooses.
    transition.SetActive(false);

    curtain->splashStyle = &splash;
    curtain->transitionStyle = &transition;
}

void LoadingCurtain::Awake() {
    // Build adds the group itself; a curtain put together another way gets one here, because the
    // fades use the pointer without a test.
    _curtain = gameObject().GetComponent<engine::ui::CanvasGroup>();
    if (!_curtain)
        _curtain = gameObject().AddComponent<engine::ui::CanvasGroup>();
    engine().DontDestroyOnLoad(&gameObject());
}

// Reads as fully transparent until Awake has found the group.
float LoadingCurtain::Opacity() const {
    return _curtain ? _curtain->alpha : 0.f;
}

engine::Task LoadingCurtain::Show(bool splashType, std::function<void()> callback) {
    // Still true from the previous showing. Without the reset, a Hide called during this fade-in
    // would start fading out at once.
    _showed = false;
    // HideRoutine leaves the object inactive, so it has to be switched on before the fade.
    gameObject().SetActive(true);
    if (splashStyle)
        splashStyle->SetActive(splashType);
    if (transitionStyle)
        transitionStyle->SetActive(!splashType);
    // The curtain can be destroyed while the fade runs, so the reference is tested before any
    // member is touched again.
    engine::Ref<LoadingCurtain> self(this);
    auto* group = _curtain;
    // Named, not a temporary of the co_await: GCC 12 destroys such temporaries twice.
    engine::Tween fadeIn = engine::ui::FadeGroup(*group, 1.f, kFadeSeconds);
    co_await fadeIn;
    if (!self)
        co_return;
    // Runs under the full cover but before _showed is set, so a Hide called from inside the
    // callback still waits until the callback has returned.
    if (callback)
        callback();
    _showed = true;
}

void LoadingCurtain::Hide() {
    if (!gameObject().ActiveInHierarchy())
        return;
    engine::StartCoroutine(*this, HideRoutine());
}

engine::Routine LoadingCurtain::HideRoutine() {
    // A fade-out never starts before the fade-in has finished.
    // Named, not temporaries of the co_await: GCC 12 destroys such temporaries twice.
    engine::WaitUntil shown{[this] { return _showed; }};
    co_await shown;
    auto* group = _curtain;
    engine::Tween fadeOut = engine::ui::FadeGroup(*group, 0.f, kFadeSeconds);
    co_await fadeOut;
    gameObject().SetActive(false);
}

} // namespace Infrastructure
