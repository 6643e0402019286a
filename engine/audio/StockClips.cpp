/*
 * Builds sound effects from layered tones and noise. A static table pairs each clip name with a
 * looping flag and a recipe; Make gives the recipe a fresh Studio, and the table's wrapper
 * normalizes the finished Buffer to that clip's peak. The public functions look a name up and then
 * run this path at once, run it only for its length, or pack it into a deferred clip. Recipes for
 * loops end in Finish, which joins the end to the start.
 */
#include "engine/audio/StockClips.h"

#include "engine/audio/Synth.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace engine {

namespace {

using namespace synth;

// Everything a recipe needs: the rate and a noise source seeded from the clip's name.
struct Studio {
    int rate;
    Random rng;
};

using Recipe = std::function<Buffer(Studio&)>;

// One row of the table. The flag only feeds IsLoopingStockClip and does nothing to the samples, so
// a row marked as looping needs a recipe that makes its own buffer seamless.
struct Stock {
    const char* name;
    bool loops;
    Recipe recipe;
};

// Note frequencies of the jingles (equal temperament, A4 = 440 Hz).
constexpr float E4 = 329.63f, F4 = 349.23f, Fs4 = 369.99f, G4 = 392.f, A4 = 440.f;
constexpr float C5 = 523.25f, E5 = 659.25f, G5 = 783.99f, A5 = 880.f, Cs6 = 1108.73f, C6 = 1046.5f;
constexpr float E6 = 1318.51f, B6 = 1975.53f, G6 = 1567.98f, D7 = 2349.32f;

// Takes the attack last so it can be defaulted, while Envelope wants it first: Pluck(0.06f, 0.12f)
// becomes {0.004, 0.06, 0.12}.
Envelope Pluck(float hold, float release, float attack = 0.004f) {
    return Envelope{attack, hold, release};
}

Buffer WinFanfare(Studio& s) {
    Buffer b;
    const float notes[] = {C5, E5, G5};
    for (int i = 0; i < 3; ++i) {
        AddTone(b, s.rate, 0.11f * i, Pluck(0.06f, 0.12f), notes[i], notes[i], Wave::Square, 0.22f);
        AddTone(b, s.rate, 0.11f * i, Pluck(0.06f, 0.12f), notes[i] * 2.f, notes[i] * 2.f, Wave::Sine, 0.2f);
    }
    // The run starts its notes at 0, 0.11 and 0.22 s, so the chord at 0.33 s lands on the next
    // step of the same rhythm. Change the spacing and the chord has to move with it.
    const Envelope chord = Pluck(0.35f, 0.6f, 0.01f);
    AddTone(b, s.rate, 0.33f, chord, C6, C6, Wave::Triangle, 0.5f, 6.f, 0.01f);
    AddTone(b, s.rate, 0.33f, chord, E5, E5, Wave::Sine, 0.25f);
    AddTone(b, s.rate, 0.33f, chord, G5, G5, Wave::Sine, 0.25f);
    LowPass(b, s.rate, 6000.f);
    return b;
}

Buffer LoseSting(Studio& s) {
    Buffer b;
    const float notes[] = {G4, Fs4, F4};
    for (int i = 0; i < 3; ++i)
        AddTone(b, s.rate, 0.25f * i, Pluck(0.12f, 0.1f, 0.01f), notes[i], notes[i], Wave::Saw, 0.4f);
    // The fourth step of the fall, a semitone below F4, at 3 * 0.25 s. It is held longer than the
    // others and doubled an octave lower by the next line.
    AddTone(b, s.rate, 0.75f, Pluck(0.35f, 0.4f, 0.01f), E4, E4, Wave::Saw, 0.45f, 5.f, 0.015f);
    AddTone(b, s.rate, 0.75f, Pluck(0.35f, 0.4f, 0.01f), E4 * 0.5f, E4 * 0.5f, Wave::Sine, 0.35f);
    LowPass(b, s.rate, 2200.f);
    return b;
}

Buffer RankUp(Studio& s) {
    Buffer b;
    // The glide climbs one octave in about 0.31 s and arrives on A5, the lowest note of the chord
    // that enters at 0.3 s, so the two run into each other.
    AddTone(b, s.rate, 0.f, Pluck(0.25f, 0.05f, 0.01f), A4, A5, Wave::Triangle, 0.45f);
    const Envelope chord = Pluck(0.3f, 0.45f, 0.01f);
    for (float hz : {A5, Cs6, E6})
        AddTone(b, s.rate, 0.3f, chord, hz, hz, Wave::Sine, 0.3f, 5.f, 0.006f);
    return b;
}

Buffer UpgradeChime(Studio& s) {
    Buffer b;
    // Slides up an octave to 1320 Hz, practically E6, which is the note the bell then strikes.
    AddTone(b, s.rate, 0.f, Pluck(0.05f, 0.08f, 0.005f), 660.f, 1320.f, Wave::Sine, 0.5f);
    const Envelope bell = Pluck(0.f, 0.55f, 0.002f);
    AddTone(b, s.rate, 0.12f, bell, E6, E6, Wave::Sine, 0.4f);
    AddTone(b, s.rate, 0.12f, bell, B6, B6, Wave::Sine, 0.3f);
    AddTone(b, s.rate, 0.12f, bell, E6 * 2.f, E6 * 2.f, Wave::Sine, 0.08f);
    return b;
}

Buffer RewardCoins(Studio& s) {
    Buffer b;
    // The fourth note is about 2634 Hz, close to E7, and the last is an octave above the first.
    // The loop below counts to 5, so it must change along with this list.
    const float notes[] = {G6, B6, D7, G6 * 1.68f, G6 * 2.f};
    for (int i = 0; i < 5; ++i)
        AddTone(b, s.rate, 0.07f * i, Pluck(0.f, 0.3f, 0.002f), notes[i], notes[i], Wave::Sine, 0.35f);
    AddNoise(b, s.rate, s.rng, 0.f, Envelope{0.01f, 0.2f, 0.4f}, 0.1f, 0.f, 6000.f);
    return b;
}

Buffer ShieldUp(Studio& s) {
    Buffer b;
    const Envelope e{0.02f, 0.4f, 0.3f};
    AddTone(b, s.rate, 0.f, e, 300.f, 1200.f, Wave::Sine, 0.5f, 9.f, 0.03f);
    AddTone(b, s.rate, 0.f, e, 600.f, 2400.f, Wave::Triangle, 0.15f, 9.f, 0.03f);
    return b;
}

Buffer KeyClick(Studio& s) {
    // The layers last only about 0.023 s and 0.016 s, so this silent base is what sets the clip's
    // length.
    Buffer b = Silence(s.rate, 0.04f);
    AddNoise(b, s.rate, s.rng, 0.f, Envelope{0.0005f, 0.002f, 0.02f}, 1.f, 0.f, 2500.f);
    AddTone(b, s.rate, 0.f, Envelope{0.0005f, 0.f, 0.015f}, 2200.f, 2200.f, Wave::Sine, 0.5f);
    return b;
}

Buffer UiClick(Studio& s) {
    Buffer b = Silence(s.rate, 0.08f);
    AddTone(b, s.rate, 0.f, Envelope{0.001f, 0.f, 0.05f}, 1200.f, 800.f, Wave::Sine, 0.6f);
    AddNoise(b, s.rate, s.rng, 0.f, Envelope{0.0005f, 0.f, 0.01f}, 0.4f, 0.f, 3000.f);
    return b;
}

Buffer MetalHit(Studio& s) {
    Buffer b;
    AddNoise(b, s.rate, s.rng, 0.f, Envelope{0.001f, 0.01f, 0.2f}, 0.8f, 6000.f, 700.f);
    AddTone(b, s.rate, 0.f, Envelope{0.002f, 0.f, 0.3f}, 110.f, 45.f, Wave::Sine, 0.9f);
    // Inharmonic partials are what make a plate sound like metal rather than a drum.
    const Envelope ring{0.001f, 0.f, 0.4f};
    AddTone(b, s.rate, 0.f, ring, 523.f, 523.f, Wave::Sine, 0.2f);
    AddTone(b, s.rate, 0.f, ring, 1247.f, 1247.f, Wave::Sine, 0.15f);
    AddTone(b, s.rate, 0.f, ring, 2113.f, 2113.f, Wave::Sine, 0.1f);
    return b;
}

// The shared body of the explosions. The noise and the sub tone scale with `length`, the tone
// dying about halfway: at 2.2 s the noise lasts 0.004 + 0.11 + 1.98, about 2.09 s, and the tone
// about 1.06 s. The crackle keeps a fixed 0.25 s release, and 0 leaves it out.
Buffer Blast(Studio& s, float length, float startHz, float endHz, float subFrom, float subTo, float crackle) {
    Buffer b;
    AddNoise(b, s.rate, s.rng, 0.f, Envelope{0.004f, length * 0.05f, length * 0.9f}, 1.f, startHz, 0.f,
             endHz);
    AddTone(b, s.rate, 0.f, Envelope{0.003f, length * 0.03f, length * 0.45f}, subFrom, subTo, Wave::Sine,
            0.9f);
    if (crackle > 0.f)
        AddNoise(b, s.rate, s.rng, 0.f, Envelope{0.001f, 0.f, 0.25f}, crackle, 0.f, 2000.f);
    return b;
}

Buffer Explosion(Studio& s) {
    return Blast(s, 2.2f, 3000.f, 150.f, 70.f, 28.f, 0.3f);
}
Buffer ExplosionSmall(Studio& s) {
    return Blast(s, 0.9f, 4000.f, 300.f, 110.f, 45.f, 0.2f);
}

Buffer AtomicBlast(Studio& s) {
    Buffer b = Blast(s, 4.f, 1500.f, 60.f, 45.f, 20.f, 0.25f);
    // The long rolling rumble after the flash.
    Buffer rumble;
    // Made in its own buffer so that the tremolo shakes the rumble and not the blast. It runs from
    // 0.3 s to 4.0 s, a little past the end of the blast's noise at about 3.8 s.
    AddNoise(rumble, s.rate, s.rng, 0.3f, Envelope{0.5f, 1.f, 2.2f}, 0.8f, 180.f);
    Tremolo(rumble, s.rate, 3.f, 0.5f);
    Mix(b, rumble, 0.8f);
    return b;
}

Buffer Splash(Studio& s) {
    Buffer b;
    AddNoise(b, s.rate, s.rng, 0.f, Envelope{0.005f, 0.05f, 0.7f}, 1.f, 2500.f, 150.f, 600.f);
    return b;
}

// Adds one shot to whatever `b` already holds, starting at `at` seconds, so a burst is just
// repeated calls. `tail` is the release of both the crack and the thud.
void AddShot(Buffer& b, Studio& s, float at, float tail) {
    AddNoise(b, s.rate, s.rng, at, Envelope{0.0005f, 0.01f, tail}, 0.9f, 7000.f, 400.f);
    AddTone(b, s.rate, at, Envelope{0.001f, 0.f, tail}, 180.f, 90.f, Wave::Sine, 0.5f);
}

Buffer Gunfire(Studio& s) {
    Buffer b;
    // Twelve shots a second, the last at 0.5 s. A shot lasts about 0.06 s and the next comes after
    // 0.083 s, which keeps them apart; a tail much longer would blur the burst.
    for (int i = 0; i < 7; ++i)
        AddShot(b, s, i / 12.f, 0.05f);
    return b;
}

Buffer GunShot(Studio& s) {
    Buffer b;
    AddShot(b, s, 0.f, 0.18f);
    return b;
}

Buffer RocketLaunch(Studio& s) {
    Buffer b;
    AddNoise(b, s.rate, s.rng, 0.f, Envelope{0.05f, 0.3f, 0.85f}, 0.9f, 800.f, 200.f, 5000.f);
    AddNoise(b, s.rate, s.rng, 0.f, Envelope{0.02f, 0.3f, 0.8f}, 0.6f, 200.f);
    return b;
}

Buffer BombWhistle(Studio& s) {
    Buffer b;
    // The hiss below uses the same envelope, so both layers swell and fade together over one
    // second.
    AddTone(b, s.rate, 0.f, Envelope{0.05f, 0.8f, 0.15f}, 1800.f, 500.f, Wave::Sine, 0.5f);
    AddNoise(b, s.rate, s.rng, 0.f, Envelope{0.05f, 0.8f, 0.15f}, 0.05f, 3000.f);
    return b;
}

// ---- Loops: a sustained body, beaten by blades or propellers, made seamless at the end.

constexpr float kLoopSeconds = 2.4f;
constexpr float kLoopCrossfade = 0.2f;

// Filters first and closes the loop last, because a filter run afterwards could make the matched
// ends differ again. A cutoff of 0 skips the filter, for bodies whose layers are already shaped.
Buffer Finish(Buffer b, Studio& s, float lowPassHz, float crossfade = kLoopCrossfade) {
    if (lowPassHz > 0.f)
        LowPass(b, s.rate, lowPassHz);
    MakeLoopable(b, s.rate, crossfade);
    return b;
}

Buffer EngineDrone(Studio& s) {
    // Four small rotors: a bright buzz.
    Buffer body;
    const Envelope e = Sustained(kLoopSeconds);
    AddTone(body, s.rate, 0.f, e, 190.f, 190.f, Wave::Saw, 0.35f, 3.f, 0.01f);
    // One hertz above twice 190, so it drifts slowly against the lower tone's second harmonic
    // instead of locking to it.
    AddTone(body, s.rate, 0.f, e, 381.f, 381.f, Wave::Saw, 0.2f, 2.5f, 0.01f);
    AddNoise(body, s.rate, s.rng, 0.f, e, 0.25f, 1800.f);
    Tremolo(body, s.rate, 40.f, 0.3f);
    return Finish(std::move(body), s, 5000.f);
}

Buffer EngineUav(Studio& s) {
    // One pusher propeller: a low drone chopped by the blades.
    Buffer body;
    const Envelope e = Sustained(kLoopSeconds);
    AddTone(body, s.rate, 0.f, e, 95.f, 95.f, Wave::Saw, 0.4f);
    AddTone(body, s.rate, 0.f, e, 190.f, 190.f, Wave::Saw, 0.2f);
    // The three tones are exact octaves (47.5, 95, 190) and do not beat against each other; the
    // chopping comes from the tremolo.
    AddTone(body, s.rate, 0.f, e, 47.5f, 47.5f, Wave::Square, 0.1f);
    AddNoise(body, s.rate, s.rng, 0.f, e, 0.3f, 900.f);
    Tremolo(body, s.rate, 23.f, 0.6f);
    return Finish(std::move(body), s, 3000.f);
}

Buffer Rotor(Studio& s, float beatHz, float bodyHz, float whineHz) {
    const Envelope e = Sustained(kLoopSeconds);
    Buffer thump;
    AddNoise(thump, s.rate, s.rng, 0.f, e, 1.f, bodyHz);
    AddTone(thump, s.rate, 0.f, e, 55.f, 55.f, Wave::Sine, 0.3f);
    Tremolo(thump, s.rate, beatHz, 0.9f);
    // Added after the tremolo so the whine stays steady while the thump beneath it is beaten.
    AddTone(thump, s.rate, 0.f, e, whineHz, whineHz, Wave::Sine, 0.04f, 0.5f, 0.003f);
    return Finish(std::move(thump), s, 0.f);
}

Buffer EngineHeli(Studio& s) {
    return Rotor(s, 4.5f, 500.f, 2600.f);
}
Buffer EngineLightHeli(Studio& s) {
    return Rotor(s, 6.5f, 800.f, 3400.f);
}

Buffer EngineJet(Studio& s) {
    Buffer body;
    const Envelope e = Sustained(kLoopSeconds);
    AddNoise(body, s.rate, s.rng, 0.f, e, 0.8f, 1400.f);
    AddNoise(body, s.rate, s.rng, 0.f, e, 0.15f, 0.f, 3000.f);
    AddTone(body, s.rate, 0.f, e, 3800.f, 3800.f, Wave::Sine, 0.05f, 0.3f, 0.004f);
    AddTone(body, s.rate, 0.f, e, 60.f, 60.f, Wave::Sine, 0.2f);
    return Finish(std::move(body), s, 0.f);
}

Buffer EngineBomber(Studio& s) {
    // Several big propellers slightly out of step: the beating is the point.
    Buffer body;
    const Envelope e = Sustained(kLoopSeconds);
    AddTone(body, s.rate, 0.f, e, 68.f, 68.f, Wave::Saw, 0.3f);
    // Three hertz from the tone above, which gives three beats a second.
    AddTone(body, s.rate, 0.f, e, 71.f, 71.f, Wave::Saw, 0.3f);
    AddTone(body, s.rate, 0.f, e, 34.f, 34.f, Wave::Square, 0.1f);
    AddNoise(body, s.rate, s.rng, 0.f, e, 0.3f, 600.f);
    Tremolo(body, s.rate, 17.f, 0.4f);
    return Finish(std::move(body), s, 2000.f);
}

Buffer SeaAmbient(Studio& s) {
    // At 0.25 Hz a swell takes 4 s, so the body holds two of them.
    constexpr float length = 8.f;
    const Envelope e = Sustained(length, 0.5f);
    Buffer waves;
    AddNoise(waves, s.rate, s.rng, 0.f, e, 1.f, 700.f);
    Tremolo(waves, s.rate, 0.25f, 0.7f);
    Buffer foam;
    AddNoise(foam, s.rate, s.rng, 0.f, e, 0.06f, 0.f, 2500.f);
    Tremolo(foam, s.rate, 0.25f, 0.9f, 0.1f);
    Mix(waves, foam);
    return Finish(std::move(waves), s, 0.f, 1.f);
}

// Built on the first call and constant from then on, so the row pointers FindStock hands out stay
// valid.
const std::vector<Stock>& Table() {
    static const std::vector<Stock> table = [] {
        // Normalizing comes last, so the levels inside a recipe set only the balance between its
        // layers and `p` sets how loud the clip is. Scaling a finished loop evenly leaves its seam
        // intact.
        auto peak = [](Recipe r, float p) {
            return [r = std::move(r), p](Studio& s) {
                Buffer b = r(s);
                Normalize(b, p);
                return b;
            };
        };
        return std::vector<Stock>{
            {"win_fanfare", false, peak(WinFanfare, 0.9f)},
            {"lose_sting", false, peak(LoseSting, 0.85f)},
            {"rank_up", false, peak(RankUp, 0.85f)},
            {"upgrade_chime", false, peak(UpgradeChime, 0.85f)},
            {"reward_coins", false, peak(RewardCoins, 0.8f)},
            {"shield_up", false, peak(ShieldUp, 0.7f)},
            {"key_click", false, peak(KeyClick, 0.7f)},
            {"ui_click", false, peak(UiClick, 0.7f)},
            {"metal_hit", false, peak(MetalHit, 0.9f)},
            {"explosion", false, peak(Explosion, 0.95f)},
            {"explosion_small", false, peak(ExplosionSmall, 0.9f)},
            {"atomic_blast", false, peak(AtomicBlast, 0.95f)},
            {"splash", false, peak(Splash, 0.8f)},
            {"gunfire", false, peak(Gunfire, 0.85f)},
            {"gun_shot", false, peak(GunShot, 0.85f)},
            {"rocket_launch", false, peak(RocketLaunch, 0.85f)},
            {"bomb_whistle", false, peak(BombWhistle, 0.6f)},
            {"engine_drone", true, peak(EngineDrone, 0.7f)},
            {"engine_uav", true, peak(EngineUav, 0.7f)},
            {"engine_heli", true, peak(EngineHeli, 0.75f)},
            {"engine_light_heli", true, peak(EngineLightHeli, 0.75f)},
            {"engine_jet", true, peak(EngineJet, 0.75f)},
            {"engine_bomber", true, peak(EngineBomber, 0.75f)},
            {"sea_ambient", true, peak(SeaAmbient, 0.5f)},
        };
    }();
    return table;
}

const Stock* FindStock(std::string_view name) {
    for (const Stock& s : Table())
        if (name == s.name)
            return &s;
    return nullptr;
}

// FNV-1a: a clip's noise depends on its name only, not on which clips were made before it.
uint64_t SeedOf(std::string_view name) {
    uint64_t h = 1469598103934665603ull;
    for (char c : name) {
        // Without the cast a negative char would sign-extend into the high bits, and the seed
        // would depend on whether char is signed on the platform.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

// A new Studio on every call means that a length pass and a later sound pass start from the same
// state.
Buffer Make(const Stock& stock, int sampleRate) {
    Studio studio{sampleRate, Random(SeedOf(stock.name))};
    return stock.recipe(studio);
}

} // namespace

const std::vector<std::string>& StockClipNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Stock& s : Table())
            out.emplace_back(s.name);
        return out;
    }();
    return names;
}

