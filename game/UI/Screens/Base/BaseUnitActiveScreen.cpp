/*
 * Shows the experience a built unit has stored and lets the player collect it, plainly or doubled
 * after a rewarded advertisement. Build creates the widgets and fills the fields that Initialize
 * later reads. Initialize needs the unit's data set beforehand; it wires the buttons and
 * subscribes OnUpdate to the bootstrapper's frame event. OnUpdate limits itself by a shared
 * next-update time, which claims bypass by forcing it. OnClose ends the subscription.
 */
#include "UI/Screens/Base/BaseUnitActiveScreen.h"

#include "Configs/BaseUnitsPackConfig.h"
#include "Data/BaseUnitsPackData.h"
#include "GameplayCore/Base/BaseUnit.h"
#include "Global/AdPlacement.h"
#include "Infrastructure/AllServices.h"
#include "Infrastructure/GameBootstrapper.h"
#include "Menu/MenuManager.h"
#include "MyServices/Base/BaseUnitsService.h"
#include "MyServices/Currency/CurrencyService.h"
#include "Quillo/QuilloToolKit/Runtime/Ads/AdManager.h"
#include "Quillo/QuilloToolKit/Runtime/Core/QuilloToolKit.h"
#include "UI/AfterAdvertisement.h"
#include "UI/Screens/Base/BaseScreenLayout.h"
#include "UI/Screens/Base/BaseUnitScreenData.h"
#include "UI/Shortcuts/ShortcutButton.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/DefaultControls.h"

#include <fmt/format.h>

