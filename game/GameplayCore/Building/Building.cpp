/*
 * Turns a hit on any piece into the destruction of the whole building. Init subscribes to every
 * child piece's OnHit and then sets up the marker, which only mandatory targets show.
 */
#include "GameplayCore/Building/Building.h"

#include "GameplayCore/Destruction/DestroyablePiece.h"
#include "GameplayCore/Vehicles/VehicleCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace GameplayCore {

void Building::Init() {
    // Has to come first, because it replaces the Destroyed and OnUpdate events and finds the level
    // manager that MakeDestroyed reports to.
    DestroyableObject::Init();
    _destroyablePieces = gameObject().GetComponentsInChildren<DestroyablePiece>(true);
    for (DestroyablePiece* piece : _destroyablePieces)
        piece->OnHit.AddListener(LifeToken(), [this] { MakeDestroyed(); });
    // A struck building is no longer a target: its marker's frame goes.
    for (DestroyablePiece* piece : _destroyablePieces)
        piece->OnHit.AddListener(LifeToken(), [this] {
            // Looked up at the moment of the hit, since the marker may be gone by then.
            if (VehicleCanvas* canvas = vehicleCanvas.Get(); canvas && canvas->rectangleImage)
                canvas->rectangleImage->SetEnabled(false);
        });
    SetupUI();
}

void Building::SetupUI() {
    VehicleCanvas* canvas = vehicleCanvas.Get();
    if (!canvas)
        return;
    canvas->gameObject().SetActive(IsMandatoryTarget());
    if (!IsMandatoryTarget())
        return;
    canvas->Init(TeamType());
    // Buildings have no health to show.
    if (canvas->hpBar)
        canvas->hpBar->SetActive(false);
}

} // namespace GameplayCore
