/*
 * Turns the settings of a source on a scene object into one voice group in the mixer, and starts
 * its voices in that group. The setters clamp and store a value; those for group settings then
 * call Push, which sends the whole set, so voices already playing change too. Group makes the
 * mixer group on first use, and until then Push does nothing. Voices are held only as ids, which
 * the mixer no longer finds once they have ended.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

AudioSystem* AudioSource::System() {
    if (!_system)
        _system = &AudioSystem::Of(engine());
    return _system;
}

// Settings made before the group existed were only stored, so the Push here delivers them. It must
// come after _group is set, or it would return without doing anything.
int AudioSource::Group() {
    if (_group < 0) {
        _group = System()->GetMixer().CreateGroup();
        System()->Register(this);
        Push();
    }
    return _group;
}

void AudioSource::Push() {
    if (_group < 0)
        return;
    VoiceGroup g;
    g.volume = _volume;
    g.pitch = _pitch;
    g.muted = _mute;
    g.attenuation = _attenuation;
    g.bus = _bus;
    // Weighs the manual pan against the one worked out from the listener: a pan of -1, a spatial
    // pan of 0.5 and a blend of 0.5 give -0.5 + 0.25 = -0.25.
    g.pan = std::clamp(_pan * (1.f - _spatialBlend) + _spatialPan * _spatialBlend, -1.f, 1.f);
    _system->GetMixer().SetGroup(_group, g);
}

void AudioSource::SetClip(ClipRef clip) {
    if (clip == _clip)
        return;
    // As with any engine's sources: a new clip stops the old one, and Play starts the new one.
    if (_voice && _system)
        _system->GetMixer().Stop(_voice);
    // Only the clip's own voice is dropped here; one-shots already started run on.
    _voice = 0;
    _paused = false;
    _clip = std::move(clip);
}

bool AudioSource::SetClip(std::string_view name) {
    ClipRef clip = System()->Clips().Get(name);
    SetClip(clip);
    return clip != nullptr;
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.f, 1.f);
    Push();
}

void AudioSource::SetBus(int bus) {
    _bus = std::clamp(bus, 0, Mixer::kBuses - 1);
    Push();
}

void AudioSource::SetPitch(float pitch) {
    _pitch = std::clamp(pitch, 0.f, 4.f);
    Push();
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    Push();
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (_voice && _system)
        _system->GetMixer().SetLoop(_voice, loop);
}

void AudioSource::SetPanStereo(float pan) {
    _pan = std::clamp(pan, -1.f, 1.f);
    Push();
}

void AudioSource::SetSpatialBlend(float blend) {
    _spatialBlend = std::clamp(blend, 0.f, 1.f);
    // The audio system calls UpdateSpatial only for a blend above 0, so without this reset the
    // last distance fade and pan would stay on the group.
    if (_spatialBlend <= 0.f) {
        _attenuation = 1.f;
        _spatialPan = 0.f;
    }
    Push();
}

void AudioSource::SetDistances(float minDistance, float maxDistance) {
    _minDistance = std::max(0.f, minDistance);
    // Max never falls below min. When both are equal the fade becomes a hard edge, and
    // UpdateSpatial does not reach its division.
    _maxDistance = std::max(_minDistance, maxDistance);
}

bool AudioSource::CanPlay(const char* what) {
    if (!IsActiveAndEnabled()) {
        Log::Warning("Audio: cannot {0} on the disabled audio source of '{1}'", what, gameObject().name);
        return false;
    }
    return true;
}

void AudioSource::Report(const ClipRef& clip, float scale, bool oneShot) {
    PlayRecord r;
    r.clip = clip->name;
    r.volume = _volume * scale;
    r.pitch = _pitch;
    r.oneShot = oneShot;
    r.loop = !oneShot && _loop;
    r.muted = _mute;
    r.source = gameObject().name;
    r.time = engine().time().unscaledTime;
    _system->ReportPlay(r);
}

void AudioSource::Play() {
    if (!CanPlay("play"))
        return;
    if (!_clip) {
        Log::Warning("Audio: the audio source of '{0}' has no clip to play", gameObject().name);
        return;
    }
    const int group = Group();
    // Places the source before the sound starts; otherwise its first block could be mixed with the
    // fade and pan of an older position.
    if (_spatialBlend > 0.f)
        UpdateSpatial(_system->Listener());
    Mixer& mixer = _system->GetMixer();
    // The old voice has to go first, since a second Play would otherwise sound on top of it in the
    // same group.
    if (_voice)
        mixer.Stop(_voice);
    _paused = false;
    _voice = mixer.Play(group, _clip, 1.f, _loop);
    Report(_clip, 1.f, false);
}

// Stopping the group ends the clip and the one-shots in one call, so the ids kept here can all be
// forgotten.
void AudioSource::Stop() {
    if (_group >= 0)
        _system->GetMixer().StopGroup(_group);
    _voice = 0;
    _oneShots.clear();
    _paused = false;
}

void AudioSource::Pause() {
    if (_voice && _system) {
        _system->GetMixer().SetVoicePaused(_voice, true);
        _paused = true;
    }
}

void AudioSource::UnPause() {
    if (_voice && _system) {
        _system->GetMixer().SetVoicePaused(_voice, false);
        _paused = false;
    }
}

void AudioSource::PlayOneShot(const ClipRef& clip, float volumeScale) {
    if (!CanPlay("play a one-shot"))
        return;
    if (!clip) {
        Log::Warning("Audio: a one-shot without a clip was asked of the audio source of '{0}'",
                     gameObject().name);
        return;
    }
    const int group = Group();
    if (_spatialBlend > 0.f)
        UpdateSpatial(_system->Listener());
    Mixer& mixer = _system->GetMixer();
    // Clears out the ids of one-shots that have ended, so the list does not grow with each shot.
    // IsPlaying is also false for a paused voice, but Pause touches only the clip's voice, so no
    // running one-shot is lost.
    std::erase_if(_oneShots, [&mixer](VoiceId v) { return !mixer.IsPlaying(v); });
    // The mixer returns 0 when it started nothing, for example for a clip without frames, and 0 is
    // not kept as an id.
    if (VoiceId v = mixer.Play(group, clip, std::max(volumeScale, 0.f), false))
        _oneShots.push_back(v);
    Report(clip, volumeScale, true);
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
    if (ClipRef clip = System()->Clips().Get(clipName))
        PlayOneShot(clip, volumeScale);
}

bool AudioSource::IsPlaying() const {
    // A paused clip is not playing, but it is still there to resume.
    return _voice && _system && !_paused && _system->GetMixer().IsPlaying(_voice);
}

int AudioSource::OneShotsPlaying() const {
    if (!_system)
        return 0;
    Mixer& mixer = _system->GetMixer();
    return static_cast<int>(std::count_if(_oneShots.begin(), _oneShots.end(),
                                          [&mixer](VoiceId v) { return mixer.IsPlaying(v); }));
}

float AudioSource::Time() const {
    return _voice && _system ? static_cast<float>(_system->GetMixer().Position(_voice)) : 0.f;
}

void AudioSource::SetTime(float seconds) {
    if (_voice && _system)
        _system->GetMixer().Seek(_voice, seconds);
}

void AudioSource::OnEnable() {
    Group();
    // Only the first enable starts the clip; a source switched off and on again stays silent until
    // Play is called.
    if (playOnAwake && !_awakePlayed) {
        _awakePlayed = true;
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

// The audio system holds plain pointers to its sources and visits them each frame, so the source
// must be unregistered before it goes. Removing the group ends its voices as well.
void AudioSource::OnDestroy() {
    if (!_system)
        return;
    if (_group >= 0)
        _system->GetMixer().RemoveGroup(_group);
    _group = -1;
    _voice = 0;
    _oneShots.clear();
    _system->Unregister(this);
}

void AudioSource::UpdateSpatial(const AudioListener* listener) {
    float attenuation = 1.f;
    float pan = 0.f;
    if (listener && _spatialBlend > 0.f) {
        const Vec3 ear = listener->transform().Position();
        const Vec3 offset = transform().Position() - ear;
        const float d = glm::length(offset);
        // Linear roll-off: full level inside the min distance, silent beyond the max.
        float fall = 1.f;
        // Testing max before min keeps the division below from meeting equal distances. With min
        // 10 and max 110, a distance of 35 gives 1 - 25 / 100 = 0.75.
        if (d >= _maxDistance)
            fall = 0.f;
        else if (d > _minDistance)
            fall = 1.f - (d - _minDistance) / (_maxDistance - _minDistance);
        // The blend pulls the fade back towards full level: a fall of 0.75 at blend 0.5 becomes
        // 0.875, and at blend 1 stays 0.75.
        attenuation = 1.f + (fall - 1.f) * _spatialBlend;
        // At the listener's own position there is no direction to normalise, so the pan stays
        // centred. Otherwise a source straight to the right gives 1 and one straight ahead gives
        // 0.
        if (d > 1e-4f)
            pan = std::clamp(glm::dot(offset / d, listener->transform().Right()), -1.f, 1.f);
    }
    // A source that has not moved relative to the listener costs no call into the mixer.
    if (attenuation == _attenuation && pan == _spatialPan)
        return;
    _attenuation = attenuation;
    _spatialPan = pan;
    Push();
}

} // namespace engine
