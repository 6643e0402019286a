/*
 * Checks how the screens service opens, shows, hides, closes and looks up windows, and how it
 * finds its layers and cameras. The window tests open a recording TestWindow from a template,
 * advance the clock in fixed frames and compare its alpha, its recorded calls and the service's
 * open list. Hiding and closing differ throughout: a hidden window stays listed and can be shown
 * again, while a closed one leaves the list at once and its object follows, after the fade or with
 * the next frame.
 */
#include "ScreensFixture.h"

#include "UI/Screens/ScreensHolder.h"
#include "UI/UIRoot.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDebug.h"

using namespace screens_test;
using UI::ScreenType;

namespace {

class ScreensServiceTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        AddTemplate("WinScreen", ScreenType::WinScreen);
        AddTemplate("LoseScreen", ScreenType::LoseScreen);
        AddTemplate("InGameScreen", ScreenType::InGameScreen);
        AddTemplate("MenuBoosters", ScreenType::MenuBoosters);
        AddTemplate("MenuBaseScreen", ScreenType::MenuBaseScreen, true);
        StartService();
    }
};

TEST_F(ScreensServiceTest, OpenSpawnsUnderTheLayerAndFadesInOnTheClock) {
    int callbacks = 0;
    TestWindow* w = Open(ScreenType::WinScreen, std::make_shared<TestData>(4), [&] { ++callbacks; });
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ParentName(w), "Windows");
    // The data arrives before Initialize, so a window can build itself from it.
    EXPECT_EQ(w->calls, (std::vector<std::string>{"SetData", "Initialize"}));
    EXPECT_EQ(w->dataSet, 1);
    EXPECT_EQ(std::dynamic_pointer_cast<TestData>(w->data)->value, 4);
    EXPECT_FALSE(w->sawItselfOpen) << "the window joins the open list after its Initialize";
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(Screens().OpenedWindows(), (std::vector<UI::UIScreenAnimated*>{w}));

    EXPECT_FLOAT_EQ(Alpha(w), 0.f);
    // Half the fade, 15 of its 30 frames: the loose limits leave room for easing while still
    // ruling out a jump to either end.
    Step(kShow / 2);
    EXPECT_GT(Alpha(w), 0.1f);
    EXPECT_LT(Alpha(w), 0.99f);
    Step(kShow);
    EXPECT_FLOAT_EQ(Alpha(w), 1.f);
}

TEST_F(ScreensServiceTest, OpeningAnOpenTypeShowsTheSameWindowAgainAndIgnoresItsArguments) {
    TestWindow* w = Open(ScreenType::InGameScreen);
    EXPECT_EQ(w->dataSet, 0) << "null data never reaches OnDataSet";
    EXPECT_EQ(w->data, nullptr);
    Step(kShow * 2);
    Screens().Hide(ScreenType::InGameScreen);
    Step(kHide * 2);
    EXPECT_FLOAT_EQ(Alpha(w), 0.f);
    EXPECT_TRUE(w->gameObject().ActiveSelf()) << "a hidden window stays active and open";
    EXPECT_EQ(Screens().GetWindow(ScreenType::InGameScreen), w);

    int callbacks = 0;
    // Both the data object and the callback are new here, so a count above 0 would mean that the
    // second Open treated the window as a new one.
    EXPECT_EQ(Open(ScreenType::InGameScreen, std::make_shared<TestData>(9), [&] { ++callbacks; }), w);
    EXPECT_EQ(w->dataSet, 0);
    EXPECT_EQ(callbacks, 0);
    Step(kShow * 2);
    EXPECT_FLOAT_EQ(Alpha(w), 1.f);
    EXPECT_EQ(Screens().OpenedWindows().size(), 1u);
}

TEST_F(ScreensServiceTest, AShowDuringAHideWins) {
    TestWindow* w = Open(ScreenType::InGameScreen);
    Step(kShow * 2);
    Screens().Hide(ScreenType::InGameScreen);
    // Three frames are 0.05 s of the 0.25 s fade, so the hide is still running when the window is
    // opened again.
    Frames(3);
    Open(ScreenType::InGameScreen);
    // As long as both fades together, so a hide left running would have had time to drag the alpha
    // down.
    Step(kShow + kHide);
    EXPECT_FLOAT_EQ(Alpha(w), 1.f);
}

