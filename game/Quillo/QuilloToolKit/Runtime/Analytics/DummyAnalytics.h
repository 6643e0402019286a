/*
 * Declares an implementation of both analytics interfaces that remembers the last started level.
 */
#pragma once
#include "Quillo/QuilloToolKit/Runtime/Interfaces/IAnalytics.h"
#include "Quillo/QuilloToolKit/Runtime/Interfaces/IDesignEvent.h"
#include "Quillo/QuilloToolKit/Runtime/Observer/BusEventsOwner.h"

namespace Quillo::QuilloToolKit::Runtime {

// Level events on the bus and in the toolkit log, without any analytics service behind them.
class DummyAnalytics : public IAnalytics, public IDesignEvent {
public:
    DummyAnalytics();

    void SendLevelStartEvent(int levelNumber, int cycleNumber, int levelIndex,
                             const std::string& levelType) override;
    void SendLevelCompletedEvent() override;
    void SendLevelFailedEvent() override;
    void SendDesignEvent(const std::string& eventName,
                         const std::map<std::string, std::string>& values) override;

private:
    // An end reported before any start uses these initial values: level 0 of type "Regular".
    int _levelNumber = 0;
    int _levelIndex = 0;
    int _cycleNumber = 0;
    std::string _levelType = "Regular";

    // Must stay declared before the three actions: members are initialised in declaration order,
    // and the constructor calls Add on this one to make them.
    BusEventsOwner _busEvents;
    BusAction OnLevelStart;
    BusAction OnLevelCompleted;
    BusAction OnLevelFailed;
};

} // namespace Quillo::QuilloToolKit::Runtime
