#pragma once
#include "engine/core/Component.h"

#include <vector>

namespace engine {
class AudioSource;
}

namespace MyServices {

class AudioService;

// Starts a level's ambient sound sources (on the same object) as the level is built, unless the player
// muted sound effects. Unmuting later in the level does not start them.
class AudioSourceSetuper : public engine::Component {
public:
    void Awake() override;

private:
    std::vector<engine::AudioSource*> _audioSources;
    AudioService* _audioService = nullptr;
};

} // namespace MyServices
