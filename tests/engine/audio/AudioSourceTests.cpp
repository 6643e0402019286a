/*
 * Plays clips through an AudioSource on a real Engine whose AudioSystem has a null backend, which
 * opens no sound device but still keeps time, records each play and can capture the mixed samples.
 * A test sets up the source, starts it, lets frames pass with Seconds, then reads back the
 * source's state, the play records or the captured output. Time moves only when frames are run, so
 * a check made right after a call sees the state before any playback. Capture is off until a test
 * turns it on, and that also decides when stock clips get their samples.
 */
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/StockClips.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Each test gets a new fixture and so its own engine, clip library and play records. The raw
// pointers are reached through the engine and are not owned here.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio = &AudioSystem::Of(engine);
        null = audio->NullBackend();
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs with a null
        // backend pointer.
        ASSERT_TRUE(null);
        auto clip = std::make_shared<AudioClip>();
        clip->name = "half_second";
        // 22050 samples at 44100 per second last half a second. The constant level of 0.25 lets a
        // test read a gain straight from any captured sample.
        clip->samples.assign(22050, 0.25f);
        audio->Clips().Register(clip);
        camera = engine.CreateGameObject("Main Camera");
        source = camera->AddComponent<AudioSource>();
    }
    // Time is rounded to whole frames of 1/60 s: Seconds(0.27) asks for 16.2 frames, runs 16 and
    // so moves on by about 0.267 s. Margins around the end of a clip have to be wider than half a
    // frame.
    void Seconds(double s) {
        for (int i = 0, n = static_cast<int>(std::lround(s * 60.0)); i < n; ++i)
            engine.RunFrame(1.f / 60.f);
    }

    Engine engine;
    AudioSystem* audio = nullptr;
    NullAudioBackend* null = nullptr;
    GameObject* camera = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, OneShotsOverlapAndTheLogSaysWhatWouldBeHeard) {
    source->SetVolume(0.8f);
    source->SetPitch(1.1f);
    source->PlayOneShot("key_click");
    source->PlayOneShot("upgrade_chime", 0.5f);
    EXPECT_EQ(source->OneShotsPlaying(), 2);
    EXPECT_FALSE(source->IsPlaying()) << "one-shots are not the source's own clip";
    ASSERT_EQ(null->Plays().size(), 2u);
    const PlayRecord& chime = null->Plays()[1];
    EXPECT_EQ(chime.clip, "upgrade_chime");
    // The one-shot's scale multiplies the source's volume: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(chime.volume, 0.4f);
    EXPECT_FLOAT_EQ(chime.pitch, 1.1f);
    EXPECT_TRUE(chime.oneShot);
    EXPECT_EQ(chime.source, "Main Camera");
    Seconds(0.1);
    EXPECT_EQ(source->OneShotsPlaying(), 1) << "the click is over, the chime rings on";
    Seconds(1.0);
    EXPECT_EQ(source->OneShotsPlaying(), 0);
}

