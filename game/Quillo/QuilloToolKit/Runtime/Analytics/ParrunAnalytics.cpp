/*
 * Puts level starts, wins and failures on the bus, together with the number of the last started
 * level. An end reported before any start carries level 0.
 */
#include "Quillo/QuilloToolKit/Runtime/Analytics/ParrunAnalytics.h"

#include "Quillo/QuilloToolKit/Runtime/Core/AdEventsNameCreator.h"

namespace Quillo::QuilloToolKit::Runtime {

ParrunAnalytics::ParrunAnalytics()
    : OnLevelStart(_busEvents.Add(AdEventsNameCreator::GetName(GameLoopEnum::Start))),
      OnLevelCompleted(_busEvents.Add(AdEventsNameCreator::GetName(GameLoopEnum::Win))),
      OnLevelFailed(_busEvents.Add(AdEventsNameCreator::GetName(GameLoopEnum::Fail))) {}

// Cycle, index and type are left unnamed because the bus events carry only the level number.
void ParrunAnalytics::SendLevelStartEvent(int levelNumber, int, int, const std::string&) {
    _levelNumber = levelNumber;
    OnLevelStart("LevelStart", _levelNumber);
}

void ParrunAnalytics::SendLevelCompletedEvent() {
    OnLevelCompleted("LevelWin", _levelNumber);
}

void ParrunAnalytics::SendLevelFailedEvent() {
    OnLevelFailed("LevelFail", _levelNumber);
}

} // namespace Quillo::QuilloToolKit::Runtime
