#pragma once
#include "Quillo/QuilloToolKit/Runtime/Interfaces/IRemoteConfig.h"
#include "Quillo/QuilloToolKit/Runtime/Observer/EventObject.h"
#include "engine/events/Event.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Quillo::QuilloToolKit::Runtime {

// Decides whether an interstitial may show: not before the player reached a level (or played long
// enough), and not within the cool-down after the last advertisement closed. Remote configuration can
// change every threshold at any time; the next check uses the new values.
class AdsLimiter : public IRemoteConfig {
public:
    static constexpr const char* PlayedTimeKey = "playedTime";

    explicit AdsLimiter(std::shared_ptr<RemoteConfigsHandler> handler);
    ~AdsLimiter() override;
    AdsLimiter(const AdsLimiter&) = delete;
    AdsLimiter& operator=(const AdsLimiter&) = delete;

    void UpdateConfigs() override;
    void Init(std::shared_ptr<RemoteConfigsHandler> handler) override;
    virtual void InitValues();
    virtual void InitEvents();
    virtual bool IsFirstInterAvaliable();
    virtual bool IsInterOffCD();
    virtual bool CanShowInter();
    virtual bool CanShowRW();

    // Total play time in whole seconds across launches; each reading stores the new total.
    int PlayedTime();

    bool useMinLevels() const { return _useMinLevels; }
    int32_t minLevelToShowAd() const { return _minLevelToShowAd; }
    int32_t minPlaytimeToShowAd() const { return _minPlaytimeToShowAd; }
    int32_t interstitialCDAfterInter() const { return _interstitialCD_aInter; }
    int32_t interstitialCDAfterRewarded() const { return _interstitialCD_aRewarded; }
    int32_t currentLevel() const { return _curLevel; }
    bool lastAdIsInter() const { return _lastAdIsInter; }

private:
    void OnInterHiden(const std::string& eventName, const EventObject& parameter);
    void OnRewardedHiden(const std::string& eventName, const EventObject& parameter);
    void OnLevelStarted(const std::string& eventName, const EventObject& parameter);
    void ReadRemote(const char* key, int32_t& field);

    bool _useMinLevels = true;
    int32_t _minLevelToShowAd = 2;
    int32_t _minPlaytimeToShowAd = 120;
    int32_t _interstitialCD_aInter = 30;
    int32_t _interstitialCD_aRewarded = 30;
    double _startUpTime = 0.0;
    int32_t _curLevel = 0;
    bool _lastAdIsInter = true;
    double _lastAdTime = 0.0;
    std::shared_ptr<RemoteConfigsHandler> _handler;
    engine::ListenerId _handlerSubscription = 0;
};

} // namespace Quillo::QuilloToolKit::Runtime
