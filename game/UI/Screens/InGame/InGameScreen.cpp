#include "UI/Screens/InGame/InGameScreen.h"

#include "Configs/MainGameConfig.h"
#include "Data/DataHolder.h"
#include "GameplayCore/Aircrafts/Aircraft.h"
#include "GameplayCore/Destruction/DestroyableObject.h"
#include "GameplayCore/Level/LevelManager.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Boosters/BoostersService.h"
#include "MyServices/Input/InputService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "MyServices/Tutorials/TutorialHand.h"
#include "MyServices/Tutorials/TutorialObject.h"
#include "MyServices/Tutorials/TutorialsService.h"
#include "UI/Misc/HandedLayout.h"
#include "UI/Misc/WorldPointTracker.h"
#include "UI/Screens/InGame/InGameBoosterItem.h"
#include "UI/Screens/InGame/InGameScreenData.h"
#include "UI/Screens/InGame/IncomingFireMarker.h"
#include "UI/Screens/InGame/OperationTextTyper.h"
#include "UI/Screens/InGame/TargetsLocator.h"
#include "UI/Shortcuts/DesktopControls.h"
#include "UI/Shortcuts/ShortcutButton.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/json/Enum.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Layout.h"

namespace UI {
namespace {

using namespace engine::ui;

// Arrows keep clear of the cockpit's bars at the top and bottom of the screen: at the top, of the row of
// the health bar and the pause button (down to 420 points), so an arrow there never covers either.
constexpr engine::Vec2 kBoundsInsetMin{70.f, 330.f};
constexpr engine::Vec2 kBoundsInsetMax{-70.f, -460.f};
constexpr float kTutorialHandInset = 160.f;
constexpr float kTutorialHandBottomInset = 350.f;
const engine::Color kShieldTint{0.35f, 0.75f, 1.f, 0.16f};
const engine::Color kBriefingColor{0.65f, 1.f, 0.7f, 1.f};
const engine::Color kPauseButtonColor{0.07f, 0.09f, 0.13f, 0.75f};
constexpr engine::Vec2 kPauseButtonSize{130.f, 130.f};

} // namespace

void InGameScreen::Build(engine::GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    engine::Transform& t = root.transform();

    // The shield: the whole view tinted, with its badge at the top.
    engine::GameObject* shield = Controls::Element(t, "Shield");
    RectOf(*shield)->Stretch();
    Image* tint = shield->AddComponent<Image>();
    tint->color = kShieldTint;
    tint->raycastTarget = false;
    Image* badge = Controls::Picture(shield->transform(), "ShieldIcon", "icon/shield",
                                     engine::Color(0.6f, 0.9f, 1.f, 0.9f), engine::Vec2(120.f));
    badge->raycastTarget = false;
    RectOf(*badge)->Place({0.5f, 1.f}, {0.5f, 1.f}, {0.f, -300.f}, engine::Vec2(120.f));
    shield->SetActive(false);

    engine::GameObject* locatorObject = Controls::Element(t, "TargetsLocator");
    RectOf(*locatorObject)->Stretch();
    engine::GameObject* bounds = Controls::Element(locatorObject->transform(), "Bounds");
    RectOf(*bounds)->Stretch(kBoundsInsetMin, kBoundsInsetMax);
    auto* locator = locatorObject->AddComponent<TargetsLocator>();
    // The incoming-fire warning runs along the same edge as the targets' arrows.
    engine::GameObject* fireObject = Controls::Element(t, "IncomingFire");
    RectOf(*fireObject)->Stretch();
    auto* fire = fireObject->AddComponent<IncomingFireMarker>();
    fire->bounds = RectOf(*bounds);
    fire->keepClearOfArrows = locator;
    locator->hintMovingBounds = RectOf(*bounds);

    // Booster buttons stand in a column at the left edge, above the cockpit's
    // bottom bar.
    engine::GameObject* boosters = Controls::Element(t, "Boosters", {190.f, 600.f});
    RectOf(*boosters)->Place({0.f, 0.f}, {0.f, 0.f}, {30.f, 420.f}, {190.f, 600.f});
    auto* column = boosters->AddComponent<VerticalLayoutGroup>();
    column->spacing = 24.f;
    column->childAlignment = TextAnchor::LowerCenter;
    column->childForceExpandWidth = false;
    column->childForceExpandHeight = false;
    // Left-handed players have the column at the right edge, opposite the fire button.
    root.AddComponent<HandedLayout>()->Add(RectOf(*boosters));

    // Close under the aim mark, and narrow enough that its words stay clear of the fire button beside it
    // on an upright screen (at 44 points the end of the line ran onto the button).
    engine::GameObject* hint = Controls::Element(t, "TouchTutorial", {600.f, 300.f});
    RectOf(*hint)->SetAnchoredPosition({0.f, -210.f});
    Image* finger = Controls::Picture(hint->transform(), "Finger", "icon/hand-pointer-o",
                                      engine::Colors::White, engine::Vec2(130.f));
    finger->raycastTarget = false;
    RectOf(*finger)->SetAnchoredPosition({0.f, 45.f});
    Text* hintText = Controls::Label(hint->transform(), "HintText", "Hold and drag to aim", 34,
                                     TextAnchor::MiddleCenter, {600.f, 60.f});
    hintText->raycastTarget = false;
    RectOf(*hintText)->SetAnchoredPosition({0.f, -75.f});
    hint->SetActive(false);

    engine::GameObject* briefing = Controls::Element(t, "OperationText", {900.f, 220.f});
    // Below the cockpit's health bar.
    RectOf(*briefing)->Place({0.f, 1.f}, {0.f, 1.f}, {50.f, -430.f}, {900.f, 220.f});
    auto* typer = briefing->AddComponent<OperationTextTyper>();
    for (int i = 0; i < 4; ++i) {
        Text* line = Controls::Label(briefing->transform(), "Line" + std::to_string(i), "", i == 0 ? 44 : 34,
                                     TextAnchor::MiddleLeft, {900.f, 52.f});
        line->color = kBriefingColor;
        line->fontStyle = i == 0 ? Text::FontStyle::Bold : Text::FontStyle::Normal;
        line->horizontalOverflow = Text::HorizontalWrap::Overflow;
        line->raycastTarget = false;
        RectOf(*line)->Place({0.f, 1.f}, {0.f, 1.f}, {0.f, -i * 54.f}, {900.f, 52.f});
        typer->texts.push_back(line);
    }

    // Draws nothing: the tutorial's hand comes to it.
    engine::GameObject* tutorialTarget = Controls::Element(t, "TutorialTarget", engine::Vec2(0.f));
    auto* tracker = tutorialTarget->AddComponent<WorldPointTracker>();
    // A target off the screen holds the hand where all of it shows: its ring spreads round the fingertip,
    // the hand hangs below it and to the right, and the advertisement strip covers the bottom.
    tracker->heldInset = kTutorialHandInset;
    tracker->heldBottomInset = kTutorialHandBottomInset;
    // The hand stays off the cockpit's health bar and pause button, the briefing's words and the booster
    // buttons, as the arrows do: it points at the enemy from beside them.
    tracker->keepClear = [arrows = engine::Ref<TargetsLocator>(locator)](engine::Vec2 point,
                                                                         const Rect& within) {
        return arrows ? arrows->KeepMarkerClear(point, MyServices::TutorialHand::Reach(), within) : point;
    };
    MyServices::TutorialObject::Mark(*tutorialTarget, MyServices::TutorialType::KillEnemy, 0, true);

    // Top right, level with the cockpit's health bar.
    Button* pause = Controls::PushButton(t, "PauseButton", "", kPauseButtonSize, "shape/circle");
    pause->gameObject().GetComponent<Image>()->color = kPauseButtonColor;
    RectOf(*pause)->Place({1.f, 1.f}, {1.f, 1.f}, {-50.f, -290.f}, kPauseButtonSize);
    Image* pauseIcon = Controls::Picture(pause->transform(), "Icon", "icon/pause", engine::Colors::White,
                                         engine::Vec2(60.f));
    pauseIcon->raycastTarget = false;
    ShortcutButton::Mark(*pause, MyServices::InputAction::Pause, true, {0.f, 0.f});

    auto* window = root.AddComponent<InGameScreen>();
    window->pauseButton = pause;
    window->tutorialTarget = tracker;
    window->targetsLocator = locator;
    window->boosterItemsHolder = boosters;
    window->shieldObject = shield;
    window->touchTutorial = hint;
    window->operationTextTyper = typer;
    locator->keepClearOf = typer;
    locator->keepClearOfButtons = RectOf(*boosters);
}

void InGameScreen::OnDataSet(std::shared_ptr<ScreenData> dataToSet) {
    screenData = std::dynamic_pointer_cast<InGameScreenData>(dataToSet);
}

void InGameScreen::Initialize() {
    UIScreenAnimated::Initialize();
    auto& services = Infrastructure::AllServices::Container();
    _inputService = services.Single<MyServices::InputService>();
    const Data::DataHolder* holder = dataService ? dataService->GetDataHolder() : nullptr;
    const Configs::MainGameConfig* config = dataService ? dataService->GetMainGameConfig() : nullptr;
    const int level = holder ? holder->currentLevelCounter : 0;

    if (config && level >= config->tutorialsConfig.boostersEnablingLevel)
        SpawnBoosterItems();
    if (targetsLocator)
        targetsLocator->Init(screenData ? screenData->targets : nullptr);
    SetupTutorialTarget();
    if (pauseButton)
        pauseButton->onClick.AddListener(LifeToken(), [this] {
            if (screensService)
                DesktopControls::TryPause(*screensService);
        });

    // The booster modules live for the whole run; once this window is gone the
    // events skip these listeners, so they are never removed.
    auto* boosters = services.Single<MyServices::BoostersService>();
    if (MyServices::BoosterModule* shield =
            boosters ? boosters->GetBoosterModule(MyServices::BoosterType::Shield) : nullptr) {
        shield->onBegin.AddListener(LifeToken(), [this] {
            if (shieldObject)
                shieldObject->SetActive(true);
        });
        shield->onEnd.AddListener(LifeToken(), [this] {
            if (shieldObject)
                shieldObject->SetActive(false);
        });
    }

    // The first level shows the hint at once and no briefing.
    if (level > 1) {
        _touchTutorialTimer = kTouchTutorialDelay;
        if (operationTextTyper)
            operationTextTyper->Init();
    }
    _hasTouchTutorial = level <= kTouchTutorialLastLevel;
    if (_inputService)
        _touchListener =
            _inputService->OnTouched.AddListener(LifeToken(), [this] { ResetTouchTutorTimer(); });
}

void InGameScreen::SpawnBoosterItems() {
    auto* boosters = Infrastructure::AllServices::Container().Single<MyServices::BoostersService>();
    if (!boosters || !boosterItemsHolder)
        return;
    for (const Data::BoosterEntity* entity : boosters->GetActiveBoostersEntities()) {
        engine::GameObject* spawned = engine().Instantiate(boosterItemPref, &boosterItemsHolder->transform());
        auto* item = spawned ? spawned->GetComponent<InGameBoosterItem>() : nullptr;
        if (!item) {
            engine::Log::Error("The booster button template '{0}' makes no booster button", boosterItemPref);
            if (spawned)
                engine().Destroy(spawned);
            return;
        }
        // Named after the booster, so paths such as "Boosters/Shield" reach the
        // button.
        spawned->name = std::string(engine::json::EnumName(entity->boosterType));
        item->Init(entity->boosterType);
        // Keys 1 to 3 (and their controller buttons) follow the buttons' order.
        if (auto* shortcut =
                item->useButton ? item->useButton->gameObject().GetComponent<ShortcutButton>() : nullptr)
            shortcut->actions = {MyServices::BoosterAction(static_cast<int>(_spawnedBoosterItems.size()))};
        engine::Log::Info("Active booster: {0}", engine::json::EnumName(entity->boosterType));
        _spawnedBoosterItems.push_back(item);
    }
}

void InGameScreen::SetupTutorialTarget() {
    if (!tutorialTarget)
        return;
    // The enemy nearest the aircraft, over the water: the one a new player reaches first. Without an
    // aircraft, the first listed.
    const auto* level = engine().FindObjectOfType<GameplayCore::LevelManager>();
    const GameplayCore::Aircraft* aircraft = level ? level->LocalAircraft() : nullptr;
    const engine::Vec3 from = aircraft ? aircraft->transform().Position() : engine::Vec3(0.f);
    GameplayCore::DestroyableObject* first = nullptr;
    float nearest = 0.f;
    if (screenData && screenData->targets)
        for (const auto& handle : *screenData->targets) {
            GameplayCore::DestroyableObject* target = handle.Get();
            if (!target || target->TeamType() != GameplayCore::TeamType::Enemy || target->WasDestroyed())
                continue;
            const engine::Vec3 at = target->transform().Position();
            const float distance = glm::length(engine::Vec2(at.x - from.x, at.z - from.z));
            if (!first || (aircraft && distance < nearest)) {
                first = target;
                nearest = distance;
            }
        }
    if (!first) {
        tutorialTarget->gameObject().SetActive(false);
        return;
    }
    // The middle of its target volume, not its foot.
    engine::BoxCollider* body = first->targetBody.Get();
    tutorialTarget->Track(body ? &body->gameObject() : &first->gameObject());
    engine::Ref<engine::GameObject> marker(&tutorialTarget->gameObject());
    first->Destroyed.AddListener(LifeToken(), [marker] {
        // The step is done as the target goes; the marker goes with it.
        auto* tutorials = Infrastructure::AllServices::Container().Single<MyServices::TutorialsService>();
        if (tutorials && tutorials->IsStepAndType(MyServices::TutorialType::KillEnemy, 0))
            tutorials->MoveToNextStep(false);
        if (engine::GameObject* object = marker.Get())
            object->SetActive(false);
    });
}

void InGameScreen::ResetTouchTutorTimer() {
    _touchTutorialTimer = kTouchTutorialDelay;
}

void InGameScreen::OnClose() {
    if (_inputService && _touchListener)
        _inputService->OnTouched.RemoveListener(_touchListener);
    _touchListener = 0;
}

void InGameScreen::Update() {
    WaitForTouchTutorial();
}

void InGameScreen::WaitForTouchTutorial() {
    if (!_hasTouchTutorial)
        return;
    _touchTutorialTimer -= engine().time().deltaTime;
    if (_touchTutorialTimer < 0.f && !_isTouchTutorialActive) {
        _isTouchTutorialActive = true;
        engine::StartCoroutine(*this, TouchTutorialRoutine());
    }
}

engine::Routine InGameScreen::TouchTutorialRoutine() {
    if (touchTutorial)
        touchTutorial->SetActive(true);
    // Named, not a temporary of the co_await: GCC 12 destroys such temporaries twice.
    engine::WaitUntil touched{[this] { return _inputService && _inputService->IsHold(); }};
    co_await touched;
    _touchTutorialTimer = kTouchTutorialDelay;
    if (touchTutorial)
        touchTutorial->SetActive(false);
    _isTouchTutorialActive = false;
}

} // namespace UI
