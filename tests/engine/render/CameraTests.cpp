#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        RenderSystem::Of(engine).SetScreenSize(1600, 900);
        GameObject* go = engine.CreateGameObject("Main Camera");
        go->tag = "MainCamera";
        go->transform().localPosition = Vec3(3.f, 20.f, -25.f);
        go->transform().LookAt(Vec3(0.f, 0.f, 10.f));
        camera = go->AddComponent<Camera>();
    }
    Engine engine;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, WorldToScreenAndBackReturnsTheSamePoint) {
    struct Case {
        bool orthographic;
        ViewportRect rect;
        Vec3 world;
    };
    const Case cases[] = {
        {false, {}, {0.f, 0.f, 10.f}},
        {false, {}, {-12.f, 3.f, 40.f}},
        {false, {0.25f, 0.1f, 0.5f, 0.8f}, {7.f, -2.f, 5.f}},
        {true, {}, {4.f, 1.f, 2.f}},
        {true, {0.5f, 0.f, 0.5f, 0.5f}, {-3.f, 6.f, 30.f}},
    };
    for (const Case& c : cases) {
        camera->orthographic = c.orthographic;
        camera->rect = c.rect;
        const Vec3 screen = camera->WorldToScreenPoint(c.world);
        ExpectNear(camera->ScreenToWorldPoint(screen), c.world, 1e-3f);
        const Vec3 viewport = camera->WorldToViewportPoint(c.world);
        ExpectNear(camera->ViewportToScreenPoint(viewport), screen, 1e-2f);
        // The ray through the screen point passes through the world point.
        const Ray ray = camera->ScreenPointToRay(Vec2(screen));
        const float along = glm::dot(c.world - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), c.world, 1e-3f);
    }
}

TEST_F(CameraTest, ScreenPointsUsePixelsFromTheLowerLeftAndDepthAlongTheView) {
    const Transform& t = camera->transform();
    // A point straight ahead lands in the middle of the screen, at its distance.
    const Vec3 centre = camera->WorldToScreenPoint(t.Position() + t.Forward() * 50.f);
    ExpectNear(centre, Vec3(800.f, 450.f, 50.f), 1e-2f);
    // Up and right in the camera's frame are up and right on the screen.
    const Vec3 upRight = camera->WorldToScreenPoint(t.Position() + t.Forward() * 50.f + t.Up() + t.Right());
    EXPECT_GT(upRight.x, 800.f);
    EXPECT_GT(upRight.y, 450.f);
    // The top edge of the screen is half the vertical field of view above the axis.
    const float half = glm::radians(camera->fieldOfView * 0.5f);
    const Vec3 top = t.Position() + t.Forward() * 10.f + t.Up() * (10.f * std::tan(half));
    EXPECT_NEAR(camera->WorldToScreenPoint(top).y, 900.f, 0.05f);
}

TEST_F(CameraTest, MainCameraIsTheActiveEnabledOneTaggedMainCamera) {
    GameObject* other = engine.CreateGameObject("UI Camera");
    other->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    camera->SetEnabled(true);
    camera->gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    camera->gameObject().SetActive(true);
    EXPECT_EQ(Camera::Main(), camera);
}

TEST_F(CameraTest, RendererMatricesMatchTheProjectionOfPoints) {
    // The view and projection the renderer uploads put a point where WorldToViewportPoint says.
    const Vec3 world(-4.f, 2.f, 18.f);
    const Vec4 clip = camera->ViewProjectionMatrix() * Vec4(world, 1.f);
    const Vec3 ndc = Vec3(clip) / clip.w;
    const Vec3 viewport = camera->WorldToViewportPoint(world);
    EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewport.x, 1e-4f);
    EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewport.y, 1e-4f);
    EXPECT_GT(ndc.z, -1.f);
    EXPECT_LT(ndc.z, 1.f);
}

} // namespace
