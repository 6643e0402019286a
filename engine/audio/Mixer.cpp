/*
 * Mixes the playing voices into interleaved stereo, or merely counts them forward when nothing is
 * heard. Each voice belongs to a group that carries volume, pitch, pan and bus, and both Render
 * and Advance read these afresh for each block. Game calls and the backend may come from different
 * threads, so public methods lock _mutex, while the private helpers take no lock and rely on the
 * caller holding it. Stopped and finished voices are only marked done; Prune erases them later,
 * outside the loops over the voices.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

Mixer::Mixer(int sampleRate) : _sampleRate(sampleRate > 0 ? sampleRate : 44100) {
    // Group 0 plays sounds that belong to no source.
    _groups[0] = VoiceGroup{};
}

int Mixer::SampleRate() const {
    std::lock_guard lock(_mutex);
    return _sampleRate;
}

void Mixer::SetSampleRate(int sampleRate) {
    std::lock_guard lock(_mutex);
    if (sampleRate > 0)
        _sampleRate = sampleRate;
}

void Mixer::SetMasterVolume(float volume) {
    std::lock_guard lock(_mutex);
    _master = std::clamp(volume, 0.f, 1.f);
}

float Mixer::MasterVolume() const {
    std::lock_guard lock(_mutex);
    return _master;
}

void Mixer::SetBusVolume(int bus, float volume) {
    std::lock_guard lock(_mutex);
    if (bus >= 0 && bus < kBuses)
        _busVolume[bus] = std::clamp(volume, 0.f, 1.f);
}

float Mixer::BusVolume(int bus) const {
    std::lock_guard lock(_mutex);
    return bus >= 0 && bus < kBuses ? _busVolume[bus] : 1.f;
}

void Mixer::SetPaused(bool paused) {
    std::lock_guard lock(_mutex);
    _paused = paused;
}

bool Mixer::Paused() const {
    std::lock_guard lock(_mutex);
    return _paused;
}

void Mixer::SetBusPaused(int bus, bool paused) {
    std::lock_guard lock(_mutex);
    if (bus >= 0 && bus < kBuses)
        _busPaused[bus] = paused;
}

bool Mixer::BusPaused(int bus) const {
    std::lock_guard lock(_mutex);
    return bus >= 0 && bus < kBuses && _busPaused[bus];
}

bool Mixer::Held(const VoiceGroup& g) const {
    return g.bus >= 0 && g.bus < kBuses && _busPaused[g.bus];
}

int Mixer::CreateGroup() {
    std::lock_guard lock(_mutex);
    const int id = _nextGroup++;
    _groups[id] = VoiceGroup{};
    return id;
}

void Mixer::SetGroup(int group, const VoiceGroup& settings) {
    std::lock_guard lock(_mutex);
    auto it = _groups.find(group);
    // A group that was removed is not brought back by a late call, which operator[] would do.
    if (it == _groups.end())
        return;
    it->second = settings;
    it->second.volume = std::clamp(settings.volume, 0.f, 1.f);
    it->second.pitch = std::max(settings.pitch, 0.f);
    it->second.pan = std::clamp(settings.pan, -1.f, 1.f);
    it->second.attenuation = std::clamp(settings.attenuation, 0.f, 1.f);
}

void Mixer::RemoveGroup(int group) {
    std::lock_guard lock(_mutex);
    // Group 0 has to stay for the sounds that belong to no source.
    if (group == 0)
        return;
    // Voices are marked before their group goes, so Prune takes them out in the same call.
    for (Voice& v : _voices)
        if (v.group == group)
            v.done = true;
    _groups.erase(group);
    Prune();
}

void Mixer::SetRendering(bool rendering) {
    // Raised before the scan below, so a Play that already sees the flag makes its own clip's
    // samples.
    _rendering.store(rendering, std::memory_order_relaxed);
    if (!rendering)
        return;
    // Holds shared references, because once the lock is released a voice may be pruned, and its
    // clip must outlive the work below.
    std::vector<ClipRef> sounding;
    {
        std::lock_guard lock(_mutex);
        for (const Voice& v : _voices)
            if (!v.done && !v.clip->SamplesReady())
                sounding.push_back(v.clip);
    }
    // Outside the lock: making a sound takes a while, and Render must not wait for it.
    for (const ClipRef& clip : sounding)
        clip->Samples();
}

VoiceId Mixer::Play(int group, const ClipRef& clip, float scale, bool loop, double startSeconds) {
    // Apart from having nothing to play, a clip without frames would make the upper limit of the
    // position clamp below -1, less than its lower limit.
    if (!clip || clip->Frames() <= 0 || clip->sampleRate <= 0)
        return 0;
    // Done before taking the lock, so that Render is not held up while a sound is made.
    if (Rendering())
        clip->Samples();
    std::lock_guard lock(_mutex);
    if (!_groups.contains(group))
        return 0;
    // Voices that have already ended must not count towards the limit, or a living one could be
    // thrown out for them.
    Prune();
    if (static_cast<int>(_voices.size()) >= kMaxVoices) {
        // The oldest one-shot is the one least missed; looping beds only go when nothing else can.
        auto victim = std::find_if(_voices.begin(), _voices.end(), [](const Voice& v) { return !v.loop; });
        // Voices are appended as they start, so the first match is also the oldest. If all of them
        // loop, the oldest loop gives way.
        if (victim == _voices.end())
            victim = _voices.begin();
        _voices.erase(victim);
    }
    Voice v;
    v.id = _nextVoice++;
    v.group = group;
    v.clip = clip;
    v.scale = std::max(scale, 0.f);
    v.loop = loop;
    // Positions are counted in the clip's own frames: 0.5 seconds at 44100 Hz is frame 22050. The
    // clamp to the last frame keeps the first read in Render within the samples.
    v.position = std::clamp(startSeconds * clip->sampleRate, 0.0, static_cast<double>(clip->Frames() - 1));
    _voices.push_back(std::move(v));
    return _voices.back().id;
}

void Mixer::Stop(VoiceId voice) {
    std::lock_guard lock(_mutex);
    if (Voice* v = Find(voice))
        v->done = true;
}

void Mixer::StopGroup(int group) {
    std::lock_guard lock(_mutex);
    for (Voice& v : _voices)
        if (v.group == group)
            v.done = true;
}

void Mixer::SetLoop(VoiceId voice, bool loop) {
    std::lock_guard lock(_mutex);
    if (Voice* v = Find(voice))
        v->loop = loop;
}

void Mixer::SetVoicePaused(VoiceId voice, bool paused) {
    std::lock_guard lock(_mutex);
    if (Voice* v = Find(voice))
        v->paused = paused;
}

bool Mixer::IsPlaying(VoiceId voice) const {
    std::lock_guard lock(_mutex);
    const Voice* v = Find(voice);
    // A paused voice still exists and keeps its position, yet it counts as not playing.
    return v && !v->paused;
}

double Mixer::Position(VoiceId voice) const {
    std::lock_guard lock(_mutex);
    const Voice* v = Find(voice);
    // The time is measured within the clip, not on the clock: at pitch 2 it moves on two seconds
    // for each second of output.
    return v ? v->position / v->clip->sampleRate : 0.0;
}

void Mixer::Seek(VoiceId voice, double seconds) {
    std::lock_guard lock(_mutex);
    if (Voice* v = Find(voice))
        v->position =
            std::clamp(seconds * v->clip->sampleRate, 0.0, static_cast<double>(v->clip->Frames() - 1));
}

int Mixer::ActiveVoices() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(
        std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return !v.done; }));
}

int Mixer::ActiveVoices(int group) const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(),
                                          [group](const Voice& v) { return !v.done && v.group == group; }));
}

// Voices marked done are passed over, so a stopped voice counts as gone at once, even before Prune
// erases it. An unknown id gives null, which the callers treat as nothing to do.
Mixer::Voice* Mixer::Find(VoiceId id) {
    for (Voice& v : _voices)
        if (v.id == id && !v.done)
            return &v;
    return nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const {
    for (const Voice& v : _voices)
        if (v.id == id && !v.done)
            return &v;
    return nullptr;
}

// Clip frames to move per output frame, which covers both pitch and resampling. A 22050 Hz clip in
// a 44100 Hz mix advances 0.5 frames at pitch 1 and 1 frame at pitch 2.
double Mixer::Rate(const Voice& v, const VoiceGroup& g) const {
    return static_cast<double>(g.pitch) * v.clip->sampleRate / _sampleRate;
}

void Mixer::Targets(const Voice& v, const VoiceGroup& g, float& left, float& right) const {
    const float bus = g.bus >= 0 && g.bus < kBuses ? _busVolume[g.bus] : 1.f;
    const float gain = g.muted ? 0.f : _master * bus * g.volume * v.scale * g.attenuation;
    // A balance control rather than a constant-power pan: centred sounds keep their full level.
    left = gain * (g.pan > 0.f ? 1.f - g.pan : 1.f);
    // Only the side away from the pan is turned down: a pan of 0.25 leaves the right at full gain
    // and the left at 0.75 of it.
    right = gain * (g.pan < 0.f ? 1.f + g.pan : 1.f);
}

// Moves a voice on and returns false once it has ended, after which its position no longer points
// at a valid frame.
bool Mixer::Step(Voice& v, double step) {
    v.position += step;
    const double length = static_cast<double>(v.clip->Frames());
    if (v.position < length)
        return true;
    if (v.loop) {
        // The remainder is needed because Advance can pass the end several times in one step: in a
        // clip of 100 frames, position 90 plus 250 is 340, which wraps to 40.
        v.position = std::fmod(v.position, length);
        return true;
    }
    v.done = true;
    return false;
}

void Mixer::Prune() {
    std::erase_if(_voices, [](const Voice& v) { return v.done; });
}

void Mixer::Render(float* out, int frames) {
    std::lock_guard lock(_mutex);
    // Cleared before the pause check, so a paused mixer gives silence and not whatever the buffer
    // held.
    std::fill(out, out + static_cast<size_t>(frames) * kChannels, 0.f);
    if (_paused || frames <= 0)
        return;
    for (Voice& v : _voices) {
        if (v.done || v.paused)
            continue;
        auto git = _groups.find(v.group);
        if (git == _groups.end()) {
            v.done = true;
            continue;
        }
        const VoiceGroup& g = git->second;
        const double rate = Rate(v, g);
        // At pitch 0 the voice stands still: it adds nothing to the mix but does not end, and goes
        // on when the pitch rises.
        if (rate <= 0.0)
            continue;
        const bool held = Held(g);
        // A held voice that has faded out (or never sounded) waits where it is.
        if (held && (v.fresh || (v.gainL == 0.f && v.gainR == 0.f)))
            continue;
        float targetL = 0.f, targetR = 0.f;
        if (!held)
            Targets(v, g, targetL, targetR);
        // A new voice starts at its target gain, so its attack is not softened by a fade-in. The
        // ramp below is for changes while it is already sounding.
        if (v.fresh) {
            v.gainL = targetL;
            v.gainR = targetR;
            v.fresh = false;
        }
        // Made already when the voice started (see SetRendering); this only reads them.
        const std::vector<float>& s = v.clip->Samples();
        const int n = static_cast<int>(s.size());
        // Gain changes are spread over a ramp because a sudden jump would be heard as a click. In
        // a block shorter than the ramp only part of the change is made, and the next block goes
        // on from the gain reached.
        const int ramp = std::min(frames, kGainRampFrames);
        // Fading out into a hold takes the ramp and no more, so the voice stops close to where it was.
        const int length = held ? ramp : frames;
        const float startL = v.gainL, startR = v.gainR;
        float gl = startL, gr = startR;
        for (int i = 0; i < length; ++i) {
            if (i < ramp) {
                const float k = static_cast<float>(i + 1) / static_cast<float>(kGainRampFrames);
                gl = startL + (targetL - startL) * std::min(k, 1.f);
                gr = startR + (targetR - startR) * std::min(k, 1.f);
            } else {
                gl = targetL;
                gr = targetR;
            }
            const int idx = static_cast<int>(v.position);
            // The position usually falls between two samples, so they are mixed by distance: 10.25
            // takes three quarters of sample 10 and one quarter of sample 11.
            const float frac = static_cast<float>(v.position - idx);
            const float a = s[static_cast<size_t>(idx)];
            // The last frame has no successor to read. A loop blends into its first sample, which
            // keeps the seam smooth, and any other voice repeats its last one.
            const float b = idx + 1 < n ? s[static_cast<size_t>(idx) + 1] : (v.loop ? s[0] : a);
            const float x = a + (b - a) * frac;
            out[2 * i] += x * gl;
            out[2 * i + 1] += x * gr;
            // Leaving at once matters, since the next pass would read beyond the end of the
            // samples.
            if (!Step(v, rate))
                break;
        }
        // The next block starts its ramp from these, and a held voice counts as faded out when
        // both are 0.
        v.gainL = gl;
        v.gainR = gr;
    }
    // Below the knee the mix is untouched; above it, a soft limiter bends peaks under full scale, so an
    // explosion over the engine loop saturates gently instead of cracking.
    constexpr float knee = 0.8f;
    for (size_t i = 0, count = static_cast<size_t>(frames) * kChannels; i < count; ++i) {
        const float x = out[i];
        const float a = std::abs(x);
        // At the knee the curve joins the straight part without a step, and beyond it levels off
        // towards 1: a peak of 1.0 comes out as 0.8 + 0.2 * tanh(1), about 0.95.
        if (a > knee)
            out[i] = std::copysign(knee + (1.f - knee) * std::tanh((a - knee) / (1.f - knee)), x);
    }
    Prune();
}

// Moves the voices on by the same rules for pausing, rate, looping and ending as Render, but in
// one step per voice and without touching samples, so deferred clips stay unmade.
void Mixer::Advance(int frames) {
    std::lock_guard lock(_mutex);
    if (_paused || frames <= 0)
        return;
    for (Voice& v : _voices) {
        if (v.done || v.paused)
            continue;
        auto git = _groups.find(v.group);
        if (git == _groups.end()) {
            v.done = true;
            continue;
        }
        // Nothing is heard here, so a held voice stops where it is, without the fade that Render
        // gives it.
        if (Held(git->second))
            continue;
        const double rate = Rate(v, git->second);
        if (rate > 0.0)
            Step(v, rate * frames);
        // Its stored gains are out of date after a stretch that was not rendered, so the next
        // Render takes the target gain directly and does not ramp from them.
        v.fresh = true;
    }
    Prune();
}

} // namespace engine
