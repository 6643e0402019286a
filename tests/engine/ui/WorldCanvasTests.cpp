#include "UITestFixture.h"

#include "engine/render/Camera.h"
#include "engine/ui/PlaneProjection.h"
#include "engine/ui/UIAutomation.h"
#include "engine/ui/UIDebug.h"

#include <glm/gtc/quaternion.hpp>

using namespace engine;
using namespace engine::ui;

namespace {

// A ship at the origin seen by the main camera from 30 m behind and a little above, with a world-space
// canvas 4 m over its deck: a health bar (background and a horizontal fill) and a button beside it.
class WorldCanvasTest : public UITest {
protected:
    WorldCanvasTest() {
        GameObject* eye = engine.CreateGameObject("Main Camera");
        eye->tag = "MainCamera";
        eye->transform().localPosition = Vec3(0.f, 6.f, -30.f);
        eye->transform().LookAt(Vec3(0.f, 4.f, 0.f));
        camera = eye->AddComponent<Camera>();

        ship = engine.CreateGameObject("Ship");
        GameObject* canvasObject = engine.CreateGameObject("Canvas", &ship->transform());
        canvasObject->AddComponent<RectTransform>()->SetSizeDelta(Vec2(300.f, 100.f));
        canvasObject->transform().localPosition = Vec3(0.f, 4.f, 0.f);
        // A canvas unit is a centimetre: the canvas is 3 m wide.
        canvasObject->transform().localScale = Vec3(0.01f);
        worldCanvas = canvasObject->AddComponent<Canvas>();
        worldCanvas->renderMode = Canvas::RenderMode::WorldSpace;
        worldCanvas->faceCamera = true;

        Image* bar =
            Controls::Picture(canvasObject->transform(), "HpBar", "shape/rect", Colors::Black, {200, 30});
        RectOf(*bar)->SetAnchoredPosition(Vec2(-40.f, 0.f));
        fill = Controls::Picture(bar->transform(), "Fill", "shape/rect", Colors::Red);
        RectOf(*fill)->Stretch();
        fill->type = Image::Type::Filled;
        fill->fillMethod = Image::FillMethod::Horizontal;
        fill->raycastTarget = false;
        button = Controls::PushButton(canvasObject->transform(), "Open", "+", {60, 60});
        RectOf(*button)->SetAnchoredPosition(Vec2(110.f, 0.f));
        button->onClick.AddListener([this] { ++clicks; });
        Frames();
    }

    // Where the camera sees a point of the canvas (in canvas units from its pivot).
    Vec2 Seen(Vec2 canvasPoint) const {
        const Vec3 world = worldCanvas->transform().TransformPoint(Vec3(canvasPoint, 0.f));
        return Vec2(camera->WorldToScreenPoint(world));
    }
    void TapAt(Vec2 screen) {
        driver.Tap(screen);
        Play();
    }

    Camera* camera = nullptr;
    GameObject* ship = nullptr;
    Canvas* worldCanvas = nullptr;
    Image* fill = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(WorldCanvasTest, ElementsSitWhereTheCameraSeesThemAndTheCanvasFacesIt) {
    // The canvas turned to the camera at layout: its plane is the camera's image plane.
    EXPECT_NEAR(glm::dot(worldCanvas->transform().Rotation(), camera->transform().Rotation()), 1.f, 1e-5f);
    const RectTransform& bar = *RectOf(*FindWidget(engine, "Ship/Canvas/HpBar"));
    const auto corners = bar.ScreenCorners();
    const Vec2 expected[4] = {Seen({-140.f, -15.f}), Seen({-140.f, 15.f}), Seen({60.f, 15.f}),
                              Seen({60.f, -15.f})};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].x, expected[i].x, 0.05f) << "corner " << i;
        EXPECT_NEAR(corners[i].y, expected[i].y, 0.05f) << "corner " << i;
    }
    // Farther away the bar is smaller on screen: 3 m at 30 m on a 60-degree lens over 1920 pixels.
    const float width = corners[2].x - corners[1].x;
    const float metresAcross =
        2.f * glm::length(camera->transform().Position() - worldCanvas->transform().Position()) *
        std::tan(glm::radians(30.f)) * camera->Aspect();
    EXPECT_NEAR(width, 2.f / metresAcross * 1080.f, 1.f);
    EXPECT_TRUE(Automation::IsReachable(engine, "Ship/Canvas/Open"));
}

TEST_F(WorldCanvasTest, AScreenPointMeetsTheCanvasWhereTheCameraRayDoes) {
    // Tilt the canvas away from the image plane: the hit must still follow the ray, not the screen bounds.
    worldCanvas->faceCamera = false;
    worldCanvas->transform().localRotation =
        glm::angleAxis(glm::radians(50.f), glm::normalize(Vec3(0.3f, 1.f, 0.f)));
    const RectTransform& rect = *RectOf(*worldCanvas);
    const Vec3 normal = worldCanvas->transform().Forward();
    const Vec3 origin = worldCanvas->transform().Position();
    for (const Vec2& screen : {Vec2(540.f, 1000.f), Vec2(500.f, 1100.f), Vec2(600.f, 900.f)}) {
        SCOPED_TRACE(screen.x);
        const Ray ray = camera->ScreenPointToRay(screen);
        const float t = glm::dot(origin - ray.origin, normal) / glm::dot(ray.direction, normal);
        const Vec3 onPlane = worldCanvas->transform().InverseTransformPoint(ray.origin + ray.direction * t);
        Vec2 local;
        ASSERT_TRUE(rect.ScreenPointToLocalPoint(screen, local));
        EXPECT_NEAR(local.x, onPlane.x, 0.05f);
        EXPECT_NEAR(local.y, onPlane.y, 0.05f);
    }
}

