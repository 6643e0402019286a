#include "engine/camera/CameraRigSystem.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"

#include <algorithm>

namespace engine {

CameraRigSystem& CameraRigSystem::Of(Engine& engine) {
    CameraRigSystem& system = engine.GetOrAddSystem<CameraRigSystem>();
    system._engine = &engine;
    return system;
}

uint64_t CameraRigSystem::Register(VirtualCamera& camera) {
    _cameras.push_back(&camera);
    return ++_activations;
}

void CameraRigSystem::Unregister(VirtualCamera& camera) {
    std::erase(_cameras, &camera);
}

void CameraRigSystem::Unregister(CameraBrain& brain) {
    std::erase(_brains, &brain);
}

VirtualCamera* CameraRigSystem::LiveCamera() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : _cameras)
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->ActivationOrder() > best->ActivationOrder()))
            best = c;
    return best;
}

void CameraRigSystem::CameraRig() {
    if (!_engine)
        return;
    const Time& time = _engine->time();
    // Copies: a camera's update never registers others, but game code may in a later hook of this frame.
    // They are kept from frame to frame, so the rig allocates nothing once the cameras are set up.
    _cameraPass.assign(_cameras.begin(), _cameras.end());
    for (VirtualCamera* c : _cameraPass)
        c->UpdateState(time.deltaTime);
    _brainPass.assign(_brains.begin(), _brains.end());
    for (CameraBrain* b : _brainPass)
        b->UpdateBrain(time.deltaTime, time.unscaledDeltaTime);
    onCamerasPlaced.Invoke();
}

} // namespace engine
