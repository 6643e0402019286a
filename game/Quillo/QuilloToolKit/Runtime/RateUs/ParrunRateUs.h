#pragma once
#include "Quillo/QuilloToolKit/Runtime/Interfaces/IRateUs.h"

namespace Quillo::QuilloToolKit::Runtime {

// The partner build asks for ratings itself; nothing to do here.
class ParrunRateUs : public IRateUs {
public:
    void ShowRateUS() override {}
};

} // namespace Quillo::QuilloToolKit::Runtime
