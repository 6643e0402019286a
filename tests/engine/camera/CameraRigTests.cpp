/*
 * Runs an engine holding a main camera with a CameraBrain, a target and one or more virtual
 * cameras, and checks where each ends up. A follow component places its virtual camera relative to
 * the target, the brain picks the live one by priority, and its pose and lens go to the Camera,
 * blended when the choice changes. This happens while a frame runs, so a test changes a setting,
 * calls Frames and only then reads positions.
 */
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/FramingFollow.h"
#include "engine/camera/OrbitalFollow.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With 1200 by 800 pixels, a target in the middle of the view lands at (600, 400).
        RenderSystem::Of(engine).SetScreenSize(1200, 800);
        GameObject* main = engine.CreateGameObject("Main Camera");
        main->tag = "MainCamera";
        camera = main->AddComponent<Camera>();
        brain = main->AddComponent<CameraBrain>();
        target = engine.CreateGameObject("CameraPoint");
        // Away from the origin, so a placement that left out the target's position would show.
        target->transform().localPosition = Vec3(5.f, 0.f, 5.f);
    }
    // At the default step of 0.1 s, ten frames make one second.
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame(dt);
    }
    // Makes a virtual camera that follows and looks at the target from 10 above and 30 behind.
    // With heading 0 and the target at (5, 0, 5) it stands at (5, 10, -25).
    VirtualCamera* Orbiting(const char* name, int priority) {
        GameObject* go = engine.CreateGameObject(name);
        auto* vcam = go->AddComponent<VirtualCamera>();
        vcam->priority = priority;
        vcam->SetFollow(&target->transform());
        vcam->SetLookAt(&target->transform());
        go->AddComponent<OrbitalFollow>()->followOffset = Vec3(0.f, 10.f, -30.f);
        return vcam;
    }
    Engine engine;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    GameObject* target = nullptr;
};

TEST_F(CameraRigTest, TheOrbitHeadingTurnsTheOffsetAboutTheTargetAndTheCameraLooksAtIt) {
    VirtualCamera* vcam = Orbiting("AircraftCamera", 10);
    auto* orbit = vcam->GetComponent<OrbitalFollow>();
    // Each case pairs a heading with the offset it should give: turning (0, 10, -30) by 90 degrees
    // about the vertical axis gives (-30, 10, 0). The height never changes.
    struct Case {
        float heading;
        Vec3 offset;
    };
    // Heading 90 puts the camera on the -x side looking along +x, so the screen's right is -z.
    const Case cases[] = {{0.f, {0.f, 10.f, -30.f}},
                          {90.f, {-30.f, 10.f, 0.f}},
                          {180.f, {0.f, 10.f, 30.f}},
                          {-90.f, {30.f, 10.f, 0.f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        orbit->headingBias = c.heading;
        Frames(1);
        // The virtual camera and the real one are both checked: the first shows the placement, the
        // second that the brain passed it on unchanged.
        ExpectNear(vcam->transform().Position(), Vec3(5.f, 0.f, 5.f) + c.offset);
        ExpectNear(camera->transform().Position(), Vec3(5.f, 0.f, 5.f) + c.offset);
        const Vec3 onScreen = camera->WorldToScreenPoint(target->transform().Position());
        EXPECT_NEAR(onScreen.x, 600.f, 0.05f);
        EXPECT_NEAR(onScreen.y, 400.f, 0.05f);
    }
    orbit->headingBias = 90.f;
    Frames(1);
    ExpectNear(camera->transform().Right(), Vec3(0.f, 0.f, -1.f), 1e-2f);
    // Bound to the target's heading, a turned target turns the offset with it.
    target->transform().localRotation = QuatFromEuler(Vec3(0.f, 90.f, 0.f));
    orbit->headingBias = 0.f;
    Frames(1);
    ExpectNear(vcam->transform().Position(), Vec3(5.f, 0.f, 5.f) + Vec3(-30.f, 10.f, 0.f));
    // The target is still turned by 90 degrees, so getting the unturned offset back shows that
    // this mode ignores the target's rotation.
    orbit->bindingMode = OrbitalFollow::BindingMode::WorldSpace;
    Frames(1);
    ExpectNear(vcam->transform().Position(), Vec3(5.f, 0.f, 5.f) + Vec3(0.f, 10.f, -30.f));
}

TEST_F(CameraRigTest, FramingPutsTheTargetAtItsScreenPlaceAndDistance) {
    GameObject* go = engine.CreateGameObject("BaseCamera");
    // There is no look-at target here, so the camera keeps this downward tilt and framing only
    // moves it.
    go->transform().localRotation = QuatFromEuler(Vec3(35.f, 0.f, 0.f));
    auto* vcam = go->AddComponent<VirtualCamera>();
    vcam->fieldOfView = 40.f;
    vcam->SetFollow(&target->transform());
    auto* framing = go->AddComponent<FramingFollow>();
    framing->cameraDistance = 25.f;
    framing->screenX = 0.5f;
    framing->screenY = 0.7f; // below the centre: screen y is measured from the top
    Frames(1);
    const Vec3 onScreen = camera->WorldToScreenPoint(target->transform().Position());
    EXPECT_NEAR(onScreen.x, 600.f, 0.05f);
    // WorldToScreenPoint measures y from the bottom, while screenY counts from the top: 800 * (1 -
    // 0.7) = 240.
    EXPECT_NEAR(onScreen.y, 800.f * (1.f - 0.7f), 0.05f);
    // The z of a screen point is the depth along the view, so cameraDistance is measured that way.
    EXPECT_NEAR(onScreen.z, 25.f, 1e-3f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.f) << "the live camera's lens reaches the Camera";
}

TEST_F(CameraRigTest, TheMainCameraFollowsTheLivePriorityAndBlendsOnAChange) {
    VirtualCamera* low = Orbiting("low", 10);
    VirtualCamera* high = Orbiting("high", 20);
    // Turned half round, the high camera stands at z = 35 and the low one at z = -25. A blend
    // between them is easy to read from z alone.
    high->GetComponent<OrbitalFollow>()->headingBias = 180.f;
    brain->defaultBlend = {CameraBlendStyle::Linear, 1.f, {}};
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), high);
    EXPECT_FALSE(brain->IsBlending()) << "the first live camera is cut to";
    ExpectNear(camera->transform().Position(), Vec3(5.f, 10.f, 35.f));

    // Switching the high one off hands over to the low one, over a second.
    high->gameObject().SetActive(false);
    // Five frames are half of the one-second linear blend, so z is half-way between 35 and -25, at
    // 5.
    Frames(5);
    EXPECT_EQ(brain->ActiveVirtualCamera(), low);
    EXPECT_TRUE(brain->IsBlending());
    ExpectNear(camera->transform().Position(), Vec3(5.f, 10.f, 5.f), 0.01f);
    // Eleven frames in all, one more than the blend needs, so rounding in the summed frame times
    // cannot leave it unfinished.
    Frames(6);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(camera->transform().Position(), Vec3(5.f, 10.f, -25.f));

    // Equal priorities: the one enabled last wins.
    high->priority = 10;
    high->gameObject().SetActive(true);
    // With a cut, the change is complete within the single frame below.
    brain->defaultBlend.style = CameraBlendStyle::Cut;
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), high);
    ExpectNear(camera->transform().Position(), Vec3(5.f, 10.f, 35.f));
}