TEST_F(ScreensServiceTest, CloseFadesOutThenDestroysThenCallsBack) {
    TestWindow* w = Open(ScreenType::LoseScreen);
    engine::Ref<TestWindow> ref(w);
    Step(kShow * 2);
    int closed = 0;
    // The last argument picks the fade: false keeps the object alive until the fade-out ends, and
    // the callback waits for that too.
    Screens().Close(
        ScreenType::LoseScreen, true, [&] { ++closed; }, false);
    EXPECT_EQ(w->calls.back(), "OnClose");
    EXPECT_EQ(Screens().GetWindow(ScreenType::LoseScreen), nullptr) << "off the list at once";
    Step(kHide / 2);
    ASSERT_TRUE(ref) << "still visible while it fades out";
    EXPECT_GT(Alpha(w), 0.f);
    EXPECT_EQ(closed, 0);
    Step(kHide / 2 + 2 * kStep);
    EXPECT_FALSE(ref);
    EXPECT_EQ(closed, 1);

    // The type is no longer listed, so this callback must stay silent; 30 frames are twice the
    // fade-out, enough for a late call to show.
    Screens().Close(
        ScreenType::LoseScreen, true, [&] { ++closed; }, false);
    Frames(30);
    EXPECT_EQ(closed, 1) << "closing a type that is not open calls nothing back";
}

TEST_F(ScreensServiceTest, AnImmediateCloseDestroysInTheSameFrame) {
    engine::Ref<TestWindow> ref(Open(ScreenType::LoseScreen));
    bool aliveAtCallback = false;
    int closed = 0;
    Screens().Close(
        ScreenType::LoseScreen, true,
        [&] {
            ++closed;
            // The object may be no more than marked for destruction at this point, so one that is
            // marked counts as gone too.
            aliveAtCallback = ref && !ref->gameObject().IsDestroying();
        },
        true);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(aliveAtCallback) << "destroyed before the callback";
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(ScreensServiceTest, CloseAllClosesEveryWindowInSpawnOrderAtOnce) {
    std::vector<engine::Ref<TestWindow>> windows;
    std::vector<std::string> order;
    for (ScreenType t : {ScreenType::MenuBoosters, ScreenType::WinScreen, ScreenType::InGameScreen}) {
        TestWindow* w = Open(t);
        windows.emplace_back(w);
    }
    for (auto& w : windows) {
        TestWindow* raw = w.Get();
        // Drops the calls recorded while opening, so that exactly one OnClose remains to be
        // compared below.
        raw->calls.clear();
    }
    Screens().CloseAll();
    EXPECT_TRUE(Screens().OpenedWindows().empty());
    for (auto& w : windows)
        EXPECT_EQ(w->calls, std::vector<std::string>{"OnClose"});
    Frames(1);
    for (auto& w : windows)
        EXPECT_FALSE(w);
}

TEST_F(ScreensServiceTest, ABottomLayerWindowGoesBeneathTheOthersOfItsLayer) {
    TestWindow* first = Open(ScreenType::WinScreen);
    TestWindow* second = Open(ScreenType::MenuBoosters);
    TestWindow* bottom = Open(ScreenType::MenuBaseScreen);
    // Opened last but placed first: index 0 is drawn beneath its siblings, and the two earlier
    // windows move from 0 and 1 to 1 and 2.
    EXPECT_EQ(bottom->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(first->transform().GetSiblingIndex(), 1);
    EXPECT_EQ(second->transform().GetSiblingIndex(), 2);
}

TEST_F(ScreensServiceTest, LayersAreLookedUpOnceAndKeepClearOfTheBanner) {
    engine::LogCapture log;
    // No layer of the root lists this type: it goes under the root itself, with one warning.
    AddTemplate("DailyRewardScreen", ScreenType::DailyRewardsScreen);
    // Must happen before the first lookup of this type, since the result is cached, the fallback
    // to the root included.
    uiRoot->transform().Find("Popups")->gameObject().GetComponent<UI::ScreensHolder>()->windowIDs.clear();
    TestWindow* w = Open(ScreenType::DailyRewardsScreen);
    EXPECT_EQ(ParentName(w), "UIRoot");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "There is no holder for DailyRewardsScreen"));
    // An immediate close takes the window off the list, so the next Open has to spawn again and
    // ask for the layer a second time.
    Screens().Close(ScreenType::DailyRewardsScreen, true, nullptr, true);
    Open(ScreenType::DailyRewardsScreen);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << "the lookup is cached";

    auto* windows = engine::ui::RectOf(uiRoot->transform().Find("Windows")->gameObject());
    Open(ScreenType::WinScreen);
    EXPECT_FLOAT_EQ(windows->OffsetMin().y, 0.f);
    // The strip follows the flag at the next Open that spawns a window: the lower edge goes from 0
    // to 150 here and back to 0 below, with the same service.
    StaticData().GetDataHolder()->hasBanner = true;
    Open(ScreenType::LoseScreen);
    EXPECT_FLOAT_EQ(windows->OffsetMin().y, kBanner);
    EXPECT_FLOAT_EQ(windows->OffsetMin().x, 0.f);
    EXPECT_FLOAT_EQ(windows->ScreenRect().YMin(), kBanner) << "the strip of a 1080-wide canvas is 150 pixels";
    EXPECT_FLOAT_EQ(windows->OffsetMax().y, 0.f) << "the top edge stays";
    StaticData().GetDataHolder()->hasBanner = false;
    Open(ScreenType::MenuBoosters);
    EXPECT_FLOAT_EQ(windows->OffsetMin().y, 0.f);
}

