/*
 * Runs the window in which a held press pours gems into one unbuilt base unit. Build makes the
 * widgets and hands their pointers to the component; Initialize needs the unit from OnDataSet,
 * fills the texts, shows one of two layouts by rank and connects the listeners. After that the
 * pointer events start and stop a hold, Update spends a portion when the next due time has come,
 * and the service's OnBuildingUnit event refreshes the price text. Config() is the common guard:
 * once OnClose drops the unit it returns null, and the purchase handlers do nothing.
 */
#include "UI/Screens/Base/BaseUnitPurchaseScreen.h"

#include "Configs/BaseUnitsPackConfig.h"
#include "Configs/UIGeneralConfig.h"
#include "Data/BaseUnitsPackData.h"
#include "Data/DataHolder.h"
#include "GameplayCore/Base/BaseUnit.h"
#include "Global/AdPlacement.h"
#include "Helpers/TextHelper.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Base/BaseUnitsService.h"
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "MyServices/Tutorials/TutorialObject.h"
#include "MyServices/Tutorials/TutorialsService.h"
#include "Quillo/QuilloToolKit/Runtime/Ads/AdManager.h"
#include "Quillo/QuilloToolKit/Runtime/Core/QuilloToolKit.h"
#include "UI/AfterAdvertisement.h"
#include "UI/Screens/Base/BaseScreenLayout.h"
#include "UI/Screens/Base/BaseUnitScreenData.h"
#include "UI/Screens/Menu/MenuSprites.h"
#include "engine/async/Routine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/UIParticleBurst.h"

#include <algorithm>
#include <fmt/format.h>