bool IsStockClip(std::string_view name) {
    return FindStock(name) != nullptr;
}

// False for an unknown name too, so it cannot tell a missing clip from a one-shot.
bool IsLoopingStockClip(std::string_view name) {
    const Stock* s = FindStock(name);
    return s && s->loops;
}

ClipRef SynthesizeStockClip(std::string_view name, int sampleRate) {
    const Stock* stock = FindStock(name);
    if (!stock || sampleRate <= 0)
        return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::string(name);
    clip->sampleRate = sampleRate;
    clip->samples = Make(*stock, sampleRate);
    return clip;
}

int StockClipFrames(std::string_view name, int sampleRate) {
    const Stock* stock = FindStock(name);
    if (!stock || sampleRate <= 0)
        return 0;
    // Has to be a named local that lives through the call to Make; a temporary would be gone
    // before the recipe runs. Running the real recipe keeps this length in step with the clip when
    // a recipe is edited.
    synth::LengthsOnly lengthsOnly;
    return static_cast<int>(Make(*stock, sampleRate).size());
}

ClipRef DeferredStockClip(std::string_view name, int sampleRate) {
    const Stock* stock = FindStock(name);
    // Gives 0 for an unknown name or a rate that is not positive, so calling it before the null
    // check is fine and the test below covers both.
    const int frames = StockClipFrames(name, sampleRate);
    if (!stock || frames <= 0)
        return nullptr;
    // The table lives as long as the program, so the recipe may be held by reference.
    return AudioClip::Deferred(std::string(name), sampleRate, frames,
                               [stock, sampleRate] { return Make(*stock, sampleRate); });
}

} // namespace engine
