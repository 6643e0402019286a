#pragma once
#include "engine/math/Math.h"

#include <string>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace GameplayCore {

// Spawns a one-off effect template (explosion, splash, muzzle flash): every particle effect in it plays,
// its sound starts under the player's effect-sound setting, and the copy is removed after `lifetime`
// seconds of the engine clock.
class EffectSpawner {
public:
    static engine::GameObject* Spawn(engine::Engine& engine, const std::string& templateName,
                                     engine::Vec3 position, engine::Quat rotation, float lifetime);
};

} // namespace GameplayCore
