/*
 * Switches night vision on and off in a small engine scene and checks the sun, ambient colour,
 * post-processing and render scale after the presses. A scene is built and stepped for one frame,
 * then the service is told to look up its references, and from there ChangeNightVision acts on
 * them. The service instance stays the same from one level to the next, so state it remembers must
 * be renewed or put back at each lookup. The last test follows a press into the tutorials service.
 */
#include "MyServices/NightVision/NightVisionService.h"
#include "MyServices/Screens/ScreensService.h"
#include "MyServices/Tutorials/TutorialObject.h"
#include "MyServices/Tutorials/TutorialsService.h"
#include "ProgressionFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"

namespace progression_test {
namespace {

class NightVisionTest : public ProgressionTest {
protected:
    void SetUp() override {
        // The base call creates the engine and the container that the following lines depend on.
        ProgressionTest::SetUp();
        RegisterProgressionServices();
        nightVision = Get<MyServices::NightVisionService>();
        render = &engine::RenderSystem::Of(Engine());
    }
    // A level scene: a sun and a main camera.
    void EnterLevel(float sunIntensity, engine::Color ambient) {
        sun = Engine().CreateGameObject("Sun")->AddComponent<engine::Light>();
        sun->intensity = sunIntensity;
        auto* cameraObject = Engine().CreateGameObject("Main Camera");
        cameraObject->tag = "MainCamera";
        camera = cameraObject->AddComponent<engine::Camera>();
        // Turned on here so that a test can see the service turn it off during the lookup.
        camera->renderPostProcessing = true;
        render->ambientLight = ambient;
        StepFrames(1);
        // This comes last because the sun, the camera and the ambient colour must already be in
        // place when the service looks at the scene.
        nightVision->FindReferencesInGameScene();
    }
    // Afterwards sun and camera point at destroyed components and must be reassigned before use.
    // The render system keeps its ambient colour and scale, and the service is not told that the
    // level ended.
    void LeaveLevel() {
        Engine().DestroyImmediate(&sun->gameObject());
        Engine().DestroyImmediate(&camera->gameObject());
    }
    // None of these pointers own anything: the service belongs to the container, the rest to the
    // engine.
    MyServices::NightVisionService* nightVision = nullptr;
    engine::RenderSystem* render = nullptr;
    engine::Light* sun = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(NightVisionTest, ALevelStartsWithItOffAndTogglingTwiceRestoresTheScene) {
    const engine::Color dusk{0.3f, 0.25f, 0.2f, 1.f};
    EnterLevel(1.2f, dusk);
    EXPECT_FALSE(nightVision->NightVisionState());
    EXPECT_FALSE(camera->renderPostProcessing) << "entering a level switches post-processing off";

    nightVision->ChangeNightVision();
    EXPECT_TRUE(nightVision->NightVisionState());
    EXPECT_TRUE(camera->renderPostProcessing);
    EXPECT_FLOAT_EQ(render->RenderScale(), 0.75f);
    // The dimmed sun is a fixed 0.3, not a share of the level's own value: here it starts from
    // 1.2, in the next test from 0.8.
    EXPECT_FLOAT_EQ(sun->intensity, 0.3f);
    EXPECT_EQ(render->ambientLight, engine::Color(1.f, 1.f, 1.f, 1.f));

    nightVision->ChangeNightVision();
    EXPECT_FALSE(camera->renderPostProcessing);
    EXPECT_FLOAT_EQ(render->RenderScale(), 0.9f);
    // The sun and ambient values come back from what the service remembered, whereas the render
    // scale returns to 0.9.
    EXPECT_FLOAT_EQ(sun->intensity, 1.2f);
    EXPECT_EQ(render->ambientLight, dusk);
}

TEST_F(NightVisionTest, TheNextLevelStartsOffAfterALevelEndedWithItOn) {
    const engine::Color first{0.2f, 0.2f, 0.3f, 1.f};
    EnterLevel(1.f, first);
    // Left on, so the white ambient colour and the 0.75 scale are still in the render system when
    // the level's objects go.
    nightVision->ChangeNightVision();
    LeaveLevel();

    // The next scene does not author an ambient colour: it must not inherit night vision's white.
    sun = Engine().CreateGameObject("Sun")->AddComponent<engine::Light>();
    sun->intensity = 0.8f;
    auto* cameraObject = Engine().CreateGameObject("Main Camera");
    cameraObject->tag = "MainCamera";
    camera = cameraObject->AddComponent<engine::Camera>();
    StepFrames(1);
    nightVision->FindReferencesInGameScene();

    EXPECT_FALSE(nightVision->NightVisionState());
    // The lookup itself undoes the leftover white, bringing back the colour the first level had.
    EXPECT_EQ(render->ambientLight, first);
    EXPECT_FLOAT_EQ(render->RenderScale(), 0.9f);

    nightVision->ChangeNightVision();
    EXPECT_TRUE(nightVision->NightVisionState()) << "the first press switches it on";
    EXPECT_FLOAT_EQ(sun->intensity, 0.3f);
    nightVision->ChangeNightVision();
    EXPECT_FLOAT_EQ(sun->intensity, 0.8f) << "the new level's own sun comes back";
}

TEST_F(NightVisionTest, SwitchingAdvancesTheNightVisionTutorialFromItsFirstStep) {
    auto* screens = Get<MyServices::ScreensService>();
    auto* tutorials = Get<MyServices::TutorialsService>();
    // Both steps get a marker, so that advancing from step 0 finds an object for step 1 as well.
    for (int step : {0, 1}) {
        auto* marker = Engine()
                           .CreateGameObject("NightVisionStep", &screens->UIRoot()->transform())
                           ->AddComponent<MyServices::TutorialObject>();
        marker->tutorialType = MyServices::TutorialType::NightVision;
        marker->tutorialStep = step;
    }
    StepFrames(1);
    EnterLevel(1.f, engine::Color(0.2f));
    tutorials->BeginTutorial(MyServices::TutorialType::NightVision);
    ASSERT_TRUE(tutorials->IsStepAndType(MyServices::TutorialType::NightVision, 0));
    nightVision->ChangeNightVision();
    EXPECT_TRUE(tutorials->IsStepAndType(MyServices::TutorialType::NightVision, 1));
    nightVision->ChangeNightVision();
    EXPECT_TRUE(tutorials->IsStepAndType(MyServices::TutorialType::NightVision, 1)) << "only from step 0";
}

} // namespace
} // namespace progression_test
