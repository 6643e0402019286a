#pragma once

namespace engine {
class Engine;
}

namespace GameplayCore {

// "BaseUnit" (a home-base unit: its model from params.model, the floating world UI, the circle under it
// and, with params.tutorialArrow, the tutorial's arrow over it; params.unitType names the unit) and
// "GemsArrivingEffect" (gems pouring into a unit being built).
void RegisterBaseTemplates(engine::Engine& engine);

} // namespace GameplayCore
