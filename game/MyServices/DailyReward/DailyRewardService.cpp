#include "MyServices/DailyReward/DailyRewardService.h"

#include "Configs/MainGameConfig.h"
#include "Data/DataHolder.h"
#include "Infrastructure/AllServices.h"
#include "Infrastructure/GameBootstrapper.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace MyServices {

DailyRewardService::~DailyRewardService() {
    if (auto* bootstrapper = _gameBootstrapper.Get())
        bootstrapper->onUpdate.RemoveListener(_tickListener);
}

void DailyRewardService::DeclareOtherServices() {
    Infrastructure::GameBootstrapper* bootstrapper = Infrastructure::GameBootstrapper::instance;
    if (!bootstrapper)
        if (auto* engine = engine::Engine::CurrentOrNull())
            bootstrapper = engine->FindObjectOfType<Infrastructure::GameBootstrapper>();
    _gameBootstrapper = bootstrapper;
    auto* dataService = Infrastructure::AllServices::Container().Single<StaticDataService>();
    _dailyRewardData = &dataService->GetDataHolder()->dailyRewardData;
    _dailyRewardPackConfig = &dataService->GetMainGameConfig()->uiGeneralConfig.dailyRewardPackConfig;
}

void DailyRewardService::Initialize() {
    Service::Initialize();
    // A day that starts after today means the device clock was set back; waiting for it would lock the
    // player out of rewards for as long, so the day restarts from today as for an unreadable value.
    auto parsed = engine::DateTime::TryParseIso(_dailyRewardData->todayDate);
    if (parsed && *parsed <= engine::DateTime::Today())
        _todayDateTime = *parsed;
    else
        ResetTodayDate();
    _currentTimer = SecondsUntilNextDay();
    if (auto* bootstrapper = _gameBootstrapper.Get())
        _tickListener = bootstrapper->onUpdate.AddListener([this] { TimerTick(); });
}

void DailyRewardService::ResetTodayDate() {
    _todayDateTime = engine::DateTime::Today();
    _dailyRewardData->todayDate = _todayDateTime.ToIsoString();
}

double DailyRewardService::SecondsUntilNextDay() const {
    return static_cast<double>(
        engine::DateTime::TotalSecondsBetween(engine::DateTime::Now(), _todayDateTime.AddDays(1)));
}

void DailyRewardService::TimerTick() {
    auto* engine = engine::Engine::CurrentOrNull();
    if (!engine)
        return;
    _currentTimer -= engine->time().deltaTime;
    if (_currentTimer >= 0.0)
        return;
    // The countdown runs on game time, which drifts from the calendar (a sped-up or frozen device
    // clock, a long hitch clamped by the engine). Only a new calendar day moves the cycle on; before
    // that the countdown just restarts from the real time left.
    if (engine::DateTime::Today() <= _todayDateTime) {
        _currentTimer = SecondsUntilNextDay();
        return;
    }

    const int days = static_cast<int>(_dailyRewardPackConfig->dayConfigs.size());
    // At or past the last day back to the first: a counter left beyond a shortened cycle heals here.
    _dailyRewardData->dayCounter =
        _dailyRewardData->dayCounter >= days ? 1 : _dailyRewardData->dayCounter + 1;
    ResetTodayDate();
    _dailyRewardData->claimedToday = false;
    _currentTimer = SecondsUntilNextDay();
    engine::Log::Warning("Move to next day");
    DayChanged.Invoke();
}

} // namespace MyServices
