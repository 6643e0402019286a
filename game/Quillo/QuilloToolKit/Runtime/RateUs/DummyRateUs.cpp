/*
 * Answers a rating request with a debug log line alone and shows no prompt.
 */
#include "Quillo/QuilloToolKit/Runtime/RateUs/DummyRateUs.h"

#include "Quillo/QuilloToolKit/Runtime/Core/QuilloGamesLoger.h"

namespace Quillo::QuilloToolKit::Runtime {

void DummyRateUs::ShowRateUS() {
    QuilloGamesLoger::DebugLog("Tried to show Rate us via dummy");
}

} // namespace Quillo::QuilloToolKit::Runtime
