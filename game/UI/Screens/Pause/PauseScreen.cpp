#include "UI/Screens/Pause/PauseScreen.h"

#include "GameplayCore/Level/LevelManager.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Audio/AudioService.h"
#include "MyServices/Tutorials/TutorialHand.h"
#include "UI/Misc/SettingsPanel.h"
#include "UI/Palette.h"
#include "UI/Shortcuts/ShortcutButton.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/DefaultControls.h"

namespace UI {

void PauseScreen::Build(engine::GameObject& root) {
    using namespace engine::ui;
    root.AddComponent<RectTransform>()->Stretch();
    // A veil over the battle that also keeps taps from reaching the cockpit behind it.
    root.AddComponent<Image>()->color = engine::Color(0.f, 0.02f, 0.05f, 0.7f);
    Image* icon = Controls::Picture(root.transform(), "Icon", "icon/pause",
                                    engine::Color(1.f, 1.f, 1.f, 0.9f), engine::Vec2(180.f));
    icon->raycastTarget = false;
    RectOf(*icon)->SetAnchoredPosition({0.f, 330.f});
    Text* title =
        Controls::Label(root.transform(), "Title", "PAUSED", 80, TextAnchor::MiddleCenter, {1000.f, 130.f});
    title->fontStyle = Text::FontStyle::Bold;
    title->raycastTarget = false;
    RectOf(*title)->SetAnchoredPosition({0.f, 150.f});

    Button* resume = Controls::PushButton(root.transform(), "ResumeButton", "Resume", {560.f, 150.f});
    RectOf(*resume)->SetAnchoredPosition({0.f, -60.f});
    // Enter, Esc, a controller's A, B and Start all lead back into the battle.
    ShortcutButton::Mark(*resume, {MyServices::InputAction::Primary, MyServices::InputAction::Back}, true);
    // The way out of a battle the player no longer wants to fight, or cannot win: it ends as a loss.
    Button* leave = Controls::PushButton(root.transform(), "LeaveButton", "Leave operation", {560.f, 120.f});
    leave->gameObject().GetComponent<Image>()->color = Palette::kSecondaryButton;
    RectOf(*leave)->SetAnchoredPosition({0.f, -250.f});

    // The sound and music switches and the player's settings: the menu's panel, which slides on the
    // unscaled clock. Like the menu's, it sits at the top right, so its two columns hang down into the
    // screen; centred, the wide one would stick out at the left of an upright screen.
    SettingsPanel* settings = SettingsPanel::Build(root.transform());
    RectOf(*settings)->Place({1.f, 1.f}, {0.5f, 0.5f},
                             {-(SettingsPanel::kSize * 0.5f + 30.f), -(SettingsPanel::kSize * 0.5f + 30.f)},
                             engine::Vec2(SettingsPanel::kSize));

    auto* window = root.AddComponent<PauseScreen>();
    window->resumeButton = resume;
    window->leaveButton = leave;
    window->unscaledFades = true;
}

void PauseScreen::Initialize() {
    engine::Time& clock = engine().time();
    _resumeTimeScale = clock.timeScale;
    clock.timeScale = 0.f;
    _holdsClock = true;
    if (auto* audio = Infrastructure::AllServices::Container().Single<MyServices::AudioService>())
        audio->HoldGameSounds(true);
    for (MyServices::TutorialHand* hand : engine().FindObjectsOfType<MyServices::TutorialHand>()) {
        hand->gameObject().SetActive(false);
        _hiddenHands.emplace_back(&hand->gameObject());
    }
    engine::Log::Info("Game paused");
    UIScreenAnimated::Initialize();
    if (resumeButton)
        resumeButton->onClick.AddListener(LifeToken(), [this] { Resume(); });
    if (leaveButton)
        leaveButton->onClick.AddListener(LifeToken(), [this] { Leave(); });
}

void PauseScreen::Leave() {
    if (_resumed)
        return;
    _resumed = true;
    // The clock runs again before the level ends, so the lose screen's fades and the level's last
    // routines go on as after any loss.
    ReleaseClock();
    CloseItself();
    auto* level = engine().FindObjectOfType<GameplayCore::LevelManager>();
    if (!level || !level->IsLevel())
        return;
    engine::Log::Info("Operation abandoned");
    level->EndLevel(false);
}

void PauseScreen::Resume() {
    // Once: a second press while the overlay fades out would close it twice.
    if (_resumed)
        return;
    _resumed = true;
    CloseItself();
}

void PauseScreen::OnClose() {
    ReleaseClock();
}

void PauseScreen::OnDestroy() {
    // Torn down without a close (the engine ends): the clock must not stay stopped.
    ReleaseClock();
}

void PauseScreen::ReleaseClock() {
    if (!_holdsClock)
        return;
    _holdsClock = false;
    engine().time().timeScale = _resumeTimeScale;
    if (auto* audio = Infrastructure::AllServices::Container().Single<MyServices::AudioService>())
        audio->HoldGameSounds(false);
    for (auto& hand : _hiddenHands)
        if (engine::GameObject* object = hand.Get(); object && !object->IsDestroying())
            object->SetActive(true);
    _hiddenHands.clear();
    engine::Log::Info("Game resumed");
}

} // namespace UI
