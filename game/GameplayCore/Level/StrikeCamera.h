#pragma once
#include "engine/async/Routine.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <functional>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace GameplayCore {

// The winning kill seen again up close: for a couple of seconds the view cuts to a camera beside the
// target and the battle runs in slow motion, then the level's end goes on. A tap cuts it short. The
// seconds are counted on the engine's unscaled clock, so the slow motion does not stretch them.
class StrikeCamera {
public:
    static constexpr float kSeconds = 2.f;
    static constexpr float kTimeScale = 0.25f;
    // How far to the side of the target the camera stands, and how high above it: high enough to look
    // down on the sea, so the horizon stays at the top of the view.
    static constexpr float kDistance = 28.f;
    static constexpr float kHeight = 20.f;
    static constexpr int kPriority = 1000;

    // Beside `target` as seen from `viewer`: at right angles to the line between them, so the player
    // sees the kill from a new side, and a little above.
    static engine::Vec3 PlaceBeside(engine::Vec3 target, engine::Vec3 viewer);

    // Runs the replay on `target` (followed while it lasts; `position` once it is gone), then calls
    // `done`. Whatever ends it (the time, a tap, its owner going), the time scale and the view come back.
    static engine::Routine Play(engine::Engine& engine, engine::Ref<engine::GameObject> target,
                                engine::Vec3 position, std::function<void()> done);
};

} // namespace GameplayCore
