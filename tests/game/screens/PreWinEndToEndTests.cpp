/*
 * Drives the real pre-win window from opening to closing with scripted touches and checks that its
 * button leads on to the win screen. Each test opens the window, steps the engine past the fade-in
 * and taps the button by its widget path. The win screen is a stub template here, so what counts
 * is which windows the service lists a few frames after the tap.
 */
#include "ScreensFixture.h"

#include "UI/Screens/LevelEnd/PreWinScreen.h"
#include "UI/WindowTemplates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIAutomation.h"

using namespace screens_test;
using UI::ScreenType;

namespace {

constexpr const char* kContinue = "UIRoot/Windows/PreWinScreen/ContinueButton";

class PreWinTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        UI::RegisterWindowTemplates(Engine());
        // The window's own template comes from RegisterWindowTemplates, so just its config entry
        // is added here; AddTemplate does both for the stub.
        Config().screensConfig.screens.push_back({ScreenType::PreWinScreen, "PreWinScreen"});
        AddTemplate("WinScreen", ScreenType::WinScreen);
        StartService();
    }
};

TEST_F(PreWinTest, TappingContinueOpensTheWinScreenAndClosesThePreWinScreen) {
    engine::Ref<UI::UIScreenAnimated> preWin(Screens().Open(ScreenType::PreWinScreen));
    ASSERT_TRUE(preWin);
    Step(kShow + 0.1f);
    ASSERT_TRUE(engine::ui::Automation::IsReachable(Engine(), kContinue));
    EXPECT_EQ(engine::ui::Automation::WidgetText(Engine(), kContinue), "Continue");

    ASSERT_TRUE(engine::ui::Automation::TapWidget(Engine(), *driver, kContinue));
    // The tap takes two frames: after the first the win screen must still be missing, after the
    // second it is listed and the pre-win screen is not.
    Frames(1);
    EXPECT_EQ(Screens().GetWindow(ScreenType::WinScreen), nullptr) << "a press alone opens nothing";
    Frames(1);
    ASSERT_NE(Screens().GetWindow(ScreenType::WinScreen), nullptr);
    EXPECT_EQ(Screens().GetWindow(ScreenType::PreWinScreen), nullptr);
    EXPECT_TRUE(preWin) << "the pre-win screen fades out first";
    Step(kHide + 0.1f);
    EXPECT_FALSE(preWin);
    EXPECT_EQ(Screens().OpenedWindows().size(), 1u);
}

TEST_F(PreWinTest, AFadedInWindowBehindAnotherDoesNotTakeTheTap) {
    Screens().Open(ScreenType::PreWinScreen);
    Step(kShow + 0.1f);
    // A full-screen window of a later layer covers the button.
    Engine().RegisterTemplate("Cover", [](engine::GameObject& root) {
        root.AddComponent<engine::ui::RectTransform>()->Stretch();
        // Fully transparent, yet it still has to block the tap.
        root.AddComponent<engine::ui::Image>()->color = engine::Colors::Clear;
        root.AddComponent<TestWindow>(ScreenType::DailyRewardsScreen);
    });
    Config().screensConfig.screens.push_back({ScreenType::DailyRewardsScreen, "Cover"});
    Screens().Open(ScreenType::DailyRewardsScreen);
    Step(kShow + 0.1f);
    EXPECT_FALSE(engine::ui::Automation::IsReachable(Engine(), kContinue));
    engine::ui::Automation::TapWidget(Engine(), *driver, kContinue);
    // One frame more than a working tap needs, so a late opening would show here too.
    Frames(3);
    EXPECT_EQ(Screens().GetWindow(ScreenType::WinScreen), nullptr);

    // Once the cover has faded out it no longer takes touches.
    Screens().Hide(ScreenType::DailyRewardsScreen);
    Step(kHide + 0.1f);
    engine::ui::Automation::TapWidget(Engine(), *driver, kContinue);
    Frames(3);
    EXPECT_NE(Screens().GetWindow(ScreenType::WinScreen), nullptr);
}

} // namespace
