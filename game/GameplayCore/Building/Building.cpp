#include "GameplayCore/Building/Building.h"

#include "GameplayCore/Destruction/DestroyablePiece.h"
#include "engine/core/GameObject.h"

namespace GameplayCore {

void Building::Init() {
    DestroyableObject::Init();
    _destroyablePieces = gameObject().GetComponentsInChildren<DestroyablePiece>(true);
    for (DestroyablePiece* piece : _destroyablePieces)
        piece->OnHit.AddListener(LifeToken(), [this] { MakeDestroyed(); });
    SetupUI();
}

void Building::SetupUI() {}

} // namespace GameplayCore
