#pragma once
#include "UI/Screens/UIScreenAnimated.h"
#include "engine/events/Event.h"

#include <vector>

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui
namespace Configs {
struct AircraftConfig;
struct MenuOperationScreenConfig;
} // namespace Configs
namespace Menu {
class MenuManager;
}
namespace MyServices {
class AircraftsService;
class CurrencyService;
class UpgradesService;
} // namespace MyServices

namespace UI {

class UpgradeItem;

// The menu's operation section: the selected aircraft with arrows to the others, a rank lock for those
// not yet available, one upgrade row per upgrade of the aircraft and a once-per-run extra cash reward
// for an advertisement.
class MenuOperationScreen : public UIScreenAnimated {
public:
    // Lays the window out on a template's root object.
    static void Build(engine::GameObject& root);
    // The template the upgrade rows are spawned from.
    static constexpr const char* kUpgradeItemTemplate = "UpgradeItem";

    // Editor-set on the template.
    engine::ui::Button* prevButton = nullptr;
    engine::ui::Button* nextButton = nullptr;
    engine::ui::Text* titleText = nullptr;
    engine::GameObject* upgradesHolder = nullptr;
    std::string upgradeItemPrefab = kUpgradeItemTemplate;
    engine::GameObject* requiredRankObj = nullptr;
    engine::ui::Text* requiredRankText = nullptr;
    engine::ui::Button* extraCashAdButton = nullptr;
    engine::ui::Text* extraCashAmountText = nullptr;
    engine::GameObject* tutorialUpgradeFingers = nullptr;
    engine::GameObject* extraCashGot = nullptr;

    UI::ScreenType ScreenType() const override { return ScreenType::MenuOperationScreen; }
    void Initialize() override;
    // Cash can change under the screen without a word (the daily reward claimed over it pays quietly and
    // counts its own balance up), and an upgrade may then be affordable or no longer: the rows follow the
    // balance the player has.
    void Update() override;

    void ChangeAircraft(int index);
    void SpawnUpgrades();
    void SetupAircraftTitle();
    void UpdatePrevNextButtons();
    void UpdateLockedPart();
    void UpdateUpgrades();
    void OnExtraCashAdButtonPressed();

    const Configs::AircraftConfig* CurrentAircraftConfig() const;
    int ActiveAircraftIndex() const;
    const std::vector<UpgradeItem*>& CurrentUpgradeItems() const { return _currUpgradeItems; }

    // An aircraft the player cannot fly: below its rank, or a placeholder that never flies.
    static bool IsLocked(const Configs::AircraftConfig& config, int currentRankIndex);
    // The uniform scale of the upgrade rows for a screen of `aspectRatio` (width / height).
    static float UpgradesScale(float aspectRatio);

private:
    bool IsActiveAircraftLocked() const;
    engine::Task CollectExtraCash();

    MyServices::AircraftsService* _aircraftsService = nullptr;
    MyServices::UpgradesService* _upgradesService = nullptr;
    Menu::MenuManager* _menuManager = nullptr;
    std::vector<UpgradeItem*> _currUpgradeItems;
    std::vector<engine::ListenerId> _upgradedListeners;
    MyServices::CurrencyService* _currencyService = nullptr;
    // The cash the rows were last shown for.
    float _rowsCash = 0.f;
    const Configs::MenuOperationScreenConfig* _menuOperationScreenConfig = nullptr;
};

} // namespace UI