TEST_F(AudioTest, ClipPlaysForItsLengthLoopsAndFollowsPitch) {
    source->SetClip(audio->Clips().Get("half_second"));
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Seconds(0.45);
    EXPECT_TRUE(source->IsPlaying());
    // 0.45 s is 27 frames, just short of the clip's end. The 6 frames that follow take it to 0.55
    // s, past the end at 0.5 s.
    EXPECT_NEAR(source->Time(), 0.45f, 0.001f);
    Seconds(0.1);
    EXPECT_FALSE(source->IsPlaying());

    source->SetPitch(2.f);
    source->Play();
    // At pitch 2 the clip lasts 0.25 s, and the 16 frames run here cover about 0.267 s.
    Seconds(0.27);
    EXPECT_FALSE(source->IsPlaying()) << "twice the speed, half the time";

    source->SetPitch(1.f);
    source->SetLoop(true);
    source->Play();
    // Two seconds is four passes of the clip, so a source that did not loop would have stopped
    // long before.
    Seconds(2.0);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(null->Plays().back().loop);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, StockSoundsAreMadeOnlyOnceSomethingWillBeHeard) {
    // Nothing is heard without a capture: the explosion keeps time by its length alone.
    source->SetClip("explosion");
    const ClipRef explosion = source->Clip();
    ASSERT_TRUE(explosion);
    source->Play();
    source->PlayOneShot("splash");
    // Fetching the clip by name does not make its samples either; the checks below would fail if
    // it did.
    const ClipRef splash = audio->Clips().Get("splash");
    Seconds(0.5);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FALSE(explosion->SamplesReady());
    EXPECT_FALSE(splash->SamplesReady());
    // Half a second has been played already, so this runs the rest of the clip and 0.05 s, or
    // about three frames, beyond it.
    Seconds(explosion->Length() - 0.5 + 0.05);
    EXPECT_FALSE(source->IsPlaying()) << "it ends when the made sound would";

    // Listening in while a sound plays makes it at once, and what is heard is what the sound made up
    // front gives, sample for sample.
    auto listenHalfway = [](Engine& e, AudioSource& s, NullAudioBackend& backend) {
        // Both engines must go through the same steps, 30 frames unheard and then 6 captured,
        // because the two captures are compared for exact equality.
        s.Play();
        for (int i = 0; i < 30; ++i)
            e.RunFrame(1.f / 60.f);
        backend.SetCapture(true);
        for (int i = 0; i < 6; ++i)
            e.RunFrame(1.f / 60.f);
        return backend.Captured();
    };
    std::vector<float> upFront;
    {
        Engine other;
        AudioSystem& otherAudio = AudioSystem::Of(other);
        // The registered clip already has its samples and takes the place of the stock one in this
        // engine's library. SetClip by name below therefore picks the ready-made sound.
        otherAudio.Clips().Register(SynthesizeStockClip("explosion"));
        AudioSource* otherSource = other.CreateGameObject("Main Camera")->AddComponent<AudioSource>();
        otherSource->SetClip("explosion");
        upFront = listenHalfway(other, *otherSource, *otherAudio.NullBackend());
    }
    const std::vector<float> heard = listenHalfway(engine, *source, *null);
    EXPECT_TRUE(explosion->SamplesReady());
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard, upFront);
    // From then on a sound is made as soon as it is picked, as a windowed run always did.
    EXPECT_TRUE(audio->Clips().Get("upgrade_chime")->SamplesReady());
}

TEST_F(AudioTest, MuteSilencesWithoutStoppingAndANewClipStopsTheOld) {
    null->SetCapture(true);
    source->SetClip("half_second");
    source->SetMute(true);
    source->Play();
    Seconds(0.2);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(null->Plays().back().muted);
    float loudest = 0.f;
    // The capture still receives samples while muted, but they are zeros.
    for (float s : null->Captured())
        loudest = std::max(loudest, std::abs(s));
    EXPECT_EQ(loudest, 0.f);

    source->SetMute(false);
    // Drops the silent samples so that the check below sees only output from after the unmute.
    null->ClearCaptured();
    Seconds(0.1);
    ASSERT_FALSE(null->Captured().empty());
    // The middle of the capture is about 0.05 s in. A gain change glides over a short ramp, so the
    // first samples may still be below the full 0.25.
    EXPECT_FLOAT_EQ(null->Captured()[null->Captured().size() / 2], 0.25f);

    source->SetClip("engine_heli");
    EXPECT_FALSE(source->IsPlaying()) << "changing the clip stops the one that played";
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioTest, DisabledOrDestroyedSourcesFallSilent) {
    source->SetClip("sea_ambient");
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot("explosion");
    // Deactivating the object stops the one-shot as well as the source's own looping clip, hence
    // no voices at all in the mixer.
    camera->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(audio->GetMixer().ActiveVoices(), 0);
    {
        // The capture lives only in this block, around the one call that is expected to warn.
        LogCapture log;
        source->Play();
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "disabled audio source of 'Main Camera'"));
    }
    camera->SetActive(true);
    source->Play();
    source->PlayOneShot("gunfire");
    // The camera and its source are not used again after this. The mixer is asked only after three
    // frames have run.
    engine.Destroy(camera);
    Seconds(0.05);
    EXPECT_EQ(audio->GetMixer().ActiveVoices(), 0);

    // A level's ambient source set to start by itself.
    GameObject* ambient = engine.CreateGameObject("ambient");
    auto* sea = ambient->AddComponent<AudioSource>();
    EXPECT_FALSE(sea->IsPlaying()) << "sources wait to be told, unless they play on awake";
    GameObject* bed = engine.CreateGameObject("bed");
    // The object is switched off before the component is added, so playOnAwake can be set before
    // the source wakes. Switching the object on is then what starts it.
    bed->SetActive(false);
    auto* waves = bed->AddComponent<AudioSource>();
    waves->SetClip("sea_ambient");
    waves->playOnAwake = true;
    bed->SetActive(true);
    EXPECT_TRUE(waves->IsPlaying());
}

