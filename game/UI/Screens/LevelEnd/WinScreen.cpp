/*
 * Lays out the window shown after a won level and plays its reward sequence as a chain of
 * coroutines. Build makes the object tree with its panels folded flat and its buttons at zero
 * scale; Initialize finds the services and starts FullRewardingRoutine, which awaits the parts in
 * order. Money and experience are paid in one place here, LevelCompletePart, while RewardPanel and
 * MultiplyPanel just show figures. A watched advertisement runs LevelCompletePart and RewardPanel
 * a second time, and both carry on from the numbers already on screen. The flags _leaving and
 * _multiplied decide which button taps and advertisement results still count.
 */
#include "UI/Screens/LevelEnd/WinScreen.h"

#include "Configs/MainGameConfig.h"
#include "Data/DataHolder.h"
#include "GameplayCore/Level/LevelManager.h"
#include "Global/AdPlacement.h"
#include "Global/GlobalVariables.h"
#include "Helpers/CalculationHelper.h"
#include "Helpers/TextHelper.h"
#include "Infrastructure/AllServices.h"
#include "Infrastructure/GameBootstrapper.h"
#include "Infrastructure/GameStateMachine.h"
#include "Infrastructure/States/LoadMenuState.h"
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "Quillo/QuilloToolKit/Runtime/Ads/AdManager.h"
#include "Quillo/QuilloToolKit/Runtime/Core/QuilloToolKit.h"
#include "UI/Palette.h"
#include "UI/Screens/LevelEnd/DestroyedObjectsPanel.h"
#include "UI/Screens/Menu/MenuSprites.h"
#include "UI/Shortcuts/ShortcutButton.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UIParticleBurst.h"

#include <algorithm>
#include <fmt/format.h>

