/*
 * Passes level progress and design events from the game on to two injected implementations, one
 * for level events and one for design events. Either pointer may be null, and the calls meant for
 * it then do nothing and report nothing. No level state is kept here, so a start must precede its
 * completion or failure only because the implementation behind may remember the level from the
 * start call.
 */
#include "Quillo/QuilloToolKit/Runtime/Analytics/AnalytycsManager.h"

namespace Quillo::QuilloToolKit::Runtime {

AnalytycsManager::AnalytycsManager(std::shared_ptr<IAnalytics> analyticsImplementation,
                                   std::shared_ptr<IDesignEvent> designEventsImplementation)
    : _analyticsImplementation(std::move(analyticsImplementation)),
      _designEventsImplementation(std::move(designEventsImplementation)) {}

void AnalytycsManager::SendLevelStart(int levelNumber, int cycleNumber, int levelIndex,
                                      const std::string& levelType) {
    if (_analyticsImplementation)
        _analyticsImplementation->SendLevelStartEvent(levelNumber, cycleNumber, levelIndex, levelType);
}

void AnalytycsManager::SendLevelCompleted() {
    if (_analyticsImplementation)
        _analyticsImplementation->SendLevelCompletedEvent();
}

void AnalytycsManager::SendLevelFailed() {
    if (_analyticsImplementation)
        _analyticsImplementation->SendLevelFailedEvent();
}

void AnalytycsManager::SendDesignEvent(const std::string& eventName,
                                       const std::map<std::string, std::string>& values) {
    if (_designEventsImplementation)
        _designEventsImplementation->SendDesignEvent(eventName, values);
}

} // namespace Quillo::QuilloToolKit::Runtime
