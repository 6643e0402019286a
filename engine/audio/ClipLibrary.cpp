/*
 * Looks clips up by name, first among those already held and then among the stock clips, which are
 * created on demand and kept. Find does this work; Get adds the error message, and SynthesizeAll
 * goes through Find to fill in all stock samples ahead of time.
 */
#include "engine/audio/ClipLibrary.h"

#include "engine/audio/Mixer.h"
#include "engine/audio/StockClips.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

ClipRef ClipLibrary::Find(std::string_view name) {
    if (auto it = _clips.find(name); it != _clips.end())
        return it->second;
    // Only the length while nothing is heard; the sound is made once it will be (see Mixer::SetRendering).
    ClipRef clip = DeferredStockClip(name, _sampleRate);
    if (!clip)
        return nullptr;
    if (_heardThrough && _heardThrough->Rendering())
        clip->Samples();
    // Kept so that later requests share this clip, and with it the samples once they are made.
    _clips.emplace(std::string(name), clip);
    return clip;
}

ClipRef ClipLibrary::Get(std::string_view name) {
    ClipRef clip = Find(name);
    if (!clip)
        Log::Error("Audio: there is no sound clip named '{0}'", name);
    return clip;
}

bool ClipLibrary::Has(std::string_view name) const {
    return _clips.contains(name) || IsStockClip(name);
}

void ClipLibrary::Register(ClipRef clip) {
    if (!clip || clip->name.empty()) {
        Log::Warning("Audio: a sound clip without a name was not registered");
        return;
    }
    // Whoever already holds a replaced clip keeps the old one; only later lookups get the new one.
    _clips[clip->name] = std::move(clip);
}

std::vector<std::string> ClipLibrary::Names() const {
    std::vector<std::string> names = StockClipNames();
    for (const auto& [name, clip] : _clips)
        names.push_back(name);
    std::sort(names.begin(), names.end());
    // A stock clip that has been looked up is in both lists. Sorting puts the two equal names side
    // by side, which unique needs to drop one.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void ClipLibrary::SynthesizeAll() {
    for (const std::string& name : StockClipNames())
        if (ClipRef clip = Find(name))
            clip->Samples();
}

} // namespace engine
