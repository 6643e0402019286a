/*
 * Checks values that change over frames: tweens on UI elements and materials, then bursts of icons
 * flying to a target. Time here is a count of fixed 1/60 s frames, so each test starts something,
 * runs a worked-out number of frames and compares the value with where the clock should have put
 * it. The burst tests share a fixture whose listeners count arrivals and finishes. Those counts
 * are not reset between bursts within a test, so later expectations are running totals.
 */
#include "UITestFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/MaterialTweens.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIParticleBurst.h"
#include "engine/ui/UITweens.h"

using namespace engine;
using namespace engine::ui;

namespace {

class UITweenTest : public UITest {
protected:
    // Rounds to the nearest frame, so 0.25 s is 15 frames even if the float product lands just
    // under a whole number.
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60.f))); }
};

TEST_F(UITweenTest, NamedTweensMoveBarsPanelsAndColoursOnTheClockAndStopWithTheirTarget) {
    Image* bar = Controls::Picture(root(), "Bar", "shape/rect", Colors::White, {400, 40});
    bar->type = Image::Type::Filled;
    RectTransform& panel = *RectOf(*bar);
    UITweens::FillAmount(*bar, 0.25f, 1.f).SetEase(Ease::Linear);
    UITweens::AnchorPos(panel, Vec2(300.f, -200.f), 1.f).SetEase(Ease::Linear);
    UITweens::ColorTo(*bar, Colors::Red, 1.f).SetEase(Ease::Linear);
    Seconds(0.5f);
    // Halfway through linear tweens: fill 1 to 0.25 gives 0.625, x 0 to 300 gives 150, green 1 to
    // 0 gives 0.5.
    EXPECT_NEAR(bar->FillAmount(), 0.625f, 1e-3f);
    EXPECT_NEAR(panel.AnchoredPosition().x, 150.f, 0.1f);
    EXPECT_NEAR(bar->color.g, 0.5f, 1e-3f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.25f);
    EXPECT_EQ(panel.AnchoredPosition(), Vec2(300.f, -200.f));
    EXPECT_EQ(bar->color, Colors::Red);

    // Killing by the image stops its fill and colour tweens, not the panel's.
    UITweens::Fade(*bar, 0.f, 1.f);
    UITweens::FillAmount(*bar, 1.f, 1.f);
    UITweens::AnchorPosY(panel, 0.f, 1.f);
    Frames(2);
    // Only the fade and the new fill count. The first three tweens have already ended, and the
    // panel tween belongs to the RectTransform although both sit on the same object.
    EXPECT_EQ(Tweens::Kill(bar), 2);
    // Read after the kill, because the two frames before it may already have moved the alpha.
    const float alpha = bar->color.a;
    Seconds(0.5f);
    EXPECT_EQ(bar->color.a, alpha);
    // This tween sets no ease, so the test asks only that it moved on from -200, not how far.
    EXPECT_GT(panel.AnchoredPosition().y, -200.f);
    // The bar goes while its panel tween runs: the tween ends without touching it.
    UITweens::SizeDelta(panel, Vec2(10.f), 1.f);
    // Two panel tweens are still running here: the y tween has had 32 of its 60 frames and the
    // size tween has just begun.
    engine.Destroy(&bar->gameObject());
    Seconds(1.f);
    EXPECT_EQ(Tweens::Of(engine).ActiveCount(), 0);
}

