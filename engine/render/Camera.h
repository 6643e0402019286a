#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/math/Ray.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A camera's share of the screen, in 0..1 of its width and height from the lower-left corner.
struct ViewportRect {
    float x = 0.f;
    float y = 0.f;
    float width = 1.f;
    float height = 1.f;
    bool operator==(const ViewportRect&) const = default;
};

// A view into the scene. It looks along its transform's forward axis (+z) with +y up. Screen points are
// in pixels of the whole screen, from the lower-left corner, with z the distance in front of the camera
// along its forward axis; viewport points are the same in 0..1 of this camera's rectangle.
class Camera : public Component {
public:
    // The scene's main camera: the first active, enabled camera tagged "MainCamera" of the running engine.
    static Camera* Main();

    float fieldOfView = 60.f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    bool orthographic = false;
    float orthographicSize = 5.f; // half the view's height in world units
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.f};
    ViewportRect rect;
    // Cameras draw in increasing depth.
    float depth = 0.f;
    // Layers this camera draws: bit n is GameObject::layer n.
    uint32_t cullingMask = 0xFFFFFFFFu;
    // Whether the post-processing stack runs for this camera.
    bool renderPostProcessing = false;
    // How strong the post-processing's moving grain is (1 = the full look; 0 = none).
    float postProcessGrain = 1.f;

    // The camera's rectangle in screen pixels: x, y, width, height.
    Vec4 PixelRect() const;
    float PixelWidth() const { return PixelRect().z; }
    float PixelHeight() const { return PixelRect().w; }
    float Aspect() const;

    // OpenGL conventions, for the renderer: the view matrix maps world space to a camera space looking
    // down -z; the projection maps that to clip space -1..1.
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    Mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }
    // World space to homogeneous screen pixels: x / w and y / w are the screen point, w > 0 in front of
    // the camera. A plane's points map through it exactly, so world-space UI is placed and hit with it.
    Mat4 WorldToScreenMatrix() const;

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    // From the near plane through the screen point, away from the camera.
    Ray ScreenPointToRay(Vec2 screen) const;
    Ray ViewportPointToRay(Vec2 viewport) const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
