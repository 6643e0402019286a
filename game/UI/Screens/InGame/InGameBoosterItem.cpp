/*
 * Runs one booster button of the in-game screen. Init must come first: it finds the booster's
 * configuration and service, attaches the press and shows the starting state. A press passes the
 * service a set of callbacks from CreateBoosterData, and through them a lasting booster drives the
 * button: begin locks it, each update moves the countdown and the fill, and end unlocks it and
 * returns to the idle look through SetupItem. The number of uses is not kept here but read from
 * the booster's module.
 */
#include "UI/Screens/InGame/InGameBoosterItem.h"

#include "Configs/BoosterConfig.h"
#include "Configs/MainGameConfig.h"
#include "Helpers/TextHelper.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Boosters/BoosterModule.h"
#include "MyServices/Boosters/BoostersService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "UI/Palette.h"
#include "UI/Screens/Menu/MenuSprites.h"
#include "UI/Shortcuts/ShortcutButton.h"
#include "engine/core/GameObject.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Layout.h"

#include <fmt/format.h>

namespace UI {
namespace {

using namespace engine::ui;

// The button, its dark disc and the fill share this size, so the sweep covers the button exactly.
constexpr engine::Vec2 kInGameItemSize{170.f, 170.f};
const engine::Color kButtonColor{0.12f, 0.16f, 0.22f, 0.85f};
const engine::Color kRunningColor{0.f, 0.f, 0.f, 0.55f};
const engine::Color kFillColor{0.35f, 0.85f, 1.f, 0.55f};
const engine::Color kInGameBadgeColor = UI::Palette::kAccent;

} // namespace

void InGameBoosterItem::Build(engine::GameObject& root) {
    Button* button = Controls::CellButton(root, kInGameItemSize, "shape/circle", kButtonColor);
    engine::Transform& t = root.transform();

    Image* icon = Controls::Picture(t, "Icon", "icon/rocket", engine::Colors::White, engine::Vec2(90.f));
    icon->raycastTarget = false;

    // While a lasting booster runs: the button darkens and a clock-hand fill sweeps round it.
    engine::GameObject* running = Controls::Element(t, "BgFill", kInGameItemSize);
    Image* shade = running->AddComponent<Image>();
    shade->SetSprite("shape/circle");
    shade->color = kRunningColor;
    shade->raycastTarget = false;
    Image* fill =
        Controls::Picture(running->transform(), "Fill", "shape/circle", kFillColor, kInGameItemSize);
    fill->raycastTarget = false;
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Radial360;
    fill->fillOrigin = 2;
    running->SetActive(false);

    Text* left = Controls::LabelBadge(t, "LeftBadge", kInGameBadgeColor, 64.f, "Left", 40);
    // LabelBadge returns the text, and the badge is taken as the text's parent. Both are stored,
    // as ShowLeft switches the two together.
    engine::GameObject* leftBadge = &left->transform().Parent()->gameObject();
    RectOf(*leftBadge)->SetAnchoredPosition({58.f, 58.f});

    Image* ad = Controls::IconBadge(t, "AdObj", kInGameBadgeColor, 64.f, "AdIcon", "icon/video-camera", 38.f);
    // On the same spot as the uses badge: SetupItem shows this one at zero uses and the other
    // above zero.
    RectOf(*ad)->SetAnchoredPosition({58.f, 58.f});
    ad->gameObject().SetActive(false);

    Text* timer = Controls::Label(t, "Timer", "", 40, TextAnchor::MiddleCenter, {220.f, 56.f});
    timer->fontStyle = Text::FontStyle::Bold;
    timer->raycastTarget = false;

    auto* item = root.AddComponent<InGameBoosterItem>();
    item->iconImages = {icon};
    item->fillImages = {fill};
    item->useButton = button;
    // The in-game screen gives each button its slot's key once it knows the order.
    ShortcutButton::Mark(*button, MyServices::InputAction::Booster1, true, {0.95f, 0.05f});
    item->bgFillObject = running;
    item->adObject = &ad->gameObject();
    item->timerText = timer;
    item->leftText = left;
    item->leftBadge = leftBadge;
}

void InGameBoosterItem::ShowLeft(bool shown) {
    if (leftText)
        leftText->gameObject().SetActive(shown);
    if (leftBadge)
        leftBadge->SetActive(shown);
}

// Meant to be called once per button, as each call adds another press listener and one press would
// then use the booster more than once.
void InGameBoosterItem::Init(MyServices::BoosterType boosterType) {
    auto& services = Infrastructure::AllServices::Container();
    _boostersService = services.Single<MyServices::BoostersService>();
    auto* staticData = services.Single<MyServices::StaticDataService>();
    if (staticData && staticData->GetMainGameConfig()) {
        const auto configs =
            staticData->GetMainGameConfig()->boostersPackConfig.GetBoostersConfig({boosterType});
        // The lookup takes a list of types and returns a list. Only one type is asked for, so the
        // first entry is the one wanted; an empty result ends in the error below, as does a
        // missing main configuration.
        _boosterConfig = configs.empty() ? nullptr : configs.front();
    }
    if (!_boosterConfig) {
        engine::Log::Error("There is no booster configuration for {0}", engine::json::EnumName(boosterType));
        return;
    }
    // Attached only after the configuration was found, so the handler can read it unchecked. The
    // service may still be null, and a press then does nothing.
    if (useButton)
        useButton->onClick.AddListener(LifeToken(), [this] {
            if (_boostersService)
                _boostersService->UseBooster(_boosterConfig->boosterType, CreateBoosterData());
        });
    for (engine::ui::Image* icon : iconImages)
        if (icon)
            SetSpriteIfKnown(*icon, _boosterConfig->boosterIcon, icon->SpriteName());
    SetupItem();
}

// Asked for on each use, and null before Init or when the service is missing. Callers take that as
// no uses left and no duration.
MyServices::BoosterModule* InGameBoosterItem::BoosterModule() const {
    return _boostersService && _boosterConfig
               ? _boostersService->GetBoosterModule(_boosterConfig->boosterType)
               : nullptr;
}

void InGameBoosterItem::SetupItem() {
    const MyServices::BoosterModule* module = BoosterModule();
    // With 3 uses left the badge reads "3" and the advertisement is hidden; with 0 the count goes
    // and the advertisement shows.
    const int usagesLeft = module ? module->UsagesLeft() : 0;
    if (leftText)
        leftText->text = fmt::format("{0}", usagesLeft);
    ShowLeft(usagesLeft > 0);
    if (timerText)
        timerText->text.clear();
    if (adObject)
        adObject->SetActive(usagesLeft == 0);
    for (engine::ui::Image* fill : fillImages)
        if (fill)
            fill->SetFillAmount(1.f);
}

MyServices::InGameBoosterData InGameBoosterItem::CreateBoosterData() {
    // The booster may outlive this button (its routine runs on the aircraft): a gone button is skipped.
    engine::Ref<InGameBoosterItem> self(this);
    MyServices::InGameBoosterData data;
    // Each callback holds its own copy of the weak reference, never a bare this, so it stays valid
    // however long the booster keeps it.
    data.onBegin = [self] {
        if (InGameBoosterItem* item = self.Get())
            item->OnContinuousBoosterBegin();
    };
    data.onUpdate = [self](float timer) {
        if (InGameBoosterItem* item = self.Get())
            item->OnContinuousBoosterUpdate(timer);
    };
    data.onEnd = [self] {
        if (InGameBoosterItem* item = self.Get())
            item->OnContinuousBoosterEnd();
    };
    return data;
}

void InGameBoosterItem::OnContinuousBoosterBegin() {
    if (bgFillObject)
        bgFillObject->SetActive(true);
    ShowLeft(false);
    // Locked for the whole run, so the booster cannot be started again from here until
    // OnContinuousBoosterEnd.
    if (useButton)
        useButton->interactable = false;
}

void InGameBoosterItem::OnContinuousBoosterUpdate(float timer) {
    if (timerText)
        timerText->text = Helpers::TextHelper::FormatTime(timer, true);
    const MyServices::BoosterModule* module = BoosterModule();
    const float duration = module ? module->GetDuration() : 0.f;
    // Guards the division below, also when there is no module. The countdown text has been written
    // by then and still runs.
    if (duration <= 0.f)
        return;
    for (engine::ui::Image* fill : fillImages)
        if (fill)
            fill->SetFillAmount(1.f - timer / duration);
}

void InGameBoosterItem::OnContinuousBoosterEnd() {
    if (timerText)
        timerText->text.clear();
    if (bgFillObject)
        bgFillObject->SetActive(false);
    if (useButton)
        useButton->interactable = true;
    // Reads the uses again, since the count was hidden at the start and may have changed with this
    // use.
    SetupItem();
}

} // namespace UI
