#pragma once
#include "engine/audio/AudioClip.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Sound clips by name: the engine's stock clips (synthesised on first use while sound is heard, or all at
// once with SynthesizeAll at start-up; a headless run only needs their lengths) and any clip registered
// by the game or a test.
class Mixer;

class ClipLibrary {
public:
    // With a mixer, a stock clip asked for while that mixer is heard has its sound made at once, as a
    // source picks its clip, rather than when it starts to play in the middle of a frame.
    explicit ClipLibrary(int sampleRate = 44100, const Mixer* heardThrough = nullptr)
        : _sampleRate(sampleRate), _heardThrough(heardThrough) {}

    // The clip of that name, or null after logging an error that names it.
    ClipRef Get(std::string_view name);
    // Like Get, quietly.
    ClipRef Find(std::string_view name);
    bool Has(std::string_view name) const;
    // A registered clip replaces a stock clip of the same name.
    void Register(ClipRef clip);
    // Every name Get answers: stock and registered, sorted.
    std::vector<std::string> Names() const;
    // Makes every stock clip now, so the first play of each costs nothing.
    void SynthesizeAll();

private:
    int _sampleRate;
    const Mixer* _heardThrough;
    std::map<std::string, ClipRef, std::less<>> _clips;
};

} // namespace engine
