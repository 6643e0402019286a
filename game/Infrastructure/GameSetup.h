#pragma once

namespace engine {
class Engine;
}

namespace Infrastructure {

// Everything the game adds to a fresh engine before the first scene loads: its frame systems, object
// templates and the scene files of the content folder. Windowed backends are attached by the app.
void SetupGame(engine::Engine& engine);

// Loads the "Initial" scene, whose bootstrap object starts the game on the next frame.
bool StartGame(engine::Engine& engine);

} // namespace Infrastructure
