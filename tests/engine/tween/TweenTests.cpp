/*
 * Runs single tweens on a stepped engine and checks the value they write, the state their handles
 * report and how often their callbacks fire. A tween made by Tweens::To is advanced by RunFrame,
 * writes through a reference or a setter, and ends by completing, by being killed or by losing its
 * target. Later tests wait for that end from a Routine and a Task. The last group destroys the
 * target or the whole engine under a running tween. Seconds rounds to whole 60 Hz frames, so the
 * expected values are counted in frames.
 */
#include "TweenFixture.h"

#include "engine/async/Task.h"
#include "engine/core/Log.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

TEST_F(TweenTest, ReachesItsEndValueExactlyOnTime) {
    struct Case {
        float step;
        Ease ease;
    };
    // The same half second takes 30, 5 or 10 frames depending on the step, so the end must come on
    // time whatever the frame rate and the ease.
    for (const Case c : {Case{kStep, Ease::Linear}, Case{kStep, Ease::OutBack}, Case{0.1f, Ease::InOutSine},
                         Case{0.05f, Ease::OutQuad}}) {
        float x = 2.f;
        Vec3 pos{0.f};
        Quat rot = QuatIdentity();
        const Quat goal = QuatFromEuler(Vec3(10.f, 170.f, 0.f));
        Tween a = Tweens::To(x, 7.f, 0.5f).SetEase(c.ease);
        Tweens::To(pos, Vec3(1.f, -3.f, 0.3f), 0.5f).SetEase(c.ease);
        Tweens::To(rot, goal, 0.5f).SetEase(c.ease);
        const int frames = static_cast<int>(std::lround(0.5f / c.step));
        Frames(frames - 1, c.step);
        EXPECT_TRUE(a.IsActive()) << "one frame early";
        EXPECT_NE(x, 7.f);
        Frames(1, c.step);
        EXPECT_TRUE(a.IsComplete());
        // Compared exactly, not within a tolerance: the last update has to leave the end value
        // itself, without the rounding of an eased blend.
        EXPECT_EQ(x, 7.f) << EaseName(c.ease) << " at step " << c.step;
        EXPECT_EQ(pos, Vec3(1.f, -3.f, 0.3f));
        EXPECT_EQ(rot, goal);
        Frames(3, c.step);
        EXPECT_EQ(x, 7.f) << "a finished tween leaves the value alone";
    }
}

