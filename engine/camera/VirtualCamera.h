#pragma once
#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

// A camera placement the rig can cut or blend to. Each frame it positions itself from the rig components
// on its object (an OrbitalFollow or a FramingFollow moves it relative to the follow target), turns to
// face its look-at target when it has one (otherwise it keeps its transform's rotation, which game code or
// a tween may set), and adds the shake of a CameraNoise on the same object. The transform carries the
// placement without the shake; State() has both. The live camera is the enabled one with the highest
// priority; among equals, the one enabled last.
class VirtualCamera : public Component {
public:
    int priority = 10;
    // Lens handed to the Camera while this one is live.
    float fieldOfView = 60.f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;

    Transform* Follow() const;
    void SetFollow(Transform* target);
    Transform* LookAt() const;
    void SetLookAt(Transform* target);

    const CameraState& State() const { return _state; }
    // Placed the state afresh on the next update, without damping (after a jump of its target).
    void PreviousStateIsValid(bool valid) { _hasState = valid; }

    // Computes this frame's state; the rig system calls it every frame.
    void UpdateState(float deltaTime);

    // The order cameras were enabled in, for priority ties.
    uint64_t ActivationOrder() const { return _activation; }

    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<GameObject> _follow;
    Ref<GameObject> _lookAt;
    CameraState _state;
    bool _hasState = false;
    uint64_t _activation = 0;
};

} // namespace engine
