/*
 * Decides once, in Init, whether the vehicle's arrow is visible, and listens for the vehicle's
 * destruction only when it is.
 */
#include "GameplayCore/Vehicles/VehicleTutorArrow.h"

#include "Data/DataHolder.h"
#include "GameplayCore/Vehicles/Vehicle.h"
#include "GameplayCore/Vehicles/VehicleTutorArrowRefs.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "engine/core/GameObject.h"

namespace GameplayCore {

void VehicleTutorArrow::Init() {
    _refs = vehicle->gameObject().GetComponentInChildren<VehicleTutorArrowRefs>(true);
    if (!_refs)
        return;
    engine::GameObject* arrow = _refs->arrow;
    const bool firstLevel = dataService && dataService->GetDataHolder()->currentLevelCounter == 1;
    if (arrow) {
        arrow->SetActive(firstLevel);
        if (firstLevel) {
            // The listener holds a Ref instead of the raw pointer, so if the arrow object is
            // already gone when the vehicle dies, Get() gives null and nothing is touched.
            engine::Ref<engine::GameObject> arrowRef(arrow);
            vehicle->Destroyed.AddListener([arrowRef] {
                if (engine::GameObject* a = arrowRef.Get())
                    a->SetActive(false);
            });
        }
    }
    VehicleModule::Init();
}

} // namespace GameplayCore
