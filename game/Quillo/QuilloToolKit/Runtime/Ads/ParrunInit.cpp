/*
 * Answers each banner request with one debug log line; this code creates, shows or hides no
 * banner.
 */
#include "Quillo/QuilloToolKit/Runtime/Ads/ParrunInit.h"

#include "Quillo/QuilloToolKit/Runtime/Core/QuilloGamesLoger.h"

namespace Quillo::QuilloToolKit::Runtime {

void ParrunInit::ShowBanner() {
    QuilloGamesLoger::DebugLog("[Parrun] show Banner");
}

void ParrunInit::HideBanner() {
    QuilloGamesLoger::DebugLog("[Parrun] Hide Banner");
}

} // namespace Quillo::QuilloToolKit::Runtime
