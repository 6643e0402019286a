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

// Ends the ads and analytics toolkit and its event bus. It talks to the engine's ad and analytics
// services, so it goes before the engine does (and before the event names it unsubscribes with).
void StopToolkit();

} // namespace Infrastructure
