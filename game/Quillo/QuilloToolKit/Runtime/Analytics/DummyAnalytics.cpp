/*
 * Reports level progress to the bus and the debug log. A level start stores the level's data, and
 * the later completion or failure, which carries no arguments, reports that stored data again.
 * Design events go to the log only and leave the level state alone.
 */
#include "Quillo/QuilloToolKit/Runtime/Analytics/DummyAnalytics.h"

#include "Quillo/QuilloToolKit/Runtime/Core/AdEventsNameCreator.h"
#include "Quillo/QuilloToolKit/Runtime/Core/QuilloGamesLoger.h"

#include <fmt/format.h>

namespace Quillo::QuilloToolKit::Runtime {

// Each action comes from _busEvents, under the name made from its GameLoopEnum value.
DummyAnalytics::DummyAnalytics()
    : OnLevelStart(_busEvents.Add(AdEventsNameCreator::GetName(GameLoopEnum::Start))),
      OnLevelCompleted(_busEvents.Add(AdEventsNameCreator::GetName(GameLoopEnum::Win))),
      OnLevelFailed(_busEvents.Add(AdEventsNameCreator::GetName(GameLoopEnum::Fail))) {}

void DummyAnalytics::SendLevelStartEvent(int levelNumber, int cycleNumber, int levelIndex,
                                         const std::string& levelType) {
    // Stored before the bus call, so a listener that reports the end of the level at once already
    // gets the new numbers.
    _levelNumber = levelNumber;
    _cycleNumber = cycleNumber;
    _levelIndex = levelIndex;
    _levelType = levelType;
    QuilloGamesLoger::DebugLog(fmt::format(
        "[DummyDesignEvent] LevelStart with level = {0} cycleNumber = {1} levelIndex = {2} LevelType = {3}",
        _levelNumber, _cycleNumber, _levelIndex, _levelType));
    OnLevelStart("LevelStart", _levelNumber);
}

void DummyAnalytics::SendLevelCompletedEvent() {
    QuilloGamesLoger::DebugLog(fmt::format("[DummyDesignEvent] LevelComplete with level = {0} cycleNumber = "
                                           "{1} levelIndex = {2} LevelType = {3}",
                                           _levelNumber, _cycleNumber, _levelIndex, _levelType));
    OnLevelCompleted("LevelWin", _levelNumber);
}

void DummyAnalytics::SendLevelFailedEvent() {
    QuilloGamesLoger::DebugLog(fmt::format(
        "[DummyDesignEvent] LevelFail with level = {0} cycleNumber = {1} levelIndex = {2} LevelType = {3}",
        _levelNumber, _cycleNumber, _levelIndex, _levelType));
    OnLevelFailed("LevelFail", _levelNumber);
}

void DummyAnalytics::SendDesignEvent(const std::string& eventName,
                                     const std::map<std::string, std::string>& values) {
    std::string text;
    // The map iterates in key order, not in the order of insertion: b=2 and a=1 give "key = a
    // value = 1 key = b value = 2 ". An empty map leaves the text empty.
    for (const auto& [key, value] : values)
        text += "key = " + key + " value = " + value + " ";
    QuilloGamesLoger::DebugLog("[DummyDesignEvent] event name = " + eventName + " + values = " + text);
}

} // namespace Quillo::QuilloToolKit::Runtime