TEST_F(CameraRigTest, NoiseShakesTheCameraNotThePlacementAndHoldsStillWithoutFrequency) {
    VirtualCamera* vcam = Orbiting("shaky", 10);
    auto* noise = vcam->gameObject().AddComponent<CameraNoise>();
    // Zero amplitude comes first, to show that the component alone does not move the camera.
    noise->amplitudeGain = 0.f;
    Frames(3);
    ExpectNear(camera->transform().Position(), vcam->transform().Position(), 1e-5f);

    noise->amplitudeGain = 2.f;
    Frames(1);
    const Vec3 shaken = camera->transform().Position();
    // The shake is added to the real camera only. Were it written to the virtual camera's
    // transform, the two would still agree.
    EXPECT_GT(glm::distance(shaken, vcam->transform().Position()), 1e-4f);
    // The placement stays steady.
    ExpectNear(vcam->transform().Position(), Vec3(5.f, 10.f, -25.f), 1e-5f);
    Frames(1);
    EXPECT_GT(glm::distance(camera->transform().Position(), shaken), 1e-5f);

    // The amplitude stays at 2, so the camera may rest in a shaken pose; what must stop is the
    // change from frame to frame.
    noise->frequencyGain = 0.f;
    Frames(1);
    const Quat frozen = camera->transform().Rotation();
    Frames(4);
    // The dot product of two unit quaternions is 1 when they are the same rotation.
    EXPECT_NEAR(glm::dot(camera->transform().Rotation(), frozen), 1.f, 1e-6f) << "no frequency: no motion";

    // The same seed shakes the same way.
    CameraNoise a, b;
    a.seed = b.seed = 77;
    // These two belong to no game object, so nothing else calls Awake or Advance on them. The
    // seeds are set first, and both take the same steps.
    a.Awake();
    b.Awake();
    for (int i = 0; i < 20; ++i) {
        a.Advance(0.05f);
        b.Advance(0.05f);
    }
    EXPECT_EQ(a.RotationOffset(), b.RotationOffset());
}

TEST_F(CameraRigTest, AVirtualCameraWithoutFollowKeepsItsPlaceAndStillLooksAtItsTarget) {
    VirtualCamera* vcam = Orbiting("menu", 10);
    Frames(1);
    // OrbitalFollow is still attached, but without a follow target it leaves the camera where it
    // was. The look-at target is separate and stays set.
    vcam->SetFollow(nullptr);
    target->transform().localPosition = Vec3(40.f, 5.f, 0.f);
    Frames(1);
    ExpectNear(vcam->transform().Position(), Vec3(5.f, 10.f, -25.f));
    const Vec3 onScreen = camera->WorldToScreenPoint(target->transform().Position());
    EXPECT_NEAR(onScreen.x, 600.f, 0.05f);
    // A destroyed target simply stops being followed.
    engine.Destroy(target);
    Frames(2);
    // LookAt gives null once the target is gone, so callers have to check it after a frame.
    EXPECT_EQ(vcam->LookAt(), nullptr);
}

} // namespace