namespace UI {
namespace {

using namespace engine::ui;
using MyServices::CurrencyID;

// Stands in when the configured rank icon cannot be used, and is the picture the template starts
// with.
constexpr const char* kRankIconFallback = "icon/certificate";
const engine::Color kPanel{0.12f, 0.16f, 0.24f, 0.95f};
const engine::Color kWinBarBack{0.f, 0.f, 0.f, 0.55f};
const engine::Color kWinBarFill{0.35f, 0.85f, 1.f, 1.f};
const engine::Color kGold{1.f, 0.8f, 0.2f, 1.f};
const engine::Color kRankBadgeColor = UI::Palette::kAccent;

// Timings of the sequence, in seconds.
constexpr float kStartPause = 0.2f;
// Shared by the bar's fill and the "+xp" count beside it, so both arrive together. Every rank
// passed adds one more fill and one emptying: a gain that crosses two ranks takes 3 x 0.4 + 2 x
// 0.2 = 1.6 seconds.
constexpr float kFillStep = 0.4f;
constexpr float kEmptyBar = 0.2f;
// The shake is not awaited. At 0.4 seconds it outlasts the 0.2 seconds of the emptying bar and
// runs on into the next fill.
constexpr float kShake = 0.4f;
constexpr float kShakeStrength = 15.f;
constexpr int kShakeVibrato = 20;
constexpr float kShakeRandomness = 90.f;
constexpr float kPanelsPause = 0.5f;
constexpr float kRewardsPanelOpen = 0.3f;
// Nothing waits for these counts. The offer's panel (0.4) and its button (0.3) open meanwhile and
// take about the same 0.7 seconds together.
constexpr float kRewardCount = 0.7f;
constexpr float kMultiplyPanelOpen = 0.4f;
constexpr float kButtonPop = 0.3f;
constexpr float kPulseUp = 0.4f;
constexpr float kPulseDown = 0.3f;
constexpr float kPulseScale = 1.1f;
// Holds the free way out back for a moment after the offer has appeared, so the two buttons do not
// arrive at once.
constexpr float kNoThanksDelay = 1.f;

// Changes the height alone and keeps the other axes. At 0 the panel is folded to a line and its
// children with it, ready for the ScaleY tweens that open it.
void SetScaleY(engine::Transform& t, float y) {
    engine::Vec3 s = t.localScale;
    s.y = y;
    t.localScale = s;
}

// Makes a bold, centred label that starts empty; the routines write its text later. It takes no
// raycasts, so it cannot catch a tap meant for a button beneath it.
Text* WinPanelLabel(engine::Transform& parent, const std::string& name, int size, engine::Vec2 at,
                    engine::Vec2 box = {300.f, 70.f}) {
    Text* text = Controls::Label(parent, name, "", size, TextAnchor::MiddleCenter, box);
    text->raycastTarget = false;
    text->fontStyle = Text::FontStyle::Bold;
    RectOf(*text)->SetAnchoredPosition(at);
    return text;
}

// An icon over its amount: one column of a rewards panel.
Text* RewardColumn(engine::Transform& parent, const std::string& name, const char* icon, engine::Color color,
                   float x) {
    // The icon gets the name with "Icon" added and the label keeps the plain name, so the two
    // siblings stay distinguishable. Both share the same x, which keeps the amount centred under
    // its picture.
    Image* picture = Controls::Picture(parent, name + "Icon", icon, color, engine::Vec2(80.f));
    picture->raycastTarget = false;
    RectOf(*picture)->SetAnchoredPosition({x, 35.f});
    return WinPanelLabel(parent, name, 52, {x, -45.f});
}

} // namespace

// Everything that is to appear later starts hidden by scale, not by deactivation, because the
// sequence brings it in by tweening the scale up to 1. The window component comes last, when all
// the parts it points to exist.
void WinScreen::Build(engine::GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    // A veil over the battle that also keeps taps from reaching what is behind.
    root.AddComponent<Image>()->color = UI::Palette::kWindowVeil;
    engine::Transform& t = root.transform();

    Text* completed = WinPanelLabel(t, "LevelCompleted", 80, {0.f, 720.f}, {1000.f, 120.f});

    // Rank: the badge of the menu's rank plate (the rank's icon faint behind its number; a dark number
    // drawn straight over the icon's stripes could not be read), the title, the experience bar and what
    // this level added.
    engine::GameObject* rank = Controls::Element(t, "Rank", {960.f, 260.f});
    RectOf(*rank)->SetAnchoredPosition({0.f, 470.f});
    engine::Transform& r = rank->transform();
    Image* rankBadge =
        Controls::Picture(r, "RankBadge", "shape/circle", kRankBadgeColor, engine::Vec2(180.f));
    rankBadge->raycastTarget = false;
    RectOf(*rankBadge)->SetAnchoredPosition({-360.f, 0.f});
    // Icon and number are children of the badge, so they move with it when PlayRankUp shakes it.
    Image* rankIcon = Controls::Picture(rankBadge->transform(), "RankIcon", kRankIconFallback,
                                        engine::Color(1.f, 1.f, 1.f, 0.25f), engine::Vec2(144.f));
    rankIcon->raycastTarget = false;
    Text* rankNumber =
        WinPanelLabel(rankBadge->transform(), "RankNumber", 88, {0.f, 0.f}, engine::Vec2(180.f));
    // A sibling of the badge at the same position, not a child, so the shake does not drag the
    // sparks' origin along.
    engine::GameObject* sparks = Controls::Element(r, "RankUpParticles", engine::Vec2(10.f));
    RectOf(*sparks)->SetAnchoredPosition({-360.f, 0.f});
    // Sparks burst out of the rank icon and fall back into it.
    auto* particles = sparks->AddComponent<engine::ui::UIParticleBurst>();
    particles->sprite = "icon/star";
    particles->color = kGold;
    particles->size = engine::Vec2(40.f);
    particles->count = 14;
    particles->burstRadius = {140.f, 260.f};
    particles->burstDuration = 0.4f;
    particles->flightDuration = 0.5f;
    particles->SetTarget(RectOf(*rankBadge));
    Text* rankTitle = Controls::Label(r, "RankTitle", "", 56, TextAnchor::MiddleLeft, {560.f, 80.f});
    rankTitle->fontStyle = Text::FontStyle::Bold;
    rankTitle->raycastTarget = false;
    RectOf(*rankTitle)->SetAnchoredPosition({100.f, 70.f});
    Image* barBack = Controls::Picture(r, "XpBar", "shape/rounded", kWinBarBack, {560.f, 50.f});
    barBack->raycastTarget = false;
    RectOf(*barBack)->SetAnchoredPosition({100.f, -10.f});
    Image* barFill =
        Controls::Picture(barBack->transform(), "Fill", "shape/rounded", kWinBarFill, {560.f, 50.f});
    barFill->raycastTarget = false;
    // The fill has the full size of its background and is cut by its fill amount. Animating that
    // amount leaves the rounded sprite unstretched, which resizing the rectangle would not.
    barFill->type = Image::Type::Filled;
    barFill->fillMethod = Image::FillMethod::Horizontal;
    barFill->fillOrigin = 0;
    barFill->SetFillAmount(0.f);
    Text* xpAmount = Controls::Label(r, "XpAmount", "", 48, TextAnchor::MiddleLeft, {560.f, 70.f});
    xpAmount->raycastTarget = false;
    xpAmount->color = kWinBarFill;
    RectOf(*xpAmount)->SetAnchoredPosition({100.f, -85.f});

    // Destroyed enemy kinds, a page at a time.
    WinPanelLabel(t, "DestroyedTitle", 44, {0.f, 250.f}, {900.f, 70.f})->text = "Destroyed";
    engine::GameObject* destroyed = Controls::Element(t, "DestroyedObjects", {900.f, 110.f});
    RectOf(*destroyed)->SetAnchoredPosition({0.f, 160.f});
    engine::GameObject* row = Controls::Element(destroyed->transform(), "Holder", {900.f, 110.f});
    auto* rowLayout = row->AddComponent<HorizontalLayoutGroup>();
    rowLayout->childAlignment = TextAnchor::MiddleCenter;
    rowLayout->childForceExpandWidth = false;
    rowLayout->childForceExpandHeight = false;
    auto* panel = destroyed->AddComponent<DestroyedObjectsPanel>();
    panel->holder = row;

    // The level's rewards; the panel opens from a line.
    Image* rewards = Controls::Picture(t, "LevelRewards", "shape/rounded", kPanel, {900.f, 220.f});
    RectOf(*rewards)->SetAnchoredPosition({0.f, -90.f});
    engine::Transform& rw = rewards->transform();
    Text* xpReward = RewardColumn(rw, "XpReward", "icon/star", kWinBarFill, -280.f);
    Text* gemsReward =
        RewardColumn(rw, "GemsReward", "icon/diamond", engine::Color(0.6f, 0.4f, 1.f, 1.f), 0.f);
    Text* cashReward =
        RewardColumn(rw, "CashReward", "icon/money", engine::Color(0.4f, 1.f, 0.5f, 1.f), 280.f);
    // Folded flat until RewardPanel opens it.
    SetScaleY(rw, 0.f);

    // The offer to double them.
    Image* multiply = Controls::Picture(t, "Multiply", "shape/rounded", kPanel, {900.f, 220.f});
    RectOf(*multiply)->SetAnchoredPosition({0.f, -380.f});
    engine::Transform& mp = multiply->transform();
    Text* xpTwice = RewardColumn(mp, "XpReward", "icon/star", kWinBarFill, -280.f);
    Text* gemsTwice =
        RewardColumn(mp, "GemsReward", "icon/diamond", engine::Color(0.6f, 0.4f, 1.f, 1.f), 0.f);
    Text* cashTwice =
        RewardColumn(mp, "CashReward", "icon/money", engine::Color(0.4f, 1.f, 0.5f, 1.f), 280.f);
    SetScaleY(mp, 0.f);

    Button* claim = Controls::PushButton(t, "MultiplyButton", "Claim x2", {560.f, 150.f}, "shape/rounded");
    claim->gameObject().GetComponent<Image>()->color = UI::Palette::kAccent;
    RectOf(*claim)->SetAnchoredPosition({0.f, -600.f});
    // Relies on PushButton naming its caption child "Label". OnMultipliedRewards looks the same
    // name up on the other button, so a rename has to reach both places.
    Text* claimLabel = claim->transform().Find("Label")->gameObject().GetComponent<Text>();
    claimLabel->fontSize = 56;
    claimLabel->fontStyle = Text::FontStyle::Bold;
    RectOf(*claimLabel)->Stretch({90.f, 0.f}, {0.f, 0.f});
    Image* adIcon = Controls::Picture(claim->transform(), "AdIcon", "icon/video-camera",
                                      engine::Colors::White, engine::Vec2(70.f));
    // The icon lies over the button, so it must let taps through to it.
    adIcon->raycastTarget = false;
    RectOf(*adIcon)->SetAnchoredPosition({-190.f, 0.f});
    claim->transform().localScale = engine::Vec3(0.f);

    Button* noThanks =
        Controls::PushButton(t, "NoThanksButton", "No thanks", {460.f, 110.f}, "shape/rounded");
    // Collects the rewards without the advertisement.
    ShortcutButton::Mark(*noThanks, MyServices::InputAction::Primary);
    noThanks->gameObject().GetComponent<Image>()->color = UI::Palette::kSecondaryButton;
    RectOf(*noThanks)->SetAnchoredPosition({0.f, -790.f});
    noThanks->transform().localScale = engine::Vec3(0.f);

    // The pointers refer to objects under the same root. The routines test each of them before
    // use, so a layout without one of these parts loses that part and the sequence still runs on.
    auto* window = root.AddComponent<WinScreen>();
    window->levelCompletedText = completed;
    window->levelCompleteXpAmountText = xpAmount;
    window->rankNumberText = rankNumber;
    window->rankTitleText = rankTitle;
    window->xpBarFillImage = barFill;
    window->rankIconImage = rankIcon;
    window->rankBadgeImage = rankBadge;
    window->rankUpParticles = particles;
    window->destroyedObjectsPanel = panel;
    window->levelXpRewardText = xpReward;
    window->levelGemsRewardText = gemsReward;
    window->levelCashRewardText = cashReward;
    window->levelRewardsPanelRect = RectOf(*rewards);
    window->multiplyXpRewardText = xpTwice;
    window->multiplyGemsRewardText = gemsTwice;
    window->multiplyCashRewardText = cashTwice;
    window->multiplyRwButton = claim;
    window->noThanksButton = noThanks;
    window->multiplyPanelRect = RectOf(*multiply);
}

void WinScreen::Initialize() {
    UIScreenAnimated::Initialize();
    _currencyService = Infrastructure::AllServices::Container().Single<MyServices::CurrencyService>();
    _levelManager =
        engine::Ref<GameplayCore::LevelManager>(engine().FindObjectOfType<GameplayCore::LevelManager>());
    // The routines use _currencyService and dataService without further checks, so the sequence
    // must not start when one of them is absent.
    if (!_levelManager || !_currencyService || !dataService) {
        engine::Log::Error("The win screen needs the level manager, the currency "
                           "and the static data service");
        return;
    }
    _levelManager->DisableLevelObjects();
    engine::StartCoroutine(*this, FullRewardingRoutine());
}

// Returns a copy, and default-constructed rewards when the level manager is gone or has none. The
// type is written with its namespace because inside this class the plain name means this method.
MyServices::LevelRewards WinScreen::LevelRewards() const {
    const GameplayCore::LevelManager* manager = _levelManager.Get();
    return manager && manager->LevelRewards() ? *manager->LevelRewards() : MyServices::LevelRewards{};
}

int WinScreen::RequiredXp(int rankIndex) const {
    const auto& required = dataService->GetMainGameConfig()->ranksPackConfig.requiredXp;
    // With no configured list the answer is 1, not 0, because callers divide by it to get the
    // bar's fill. A negative index is raised to the first entry.
    return required.empty()
               ? 1
               : Helpers::CalculationHelper::GetClampedListValue(required, std::max(rankIndex, 0));
}

// Ranks are stored from zero and shown from one: index 0 reads "Rank 1".
void WinScreen::ShowRank(int rankIndex) {
    if (rankNumberText)
        rankNumberText->text = fmt::format("{0}", rankIndex + 1);
    if (rankTitleText)
        rankTitleText->text = fmt::format("Rank {0}", rankIndex + 1);
}

engine::Routine WinScreen::FullRewardingRoutine() {
    // Awaited to its end because the claim happens inside it. The flag below may be switched on
    // once the live data has been paid, not before.
    co_await LevelCompletePart(true, 0);
    // The level end switched pause-saving off while the rewarded copy was the
    // save; the live data now holds the rewards too.
    Global::GlobalVariables::canSaveOnAppPause = true;
    co_await engine::WaitForSeconds{kPanelsPause};
    if (destroyedObjectsPanel)
        destroyedObjectsPanel->Init();
    co_await RewardPanel(true);
    co_await MultiplyPanel();
}

// Pays the rewards once per call and replays the gain on the bar. The opening passes true and 0;
// the second run, after the advertisement, passes false and the experience already shown, so with
// 50 gained the text goes on from "+50xp" to "+100xp".
engine::Routine WinScreen::LevelCompletePart(bool withStartValues, int addXpSpent) {
    const Data::DataHolder& holder = *dataService->GetDataHolder();
    const auto& icons = dataService->GetMainGameConfig()->ranksPackConfig.rankIcons;
    // Rank and experience are copied before the claim below, which changes the live data. Read
    // afterwards, they would already hold the gain and the bar would have nothing left to replay.
    int rank = holder.currentRankIndex;
    float xp = _currencyService->GetCurrencyAmount(CurrencyID::Xp);
    auto setIcon = [&](int index) {
        if (rankIconImage && !icons.empty())
            SetSpriteIfKnown(*rankIconImage,
                             Helpers::CalculationHelper::GetClampedListValue(icons, std::max(index, 0)),
                             kRankIconFallback);
    };

    if (withStartValues) {
        setIcon(rank);
        ShowRank(rank);
        if (xpBarFillImage)
            xpBarFillImage->SetFillAmount(xp / static_cast<float>(RequiredXp(holder.currentRankIndex)));
        if (levelCompleteXpAmountText)
            levelCompleteXpAmountText->text = "+0xp";
        if (levelCompletedText)
            levelCompletedText->text = fmt::format("Level {0} complete", holder.currentLevelCounter - 1);
        co_await engine::WaitForSeconds{kStartPause};
    }

    // From here the player owns the rewards. The loop below works on its local copies alone, so it
    // is display and changes no player data.
    const MyServices::LevelRewards rewards = LevelRewards();
    Helpers::CalculationHelper::ClaimLevelRewards(rewards);
    int toShow = rewards.TotalXpAmount();
    int shown = addXpSpent;

    // Each turn fills the bar as far as the current rank allows. With 80 of 100 experience and 50
    // to show, the first step is min(20, 50) = 20 and fills the bar; after the rank-up the
    // remaining 30 of, say, 150 fill it to 0.2. A gain of zero makes one turn with a step of 0 and
    // ends.
    while (true) {
        const int required = RequiredXp(rank);
        const int step =
            static_cast<int>(std::min(static_cast<float>(required) - xp, static_cast<float>(toShow)));
        toShow -= step;
        // Started but not awaited, so the number counts while the bar fills below. Its arguments
        // are taken now, before shown moves on.
        engine::StartCoroutine(*this, IncreaseCurrencyText(levelCompleteXpAmountText, shown, shown + step,
                                                           kFillStep, CurrencyID::Xp, "+{0}xp"));
        shown += step;
        xp += static_cast<float>(step);
        // Named, not a temporary of the co_await: the tween must outlive the wait whole.
        engine::Tween fill = FillBar(xp / static_cast<float>(required), kFillStep, engine::Ease::OutSine);
        co_await fill;
        if (toShow <= 0)
            break;

        // A rank-up: sparks and a shake, the new rank, the bar emptied for the next one.
        ++rank;
        xp = 0.f;
        ++_rankUpsShown;
        PlayRankUp();
        ShowRank(rank);
        engine::Tween empty = FillBar(0.f, kEmptyBar, engine::Ease::InSine);
        co_await empty;
        // The number and title change as the rank is reached, the icon once the bar has emptied.
        setIcon(rank);
    }
}

// Starts both effects and returns at once; the bar goes on while they play.
void WinScreen::PlayRankUp() {
    if (rankUpParticles)
        rankUpParticles->Play();
    auto* iconRect = rankBadgeImage ? RectOf(*rankBadgeImage) : nullptr;
    if (!iconRect)
        return;
    // The shake's callbacks run on later frames. The reference tells them when the badge is gone,
    // where a plain pointer would dangle.
    engine::Ref<engine::ui::RectTransform> icon(iconRect);
    engine::Tweens::Shake([icon] { return icon ? icon->AnchoredPosition() : engine::Vec2(0.f); },
                          [icon](engine::Vec2 p) {
                              if (icon)
                                  icon->SetAnchoredPosition(p);
                          },
                          kShake, engine::Vec2(kShakeStrength), kShakeVibrato, kShakeRandomness, false, true)
        .SetEase(engine::Ease::OutSine)
        .SetTarget(iconRect);
}

// Starts from whatever the bar shows at the moment, so successive fills join without a jump. The
// caller has to keep the returned tween while it waits on it.
engine::Tween WinScreen::FillBar(float to, float duration, engine::Ease ease) {
    if (!xpBarFillImage)
        return {};
    engine::Ref<engine::ui::Image> bar(xpBarFillImage);
    return engine::Tweens::To([bar] { return bar ? bar->FillAmount() : 0.f; },
                              [bar](float v) {
                                  if (bar)
                                      bar->SetFillAmount(v);
                              },
                              to, duration)
        .SetEase(ease)
        .SetTarget(xpBarFillImage);
}

// The format is taken by value because a coroutine outlives the call that started it; a reference
// to the caller's temporary string would be dead after the first wait.
engine::Routine WinScreen::IncreaseCurrencyText(engine::ui::Text* text, int initNumber, int endNumber,
                                                float dur, MyServices::CurrencyID currencyID,
                                                std::string format) {
    if (!text)
        co_return;
    float t = 0.f;
    while (t < dur) {
        // Linear progress: counting from 100 to 200 over 0.4 seconds shows 125 at 0.1 seconds. The
        // first frame shows the starting number itself.
        const float progress = std::clamp(t / dur, 0.f, 1.f);
        const float value =
            static_cast<float>(initNumber) + progress * static_cast<float>(endNumber - initNumber);
        text->text =
            fmt::format(fmt::runtime(format), Helpers::TextHelper::FormatCurrency(value, currencyID));
        t += engine().time().deltaTime;
        co_await engine::NextFrame{};
    }
    // The loop stops short of the end value, so the exact number is written here. A duration of
    // zero skips the loop, and with it the division, and lands here directly.
    text->text =
        fmt::format(fmt::runtime(format), Helpers::TextHelper::FormatCurrency(endNumber, currencyID));
}

// Opens the panel on the first run and starts three counts side by side, without waiting for them
// to finish. The second run finds the panel open and starts counting at once.
engine::Routine WinScreen::RewardPanel(bool withInitAnim) {
    if (withInitAnim && levelRewardsPanelRect) {
        engine::Tween open =
            engine::Tweens::ScaleY(levelRewardsPanelRect->transform(), 1.f, kRewardsPanelOpen)
                .SetEase(engine::Ease::OutBack);
        co_await open;
    }
    const MyServices::LevelRewards rewards = LevelRewards();
    engine::StartCoroutine(*this, IncreaseCurrencyText(levelXpRewardText, _xpRewardCollected,
                                                       _xpRewardCollected + rewards.TotalXpAmount(),
                                                       kRewardCount, CurrencyID::Xp, "{0}"));
    engine::StartCoroutine(*this, IncreaseCurrencyText(levelGemsRewardText, _gemRewardCollected,
                                                       _gemRewardCollected + rewards.gemsAmount, kRewardCount,
                                                       CurrencyID::Gem, "{0}"));
    engine::StartCoroutine(*this, IncreaseCurrencyText(levelCashRewardText, _cashRewardCollected,
                                                       _cashRewardCollected + rewards.enemiesCashAmount,
                                                       kRewardCount, CurrencyID::Cash, "{0}"));
    // Moved on as soon as the counts have started, which already took the old values as their
    // beginnings. With 50 experience the first run counts 0 to 50 and the second 50 to 100;
    // raising the totals earlier would skip the count's first half.
    _xpRewardCollected += rewards.TotalXpAmount();
    _gemRewardCollected += rewards.gemsAmount;
    _cashRewardCollected += rewards.enemiesCashAmount;
}

// Shows the totals the player would end up with, not what is still to be paid: 50 experience reads
// 100 here, of which the first 50 were paid at the opening and the advertisement adds the rest.
engine::Routine WinScreen::MultiplyPanel() {
    const MyServices::LevelRewards rewards = LevelRewards();
    if (multiplyXpRewardText)
        multiplyXpRewardText->text =
            Helpers::TextHelper::FormatCurrency(rewards.TotalXpAmount() * 2, CurrencyID::Xp);
    if (multiplyGemsRewardText)
        multiplyGemsRewardText->text =
            Helpers::TextHelper::FormatCurrency(rewards.gemsAmount * 2, CurrencyID::Gem);
    if (multiplyCashRewardText)
        multiplyCashRewardText->text =
            Helpers::TextHelper::FormatCurrency(rewards.enemiesCashAmount * 2, CurrencyID::Cash);
    if (noThanksButton)
        noThanksButton->onClick.AddListener(LifeToken(), [this] { OnNoThanks(); });
    if (multiplyRwButton)
        multiplyRwButton->onClick.AddListener(LifeToken(), [this] { OnMultiply(); });

    if (multiplyPanelRect) {
        engine::Tween open = engine::Tweens::ScaleY(multiplyPanelRect->transform(), 1.f, kMultiplyPanelOpen);
        co_await open;
    }
    // The pop is awaited before the pulse begins, since both drive the same scale. The pulse loops
    // without end, so it must not be awaited; its target is the button's transform, the key by
    // which OnMultipliedRewards stops it.
    if (multiplyRwButton) {
        engine::Transform& button = multiplyRwButton->transform();
        engine::Tween pop = engine::Tweens::Scale(button, 1.f, kButtonPop).SetEase(engine::Ease::OutBack);
        co_await pop;
        // The offer keeps pulsing for as long as it stands.
        engine::Tweens::NewSequence()
            .Append(engine::Tweens::Scale(button, kPulseScale, kPulseUp).SetEase(engine::Ease::OutSine))
            .Append(engine::Tweens::Scale(button, 1.f, kPulseDown).SetEase(engine::Ease::InSine))
            .SetLoops(-1)
            .SetTarget(&button);
    }
    // Set once the offer stands, before the pause that precedes the other button.
    _multiplyOffered = true;
    co_await engine::WaitForSeconds{kNoThanksDelay};
    if (noThanksButton) {
        engine::Tween pop = engine::Tweens::Scale(noThanksButton->transform(), 1.f, kButtonPop);
        co_await pop;
    }
}

void WinScreen::OnNoThanks() {
    if (_leaving)
        return;
    // Set before the state change, so a second tap during the transition cannot enter the menu
    // state again.
    _leaving = true;
    Infrastructure::GameBootstrapper::instance->GetGameStateMachine()->Enter<Infrastructure::LoadMenuState>(
        Infrastructure::LoadMenuStateData{false});
}

// Asks for the advertisement and pays nothing itself. _multiplied stays false until a reward is
// reported, so an advertisement that ends without one leaves the offer open.
void WinScreen::OnMultiply() {
    if (_leaving || _multiplied)
        return;
    auto* ads = Quillo::QuilloToolKit::Runtime::QuilloToolKit::Instance().adManager();
    if (!ads)
        return;
    // The result comes later, when this window may no longer exist; the reference then yields null
    // and the callback does nothing.
    engine::Ref<WinScreen> self(this);
    ads->ShowRewardedAd(
        Global::AdPlacement::rwWinScreenMultiply,
        [self] {
            if (WinScreen* screen = self.Get())
                screen->OnMultipliedRewards();
        },
        [] {});
}

void WinScreen::OnMultipliedRewards() {
    // Paid once, however often the advertisement reports its reward.
    if (_multiplied || _leaving)
        return;
    _multiplied = true;
    if (multiplyRwButton) {
        // The endless pulse has to be ended by its target; it would not finish by itself.
        engine::Tweens::Kill(&multiplyRwButton->transform());
        multiplyRwButton->gameObject().SetActive(false);
    }
    if (multiplyPanelRect)
        multiplyPanelRect->gameObject().SetActive(false);
    // This run pays the second share. The rank and experience it starts from are the live ones,
    // which include the first payment, so the bar continues where it stopped.
    engine::StartCoroutine(*this, LevelCompletePart(false, LevelRewards().TotalXpAmount()));
    engine::StartCoroutine(*this, RewardPanel(false));
    // With the offer taken there is nothing left to decline, so the same button now reads as the
    // way onward. Its action stays OnNoThanks.
    if (noThanksButton)
        if (auto* label = noThanksButton->transform().Find("Label"))
            if (auto* text = label->gameObject().GetComponent<engine::ui::Text>())
                text->text = "Tap to continue";
}

// Runs for a closing window whether or not the offer was taken; without an advertisement manager
// it does nothing.
void WinScreen::OnClose() {
    if (auto* ads = Quillo::QuilloToolKit::Runtime::QuilloToolKit::Instance().adManager())
        ads->ShowInterstitialAd(Global::AdPlacement::interBetweenLevels);
}

} // namespace UI
