/*
 * Synthesises mono sound by adding enveloped tones and noise into float buffers, then filtering,
 * mixing, scaling and trimming those buffers in place. The generators turn seconds into frame
 * indexes and grow the buffer before they write a sample, so a per-thread flag can stop them right
 * after the sizing. Under that flag, steps that keep the length return at once, while the loop
 * step still shortens the buffer. Filter state lives only inside one call, so a sound has to be
 * filtered whole, not in chunks.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

thread_local bool t_lengthsOnly = false;

// Negative times land on frame 0 and part frames are dropped: 0.5 s at 48000 gives 24000.
size_t ToFrame(int rate, float seconds) {
    return static_cast<size_t>(std::max(0.f, seconds) * static_cast<float>(rate));
}

// Only ever grows, so adding a short sound early in a long buffer keeps what is already there.
void EnsureLength(Buffer& out, size_t frames) {
    if (out.size() < frames)
        out.resize(frames, 0.f);
}

float Oscillator(Wave wave, float phase) {
    // `phase` in cycles, 0..1.
    switch (wave) {
    case Wave::Sine:
        return std::sin(kTwoPi * phase);
    case Wave::Triangle:
        // Rises from -1 at phase 0 through 0 at 0.25 to 1 at 0.5, then falls back.
        return 1.f - 4.f * std::abs(phase - 0.5f);
    case Wave::Saw:
        return 2.f * phase - 1.f;
    case Wave::Square:
        return phase < 0.5f ? 1.f : -1.f;
    }
    return 0.f;
}

// The one-pole smoothing factor of a cutoff.
float Alpha(int rate, float hz) {
    const float dt = 1.f / static_cast<float>(rate);
    const float rc = 1.f / (kTwoPi * hz);
    // For a positive cutoff this lies between 0 and 1; 1000 Hz at a rate of 48000 gives about
    // 0.116.
    return dt / (rc + dt);
}

} // namespace

LengthsOnly::LengthsOnly() : _outer(t_lengthsOnly) {
    t_lengthsOnly = true;
}

LengthsOnly::~LengthsOnly() {
    // Puts back the saved value instead of false, so an inner scope ending does not switch sound
    // back on for the outer one.
    t_lengthsOnly = _outer;
}

float Envelope::At(float t) const {
    if (t < 0.f)
        return 0.f;
    if (t < attack)
        return attack > 0.f ? t / attack : 1.f;
    t -= attack;
    if (t < hold)
        return 1.f;
    // From here `t` counts from the start of the release.
    t -= hold;
    if (release <= 0.f || t >= release)
        return 0.f;
    const float k = 1.f - t / release;
    // Squaring makes the fall steep at first: halfway through the release the level is 0.25, not
    // 0.5.
    return k * k;
}

Envelope Sustained(float seconds, float fade) {
    Envelope e;
    e.attack = fade;
    // The fades come out of the requested time: 1 s with 0.01 s fades holds for 0.98 s. Below two
    // fades the hold is 0 and the envelope lasts 2 * fade, longer than asked.
    e.hold = std::max(0.f, seconds - 2.f * fade);
    e.release = fade;
    return e;
}

Buffer Silence(int rate, float seconds) {
    return Buffer(ToFrame(rate, seconds), 0.f);
}

void AddTone(Buffer& out, int rate, float at, Envelope env, float fromHz, float toHz, Wave wave, float gain,
             float vibratoHz, float vibratoDepth) {
    const size_t begin = ToFrame(rate, at);
    const size_t count = ToFrame(rate, env.Length());
    EnsureLength(out, begin + count);
    if (t_lengthsOnly)
        return;
    const float length = std::max(env.Length(), 1e-6f);
    // Both frequencies must be above zero, since the glide divides by one and raises the ratio to
    // a power.
    const float ratio = toHz / fromHz;
    // The phase is summed frame by frame so a glide has no jumps.
    float phase = 0.f;
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // Equal times cover equal musical intervals: from 220 to 880 Hz the halfway pitch is 440,
        // not 550.
        float hz = fromHz * std::pow(ratio, t / length);
        if (vibratoHz > 0.f)
            hz *= 1.f + vibratoDepth * std::sin(kTwoPi * vibratoHz * t);
        out[begin + i] += gain * env.At(t) * Oscillator(wave, phase);
        phase += hz / static_cast<float>(rate);
        // Wraps back into the 0..1 range that Oscillator expects.
        phase -= std::floor(phase);
    }
}

void AddNoise(Buffer& out, int rate, Random& rng, float at, Envelope env, float gain, float lowPassHz,
              float highPassHz, float lowPassEndHz) {
    const size_t begin = ToFrame(rate, at);
    const size_t count = ToFrame(rate, env.Length());
    EnsureLength(out, begin + count);
    if (t_lengthsOnly)
        return;
    const float length = std::max(env.Length(), 1e-6f);
    const float highAlpha = highPassHz > 0.f ? Alpha(rate, highPassHz) : 0.f;
    float low = 0.f, highState = 0.f;
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // Drawn once per frame even where the envelope is silent, so the generator's position
        // afterwards depends on the frame count. A lengths-only call draws nothing.
        float x = rng.Range(-1.f, 1.f);
        if (lowPassHz > 0.f) {
            const float hz =
                lowPassEndHz > 0.f ? lowPassHz * std::pow(lowPassEndHz / lowPassHz, t / length) : lowPassHz;
            // The factor is worked out anew each frame because the cutoff may be gliding.
            low += Alpha(rate, hz) * (x - low);
            x = low;
        }
        if (highPassHz > 0.f) {
            highState += highAlpha * (x - highState);
            // The high pass is the input minus its slow-moving part, taken after the low pass, so
            // both together leave a band.
            x -= highState;
        }
        out[begin + i] += gain * env.At(t) * x;
    }
}

void Tremolo(Buffer& buffer, int rate, float hz, float depth, float phase) {
    if (t_lengthsOnly)
        return;
    for (size_t i = 0; i < buffer.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // The factor swings between 1 - depth and 1, so it never amplifies for depths of 0 to 1;
        // 0.4 gives 0.6 to 1. `phase` is in cycles, not radians.
        buffer[i] *= 1.f - depth * 0.5f + depth * 0.5f * std::sin(kTwoPi * (hz * t + phase));
    }
}

void Mix(Buffer& out, const Buffer& in, float gain) {
    EnsureLength(out, in.size());
    if (t_lengthsOnly)
        return;
    for (size_t i = 0; i < in.size(); ++i)
        out[i] += in[i] * gain;
}

void LowPass(Buffer& buffer, int rate, float hz) {
    if (t_lengthsOnly)
        return;
    const float a = Alpha(rate, hz);
    float y = 0.f;
    for (float& x : buffer) {
        y += a * (x - y);
        x = y;
    }
}

void HighPass(Buffer& buffer, int rate, float hz) {
    if (t_lengthsOnly)
        return;
    const float a = Alpha(rate, hz);
    float low = 0.f;
    for (float& x : buffer) {
        low += a * (x - low);
        x -= low;
    }
}

void Normalize(Buffer& buffer, float peak) {
    if (t_lengthsOnly)
        return;
    const float p = Peak(buffer);
    // Leaves before the division below would divide by zero.
    if (p <= 0.f)
        return;
    const float k = peak / p;
    for (float& x : buffer)
        x *= k;
}

void MakeLoopable(Buffer& buffer, int rate, float crossfade) {
    // Capped at half the buffer so the blended head and the dropped tail cannot overlap.
    const size_t n = std::min(ToFrame(rate, crossfade), buffer.size() / 2);
    if (n == 0)
        return;
    const size_t tail = buffer.size() - n;
    // The length still has to shrink here, or the measured length would exceed that of the real
    // sound.
    if (t_lengthsOnly) {
        buffer.resize(tail);
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(n);
        // At i = 0 this is purely the first tail sample, which originally followed the sample that
        // becomes the last one, so the wrap continues the waveform.
        buffer[i] = buffer[i] * k + buffer[tail + i] * (1.f - k);
    }
    buffer.resize(tail);
}

float Peak(const Buffer& buffer) {
    float p = 0.f;
    for (float x : buffer)
        p = std::max(p, std::abs(x));
    return p;
}

float Rms(const Buffer& buffer) {
    if (buffer.empty())
        return 0.f;
    // Summed in double so that small squares are not lost against a large total in long buffers.
    double sum = 0.0;
    for (float x : buffer)
        sum += static_cast<double>(x) * x;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(buffer.size())));
}

} // namespace engine::synth
