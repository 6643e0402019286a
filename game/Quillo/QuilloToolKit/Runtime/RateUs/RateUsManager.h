#pragma once
#include "Quillo/QuilloToolKit/Runtime/Interfaces/IRateUs.h"
#include "Quillo/QuilloToolKit/Runtime/Observer/EventObject.h"

#include <memory>
#include <string>

namespace Quillo::QuilloToolKit::Runtime {

// Asks for a rating after every few finished levels, unless the subscription prompt takes that slot.
class RateUsManager {
public:
    explicit RateUsManager(std::shared_ptr<IRateUs> rateUsImplementation);
    ~RateUsManager();
    RateUsManager(const RateUsManager&) = delete;
    RateUsManager& operator=(const RateUsManager&) = delete;

    void ShowRateUs(const std::string& name, const EventObject& parametrs);
    int playedLevels() const { return _playedLvls; }

private:
    std::shared_ptr<IRateUs> _rateUsImplementation;
    int _playedLvls = 0;
    int _shouldShowEveryN = 5;
};

} // namespace Quillo::QuilloToolKit::Runtime
