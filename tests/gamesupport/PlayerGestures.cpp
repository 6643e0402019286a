/*
 * Helpers that act as a player on a running harness: reach the menu, tap widgets and sit through
 * an advertisement. BootIntoMenu comes first, since it supplies the input driver the tapping
 * helpers need. A failed assertion ends the helper but not the calling test.
 */
#include "PlayerGestures.h"

#include "Infrastructure/States/MenuState.h"
#include "engine/ui/UIAutomation.h"

#include <gtest/gtest.h>

namespace testing_support {

namespace Automation = engine::ui::Automation;

void BootIntoMenu(GameHarness& game, engine::ScriptedInput*& driver, const std::string& readyWidget,
                  engine::ScriptedInput::Pointer pointer) {
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntilState<Infrastructure::MenuState>(5.f));
    // The caller's pointer is set here, so it keeps its old value if booting or reaching the menu
    // failed.
    driver = &engine::ScriptedInput::Attach(game.Engine(), pointer);
    ASSERT_TRUE(game.StepUntil([&] { return Automation::IsReachable(game.Engine(), readyWidget); }, 10.f))
        << readyWidget;
}

void TapReachable(GameHarness& game, engine::ScriptedInput& driver, const std::string& path) {
    ASSERT_TRUE(Automation::IsReachable(game.Engine(), path)) << path;
    ASSERT_TRUE(Automation::TapWidget(game.Engine(), driver, path)) << path;
    // Gives the game a few frames to respond to the tap.
    game.StepFrames(3);
}

void PressForAdvertisement(GameHarness& game, engine::ScriptedInput& driver, const std::string& path) {
    ASSERT_TRUE(game.StepUntil(
        [&] {
            // The window is looked for before tapping, so no further tap is sent once it is open.
            // Until then each frame taps again and ignores the result, because the button may not
            // react yet.
            if (game.Engine().Find("AdWindow"))
                return true;
            Automation::TapWidget(game.Engine(), driver, path);
            return false;
        },
        60.f))
        << path;
}

void WaitForAdvertisementReward(GameHarness& game) {
    ASSERT_TRUE(game.StepUntil(
        [&] { return Automation::WidgetText(game.Engine(), "AdWindow/Countdown") == "Reward earned"; },
        60.f));
}

bool WidgetShown(GameHarness& game, const std::string& path) {
    return Automation::WidgetScreenPoint(game.Engine(), path).has_value();
}

} // namespace testing_support
