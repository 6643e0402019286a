/*
 * Connects the booster modules with the player's saved booster entities and the game
 * configuration. The constructor registers the modules, DeclareOtherServices fetches the data and
 * upgrade services, and Initialize then prepares the modules and trims the equipped set, which
 * needs the data service to be there already. What is equipped is recorded in each entity's
 * activeSlot, so selecting, querying and trimming work on the saved data with no second copy to
 * keep in step. Without a data holder or configuration the lookups give null, an empty list or
 * false.
 */
#include "MyServices/Boosters/BoostersService.h"

#include "Configs/BoosterConfig.h"
#include "Configs/MainGameConfig.h"
#include "Data/DataHolder.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Boosters/AtomicBomb.h"
#include "MyServices/Boosters/RocketLaunch.h"
#include "MyServices/Boosters/Shield.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "MyServices/Upgrade/UpgradesService.h"
#include "engine/core/Log.h"
#include "engine/json/Enum.h"

#include <algorithm>
#include <memory>

namespace MyServices {

BoostersService::BoostersService() {
    _allModules.RegisterSingle(std::make_unique<RocketLaunch>());
    _allModules.RegisterSingle(std::make_unique<AtomicBomb>());
    _allModules.RegisterSingle(std::make_unique<Shield>());
}

void BoostersService::DeclareOtherServices() {
    Service::DeclareOtherServices();
    auto& services = Infrastructure::AllServices::Container();
    _dataService = services.Single<StaticDataService>();
    _upgradesService = services.Single<UpgradesService>();
}

void BoostersService::Initialize() {
    Service::Initialize();
    _allModules.InitializeModules();
    UpdateActiveBoosters();
}

// The cut goes by position in the sorted list, not by slot number. With one usable slot and
// boosters in slots 0 and 2, the first keeps its place and the second gets activeSlot -1.
void BoostersService::UpdateActiveBoosters() {
    std::vector<Data::BoosterEntity*> active = GetActiveBoostersEntities();
    // Sorts a local list of pointers, so the saved order is untouched. Being stable, it lets the
    // booster saved first win when two name the same slot.
    std::stable_sort(active.begin(), active.end(),
                     [](const Data::BoosterEntity* a, const Data::BoosterEntity* b) {
                         return a->activeSlot < b->activeSlot;
                     });
    for (std::size_t i = 0; i < active.size(); ++i)
        if (static_cast<int>(i) >= _boosterSlotsAmount)
            active[i]->activeSlot = -1;
}

void BoostersService::ResetBoosters() {
    for (BoosterModule* module : _allModules.Modules())
        module->Reset();
}

// For a type without a module GetBoosterModule logs a warning, the press does nothing and none of
// the callbacks in boosterData run.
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

void BoostersService::SelectBooster(int slot, BoosterType boosterType) {
    // The slot is emptied before it is filled, so choosing the booster that already sits there
    // clears it and sets it again. An entity holds a single slot number, so a booster moved from
    // slot 0 to slot 1 leaves slot 0 empty.
    for (Data::BoosterEntity* entity : GetActiveBoostersEntities())
        if (entity->activeSlot == slot) {
            entity->activeSlot = -1;
            break;
        }
    if (Data::BoosterEntity* chosen = GetBoosterEntity(boosterType))
        chosen->activeSlot = slot;
    engine::Log::Info("Selected {0} in {1} slot", engine::json::EnumName(boosterType), slot);
    OnBoosterChanged.Invoke();
}

bool BoostersService::IsBoosterActive(BoosterType boosterType) const {
    for (const Data::BoosterEntity* entity : GetActiveBoostersEntities())
        if (entity->boosterType == boosterType)
            return true;
    return false;
}

// The pointers lead into the holder's own entities, which is how SelectBooster and
// UpdateActiveBoosters change the saved slots through them.
std::vector<Data::BoosterEntity*> BoostersService::GetActiveBoostersEntities() const {
    Data::DataHolder* holder = _dataService ? _dataService->GetDataHolder() : nullptr;
    return holder ? holder->boostersData.GetActiveBoosters() : std::vector<Data::BoosterEntity*>{};
}

namespace {

std::vector<BoosterType> TypesOf(const std::vector<Data::BoosterEntity*>& entities) {
    std::vector<BoosterType> types;
    for (const Data::BoosterEntity* entity : entities)
        types.push_back(entity->boosterType);
    return types;
}

} // namespace

std::vector<const Configs::BoosterConfig*> BoostersService::GetActiveBoostersConfig() const {
    const Configs::MainGameConfig* config = _dataService ? _dataService->GetMainGameConfig() : nullptr;
    if (!config)
        return {};
    return config->boostersPackConfig.GetBoostersConfig(TypesOf(GetActiveBoostersEntities()));
}

std::vector<int> BoostersService::GetActiveBoosterIndex() const {
    const Configs::MainGameConfig* config = _dataService ? _dataService->GetMainGameConfig() : nullptr;
    if (!config)
        return {};
    return config->boostersPackConfig.GetBoosterConfigIndex(TypesOf(GetActiveBoostersEntities()));
}

const Configs::BoosterConfig* BoostersService::GetBoosterConfig(BoosterType boosterType) const {
    const Configs::MainGameConfig* config = _dataService ? _dataService->GetMainGameConfig() : nullptr;
    return config ? config->boostersPackConfig.GetBoosterConfig(boosterType) : nullptr;
}

Data::BoosterEntity* BoostersService::GetBoosterEntity(BoosterType boosterType) const {
    Data::DataHolder* holder = _dataService ? _dataService->GetDataHolder() : nullptr;
    return holder ? holder->boostersData.GetBooster(boosterType) : nullptr;
}

Data::BoosterEntity* BoostersService::GetBoosterEntityInSlot(int slot) const {
    Data::DataHolder* holder = _dataService ? _dataService->GetDataHolder() : nullptr;
    if (!holder)
        return nullptr;
    // Searches all entities rather than the equipped ones, so asking for slot -1 finds the first
    // booster that was taken out of its slot.
    for (Data::BoosterEntity& entity : holder->boostersData.boosterEntities)
        if (entity.activeSlot == slot)
            return &entity;
    return nullptr;
}

bool BoostersService::CanMakeAnyUpgrade() const {
    const Configs::MainGameConfig* config = _dataService ? _dataService->GetMainGameConfig() : nullptr;
    Data::DataHolder* holder = _dataService ? _dataService->GetDataHolder() : nullptr;
    if (!config || !holder || !_upgradesService)
        return false;
    const auto& pack = config->boostersPackConfig;
    for (const auto& boosterConfig : pack.boosterConfigs) {
        if (!boosterConfig)
            continue;
        Data::BoosterEntity* entity = holder->boostersData.GetBooster(boosterConfig->boosterType);
        // The check for an empty list must stay ahead of the front() call below.
        if (!entity || entity->upgradeData.upgradeEntities.empty())
            continue;
        if (!boosterConfig->IsUnlocked(holder->currentRankIndex))
            continue;
        // The limit is inclusive and looks at the first upgrade alone: with an amount of 3, a
        // booster at level 3 is still considered and one at level 4 is skipped.
        if (entity->upgradeData.upgradeEntities.front().upgradeLevel > pack.freeUpgradesLevelsAmount)
            continue;
        if (_upgradesService->CanMakeUpgrade(&entity->upgradeData, &boosterConfig->upgradesPackConfig))
            return true;
    }
    return false;
}

} // namespace MyServices
