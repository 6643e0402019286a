#pragma once
#include "engine/core/Component.h"

namespace UI {

// Keeps the UI camera on the scene's main camera (pose and lens), so screen points of the UI and world
// points projected through the UI camera agree with what the player sees. It draws nothing itself.
class UICameraFollower : public engine::Component {
public:
    void Awake() override;
    void LateUpdate() override { Follow(); }
    void Follow();
};

} // namespace UI
