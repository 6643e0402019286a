#pragma once
#include "GameplayCore/Base/BaseUnitType.h"
#include "UI/Screens/UIScreenAnimated.h"
#include "engine/events/Event.h"
#include "engine/math/Math.h"

#include <vector>

namespace Configs {
struct BasePurchaseScreenConfig;
struct BaseUnitConfig;
} // namespace Configs
namespace MyServices {
class BaseUnitsService;
class CurrencyService;
} // namespace MyServices
namespace engine::ui {
class Button;
class EventTrigger;
class Image;
class Text;
class UIParticleBurst;
} // namespace engine::ui

namespace UI {

struct BaseUnitScreenData;

// A unit not built yet: what it will produce, the rank it needs, and the build button that pours gems
// into it while held, faster the longer it is held (or builds it at once for a rewarded advertisement).
class BaseUnitPurchaseScreen : public UIScreenAnimated {
public:
    static void Build(engine::GameObject& root);

    // Set by the template.
    std::vector<engine::ui::Text*> titleTexts;
    std::vector<engine::ui::Text*> abilityTexts;
    std::vector<engine::ui::Text*> xpCapacityText;
    engine::ui::Text* rankText = nullptr;
    engine::GameObject* notReachedRequiredLvlStyle = nullptr;
    engine::GameObject* reachedRequiredLvlStyle = nullptr;
    engine::ui::Image* cashPurchaseButtonImage = nullptr;
    engine::ui::EventTrigger* cashPurchaseButtonTrigger = nullptr;
    engine::ui::Button* adPurchaseButton = nullptr;
    engine::ui::Button* closeButton = nullptr;
    engine::ui::Text* cashPurchasePriceText = nullptr;
    engine::ui::UIParticleBurst* gemsParticles = nullptr;
    // Gem portions per second at the start of a hold (x) and from 1.5 s of holding on (y).
    engine::Vec2 gemIterationsPerSecondBounds{3.f, 12.f};
    // Seconds of holding over which the pace rises from x to y.
    static constexpr float kSpeedUpSeconds = 1.5f;

    UI::ScreenType ScreenType() const override { return ScreenType::BaseUnitPurchaseScreen; }
    void Initialize() override;
    void OnClose() override;
    void Update() override;

    void OnUpdate(GameplayCore::BaseUnitType type);
    void CheckIfEnoughMoney();
    void OnPurchaseButtonDown();
    void OnPurchaseButtonUp();
    void Purchasing();
    void PurchaseIteration();
    void ResetNextIterationTime();
    void OnCloseButtonPressed();

    const Configs::BaseUnitConfig* Config() const;
    bool IsPurchasing() const { return _isPurchasing; }
    bool IsEnoughMoney() const { return _isEnoughMoney; }

protected:
    void OnDataSet(std::shared_ptr<ScreenData> dataToSet) override;

private:
    void StartGemsEffect(bool newStatus, float delay);
    double Now() const;

    const Configs::BasePurchaseScreenConfig* _basePurchaseScreenConfig = nullptr;
    std::shared_ptr<BaseUnitScreenData> _unitScreenData;
    MyServices::CurrencyService* _currencyService = nullptr;
    MyServices::BaseUnitsService* _baseUnitsService = nullptr;
    engine::ListenerId _buildingListener{};
    bool _listening = false;
    double _nextPurchaseIterationTime = 0.0;
    double _purchaseStartTime = 0.0;
    bool _isPurchasing = false;
    bool _isEnoughMoney = false;
};

} // namespace UI
