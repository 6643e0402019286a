/*
 * Gates interstitials behind two checks: one on progress, one on the time since the last
 * advertisement closed. The thresholds come from the SDK settings first and are then overwritten
 * by whatever remote values parse as integers. Bus events feed the rest of the state: a level
 * start sets the level, and a hidden interstitial or rewarded advertisement sets the time and kind
 * that the cool-down check reads. Play time is counted lazily, when it is asked for, and kept in
 * the engine settings between launches.
 */
#include "Quillo/QuilloToolKit/Runtime/Ads/AdsLimiter.h"

#include "Quillo/QuilloToolKit/Runtime/Analytics/RemoteConfigsHandler.h"
#include "Quillo/QuilloToolKit/Runtime/Core/AdEventsNameCreator.h"
#include "Quillo/QuilloToolKit/Runtime/Core/TextParsing.h"
#include "Quillo/QuilloToolKit/Runtime/Core/ToolkitClock.h"
#include "Quillo/QuilloToolKit/Runtime/Observer/EventsObserver.h"
#include "Quillo/QuilloToolKit/Runtime/Settings/SDKSettings.h"
#include "engine/platform/Settings.h"

#include <limits>

namespace Quillo::QuilloToolKit::Runtime {

// InitValues must run before Init, because the first remote read offers the current fields as its
// defaults. Virtual calls made from a constructor reach this class's versions, not those of a
// derived class.
AdsLimiter::AdsLimiter(std::shared_ptr<RemoteConfigsHandler> handler) {
    InitValues();
    InitEvents();
    Init(std::move(handler));
}

AdsLimiter::~AdsLimiter() {
    if (_handler)
        _handler->UnregisterUpdate(_handlerSubscription);
    // InstanceIfExists can give null, for instance when the bus is already gone. Each pair of name
    // and bound method must match one registered in InitEvents.
    if (EventsObserver* bus = EventsObserver::InstanceIfExists()) {
        bus->RemoveAction(AdEventsNameCreator::GetName(AdTypes::Interstitial, AdActionsEnum::Hiden),
                          BusAction::Bind(this, &AdsLimiter::OnInterHiden));
        bus->RemoveAction(AdEventsNameCreator::GetName(AdTypes::Rewarded, AdActionsEnum::Hiden),
                          BusAction::Bind(this, &AdsLimiter::OnRewardedHiden));
        bus->RemoveAction(AdEventsNameCreator::GetName(GameLoopEnum::Start),
                          BusAction::Bind(this, &AdsLimiter::OnLevelStarted));
    }
}

void AdsLimiter::InitValues() {
    // The settings are not read yet, so each launch starts as if an interstitial had closed one default
    // cool-down ago.
    const double now = ToolkitClock::Now();
    // This uses the header's 30, not the configured value. If the settings then say 60, about 31
    // seconds must pass after launch: 30 are already credited and the comparison in IsInterOffCD
    // is strict.
    _lastAdTime = now - _interstitialCD_aInter;
    _startUpTime = now;
    const AdsSettings& settings = SDKSettings::Instance().adsSettings();
    _useMinLevels = settings.useMinLevels;
    _minLevelToShowAd = settings.minLevelToShowAd;
    _minPlaytimeToShowAd = settings.minPlaytimeToShowAd;
    _interstitialCD_aInter = settings.interstitialCD_aInter;
    _interstitialCD_aRewarded = settings.interstitialCD_aRewarded;
}

void AdsLimiter::InitEvents() {
    auto& bus = EventsObserver::Instance();
    bus.RegisterAction(AdEventsNameCreator::GetName(AdTypes::Interstitial, AdActionsEnum::Hiden),
                       BusAction::Bind(this, &AdsLimiter::OnInterHiden));
    bus.RegisterAction(AdEventsNameCreator::GetName(AdTypes::Rewarded, AdActionsEnum::Hiden),
                       BusAction::Bind(this, &AdsLimiter::OnRewardedHiden));
    bus.RegisterAction(AdEventsNameCreator::GetName(GameLoopEnum::Start),
                       BusAction::Bind(this, &AdsLimiter::OnLevelStarted));
}

// May be called again: the old handler's subscription is dropped before the new handler replaces
// it. A null handler leaves the thresholds as they are.
void AdsLimiter::Init(std::shared_ptr<RemoteConfigsHandler> handler) {
    if (_handler)
        _handler->UnregisterUpdate(_handlerSubscription);
    _handler = std::move(handler);
    if (!_handler)
        return;
    _handlerSubscription = _handler->RegisterUpdate([this] { UpdateConfigs(); });
    UpdateConfigs();
}

// Needs a non-null _handler, which UpdateConfigs checks. The field's current value is passed as
// the default, and text that doesn't parse leaves the field unchanged.
void AdsLimiter::ReadRemote(const char* key, int32_t& field) {
    if (const auto value = TryParseInt32(_handler->GetValue(key, std::to_string(field))))
        field = *value;
}

void AdsLimiter::UpdateConfigs() {
    if (!_handler)
        return;
    ReadRemote("inters_cd", _interstitialCD_aInter);
    ReadRemote("inters_cd_rv", _interstitialCD_aRewarded);
    ReadRemote("inters_level", _minLevelToShowAd);
    ReadRemote("inters_seconds", _minPlaytimeToShowAd);
    // Just the integer 1 turns level mode on. Another integer, such as 0 or 2, turns it off, while
    // unparsable text keeps the present mode.
    if (const auto value = TryParseInt32(_handler->GetValue("inters_uselvls", _useMinLevels ? "1" : "0")))
        _useMinLevels = *value == 1;
}

bool AdsLimiter::CanShowInter() {
    return IsFirstInterAvaliable() && IsInterOffCD();
}

bool AdsLimiter::CanShowRW() {
    return true;
}

bool AdsLimiter::IsFirstInterAvaliable() {
    // Level mode ignores play time and so doesn't update the stored total. _curLevel starts at 0,
    // so a minimum of 2 holds interstitials back until a start event reports level 2 or higher.
    if (_useMinLevels)
        return _curLevel >= _minLevelToShowAd;
    return PlayedTime() >= _minPlaytimeToShowAd;
}

int AdsLimiter::PlayedTime() {
    const double now = ToolkitClock::Now();
    // With the mark at 100.0 and the clock at 107.6, 7 seconds are counted and the mark moves to
    // 107.0, leaving 0.6 for the next reading.
    const int elapsed = ToolkitClock::WholeSecondsBetween(_startUpTime, now);
    // Only the whole seconds counted move the mark, so the fraction left over is counted next time
    // instead of being lost at every reading.
    _startUpTime += elapsed;
    // The sum is made in 64 bits so that it can't overflow; the stored total stops at the largest
    // int instead of wrapping to a negative number.
    const int64_t total = static_cast<int64_t>(engine::Settings::GetInt(PlayedTimeKey, 0)) + elapsed;
    const int stored =
        total > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(total);
    engine::Settings::SetInt(PlayedTimeKey, stored);
    return stored;
}

bool AdsLimiter::IsInterOffCD() {
    const int sinceLastAd = ToolkitClock::WholeSecondsBetween(_lastAdTime, ToolkitClock::Now());
    // The kind of the last advertisement picks the cool-down. The comparison is strict: with 30, a
    // gap of 30 whole seconds still blocks and 31 passes.
    return sinceLastAd > (_lastAdIsInter ? _interstitialCD_aInter : _interstitialCD_aRewarded);
}

void AdsLimiter::OnInterHiden(const std::string&, const EventObject&) {
    _lastAdIsInter = true;
    _lastAdTime = ToolkitClock::Now();
}

void AdsLimiter::OnRewardedHiden(const std::string&, const EventObject&) {
    _lastAdIsInter = false;
    _lastAdTime = ToolkitClock::Now();
}

void AdsLimiter::OnLevelStarted(const std::string&, const EventObject& parameter) {
    // A payload that isn't an integer keeps the previous level.
    if (const auto level = TryParseInt32(parameter.ToString()))
        _curLevel = *level;
}

} // namespace Quillo::QuilloToolKit::Runtime
