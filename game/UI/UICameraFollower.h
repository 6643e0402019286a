#pragma once
#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace UI {

// Keeps the UI camera on the scene's main camera (pose and lens), so screen points of the UI and world
// points projected through the UI camera agree with what the player sees. It draws nothing itself.
//
// It follows once the camera rig has placed the main camera for the frame (not in LateUpdate, which runs
// before the rig): a copy taken earlier would be a frame old, and aim rays cast through it would miss
// what is on screen while the camera moves.
class UICameraFollower : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Follow();

private:
    engine::ListenerId _listener = 0;
};

} // namespace UI
