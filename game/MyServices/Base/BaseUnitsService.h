#pragma once
#include "GameplayCore/Base/BaseUnitType.h"
#include "Infrastructure/Service.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"

namespace Menu {
class MenuManager;
}
namespace Data {
struct BaseUnitData;
}
namespace Configs {
struct BaseUnitConfig;
}

namespace MyServices {

class CurrencyService;
class ScreensService;
class StaticDataService;
class TutorialsService;
class AudioService;

// The home base's economy: built units fill their experience store once a second, in every scene, for
// as long as the game runs; gems go into a unit in portions until it is built; stored experience is
// collected into the player's XP.
class BaseUnitsService : public Infrastructure::Service {
public:
    using BaseUnitType = GameplayCore::BaseUnitType;

    // After every building step and when a unit gets built.
    engine::Event<BaseUnitType> OnBuildingUnit;

    void DeclareOtherServices() override;
    void Initialize() override;
    // Called by the menu state before the menu manager starts.
    void FindMenuManager();

    // The unit's open button: focuses the camera on it and opens its screen.
    void OpenBaseUnit(BaseUnitType unitType);
    // The unit screens' close buttons.
    void CloseBaseUnit(BaseUnitType unitType);
    // One building step; the purchase screen calls it repeatedly while its build button is held.
    void SpendMoneyOnBuilding(BaseUnitType unitType);
    void Unlock(BaseUnitType unitType);
    // Credits the unit's stored experience (twice with the advertisement) and empties the store.
    void ClaimXp(BaseUnitType unitType, bool withAd);
    // A unit is full and another can be built: the base button's notification mark.
    bool NeedShowNotification() const;
    // The next production tick comes one second from now.
    void ResetGenerateTime();

    // One production tick: every built unit gains a second's worth of experience, up to its capacity.
    void GenerateXp();
    // The portion of gems one building step pays with `gems` on hand.
    static float BuildingStep(const Configs::BaseUnitConfig& config, float iterationPercentage, float gems);

private:
    void Tick();

    CurrencyService* currencyService = nullptr;
    StaticDataService* dataService = nullptr;
    ScreensService* screenService = nullptr;
    TutorialsService* tutorialsService = nullptr;
    AudioService* _audioService = nullptr;
    engine::Ref<Menu::MenuManager> _menuManager;
    double _generateTime = 0.0;
};

} // namespace MyServices
