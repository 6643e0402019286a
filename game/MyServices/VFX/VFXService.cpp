/*
 * Looks up the prefab configuration at start-up and accepts spawn requests without acting on them.
 */
#include "MyServices/VFX/VFXService.h"

#include "Configs/MainGameConfig.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/StaticData/StaticDataService.h"

namespace MyServices {

void VFXService::Initialize() {
    Service::Initialize();
    // Points into the main game configuration; stays null without a data service.
    if (auto* dataService = Infrastructure::AllServices::Container().Single<StaticDataService>())
        _prefabsConfig = &dataService->GetMainGameConfig()->prefabsConfig;
}

void VFXService::SpawnVFX(VFXType, engine::Vec3, engine::Quat) {}

} // namespace MyServices
