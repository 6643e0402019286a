#pragma once
#include "engine/core/Component.h"

namespace GameplayCore {

// Marks the root under which every destroyable object of the level stands; the counter and the battle
// manager search its children, and the win screen removes it whole.
class LevelTargetsHolder : public engine::Component {};

} // namespace GameplayCore
