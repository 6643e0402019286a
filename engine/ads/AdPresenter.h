#pragma once
#include "engine/ads/AdTypes.h"
#include "engine/math/Math.h"

#include <string>

namespace engine {

class AdService;

// The advertisement on screen, as the presenter draws it.
struct ShowingAd {
    AdFormat format = AdFormat::Interstitial;
    AdInfo info;
    double startedAt = 0.0; // engine unscaled clock
    float durationSeconds = 0.f;
    bool countdownEnded = false;
    bool rewardGranted = false;
};

// Puts advertisements on screen. The service owns the timing; a presenter only shows what it is told
// and forwards the player's presses back to the service (close, click).
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    virtual void OpenFullscreen(AdService& service, const ShowingAd& ad) = 0;
    // Every frame while it is open.
    virtual void RefreshFullscreen(const ShowingAd& ad, float secondsLeft, bool canClose) = 0;
    virtual void CloseFullscreen() = 0;
    virtual void ShowBanner(AdService& service, const std::string& adUnit, BannerPosition position,
                            Color background) = 0;
    virtual void HideBanner(const std::string& adUnit) = 0;
};

} // namespace engine
