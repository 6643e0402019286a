/*
 * Steps sequences of tweens through an engine frame by frame and compares the driven floats,
 * scales and callback logs with values worked out by hand. Items are built with Tweens::To or
 * Tweens::Scale, placed on a sequence's timeline, and from then on move only as the sequence
 * moves. The tests cover placement, endless and yoyo loops, killing, a target destroyed half-way
 * and items that are refused. Each test counts its frames from the start, so adding or removing a
 * step shifts the times behind the later checks.
 */
#include "TweenFixture.h"

#include "engine/core/Log.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

TEST_F(TweenTest, SequencePlacesItemsOnOneTimeline) {
    // An eighth of a second is exact in binary, so the frame sums hit 0.5, 1.0 and 1.5 without
    // drift and the checks for exactly 0 or 1 can hold.
    const float step = 0.125f;
    float a = 0.f, b = 0.f, c = 0.f, d = 0.f;
    std::vector<std::string> calls;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::To(a, 1.f, 1.f).SetEase(Ease::Linear))                            // 0 .. 1
        .Join(Tweens::To(b, 1.f, 0.5f).SetEase(Ease::Linear))                          // 0 .. 0.5
        .Append(Tweens::To(c, 1.f, 1.f).SetEase(Ease::Linear))                         // 1 .. 2
        .Insert(0.25f, Tweens::To(d, 1.f, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f)) // 0.5 .. 1
        .InsertCallback(1.5f, [&] { calls.push_back("mid"); })
        .AppendInterval(0.5f)
        .AppendCallback([&] { calls.push_back("end"); })
        .OnComplete([&] { calls.push_back("complete"); });
    // The two appended tweens end at 1 and 2 and the interval adds 0.5. The joined and inserted
    // items finish inside that span and the end callback has no length, so none of them lengthens
    // it.
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);

    Frames(4, step); // 0.5 s
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    EXPECT_EQ(b, 1.f);
    EXPECT_EQ(c, 0.f);
    // Inserted at 0.25 with a delay of 0.25, d only begins at 0.5, so it has not moved yet.
    EXPECT_EQ(d, 0.f);
    Frames(4, step); // 1.0 s
    EXPECT_EQ(a, 1.f);
    EXPECT_EQ(d, 1.f);
    Frames(4, step); // 1.5 s
    EXPECT_NEAR(c, 0.5f, 1e-5f);
    EXPECT_EQ(calls, std::vector<std::string>{"mid"});
    Frames(4, step); // 2.0 s: the interval runs
    EXPECT_EQ(c, 1.f);
    EXPECT_TRUE(s.IsActive());
    Frames(4, step); // 2.5 s
    EXPECT_EQ(calls, (std::vector<std::string>{"mid", "end", "complete"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, LoopingPulseTakesEachStartValueWhenItsStepBegins) {
    // The reward button's pulse: up to 1.1, back to 1, for ever.
    GameObject* button = engine.CreateGameObject("button");
    Transform& t = button->transform();
    int passes = 0;
    Sequence pulse = Tweens::NewSequence()
                         .Append(Tweens::Scale(t, 1.1f, 0.4f).SetEase(Ease::OutSine))
                         .Append(Tweens::Scale(t, 1.f, 0.3f).SetEase(Ease::InSine))
                         .SetLoops(-1)
                         .OnStepComplete([&] { ++passes; });
    const float step = 0.05f;
    Frames(8, step); // 0.4 s: top of the first pass
    EXPECT_NEAR(t.localScale.x, 1.1f, 1e-5f);
    Frames(6, step); // 0.7 s: back to 1
    EXPECT_NEAR(t.localScale.x, 1.f, 1e-5f);
    Frames(4, step); // 0.9 s: climbing again from 1, not from 1.1
    EXPECT_GT(t.localScale.x, 1.f);
    EXPECT_LT(t.localScale.x, 1.1f);
    // 8 + 6 + 4 + 122 = 140 frames of 0.05 s make 7.0 s, and one pass lasts 0.4 + 0.3 = 0.7 s.
    Frames(122, step); // 7.0 s = ten passes
    EXPECT_EQ(passes, 10);
    EXPECT_NEAR(t.localScale.x, 1.f, 1e-5f);
    EXPECT_TRUE(pulse.IsActive());
    EXPECT_EQ(Tweens::Kill(&t), 0) << "items inside a sequence are driven by it, not killed alone";
    pulse.Kill();
    Frames(3, step);
    // The tolerance is chosen to tell: 0.15 s into a new climb, OutSine would already have reached
    // about 1.056.
    EXPECT_NEAR(t.localScale.x, 1.f, 0.05f);
}

TEST_F(TweenTest, YoyoSequencePlaysBackwardsThroughItsItems) {
    float a = 0.f, b = 0.f;
    Sequence s = Tweens::NewSequence()
                     .Append(Tweens::To(a, 1.f, 1.f).SetEase(Ease::Linear))
                     .Append(Tweens::To(b, 1.f, 1.f).SetEase(Ease::Linear))
                     .SetLoops(2, LoopType::Yoyo);
    const float step = 0.25f;
    // The second pass runs from 2 s to 4 s in reverse order: b falls from 1 to 0 during the first
    // of those seconds, a during the second.
    Frames(10, step); // 2.5 s: half-way back through b
    EXPECT_EQ(a, 1.f);
    EXPECT_NEAR(b, 0.5f, 1e-5f);
    Frames(4, step); // 3.5 s: half-way back through a
    EXPECT_EQ(b, 0.f);
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    Frames(2, step);
    EXPECT_EQ(a, 0.f);
    EXPECT_TRUE(s.IsComplete());
}

TEST_F(TweenTest, KillingASequenceReleasesWhoeverAwaitsItsItems) {
    float a = 0.f;
    Tween item = Tweens::To(a, 1.f, 1.f);
    Sequence s = Tweens::NewSequence().Append(item);
    Seconds(0.5);
    EXPECT_TRUE(item.IsActive());
    // Kill(true) brings the items to their end values first, so the handle kept outside reports
    // completion. The plain Kill further down only makes its item inactive.
    s.Kill(true);
    EXPECT_EQ(a, 1.f);
    EXPECT_TRUE(item.IsComplete());

    float b = 0.f;
    Tween other = Tweens::To(b, 1.f, 1.f);
    Sequence s2 = Tweens::NewSequence().Append(other);
    Seconds(0.5);
    s2.Kill();
    EXPECT_FALSE(other.IsActive());
}

TEST_F(TweenTest, ADestroyedItemIsSkippedAndTheRestOfTheSequencePlays) {
    GameObject* reward = engine.CreateGameObject("reward");
    GameObject* box = engine.CreateGameObject("box");
    reward->transform().localScale = Vec3(0.f);
    Sequence s = Tweens::NewSequence()
                     .Append(Tweens::Scale(box->transform(), 0.f, 0.3f))
                     .Append(Tweens::Scale(reward->transform(), 1.f, 0.5f));
    // The box's tween is 0.1 s into its 0.3 s here, so its target disappears while that item is
    // the one playing.
    Seconds(0.1);
    engine.Destroy(box);
    Seconds(1.0);
    EXPECT_EQ(reward->transform().localScale, Vec3(1.f));
    EXPECT_TRUE(s.IsComplete());
}

TEST_F(TweenTest, SequenceRefusesTweensThatCannotJoinIt) {
    LogCapture log;
    float x = 0.f, y = 0.f;
    Tween running = Tweens::To(x, 1.f, 1.f);
    // One frame is enough to start the tween, which is what makes Append refuse it and leave the
    // duration at 0.
    Frames(1);
    Sequence s = Tweens::NewSequence();
    s.Append(running);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has started"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.f);
    Tween placed = Tweens::To(y, 1.f, 1.f);
    // The sequence handle is a temporary that is gone after this line, yet the tween still counts
    // as placed when s asks for it.
    Tweens::NewSequence().Append(placed);
    s.Append(placed);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "already belongs"));
    s.Append(s);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "itself"));
    Seconds(1.0);
    EXPECT_EQ(x, 1.f) << "the refused tween keeps running on its own";
    EXPECT_TRUE(s.IsComplete()) << "an empty sequence completes on its first update";
}

} // namespace
