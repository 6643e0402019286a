/*
 * Declares the front the game talks to and the two interfaces it shares ownership of, so both
 * implementations live at least as long as this object.
 */
#pragma once
#include "Quillo/QuilloToolKit/Runtime/Interfaces/IAnalytics.h"
#include "Quillo/QuilloToolKit/Runtime/Interfaces/IDesignEvent.h"

#include <map>
#include <memory>
#include <string>

namespace Quillo::QuilloToolKit::Runtime {

// What the game calls to report level progress; forwards everything unchanged.
class AnalytycsManager {
public:
    // One object may be passed for both parameters if it implements both interfaces, as
    // GameAnalyticsEvents and DummyAnalytics do.
    AnalytycsManager(std::shared_ptr<IAnalytics> analyticsImplementation,
                     std::shared_ptr<IDesignEvent> designEventsImplementation);

    void SendLevelStart(int levelNumber, int cycleNumber, int levelIndex, const std::string& levelType);
    void SendLevelCompleted();
    void SendLevelFailed();
    void SendDesignEvent(const std::string& eventName, const std::map<std::string, std::string>& values);

private:
    std::shared_ptr<IAnalytics> _analyticsImplementation;
    std::shared_ptr<IDesignEvent> _designEventsImplementation;
};

} // namespace Quillo::QuilloToolKit::Runtime
