/*
 * Each function hands Tweens::To a getter and a setter for one property, plus the end value and
 * duration. The lambdas hold a raw pointer to the component and own nothing, so they must not run
 * after it is destroyed; SetTarget gives the tween that same pointer as its tie to the component.
 */
#include "engine/ui/UITweens.h"

#include "engine/tween/Tweens.h"

namespace engine::ui {

Tween UITweens::AnchorPos(RectTransform& rect, Vec2 end, float duration) {
    RectTransform* r = &rect;
    return Tweens::To([r] { return r->AnchoredPosition(); }, [r](Vec2 v) { r->SetAnchoredPosition(v); }, end,
                      duration)
        .SetTarget(r);
}

Tween UITweens::AnchorPosX(RectTransform& rect, float end, float duration) {
    RectTransform* r = &rect;
    // The setter reads y again at each write, so an AnchorPosY tween can run on the same rect; a y
    // captured at the start would undo its movement.
    return Tweens::To([r] { return r->AnchoredPosition().x; },
                      [r](float x) { r->SetAnchoredPosition(Vec2(x, r->AnchoredPosition().y)); }, end,
                      duration)
        .SetTarget(r);
}

Tween UITweens::AnchorPosY(RectTransform& rect, float end, float duration) {
    RectTransform* r = &rect;
    return Tweens::To([r] { return r->AnchoredPosition().y; },
                      [r](float y) { r->SetAnchoredPosition(Vec2(r->AnchoredPosition().x, y)); }, end,
                      duration)
        .SetTarget(r);
}

Tween UITweens::SizeDelta(RectTransform& rect, Vec2 end, float duration) {
    RectTransform* r = &rect;
    return Tweens::To([r] { return r->SizeDelta(); }, [r](Vec2 v) { r->SetSizeDelta(v); }, end, duration)
        .SetTarget(r);
}

Tween UITweens::FillAmount(Image& image, float end, float duration) {
    Image* i = &image;
    return Tweens::To([i] { return i->FillAmount(); }, [i](float v) { i->SetFillAmount(v); }, end, duration)
        .SetTarget(i);
}

Tween UITweens::ColorTo(Graphic& graphic, Color end, float duration) {
    Graphic* g = &graphic;
    // Each write replaces alpha as well, so a Fade running on the same graphic would compete with
    // this tween.
    return Tweens::To([g] { return Vec4(g->color); }, [g](Vec4 c) { g->color = c; }, end, duration)
        .SetTarget(g);
}

Tween UITweens::Fade(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return Tweens::To([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha, duration)
        .SetTarget(g);
}

} // namespace engine::ui
