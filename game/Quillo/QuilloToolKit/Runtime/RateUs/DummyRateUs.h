#pragma once
#include "Quillo/QuilloToolKit/Runtime/Interfaces/IRateUs.h"

namespace Quillo::QuilloToolKit::Runtime {

// Stands in for the store's rating prompt.
class DummyRateUs : public IRateUs {
public:
    void ShowRateUS() override;
};

} // namespace Quillo::QuilloToolKit::Runtime
