#pragma once
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Transform;
class VirtualCamera;
} // namespace engine

namespace GameplayCore {

// Parts of an aircraft template that its modules need: where ammunition starts, and the aircraft's
// virtual camera (with its orbital follow and noise on the same object).
class AircraftReferences : public engine::Component {
public:
    engine::Transform* firePoint = nullptr;
    engine::VirtualCamera* cam = nullptr;
    // A glowing bubble round the model, shown while the shield booster runs.
    engine::GameObject* shieldBubble = nullptr;
};

} // namespace GameplayCore