namespace UI {

using GameplayCore::BaseUnitType;
using namespace engine::ui;

// The component is added here and its fields are set from the new widgets, so the names and the
// fields have to be kept in step by hand.
void BaseUnitActiveScreen::Build(engine::GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    BaseScreenLayout::Frame frame = BaseScreenLayout::BuildFrame(root, {980.f, 640.f});
    engine::Transform& p = frame.panel->transform();
    auto* window = root.AddComponent<BaseUnitActiveScreen>();
    window->titleText = frame.title;
    window->closeButton = frame.closeButton;

    Text* ability = Controls::Label(p, "Ability", "", 40, TextAnchor::MiddleCenter, {900.f, 60.f});
    ability->raycastTarget = false;
    ability->color = BaseScreenLayout::kMutedColor;
    RectOf(*ability)->SetAnchoredPosition({0.f, 160.f});
    window->abilityText = ability;

    Image* bank =
        Controls::Picture(p, "XpBank", "shape/rounded", engine::Color(0.f, 0.f, 0.f, 0.5f), {860.f, 90.f});
    bank->raycastTarget = false;
    RectOf(*bank)->SetAnchoredPosition({0.f, 50.f});
    Image* fill = Controls::Picture(bank->transform(), "Fill", "shape/rounded", BaseScreenLayout::kXpColor,
                                    {860.f, 90.f});
    fill->raycastTarget = false;
    // OnUpdate shows the stored share through the fill amount, which needs the Filled type.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    RectOf(*fill)->Stretch();
    Text* amount =
        Controls::Label(bank->transform(), "XpAmount", "", 50, TextAnchor::MiddleCenter, {860.f, 90.f});
    amount->raycastTarget = false;
    amount->fontStyle = Text::FontStyle::Bold;
    window->xpBankFillImage = fill;
    window->xpAmountText = amount;

    Button* claim = Controls::PushButton(p, "ClaimButton", "Collect", {400.f, 160.f}, "shape/rounded");
    claim->gameObject().GetComponent<Image>()->color = BaseScreenLayout::kCollectColor;
    RectOf(*claim)->SetAnchoredPosition({-225.f, -150.f});
    ShortcutButton::Mark(*claim, MyServices::InputAction::Primary);
    claim->transform().Find("Label")->gameObject().GetComponent<Text>()->fontSize = 48;
    window->claimButton = claim;

    BaseScreenLayout::AdButton ad = BaseScreenLayout::BuildAdButton(p, "AdClaimButton", "Collect x2", 44,
                                                                    {400.f, 160.f}, {225.f, -150.f});
    window->adClaimButton = ad.button;
    window->adClaimXpAmountText = ad.label;
}

void BaseUnitActiveScreen::OnDataSet(std::shared_ptr<ScreenData> dataToSet) {
    _unitScreenData = std::dynamic_pointer_cast<BaseUnitScreenData>(dataToSet);
}

// The unit is looked up anew on each call, so the result turns null once the unit is gone, and
// callers must check it.
const Configs::BaseUnitConfig* BaseUnitActiveScreen::Config() const {
    GameplayCore::BaseUnit* unit = _unitScreenData ? _unitScreenData->unit.Get() : nullptr;
    return unit ? unit->BaseUnitConfig() : nullptr;
}

void BaseUnitActiveScreen::Initialize() {
    UIScreenAnimated::Initialize();
    auto& services = Infrastructure::AllServices::Container();
    _currencyService = services.Single<MyServices::CurrencyService>();
    _baseUnitsService = services.Single<MyServices::BaseUnitsService>();
    _menuManager = engine().FindObjectOfType<Menu::MenuManager>();
    const Configs::BaseUnitConfig* config = Config();
    // The click handlers below use the service without a check, which holds only because of this
    // return.
    if (!config || !_baseUnitsService) {
        engine::Log::Error("The base unit screen was opened without a base unit");
        return;
    }
    if (titleText)
        titleText->text = config->title;
    if (abilityText)
        abilityText->text = fmt::format("{}XP Per Min", config->xpPerMinute);

    // Copied by value into the handlers, so a click does not need the unit or its config to find
    // the type.
    const BaseUnitType type = config->unitType;
    if (claimButton)
        claimButton->onClick.AddListener(LifeToken(), [this, type] {
            _baseUnitsService->ClaimXp(type, false);
            // Forced, because otherwise the old amount could stay on show for up to a second after
            // the claim.
            OnUpdate(true);
        });
    if (adClaimButton)
        adClaimButton->onClick.AddListener(LifeToken(), [this, type] {
            auto* ads = Quillo::QuilloToolKit::Runtime::QuilloToolKit::Instance().adManager();
            if (!ads)
                return;
            // The screen may close while the advertisement runs. The callback therefore holds a
            // checked reference to the screen and its own copy of the service pointer, instead of
            // reading the member through this.
            engine::Ref<BaseUnitActiveScreen> self(this);
            auto* service = _baseUnitsService;
            ads->ShowRewardedAd(
                Global::AdPlacement::rwBaseClaimDoubleExp,
                [self, service, type] {
                    // The reward is claimed before the screen is looked for, so the player gets it
                    // even if the window has gone.
                    service->ClaimXp(type, true);
                    // The emptied store shows as the advertisement goes.
                    if (BaseUnitActiveScreen* screen = self.Get())
                        AfterAdvertisement(*screen, [self] {
                            // Checked a second time, since the screen can also go between the
                            // reward and this step.
                            if (BaseUnitActiveScreen* shown = self.Get()) {
                                shown->OnUpdate(true);
                                if (shown->xpAmountText)
                                    Pulse(shown->xpAmountText->transform());
                            }
                        });
                },
                [] {});
        });
    if (auto* bootstrapper = Infrastructure::GameBootstrapper::instance) {
        // The listener id and the flag are kept for OnClose. Without a bootstrapper the figures
        // change only at opening and after a claim.
        _frameListener = bootstrapper->onUpdate.AddListener(LifeToken(), [this] { OnUpdate(false); });
        _listening = true;
    }
    if (closeButton)
        closeButton->onClick.AddListener(LifeToken(), [this, type] {
            // The service is told first, while this window still exists, and then the window
            // closes itself.
            _baseUnitsService->CloseBaseUnit(type);
            CloseItself();
        });
    // Fills the window at once instead of leaving it blank until the next frame. No force is
    // needed, as the next-update time starts at zero.
    OnUpdate(false);
}

void BaseUnitActiveScreen::OnClose() {
    // The flag keeps a repeated close, or one without a subscription, from removing a listener
    // that was not added.
    if (_listening)
        if (auto* bootstrapper = Infrastructure::GameBootstrapper::instance)
            bootstrapper->onUpdate.RemoveListener(_frameListener);
    _listening = false;
}

void BaseUnitActiveScreen::OnUpdate(bool force) {
    const double now = engine().time().time;
    if (!force && now < _nextUpdateTime)
        return;
    // Set before the checks, so a missing unit is also retried only once a second. A refresh at
    // 12.0 blocks unforced ones until 13.0; a forced one at 12.4 moves that to 13.4.
    _nextUpdateTime = now + 1.0;
    const Configs::BaseUnitConfig* config = Config();
    GameplayCore::BaseUnit* unit = _unitScreenData ? _unitScreenData->unit.Get() : nullptr;
    if (!config || !unit || !unit->BaseUnitData())
        return;
    const float stored = unit->BaseUnitData()->currentXp;
    // The stored amount is rounded to one decimal, so 37.46 shows as 37.5 before the slash.
    if (xpAmountText)
        xpAmountText->text = fmt::format("{0:.1f}/{1}", stored, config->xpCapacity);
    // A store of 30 in a capacity of 120 fills a quarter of the bar. A capacity of zero shows an
    // empty bar and avoids the division.
    if (xpBankFillImage)
        xpBankFillImage->SetFillAmount(config->xpCapacity > 0.f ? stored / config->xpCapacity : 0.f);
    // Setup runs again on the menu's units at each refresh, forced or not, so it has to bear being
    // called repeatedly while this window is open.
    if (_menuManager)
        for (GameplayCore::BaseUnit* baseUnit : _menuManager->BaseUnits())
            baseUnit->Setup();
}

} // namespace UI
