/*
 * Feeds small clips with known samples to a Mixer and checks the output frame by frame, along with
 * voice positions and lifetimes. MakeClip and Ramp build the input, Render pulls frames out of the
 * mixer, and Left and Right pick one frame from the interleaved result. Each Render moves the
 * voices on, so later checks depend on how many frames earlier calls took. Gain changes on a
 * sounding voice glide over kGainRampFrames, which is why settled levels are read a few frames
 * past that. Group 0 can be played on without creating it.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace engine;

namespace {

ClipRef MakeClip(std::vector<float> samples, int rate = 44100, const char* name = "test") {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = rate;
    clip->samples = std::move(samples);
    return clip;
}

// 0 up to 0.5, below the limiter's knee so the mix is exact.
ClipRef Ramp(int frames, int rate = 44100) {
    // Sample i is 0.5 * i / frames, so an output value tells which sample was played: with 100
    // frames, 0.1 is sample 20.
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        s[static_cast<size_t>(i)] = 0.5f * static_cast<float>(i) / static_cast<float>(frames);
    return MakeClip(std::move(s), rate);
}

std::vector<float> Render(Mixer& mixer, int frames) {
    // The buffer starts at 99, far outside the output range, so a frame the mixer left unwritten
    // would show up instead of passing for silence.
    std::vector<float> out(static_cast<size_t>(frames) * Mixer::kChannels, 99.f);
    mixer.Render(out.data(), frames);
    return out;
}

// Two samples per frame, left first, so frame 3 sits at indices 6 and 7.
float Left(const std::vector<float>& out, int frame) {
    return out[static_cast<size_t>(frame) * 2];
}
float Right(const std::vector<float>& out, int frame) {
    return out[static_cast<size_t>(frame) * 2 + 1];
}

TEST(Mixer, OverlappingOneShotsAddUpAndEachEndsOnItsOwn) {
    Mixer mixer;
    mixer.Play(0, MakeClip(std::vector<float>(100, 0.25f)));
    mixer.Play(0, MakeClip(std::vector<float>(50, 0.5f)));
    const auto out = Render(mixer, 120);
    // Frames 0 to 49 hold both clips, 0.25 + 0.5, and frames 50 to 99 only the longer one.
    EXPECT_FLOAT_EQ(Left(out, 0), 0.75f);
    EXPECT_FLOAT_EQ(Right(out, 49), 0.75f);
    EXPECT_FLOAT_EQ(Left(out, 50), 0.25f);
    EXPECT_FLOAT_EQ(Right(out, 99), 0.25f);
    EXPECT_EQ(Left(out, 100), 0.f) << "silence once both ended";
    EXPECT_EQ(mixer.ActiveVoices(), 0);

    // A sum past full scale is bent under it rather than wrapped or cut flat; quieter mixes are untouched.
    for (int i = 0; i < 3; ++i)
        mixer.Play(0, MakeClip(std::vector<float>(10, -0.5f)));
    // Three times -0.5 is -1.5, which the limiter has to bring to between -1 and -0.95.
    const float loud = Left(Render(mixer, 5), 0);
    EXPECT_LT(loud, -0.95f);
    EXPECT_GE(loud, -1.f);
}

TEST(Mixer, VolumeScalesAndMuteSilencesWhileTheClipPlaysOn) {
    Mixer mixer;
    const int group = mixer.CreateGroup();
    mixer.SetGroup(group, VoiceGroup{.volume = 0.5f});
    const VoiceId v = mixer.Play(group, MakeClip(std::vector<float>(44100, 0.5f)), 0.5f);
    // 0.5 * 0.5 * 0.5 = 0.125. A new voice starts at its full gain without a ramp, so frame 5 is
    // already exact.
    EXPECT_FLOAT_EQ(Left(Render(mixer, 10), 5), 0.125f) << "group volume times the voice's scale";

    // SetGroup replaces the group's whole state, and fields left out fall back to their defaults.
    // The volume is repeated here to keep it at 0.5.
    mixer.SetGroup(group, VoiceGroup{.volume = 0.5f, .muted = true});
    const auto muted = Render(mixer, Mixer::kGainRampFrames + 10);
    EXPECT_GT(Left(muted, 0), 0.f) << "the change glides instead of clicking";
    EXPECT_EQ(Left(muted, Mixer::kGainRampFrames + 5), 0.f);
    EXPECT_TRUE(mixer.IsPlaying(v));
    // 10 frames from the first render and kGainRampFrames + 10 from the muted one: muting does not
    // hold the voice.
    EXPECT_NEAR(mixer.Position(v), (20.0 + Mixer::kGainRampFrames) / 44100.0, 1e-9);

    mixer.SetMasterVolume(0.f);
    // This also lifts the mute, since muted is left at its default, so the master volume alone
    // must keep the output silent.
    mixer.SetGroup(group, VoiceGroup{.volume = 1.f});
    EXPECT_EQ(Left(Render(mixer, Mixer::kGainRampFrames + 1), Mixer::kGainRampFrames), 0.f);
}

TEST(Mixer, ABusVolumeScalesEveryGroupRoutedThroughItAndOnlyThose) {
    Mixer mixer;
    const int effects = mixer.CreateGroup();
    const int music = mixer.CreateGroup();
    mixer.SetGroup(effects, VoiceGroup{.bus = 1});
    mixer.SetGroup(music, VoiceGroup{.bus = 2});
    mixer.Play(effects, MakeClip(std::vector<float>(44100, 0.4f)));
    EXPECT_FLOAT_EQ(Left(Render(mixer, 10), 5), 0.4f) << "every bus starts at full volume";

    mixer.SetBusVolume(1, 0.5f);
    mixer.SetBusVolume(2, 0.f);
    const auto sounding = Render(mixer, Mixer::kGainRampFrames + 10);
    EXPECT_FLOAT_EQ(Left(sounding, Mixer::kGainRampFrames + 5), 0.2f) << "a voice already sounding follows";
    mixer.Play(music, MakeClip(std::vector<float>(44100, 0.3f)));
    // Effects give 0.4 * 0.5 = 0.2, and music gives 0.3 * 0.
    EXPECT_FLOAT_EQ(Left(Render(mixer, 10), 5), 0.2f) << "the silent bus adds nothing";

    EXPECT_FLOAT_EQ(mixer.BusVolume(1), 0.5f);
    mixer.SetBusVolume(1, 3.f);
    // kBuses is one past the last valid bus. Setting it does nothing, and reading it gives the
    // default of 1.
    mixer.SetBusVolume(Mixer::kBuses, 0.f);
    EXPECT_FLOAT_EQ(mixer.BusVolume(1), 1.f) << "kept inside 0..1";
    EXPECT_FLOAT_EQ(mixer.BusVolume(Mixer::kBuses), 1.f) << "an unknown bus is left alone";
}

TEST(Mixer, APausedBusFadesItsVoicesOutHoldsThemAndLetsThemGoOnFromThere) {
    Mixer mixer;
    const int battle = mixer.CreateGroup();
    const int other = mixer.CreateGroup();
    mixer.SetGroup(battle, VoiceGroup{.bus = 1});
    mixer.SetGroup(other, VoiceGroup{.bus = 2});
    const VoiceId held = mixer.Play(battle, MakeClip(std::vector<float>(44100, 0.4f)));
    mixer.Play(other, MakeClip(std::vector<float>(44100, 0.1f)));
    Render(mixer, 100);

    mixer.SetBusPaused(1, true);
    const auto fading = Render(mixer, 2 * Mixer::kGainRampFrames);
    // Before the pause the sum was 0.4 + 0.1 = 0.5, and the first fading frame must still be close
    // to that.
    EXPECT_GT(Left(fading, 0), 0.45f) << "no click: it glides out";
    EXPECT_FLOAT_EQ(Left(fading, Mixer::kGainRampFrames + 5), 0.1f) << "only the paused bus is held";
    const double at = mixer.Position(held);
    // Twice the ramp was rendered, but the voice moved on by one ramp only: it plays while it
    // fades out and stops where the fade ends.
    EXPECT_NEAR(at, (100.0 + Mixer::kGainRampFrames) / 44100.0, 1e-9);
    const VoiceId waiting = mixer.Play(battle, MakeClip(std::vector<float>(44100, 0.2f)));
    Render(mixer, 500);
    // Neither rendering nor advancing without output may move a held voice.
    mixer.Advance(500);
    EXPECT_EQ(mixer.Position(held), at) << "held where it was";
    EXPECT_EQ(mixer.Position(waiting), 0.0) << "a sound started meanwhile waits too";
    EXPECT_TRUE(mixer.IsPlaying(held));

    mixer.SetBusPaused(1, false);
    const auto back = Render(mixer, 2 * Mixer::kGainRampFrames);
    EXPECT_LT(Left(back, 0), 0.4f) << "it glides back in";
    // The held voice, the one started during the pause and the other bus add up: 0.4 + 0.2 + 0.1 =
    // 0.7.
    EXPECT_FLOAT_EQ(Left(back, Mixer::kGainRampFrames + 5), 0.7f);
    EXPECT_GT(mixer.Position(held), at);
    mixer.SetBusPaused(Mixer::kBuses, true);
    EXPECT_FALSE(mixer.BusPaused(Mixer::kBuses)) << "an unknown bus is left alone";
}

TEST(Mixer, LoopWrapsToTheStartAndAOneShotEnds) {
    Mixer mixer;
    const VoiceId looped = mixer.Play(0, Ramp(10), 1.f, true);
    const auto out = Render(mixer, 25);
    // Sample i of a ten-frame ramp is i / 20. The 25 frames make two full passes and stop at
    // sample 5 of the third.
    for (int i = 0; i < 25; ++i)
        ASSERT_FLOAT_EQ(Left(out, i), static_cast<float>(i % 10) / 20.f) << "frame " << i;
    EXPECT_TRUE(mixer.IsPlaying(looped));
    // Clearing the flag lets the current pass finish. Five samples are left, so the next 10 frames
    // run over the end and the voice stops.
    mixer.SetLoop(looped, false);
    Render(mixer, 10);
    EXPECT_FALSE(mixer.IsPlaying(looped));
}

TEST(Mixer, PitchAndSampleRateChangeThePlaybackRate) {
    Mixer mixer;
    const int fast = mixer.CreateGroup();
    mixer.SetGroup(fast, VoiceGroup{.pitch = 2.f});
    const VoiceId v = mixer.Play(fast, Ramp(100));
    const auto out = Render(mixer, 60);
    // At pitch 2, sample 20 of 100 is 0.5 * 20 / 100 = 0.1. Frame 49 plays sample 98, the last one
    // reached.
    EXPECT_FLOAT_EQ(Left(out, 10), 0.1f) << "frame 10 plays sample 20";
    EXPECT_FLOAT_EQ(Left(out, 49), 0.49f);
    EXPECT_EQ(Left(out, 50), 0.f) << "twice as fast: over in half the frames";
    EXPECT_FALSE(mixer.IsPlaying(v));

    // A clip recorded at half the output rate is stretched, with samples interpolated between.
    Mixer hifi(44100);
    hifi.Play(0, Ramp(100, 22050));
    const auto slow = Render(hifi, 200);
    // Frame 21 falls at sample 10.5, half-way between 0.05 and 0.055. The 100 samples stretch to
    // 200 frames, so frame 199 still sounds.
    EXPECT_FLOAT_EQ(Left(slow, 21), 0.0525f);
    EXPECT_GT(Left(slow, 199), 0.f);

    // Advancing without output moves voices on the same way.
    Mixer headless;
    const VoiceId h = headless.Play(0, Ramp(100), 1.f, false);
    headless.Advance(60);
    EXPECT_NEAR(headless.Position(h), 60.0 / 44100.0, 1e-12);
    headless.Advance(40);
    EXPECT_FALSE(headless.IsPlaying(h));
}

TEST(Mixer, PanBalancesTheSidesAndPauseHoldsEverything) {
    Mixer mixer;
    const int group = mixer.CreateGroup();
    mixer.SetGroup(group, VoiceGroup{.pan = -1.f});
    const VoiceId v = mixer.Play(group, MakeClip(std::vector<float>(1000, 0.5f)));
    auto out = Render(mixer, 10);
    // Panning hard left silences the right side and leaves the left at its normal level rather
    // than raising it.
    EXPECT_FLOAT_EQ(Left(out, 3), 0.5f);
    EXPECT_EQ(Right(out, 3), 0.f);

    mixer.SetPaused(true);
    out = Render(mixer, 10);
    EXPECT_EQ(Left(out, 3), 0.f);
    // Pausing the whole mixer takes hold at once, without the fade a paused bus has, so the
    // position stays at exactly 10 frames.
    EXPECT_NEAR(mixer.Position(v), 10.0 / 44100.0, 1e-12) << "held where it was";
    mixer.SetPaused(false);
    mixer.RemoveGroup(group);
    EXPECT_FALSE(mixer.IsPlaying(v)) << "a removed group's voices stop";
}

TEST(Mixer, TooManyVoicesStealTheOldestOneShotButKeepLoops) {
    Mixer mixer;
    const ClipRef clip = MakeClip(std::vector<float>(1000, 0.01f));
    const VoiceId bed = mixer.Play(0, clip, 1.f, true);
    const VoiceId oldest = mixer.Play(0, clip);
    // With the loop and the first one-shot this makes two plays more than the limit, so two voices
    // must give way. Nothing is rendered here, so none can end by itself.
    for (int i = 0; i < Mixer::kMaxVoices; ++i)
        mixer.Play(0, clip);
    EXPECT_EQ(mixer.ActiveVoices(), Mixer::kMaxVoices);
    EXPECT_TRUE(mixer.IsPlaying(bed));
    EXPECT_FALSE(mixer.IsPlaying(oldest));
    // The id 0 stands for no voice, so a refused play can be told from a started one.
    EXPECT_EQ(mixer.Play(0, nullptr), 0u);
    EXPECT_EQ(mixer.Play(12345, clip), 0u) << "an unknown group plays nothing";
}

} // namespace