TEST_F(ScreensServiceTest, LookupsFindTheFirstWindowOfATypeAsItsClass) {
    TestWindow* w = Open(ScreenType::WinScreen);
    TestWindow* found = nullptr;
    EXPECT_TRUE(Screens().TryGetWindow(ScreenType::WinScreen, found));
    EXPECT_EQ(found, w);
    engine::LogCapture log;
    OtherWindow* other = nullptr;
    // A window is listed under this type but is not an OtherWindow, so the lookup fails with a
    // null result and one logged error.
    EXPECT_FALSE(Screens().TryGetWindow(ScreenType::WinScreen, other));
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    // The variable still holds the win screen from above; a failed lookup must clear it.
    EXPECT_FALSE(Screens().TryGetWindow(ScreenType::LoseScreen, found));
    EXPECT_EQ(found, nullptr);
}

TEST_F(ScreensServiceTest, ATypeWithoutATemplateOpensNothing) {
    engine::LogCapture log;
    EXPECT_EQ(Screens().Open(ScreenType::MenuControlsScreen), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MenuControlsScreen"));
    EXPECT_EQ(Screens().SpawnScreen("NoSuchTemplate"), nullptr);
    Engine().RegisterTemplate("NotAWindow", [](engine::GameObject&) {});
    EXPECT_EQ(Screens().SpawnScreen("NotAWindow"), nullptr);
    EXPECT_TRUE(Screens().OpenedWindows().empty());
}

TEST_F(ScreensServiceTest, AWindowThatClosesItselfFadesOut) {
    engine::Ref<TestWindow> w(Open(ScreenType::WinScreen));
    Step(kShow * 2);
    w->CloseItself();
    Frames(2);
    EXPECT_TRUE(w);
    // 17 frames: the 15 of the fade-out and two to spare for the destruction.
    Step(kHide + 2 * kStep);
    EXPECT_FALSE(w);
}

TEST_F(ScreensServiceTest, TheRootIsFoundByTagAndSizedInCanvasUnits) {
    EXPECT_EQ(Screens().UIRoot(), uiRoot);
    ASSERT_NE(Screens().UIVfxRoot(), nullptr);
    EXPECT_EQ(Screens().UIVfxRoot()->name, "UITopLayer");
    ASSERT_NE(Screens().UICamera(), nullptr);
    EXPECT_EQ(Screens().UICamera()->gameObject().name, "UICamera");
    EXPECT_EQ(Screens().CanvasSize(), engine::Vec2(1080.f, 1920.f));
    EXPECT_FLOAT_EQ(Screens().AspectRatio(), 0.5625f);
}

TEST_F(ScreensTest, EveryScreenTypeHasItsLayerAndTheDumpShowsThem) {
    StartService();
    engine::LogCapture log;
    // Relies on the enum running from 0 without gaps and on PauseScreen being its last value; a
    // type placed after it would not be checked.
    for (int v = 0; v <= static_cast<int>(ScreenType::PauseScreen); ++v) {
        const auto type = static_cast<ScreenType>(v);
        engine::Transform* layer = Screens().GetWindowHolder(type);
        ASSERT_NE(layer, nullptr);
        // The root is the fallback for a type that no layer lists, so getting it back means the
        // type was left out of the layers.
        EXPECT_NE(&layer->gameObject(), uiRoot) << engine::json::EnumName(type);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    Frames(1);
    const std::string dump = engine::ui::DumpWidgetTree(Engine());
    EXPECT_NE(dump.find("UIRoot [0,0 1080x1920] Canvas("), std::string::npos) << dump;
    EXPECT_NE(dump.find("\n  Hud [0,0 1080x1920] ScreensHolder(AircraftScreen, InGameScreen)"),
              std::string::npos)
        << dump;
    for (const UI::UILayer& layer : UI::UIRootLayers())
        EXPECT_NE(dump.find("\n  " + layer.name + " ["), std::string::npos) << layer.name;
    EXPECT_NE(dump.find("\n  UITopLayer ["), std::string::npos) << dump;
}

} // namespace

// The rig moves the scene camera after LateUpdate; the UI camera must carry that very pose before the
// frame is drawn, or aim rays and off-screen arrows read the camera of the frame before.
TEST_F(ScreensServiceTest, TheUICameraHasTheMainCamerasPoseOfTheSameFrame) {
    // Moves the rig 3 units every frame, so a camera one frame behind would be off by 3 and not by
    // a rounding error.
    struct Dolly : engine::Component {
        void Update() override { transform().localPosition.x += 3.f; }
    };
    engine::GameObject* main = Engine().CreateGameObject("Main Camera");
    main->tag = "MainCamera";
    main->AddComponent<engine::Camera>();
    // A cut takes the rig's pose at once; a blend could leave the main camera short of the rig and
    // break the exact comparison.
    main->AddComponent<engine::CameraBrain>()->defaultBlend.style = engine::CameraBlendStyle::Cut;
    engine::GameObject* rig = Engine().CreateGameObject("Rig");
    rig->AddComponent<engine::VirtualCamera>()->fieldOfView = 40.f;
    rig->AddComponent<Dolly>();
    // The tilt makes the ray directions depend on the copied rotation as well as on the position.
    rig->transform().SetEulerAngles(engine::Vec3(30.f, 0.f, 0.f));
    engine::Camera* ui = Screens().UICamera();
    ASSERT_NE(ui, nullptr);
    for (int frame = 0; frame < 4; ++frame) {
        Frames(1);
        SCOPED_TRACE(frame);
        EXPECT_EQ(main->transform().Position(), rig->transform().Position());
        EXPECT_EQ(ui->transform().Position(), main->transform().Position());
        EXPECT_FLOAT_EQ(ui->fieldOfView, 40.f);
        const engine::Vec2 centre = engine::RenderSystem::Of(Engine()).ScreenSize() * 0.5f;
        const engine::Ray seen = main->GetComponent<engine::Camera>()->ScreenPointToRay(centre);
        const engine::Ray aimed = ui->ScreenPointToRay(centre);
        EXPECT_LT(glm::length(seen.origin - aimed.origin), 1e-4f);
        EXPECT_LT(glm::length(seen.direction - aimed.direction), 1e-4f);
    }
}