TEST_F(TweenTest, FollowsItsEaseAndTheDefaultIsOutQuad) {
    float linear = 0.f, byDefault = 0.f;
    Tweens::To(linear, 10.f, 1.f).SetEase(Ease::Linear);
    Tweens::To(byDefault, 10.f, 1.f);
    Seconds(0.5);
    EXPECT_NEAR(linear, 5.f, 1e-4f);
    // OutQuad at half time gives 1 - 0.5 * 0.5 = 0.75, hence 7.5 where the linear tween stands at
    // 5.
    EXPECT_NEAR(byDefault, 7.5f, 1e-4f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsTakenWhenItStarts) {
    float x = 0.f;
    Tween t = Tweens::To(x, 10.f, 1.f).SetEase(Ease::Linear).SetDelay(0.5f);
    Seconds(0.25);
    EXPECT_EQ(x, 0.f);
    EXPECT_FALSE(t.IsPlaying());
    x = 4.f; // changed during the delay: the tween starts from here
    // The first 0.25 s use up the rest of the delay. The next 0.5 s are half the run from 4 to 10,
    // which gives 7.
    Seconds(0.25 + 0.5);
    EXPECT_NEAR(x, 7.f, 1e-4f);
    Seconds(0.5);
    EXPECT_EQ(x, 10.f);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheNextUpdate) {
    float x = 1.f;
    int completions = 0;
    Tween t = Tweens::To(x, 5.f, 0.f).OnComplete([&] { ++completions; });
    // Creating the tween writes nothing, even with a duration of zero; the value changes with the
    // next frame.
    EXPECT_EQ(x, 1.f);
    Frames(1);
    EXPECT_EQ(x, 5.f);
    EXPECT_TRUE(t.IsComplete());
    Frames(2);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, FromShowsTheStartValueAtOnceAndRelativeAddsToTheStart) {
    float x = 3.f, y = 3.f;
    Tweens::To(x, 0.f, 1.f).From(1000.f).SetEase(Ease::Linear);
    EXPECT_EQ(x, 1000.f);
    // Relative turns the 2 into a distance: from 3 the tween ends at 5 and passes 4 half-way.
    Tweens::To(y, 2.f, 1.f).SetRelative().SetEase(Ease::Linear);
    Seconds(0.5);
    EXPECT_NEAR(x, 500.f, 1e-2f);
    EXPECT_NEAR(y, 4.f, 1e-4f);
    Seconds(0.5);
    EXPECT_EQ(x, 0.f);
    EXPECT_EQ(y, 5.f);
}

TEST_F(TweenTest, RestartAndYoyoLoops) {
    const float step = 0.25f;
    float restart = 0.f, yoyo = 0.f, endless = 0.f;
    int passes = 0, completions = 0;
    Tween r = Tweens::To(restart, 1.f, 1.f)
                  .SetEase(Ease::Linear)
                  .SetLoops(3, LoopType::Restart)
                  .OnStepComplete([&] { ++passes; })
                  .OnComplete([&] { ++completions; });
    Tween y = Tweens::To(yoyo, 1.f, 1.f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Tween e = Tweens::To(endless, 1.f, 1.f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);

    Frames(5, step); // 1.25 s
    // At 1.25 s both are a quarter into their second pass: the restarting one shows 0.25 and the
    // yoyo 1 - 0.25 = 0.75.
    EXPECT_NEAR(restart, 0.25f, 1e-5f);
    EXPECT_NEAR(yoyo, 0.75f, 1e-5f) << "on its way back";
    EXPECT_EQ(passes, 1);
    Frames(3, step); // 2.0 s
    EXPECT_EQ(yoyo, 0.f);
    EXPECT_TRUE(y.IsComplete());
    Frames(4, step); // 3.0 s
    EXPECT_EQ(restart, 1.f);
    EXPECT_TRUE(r.IsComplete());
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(completions, 1);

    // 5 + 3 + 4 + 29 = 41 frames of 0.25 s. Ten passes are done, and after an even number of
    // passes a yoyo runs forwards.
    Frames(29, step); // 10.25 s: the eleventh pass runs forwards again
    EXPECT_TRUE(e.IsActive());
    EXPECT_NEAR(endless, 0.25f, 1e-5f);
    EXPECT_EQ(e.CompletedLoops(), 10);
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillWithCompleteJumpsToTheEnd) {
    float a = 0.f, b = 0.f, c = 0.f;
    int aDone = 0, bDone = 0, killed = 0;
    // Only the addresses of these two matter: they are the keys that SetTarget files a tween under
    // and Kill looks it up by. The tweens for a and c share keyA.
    int keyA = 0, keyB = 0;
    Tweens::To(a, 10.f, 1.f).SetEase(Ease::Linear).SetTarget(&keyA).OnComplete([&] { ++aDone; });
    Tweens::To(b, 10.f, 1.f).SetEase(Ease::Linear).SetTarget(&keyB).OnComplete([&] { ++bDone; }).OnKill([&] {
        ++killed;
    });
    Tween other = Tweens::To(c, 10.f, 1.f).SetEase(Ease::Linear).SetTarget(&keyA).SetDelay(2.f);
    Seconds(0.5);
    EXPECT_TRUE(Tweens::IsTweening(&keyA));

    // Kill returns how many tweens it ended. keyA has two, the running one and the one still in
    // its delay.
    EXPECT_EQ(Tweens::Kill(&keyA), 2);
    EXPECT_EQ(Tweens::Kill(&keyB, true), 1);
    EXPECT_EQ(b, 10.f);
    // Killing with completion fires OnComplete as well as OnKill, once each. The plain kill of
    // keyA leaves aDone at 0.
    EXPECT_EQ(bDone, 1);
    EXPECT_EQ(killed, 1);
    const float stoppedAt = a;
    Seconds(3.0);
    EXPECT_EQ(a, stoppedAt);
    EXPECT_NEAR(a, 5.f, 1e-4f);
    EXPECT_EQ(aDone, 0);
    EXPECT_EQ(c, 0.f) << "a waiting tween of the same target is killed too";
    EXPECT_FALSE(other.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(&keyA));
    EXPECT_EQ(Tweens::Of(engine).ActiveCount(), 0);
}

TEST_F(TweenTest, LaterTweenOnTheSamePropertyWins) {
    float alpha = 0.f;
    Tweens::To(alpha, 1.f, 1.f);
    // The first tween runs from 0 to 1.0 s and the second from 0.2 to 0.5 s. While both write
    // alpha, the one created later has the last word in each frame; after 0.5 s the first is alone
    // again.
    Seconds(0.2);
    Tweens::To(alpha, 0.f, 0.3f);
    Seconds(0.3);
    EXPECT_EQ(alpha, 0.f);
    Seconds(0.6);
    EXPECT_EQ(alpha, 1.f) << "the first tween still ends where it was told to";
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    float scaled = 0.f, unscaled = 0.f;
    engine.time().timeScale = 0.f;
    Tweens::To(scaled, 1.f, 0.5f);
    Tweens::To(unscaled, 1.f, 0.5f).SetUnscaledTime();
    Seconds(0.5);
    EXPECT_EQ(scaled, 0.f);
    EXPECT_EQ(unscaled, 1.f);
}

TEST_F(TweenTest, DelayedCallAndFloatRunOnTheEngineClock) {
    int calls = 0;
    std::vector<float> seen;
    Tweens::DelayedCall(0.5f, [&] { ++calls; });
    Tweens::Float(0.f, 100.f, 0.25f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    // 27 frames pass here and 6 more below; the call is due at frame 30, between the two checks.
    Seconds(0.45);
    EXPECT_EQ(calls, 0);
    Seconds(0.1);
    EXPECT_EQ(calls, 1);
    // A quarter second is 15 frames with one call each, so nothing is reported at creation or
    // after the end.
    ASSERT_EQ(seen.size(), 15u);
    EXPECT_EQ(seen.back(), 100.f);
}

TEST_F(TweenTest, ShakeMovesAboutTheStartAndEndsThere) {
    GameObject* icon = engine.CreateGameObject("icon");
    icon->transform().localPosition = Vec3(10.f, 20.f, 0.f);
    Vec2 anchored(5.f, 5.f);
    Tweens::ShakePosition(icon->transform(), 0.4f, Vec3(15.f, 15.f, 0.f), 20, 90.f).SetEase(Ease::OutSine);
    // The same shake through a getter and a setter, for a value that is not part of a transform.
    Tweens::Shake([&] { return anchored; }, [&](Vec2 v) { anchored = v; }, 0.4f, Vec2(15.f), 20);
    float farthest = 0.f;
    // 0.4 s are 24 frames. The loop stops one short to watch the movement, and the single frame
    // after it must bring both values back to the start exactly.
    for (int i = 0; i < 23; ++i) {
        Frames(1);
        const Vec3 off = icon->transform().localPosition - Vec3(10.f, 20.f, 0.f);
        farthest = std::max(farthest, glm::length(off));
        EXPECT_EQ(off.z, 0.f) << "an axis without strength stays still";
        EXPECT_LE(std::abs(off.x), 15.f + 1e-3f);
    }
    // Without this, a shake that never moved would pass all the other checks.
    EXPECT_GT(farthest, 3.f);
    Frames(1);
    EXPECT_EQ(icon->transform().localPosition, Vec3(10.f, 20.f, 0.f));
    EXPECT_EQ(anchored, Vec2(5.f, 5.f));
}

// ---------------------------------------------------------------- awaiting

struct Runner : Component {};

// The routine holds references to the caller's variables across its waits, so they must outlive
// it. It runs up to the first co_await as soon as it is started, which is why "start" is logged
// before any frame.
Routine FadeThenMark(float& alpha, std::vector<std::string>& log, const Engine& e) {
    log.push_back("start");
    co_await Tweens::To(alpha, 1.f, 0.5f);
    log.push_back("faded at " + std::to_string(e.time().frameCount));
    Tween killedLater = Tweens::To(alpha, 0.f, 10.f);
    // The handle is captured by value, so the delayed call has its own copy and can end the same
    // tween the routine is waiting for.
    Tweens::DelayedCall(0.1f, [killedLater]() mutable { killedLater.Kill(); });
    co_await killedLater;
    log.push_back("killed tween released me");
}

TEST_F(TweenTest, RoutineAwaitsCompletionAndKill) {
    GameObject* go = engine.CreateGameObject("runner");
    auto* runner = go->AddComponent<Runner>();
    float alpha = 0.f;
    std::vector<std::string> log;
    StartCoroutine(*runner, FadeThenMark(alpha, log, engine));
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    Frames(29);
    EXPECT_EQ(log.size(), 1u);
    Frames(2);
    ASSERT_EQ(log.size(), 2u);
    // Completed on frame 30; the routine resumes in that frame or the next.
    EXPECT_TRUE(log[1] == "faded at 30" || log[1] == "faded at 31") << log[1];
    EXPECT_EQ(alpha, 1.f);
    // The kill is due 0.1 s after the fade, while the tween itself would take 10 s. A third entry
    // by now can only come from the kill.
    Seconds(0.2);
    ASSERT_EQ(log.size(), 3u);
}

// The handle goes out through made so that the caller can end the tween the task is waiting for.
Task FadeTask(float& alpha, bool& done, Tween& made) {
    made = Tweens::To(alpha, 1.f, 0.25f);
    co_await made;
    done = true;
}

TEST_F(TweenTest, TaskAwaitsCompletion) {
    float alpha = 0.f;
    bool done = false;
    Tween made;
    Task t = FadeTask(alpha, done, made);
    EXPECT_FALSE(t.IsCompleted());
    // The fade needs 15 frames: 12 have run at the first check and 18 at the second.
    Seconds(0.2);
    EXPECT_FALSE(done);
    Seconds(0.1);
    EXPECT_TRUE(done);
    EXPECT_TRUE(t.IsCompleted());
    EXPECT_EQ(alpha, 1.f);

    // A tween that already ended does not suspend at all.
    bool again = false;
    Task t2 = FadeTask(alpha, again, made);
    // This has to reach the tween just created, so FadeTask must have stored it in made before
    // returning. Two frames are then enough, against 15 for the full run.
    made.Complete();
    Frames(2);
    EXPECT_TRUE(again);
}

// ---------------------------------------------------------------- targets that go away

struct Fader : Component {
    float alpha = 1.f;
    // Counts the setter's calls, to show that the tween really drove the component before it was
    // destroyed.
    int writes = 0;
};

TEST_F(TweenTest, DestroyedTargetEndsItsTweensQuietly) {
    GameObject* ship = engine.CreateGameObject("ship");
    auto* fader = ship->AddComponent<Fader>();
    int completions = 0;
    Tween move = Tweens::MoveY(ship->transform(), -5.f, 1.f).OnComplete([&] { ++completions; });
    // Two lambdas tell the engine nothing about who owns the value. SetTarget below ties the tween
    // to the component, so that it ends with it and the setter is not called on a dead Fader.
    Tween fade = Tweens::To([fader] { return fader->alpha; },
                            [fader](float a) {
                                fader->alpha = a;
                                ++fader->writes;
                            },
                            0.f, 1.f)
                     .SetTarget(fader);
    Seconds(0.25);
    EXPECT_GT(fader->writes, 0);
    // Kept only as an address to look tweens up by; it is not followed after the ship is gone.
    const Transform* shipTransform = &ship->transform();
    engine.Destroy(ship);
    Frames(1); // destruction happens at the end of this frame, after the tweens ran
    Seconds(1.0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(fade.IsKilled());
    // Losing the target counts as a kill, not as completion, so OnComplete stays silent.
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tweens::Of(engine).ActiveCount(), 0);
    // Killing by the dead target's address is harmless.
    EXPECT_EQ(Tweens::Kill(shipTransform, true), 0);
}

TEST_F(TweenTest, TransformHelpersTieTheirTweensToTheTransform) {
    GameObject* turret = engine.CreateGameObject("turret");
    Transform& t = turret->transform();
    Tweens::Rotate(t, Vec3(0.f, 90.f, 0.f), 0.5f);
    Tweens::Scale(t, 2.f, 0.5f);
    Tweens::LocalMove(t, Vec3(1.f, 2.f, 3.f), 0.5f);
    Seconds(0.25);
    // The helpers set the transform as target themselves, so all three tweens are found without a
    // SetTarget call.
    EXPECT_EQ(Tweens::Kill(&t), 3);
    const Quat half = t.localRotation;
    Seconds(0.5);
    EXPECT_EQ(t.localRotation, half);
    EXPECT_GT(t.localScale.x, 1.f);
    EXPECT_LT(t.localScale.x, 2.f);
}

TEST_F(TweenTest, EndedEngineLeavesHandlesInactive) {
    Tween t;
    float x = 0.f;
    {
        Engine inner;
        // The fixture's engine is alive too, but the new tween goes to inner: the checks below see
        // it move when only inner runs a frame.
        t = Tweens::To(x, 1.f, 1.f);
        inner.RunFrame(kStep);
        EXPECT_TRUE(t.IsActive());
        EXPECT_GT(x, 0.f);
    }
    EXPECT_FALSE(t.IsActive());
    const float left = x;
    // 70 frames are longer than the tween's one second, so if the fixture's engine had taken it
    // over, x would have changed.
    Frames(70);
    EXPECT_EQ(x, left) << "a tween of the engine that ended is never driven by another one";
}

} // namespace
