#pragma once
#include "UI/Screens/UIScreenAnimated.h"
#include "engine/events/Event.h"

namespace Configs {
struct BaseUnitConfig;
}
namespace Menu {
class MenuManager;
}
namespace MyServices {
class BaseUnitsService;
class CurrencyService;
} // namespace MyServices
namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace UI {

struct BaseUnitScreenData;

// A built unit: the experience it has stored against its capacity, refreshed once a second, collected
// into the player's XP, or twice over for a rewarded advertisement.
class BaseUnitActiveScreen : public UIScreenAnimated {
public:
    static void Build(engine::GameObject& root);

    // Set by the template.
    engine::ui::Text* titleText = nullptr;
    engine::ui::Text* abilityText = nullptr;
    engine::ui::Text* xpAmountText = nullptr;
    engine::ui::Image* xpBankFillImage = nullptr;
    engine::ui::Button* claimButton = nullptr;
    engine::ui::Button* adClaimButton = nullptr;
    engine::ui::Text* adClaimXpAmountText = nullptr;
    engine::ui::Button* closeButton = nullptr;

    UI::ScreenType ScreenType() const override { return ScreenType::BaseUnitActiveScreen; }
    void Initialize() override;
    void OnClose() override;
    // Refreshes the figures, at most once a second unless forced.
    void OnUpdate(bool force);

    const Configs::BaseUnitConfig* Config() const;

protected:
    void OnDataSet(std::shared_ptr<ScreenData> dataToSet) override;

private:
    std::shared_ptr<BaseUnitScreenData> _unitScreenData;
    MyServices::CurrencyService* _currencyService = nullptr;
    MyServices::BaseUnitsService* _baseUnitsService = nullptr;
    Menu::MenuManager* _menuManager = nullptr;
    engine::ListenerId _frameListener{};
    bool _listening = false;
    double _nextUpdateTime = 0.0;
};

} // namespace UI
