#pragma once
#include "MyServices/Boosters/BoosterType.h"
#include "UI/Screens/UIScreenAnimated.h"
#include "engine/events/Event.h"

#include <string>
#include <vector>

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace engine::ui
namespace MyServices {
class BoostersService;
class CurrencyService;
class UpgradesService;
} // namespace MyServices

namespace UI {

class BoosterItem;
class BoosterSlotItem;

// The menu's boosters section: numbered slots along the top, the boosters that may go into the
// selected slot below them, and the upgrade panel of the booster in that slot (cash for its first
// levels, an advertisement after them).
class BoostersScreen : public UIScreenAnimated {
public:
    static void Build(engine::GameObject& root);
    static constexpr const char* kSlotTemplate = "BoosterSlotItem";
    static constexpr const char* kBoosterItemTemplate = "BoosterItem";

    // Editor-set on the template.
    engine::ui::Text* boosterTitleText = nullptr;
    engine::ui::Text* boosterDescrText = nullptr;
    engine::ui::Text* boosterLevelText = nullptr;
    engine::ui::Text* upgradePriceText = nullptr;
    engine::ui::Text* metricNameText = nullptr;
    engine::ui::Text* metricCurrentText = nullptr;
    engine::ui::Text* metricNextText = nullptr;
    engine::ui::CanvasGroup* upgradePanelCanvasGroup = nullptr;
    engine::GameObject* noSelectedBoosterUpgradeObj = nullptr;
    engine::ui::Image* upgradeProgressFillImage = nullptr;
    engine::ui::Button* upgradeButton = nullptr;
    engine::GameObject* maxLevelObj = nullptr;
    std::string boosterItemPrefab = kBoosterItemTemplate;
    engine::GameObject* boosterItemsHolder = nullptr;
    std::string slotPrefab = kSlotTemplate;
    engine::GameObject* slotsHolder = nullptr;

    UI::ScreenType ScreenType() const override { return ScreenType::MenuBoosters; }
    void Initialize() override;
    void OnClose() override;
    // The upgrade is paid in cash or offered for an advertisement by the balance the player has, which
    // can change under the screen without a word (the daily reward claimed over it).
    void Update() override;

    int SelectedBoosterSlot() const { return _selectedBoosterSlot; }
    void SpawnSlots();
    void SelectSlot(int index);
    void SpawnBoosters(const std::vector<MyServices::BoosterType>& boosterTypes);
    void UpdateBoosters();
    void UpdateBoosterSlots();
    void UpdateUpgrade();

    const std::vector<BoosterSlotItem*>& SpawnedBoosterSlots() const { return _spawnedBoosterSlots; }
    const std::vector<BoosterItem*>& SpawnedBoosters() const { return _spawnedBoosters; }

private:
    int _selectedBoosterSlot = 0;
    MyServices::BoostersService* _boostersService = nullptr;
    MyServices::UpgradesService* _upgradesService = nullptr;
    MyServices::CurrencyService* _currencyService = nullptr;
    std::vector<BoosterSlotItem*> _spawnedBoosterSlots;
    std::vector<BoosterItem*> _spawnedBoosters;
    engine::ListenerId _upgradedListener = 0;
    engine::ListenerId _changedListener = 0;
    // The cash the upgrade button was last shown for.
    float _shownCash = 0.f;
};

} // namespace UI
