/*
 * Computes a virtual camera's pose each frame in a fixed order: follow, look-at, write to the
 * transform, then shake. The transform doubles as the memory for damping, since the next update
 * starts from it, while the shaken result is kept apart for the brain to read.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraRigSystem.h"
#include "engine/camera/FramingFollow.h"
#include "engine/camera/OrbitalFollow.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Transform* VirtualCamera::Follow() const {
    return _follow ? &_follow->transform() : nullptr;
}

void VirtualCamera::SetFollow(Transform* target) {
    // Holds the game object and looks the transform up on each use.
    _follow = target ? &target->gameObject() : nullptr;
}

Transform* VirtualCamera::LookAt() const {
    return _lookAt ? &_lookAt->transform() : nullptr;
}

void VirtualCamera::SetLookAt(Transform* target) {
    _lookAt = target ? &target->gameObject() : nullptr;
}

void VirtualCamera::UpdateState(float deltaTime) {
    Transform& self = transform();
    CameraState s;
    s.position = self.Position();
    s.rotation = self.Rotation();
    s.fieldOfView = fieldOfView;
    s.nearClipPlane = nearClipPlane;
    s.farClipPlane = farClipPlane;
    // True on the first update after enabling or after the state was marked invalid, so the follow
    // step jumps instead of easing from an old place.
    const bool snap = !_hasState;

    if (const Transform* follow = Follow()) {
        const auto* orbit = GetComponent<OrbitalFollow>();
        const auto* framing = GetComponent<FramingFollow>();
        // An enabled orbit wins when both components are present; framing is used only without
        // one.
        if (orbit && orbit->Enabled()) {
            s.position = orbit->Step(s.position, *follow, deltaTime, snap);
        } else if (framing && framing->Enabled()) {
            const Vec2 screen = RenderSystem::Of(engine()).ScreenSize();
            // Framing works with the rotation from before this frame's look-at turn.
            s.position = framing->Step(s.position, *follow, s.rotation, s.fieldOfView, screen.x / screen.y,
                                       deltaTime, snap);
        }
    }
    if (const Transform* target = LookAt()) {
        const Vec3 toTarget = target->Position() - s.position;
        // With the target at the camera's own position there is no direction to face, so the
        // rotation stays.
        if (glm::dot(toTarget, toTarget) > 1e-12f)
            s.rotation = QuatLookRotation(toTarget, Vectors::Up);
    }
    // Saved before the shake is added; otherwise each frame's shake would feed into the next and
    // the camera would drift.
    self.SetPosition(s.position);
    self.SetRotation(s.rotation);

    // Shake goes to the state only, so the placement itself (what enemies aim at) stays steady.
    if (auto* noise = GetComponent<CameraNoise>(); noise && noise->Enabled()) {
        noise->Advance(deltaTime);
        // Uses the rotation before it is shaken, so the offset follows the steady camera axes.
        s.position += s.rotation * noise->PositionOffset();
        s.rotation = glm::normalize(s.rotation * QuatFromEuler(noise->RotationOffset()));
    }
    _state = s;
    _hasState = true;
}

void VirtualCamera::OnEnable() {
    // Each enabling gets a higher number, so re-enabling a camera makes it win ties of priority.
    _activation = CameraRigSystem::Of(engine()).Register(*this);
    _hasState = false;
}

void VirtualCamera::OnDisable() {
    CameraRigSystem::Of(engine()).Unregister(*this);
}

} // namespace engine
