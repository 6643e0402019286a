#pragma once

namespace engine {
class Engine;
}

namespace UI {

// The base section's overlay and the two base unit windows.
void RegisterBaseWindowTemplates(engine::Engine& engine);

} // namespace UI
