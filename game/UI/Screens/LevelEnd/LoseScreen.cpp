/*
 * Builds the lose window and gives its two buttons their ways out: Revive through a rewarded ad
 * and the level manager, Continue through the game state machine. Initialize finds the level
 * manager, connects the buttons and hides Revive where the level does not allow it. Both ways
 * share _leaving, and whichever sets it first shuts the other out.
 */
#include "UI/Screens/LevelEnd/LoseScreen.h"

#include "Configs/LevelConfig.h"
#include "GameplayCore/Level/LevelManager.h"
#include "Global/AdPlacement.h"
#include "Global/GlobalVariables.h"
#include "Helpers/CalculationHelper.h"
#include "Infrastructure/GameBootstrapper.h"
#include "Infrastructure/GameStateMachine.h"
#include "Infrastructure/States/LoadMenuState.h"
#include "Quillo/QuilloToolKit/Runtime/Ads/AdManager.h"
#include "Quillo/QuilloToolKit/Runtime/Core/QuilloToolKit.h"
#include "UI/Palette.h"
#include "UI/Shortcuts/ShortcutButton.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/DefaultControls.h"

namespace UI {
namespace {

using namespace engine::ui;

const engine::Color kLoseVeil{0.08f, 0.02f, 0.02f, 0.78f};
const engine::Color kContinueColor = UI::Palette::kSecondaryButton;

} // namespace

void LoseScreen::Build(engine::GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    root.AddComponent<Image>()->color = kLoseVeil;
    engine::Transform& t = root.transform();
    Image* badge = Controls::Picture(t, "Badge", "icon/times", engine::Color(1.f, 0.35f, 0.3f, 1.f),
                                     engine::Vec2(240.f));
    badge->raycastTarget = false;
    RectOf(*badge)->SetAnchoredPosition({0.f, 330.f});
    Text* title =
        Controls::Label(t, "Title", "MISSION FAILED", 72, TextAnchor::MiddleCenter, {1000.f, 120.f});
    title->fontStyle = Text::FontStyle::Bold;
    title->raycastTarget = false;
    RectOf(*title)->SetAnchoredPosition({0.f, 100.f});

    Button* revive = Controls::PushButton(t, "ReviveButton", "Revive", {560.f, 150.f});
    revive->gameObject().GetComponent<Image>()->color = UI::Palette::kAccent;
    RectOf(*revive)->SetAnchoredPosition({0.f, -200.f});
    // Relies on PushButton naming its text child "Label"; the result is used without a check.
    Text* reviveLabel = revive->transform().Find("Label")->gameObject().GetComponent<Text>();
    reviveLabel->fontSize = 56;
    reviveLabel->fontStyle = Text::FontStyle::Bold;
    // Insets the text on one side to leave space for the ad icon on the button's left.
    RectOf(*reviveLabel)->Stretch({90.f, 0.f}, {0.f, 0.f});
    Image* adIcon = Controls::Picture(revive->transform(), "AdIcon", "icon/video-camera",
                                      engine::Colors::White, engine::Vec2(70.f));
    adIcon->raycastTarget = false;
    RectOf(*adIcon)->SetAnchoredPosition({-190.f, 0.f});

    Button* proceed = Controls::PushButton(t, "ContinueButton", "Continue", {460.f, 120.f});
    ShortcutButton::Mark(*proceed, MyServices::InputAction::Primary);
    proceed->gameObject().GetComponent<Image>()->color = kContinueColor;
    RectOf(*proceed)->SetAnchoredPosition({0.f, -420.f});

    auto* window = root.AddComponent<LoseScreen>();
    window->reviveButton = revive;
    window->continueButton = proceed;
}

void LoseScreen::Initialize() {
    UIScreenAnimated::Initialize();
    _levelManager =
        engine::Ref<GameplayCore::LevelManager>(engine().FindObjectOfType<GameplayCore::LevelManager>());
    if (reviveButton)
        reviveButton->onClick.AddListener(LifeToken(), [this] { OnRevive(); });
    if (continueButton)
        continueButton->onClick.AddListener(LifeToken(), [this] { OnContinue(); });
    // Only a level won by destroying every enemy can be taken up again.
    const Configs::LevelConfig* level = _levelManager ? _levelManager->LevelConfig() : nullptr;
    // With no level manager or no level config the scenario is unknown, and the button is hidden
    // as well.
    if (reviveButton && (!level || level->scenarioType != GameplayCore::LevelScenarioType::DestroyAllEnemies))
        reviveButton->gameObject().SetActive(false);
}

// Asks for the ad without setting _leaving, so Continue still works while the ad is pending and
// Revive can be pressed again if no reward comes. The level is taken up again only from the reward
// callback.
void LoseScreen::OnRevive() {
    if (_leaving)
        return;
    auto* ads = Quillo::QuilloToolKit::Runtime::QuilloToolKit::Instance().adManager();
    if (!ads)
        return;
    // The reward can arrive after the screen is gone, so the callback holds a Ref and looks the
    // screen up again instead of keeping a raw pointer.
    engine::Ref<LoseScreen> self(this);
    ads->ShowRewardedAd(
        Global::AdPlacement::rwLoseScreenRevive,
        [self] {
            LoseScreen* screen = self.Get();
            // Once: the level manager closes this screen, and a late or repeated
            // reward finds it leaving.
            if (!screen || screen->_leaving)
                return;
            // Set before Revive, so a repeated reward or a tap on Continue does nothing from here
            // on.
            screen->_leaving = true;
            if (GameplayCore::LevelManager* manager = screen->_levelManager.Get())
                manager->Revive();
        },
        [] {});
}

// The order matters: the flag goes first, so a second tap cannot pay twice; the rewards come
// before pause saving is allowed, so a save on pause already contains them; the menu is entered
// last.
void LoseScreen::OnContinue() {
    if (_leaving)
        return;
    _leaving = true;
    // The level end saved a copy with these rewards and left pausing unable to
    // save; paying them here too keeps the live data, the next pause save and the
    // next level end's copy in step with the file.
    if (GameplayCore::LevelManager* manager = _levelManager.Get(); manager && manager->LevelRewards())
        Helpers::CalculationHelper::ClaimLevelRewards(*manager->LevelRewards());
    Global::GlobalVariables::canSaveOnAppPause = true;
    // The bootstrapper must exist by now, as its instance is used without a check.
    Infrastructure::GameBootstrapper::instance->GetGameStateMachine()->Enter<Infrastructure::LoadMenuState>(
        Infrastructure::LoadMenuStateData{false});
}

} // namespace UI
