#pragma once
#include "Infrastructure/Service.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/platform/DateTime.h"

namespace Configs {
struct DailyRewardPackConfig;
}

namespace Data {
struct DailyRewardData;
}

namespace Infrastructure {
class GameBootstrapper;
}

namespace MyServices {

// One reward per calendar day from a fixed cycle of days. Tracks when the current reward day began,
// counts down to the next local midnight on the game clock and, when it passes, moves the player to the
// next day of the cycle and makes its reward claimable.
//
// The start of the day is stored as an ISO 8601 local date-time, which reads back whatever the device's
// locale; a stored value that cannot be read restarts the reward day from today.
class DailyRewardService : public Infrastructure::Service {
public:
    ~DailyRewardService() override;

    void DeclareOtherServices() override;
    void Initialize() override;

    // Seconds left until the day changes (negative once it is due).
    float CurrentTimer() const { return static_cast<float>(_currentTimer); }
    // The current reward day began at today's local midnight.
    void ResetTodayDate();
    // Runs every frame from the bootstrap object's per-frame event.
    void TimerTick();

    engine::DateTime TodayDateTime() const { return _todayDateTime; }

    // Raised at each day change, after the stored day moved on. The daily-reward window listens while
    // it is open (owner-aware) to refresh its day items.
    engine::Event<> DayChanged;

private:
    double SecondsUntilNextDay() const;

    engine::Ref<Infrastructure::GameBootstrapper> _gameBootstrapper;
    engine::ListenerId _tickListener = 0;
    Data::DailyRewardData* _dailyRewardData = nullptr;
    const Configs::DailyRewardPackConfig* _dailyRewardPackConfig = nullptr;
    engine::DateTime _todayDateTime;
    // Double: a float this size (up to a day of seconds) loses a sixtieth of a second per frame to
    // rounding, minutes over a long session.
    double _currentTimer = 0.0;
};

} // namespace MyServices
