/*
 * Lays out a title bar with a back button, a title and a cash box, and links the cash text to the
 * currency service on request. Build creates the objects and fills the component's pointers but
 * attaches no click listener; the owner reaches the button through BackButton(). Init decides
 * whether the service or the owner fills in the cash text, and OnDestroy undoes the registration.
 */
#include "UI/Misc/TopBalancePanel.h"

#include "Infrastructure/AllServices.h"
#include "MyServices/Currency/CurrencyService.h"
#include "UI/Shortcuts/ShortcutButton.h"
#include "engine/core/GameObject.h"
#include "engine/ui/DefaultControls.h"

namespace UI {
namespace top_balance_panel {

using namespace engine::ui;

const engine::Color kBarColor{0.07f, 0.09f, 0.13f, 0.92f};
const engine::Color kBackColor{0.22f, 0.27f, 0.36f, 1.f};
constexpr float kBackSize = 110.f;
constexpr engine::Vec2 kMoneySize{300.f, 90.f};

} // namespace top_balance_panel

TopBalancePanel* TopBalancePanel::Build(engine::Transform& parent, const std::string& title,
                                        const std::string& name) {
    using namespace top_balance_panel;
    Image* bar = Controls::Picture(parent, name, "shape/rect", kBarColor, {0.f, kHeight});
    RectOf(*bar)->SetAnchors({0.f, 1.f}, {1.f, 1.f});
    RectOf(*bar)->SetPivot({0.5f, 1.f});
    RectOf(*bar)->SetAnchoredPosition({0.f, 0.f});
    // The anchors span the parent's full width, so a width of 0 here means no more and no less
    // than the parent; only the height is a real size.
    RectOf(*bar)->SetSizeDelta({0.f, kHeight});
    engine::Transform& t = bar->transform();

    Button* back = Controls::PushButton(t, "BackButton", "", engine::Vec2(kBackSize), "shape/circle");
    back->gameObject().GetComponent<Image>()->color = kBackColor;
    RectOf(*back)->Place({0.f, 0.5f}, {0.f, 0.5f}, {24.f, 0.f}, engine::Vec2(kBackSize));
    ShortcutButton::Mark(*back, MyServices::InputAction::Back);
    Image* arrow = Controls::Picture(back->transform(), "Icon", "icon/chevron-left", engine::Colors::White,
                                     engine::Vec2(kBackSize * 0.55f));
    arrow->raycastTarget = false;

    Text* titleText = Controls::Label(t, "TitleText", title, 56, TextAnchor::MiddleCenter, {560.f, kHeight});
    titleText->fontStyle = Text::FontStyle::Bold;
    titleText->raycastTarget = false;

    Image* cash =
        Controls::Picture(t, "Money", "shape/rounded", engine::Color(0.f, 0.f, 0.f, 0.45f), kMoneySize);
    cash->raycastTarget = false;
    RectOf(*cash)->Place({1.f, 0.5f}, {1.f, 0.5f}, {-24.f, 0.f}, kMoneySize);
    Image* icon = Controls::Picture(cash->transform(), "Icon", "icons/cash",
                                    engine::Color(0.45f, 0.95f, 0.5f, 1.f), engine::Vec2(60.f));
    icon->raycastTarget = false;
    RectOf(*icon)->Place({0.f, 0.5f}, {0.f, 0.5f}, {12.f, 0.f}, engine::Vec2(60.f));
    Text* money = Controls::Label(cash->transform(), "MoneyText", "", 44, TextAnchor::MiddleRight,
                                  {kMoneySize.x - 90.f, kMoneySize.y});
    money->raycastTarget = false;
    // The text is 300 - 90 = 210 wide and ends 14 from the right, so it covers 76 to 286. The icon
    // covers 12 to 72, which leaves 4 units between them.
    RectOf(*money)->Place({1.f, 0.5f}, {1.f, 0.5f}, {-14.f, 0.f}, {kMoneySize.x - 90.f, kMoneySize.y});

    auto* panel = bar->gameObject().AddComponent<TopBalancePanel>();
    panel->backButton = back;
    panel->titleText = titleText;
    panel->moneyText = money;
    return panel;
}

void TopBalancePanel::Init(bool manualUpdateCurrency) {
    _manualUpdateCurrency = manualUpdateCurrency;
    // A set _currencyService also records that the text is registered, so a repeated Init(false)
    // does not add it twice.
    if (manualUpdateCurrency || !moneyText || _currencyService)
        return;
    _currencyService = Infrastructure::AllServices::Container().Single<MyServices::CurrencyService>();
    if (_currencyService)
        _currencyService->AddCurrencyText(MyServices::CurrencyID::Cash, moneyText);
}

void TopBalancePanel::OnDestroy() {
    // The service is looked up again because the stored pointer cannot tell whether it still
    // exists; at shutdown it may be gone before this panel.
    if (_currencyService && Infrastructure::AllServices::Container().Single<MyServices::CurrencyService>())
        _currencyService->RemoveCurrencyText(MyServices::CurrencyID::Cash, moneyText);
}

} // namespace UI
