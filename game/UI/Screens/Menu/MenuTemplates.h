#pragma once

namespace engine {
class Engine;
}

namespace UI {

// The menu's controls bar, operation screen and upgrade row templates.
void RegisterMenuTemplates(engine::Engine& engine);

} // namespace UI
