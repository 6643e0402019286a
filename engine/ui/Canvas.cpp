/*
 * Decides how canvas units map to screen pixels and which camera a world-space canvas goes
 * through. The scale factor feeds the canvas size and both point conversions, and it is kept above
 * zero because two of those divide by it. Enabling and disabling enter and remove the canvas in
 * the UI system; waking makes sure that its object has a RectTransform.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

bool Canvas::IsRootCanvas() const {
    for (Transform* t = transform().Parent(); t; t = t->Parent())
        if (t->gameObject().GetComponent<Canvas>())
            return false;
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (Transform* t = transform().Parent(); t; t = t->Parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>())
            root = c;
    return root;
}

Vec2 Canvas::ScreenSize() const {
    return RenderSystem::Of(engine()).ScreenSize();
}

Camera* Canvas::EventCamera() const {
    if (Camera* own = _worldCamera.Get(); own && own->IsActiveAndEnabled())
        return own;
    return RenderSystem::Of(engine()).MainCamera();
}

Mat4 Canvas::WorldToScreenMatrix() const {
    const Camera* camera = EventCamera();
    return camera ? camera->WorldToScreenMatrix() : Mat4(0.f);
}

void Canvas::FaceCamera() {
    if (!IsWorldSpace() || !faceCamera)
        return;
    if (const Camera* camera = EventCamera())
        transform().SetRotation(camera->transform().Rotation());
}

float Canvas::ScaleFactor() const {
    constexpr float kSmallest = 1e-4f;
    if (IsWorldSpace())
        return 1.f;
    if (scaleMode == ScaleMode::ConstantPixelSize)
        return std::max(scaleFactor, kSmallest);
    const Vec2 screen = ScreenSize();
    // The ratios and logarithms below need positive sizes, so an unset reference or a screen of no
    // size scales by 1.
    if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f || screen.x <= 0.f || screen.y <= 0.f)
        return 1.f;
    ScaleMemo& memo = _scaleMemo;
    // Every input of the calculation is compared, so a new input must be added here and to the
    // memo too.
    if (memo.valid && memo.screen == screen && memo.reference == referenceResolution &&
        memo.match == matchWidthOrHeight && memo.fitInside == fitInside)
        return memo.value;
    float value;
    if (fitInside) {
        value =
            std::max(std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y), kSmallest);
    } else {
        // Blend in log space, so a screen twice as wide and half as high as the reference scales by 1.
        const float logWidth = std::log2(screen.x / referenceResolution.x);
        const float logHeight = std::log2(screen.y / referenceResolution.y);
        const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
        // With a 1080 x 1920 reference, a 2160 x 1920 screen and a match of 0.5, the logs are 1
        // and 0 and the scale is 2^0.5, about 1.41.
        value = std::max(std::exp2(Lerp(logWidth, logHeight, match)), kSmallest);
    }
    memo = {screen, referenceResolution, matchWidthOrHeight, fitInside, value, true};
    return value;
}

Vec2 Canvas::Size() const {
    // A world canvas without a RectTransform falls through to the screen size, its scale being 1.
    if (IsWorldSpace())
        if (const RectTransform* rect = RectOf(gameObject()))
            return rect->SizeDelta();
    return ScreenSize() / ScaleFactor();
}

Vec2 Canvas::ScreenToCanvas(Vec2 screenPoint) const {
    // Canvas points have their origin at the middle of the screen: on a 1080 x 1920 screen at
    // scale 2, pixel (740, 960) is canvas point (100, 0).
    return (screenPoint - ScreenSize() * 0.5f) / ScaleFactor();
}

Vec2 Canvas::CanvasToScreen(Vec2 canvasPoint) const {
    return canvasPoint * ScaleFactor() + ScreenSize() * 0.5f;
}

void Canvas::Awake() {
    RectTransform* rect = RectOf(gameObject());
    if (!rect)
        rect = gameObject().AddComponent<RectTransform>();
    rect->SyncTransform();
    UISystem::Of(engine());
}

void Canvas::OnEnable() {
    UISystem::Of(engine()).RegisterCanvas(this);
}

void Canvas::OnDisable() {
    if (UISystem* ui = engine().GetSystem<UISystem>())
        ui->UnregisterCanvas(this);
}

} // namespace engine::ui
