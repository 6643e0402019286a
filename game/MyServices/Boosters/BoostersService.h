#pragma once
#include "Infrastructure/AllModules.h"
#include "Infrastructure/Service.h"
#include "MyServices/Boosters/BoosterModule.h"
#include "MyServices/Boosters/BoosterType.h"
#include "MyServices/Boosters/InGameBoosterData.h"

#include <vector>

namespace Data {
struct BoosterEntity;
}

namespace MyServices {

class StaticDataService;

// Owns the in-level booster modules, knows which boosters the player has equipped, gives every module
// its free use again when a level starts and routes a press of an in-game booster button to its module.
class BoostersService : public Infrastructure::Service {
public:
    BoostersService();

    void DeclareOtherServices() override;
    void Initialize() override;
    // Called when a level starts: every booster's first use in the level is free again.
    void ResetBoosters();
    // The module of the type runs one use (free, or after an advertisement).
    void UseBooster(BoosterType boosterType, const InGameBoosterData& boosterData);
    // The first module of the type, or null (logged) when there is none.
    BoosterModule* GetBoosterModule(BoosterType boosterType) const;
    // The equipped boosters in the order of the saved list (not in slot order).
    std::vector<Data::BoosterEntity*> GetActiveBoostersEntities() const;

    // The modules, in registration order.
    Infrastructure::AllModules<BoosterModule>& AllBoosterModules() { return _allModules; }

private:
    StaticDataService* _dataService = nullptr;
    Infrastructure::AllModules<BoosterModule> _allModules;
};

} // namespace MyServices
