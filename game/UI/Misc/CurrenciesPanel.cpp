/*
 * Builds a panel of currency rows in code and ties their amount texts to the currency service.
 * Build creates the plates, icons and labels and records each label with its currency in
 * currencyTexts. Start registers those pairs with the service, and OnDestroy takes the same pairs
 * off. Until the service writes to them, the labels read "0".
 */
#include "UI/Misc/CurrenciesPanel.h"

#include "Infrastructure/AllServices.h"
#include "MyServices/Currency/CurrencyService.h"
#include "engine/core/GameObject.h"
#include "engine/json/Enum.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Layout.h"

#include <algorithm>

namespace UI {
namespace currencies_panel {

using namespace engine::ui;

constexpr float kRowWidth = 250.f;
constexpr float kRowHeight = 84.f;
constexpr float kIconSize = 64.f;
const engine::Color kRowColor{0.f, 0.f, 0.f, 0.45f};
const engine::Color kCashColor{0.45f, 0.95f, 0.50f, 1.f};
const engine::Color kGemColor{0.45f, 0.85f, 1.f, 1.f};

// Both experience currencies share one icon, and an id not named here gets the cash icon.
const char* IconOf(MyServices::CurrencyID id) {
    switch (id) {
    case MyServices::CurrencyID::Gem:
        return "icons/gem";
    case MyServices::CurrencyID::Xp:
    case MyServices::CurrencyID::XpBase:
        return "icons/xp";
    default:
        return "icons/cash";
    }
}

engine::Color ColorOf(MyServices::CurrencyID id) {
    // Only gems have a tint of their own; experience icons take the cash colour too.
    return id == MyServices::CurrencyID::Gem ? kGemColor : kCashColor;
}

} // namespace currencies_panel

CurrenciesPanel* CurrenciesPanel::Build(engine::Transform& parent, const std::string& name,
                                        const std::vector<MyServices::CurrencyID>& currencies, bool stacked) {
    using namespace currencies_panel;
    const float gap = stacked ? 6.f : 14.f;
    // Stacked rows share the height of one side-by-side row, so the panel fits a bar either way.
    const float rowHeight = stacked ? (kRowHeight * 1.5f - gap) / 2.f : kRowHeight;
    // An empty list is sized as one row, since a count of 0 would make the size negative by one
    // gap. Two side-by-side rows need 250 * 2 + 14 = 514 by 84; two stacked rows are (126 - 6) / 2
    // = 60 high each, 126 in all.
    const float count = static_cast<float>(std::max<std::size_t>(currencies.size(), 1));
    const engine::Vec2 size = stacked ? engine::Vec2(kRowWidth, rowHeight * count + gap * (count - 1.f))
                                      : engine::Vec2(kRowWidth * count + gap * (count - 1.f), rowHeight);
    engine::GameObject* root = Controls::Element(parent, name, size);
    // The two group types need a common base pointer for the conditional, hence the cast on one
    // branch.
    HorizontalOrVerticalLayoutGroup* group =
        stacked ? static_cast<HorizontalOrVerticalLayoutGroup*>(root->AddComponent<VerticalLayoutGroup>())
                : root->AddComponent<HorizontalLayoutGroup>();
    group->spacing = gap;
    group->childAlignment = TextAnchor::MiddleRight;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;

    // Leaves at least 10 units of height free: 64 in a row of 84, but 50 in a stacked row of 60.
    const float iconSize = std::min(kIconSize, rowHeight - 10.f);
    const int fontSize = stacked ? 38 : 46;
    auto* panel = root->AddComponent<CurrenciesPanel>();
    for (MyServices::CurrencyID id : currencies) {
        Image* plate = Controls::Picture(root->transform(), std::string(engine::json::EnumName(id)),
                                         "shape/rounded", kRowColor, {kRowWidth, rowHeight});
        plate->raycastTarget = false;
        // With forced expansion off, these preferred sizes tell the layout group how much room the
        // row wants.
        auto* layout = plate->gameObject().AddComponent<LayoutElement>();
        layout->preferredWidth = kRowWidth;
        layout->preferredHeight = rowHeight;
        Image* icon =
            Controls::Picture(plate->transform(), "Icon", IconOf(id), ColorOf(id), engine::Vec2(iconSize));
        icon->raycastTarget = false;
        RectOf(*icon)->Place({0.f, 0.5f}, {0.f, 0.5f}, {12.f, 0.f}, engine::Vec2(iconSize));
        // The 36 covers the 12 before the icon, the 16 after the amount and 8 between them. A
        // side-by-side row leaves 250 - 64 - 36 = 150 for the text.
        const engine::Vec2 box{kRowWidth - iconSize - 36.f, rowHeight};
        Text* amount =
            Controls::Label(plate->transform(), "Amount", "0", fontSize, TextAnchor::MiddleRight, box);
        amount->fontStyle = Text::FontStyle::Bold;
        amount->raycastTarget = false;
        RectOf(*amount)->Place({1.f, 0.5f}, {1.f, 0.5f}, {-16.f, 0.f}, box);
        // Start registers only what this list holds, so the entries must be in before it runs.
        panel->currencyTexts.push_back({id, amount});
    }
    return panel;
}

void CurrenciesPanel::Start() {
    _currencyService = Infrastructure::AllServices::Container().Single<MyServices::CurrencyService>();
    if (!_currencyService)
        return;
    for (const CurrencyText& entry : currencyTexts)
        if (entry.text)
            _currencyService->AddCurrencyText(entry.currencyID, entry.text);
}

void CurrenciesPanel::OnDestroy() {
    // The service may have gone first when the whole game shuts down.
    if (!_currencyService || !Infrastructure::AllServices::Container().Single<MyServices::CurrencyService>())
        return;
    // The list must still hold the pairs Start registered; an entry removed or changed in between
    // would leave its text registered with the service.
    for (const CurrencyText& entry : currencyTexts)
        if (entry.text)
            _currencyService->RemoveCurrencyText(entry.currencyID, entry.text);
}

} // namespace UI
