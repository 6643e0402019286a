#include "MyServices/Boosters/BoostersService.h"

#include "Data/DataHolder.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "engine/core/Log.h"
#include "engine/json/Enum.h"

namespace MyServices {

BoostersService::BoostersService() = default;

void BoostersService::DeclareOtherServices() {
    Service::DeclareOtherServices();
    _dataService = Infrastructure::AllServices::Container().Single<StaticDataService>();
}

void BoostersService::Initialize() {
    Service::Initialize();
    _allModules.InitializeModules();
}

void BoostersService::ResetBoosters() {
    for (BoosterModule* module : _allModules.Modules())
        module->Reset();
}

void BoostersService::UseBooster(BoosterType boosterType, const InGameBoosterData& boosterData) {
    if (BoosterModule* module = GetBoosterModule(boosterType))
        module->TryUseBooster(boosterData);
}

BoosterModule* BoostersService::GetBoosterModule(BoosterType boosterType) const {
    for (BoosterModule* module : _allModules.Modules())
        if (module->BoosterType() == boosterType)
            return module;
    engine::Log::Warning("There's no such module: {0}", engine::json::EnumName(boosterType));
    return nullptr;
}

std::vector<Data::BoosterEntity*> BoostersService::GetActiveBoostersEntities() const {
    Data::DataHolder* holder = _dataService ? _dataService->GetDataHolder() : nullptr;
    return holder ? holder->boostersData.GetActiveBoosters() : std::vector<Data::BoosterEntity*>{};
}

} // namespace MyServices
