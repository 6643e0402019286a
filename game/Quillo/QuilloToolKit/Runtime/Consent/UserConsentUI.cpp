/*
 * Builds, opens and runs the consent window. Opening it registers the layout as a template if
 * needed, instantiates it, then hands the window its link and callback, which hooks up the
 * buttons. Continue runs the callback once and destroys the window; the privacy button leaves it
 * open. Button listeners are removed when the window is set up again or destroyed.
 */
#include "Quillo/QuilloToolKit/Runtime/Consent/UserConsentUI.h"

#include "Quillo/QuilloToolKit/Runtime/Core/QuilloGamesLoger.h"
#include "Quillo/QuilloToolKit/Runtime/Settings/SDKSettings.h"
#include "engine/core/Engine.h"
#include "engine/platform/Browser.h"
#include "engine/ui/DefaultControls.h"

namespace Quillo::QuilloToolKit::Runtime {

namespace {
constexpr int SortingOrder = 29000;
}

void UserConsentUI::BuildTemplate(engine::GameObject& root) {
    namespace ui = engine::ui;
    using engine::Vec2;
    root.AddComponent<ui::RectTransform>();
    auto* canvas = root.AddComponent<ui::Canvas>();
    canvas->scaleMode = ui::Canvas::ScaleMode::ScaleWithScreenSize;
    // The sizes and offsets below are in units of this 1080 by 1920 reference, not in screen
    // pixels.
    canvas->referenceResolution = {1080.f, 1920.f};
    canvas->fitInside = true;
    canvas->sortingOrder = SortingOrder;

    ui::Image* shade =
        ui::Controls::Picture(root.transform(), "Shade", "", engine::Color{0.f, 0.f, 0.f, 0.6f});
    ui::RectOf(*shade)->Stretch();
    ui::Image* panel = ui::Controls::Picture(root.transform(), "Panel", "shape/rounded",
                                             engine::Colors::White, Vec2(900.f, 900.f));
    // With centred anchors and pivots the rows run down the panel without overlapping: the link at
    // -210, 60 high, spans -180 to -240, and Continue at -340, 120 high, spans -280 to -400,
    // inside the panel's lower edge at -450.
    engine::Transform& p = panel->transform();
    ui::Text* title =
        ui::Controls::Label(p, "Title", "Your privacy", 56, ui::TextAnchor::MiddleCenter, {800.f, 100.f});
    ui::RectOf(*title)->SetAnchoredPosition({0.f, 320.f});
    title->color = engine::Colors::Black;
    ui::Text* body =
        ui::Controls::Label(p, "Body",
                            "We and our partners use data to show advertisements and to improve the "
                            "game. You can read how in our privacy policy.",
                            36, ui::TextAnchor::MiddleCenter, {800.f, 300.f});
    ui::RectOf(*body)->SetAnchoredPosition({0.f, 100.f});
    body->color = engine::Color{0.2f, 0.2f, 0.2f, 1.f};
    ui::Button* privacy = ui::Controls::PushButton(p, "PrivacyPolicy", "Privacy policy", {600.f, 100.f});
    ui::RectOf(*privacy)->SetAnchoredPosition({0.f, -120.f});
    // Left blank here; SetUp fills in the address.
    ui::Text* link = ui::Controls::Label(p, "Link", "", 28, ui::TextAnchor::MiddleCenter, {800.f, 60.f});
    ui::RectOf(*link)->SetAnchoredPosition({0.f, -210.f});
    link->color = engine::Color{0.1f, 0.3f, 0.8f, 1.f};
    ui::Button* cont = ui::Controls::PushButton(p, "Continue", "Continue", {600.f, 120.f});
    ui::RectOf(*cont)->SetAnchoredPosition({0.f, -340.f});

    // Added after the controls, since its references point at them. SetUp skips an unset
    // reference, so a button left out here would get no listener.
    auto* window = root.AddComponent<UserConsentUI>();
    window->_continue = engine::Ref<ui::Button>(cont);
    window->_privacyPolicy = engine::Ref<ui::Button>(privacy);
    window->_link = engine::Ref<ui::Text>(link);
}

void UserConsentUI::RegisterTemplate(engine::Engine& engine) {
    const std::string& name = SDKSettings::Instance().userConcentSettings().userConsentUIPrefab();
    // A template already registered under this name is kept, so a custom window can take the place
    // of the built-in layout, provided it carries this component.
    if (!engine.HasTemplate(name))
        engine.RegisterTemplate(name, &UserConsentUI::BuildTemplate);
}

// Returns null when the template yields no consent window; the callback is then never called, so
// the caller has to go on by itself.
UserConsentUI* UserConsentUI::Open(engine::Engine& engine, Action callback) {
    const UserConcentSettings& settings = SDKSettings::Instance().userConcentSettings();
    RegisterTemplate(engine);
    engine::GameObject* root = engine.Instantiate(settings.userConsentUIPrefab());
    UserConsentUI* window = root ? root->GetComponent<UserConsentUI>() : nullptr;
    if (!window) {
        QuilloGamesLoger::DebugError("[SDK] Template \"" + settings.userConsentUIPrefab() +
                                     "\" has no consent window");
        return nullptr;
    }
    window->SetUp(settings.privacyPolicyLink(), std::move(callback));
    return window;
}

void UserConsentUI::Awake() {
    engine::GameObject& root = gameObject();
    // Only a window without a parent is marked to outlive scene changes; one placed under another
    // object shares that object's fate.
    if (!root.transform().Parent())
        engine().DontDestroyOnLoad(&root);
}

void UserConsentUI::SetUp(const std::string& link, Action callback) {
    // Drops the listeners of an earlier SetUp; without this, a second call would leave two on each
    // button and a single press would run the handler twice.
    Unhook();
    _linkUrl = link;
    _callback = std::move(callback);
    if (engine::ui::Text* text = _link.Get())
        text->SetText(link);
    if (engine::ui::Button* button = _continue.Get())
        _continueListener = button->onClick.AddListener(LifeToken(), [this] { OnContinuePressed(); });
    if (engine::ui::Button* button = _privacyPolicy.Get())
        _privacyListener = button->onClick.AddListener(LifeToken(), [this] { OnPrivacyPolicyPressed(); });
}

void UserConsentUI::OnContinuePressed() {
    // Ignores a press that arrives while the window is already being destroyed.
    if (IsDestroying())
        return;
    // Moved to a local first, so a press raised from inside the callback finds _callback empty and
    // cannot run it again. The member is cleared explicitly because a moved-from function is not
    // guaranteed to be empty.
    Action callback = std::move(_callback);
    _callback = nullptr;
    if (callback)
        callback();
    engine().Destroy(&gameObject());
}

void UserConsentUI::OnPrivacyPolicyPressed() {
    // Checked on the press, not in SetUp, so a refused address is still shown as text.
    if (!engine::Browser::IsAllowedUrl(_linkUrl)) {
        QuilloGamesLoger::DebugError("[SDK] Privacy policy link \"" + _linkUrl +
                                     "\" refused: only http and https links are opened");
        return;
    }
    engine::Browser::OpenUrl(_linkUrl);
}

void UserConsentUI::Unhook() {
    // The buttons may be destroyed before this component, so each reference is resolved again and
    // skipped if it yields null.
    if (engine::ui::Button* button = _continue.Get())
        button->onClick.RemoveListener(_continueListener);
    if (engine::ui::Button* button = _privacyPolicy.Get())
        button->onClick.RemoveListener(_privacyListener);
    // Forgets the removed ids, so a later Unhook, such as the one in OnDestroy, does not reuse
    // them.
    _continueListener = 0;
    _privacyListener = 0;
}

void UserConsentUI::OnDestroy() {
    Unhook();
}

} // namespace Quillo::QuilloToolKit::Runtime
