/*
 * Drives a Camera from the live virtual camera and smooths the change when another one goes live.
 * Each update compares the live camera with the remembered one, freezes the current pose as the
 * blend's start if they differ, then writes either the live state or a mix to the transform and
 * lens. It relies on the virtual cameras having computed their states earlier in the frame.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/CameraRigSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace engine {

float CameraBlend::Weight(float fraction) const {
    const float t = Clamp01(fraction);
    switch (style) {
    case CameraBlendStyle::Cut:
        return 1.f;
    case CameraBlendStyle::Linear:
        return t;
    case CameraBlendStyle::EaseInOut:
        // Starts and ends with zero slope: 0.25 gives about 0.156, 0.5 gives 0.5.
        return t * t * (3.f - 2.f * t);
    case CameraBlendStyle::Custom:
        // An empty curve falls back to linear.
        return custom.Length() == 0 ? t : Clamp01(custom.Evaluate(t));
    }
    return t;
}

void CameraBrain::OnEnable() {
    CameraRigSystem::Of(engine()).Register(*this);
}

void CameraBrain::OnDisable() {
    CameraRigSystem::Of(engine()).Unregister(*this);
}

void CameraBrain::UpdateBrain(float deltaTime, float unscaledDeltaTime) {
    Camera* camera = GetComponent<Camera>();
    VirtualCamera* live = CameraRigSystem::Of(engine()).LiveCamera();
    if (live != _active.Get()) {
        // Blend from wherever the camera is now, which also covers a switch in the middle of a blend.
        const bool hadOne = static_cast<bool>(_active) || _blending;
        // Must come after `hadOne` is read, which asks about the previous camera.
        _active = live;
        // The first live camera, or the first after a spell without one, is taken at once.
        _blending = hadOne && live && defaultBlend.style != CameraBlendStyle::Cut && defaultBlend.time > 0.f;
        _elapsed = 0.f;
        if (_blending) {
            _from.position = transform().Position();
            _from.rotation = transform().Rotation();
            if (camera) {
                _from.fieldOfView = camera->fieldOfView;
                _from.nearClipPlane = camera->nearClipPlane;
                _from.farClipPlane = camera->farClipPlane;
            }
        }
    }
    if (!live)
        return;
    // Read afresh every frame, so a blend heads for where the live camera is now, not where it was
    // at the switch.
    _output = live->State();
    if (_blending) {
        _elapsed += ignoreTimeScale ? unscaledDeltaTime : deltaTime;
        if (_elapsed >= defaultBlend.time)
            _blending = false;
        else
            _output = CameraState::Lerp(_from, _output, defaultBlend.Weight(_elapsed / defaultBlend.time));
    }
    transform().SetPosition(_output.position);
    transform().SetRotation(_output.rotation);
    if (camera) {
        camera->fieldOfView = _output.fieldOfView;
        camera->nearClipPlane = _output.nearClipPlane;
        camera->farClipPlane = _output.farClipPlane;
    }
}

} // namespace engine
