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
    const std::vector<VirtualCamera*> cameras = _cameras;
    for (VirtualCamera* c : cameras)
        c->UpdateState(time.deltaTime);
    const std::vector<CameraBrain*> brains = _brains;
    for (CameraBrain* b : brains)
        b->UpdateBrain(time.deltaTime, time.unscaledDeltaTime);
    onCamerasPlaced.Invoke();
}

} // namespace engine
