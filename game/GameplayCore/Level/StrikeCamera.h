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

class StrikeRecorder;

// The winning kill seen again up close: the view cuts to a camera beside the target, the battle stands
// still while its last moment (the shot coming in) is replayed in slow motion from the recorder's ring,
// then the destruction runs on slowly for a couple of seconds and the level's end goes on. A tap cuts it
// short. The seconds are counted on the engine's unscaled clock, so the slow motion does not stretch them.
class StrikeCamera {
public:
    // The slow run-on of the destruction after the replay.
    static constexpr float kSeconds = 2.f;
    static constexpr float kTimeScale = 0.25f;
    // The replay shows recorded game time at this fraction of its speed.
    static constexpr float kReplayRate = 0.5f;
    // How far to the side of the target the camera stands, and how high above it: high enough to look
    // down on the sea, so the horizon stays at the top of the view.
    static constexpr float kDistance = 28.f;
    static constexpr float kHeight = 20.f;
    static constexpr int kPriority = 1000;

    // Beside `target` as seen from `viewer`: at right angles to the line between them, so the player
    // sees the kill from a new side, and a little above.
    static engine::Vec3 PlaceBeside(engine::Vec3 target, engine::Vec3 viewer);

    // Runs the replay on `target` (followed while it lasts; `position` once it is gone), then calls
    // `done`. Without a recording (or an empty one) only the slow run-on is shown. Whatever ends it (the
    // time, a tap, its owner going), the time scale, the view and every hidden renderer come back.
    static engine::Routine Play(engine::Engine& engine, engine::Ref<engine::GameObject> target,
                                engine::Vec3 position, engine::Ref<StrikeRecorder> recording,
                                std::function<void()> done);
};

} // namespace GameplayCore
