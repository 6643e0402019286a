#pragma once
#include "engine/ads/AdPresenter.h"
#include "engine/core/Object.h"

#include <map>
#include <string>

namespace engine {

class Engine;
class GameObject;
namespace ui {
class Text;
}

// The advertisement as the player sees it, built on the engine's UI so that it works the same windowed
// and headless (where a scripted finger can press it):
//   "AdWindow"  a full-screen canvas above everything: "Creative" (the advertisement itself; pressing
//               it is a click), "Title", "Countdown" and "CloseButton" (shown once it may be used);
//   "AdBanner"  a strip along the bottom or the top of the screen; pressing it is a click.
// Both survive scene changes while they are up.
class AdWindow : public AdPresenter {
public:
    static constexpr int SortingOrder = 30000;
    static constexpr float BannerHeight = 150.f;

    explicit AdWindow(Engine& engine) : _engine(engine) {}
    ~AdWindow() override;

    void OpenFullscreen(AdService& service, const ShowingAd& ad) override;
    void RefreshFullscreen(const ShowingAd& ad, float secondsLeft, bool canClose) override;
    void CloseFullscreen() override;
    void ShowBanner(AdService& service, const std::string& adUnit, BannerPosition position,
                    Color background) override;
    void HideBanner(const std::string& adUnit) override;

    // What the countdown says with this many seconds left.
    static std::string CountdownText(const ShowingAd& ad, float secondsLeft);

private:
    Engine& _engine;
    Ref<GameObject> _window;
    Ref<ui::Text> _countdown;
    Ref<GameObject> _closeButton;
    std::map<std::string, Ref<GameObject>> _banners;
};

} // namespace engine
