#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRect.h"

namespace engine::ui {

class RectTransform;

// The root of a screen-space UI tree. Its rectangle covers the screen in canvas units: with
// ScaleWithScreenSize the units follow a reference resolution (a layout made for 1080 x 1920 keeps its
// proportions on any screen), with ConstantPixelSize they are pixels times `scaleFactor`.
// A canvas below another canvas is an ordinary rectangle of its parent's tree.
class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Canvases draw and take touches in this order (higher is in front); equal orders follow creation.
    int sortingOrder = 0;
    // Distance in front of the camera at which a camera canvas is drawn.
    float planeDistance = 100.f;

    ScaleMode scaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.f;
    Vec2 referenceResolution{1080.f, 1920.f};
    // 0 matches the screen width to the reference width, 1 the heights, values between blend the two.
    float matchWidthOrHeight = 0.f;

    // The camera that renders this canvas. Placement does not depend on it: screen-space elements are
    // laid out in screen pixels, and a camera canvas is drawn at planeDistance in front of its camera.
    void SetWorldCamera(Camera* camera) { _worldCamera = Ref<Camera>(camera); }
    Camera* WorldCamera() const { return _worldCamera.Get(); }

    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // Canvas units to pixels.
    float ScaleFactor() const;
    // The renderer's back buffer, in pixels.
    Vec2 ScreenSize() const;
    // The canvas rectangle in canvas units.
    Vec2 Size() const;
    Vec2 ScreenToCanvas(Vec2 screenPoint) const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Camera> _worldCamera;
};

} // namespace engine::ui
