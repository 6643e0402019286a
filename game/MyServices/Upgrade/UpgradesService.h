#pragma once
#include "Data/UpgradesData.h"
#include "Infrastructure/Service.h"
#include "MyServices/Upgrade/UpgradeType.h"
#include "MyServices/Upgrade/UpgradeValueType.h"
#include "engine/events/Event.h"

namespace Configs {
struct UpgradesPackConfig;
struct UpgradeConfig;
} // namespace Configs

namespace Data {
struct DataHolder;
}

namespace MyServices {

class StaticDataService;
class CurrencyService;
class AircraftsService;

// Reads and raises upgrade levels and evaluates their growth curves. Without an explicit target it works
// on the active aircraft's upgrades; boosters pass their own data and configuration.
class UpgradesService : public Infrastructure::Service {
public:
    UpgradesService() = default;

    // After every level increase.
    engine::Event<> Upgraded;

    void DeclareOtherServices() override;
    void Initialize() override;

    Data::UpgradesData* CurrentUpgradesData() const { return _currentUpgradesData; }
    const Configs::UpgradesPackConfig* CurrentUpgradesPackConfig() const {
        return _currentUpgradesPackConfig;
    }
    Data::DataHolder& DataHolder() const;

    // Binds the current data and configuration to the active aircraft. Called at start-up and whenever
    // the active aircraft changes.
    void UpdateCurrentUpgradesEntities();

    // In every operation below a null `data` means the active aircraft's stored upgrades and a null
    // `packConfig` its upgrade configuration.

    // The stored entity of `type`. A missing one is logged and a detached level-1 entity stands in (a
    // purchase on it is not kept).
    Data::UpgradeEntity& GetUpgradeData(UpgradeType type, Data::UpgradesData* data = nullptr);
    // Null, logged, when `type` is not configured.
    const Configs::UpgradeConfig* GetUpgradeConfig(UpgradeType type,
                                                   const Configs::UpgradesPackConfig* packConfig = nullptr);
    // The `valueType` curve at the stored level plus `addLevel` (1 = after the next purchase). A missing
    // configuration or curve is logged and reads 0.
    float GetValue(UpgradeType type, UpgradeValueType valueType, int addLevel = 0,
                   Data::UpgradesData* data = nullptr,
                   const Configs::UpgradesPackConfig* packConfig = nullptr);
    bool IsMaxLevel(UpgradeType type, Data::UpgradesData* data = nullptr,
                    const Configs::UpgradesPackConfig* packConfig = nullptr);
    // Charges the cost (truncated to whole cash) unless `forFree`, raises the level and announces it.
    // The caller checks affordability; an upgrade already at its maximum level, or not configured, is
    // refused (returns false) without charging.
    bool MakeUpgrade(UpgradeType type, bool forFree, Data::UpgradesData* data = nullptr,
                     const Configs::UpgradesPackConfig* packConfig = nullptr);
    // Whether live cash covers the current cost of at least one upgrade of the configuration (maximum
    // levels are not considered).
    bool CanMakeUpgrade(Data::UpgradesData* data = nullptr,
                        const Configs::UpgradesPackConfig* packConfig = nullptr);
    // 0 before the first purchase, 1 at the maximum level.
    float GetUpgradeLevelProgress(UpgradeType type, Data::UpgradesData* data = nullptr,
                                  const Configs::UpgradesPackConfig* packConfig = nullptr);

    // Display values of the active aircraft's upgrades, for the progress bars.
    float GetCurrentUpgradeAmount(UpgradeType type);
    float GetUpgradeValueProgress(UpgradeType type);
    float GetInitValueProgress(UpgradeType type);

private:
    Data::UpgradesData& DataOrCurrent(Data::UpgradesData* data);
    const Configs::UpgradesPackConfig* PackOrCurrent(const Configs::UpgradesPackConfig* packConfig) const;
    // Fake value progress of `v` against the curve's value at the maximum level.
    float FakeValueProgress(UpgradeType type, float v);

    StaticDataService* _dataService = nullptr;
    CurrencyService* _currencyService = nullptr;
    AircraftsService* _aircraftsService = nullptr;
    Data::UpgradesData* _currentUpgradesData = nullptr;
    const Configs::UpgradesPackConfig* _currentUpgradesPackConfig = nullptr;
    // Stands in for a missing stored entity; reset on every miss.
    Data::UpgradeEntity _detachedEntity;
    // Used when there is no active aircraft to bind to, so lookups find nothing instead of crashing.
    Data::UpgradesData _emptyUpgradesData;
};

} // namespace MyServices
