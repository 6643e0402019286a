/*
 * Reports level progress to analytics. Only the start event carries level details; completion and
 * failure are sent without any.
 */
#pragma once
#include <string>

namespace Quillo::QuilloToolKit::Runtime {

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void SendLevelCompletedEvent() = 0;
    virtual void SendLevelStartEvent(int levelNumber, int cycleNumber, int levelIndex,
                                     const std::string& levelType) = 0;
    virtual void SendLevelFailedEvent() = 0;
};

} // namespace Quillo::QuilloToolKit::Runtime