TEST_F(WorldCanvasTest, AButtonOverTheShipIsPressedThroughTheCameraFromWhereverItLooks) {
    const Vec2 before = Seen({110.f, 0.f});
    TapAt(before);
    EXPECT_EQ(clicks, 1);
    TapAt(Seen({110.f, 60.f}));
    EXPECT_EQ(clicks, 1) << "above the button is empty canvas";

    // The camera swings round to the ship's side; the canvas turns with it and the button moves on screen.
    camera->transform().localPosition = Vec3(-25.f, 8.f, 5.f);
    camera->transform().LookAt(Vec3(0.f, 1.f, 8.f));
    Frames();
    const Vec2 after = Seen({110.f, 0.f});
    ASSERT_GT(glm::length(after - before), 50.f);
    TapAt(before);
    EXPECT_EQ(clicks, 1);
    TapAt(after);
    EXPECT_EQ(clicks, 2);
}

TEST_F(WorldCanvasTest, ACanvasBehindTheCameraIsNeitherTouchedNorReachable) {
    const Vec2 seen = Seen({110.f, 0.f});
    // Turn the camera round: the canvas is now behind it, and its mirror image would fall on the screen.
    camera->transform().LookAt(camera->transform().Position() -
                               (Vec3(0.f, 4.f, 0.f) - camera->transform().Position()));
    worldCanvas->faceCamera = false;
    Frames();
    EXPECT_FALSE(RectOf(*button)->IsInFrontOfCamera());
    EXPECT_FALSE(Automation::WidgetScreenPoint(engine, "Ship/Canvas/Open").has_value());
    TapAt(seen);
    TapAt(Vec2(1080.f, 1920.f) - seen);
    EXPECT_EQ(clicks, 0);
    bool walked = false;
    ui().Walk([&](const UINode& node) {
        if (node.object == &button->gameObject()) {
            walked = true;
            EXPECT_FALSE(node.inFront);
        }
    });
    EXPECT_TRUE(walked);
}

TEST_F(WorldCanvasTest, ScreenWindowsCoverWorldCanvasesAndNearCanvasesCoverFarOnes) {
    const Vec2 seen = Seen({110.f, 0.f});
    // A second ship straight behind the first, its canvas just as big: on screen it lies under the first.
    GameObject* far = engine.CreateGameObject("FarCanvas");
    far->AddComponent<RectTransform>()->SetSizeDelta(Vec2(3000.f, 3000.f));
    far->transform().localPosition = Vec3(0.f, 4.f, 40.f);
    far->transform().localScale = Vec3(0.01f);
    auto* farCanvas = far->AddComponent<Canvas>();
    farCanvas->renderMode = Canvas::RenderMode::WorldSpace;
    farCanvas->faceCamera = true;
    // Registered last and with a higher order, yet farther: it stays behind.
    farCanvas->sortingOrder = 5;
    Image* farPanel =
        Controls::Picture(far->transform(), "Panel", "shape/rect", Colors::White, {3000.f, 3000.f});
    Frames();
    EXPECT_EQ(ui().Raycast(seen), &button->gameObject());
    EXPECT_EQ(ui().Raycast(Seen({0.f, 200.f})), &farPanel->gameObject());

    Image* window = Controls::Picture(root(), "Window", "shape/rect", Colors::White, {1080.f, 1920.f});
    EXPECT_EQ(ui().Raycast(seen), &window->gameObject());
    const auto canvases = ui().RootCanvases();
    ASSERT_EQ(canvases.size(), 3u);
    EXPECT_EQ(canvases[0], farCanvas);
    EXPECT_EQ(canvases[1], worldCanvas);
    EXPECT_EQ(canvases[2], canvas);
}

TEST_F(WorldCanvasTest, WithoutACameraTheCanvasIsNotThere) {
    const Vec2 seen = Seen({110.f, 0.f});
    camera->SetEnabled(false);
    Frames();
    EXPECT_EQ(ui().Raycast(seen), nullptr);
    EXPECT_FALSE(RectOf(*button)->IsInFrontOfCamera());
    // Its own camera takes over from the main one.
    GameObject* other = engine.CreateGameObject("UICamera");
    other->transform().localPosition = camera->transform().localPosition;
    other->transform().localRotation = camera->transform().localRotation;
    worldCanvas->SetWorldCamera(other->AddComponent<Camera>());
    Frames();
    EXPECT_EQ(ui().Raycast(seen), &button->gameObject());
}

TEST_F(WorldCanvasTest, TheBarFillFollowsHealthAndLayoutLeavesTheCanvasWhereTheShipPutIt) {
    ship->transform().localPosition = Vec3(5.f, 0.f, 10.f);
    fill->SetFillAmount(0.25f);
    Frames(3);
    EXPECT_NEAR(glm::distance(worldCanvas->transform().Position(), Vec3(5.f, 4.f, 10.f)), 0.f, 1e-4f);
    EXPECT_EQ(worldCanvas->transform().localScale, Vec3(0.01f));
    const auto shape = fill->FillShape(RectOf(*fill)->GetRect());
    float right = -1e9f;
    for (Vec2 p : shape)
        right = std::max(right, p.x);
    EXPECT_NEAR(right, -100.f + 200.f * 0.25f, 1e-3f) << "a quarter of the bar from its left end";
    // The bar's Transform is a real world point above the ship.
    const Vec3 barWorld = FindWidget(engine, "Ship/Canvas/HpBar")->transform().Position();
    EXPECT_NEAR(barWorld.y, 4.f, 1e-3f);
    EXPECT_NEAR(glm::distance(barWorld, worldCanvas->transform().Position()), 0.4f, 1e-3f);
}

} // namespace
