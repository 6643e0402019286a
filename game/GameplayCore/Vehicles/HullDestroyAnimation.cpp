/*
 * Plays the sinking of a hull once, as two tweens started together when the destroy trigger
 * arrives; other triggers are only logged.
 */
#include "GameplayCore/Vehicles/HullDestroyAnimation.h"

#include "GameplayCore/Vehicles/Deaths/DeathEffects.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

#include <string_view>

namespace GameplayCore {

void HullDestroyAnimation::SetTrigger(const char* trigger) {
    if (std::string_view(trigger) != DeathEffects::kDestroyTrigger) {
        engine::Log::Warning("Hull animation of {0} has no trigger {1}", gameObject().name, trigger);
        return;
    }
    if (_played)
        return;
    _played = true;
    engine::Transform& t = transform();
    engine::Tweens::LocalMoveY(t, t.localPosition.y - sinkDepth, duration).SetEase(engine::Ease::InQuad);
    // The angles add to the hull's present rotation, and the tilt ends before the sinking: after
    // 5.4 of 9 seconds.
    engine::Tweens::LocalRotate(t, engine::Vec3(-trimAngle, 0.f, listAngle), duration * 0.6f)
        .SetRelative()
        .SetEase(engine::Ease::OutQuad);
}

} // namespace GameplayCore
