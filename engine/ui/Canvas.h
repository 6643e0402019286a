#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRect.h"

namespace engine::ui {

class RectTransform;

// The root of a UI tree. A screen-space canvas covers the screen in canvas units: with
// ScaleWithScreenSize the units follow a reference resolution (a layout made for 1080 x 1920 keeps its
// proportions on any screen), with ConstantPixelSize they are pixels times `scaleFactor`.
// A world-space canvas is a rectangle in the 3D scene (a health bar over a ship, a base unit's button):
// its size is its RectTransform's size delta in canvas units, its Transform places it in the world (the
// Transform's scale turns canvas units into metres), and it is seen, drawn and touched through its
// camera. World canvases draw over the 3D scene, farthest first, and under every screen canvas.
// A canvas below another canvas is an ordinary rectangle of its parent's tree.
class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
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
    // Scale so the whole reference layout fits the screen whichever way it is held: the smaller of the
    // width and height ratios, which is the width on a phone held upright and the height on a landscape
    // window (matchWidthOrHeight is then unused).
    bool fitInside = false;

    // World space: turn the canvas to the camera's rotation at every layout pass, so it always faces
    // the player (markers, bars).
    bool faceCamera = false;

    // The camera that renders this canvas. Screen-space placement does not depend on it: elements are
    // laid out in screen pixels, and a camera canvas is drawn at planeDistance in front of its camera.
    // A world-space canvas is projected and hit through it.
    void SetWorldCamera(Camera* camera) { _worldCamera = Ref<Camera>(camera); }
    Camera* WorldCamera() const { return _worldCamera.Get(); }
    // The camera a world-space canvas is seen through: its own, else the scene's main camera (null when
    // neither exists; the canvas is then neither drawn nor touched).
    Camera* EventCamera() const;
    bool IsWorldSpace() const { return renderMode == RenderMode::WorldSpace; }
    // World space to homogeneous screen pixels through the event camera; the zero matrix without one
    // (everything then lies behind the camera).
    Mat4 WorldToScreenMatrix() const;
    // Turns a face-the-camera world canvas to its camera.
    void FaceCamera();

    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // Canvas units to pixels (1 in world space, where the Transform's scale does the work).
    float ScaleFactor() const;
    // The renderer's back buffer, in pixels.
    Vec2 ScreenSize() const;
    // The canvas rectangle in canvas units.
    Vec2 Size() const;
    // Screen-space canvas points to screen pixels and back (not meaningful in world space).
    Vec2 ScreenToCanvas(Vec2 screenPoint) const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Camera> _worldCamera;
    // The last scale worked out with ScaleWithScreenSize and what it was worked out from: every element
    // of the tree asks for it several times a frame, and the blend takes two logarithms and a power.
    struct ScaleMemo {
        Vec2 screen{0.f};
        Vec2 reference{0.f};
        float match = 0.f;
        bool fitInside = false;
        float value = 0.f;
        bool valid = false;
    };
    mutable ScaleMemo _scaleMemo;
};

} // namespace engine::ui
