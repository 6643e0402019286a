#pragma once
#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Curve.h"

namespace engine {

class Camera;
class VirtualCamera;

enum class CameraBlendStyle { Cut, EaseInOut, Linear, Custom };

struct CameraBlend {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float time = 2.f; // seconds
    Curve custom;     // Custom: weight over 0..1 of the time
    float Weight(float fraction) const;
};

// Put next to a Camera: each frame it gives that camera the live virtual camera's state, blending from
// where the camera was whenever the live one changes. Without a live virtual camera the camera is left
// where it is.
class CameraBrain : public Component {
public:
    CameraBlend defaultBlend;
    bool ignoreTimeScale = false;

    VirtualCamera* ActiveVirtualCamera() const { return _active.Get(); }
    bool IsBlending() const { return _blending; }
    const CameraState& Output() const { return _output; }

    // The rig system calls it every frame, after the virtual cameras have moved.
    void UpdateBrain(float deltaTime, float unscaledDeltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<VirtualCamera> _active;
    CameraState _from;
    CameraState _output;
    bool _blending = false;
    float _elapsed = 0.f;
};

} // namespace engine
