/*
 * Registers the shown and hidden events for interstitial and rewarded advertisements, and raises
 * none of them itself.
 */
#include "Quillo/QuilloToolKit/Runtime/Ads/ParrunAds.h"

#include "Quillo/QuilloToolKit/Runtime/Core/AdEventsNameCreator.h"

namespace Quillo::QuilloToolKit::Runtime {

ParrunAds::ParrunAds() {
    // The returned actions are dropped because nothing here fires them; _busEvents is what keeps
    // the events.
    _busEvents.Add(AdEventsNameCreator::GetName(AdTypes::Interstitial, AdActionsEnum::Shown));
    _busEvents.Add(AdEventsNameCreator::GetName(AdTypes::Rewarded, AdActionsEnum::Shown));
    _busEvents.Add(AdEventsNameCreator::GetName(AdTypes::Rewarded, AdActionsEnum::Hiden));
    _busEvents.Add(AdEventsNameCreator::GetName(AdTypes::Interstitial, AdActionsEnum::Hiden));
}

} // namespace Quillo::QuilloToolKit::Runtime
