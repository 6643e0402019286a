/*
 * Checks the audio service's rules for one-shot effects, cross-fades on a looping source and a
 * level's ambient sources. The base fixture registers the service, gives it a tagged main camera
 * for its effects source and reads results from the null audio backend, which records plays. Tests
 * change the live configuration, request sounds, then step frames at 60 per second so that rate
 * limits, delays and fades can elapse. The cross-fade tests run the service's routine on a
 * separate game object, so the object that owns the fade and the source being faded can be
 * destroyed independently.
 */
#include "MyServices/Audio/AudioService.h"
#include "MyServices/Audio/AudioSourceSetuper.h"
#include "ProgressionFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/render/Camera.h"

#include <string>

using MyServices::SoundClipType;
using MyServices::SoundType;

namespace progression_test {
namespace {

class AudioTest : public ProgressionTest {
protected:
    // The order matters: the service is registered before StartServices, and the tagged camera
    // exists and has been through one frame before CreateCameraAudioSource is called. The ASSERT
    // on the backend stops the setup early, since Played and the tests read through that pointer.
    void SetUp() override {
        ProgressionTest::SetUp();
        audio = Register<MyServices::AudioService>();
        StartServices();
        auto* camera = Engine().CreateGameObject("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<engine::Camera>();
        StepFrames(1);
        audio->CreateCameraAudioSource();
        plays = engine::AudioSystem::Of(Engine()).NullBackend();
        ASSERT_NE(plays, nullptr);
    }
    int Played(const std::string& clip) const { return plays->CountPlays(clip); }
    // Converts seconds to whole frames at 60 per second, rounding to nearest: 0.2 s gives 12
    // frames and 0.02 s gives 1.2 + 0.5, cut down to 1.
    void Play(float seconds) { StepFrames(static_cast<int>(seconds * 60.f + 0.5f)); }
    const Configs::AudioClipConfig& Clip(SoundClipType type) {
        return *Config().audioPackConfig.GetAudioClipConfig(type);
    }
    MyServices::AudioService* audio = nullptr;
    engine::NullAudioBackend* plays = nullptr;
};

TEST_F(AudioTest, ShippedConfigurationHasAClipForEverySoundClipType) {
    for (const auto& [type, name] : MyServices::EnumNames(SoundClipType{}).entries) {
        // Unknown is the one value allowed to lack a clip. A new enum value without an entry in
        // the shipped configuration fails here by name.
        if (type == SoundClipType::Unknown)
            continue;
        const Configs::AudioClipConfig* clip = Config().audioPackConfig.GetAudioClipConfig(type);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_TRUE(engine::AudioSystem::Of(Engine()).Clips().Has(clip->clip)) << name << ": " << clip->clip;
        // The pitch pair is a range, x the lower end and y the upper; equal ends are allowed and
        // give a fixed pitch.
        EXPECT_LE(clip->pitch.x, clip->pitch.y) << name;
        EXPECT_GT(clip->volume, 0.f) << name;
    }
    EXPECT_GT(Config().audioPackConfig.soundsPerSecond, 0.f);
}

TEST_F(AudioTest, OneClipStartsAtMostSoundsPerSecond) {
    // Four sounds per second means a gap of 0.25 s for one clip, so a second request after 0.2 s
    // is dropped and one after 0.3 s plays.
    Config().audioPackConfig.soundsPerSecond = 4.f;
    const std::string clip = Clip(SoundClipType::Upgrade).clip;
    struct Case {
        float apart;
        int plays;
    };
    for (const Case& c : {Case{0.2f, 1}, Case{0.3f, 2}}) {
        // A full second lets the limit left by the previous case run out before the records are
        // cleared; otherwise the first request of this case could be refused.
        Play(1.f);
        plays->ClearPlays();
        audio->PlaySound(SoundType::SFX, SoundClipType::Upgrade);
        Play(c.apart);
        audio->PlaySound(SoundType::SFX, SoundClipType::Upgrade);
        Play(0.1f);
        EXPECT_EQ(Played(clip), c.plays) << c.apart << " s apart";
    }
    // Another clip is limited on its own.
    audio->PlaySound(SoundType::SFX, SoundClipType::Win);
    Play(0.1f);
    EXPECT_EQ(Played(Clip(SoundClipType::Win).clip), 1);
}

TEST_F(AudioTest, ThePlayUsesTheClipsVolumeAndAPitchInItsRange) {
    const auto& config = Clip(SoundClipType::AircraftTakenDamage);
    audio->PlaySound(SoundType::SFX, SoundClipType::AircraftTakenDamage);
    // No frame is stepped after the request, so an undelayed sound has to reach the backend within
    // PlaySound itself.
    ASSERT_EQ(plays->Plays().size(), 1u);
    const engine::PlayRecord& play = plays->Plays().back();
    EXPECT_EQ(play.clip, config.clip);
    EXPECT_TRUE(play.oneShot);
    EXPECT_FLOAT_EQ(play.volume, config.volume);
    EXPECT_GE(play.pitch, config.pitch.x);
    EXPECT_LE(play.pitch, config.pitch.y);
}

TEST_F(AudioTest, ADelayedSoundWaitsAndBlocksItsClipMeanwhile) {
    // The limit is 0.5 s here. The second request comes at 0.3 s, while the first still waits for
    // its 0.5 s delay, and must be refused. At 0.6 s the delayed play has happened, and it is the
    // sole one.
    Config().audioPackConfig.soundsPerSecond = 2.f;
    const std::string clip = Clip(SoundClipType::Win).clip;
    audio->PlaySound(SoundType::SFX, SoundClipType::Win, 0.5f);
    Play(0.3f);
    EXPECT_EQ(Played(clip), 0);
    audio->PlaySound(SoundType::SFX, SoundClipType::Win); // within the rate limit of the delayed one
    Play(0.3f);
    EXPECT_EQ(Played(clip), 1);
}

TEST_F(AudioTest, MutedSoundsAreNotRecordedSoTheFirstAfterUnmutingPlays) {
    int changes = 0;
    audio->soundMuteChanged.AddListener([&] { ++changes; });
    audio->SetMute(SoundType::SFX, true);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(Data().audioPackData.IsSoundTypeMuted(SoundType::SFX)) << "kept in the player data";
    EXPECT_FALSE(Data().audioPackData.IsSoundTypeMuted(SoundType::Music));

    // Both requests fall in the same frame. If the muted one counted for the rate limit, the
    // second would be refused and no play would be recorded.
    audio->PlaySound(SoundType::SFX, SoundClipType::Lose);
    audio->SetMute(SoundType::SFX, false);
    audio->PlaySound(SoundType::SFX, SoundClipType::Lose);
    Play(0.1f);
    EXPECT_EQ(Played(Clip(SoundClipType::Lose).clip), 1);
}

TEST_F(AudioTest, AClipWithoutConfigurationIsReportedAfterItsRateEntry) {
    // Relies on the first configured entry being the one for Win; reordering the configuration
    // would remove another clip and fail the test.
    Config().audioPackConfig.audioClipConfigs.erase(Config().audioPackConfig.audioClipConfigs.begin());
    engine::LogCapture log;
    audio->PlaySound(SoundType::SFX, SoundClipType::Win);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "audioPackConfig has no clip for Win"));
    // The rate entry is written before the configuration lookup, so a failed request still blocks
    // the clip for a while.
    EXPECT_FALSE(audio->CanPlaySound(SoundClipType::Win)) << "the attempt counts for the rate limit";
}

// Sets up a looping source at full volume and three target clips. With a fading speed of 1, volume
// moves by 1 per second, so the times in the tests read directly as volume changes.
class CrossFadeTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        Config().audioPackConfig.crossFadingSpeed = 1.f;
        auto* aircraft = Engine().CreateGameObject("MenuAircraft");
        source = aircraft->AddComponent<engine::AudioSource>();
        source->SetClip("engine_drone");
        source->SetVolume(1.f);
        source->SetLoop(true);
        source->Play();
        runner = Engine().CreateGameObject("Menu");
        // Fade passes the address of its argument to a routine that runs over many frames, so the
        // targets are fixture members and not temporaries.
        drone = Clip("engine_uav", 0.6f);
        heli = Clip("engine_heli", 0.4f);
        jet = Clip("engine_jet", 0.8f, SoundType::Music);
    }
    // Hides the base fixture's Clip, so an unqualified call in these tests builds a configuration
    // instead of looking one up. Fields not set here keep their defaults.
    static Configs::AudioClipConfig Clip(std::string clip, float volume, SoundType type = SoundType::SFX) {
        Configs::AudioClipConfig config;
        config.clip = std::move(clip);
        config.volume = volume;
        config.soundType = type;
        return config;
    }
    // The routine belongs to runner, not to the source, so destroying runner stops the fade while
    // the source lives on.
    void Fade(const Configs::AudioClipConfig& to) {
        engine::StartCoroutine(*runner, audio->CrossFadeNewSound(source, &to));
    }
    std::string Playing() const { return source->Clip() ? source->Clip()->name : ""; }
    engine::AudioSource* source = nullptr;
    engine::GameObject* runner = nullptr;
    Configs::AudioClipConfig drone, heli, jet;
};

