/*
 * Holds the subscription prompt's interval, 5 unless the settings asset overrides it.
 */
#pragma once
#include <cstdint>

namespace Quillo::QuilloToolKit::Runtime {

struct SubscriptionSettings {
    int32_t showSubscriptionEvery = 5;
};

} // namespace Quillo::QuilloToolKit::Runtime
