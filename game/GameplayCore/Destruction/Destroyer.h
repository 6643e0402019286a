#pragma once
#include "engine/core/Component.h"

namespace GameplayCore {

// A trigger volume around the play area: debris that leaves it is removed, so pieces thrown far out do
// not fall and simulate for ever.
class Destroyer : public engine::Component {
public:
    void OnTriggerExit(engine::Collider& other) override;
};

} // namespace GameplayCore