TEST_F(CrossFadeTest, FadesOutSwapsTheLoopAndFadesUpToItsVolume) {
    Fade(drone);
    // Volume falls from 1 to 0.5 in half a second with the old clip still playing. At 1.1 s the
    // fade-out is over and the clip has been swapped; the remaining second is more than the 0.6 s
    // needed to climb to 0.6.
    Play(0.5f);
    EXPECT_NEAR(source->Volume(), 0.5f, 0.03f);
    EXPECT_EQ(Playing(), "engine_drone");
    Play(0.6f);
    EXPECT_EQ(Playing(), "engine_uav");
    EXPECT_TRUE(source->IsPlaying());
    Play(1.f);
    EXPECT_FLOAT_EQ(source->Volume(), 0.6f) << "up to the clip's own volume, not past it";
    EXPECT_FALSE(audio->IsCrossFading());
}

TEST_F(CrossFadeTest, ARequestDuringTheFadeOutSwitchesToTheNewestClip) {
    Fade(drone);
    Play(0.3f);
    // The volume is near 0.7 and the old clip still plays, so the target can still be replaced.
    // Finishing takes about 0.7 s down and 0.4 s up, well inside the 2 s that follow.
    Fade(heli);
    EXPECT_TRUE(audio->IsCrossFading());
    Play(2.f);
    EXPECT_EQ(Playing(), "engine_heli");
    EXPECT_FLOAT_EQ(source->Volume(), 0.4f);
}