TEST_F(AudioTest, PositionedSourcesFadeWithDistanceFromTheListener) {
    camera->AddComponent<AudioListener>();
    null->SetCapture(true);
    GameObject* ship = engine.CreateGameObject("ship");
    auto* gun = ship->AddComponent<AudioSource>();
    gun->SetSpatialBlend(1.f);
    // The level falls in a straight line from 10 to 110: at 60 it is (110 - 60) / 100 = 0.5, which
    // turns the clip's 0.25 into 0.125. At 200 nothing is left.
    gun->SetDistances(10.f, 110.f);
    gun->SetClip("half_second");
    gun->SetLoop(true);

    auto level = [&](Vec3 at) {
        ship->transform().SetPosition(at);
        gun->Play();
        null->ClearCaptured();
        Seconds(0.1);
        const auto& c = null->Captured();
        // Samples are interleaved, so the last two are the left and right of the final frame. By
        // then any glide from the previous position's gain is over.
        return std::pair(c[c.size() - 2], c[c.size() - 1]);
    };
    EXPECT_FLOAT_EQ(level(Vec3(0, 0, 5)).first, 0.25f) << "inside the min distance: full level";
    const auto mid = level(Vec3(0, 0, 60));
    EXPECT_NEAR(mid.first, 0.125f, 1e-4f) << "half-way between min and max: half level";
    EXPECT_EQ(level(Vec3(0, 0, 200)).first, 0.f);
    const auto right = level(Vec3(50, 0, 0));
    EXPECT_EQ(right.first, 0.f) << "straight to the listener's right: the left side is silent";
    EXPECT_GT(right.second, 0.f);
}

// A backend whose Open fails. Its name and error text are what the warning is built from.
struct BrokenDevice : AudioBackend {
    std::string Name() const override { return "test device"; }
    bool Open(Mixer&, std::string& error) override {
        error = "no sound card";
        return false;
    }
    void Close() override {}
};

TEST_F(AudioTest, ADeviceThatWillNotOpenFallsBackToNullWithAWarning) {
    LogCapture log;
    EXPECT_FALSE(audio->UseBackend(std::make_unique<BrokenDevice>()));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "test device could not open a sound device (no sound card)"));
    // The backend is asked for again because the fixture's pointer was taken before UseBackend
    // ran.
    ASSERT_TRUE(audio->NullBackend());
    source->SetClip("half_second");
    source->Play();
    Seconds(0.6);
    EXPECT_FALSE(source->IsPlaying()) << "the fallback still keeps time";
    EXPECT_EQ(audio->NullBackend()->CountPlays("half_second"), 1);
}

} // namespace
