/*
 * Runs a payout effect at once when no advertisement is showing, and otherwise hands it to a
 * routine that waits for the advertisement to end. A separate helper pulses a widget's scale.
 */
#include "UI/AfterAdvertisement.h"

#include "engine/ads/AdService.h"
#include "engine/async/Routine.h"
#include "engine/async/Scheduler.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace UI {
namespace after_advertisement {

constexpr float kPulseSeconds = 0.12f;

// Takes the callback by value, so the suspended routine holds its own copy after the caller has
// returned.
engine::Routine WaitThenShow(engine::Engine* engine, std::function<void()> show) {
    // Named, not a temporary of the co_await: GCC 12 destroys such temporaries twice.
    engine::WaitWhile covered{[engine] { return IsAdvertisementShowing(*engine); }};
    co_await covered;
    show();
}

} // namespace after_advertisement

bool IsAdvertisementShowing(engine::Engine& engine) {
    return engine::AdService::Of(engine).IsShowingAd();
}

void AfterAdvertisement(engine::Component& owner, std::function<void()> show) {
    if (!show)
        return;
    engine::Engine& engine = owner.engine();
    if (!IsAdvertisementShowing(engine)) {
        show();
        return;
    }
    // An inactive owner drops the callback here; it is not kept for later.
    if (!owner.gameObject().ActiveInHierarchy())
        return;
    engine::Scheduler::Of(engine).Start(owner, after_advertisement::WaitThenShow(&engine, std::move(show)));
}

void Pulse(engine::Transform& target, float size) {
    // Ending the running tween and resetting to 1 keeps quick repeats from growing out of a
    // half-swollen scale.
    engine::Tweens::Kill(&target);
    target.localScale = engine::Vec3(1.f);
    // Two yoyo loops of 0.12 s go up and back, 0.24 s in all, ending at scale 1.
    engine::Tweens::Scale(target, size, after_advertisement::kPulseSeconds)
        .SetEase(engine::Ease::OutQuad)
        .SetLoops(2, engine::LoopType::Yoyo);
}

} // namespace UI
