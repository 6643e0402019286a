#pragma once
#include "Quillo/QuilloToolKit/Runtime/Interfaces/IAnalytics.h"
#include "Quillo/QuilloToolKit/Runtime/Interfaces/IDesignEvent.h"
#include "Quillo/QuilloToolKit/Runtime/Observer/BusEventsOwner.h"

#include <string>

namespace Quillo::QuilloToolKit::Runtime {

// Reports level progression to the analytics service and raises the level events "Start", "Win" and
// "Fail" on the bus, which drive the interstitial limiter, the automatic interstitials and the prompts.
class GameAnalyticsEvents : public IAnalytics, public IDesignEvent {
public:
    GameAnalyticsEvents();

    void SendLevelStartEvent(int levelNumber, int cycleNumber, int levelIndex,
                             const std::string& levelType) override;
    void SendLevelCompletedEvent() override;
    void SendLevelFailedEvent() override;
    void SendDesignEvent(const std::string& eventName,
                         const std::map<std::string, std::string>& values) override;

    // Whole seconds since the last level start.
    int _timeForLevel() const;

private:
    void SendLevelEnd(bool won);

    int _levelNumber = 0;
    int _levelIndex = 0;
    int _cycleNumber = 0;
    std::string _levelType = "Regular";
    double _startedLvlTime = 0.0;

    BusEventsOwner _busEvents;
    BusAction OnLevelStart;
    BusAction OnLevelFailed;
    BusAction OnLevelCompleted;
};

} // namespace Quillo::QuilloToolKit::Runtime
