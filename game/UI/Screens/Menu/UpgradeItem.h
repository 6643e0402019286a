#pragma once
#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui
namespace Configs {
struct UpgradeConfig;
struct MenuOperationScreenConfig;
} // namespace Configs
namespace MyServices {
class UpgradesService;
class CurrencyService;
class AudioService;
} // namespace MyServices

namespace UI {

// One upgrade row of the operation screen: the upgrade's icon, its value now and after the next
// purchase, and a buy button that pays cash or, when the cash is short, asks for an advertisement.
class UpgradeItem : public engine::Component {
public:
    // Lays a row out on a template's root object.
    static void Build(engine::GameObject& root);

    // After each level raised from this row.
    engine::Event<> onUpgraded;

    // Editor-set on the template.
    engine::ui::Button* buyButton = nullptr;
    engine::ui::Image* iconImage = nullptr;
    engine::ui::Text* nameText = nullptr;
    engine::ui::Text* priceText = nullptr;
    engine::ui::Text* currValueText = nullptr;
    engine::ui::Text* nextValueText = nullptr;
    engine::GameObject* maxLevelObj = nullptr;
    engine::GameObject* buyObj = nullptr;
    engine::GameObject* adObj = nullptr;
    engine::ui::Image* buyButtonGlowImage = nullptr;
    engine::GameObject* lockedObject = nullptr;

    // `config` and `menuOperationScreenConfig` must outlive the row (they live in the loaded game
    // configuration).
    void Init(bool locked, const Configs::UpgradeConfig& config,
              const Configs::MenuOperationScreenConfig* menuOperationScreenConfig);
    void UpdateItem();
    void OnUpgradeButtonPressed();

    const Configs::UpgradeConfig* Config() const { return _upgradeConfig; }

private:
    void Upgrade(bool forFree);

    const Configs::UpgradeConfig* _upgradeConfig = nullptr;
    MyServices::UpgradesService* _upgradesService = nullptr;
    MyServices::CurrencyService* _currencyService = nullptr;
    MyServices::AudioService* _audioService = nullptr;
    const Configs::MenuOperationScreenConfig* _menuOperationScreenConfig = nullptr;
};

} // namespace UI