TEST_F(UITweenTest, AMaterialTweenChangesOneRenderersCopyAndStopsByMaterial) {
    auto shared = std::make_shared<Material>("Standard");
    shared->SetFloat("_BlendAmount", 0.f);
    GameObject* hullA = engine.CreateGameObject("HullA");
    auto* a = hullA->AddComponent<MeshRenderer>(shared);
    GameObject* hullB = engine.CreateGameObject("HullB");
    auto* b = hullB->AddComponent<MeshRenderer>(shared);
    // Both hulls start on the same Material, so the tween has to work on a copy belonging to the
    // first, or the second would change too.
    MaterialTweens::Float(*a, "_BlendAmount", 1.f, 2.f).SetEase(Ease::Linear);
    Seconds(1.f);
    EXPECT_NEAR(a->material().GetFloat("_BlendAmount"), 0.5f, 1e-3f);
    EXPECT_EQ(b->SharedMaterial()->GetFloat("_BlendAmount"), 0.f) << "the other hull keeps its look";
    // The tween is found by the material's address, so material() must keep returning the same
    // copy. Unstopped, the value would reach 1 in the next second.
    EXPECT_EQ(Tweens::Kill(&a->material()), 1);
    Seconds(1.f);
    EXPECT_NEAR(a->material().GetFloat("_BlendAmount"), 0.5f, 1e-3f);

    // A material held only by its tween lives while the tween runs and is let go when it ends.
    auto loose = std::make_shared<Material>("Standard");
    loose->SetColor("_EmissionColor", Colors::Black);
    std::weak_ptr<Material> watch = loose;
    // The move hands over the only owning pointer. From here the weak pointer shows whether the
    // tween still holds the material.
    MaterialTweens::ColorTo(std::move(loose), "_EmissionColor", Colors::Red, 0.5f).SetEase(Ease::Linear);
    Seconds(0.25f);
    ASSERT_FALSE(watch.expired());
    EXPECT_NEAR(watch.lock()->GetColor("_EmissionColor").r, 0.5f, 1e-3f);
    // Brings the total to 0.75 s, past the 0.5 s tween.
    Seconds(0.5f);
    EXPECT_TRUE(watch.expired());
}

// A reward burst from the bottom-left of the screen to a balance counter at the top right.
class BurstTest : public UITest {
protected:
    BurstTest() {
        GameObject* emitterObject = Controls::Element(root(), "Burst", {100, 100});
        RectOf(*emitterObject)->SetAnchoredPosition(Vec2(-300.f, -600.f));
        burst = emitterObject->AddComponent<UIParticleBurst>();
        burst->sprite = "icon/diamond";
        burst->onParticleArrived.AddListener([this] { ++arrived; });
        burst->onFinished.AddListener([this] { ++finished; });
        balance = Controls::Label(root(), "Balance", "0");
        RectOf(*balance)->SetAnchoredPosition(Vec2(300.f, 800.f));
        burst->SetTarget(RectOf(*balance));
    }
    // The longest an icon can take: the scatter, the largest stagger and the flight. It reads the
    // component's own fields, so the tests follow a change of its defaults.
    float FullTime() const { return burst->burstDuration + burst->maxStagger + burst->flightDuration; }
    // The index goes by place in the icon list, so it must be below Icons().size().
    Vec2 IconScreen(size_t i) const { return RectOf(*burst->Icons()[i].Get())->ScreenCenter(); }

    UIParticleBurst* burst = nullptr;
    Text* balance = nullptr;
    int arrived = 0;
    int finished = 0;
};

