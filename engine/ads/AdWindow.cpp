/*
 * Puts advertisements on screen with UI controls and hands presses on them back to the AdService.
 * OpenFullscreen builds a window and keeps handles to it, RefreshFullscreen changes its countdown
 * and close button through those handles, and CloseFullscreen destroys it. Banners are kept apart,
 * one canvas per ad unit in a map, and are hidden and shown again rather than rebuilt. The button
 * listeners capture the service by reference, so it has to exist for as long as a button can be
 * pressed.
 */
#include "engine/ads/AdWindow.h"

#include "engine/ads/AdService.h"
#include "engine/ui/DefaultControls.h"

#include <cmath>

namespace engine {

namespace {

// Layout size given to both root canvases; positions and sizes below are in these units, not in
// screen pixels.
const Vec2 Reference{1080.f, 1920.f};

// Resetting the handle makes a second call harmless, and a handle that already reads as null is
// skipped.
void Destroy(Engine& engine, Ref<GameObject>& object) {
    if (GameObject* go = object.Get())
        engine.Destroy(go);
    object.Reset();
}

} // namespace

AdWindow::~AdWindow() {
    // Scenes go before systems when an engine shuts down, so by then the handles simply read as null.
    Destroy(_engine, _window);
    for (auto& [unit, banner] : _banners)
        Destroy(_engine, banner);
}

// Rounds up, so 4.2 seconds left reads as 5 and 0.3 still as 1. The finished text comes only at
// zero or below: "Reward earned" for a rewarded advertisement, nothing for the others.
std::string AdWindow::CountdownText(const ShowingAd& ad, float secondsLeft) {
    const int whole = static_cast<int>(std::ceil(secondsLeft));
    if (ad.format == AdFormat::Rewarded)
        return whole > 0 ? "Reward in " + std::to_string(whole) : "Reward earned";
    return whole > 0 ? "Close in " + std::to_string(whole) : "";
}

void AdWindow::OpenFullscreen(AdService& service, const ShowingAd& ad) {
    // There is one set of handles, so a window still open has to go first; otherwise its handle
    // would be overwritten and its canvas, kept across scene loads, would stay up.
    CloseFullscreen();
    ui::Canvas* canvas = ui::Controls::RootCanvas(_engine, "AdWindow", Reference, SortingOrder);
    // A landscape window keeps the title and countdown on screen.
    canvas->fitInside = true;
    GameObject& root = canvas->gameObject();
    _engine.DontDestroyOnLoad(&root);
    Transform& t = root.transform();

    ui::Image* backdrop = ui::Controls::Picture(t, "Backdrop", "", Colors::Black);
    ui::RectOf(*backdrop)->Stretch();

    ui::Button* creative = ui::Controls::PushButton(t, "Creative", ad.info.networkName, {900.f, 1200.f});
    creative->GetComponent<ui::Image>()->color = Color{0.16f, 0.36f, 0.62f, 1.f};
    creative->onClick.AddListener(root.LifeToken(), [&service] { service.ClickShowingAd(); });

    ui::Text* title =
        ui::Controls::Label(t, "Title", "Advertisement", 40, ui::TextAnchor::MiddleLeft, {600.f, 80.f});
    ui::RectOf(*title)->Place({0.f, 1.f}, {0.f, 1.f}, {40.f, -40.f}, {600.f, 80.f});
    title->color = Colors::White;

    ui::Text* countdown = ui::Controls::Label(t, "Countdown", CountdownText(ad, ad.durationSeconds), 40,
                                              ui::TextAnchor::MiddleCenter, {600.f, 80.f});
    ui::RectOf(*countdown)->Place({0.5f, 0.f}, {0.5f, 0.f}, {0.f, 120.f}, {600.f, 80.f});
    countdown->color = Colors::White;

    ui::Button* close = ui::Controls::PushButton(t, "CloseButton", "X", {120.f, 120.f});
    ui::RectOf(*close)->Place({1.f, 1.f}, {1.f, 1.f}, {-40.f, -40.f}, {120.f, 120.f});
    close->onClick.AddListener(root.LifeToken(), [&service] { service.CloseShowingAd(); });
    // A rewarded advertisement opens with its close button showing, other formats with it hidden.
    // After that the canClose passed to RefreshFullscreen decides.
    close->gameObject().SetActive(ad.format == AdFormat::Rewarded);

    _window = Ref<GameObject>(&root);
    _countdown = Ref<ui::Text>(countdown);
    _closeButton = Ref<GameObject>(&close->gameObject());
}

void AdWindow::RefreshFullscreen(const ShowingAd& ad, float secondsLeft, bool canClose) {
    if (ui::Text* countdown = _countdown.Get())
        countdown->SetText(CountdownText(ad, secondsLeft));
    // Touches the button only when its state differs, so repeated refreshes do not switch it on
    // and off again.
    if (GameObject* close = _closeButton.Get(); close && close->ActiveSelf() != canClose)
        close->SetActive(canClose);
}

void AdWindow::CloseFullscreen() {
    Destroy(_engine, _window);
    _countdown.Reset();
    _closeButton.Reset();
}

void AdWindow::ShowBanner(AdService& service, const std::string& adUnit, BannerPosition position,
                          Color background) {
    // Adds an empty handle for a unit seen for the first time. A map reference stays valid, so the
    // last line can still store the new canvas through it.
    Ref<GameObject>& banner = _banners[adUnit];
    if (GameObject* existing = banner.Get()) {
        // A banner built earlier is shown again with the new colour, on the edge it was built for.
        existing->SetActive(true);
        if (auto* strip = existing->transform().Find("Strip"))
            if (auto* image = strip->gameObject().GetComponent<ui::Image>())
                image->color = background;
        return;
    }
    // One below the full-screen window, 29999 against 30000, so that window covers the banners.
    ui::Canvas* canvas = ui::Controls::RootCanvas(_engine, "AdBanner", Reference, SortingOrder - 1);
    // The strip keeps its phone height in a landscape window instead of growing with the width.
    canvas->fitInside = true;
    GameObject& root = canvas->gameObject();
    _engine.DontDestroyOnLoad(&root);
    const bool bottom = position == BannerPosition::BottomCenter;
    ui::Button* strip = ui::Controls::PushButton(
        root.transform(), "Strip", "Ad - " + service.config().networkName, {Reference.x, BannerHeight}, "");
    // Anchors and pivot share one y, 0 for the bottom edge and 1 for the top, so the strip lies
    // against that edge. The anchors span the full width, hence the width of 0 in the size delta.
    ui::RectOf(*strip)->SetAnchors({0.f, bottom ? 0.f : 1.f}, {1.f, bottom ? 0.f : 1.f});
    ui::RectOf(*strip)->SetPivot({0.5f, bottom ? 0.f : 1.f});
    ui::RectOf(*strip)->SetAnchoredPosition({0.f, 0.f});
    ui::RectOf(*strip)->SetSizeDelta({0.f, BannerHeight});
    strip->GetComponent<ui::Image>()->color = background;
    // The unit name is captured by copy, because the parameter is a reference that may not last
    // beyond this call.
    strip->onClick.AddListener(root.LifeToken(), [&service, adUnit] { service.ClickBanner(adUnit); });
    banner = Ref<GameObject>(&root);
}

// The canvas is only switched off and its handle kept, which lets ShowBanner reuse it. Looking up
// with find avoids adding an entry for an unknown unit.
void AdWindow::HideBanner(const std::string& adUnit) {
    auto it = _banners.find(adUnit);
    if (it != _banners.end())
        if (GameObject* banner = it->second.Get())
            banner->SetActive(false);
}

} // namespace engine