TEST_F(CrossFadeTest, ARequestDuringTheFadeInOnlyChangesTheTargetVolume) {
    Fade(drone);
    Play(1.2f); // out and into the fade-in
    ASSERT_EQ(Playing(), "engine_uav");
    ASSERT_TRUE(audio->IsCrossFading());
    Fade(jet);
    // Checked before another frame runs: the request takes over the mute state of the new clip's
    // category at once, although the clip itself is not swapped.
    EXPECT_TRUE(source->Mute() == Data().audioPackData.IsSoundTypeMuted(SoundType::Music));
    Play(2.f);
    EXPECT_EQ(Playing(), "engine_uav") << "the playing clip stays";
    EXPECT_FLOAT_EQ(source->Volume(), 0.8f);
}

TEST_F(CrossFadeTest, TheNewClipsCategoryMuteIsApplied) {
    audio->SetMute(SoundType::SFX, true);
    Fade(drone);
    EXPECT_TRUE(source->Mute());
    audio->SetMute(SoundType::SFX, false);
    // No frame has run since the first request, so this one arrives during its fade and must still
    // update the mute state.
    Fade(heli);
    EXPECT_FALSE(source->Mute());
}

TEST_F(CrossFadeTest, AFadeCutShortWithItsOwnerLetsTheNextOneRun) {
    Fade(drone);
    Play(0.3f);
    Engine().DestroyImmediate(runner);
    Play(0.02f); // the stopped routine is dropped at the end of the next frame
    // The fading state must clear even though the routine never reached its end; a state left set
    // would make the next request look like one made during a fade.
    EXPECT_FALSE(audio->IsCrossFading());
    runner = Engine().CreateGameObject("Menu again");
    Fade(heli);
    Play(3.f);
    EXPECT_EQ(Playing(), "engine_heli");
}

TEST_F(CrossFadeTest, ASourceDestroyedMidFadeEndsTheFade) {
    Fade(drone);
    Play(0.3f);
    // Here runner survives and the routine keeps being resumed, so the fade itself has to cope
    // with its source being gone.
    Engine().DestroyImmediate(&source->gameObject());
    Play(0.1f);
    EXPECT_FALSE(audio->IsCrossFading());
}

class AmbientTest : public AudioTest {
protected:
    // Builds a level object with two sources and the component that starts them. The pointer is
    // filled in by the callback, which must therefore have run by the time Construct returns.
    engine::GameObject* BuildAmbience() {
        engine::GameObject* ambience = nullptr;
        Engine().Construct([&] {
            ambience = Engine().CreateGameObject("Ambience");
            ambience->AddComponent<engine::AudioSource>()->SetClip("sea_ambient");
            ambience->AddComponent<engine::AudioSource>()->SetClip("engine_drone");
            ambience->AddComponent<MyServices::AudioSourceSetuper>();
        });
        return ambience;
    }
    int PlayingSources(engine::GameObject* object) {
        int n = 0;
        for (auto* s : object->GetComponents<engine::AudioSource>())
            n += s->IsPlaying();
        return n;
    }
};

TEST_F(AmbientTest, ALevelsAmbientSourcesStartUnlessEffectsAreMuted) {
    // Counted with no frame stepped, so the sources already play when construction finishes.
    EXPECT_EQ(PlayingSources(BuildAmbience()), 2);

    audio->SetMute(SoundType::SFX, true);
    engine::GameObject* silent = BuildAmbience();
    EXPECT_EQ(PlayingSources(silent), 0);
    audio->SetMute(SoundType::SFX, false);
    Play(0.2f);
    EXPECT_EQ(PlayingSources(silent), 0) << "unmuting during the level does not start them";
}

} // namespace
} // namespace progression_test