namespace UI {

using GameplayCore::BaseUnitType;
using namespace engine::ui;

// Lays out both rank states in the same 900 by 260 area, which works because Initialize shows just
// one of them. Texts that depend on the unit stay empty or hold a placeholder until then.
void BaseUnitPurchaseScreen::Build(engine::GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    BaseScreenLayout::Frame frame = BaseScreenLayout::BuildFrame(root, {980.f, 720.f});
    engine::Transform& p = frame.panel->transform();
    auto* window = root.AddComponent<BaseUnitPurchaseScreen>();
    window->titleTexts = {frame.title};
    window->closeButton = frame.closeButton;

    BaseScreenLayout::Stat produce =
        BaseScreenLayout::BuildStat(p, "Produces", "Produces", "icon/star", {-230.f, 150.f});
    BaseScreenLayout::Stat store =
        BaseScreenLayout::BuildStat(p, "Stores", "Stores", "icon/cubes", {230.f, 150.f});
    window->abilityTexts = {produce.value};
    window->xpCapacityText = {store.value};

    // Below the rank: what opens it, and no way to build.
    engine::GameObject* notReached = Controls::Element(p, "NotReached", {900.f, 260.f});
    RectOf(*notReached)->SetAnchoredPosition({0.f, -150.f});
    Image* padlock = Controls::Picture(notReached->transform(), "Lock", "icon/lock", engine::Colors::White,
                                       engine::Vec2(90.f));
    padlock->raycastTarget = false;
    RectOf(*padlock)->SetAnchoredPosition({0.f, 60.f});
    Text* rank =
        Controls::Label(notReached->transform(), "RankText", "", 54, TextAnchor::MiddleCenter, {900.f, 70.f});
    rank->raycastTarget = false;
    rank->fontStyle = Text::FontStyle::Bold;
    RectOf(*rank)->SetAnchoredPosition({0.f, -30.f});
    Text* needed = Controls::Label(notReached->transform(), "Needed", "needed to build", 38,
                                   TextAnchor::MiddleCenter, {900.f, 60.f});
    needed->raycastTarget = false;
    needed->color = BaseScreenLayout::kMutedColor;
    RectOf(*needed)->SetAnchoredPosition({0.f, -90.f});
    window->notReachedRequiredLvlStyle = notReached;
    window->rankText = rank;

    // At the rank: hold to pour gems in, or watch an advertisement to build at once.
    engine::GameObject* reached = Controls::Element(p, "Reached", {900.f, 260.f});
    RectOf(*reached)->SetAnchoredPosition({0.f, -150.f});
    EventTrigger* build =
        Controls::PressArea(reached->transform(), "BuildButton", {440.f, 170.f}, "shape/rounded");
    RectOf(*build)->SetAnchoredPosition({-225.f, 0.f});
    Image* buildImage = build->gameObject().GetComponent<Image>();
    buildImage->color = BaseScreenLayout::kBuildColor;
    Text* hold = Controls::Label(build->transform(), "Label", "Hold to build", 34, TextAnchor::MiddleCenter,
                                 {420.f, 50.f});
    // Labels and icons on the press area take no raycasts, so a touch on them lands on the press
    // area itself.
    hold->raycastTarget = false;
    RectOf(*hold)->SetAnchoredPosition({0.f, 42.f});
    Image* gem = Controls::Picture(build->transform(), "GemIcon", "icon/diamond", BaseScreenLayout::kGemColor,
                                   engine::Vec2(56.f));
    gem->raycastTarget = false;
    RectOf(*gem)->SetAnchoredPosition({-120.f, -28.f});
    Text* price = Controls::Label(build->transform(), "Price", "", 50, TextAnchor::MiddleLeft, {260.f, 70.f});
    price->raycastTarget = false;
    price->fontStyle = Text::FontStyle::Bold;
    RectOf(*price)->SetAnchoredPosition({50.f, -28.f});
    window->cashPurchaseButtonImage = buildImage;
    window->cashPurchaseButtonTrigger = build;
    // The base tutorial's last step: hold here until the first unit is built.
    MyServices::TutorialObject::Mark(build->gameObject(), MyServices::TutorialType::Base, 2, true);
    window->cashPurchasePriceText = price;

    window->adPurchaseButton = BaseScreenLayout::BuildAdButton(reached->transform(), "AdButton", "Build now",
                                                               42, {400.f, 170.f}, {225.f, 0.f})
                                   .button;
    window->reachedRequiredLvlStyle = reached;

    // The gems fly from the button to the unit, on the layer above the window.
    UIParticleBurst* burst = build->gameObject().AddComponent<UIParticleBurst>();
    // Only the look of the burst is set here. Its target needs a unit's model, so
    // PurchaseIteration sets it before playing.
    burst->sprite = "icon/diamond";
    burst->color = BaseScreenLayout::kGemColor;
    burst->size = engine::Vec2(54.f);
    burst->count = 3;
    burst->burstRadius = {30.f, 90.f};
    burst->flightDuration = 0.5f;
    window->gemsParticles = burst;
}

// Data of another type, or none, leaves a null pointer here. Initialize then logs an error instead
// of showing a unit.
void BaseUnitPurchaseScreen::OnDataSet(std::shared_ptr<ScreenData> dataToSet) {
    _unitScreenData = std::dynamic_pointer_cast<BaseUnitScreenData>(dataToSet);
}

// Asks the Ref again on each call rather than keeping the config pointer, so callers must check
// the result every time. It is null without data, without a unit, or when the unit has no config.
const Configs::BaseUnitConfig* BaseUnitPurchaseScreen::Config() const {
    GameplayCore::BaseUnit* unit = _unitScreenData ? _unitScreenData->unit.Get() : nullptr;
    return unit ? unit->BaseUnitConfig() : nullptr;
}

// The clock, in seconds, for both the start of a hold and the next due portion; the two can be
// compared only because both come from here.
double BaseUnitPurchaseScreen::Now() const {
    return engine().time().time;
}

void BaseUnitPurchaseScreen::Initialize() {
    UIScreenAnimated::Initialize();
    auto& services = Infrastructure::AllServices::Container();
    _currencyService = services.Single<MyServices::CurrencyService>();
    _baseUnitsService = services.Single<MyServices::BaseUnitsService>();
    // Without this config the build button keeps its sprite and shows its state by colour alone.
    _basePurchaseScreenConfig = uiGeneralConfig ? &uiGeneralConfig->basePurchaseScreenConfig : nullptr;
    const Configs::BaseUnitConfig* config = Config();
    GameplayCore::BaseUnit* unit = _unitScreenData ? _unitScreenData->unit.Get() : nullptr;
    // Everything below relies on these four being present. Returning here leaves _listening false,
    // so OnClose has no listener to remove.
    if (!config || !unit || !_currencyService || !_baseUnitsService) {
        engine::Log::Error("The base unit purchase screen was opened without a base unit");
        return;
    }

    for (Text* text : titleTexts)
        text->text = config->title;
    for (Text* text : abilityTexts)
        text->text = fmt::format("{}XP/Min", config->xpPerMinute);
    for (Text* text : xpCapacityText)
        text->text = fmt::format("{}XP", config->xpCapacity);
    if (rankText)
        rankText->text = fmt::format("Rank {0}", config->requiredRank);

    // The rank is read once, on opening; nothing in this class switches the layout while the
    // window stays open.
    const bool reached = unit->IsReachedRequiredLevel();
    if (notReachedRequiredLvlStyle)
        notReachedRequiredLvlStyle->SetActive(!reached);
    if (reachedRequiredLvlStyle)
        reachedRequiredLvlStyle->SetActive(reached);
    if (cashPurchaseButtonTrigger)
        cashPurchaseButtonTrigger->gameObject().SetActive(reached);
    if (adPurchaseButton)
        adPurchaseButton->gameObject().SetActive(reached);

    // Copied by value so the listeners below can hold the type without reaching through the config
    // or the unit.
    const BaseUnitType type = config->unitType;
    if (adPurchaseButton) {
        adPurchaseButton->onClick.AddListener(LifeToken(), [this, type] {
            auto* ads = Quillo::QuilloToolKit::Runtime::QuilloToolKit::Instance().adManager();
            if (!ads)
                return;
            // The reward can arrive after this window has gone, so the callback carries the
            // service pointer and a Ref to the window and does not capture this.
            auto* service = _baseUnitsService;
            engine::Ref<BaseUnitPurchaseScreen> self(this);
            ads->ShowRewardedAd(
                Global::AdPlacement::rwBaseUnlockUnit,
                [service, type, self] {
                    // The unit is the player's from the reward on (a run ended under the advertisement
                    // keeps it); it rises and its window opens once the advertisement has gone.
                    BaseUnitPurchaseScreen* screen = self.Get();
                    Data::BaseUnitData* unit =
                        screen && screen->dataService
                            ? screen->dataService->GetDataHolder()->baseUnitsPackData.GetBaseUnitData(type)
                            : nullptr;
                    // With no window to wait on, or no data entry to mark, the unit is unlocked
                    // straight away.
                    if (!screen || !unit) {
                        service->Unlock(type);
                        return;
                    }
                    unit->unlocked = true;
                    AfterAdvertisement(*screen, [service, type] { service->Unlock(type); });
                },
                [] {});
        });
    }
    if (closeButton)
        closeButton->onClick.AddListener(LifeToken(), [this] { OnCloseButtonPressed(); });
    if (cashPurchaseButtonTrigger) {
        cashPurchaseButtonTrigger->onPointerDown.AddListener(
            LifeToken(), [this](const PointerEventData&) { OnPurchaseButtonDown(); });
        cashPurchaseButtonTrigger->onPointerUp.AddListener(
            LifeToken(), [this](const PointerEventData&) { OnPurchaseButtonUp(); });
    }
    // The id is kept because OnClose removes this listener by it.
    _buildingListener = _baseUnitsService->OnBuildingUnit.AddListener(
        LifeToken(), [this](BaseUnitType built) { OnUpdate(built); });
    _listening = true;

    // The first paint goes through the same two methods that refresh the button and the price
    // later, so both start out in step with the service and the unit.
    CheckIfEnoughMoney();
    OnUpdate(type);
}

// Can run twice without harm: the first call clears _listening, so the second removes nothing.
void BaseUnitPurchaseScreen::OnClose() {
    if (_listening && _baseUnitsService)
        _baseUnitsService->OnBuildingUnit.RemoveListener(_buildingListener);
    _listening = false;
    // A window on its way out pours no more gems, whatever its button still hears.
    _isPurchasing = false;
    // From here on Config() returns null, so a pointer release that comes after closing stops at
    // its guard and spends nothing.
    _unitScreenData.reset();
}

// The event reports whichever unit is being built, so a type other than this window's is ignored.
void BaseUnitPurchaseScreen::OnUpdate(BaseUnitType type) {
    const Configs::BaseUnitConfig* config = Config();
    GameplayCore::BaseUnit* unit = _unitScreenData ? _unitScreenData->unit.Get() : nullptr;
    if (!config || !unit || type != config->unitType || !cashPurchasePriceText)
        return;
    // Capped so the text never shows more paid than the price: 130 gems invested against a price
    // of 120 count as 120.
    const float invested = std::min(unit->BaseUnitData()->currencyAmount, config->buildPrice);
    cashPurchasePriceText->text =
        Helpers::TextHelper::FormatCurrency(invested, MyServices::CurrencyID::Gem) + "/" +
        Helpers::TextHelper::FormatCurrency(config->buildPrice, MyServices::CurrencyID::Gem);
}

// Enough means any gems at all, not the full price, because the unit is paid for in portions: with
// 5 gems and a price of 100 the button stays active. The flag is set before the image check, so
// purchasing works from it even without an image.
void BaseUnitPurchaseScreen::CheckIfEnoughMoney() {
    _isEnoughMoney =
        _currencyService && _currencyService->GetCurrencyAmount(MyServices::CurrencyID::Gem) > 0.f;
    if (!cashPurchaseButtonImage)
        return;
    if (_basePurchaseScreenConfig)
        SetSpriteIfKnown(*cashPurchaseButtonImage,
                         _isEnoughMoney ? _basePurchaseScreenConfig->buyButtonActiveSprite
                                        : _basePurchaseScreenConfig->buyButtonInactiveSprite,
                         "shape/rounded");
    // Set with or without a config, so the two states differ even when the sprites do not.
    cashPurchaseButtonImage->color =
        _isEnoughMoney ? BaseScreenLayout::kBuildColor : BaseScreenLayout::kInactiveColor;
}

void BaseUnitPurchaseScreen::OnPurchaseButtonDown() {
    // A press refused here leaves _isPurchasing false, and the release that follows then spends
    // nothing.
    if (!_isEnoughMoney || !Config())
        return;
    ResetNextIterationTime();
    _purchaseStartTime = Now();
    // Must be true before the effect starts, because the effect's callback asks IsPurchasing().
    _isPurchasing = true;
    StartGemsEffect(true, 0.4f);
}

void BaseUnitPurchaseScreen::OnPurchaseButtonUp() {
    if (!Config())
        return;
    // Read before it is cleared: a release counts as a tap only if its hold was still running, not
    // if the press was refused or the gems ran out during it.
    const bool wasPurchasing = _isPurchasing;
    _isPurchasing = false;
    StartGemsEffect(false, 1.f);
    // A short tap spends one portion.
    const double held = Now() - _purchaseStartTime;
    // The tap limit is one interval at the starting pace: with x = 3 it is 1 / 3, about 0.33 s.
    // The floor of 0.001 keeps a zero x from dividing by zero.
    const float slowest = std::max(gemIterationsPerSecondBounds.x, 0.001f);
    // Refreshed before the decision below, which must not rest on the gem amount known when the
    // press began.
    CheckIfEnoughMoney();
    if (wasPurchasing && held < 1.0 / slowest && _isEnoughMoney)
        PurchaseIteration();
}

void BaseUnitPurchaseScreen::Update() {
    Purchasing();
}

// Spends at most one portion per call, however late the call comes. The next due time is counted
// from now, so intervals missed in a long frame are not made up.
void BaseUnitPurchaseScreen::Purchasing() {
    if (_isPurchasing && Now() >= _nextPurchaseIterationTime)
        PurchaseIteration();
}

void BaseUnitPurchaseScreen::PurchaseIteration() {
    const Configs::BaseUnitConfig* config = Config();
    GameplayCore::BaseUnit* unit = _unitScreenData ? _unitScreenData->unit.Get() : nullptr;
    // A built unit takes no more gems.
    if (!config || !unit || !_baseUnitsService || unit->IsUnlocked())
        return;
    // Set again for each portion, before Play, so the gems head for the model the unit has at this
    // moment.
    if (gemsParticles && unit->modelObject)
        gemsParticles->SetWorldTarget(&unit->modelObject->transform());
    const BaseUnitType type = config->unitType;
    // Building the unit closes this window from inside the call; what follows only touches its own state.
    _baseUnitsService->SpendMoneyOnBuilding(type);
    // The unit and config locals are not used past this point, since a closing window drops
    // _unitScreenData during the call above.
    ResetNextIterationTime();
    if (gemsParticles)
        gemsParticles->Play();
    CheckIfEnoughMoney();
    // Spending the last gem ends the hold even with the finger still down, so Update stops trying
    // to spend.
    if (!_isEnoughMoney)
        _isPurchasing = false;
}

// Sets when the next portion is due, from how long the hold has lasted. With bounds 3 and 12, a
// call 0.75 s into a hold gives t = 0.5, a rate of 3 + 9 * 0.5 = 7.5 a second and a due time about
// 0.13 s ahead. From 1.5 s on, t stays at 1 and the gap at about 0.083 s.
void BaseUnitPurchaseScreen::ResetNextIterationTime() {
    const double now = Now();
    const float t = std::clamp(static_cast<float>((now - _purchaseStartTime) / kSpeedUpSeconds), 0.f, 1.f);
    const float rate = gemIterationsPerSecondBounds.x +
                       (gemIterationsPerSecondBounds.y - gemIterationsPerSecondBounds.x) * t;
    // The floor on the rate avoids a division by zero; with both bounds at zero the next portion
    // would be due 1000 s ahead.
    _nextPurchaseIterationTime = now + 1.0 / std::max(rate, 0.001f);
}

void BaseUnitPurchaseScreen::OnCloseButtonPressed() {
    // Step 2 below is the step that Build marks on the build button; the two numbers must change
    // together.
    auto* tutorials = Infrastructure::AllServices::Container().Single<MyServices::TutorialsService>();
    // The tutorial's building step cannot be walked away from.
    if (tutorials && tutorials->CurrentTutorialType() == MyServices::TutorialType::Base &&
        tutorials->CurrentTutorialStep() == 2)
        return;
    const Configs::BaseUnitConfig* config = Config();
    // The service is told first, while Config() can still name the unit; closing drops the data it
    // reads. Without a config the window still closes.
    if (config && _baseUnitsService)
        _baseUnitsService->CloseBaseUnit(config->unitType);
    CloseItself();
}

// The coroutine is started on the unit, not on this window, so it may still be running when the
// window has gone. Its callback therefore holds a Ref and answers false once the window is no
// longer there, just as it does when the hold ends.
void BaseUnitPurchaseScreen::StartGemsEffect(bool newStatus, float delay) {
    GameplayCore::BaseUnit* unit = _unitScreenData ? _unitScreenData->unit.Get() : nullptr;
    if (!unit)
        return;
    engine::Ref<BaseUnitPurchaseScreen> self(this);
    engine::StartCoroutine(*unit, unit->ChangeGemsArriveEffect(
                                      [self] { return self && self->IsPurchasing(); }, newStatus, delay));
}

} // namespace UI
