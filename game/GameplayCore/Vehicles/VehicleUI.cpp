/*
 * Refreshes the canvas on damage events instead of every frame. The constructor prepares the
 * canvas for the owner's team, Init sets the starting visibility and subscribes to the health
 * module, and each damageTaken event then runs UpdateUI, which reads the vehicle's state afresh.
 */
#include "GameplayCore/Vehicles/VehicleUI.h"

#include "GameplayCore/Vehicles/Vehicle.h"
#include "GameplayCore/Vehicles/VehicleCanvas.h"
#include "GameplayCore/Vehicles/VehicleHP.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace GameplayCore {

VehicleUI::VehicleUI(Vehicle& owner) : VehicleModule(owner), _vehicleCanvas(owner.vehicleCanvas) {
    if (_vehicleCanvas)
        _vehicleCanvas->Init(owner.TeamType());
}

void VehicleUI::Init() {
    // The health module is registered after this one, so it usually is not ready yet.
    if (VehicleHP* hp = vehicle->AllModules()->Single<VehicleHP>()) {
        hp->Action([this, hp] { hp->damageTaken.AddListener([this](float) { UpdateUI(); }); });
    }
    if (_vehicleCanvas) {
        if (_vehicleCanvas->rectangleImage)
            _vehicleCanvas->rectangleImage->gameObject().SetActive(vehicle->IsMandatoryTarget());
        // The bar stays hidden until the first damage the vehicle survives, when UpdateUI turns it
        // on.
        if (_vehicleCanvas->hpBar)
            _vehicleCanvas->hpBar->SetActive(false);
    }
    VehicleModule::Init();
}

void VehicleUI::UpdateUI() {
    if (!_vehicleCanvas)
        return;
    // The event's damage value is not used: a destroyed vehicle loses both bar and canvas,
    // whatever the hit was.
    const bool alive = !vehicle->WasDestroyed();
    if (_vehicleCanvas->hpBar)
        _vehicleCanvas->hpBar->SetActive(alive);
    _vehicleCanvas->gameObject().SetActive(alive);
    if (VehicleHP* hp = vehicle->AllModules()->Single<VehicleHP>(); hp && _vehicleCanvas->hpBarFill)
        _vehicleCanvas->hpBarFill->SetFillAmount(hp->HpProgress());
}

} // namespace GameplayCore
