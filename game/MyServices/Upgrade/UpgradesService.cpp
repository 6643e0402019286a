/*
 * Turns stored upgrade levels and configured curves into prices, gameplay values and bar
 * fractions, and raises levels on purchase. DeclareOtherServices has to run before Initialize,
 * which asks the aircraft service for the active aircraft and binds the current data and
 * configuration to it. Queries then resolve a null argument to that binding, look up the
 * configuration and the stored level, and evaluate a curve. Missing entries and failed
 * calculations are logged and replaced by neutral results, so callers need no error handling of
 * their own.
 */
#include "MyServices/Upgrade/UpgradesService.h"

#include "Configs/AircraftConfig.h"
#include "Configs/UpgradesPackConfig.h"
#include "Data/DataHolder.h"
#include "Helpers/UpgradesCalculationHelper.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Aircrafts/AircraftsService.h"
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "MyServices/Tutorials/TutorialsService.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <exception>

namespace MyServices {

void UpgradesService::DeclareOtherServices() {
    auto& services = Infrastructure::AllServices::Container();
    _dataService = services.Single<StaticDataService>();
    _currencyService = services.Single<CurrencyService>();
    _aircraftsService = services.Single<AircraftsService>();
}

void UpgradesService::Initialize() {
    Service::Initialize();
    UpdateCurrentUpgradesEntities();
}

// Usable only once DeclareOtherServices has filled `_dataService`, as the pointer is dereferenced
// unchecked.
Data::DataHolder& UpgradesService::DataHolder() const {
    return *_dataService->GetDataHolder();
}

// Keeps pointers into the active aircraft's entity and configuration, not copies, so level changes
// land directly in that entity. Without an aircraft the pack becomes null: default lookups then
// find no configuration, values read 0 and purchases are refused.
void UpgradesService::UpdateCurrentUpgradesEntities() {
    Data::AircraftEntity* entity = _aircraftsService->GetActiveAircraftEntity();
    const Configs::AircraftConfig* config = _aircraftsService->GetActiveAircraftConfig();
    if (!entity || !config) {
        engine::Log::Error("No active aircraft with a configuration: aircraft upgrades are unavailable");
        _currentUpgradesData = &_emptyUpgradesData;
        _currentUpgradesPackConfig = nullptr;
        return;
    }
    _currentUpgradesData = &entity->upgradesData;
    _currentUpgradesPackConfig = &config->upgradesPackConfig;
    engine::Log::Info("Active aircraft is : {0}", entity->aircraftType);
}

// The last fallback covers calls made before the first binding, when `_currentUpgradesData` is
// still null.
Data::UpgradesData& UpgradesService::DataOrCurrent(Data::UpgradesData* data) {
    if (data)
        return *data;
    return _currentUpgradesData ? *_currentUpgradesData : _emptyUpgradesData;
}

const Configs::UpgradesPackConfig*
UpgradesService::PackOrCurrent(const Configs::UpgradesPackConfig* packConfig) const {
    return packConfig ? packConfig : _currentUpgradesPackConfig;
}

Data::UpgradeEntity& UpgradesService::GetUpgradeData(UpgradeType type, Data::UpgradesData* data) {
    if (Data::UpgradeEntity* entity = DataOrCurrent(data).GetUpgradeEntity(type))
        return *entity;
    engine::Log::Error("There is no upgrade {0}", type);
    _detachedEntity = Data::UpgradeEntity{type, 1};
    return _detachedEntity;
}

const Configs::UpgradeConfig*
UpgradesService::GetUpgradeConfig(UpgradeType type, const Configs::UpgradesPackConfig* packConfig) {
    const Configs::UpgradesPackConfig* pack = PackOrCurrent(packConfig);
    if (const Configs::UpgradeConfig* config = pack ? pack->GetUpgradeConfig(type) : nullptr)
        return config;
    engine::Log::Error("There is no upgrade config {0}", type);
    return nullptr;
}

// The configuration is checked first, so an unconfigured type returns before its stored level is
// looked up. With a stored level of 3, `addLevel` 0 evaluates the curve at 3 and 1 evaluates it at
// 4.
float UpgradesService::GetValue(UpgradeType type, UpgradeValueType valueType, int addLevel,
                                Data::UpgradesData* data, const Configs::UpgradesPackConfig* packConfig) {
    const Configs::UpgradeConfig* config = GetUpgradeConfig(type, packConfig);
    if (!config)
        return 0.f;
    const Configs::UpgradeCalculationData* curve = config->GetCalculationData(valueType);
    if (!curve) {
        engine::Log::Error("Upgrade config {0} has no {1} curve", type, valueType);
        return 0.f;
    }
    const int level = GetUpgradeData(type, data).upgradeLevel + addLevel;
    // The calculation can throw; catching here keeps a bad curve from breaking the caller, which
    // gets 0 instead.
    try {
        return Helpers::UpgradesCalculationHelper::CalculateValue(*curve, level);
    } catch (const std::exception& e) {
        engine::Log::Error("Upgrade {0} {1}: {2}", type, valueType, e.what());
        return 0.f;
    }
}

// Levels start at 1, so `maxLevel` counts purchases rather than naming the last level: with
// `maxLevel` 10 the upgrade is finished from level 11.
bool UpgradesService::IsMaxLevel(UpgradeType type, Data::UpgradesData* data,
                                 const Configs::UpgradesPackConfig* packConfig) {
    const Configs::UpgradeConfig* config = GetUpgradeConfig(type, packConfig);
    // An unconfigured upgrade can never be bought, so it counts as finished.
    if (!config)
        return true;
    // At or past: a save edited beyond the last level must not be raised further.
    return GetUpgradeData(type, data).upgradeLevel >= config->maxLevel + 1;
}

bool UpgradesService::MakeUpgrade(UpgradeType type, bool forFree, Data::UpgradesData* data,
                                  const Configs::UpgradesPackConfig* packConfig) {
    // A missing configuration was logged by the lookup; there is nothing to buy.
    if (!GetUpgradeConfig(type, packConfig))
        return false;
    // IsMaxLevel also returns true for an unconfigured upgrade, so the configuration check above
    // has to come first or this warning would be logged for the wrong reason.
    if (IsMaxLevel(type, data, packConfig)) {
        engine::Log::Warning("Upgrade {0} is already at its maximum level", type);
        return false;
    }
    if (!forFree) {
        // The price is read at the stored level, so this must happen before the level goes up;
        // afterwards the same call would give the price of the following purchase.
        const float cost = GetValue(type, UpgradeValueType::Cost, 0, data, packConfig);
        // Whole cash only: a price of 99.9 takes 99.
        _currencyService->AddCurrency(CurrencyID::Cash, -static_cast<float>(static_cast<int>(cost)));
    }
    // Raised before the event fires, so listeners that read the level or the next price already
    // see the new state.
    GetUpgradeData(type, data).upgradeLevel += 1;
    Upgraded.Invoke();

    // Only a purchase made during the first step of the upgrades tutorial advances it; purchases
    // at later steps leave it alone. A free upgrade counts as well.
    auto* tutorials = Infrastructure::AllServices::Container().Single<TutorialsService>();
    if (tutorials && tutorials->CurrentTutorialType() == TutorialType::Upgrades &&
        tutorials->CurrentTutorialStep() == 0)
        tutorials->MoveToNextStep(false);
    return true;
}

bool UpgradesService::CanMakeUpgrade(Data::UpgradesData* data,
                                     const Configs::UpgradesPackConfig* packConfig) {
    // Resolved once here and passed on explicitly, so the list being walked and the price lookups
    // use the same pack.
    const Configs::UpgradesPackConfig* pack = PackOrCurrent(packConfig);
    if (!pack)
        return false;
    const float cash = _currencyService->GetCurrencyAmount(CurrencyID::Cash);
    // Stops at the first affordable upgrade. Cash equal to the price is enough, and an empty list
    // gives false.
    for (const Configs::UpgradeConfig& config : pack->upgradeConfigs)
        if (cash >= GetValue(config.upgradeType, UpgradeValueType::Cost, 0, data, pack))
            return true;
    return false;
}

float UpgradesService::GetUpgradeLevelProgress(UpgradeType type, Data::UpgradesData* data,
                                               const Configs::UpgradesPackConfig* packConfig) {
    const Configs::UpgradeConfig* config = GetUpgradeConfig(type, packConfig);
    if (!config)
        return 0.f;
    // Nothing to buy: the bar is full.
    if (config->maxLevel <= 0)
        return 1.f;
    // Level 1 means nothing bought, hence the subtraction. With `maxLevel` 4, level 1 gives 0,
    // level 3 gives 0.5 and level 5 gives 1. The casts avoid integer division, which would drop
    // the fraction.
    return static_cast<float>(GetUpgradeData(type, data).upgradeLevel - 1) /
           static_cast<float>(config->maxLevel);
}

// Growth since the start of the display curve: a current value of 130 over an initial 100 gives
// 30.
float UpgradesService::GetCurrentUpgradeAmount(UpgradeType type) {
    const Configs::UpgradeConfig* config = GetUpgradeConfig(type, nullptr);
    const Configs::UpgradeCalculationData* fake =
        config ? config->GetCalculationData(UpgradeValueType::FakeValue) : nullptr;
    if (!fake)
        return 0.f;
    return GetValue(type, UpgradeValueType::FakeValue, 0) - fake->initValue;
}

float UpgradesService::GetUpgradeValueProgress(UpgradeType type) {
    return FakeValueProgress(type, GetValue(type, UpgradeValueType::FakeValue, 0));
}

// Places the curve's starting value on the same scale as GetUpgradeValueProgress, so the two
// fractions can be compared on one bar.
float UpgradesService::GetInitValueProgress(UpgradeType type) {
    const Configs::UpgradeConfig* config = GetUpgradeConfig(type, nullptr);
    const Configs::UpgradeCalculationData* fake =
        config ? config->GetCalculationData(UpgradeValueType::FakeValue) : nullptr;
    return fake ? FakeValueProgress(type, fake->initValue) : 0.f;
}

// Divides `v` by the display curve's value at `maxLevel` and keeps the result within 0 to 1.
// Against 40, a value of 30 gives 0.75, 50 is capped at 1 and -10 gives 0.
float UpgradesService::FakeValueProgress(UpgradeType type, float v) {
    const Configs::UpgradeConfig* config = GetUpgradeConfig(type, nullptr);
    const Configs::UpgradeCalculationData* fake =
        config ? config->GetCalculationData(UpgradeValueType::FakeValue) : nullptr;
    if (!fake)
        return 0.f;
    float m = 0.f;
    try {
        m = Helpers::UpgradesCalculationHelper::CalculateValue(*fake, config->maxLevel);
    } catch (const std::exception& e) {
        engine::Log::Error("Upgrade {0} FakeValue: {1}", type, e.what());
        return 0.f;
    }
    // A zero divisor is caught before the division; a negative ratio shows as an empty bar.
    if (m == 0.f || v / m < 0.f)
        return 0.f;
    return std::min(v / m, 1.f);
}

} // namespace MyServices
