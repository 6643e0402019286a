/*
 * Checks the built-in sounds, the library that hands them out by name, and the synthesis helpers
 * they can be built with. A stock clip can be synthesised at once or deferred until its samples
 * are asked for, and both ways must give the same length and the same samples. ClipLibrary serves
 * stock clips by name unless a registered clip has taken that name.
 */
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/StockClips.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

TEST(StockClips, EveryNameSynthesisesAnAudibleFiniteRepeatableClip) {
    ASSERT_FALSE(StockClipNames().empty());
    for (const std::string& name : StockClipNames()) {
        SCOPED_TRACE(name);
        const ClipRef clip = SynthesizeStockClip(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name, name);
        EXPECT_EQ(clip->sampleRate, 44100);
        EXPECT_GT(clip->Length(), 0.02f);
        EXPECT_LT(clip->Length(), 10.f);
        bool finite = true;
        // Gathered into one flag so that a bad clip fails once, not once per sample.
        for (float s : clip->samples)
            finite = finite && std::isfinite(s);
        EXPECT_TRUE(finite);
        const float peak = synth::Peak(clip->samples);
        EXPECT_GT(peak, 0.4f) << "not silent";
        EXPECT_LE(peak, 1.f) << "no clipping";
        EXPECT_GT(synth::Rms(clip->samples), 0.02f) << "more than a stray spike";
        EXPECT_EQ(SynthesizeStockClip(name)->samples, clip->samples) << "the same name gives the same sound";
        // Made on demand, the clip is as long before its sound exists as after, and sounds the same.
        EXPECT_EQ(StockClipFrames(name), clip->Frames());
        const ClipRef deferred = DeferredStockClip(name);
        ASSERT_TRUE(deferred);
        // The order matters: Samples() makes the sound, so the readiness and the frame count have
        // to be checked before it is called.
        EXPECT_FALSE(deferred->SamplesReady());
        EXPECT_EQ(deferred->Frames(), clip->Frames());
        EXPECT_EQ(deferred->Samples(), clip->samples);
        EXPECT_TRUE(deferred->SamplesReady());
        if (IsLoopingStockClip(name)) {
            // Seamless: the jump from the last sample back to the first is no bigger than a normal step.
            float largestStep = 0.f;
            // The largest step between neighbouring samples is the yardstick: a jump at the seam
            // no bigger than that is no sharper than the sound itself.
            for (size_t i = 1; i < clip->samples.size(); ++i)
                largestStep = std::max(largestStep, std::abs(clip->samples[i] - clip->samples[i - 1]));
            EXPECT_LE(std::abs(clip->samples.front() - clip->samples.back()), largestStep + 1e-6f);
        }
    }
    EXPECT_FALSE(SynthesizeStockClip("no_such_clip"));
    EXPECT_FALSE(DeferredStockClip("no_such_clip"));
    EXPECT_EQ(StockClipFrames("no_such_clip"), 0);
    // The frame count depends on the rate, so the predicted count must also hold for a rate other
    // than the default.
    EXPECT_EQ(StockClipFrames("engine_heli", 22050), SynthesizeStockClip("engine_heli", 22050)->Frames());
    EXPECT_TRUE(SynthesizeStockClip("engine_heli", 22050)->sampleRate == 22050);
}

TEST(StockClips, LibraryNamesAndRegisteredClips) {
    ClipLibrary library;
    LogCapture log;
    EXPECT_FALSE(library.Get("win_fanfar"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "win_fanfar"));
    EXPECT_TRUE(library.Has("win_fanfare"));
    EXPECT_EQ(library.Get("win_fanfare"), library.Get("win_fanfare")) << "made once, then shared";

    auto own = std::make_shared<AudioClip>();
    own->name = "win_fanfare";
    own->samples = {0.5f};
    library.Register(own);
    EXPECT_EQ(library.Get("win_fanfare"), own) << "a registered clip overrides the stock one";
    auto extra = std::make_shared<AudioClip>();
    extra->name = "voice_line";
    extra->samples = {0.1f};
    library.Register(extra);
    const auto names = library.Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "win_fanfare"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "voice_line"), 1);
    // Replacing win_fanfare adds no second entry, so only voice_line makes the list longer.
    EXPECT_EQ(names.size(), StockClipNames().size() + 1);
}

TEST(Synth, EnvelopeAndLoopSeam) {
    // The envelope rises for 0.1 s, holds for 0.2 s and falls for 0.4 s, ending at 0.7 s. At 0.5 s
    // the fall is half done and gives 0.25, where a straight line would give 0.5.
    const synth::Envelope e{0.1f, 0.2f, 0.4f};
    EXPECT_FLOAT_EQ(e.At(0.05f), 0.5f);
    EXPECT_FLOAT_EQ(e.At(0.2f), 1.f);
    EXPECT_FLOAT_EQ(e.At(0.5f), 0.25f);
    EXPECT_EQ(e.At(0.8f), 0.f);

    // A buffer that jumps at its end loops smoothly once made loopable.
    synth::Buffer b(1000);
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<float>(i) / 1000.f;
    // At 1000 samples per second, 0.1 s is 100 samples. They are taken off the end and blended
    // into the start, so the buffer shrinks to 900: it ends on old sample 899 and starts on the
    // value of old sample 900.
    synth::MakeLoopable(b, 1000, 0.1f);
    EXPECT_EQ(b.size(), 900u);
    EXPECT_NEAR(b.back(), 0.899f, 1e-6f);
    EXPECT_NEAR(b.front(), 0.9f, 1e-6f) << "the start takes over from where the old tail was";
}

} // namespace
