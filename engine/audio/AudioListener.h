#pragma once
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

// Where the game is heard from: put it on the main camera's object. Positioned sources (spatial blend
// above 0) fade with their distance to it and pan to its left or right; plain sources ignore it.
class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioSystem* _system = nullptr;
};

} // namespace engine
