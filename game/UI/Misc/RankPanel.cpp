/*
 * Builds the rank plate in code and fills it from the saved rank, the rank configuration and the
 * experience balance. Build creates the widgets and stores pointers to them in the component.
 * Start finds the services, listens for added currency and calls Setup once for the first display;
 * later additions reach the same Setup, which ignores everything but Xp. A missing widget is
 * skipped on its own, while missing services or data leave the whole panel as it was.
 */
#include "UI/Misc/RankPanel.h"

#include "Configs/MainGameConfig.h"
#include "Data/DataHolder.h"
#include "Helpers/CalculationHelper.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "UI/Palette.h"
#include "UI/Screens/Menu/MenuSprites.h"
#include "engine/core/GameObject.h"
#include "engine/ui/DefaultControls.h"

#include <algorithm>
#include <fmt/format.h>

namespace UI {
namespace rank_panel {

using namespace engine::ui;

constexpr engine::Vec2 kSize{430.f, 130.f};
constexpr float kBadge = 120.f;
constexpr engine::Vec2 kBar{270.f, 28.f};
const engine::Color kPlateColor{0.f, 0.f, 0.f, 0.45f};
const engine::Color kBadgeColor = UI::Palette::kAccent;
const engine::Color kBarBack{0.f, 0.f, 0.f, 0.6f};
const engine::Color kBarFill{0.55f, 0.85f, 1.f, 1.f};

} // namespace rank_panel

RankPanel* RankPanel::Build(engine::Transform& parent, const std::string& name) {
    using namespace rank_panel;
    Image* plate = Controls::Picture(parent, name, "shape/rounded", kPlateColor, kSize);
    plate->raycastTarget = false;
    engine::Transform& t = plate->transform();

    // The badge: the rank's icon behind its number.
    Image* badge = Controls::Picture(t, "Badge", "shape/circle", kBadgeColor, engine::Vec2(kBadge));
    badge->raycastTarget = false;
    // Six units in from the plate's left edge, centred in height; the 120 badge leaves 5 above and
    // below in the 130 plate.
    RectOf(*badge)->Place({0.f, 0.5f}, {0.f, 0.5f}, {6.f, 0.f}, engine::Vec2(kBadge));
    Image* icon = Controls::Picture(badge->transform(), "Icon", "ranks/rank_01",
                                    engine::Color(1.f, 1.f, 1.f, 0.25f), engine::Vec2(kBadge * 0.8f));
    icon->raycastTarget = false;
    // Created after the icon under the same parent, so the number is drawn over it.
    Text* level = Controls::Label(badge->transform(), "LevelText", "1", 58, TextAnchor::MiddleCenter,
                                  engine::Vec2(kBadge));
    level->fontStyle = Text::FontStyle::Bold;
    level->raycastTarget = false;

    // Text and bar start at 144 and are 270 wide, ending at 414 and leaving 16 of the plate's 430.
    const float left = kBadge + 24.f;
    Text* title = Controls::Label(t, "TitleText", "Rank 1", 40, TextAnchor::MiddleLeft, {kBar.x, 56.f});
    title->raycastTarget = false;
    // The pivot is the bottom edge, 4 above the plate's middle. The bar below hangs by its top
    // edge, 8 under the middle, which leaves 12 between them.
    RectOf(*title)->Place({0.f, 0.5f}, {0.f, 0.f}, {left, 4.f}, {kBar.x, 56.f});
    Image* bar = Controls::Picture(t, "XpBar", "shape/rounded", kBarBack, kBar);
    bar->raycastTarget = false;
    RectOf(*bar)->Place({0.f, 0.5f}, {0.f, 1.f}, {left, -8.f}, kBar);
    Image* fill = Controls::Picture(bar->transform(), "Fill", "shape/rounded", kBarFill, kBar);
    fill->raycastTarget = false;
    // A filled image shows only a share of its width, which is how Setup draws progress without
    // resizing it.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    RectOf(*fill)->Stretch();

    auto* panel = plate->gameObject().AddComponent<RankPanel>();
    panel->levelText = level;
    panel->titleText = title;
    panel->iconImage = icon;
    panel->xpBarFillImage = fill;
    return panel;
}

void RankPanel::Start() {
    auto& services = Infrastructure::AllServices::Container();
    _dataService = services.Single<MyServices::StaticDataService>();
    _currencyService = services.Single<MyServices::CurrencyService>();
    // Without both services nothing is subscribed and the panel keeps the "1" and "Rank 1" that
    // Build wrote.
    if (!_dataService || !_currencyService)
        return;
    _currencyAddedListener = _currencyService->CurrencyAdded.AddListener(
        LifeToken(), [this](MyServices::CurrencyID id) { Setup(id); });
    // The event reports only additions made from now on, so the balance already held is drawn
    // here.
    Setup(MyServices::CurrencyID::Xp);
}

void RankPanel::OnDestroy() {
    // The container is asked again because the stored pointer alone cannot tell whether the
    // service still exists.
    if (_currencyService && Infrastructure::AllServices::Container().Single<MyServices::CurrencyService>())
        _currencyService->CurrencyAdded.RemoveListener(_currencyAddedListener);
}

// The rank is read afresh on each call, so a rank change shows at the next Xp addition or direct
// call, not by itself.
void RankPanel::Setup(MyServices::CurrencyID currencyID) {
    if (currencyID != MyServices::CurrencyID::Xp || !_dataService || !_currencyService)
        return;
    const Data::DataHolder* holder = _dataService->GetDataHolder();
    const Configs::MainGameConfig* config = _dataService->GetMainGameConfig();
    if (!holder || !config)
        return;
    // The stored index counts from zero and the display from one: index 2 reads "Rank 3", and a
    // negative index is treated as 0.
    const int rank = std::max(holder->currentRankIndex, 0);
    const float xp = _currencyService->GetCurrencyAmount(MyServices::CurrencyID::Xp);
    const auto& ranks = config->ranksPackConfig;
    if (levelText)
        levelText->text = fmt::format("{0}", rank + 1);
    if (titleText)
        titleText->text = fmt::format("Rank {0}", rank + 1);
    // An empty list has no entry to pick, so the present icon stays.
    if (iconImage && !ranks.rankIcons.empty())
        SetSpriteIfKnown(*iconImage, Helpers::CalculationHelper::GetClampedListValue(ranks.rankIcons, rank),
                         {});
    if (xpBarFillImage && !ranks.requiredXp.empty()) {
        const int required = Helpers::CalculationHelper::GetClampedListValue(ranks.requiredXp, rank);
        // The whole Xp balance is measured against this rank's requirement, with no earlier
        // requirement subtracted: 150 of 200 fills 0.75, and 250 of 200 stops at 1. A requirement
        // of 0 or less shows an empty bar and avoids the division.
        xpBarFillImage->SetFillAmount(required > 0 ? std::clamp(xp / static_cast<float>(required), 0.f, 1.f)
                                                   : 0.f);
    }
}

} // namespace UI
