#include "UI/Screens/LevelEnd/PreWinScreen.h"

#include "MyServices/Screens/ScreensService.h"
#include "UI/Shortcuts/ShortcutButton.h"
#include "engine/ui/DefaultControls.h"

namespace UI {

void PreWinScreen::Build(engine::GameObject& root) {
    using namespace engine::ui;
    root.AddComponent<RectTransform>()->Stretch();
    // A dark veil over the battle that also keeps taps from reaching what is behind.
    root.AddComponent<Image>()->color = engine::Color(0.f, 0.f, 0.f, 0.6f);
    Image* badge = Controls::Picture(root.transform(), "Badge", "icon/trophy",
                                     engine::Color(1.f, 0.8f, 0.2f, 1.f), engine::Vec2(260.f));
    RectOf(*badge)->SetAnchoredPosition({0.f, 320.f});
    Text* title = Controls::Label(root.transform(), "Title", "MISSION COMPLETE", 72, TextAnchor::MiddleCenter,
                                  {1000.f, 120.f});
    title->fontStyle = Text::FontStyle::Bold;
    RectOf(*title)->SetAnchoredPosition({0.f, 80.f});
    Button* button = Controls::PushButton(root.transform(), "ContinueButton", "Continue", {520.f, 140.f});
    RectOf(*button)->SetAnchoredPosition({0.f, -300.f});
    ShortcutButton::Mark(*button, MyServices::InputAction::Primary);
    auto* window = root.AddComponent<PreWinScreen>();
    window->continueButton = button;
}

void PreWinScreen::Initialize() {
    UIScreenAnimated::Initialize();
    if (!continueButton)
        return;
    // Once: a second tap while this window fades out would fade the win screen in afresh.
    continueButton->onClick.AddListener(LifeToken(), [this] {
        if (!_continued)
            screensService->Open(ScreenType::WinScreen);
    });
    continueButton->onClick.AddListener(LifeToken(), [this] {
        if (!_continued)
            CloseItself();
        _continued = true;
    });
}

} // namespace UI
