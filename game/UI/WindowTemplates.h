#pragma once
#include "engine/core/Engine.h"

namespace UI {

// Registers the template of every window of the game with the engine, under the names the screens
// configuration uses ("PreWinScreen" ...). Each template builds the window's layout on its root object
// and puts the window component (a UIScreenAnimated) on it.
void RegisterWindowTemplates(engine::Engine& engine);

} // namespace UI
