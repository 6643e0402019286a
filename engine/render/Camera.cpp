/*
 * Registers cameras with the RenderSystem while they are enabled and converts points between
 * world, viewport and screen space. Each conversion starts from PixelRect, which scales the
 * camera's share by the current screen size, so results follow a resize. The matrices serve
 * projection, while the way back to world space is computed directly from the field of view or
 * orthographic size.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {

Camera* Camera::Main() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? RenderSystem::Of(*engine).MainCamera() : nullptr;
}

void Camera::OnEnable() {
    RenderSystem::Of(engine()).Register(*this);
}

void Camera::OnDisable() {
    RenderSystem::Of(engine()).Unregister(*this);
}

Vec4 Camera::PixelRect() const {
    const Vec2 screen = RenderSystem::Of(engine()).ScreenSize();
    return Vec4(rect.x * screen.x, rect.y * screen.y, rect.width * screen.x, rect.height * screen.y);
}

float Camera::Aspect() const {
    const Vec4 r = PixelRect();
    // A rectangle without height gives 1, which avoids a division by zero in the projection.
    return r.w > 0.f ? r.z / r.w : 1.f;
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    const Mat4 cameraToWorld = glm::translate(Mat4(1.f), t.Position()) * glm::mat4_cast(t.Rotation());
    // Our cameras look along +z; OpenGL's camera space looks along -z.
    return glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f)) * glm::inverse(cameraToWorld);
}

Mat4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (orthographic)
        return glm::ortho(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize,
                          orthographicSize, nearClipPlane, farClipPlane);
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

Mat4 Camera::WorldToScreenMatrix() const {
    const Vec4 r = PixelRect();
    // Clip space -1..1 to the camera's pixel rectangle, kept homogeneous (the divide comes last).
    Mat4 viewport(1.f);
    // For a rectangle at x 100 with width 800, the scale is 400 and the offset 500, so clip -1
    // lands on 100 and +1 on 900.
    viewport[0][0] = r.z * 0.5f;
    viewport[1][1] = r.w * 0.5f;
    viewport[3][0] = r.x + r.z * 0.5f;
    viewport[3][1] = r.y + r.w * 0.5f;
    return viewport * ViewProjectionMatrix();
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec4 clip = ProjectionMatrix() * ViewMatrix() * Vec4(world, 1.f);
    // Keeps the divide finite for points in the camera's own plane, where a perspective w is 0.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const Vec3 ndc = Vec3(clip) / w;
    const Transform& t = transform();
    // z is the distance along the forward axis, not the projection's nonlinear depth, because
    // ViewportToWorldPoint expects that distance back.
    const float depthAlongView = glm::dot(world - t.Position(), t.Forward());
    return Vec3(ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, depthAlongView);
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    const Vec4 r = PixelRect();
    return Vec3(r.x + viewport.x * r.z, r.y + viewport.y * r.w, viewport.z);
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    const Vec4 r = PixelRect();
    // An empty rectangle yields 0 on that axis instead of dividing by zero.
    return Vec3(r.z > 0.f ? (screen.x - r.x) / r.z : 0.f, r.w > 0.f ? (screen.y - r.y) / r.w : 0.f, screen.z);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const float ndcX = viewport.x * 2.f - 1.f, ndcY = viewport.y * 2.f - 1.f;
    const float aspect = Aspect();
    Vec3 local;
    if (orthographic) {
        local = Vec3(ndcX * orthographicSize * aspect, ndcY * orthographicSize, viewport.z);
    } else {
        const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
        // The visible half-height grows with distance: at 60 degrees and z 10 it is about 5.77, so
        // viewport y 1 gives local y 5.77. At z 0 every viewport point collapses onto the camera
        // position.
        local = Vec3(ndcX * tanHalf * aspect * viewport.z, ndcY * tanHalf * viewport.z, viewport.z);
    }
    const Transform& t = transform();
    return t.Position() + t.Rotation() * local;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vec2 viewport) const {
    const Vec3 origin = ViewportToWorldPoint(Vec3(viewport, nearClipPlane));
    // Orthographic rays are all parallel, so only their origin varies with the viewport point.
    if (orthographic)
        return Ray(origin, transform().Forward());
    // A second point one unit deeper gives the perspective direction; the difference is longer
    // than 1 away from the view's centre.
    const Vec3 further = ViewportToWorldPoint(Vec3(viewport, nearClipPlane + 1.f));
    return Ray(origin, further - origin);
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    return ViewportPointToRay(Vec2(ScreenToViewportPoint(Vec3(screen, 0.f))));
}

} // namespace engine
