/*
 * Creates a ring of small pictures and gives each a flight, a fade and a spin of the same
 * duration, then schedules its removal for when they end. Plays overlap freely, because each makes
 * its own sparks and shares only the play counter.
 */
#include "UI/Misc/RankUpParticles.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/DefaultControls.h"

#include <cmath>

namespace UI {

void RankUpParticles::Play() {
    ++_plays;
    auto& random = engine::Random::Shared();
    // A count of 0 or less makes no sparks and never reaches the division by count. With 14 sparks
    // a slot is about 25.7 degrees and the shift at most 9 either way, so neighbours cannot swap
    // places.
    for (int i = 0; i < count; ++i) {
        const float side = random.Range(size.x, size.y);
        engine::ui::Image* spark =
            engine::ui::Controls::Picture(transform(), "Spark", sprite, color, engine::Vec2(side));
        spark->raycastTarget = false;
        auto* rect = engine::ui::RectOf(*spark);
        // Evenly round the circle, each a little off its place.
        const float angle =
            (static_cast<float>(i) + random.Range(-0.35f, 0.35f)) * 6.2831853f / static_cast<float>(count);
        const float reach = random.Range(distance.x, distance.y);
        const engine::Vec2 end{std::cos(angle) * reach, std::sin(angle) * reach};
        // The tweens hold a Ref and test it at each use, since the spark may be destroyed before
        // they finish.
        engine::Ref<engine::ui::RectTransform> r(rect);
        engine::Tweens::To([r] { return r ? r->AnchoredPosition() : engine::Vec2(0.f); },
                           [r](engine::Vec2 p) {
                               if (r)
                                   r->SetAnchoredPosition(p);
                           },
                           end, duration)
            .SetEase(engine::Ease::OutCubic)
            .SetTarget(&spark->gameObject());
        engine::Ref<engine::ui::Image> image(spark);
        // The two easings differ: halfway through, the spark has covered 87.5% of its path but
        // lost only a quarter of its opacity.
        engine::Tweens::To([image] { return image ? image->color.a : 0.f; },
                           [image](float a) {
                               if (image)
                                   image->color.a = a;
                           },
                           0.f, duration)
            .SetEase(engine::Ease::InQuad)
            .SetTarget(&spark->gameObject());
        engine::Tweens::LocalRotate(spark->transform(), engine::Vec3(0.f, 0.f, random.Range(-360.f, 360.f)),
                                    duration);
        engine().Destroy(&spark->gameObject(), duration);
    }
}

} // namespace UI
