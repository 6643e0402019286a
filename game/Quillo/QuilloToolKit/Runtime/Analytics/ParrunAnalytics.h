#pragma once
#include "Quillo/QuilloToolKit/Runtime/Interfaces/IAnalytics.h"
#include "Quillo/QuilloToolKit/Runtime/Observer/BusEventsOwner.h"

namespace Quillo::QuilloToolKit::Runtime {

// The partner build's analytics: level events reach the bus, nothing is sent.
class ParrunAnalytics : public IAnalytics {
public:
    ParrunAnalytics();

    void SendLevelStartEvent(int levelNumber, int cycleNumber, int levelIndex,
                             const std::string& levelType) override;
    void SendLevelCompletedEvent() override;
    void SendLevelFailedEvent() override;

private:
    int _levelNumber = 0;

    BusEventsOwner _busEvents;
    BusAction OnLevelStart;
    BusAction OnLevelCompleted;
    BusAction OnLevelFailed;
};

} // namespace Quillo::QuilloToolKit::Runtime
