#include "GameplayCore/Destruction/Destroyer.h"

#include "GameplayCore/Destruction/DestroyablePiece.h"
#include "GameplayCore/Vehicles/VehicleBodyPart.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace GameplayCore {

void Destroyer::OnTriggerExit(engine::Collider& other) {
    auto* piece = other.gameObject().GetComponent<DestroyablePiece>();
    if (!piece)
        return;
    // A pinned part of a living ship (a turret swinging out over the edge) stays with its ship.
    if (auto* part = dynamic_cast<VehicleBodyPart*>(piece); part && part->isInvulnerable)
        return;
    engine().Destroy(&other.gameObject(), 2.f);
}

} // namespace GameplayCore
