#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

#include <string_view>
#include <vector>

namespace engine {

class AudioListener;
class AudioSystem;

// A sound source on a scene object. It plays one clip of its own (Play, Stop, Loop, IsPlaying) and any
// number of overlapping one-shots (PlayOneShot). Volume, pitch and mute act at once on everything it
// is playing, one-shots included. Disabling or destroying it stops its sounds.
class AudioSource : public Component {
public:
    // Start the clip when the source is first enabled.
    bool playOnAwake = false;

    const ClipRef& Clip() const { return _clip; }
    // A different clip stops the one playing; Play starts the new one.
    void SetClip(ClipRef clip);
    // By name from the clip library; an unknown name is logged and leaves the source without a clip.
    bool SetClip(std::string_view name);

    float Volume() const { return _volume; }
    void SetVolume(float volume); // 0..1
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch); // playback rate: 2 = twice as fast, an octave up (0..4)
    bool Mute() const { return _mute; }
    void SetMute(bool mute); // silent, but the clip plays on
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    float PanStereo() const { return _pan; }
    void SetPanStereo(float pan); // -1 left .. 1 right
    // 0: heard the same everywhere (the default); 1: fully positioned, fading between the min and max
    // distance from the listener.
    float SpatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float blend);
    void SetDistances(float minDistance, float maxDistance);
    // The mixer bus this source plays through (0, the main bus, unless told otherwise).
    int Bus() const { return _bus; }
    void SetBus(int bus);

    // Starts the clip from the beginning (again, if it was playing).
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` once on top of whatever plays, at the source's volume times `volumeScale`.
    void PlayOneShot(const ClipRef& clip, float volumeScale = 1.f);
    void PlayOneShot(std::string_view clipName, float volumeScale = 1.f);

    // The clip (not the one-shots) is playing.
    bool IsPlaying() const;
    int OneShotsPlaying() const;
    // Seconds into the clip.
    float Time() const;
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Called by the audio system every frame for positioned sources.
    void UpdateSpatial(const AudioListener* listener);

private:
    AudioSystem* System();
    int Group();
    void Push();
    void Report(const ClipRef& clip, float scale, bool oneShot);
    bool CanPlay(const char* what);

    AudioSystem* _system = nullptr;
    int _group = -1;
    VoiceId _voice = 0;
    std::vector<VoiceId> _oneShots;
    ClipRef _clip;
    float _volume = 1.f;
    float _pitch = 1.f;
    bool _mute = false;
    bool _loop = false;
    bool _paused = false;
    float _pan = 0.f;
    float _spatialBlend = 0.f;
    float _minDistance = 1.f;
    float _maxDistance = 500.f;
    float _attenuation = 1.f;
    float _spatialPan = 0.f;
    int _bus = 0;
    bool _awakePlayed = false;
};

} // namespace engine
