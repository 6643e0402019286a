/*
 * Drives the consent window by simulated touch and by direct calls, checking which links reach the
 * browser and when the window closes. The fixture replaces the browser's opener with one that only
 * notes the address, so no test opens a real page. Taps are queued on a scripted pointer and take
 * effect as frames run.
 */
#include "ToolkitTestSupport.h"

#include "Quillo/QuilloToolKit/Runtime/Consent/UserConsentUI.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Browser.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIAutomation.h"

using namespace Quillo::QuilloToolKit::Runtime;

namespace {

class UserConsentUITest : public toolkit_testing::ToolkitTest {
protected:
    UserConsentUITest() {
        engine::RenderSystem::Of(*engine).SetScreenSize(1080, 1920);
        // Returning true reports the page as opened, so the window follows its success path.
        engine::Browser::SetOpenerForTests([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // The opener captures this fixture, so it must be removed before the fixture is gone.
    ~UserConsentUITest() override { engine::Browser::SetOpenerForTests(nullptr); }
    void Tap(const std::string& path) {
        ASSERT_TRUE(engine::ui::Automation::TapWidget(*engine, driver, path)) << path;
        // A tap spans several frames; the extra frame after the loop lets the window react to the
        // release.
        while (!driver.Idle())
            engine->RunFrame(1.f / 60.f);
        engine->RunFrame(1.f / 60.f);
    }

    // Safe to initialise from the engine here, because the base fixture's members are built first.
    engine::ScriptedInput& driver =
        engine::ScriptedInput::Attach(*engine, engine::ScriptedInput::Pointer::Touch);
    std::vector<std::string> opened;
};

TEST_F(UserConsentUITest, ThePolicyOpensInTheBrowserAndContinueClosesTheWindowOnce) {
    engine->RegisterScene("Other", [](engine::Engine& e) { e.CreateGameObject("Thing"); });
    int continued = 0;
    ASSERT_NE(UserConsentUI::Open(*engine, [&] { ++continued; }), nullptr);
    engine->LoadScene("Other");
    engine->RunFrame(1.f / 60.f);
    EXPECT_EQ(engine::ui::Automation::WidgetText(*engine, "UserConsentUI/Panel/Link"),
              "https://quillo.games/privacy-policy")
        << "the window survives scene changes";

    Tap("UserConsentUI/Panel/PrivacyPolicy");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://quillo.games/privacy-policy"}));
    EXPECT_NE(engine->Find("UserConsentUI"), nullptr) << "the policy leaves the window open";

    Tap("UserConsentUI/Panel/Continue");
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(engine->Find("UserConsentUI"), nullptr);
}

TEST_F(UserConsentUITest, OnlyWebLinksAreOpened) {
    // Three entries have a scheme other than a web one; the third has an accepted scheme but
    // contains a space.
    for (const char* link :
         {"javascript:alert(1)", "file:///etc/passwd", "https://ok.example/x y", "ftp://a/b"}) {
        SCOPED_TRACE(link);
        UserConsentUI* window = UserConsentUI::Open(*engine, nullptr);
        ASSERT_NE(window, nullptr);
        // Replaces the link given by Open and leaves no continue callback, so Continue below must
        // also work without one.
        window->SetUp(link, nullptr);
        engine::LogCapture log;
        window->OnPrivacyPolicyPressed();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "refused"));
        window->OnContinuePressed();
        // Lets the closed window disappear before the next link opens a new one.
        engine->RunFrame(1.f / 60.f);
    }
    EXPECT_TRUE(opened.empty());
}

} // namespace
