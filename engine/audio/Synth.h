#pragma once
#include "engine/math/Random.h"

#include <vector>

namespace engine::synth {

// Building blocks for the sounds the game makes in code instead of shipping recordings: oscillators
// and noise with envelopes, simple filters, and the finishing steps (normalising, seamless loops).
// Times are seconds, frequencies hertz; a Buffer holds mono samples at the caller's rate.
using Buffer = std::vector<float>;

enum class Wave { Sine, Triangle, Saw, Square };

// Loudness over one note: rise over `attack`, stay at full level for `hold`, then fall to silence over
// `release` (a curved fall, the way struck and plucked things die away).
struct Envelope {
    float attack = 0.005f;
    float hold = 0.f;
    float release = 0.2f;
    float Length() const { return attack + hold + release; }
    float At(float t) const;
};

// A clip-long envelope of a sustained sound: fade in, stay, fade out.
Envelope Sustained(float seconds, float fade = 0.01f);

// While one of these lives, the building blocks on this thread only give their buffers the length they
// would have and make no sound: how long a recipe's sound is costs nothing next to making it.
class LengthsOnly {
public:
    LengthsOnly();
    ~LengthsOnly();
    LengthsOnly(const LengthsOnly&) = delete;
    LengthsOnly& operator=(const LengthsOnly&) = delete;

private:
    bool _outer;
};

// Silence long enough for `seconds`.
Buffer Silence(int rate, float seconds);

// Adds a tone starting at `at`, gliding from `fromHz` to `toHz` (on a musical, logarithmic scale).
// `vibratoHz`/`vibratoDepth` (a fraction of the pitch) wobble it.
void AddTone(Buffer& out, int rate, float at, Envelope env, float fromHz, float toHz, Wave wave, float gain,
             float vibratoHz = 0.f, float vibratoDepth = 0.f);

// Adds noise starting at `at`, band-limited by one-pole filters: `lowPassHz` (0: none) gliding to
// `lowPassEndHz` (0: no glide), and `highPassHz` (0: none).
void AddNoise(Buffer& out, int rate, Random& rng, float at, Envelope env, float gain, float lowPassHz = 0.f,
              float highPassHz = 0.f, float lowPassEndHz = 0.f);

// Multiplies by a slow or fast swell: 1 - depth/2 + depth/2 * sin. A rotor's beat, a wave's surge.
void Tremolo(Buffer& buffer, int rate, float hz, float depth, float phase = 0.f);

// Adds `in` (scaled by `gain`) into `out`, growing `out` when `in` is longer.
void Mix(Buffer& out, const Buffer& in, float gain = 1.f);

void LowPass(Buffer& buffer, int rate, float hz);
void HighPass(Buffer& buffer, int rate, float hz);

// Scales so the loudest sample reaches `peak`. A silent buffer stays silent.
void Normalize(Buffer& buffer, float peak);

// Blends the last `crossfade` seconds into the start and drops them, so the buffer loops without a
// click or a gap.
void MakeLoopable(Buffer& buffer, int rate, float crossfade);

float Peak(const Buffer& buffer);
float Rms(const Buffer& buffer);

} // namespace engine::synth
