/*
 * Turns level starts and ends into bus events, progression events for the analytics service and
 * log lines. The start call stores the level's data and the start time; completion and failure
 * share one path that reads them back, so a start has to come first for an end to describe the
 * right level. The bus event and the log line go out even when there is no analytics service.
 */
#include "Quillo/QuilloToolKit/Runtime/Analytics/GameAnalyticsEvents.h"

#include "Quillo/QuilloToolKit/Runtime/Core/AdEventsNameCreator.h"
#include "Quillo/QuilloToolKit/Runtime/Core/PlatformServices.h"
#include "Quillo/QuilloToolKit/Runtime/Core/QuilloGamesLoger.h"
#include "Quillo/QuilloToolKit/Runtime/Core/ToolkitClock.h"
#include "engine/analytics/AnalyticsService.h"

#include <fmt/format.h>

namespace Quillo::QuilloToolKit::Runtime {

// The clock is read here too, so an end reported without any start measures its time from
// construction.
GameAnalyticsEvents::GameAnalyticsEvents()
    : _startedLvlTime(ToolkitClock::Now()),
      OnLevelStart(_busEvents.Add(AdEventsNameCreator::GetName(GameLoopEnum::Start))),
      OnLevelFailed(_busEvents.Add(AdEventsNameCreator::GetName(GameLoopEnum::Fail))),
      OnLevelCompleted(_busEvents.Add(AdEventsNameCreator::GetName(GameLoopEnum::Win))) {}

// Reads the clock on each call, so the result keeps growing until the next level start resets the
// start time.
int GameAnalyticsEvents::_timeForLevel() const {
    return ToolkitClock::WholeSecondsBetween(_startedLvlTime, ToolkitClock::Now());
}

void GameAnalyticsEvents::SendLevelStartEvent(int levelNumber, int cycleNumber, int levelIndex,
                                              const std::string& levelType) {
    // Kept because the completion and failure calls take no arguments.
    _levelNumber = levelNumber;
    _cycleNumber = cycleNumber;
    _levelIndex = levelIndex;
    _levelType = levelType;
    OnLevelStart("LevelStart", std::to_string(_levelNumber));
    // Taken after the bus event, so whatever its listeners do during that call is not counted as
    // level time.
    _startedLvlTime = ToolkitClock::Now();
    // The numbers are widened from int to int64_t, and the level type goes along as text. The
    // level number is sent twice: as text in the progression path and as a numeric field.
    if (auto* service = PlatformServices::Analytics())
        service->AddProgressionEvent(engine::ProgressionStatus::Start, "World", std::to_string(_levelNumber),
                                     "Phase",
                                     {{"level_cycle_number", int64_t{_cycleNumber}},
                                      {"level_number", int64_t{_levelNumber}},
                                      {"level_position", int64_t{_levelIndex}},
                                      {"level_type", _levelType}});
    QuilloGamesLoger::DebugLog(fmt::format(
        "[GA] LevelStart event with level = {0} levelcycle = {1} levelIndex = {2} LevelType = {3}",
        _levelNumber, _cycleNumber, _levelIndex, _levelType));
}

void GameAnalyticsEvents::SendLevelCompletedEvent() {
    SendLevelEnd(true);
}

void GameAnalyticsEvents::SendLevelFailedEvent() {
    SendLevelEnd(false);
}

void GameAnalyticsEvents::SendLevelEnd(bool won) {
    // The bus listeners (automatic interstitial, rate-us, subscription prompt) hear of it first.
    if (won)
        OnLevelCompleted("LevelComplete", std::to_string(_levelNumber));
    else
        OnLevelFailed("LevelFail", std::to_string(_levelNumber));
    // Read once, so the service and the log report the same figure. It comes after the bus event,
    // so time spent inside that call does count towards the level.
    const int levelTime = _timeForLevel();
    // The end event carries level_time where the start event carries level_type; for an end, the
    // type shows up only in the log.
    if (auto* service = PlatformServices::Analytics())
        service->AddProgressionEvent(won ? engine::ProgressionStatus::Complete
                                         : engine::ProgressionStatus::Fail,
                                     "World", std::to_string(_levelNumber), "Phase",
                                     {{"level_cycle_number", int64_t{_cycleNumber}},
                                      {"level_number", int64_t{_levelNumber}},
                                      {"level_position", int64_t{_levelIndex}},
                                      {"level_time", int64_t{levelTime}}});
    QuilloGamesLoger::DebugLog(fmt::format(
        "[GA] {0} event with level = {1} levelTime = {2} levelcycle = {3} levelIndex = {4} LevelType = {5}",
        won ? "LevelComplete" : "LevelFail", _levelNumber, levelTime, _cycleNumber, _levelIndex, _levelType));
}

void GameAnalyticsEvents::SendDesignEvent(const std::string& eventName,
                                          const std::map<std::string, std::string>& values) {
    // The service takes its own field container, so the strings are copied over one by one; they
    // stay text even when they look like numbers.
    engine::AnalyticsFields fields;
    for (const auto& [key, value] : values)
        fields[key] = value;
    if (auto* service = PlatformServices::Analytics())
        service->AddDesignEvent(eventName, fields);
}

} // namespace Quillo::QuilloToolKit::Runtime
