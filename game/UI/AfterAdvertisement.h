#pragma once
#include "engine/math/Math.h"

#include <functional>

namespace engine {
class Component;
class Engine;
class Transform;
} // namespace engine

namespace UI {

// A rewarded advertisement pays while its window still covers the screen. What the player should see of
// the payout (a burst, a row lighting up) runs through these once the window has gone.

// Runs `show` on the first frame no advertisement covers the screen, at once when none does. It belongs to
// `owner`: gone or inactive by then, nothing runs.
void AfterAdvertisement(engine::Component& owner, std::function<void()> show);
// Whether an advertisement covers the screen now.
bool IsAdvertisementShowing(engine::Engine& engine);
// A short swell and settle of `target`, the sign that something on it changed.
void Pulse(engine::Transform& target, float size = 1.08f);

} // namespace UI
