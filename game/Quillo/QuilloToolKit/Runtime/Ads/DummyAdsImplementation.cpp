/*
 * Imitates full-screen advertisements by raising their shown and hidden bus events back to back
 * within the call, with no waiting and no service. Banner calls are just logged.
 */
#include "Quillo/QuilloToolKit/Runtime/Ads/DummyAdsImplementation.h"

#include "Quillo/QuilloToolKit/Runtime/Core/AdEventsNameCreator.h"
#include "Quillo/QuilloToolKit/Runtime/Core/QuilloGamesLoger.h"

namespace Quillo::QuilloToolKit::Runtime {

// The actions are made by _busEvents, which therefore has to stay declared before them in the
// class: members are initialised in declaration order.
DummyAdsImplementation::DummyAdsImplementation()
    : _OnInterShown(
          _busEvents.Add(AdEventsNameCreator::GetName(AdTypes::Interstitial, AdActionsEnum::Shown))),
      _OnRWShown(_busEvents.Add(AdEventsNameCreator::GetName(AdTypes::Rewarded, AdActionsEnum::Shown))),
      _OnInterHiden(
          _busEvents.Add(AdEventsNameCreator::GetName(AdTypes::Interstitial, AdActionsEnum::Hiden))),
      _OnRWHiden(_busEvents.Add(AdEventsNameCreator::GetName(AdTypes::Rewarded, AdActionsEnum::Hiden))) {}

void DummyAdsImplementation::ShowInterstitial(const std::string& placement) {
    QuilloGamesLoger::DebugLog("Show Dummy inter " + placement);
    // For a placement "shop" the listeners get "InterShow shop" and then "InterHiden shop", each
    // with the number 1.
    _OnInterShown("InterShow " + placement, 1);
    _OnInterHiden("InterHiden " + placement, 1);
}

void DummyAdsImplementation::ShowRewarded(const std::string& placement, Action rwCompleted, Action rwClosed) {
    QuilloGamesLoger::DebugLog("Show Dummy rw " + placement);
    // Both callbacks are optional and run before the bus events, the close callback ahead of the
    // reward.
    if (rwClosed)
        rwClosed();
    if (rwCompleted)
        rwCompleted();
    _OnRWShown("RWShow " + placement, 1);
    _OnRWHiden("RWHiden " + placement, 1);
}

void DummyAdsImplementation::ShowBanner() {
    QuilloGamesLoger::DebugLog("Show Dummy banner");
}

void DummyAdsImplementation::HideBanner() {
    QuilloGamesLoger::DebugLog("Hide Dummy banner");
}

} // namespace Quillo::QuilloToolKit::Runtime