TEST_F(BurstTest, IconsScatterThenFlyToTheTargetAndEachArrivalIsReported) {
    burst->Play(6);
    EXPECT_EQ(burst->AliveCount(), 6);
    // The cast drops a part frame, so the check comes no later than the end of the scatter.
    Frames(static_cast<int>(burst->burstDuration * 60.f));
    const Vec2 centre = RectOf(burst->gameObject())->ScreenCenter();
    const float scale = canvas->ScaleFactor();
    for (size_t i = 0; i < 6; ++i) {
        // Screen distances are in pixels and burstRadius is in canvas units, hence the division by
        // the scale. The radius holds the minimum in x and the maximum in y.
        const float d = glm::distance(IconScreen(i), centre) / scale;
        EXPECT_GE(d, burst->burstRadius.x - 1.f);
        EXPECT_LE(d, burst->burstRadius.y + 1.f);
    }
    EXPECT_EQ(arrived, 0);
    // The counter moves while they fly: they follow it.
    RectOf(*balance)->SetAnchoredPosition(Vec2(-300.f, 800.f));
    // Counts the full time again although the scatter is over. The two extra frames make up for
    // the part frame lost in the cast.
    Frames(static_cast<int>(FullTime() * 60.f) + 2);
    EXPECT_EQ(arrived, 6);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(burst->IsPlaying());
    for (const auto& icon : burst->Icons())
        EXPECT_FALSE(icon->ActiveSelf());

    // A second burst reuses the icons.
    burst->Play(4);
    Frames(10);
    // Four icons fly but the list still holds the six made for the first burst.
    EXPECT_EQ(burst->Icons().size(), 6u);
    const Vec2 target = RectOf(*balance)->ScreenCenter();
    // Distances are summed over the icons, since the stagger leaves each at a different point of
    // its flight.
    float before = 0.f;
    for (size_t i = 0; i < 4; ++i)
        before += glm::distance(IconScreen(i), target);
    Frames(
        static_cast<int>((burst->burstDuration + burst->maxStagger + burst->flightDuration * 0.8f) * 60.f));
    float after = 0.f;
    for (size_t i = 0; i < 4; ++i)
        after += glm::distance(IconScreen(i), target);
    EXPECT_LT(after, before * 0.5f) << "closing in on the moved counter";
    Frames(60);
    // 6 from the first burst and 4 from the second; onFinished fires once per burst.
    EXPECT_EQ(arrived, 10);
    EXPECT_EQ(finished, 2);
}

TEST_F(BurstTest, IconsFlyToASceneObjectThroughTheCameraAndTakeNoTouches) {
    GameObject* eye = engine.CreateGameObject("Main Camera");
    eye->tag = "MainCamera";
    eye->transform().localPosition = Vec3(0.f, 10.f, -20.f);
    eye->transform().LookAt(Vec3(0.f));
    Camera* camera = eye->AddComponent<Camera>();
    GameObject* unit = engine.CreateGameObject("Radar");
    unit->transform().localPosition = Vec3(6.f, 0.f, 4.f);
    // The burst gets a Transform and no camera, so it has to find the tagged one to turn the world
    // point into a screen point.
    burst->SetWorldTarget(&unit->transform());
    int clicks = 0;
    Button* under = Controls::PushButton(root(), "Under", "under", {1080.f, 1920.f});
    // First among its siblings, the button lies under the burst. Left last it would cover the
    // icons, and the tap would prove nothing about them.
    under->transform().SetSiblingIndex(0);
    under->onClick.AddListener([&] { ++clicks; });
    burst->Play(3);
    Frames(
        static_cast<int>((burst->burstDuration + burst->maxStagger + burst->flightDuration * 0.95f) * 60.f));
    const Vec2 seen = Vec2(camera->WorldToScreenPoint(unit->transform().Position()));
    for (size_t i = 0; i < 3; ++i) {
        // With different staggers some icons may have landed by now, and a landed icon is
        // inactive, so only those still flying are measured.
        if (burst->Icons()[i]->ActiveSelf()) {
            EXPECT_LT(glm::distance(IconScreen(i), seen), 40.f);
        }
    }
    // The button covers the whole canvas, so it is under icon 0 wherever that is.
    driver.Tap(IconScreen(0));
    Play();
    EXPECT_EQ(clicks, 1) << "the button under the icons takes the tap";
    Frames(30);
    EXPECT_EQ(arrived, 3);
    // Stopped mid-flight: the icons vanish and nothing more is reported.
    burst->Play(2);
    Frames(5);
    burst->Stop();
    Frames(120);
    EXPECT_EQ(arrived, 3);
    // Still 1 from the first burst: Stop does not raise onFinished.
    EXPECT_EQ(finished, 1);
}

} // namespace
