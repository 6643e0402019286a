#pragma once
#include "Infrastructure/AllModules.h"
#include "Infrastructure/Service.h"
#include "MyServices/Boosters/BoosterModule.h"
#include "MyServices/Boosters/BoosterType.h"
#include "MyServices/Boosters/InGameBoosterData.h"
#include "engine/events/Event.h"

#include <vector>

namespace Configs {
struct BoosterConfig;
}
namespace Data {
struct BoosterEntity;
}

namespace MyServices {

class StaticDataService;
class UpgradesService;

// Owns the in-level booster modules, knows which boosters the player has equipped in which slot, gives
// every module its free use again when a level starts and routes a press of an in-game booster button
// to its module.
class BoostersService : public Infrastructure::Service {
public:
    BoostersService();

    // After every change of the equipped set.
    engine::Event<> OnBoosterChanged;

    void DeclareOtherServices() override;
    void Initialize() override;

    // Usable slots. Not saved: every run of the app starts with one.
    int BoosterSlotsAmount() const { return _boosterSlotsAmount; }
    // A watched slot advertisement opens one more slot for the rest of the run.
    void AddAdditionalSlot() { ++_boosterSlotsAmount; }

    // Called when a level starts: every module binds to the new aircraft and gets one free use.
    void ResetBoosters();
    // The module of the type runs one use (free, or after an advertisement).
    void UseBooster(BoosterType boosterType, const InGameBoosterData& boosterData);
    // The first module of the type, or null (logged) when there is none.
    BoosterModule* GetBoosterModule(BoosterType boosterType) const;

    // Whatever sat in `slot` leaves it; the booster of the type moves there.
    void SelectBooster(int slot, BoosterType boosterType);
    bool IsBoosterActive(BoosterType boosterType) const;
    // The equipped boosters in the order of the saved list (not in slot order).
    std::vector<Data::BoosterEntity*> GetActiveBoostersEntities() const;
    // In configuration order.
    std::vector<const Configs::BoosterConfig*> GetActiveBoostersConfig() const;
    // For each equipped booster, in saved order, its place in the configuration list.
    std::vector<int> GetActiveBoosterIndex() const;
    const Configs::BoosterConfig* GetBoosterConfig(BoosterType boosterType) const;
    Data::BoosterEntity* GetBoosterEntity(BoosterType boosterType) const;
    // The first entity, equipped or not, that names `slot`.
    Data::BoosterEntity* GetBoosterEntityInSlot(int slot) const;
    // Drives the menu's notification mark: an unlocked booster still within its cash-priced levels whose
    // upgrade the player can pay for.
    bool CanMakeAnyUpgrade() const;

    // The modules, in registration order.
    Infrastructure::AllModules<BoosterModule>& AllBoosterModules() { return _allModules; }

private:
    // Trims the equipped set to the usable slots, keeping the lowest slots.
    void UpdateActiveBoosters();

    StaticDataService* _dataService = nullptr;
    UpgradesService* _upgradesService = nullptr;
    Infrastructure::AllModules<BoosterModule> _allModules;
    int _boosterSlotsAmount = 1;
};

} // namespace MyServices
