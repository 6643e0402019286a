#include "GameplayCore/Destruction/Destroyer.h"

#include "GameplayCore/Destruction/DestroyablePiece.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace GameplayCore {

void Destroyer::OnTriggerExit(engine::Collider& other) {
    auto* piece = other.gameObject().GetComponent<DestroyablePiece>();
    if (!piece)
        return;
    engine().Destroy(&other.gameObject(), 2.f);
}

} // namespace GameplayCore
