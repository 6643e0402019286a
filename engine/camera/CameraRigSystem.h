#pragma once
#include "engine/core/Engine.h"
#include "engine/events/Event.h"

#include <vector>

namespace engine {

class CameraBrain;
class VirtualCamera;

// Runs the camera rig once everything has moved (the CameraRig step): every enabled virtual camera computes
// its state, then every brain hands the live one to its Camera.
class CameraRigSystem : public EngineSystem {
public:
    static CameraRigSystem& Of(Engine& engine);

    // The enabled camera with the highest priority; ties go to the one enabled last. Null when none.
    VirtualCamera* LiveCamera() const;
    const std::vector<VirtualCamera*>& VirtualCameras() const { return _cameras; }

    // Raised once every brain has placed its camera for this frame. Cameras that copy another one (the UI
    // camera over the scene camera) follow here, so whatever reads them next (drawing, then the next
    // frame's aim rays and screen points) sees the pose of the frame on screen, not the one before it.
    Event<> onCamerasPlaced;

    SystemOrder Order() const override { return SystemOrder::CameraRig; }
    void CameraRig() override;

    uint64_t Register(VirtualCamera& camera);
    void Unregister(VirtualCamera& camera);
    void Register(CameraBrain& brain) { _brains.push_back(&brain); }
    void Unregister(CameraBrain& brain);
    uint64_t NextNoiseSeed() { return 0xD1B54A32D192ED03ull * ++_noiseSeeds; }

private:
    Engine* _engine = nullptr;
    std::vector<VirtualCamera*> _cameras;
    std::vector<CameraBrain*> _brains;
    // This frame's pass over the cameras and the brains, copied from the lists above.
    std::vector<VirtualCamera*> _cameraPass;
    std::vector<CameraBrain*> _brainPass;
    uint64_t _activations = 0;
    uint64_t _noiseSeeds = 0;
};

} // namespace engine
