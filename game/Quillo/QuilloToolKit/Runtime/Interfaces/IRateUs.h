/*
 * Opens the rating prompt, without telling the caller the outcome.
 */
#pragma once

namespace Quillo::QuilloToolKit::Runtime {

class IRateUs {
public:
    virtual ~IRateUs() = default;
    virtual void ShowRateUS() = 0;
};

} // namespace Quillo::QuilloToolKit::Runtime
