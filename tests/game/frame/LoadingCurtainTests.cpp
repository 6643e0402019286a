/*
 * Runs the loading curtain in a small engine of its own and checks its fades at 60 frames a
 * second. Show activates the object, picks one of two looks and runs its callback when the fade-in
 * is over. Hide lets a running fade-in finish, fades out and then deactivates the object.
 */
#include "Infrastructure/LoadingCurtain.h"
#include "engine/async/Scheduler.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

using Infrastructure::LoadingCurtain;

namespace {

class CurtainTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.GetOrAddSystem<engine::Scheduler>();
        engine::Tweens::Of(engine);
        engine.Construct([&] {
            auto* go = engine.CreateGameObject("LoadingCurtain");
            LoadingCurtain::Build(*go, engine::TemplateParams::Empty());
        });
        curtain = engine.FindObjectOfType<LoadingCurtain>();
        ASSERT_NE(curtain, nullptr);
        // Start hidden, as after the first menu load.
        curtain->gameObject().SetActive(false);
        curtain->gameObject().GetComponent<engine::ui::CanvasGroup>()->alpha = 0.f;
    }
    // Rounds to whole frames: 0.45 s is 27 frames and 0.25 s is 15. Adding a half keeps a product
    // just under a whole number from losing a frame.
    void Seconds(float s) {
        for (int i = 0, n = static_cast<int>(s * 60.f + 0.5f); i < n; ++i)
            engine.RunFrame(1.f / 60.f);
    }
    engine::Engine engine;
    LoadingCurtain* curtain = nullptr;
};

TEST_F(CurtainTest, ShowPicksTheLookAndFadesInThenRunsTheCallback) {
    bool called = false;
    curtain->Show(true, [&] { called = true; });
    EXPECT_TRUE(curtain->gameObject().ActiveSelf());
    EXPECT_TRUE(curtain->splashStyle->ActiveSelf());
    EXPECT_FALSE(curtain->transitionStyle->ActiveSelf());
    Seconds(0.25f);
    EXPECT_FALSE(called);
    EXPECT_FALSE(curtain->IsShowed());
    // Brings the total to 33 frames, 0.55 s, by which time the fade-in must be over.
    Seconds(0.3f);
    EXPECT_TRUE(called);
    EXPECT_TRUE(curtain->IsShowed());
    EXPECT_FLOAT_EQ(curtain->Opacity(), 1.f);

    // The look changes at once on a curtain that is already showing, with no frame in between.
    curtain->Show(false, nullptr);
    EXPECT_FALSE(curtain->splashStyle->ActiveSelf());
    EXPECT_TRUE(curtain->transitionStyle->ActiveSelf());
}

TEST_F(CurtainTest, HideDuringTheFadeInWaitsForItThenFadesOut) {
    // From the opacity the curtain had when it was last hidden.
    curtain->Show(false, nullptr);
    curtain->Hide();
    // The checks fall at 0.45, 0.55, 0.85 and 1.15 s after Show: almost opaque, fully shown,
    // fading out, gone.
    Seconds(0.45f);
    EXPECT_GT(curtain->Opacity(), 0.9f) << "still fading in";
    Seconds(0.1f);
    EXPECT_TRUE(curtain->IsShowed());
    Seconds(0.3f);
    EXPECT_LT(curtain->Opacity(), 1.f) << "fading out";
    EXPECT_TRUE(curtain->gameObject().ActiveSelf());
    Seconds(0.3f);
    EXPECT_FALSE(curtain->gameObject().ActiveSelf()) << "deactivated once the fade-out ends";
}

TEST_F(CurtainTest, HideOnAnInactiveCurtainDoesNothing) {
    curtain->Hide();
    // Leaves time for a wrongly queued fade-out to act before the next Show.
    Seconds(1.5f);
    EXPECT_FALSE(curtain->gameObject().ActiveSelf());
    curtain->Show(false, nullptr);
    Seconds(0.6f);
    EXPECT_TRUE(curtain->IsShowed()) << "no stale fade-out hides the next show";
    EXPECT_TRUE(curtain->gameObject().ActiveSelf());
}

} // namespace
