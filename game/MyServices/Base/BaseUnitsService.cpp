/*
 * Runs the home base on top of the stored unit data. A once-a-second tick from the bootstrap
 * object adds experience to built units, and claiming turns a store into player XP. Each building
 * step moves gems into the unit's paid amount, and the step that reaches the price calls Unlock,
 * which marks the unit built, refreshes its scene object, swaps the purchase screen for the unit's
 * view and may advance the tutorial. The data is changed before the scene is touched, so
 * production and unlocking do not depend on a menu being present.
 */
#include "MyServices/Base/BaseUnitsService.h"

#include "Configs/BaseUnitsPackConfig.h"
#include "Configs/MainGameConfig.h"
#include "Data/DataHolder.h"
#include "GameplayCore/Base/BaseUnit.h"
#include "Helpers/CalculationHelper.h"
#include "Infrastructure/AllServices.h"
#include "Infrastructure/GameBootstrapper.h"
#include "Menu/MenuManager.h"
#include "MyServices/Audio/AudioService.h"
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/Screens/ScreensService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "MyServices/Tutorials/TutorialsService.h"
#include "UI/Screens/Base/BaseUnitPurchaseScreen.h"
#include "UI/Screens/Menu/MenuControlsScreen.h"
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace MyServices {

using GameplayCore::BaseUnitType;

void BaseUnitsService::DeclareOtherServices() {
    auto& services = Infrastructure::AllServices::Container();
    currencyService = services.Single<CurrencyService>();
    dataService = services.Single<StaticDataService>();
    screenService = services.Single<ScreensService>();
    tutorialsService = services.Single<TutorialsService>();
    _audioService = services.Single<AudioService>();
}

void BaseUnitsService::Initialize() {
    Service::Initialize();
    // On the bootstrap object's frame, so production goes on in the levels too.
    if (auto* bootstrapper = Infrastructure::GameBootstrapper::instance)
        bootstrapper->onUpdate.AddListener(bootstrapper->LifeToken(), [this] { Tick(); });
    else
        engine::Log::Error("The base units service found no bootstrap object: base units produce nothing");
}

// Held as a Ref, so it reads as null until this has run and again once the menu manager is
// destroyed; opening and closing units then do nothing.
void BaseUnitsService::FindMenuManager() {
    _menuManager = engine::Engine::Current().FindObjectOfType<Menu::MenuManager>();
}

// The due time starts at zero, which lets the first update produce at once. The next second counts
// from the actual tick: one due at 10.0 that runs at 10.3 puts the next at 11.3.
void BaseUnitsService::Tick() {
    const double now = engine::Engine::Current().time().time;
    if (_generateTime > now)
        return;
    _generateTime = now + 1.0;
    GenerateXp();
    UI::MenuControlsScreen* controls = nullptr;
    if (screenService && screenService->TryGetWindow(UI::ScreenType::MenuControlsScreen, controls))
        controls->UpdateControls();
}

void BaseUnitsService::GenerateXp() {
    if (!dataService)
        return;
    const auto& pack = dataService->GetMainGameConfig()->baseUnitsPackConfig;
    // However long the frame, a tick adds one second's worth: nothing piles up behind a stall.
    for (Data::BaseUnitData& unit : dataService->GetDataHolder()->baseUnitsPackData.baseUnitDatas) {
        if (!unit.unlocked)
            continue;
        // A store of 98 gaining 5 with a capacity of 100 stops at 100.
        if (const Configs::BaseUnitConfig* config = pack.GetUnitConfig(unit.unitType))
            unit.currentXp = std::min(unit.currentXp + config->XpPerSec(), config->xpCapacity);
    }
}

// Also puts off a tick that was nearly due: called at 20.0, none runs before 21.0.
void BaseUnitsService::ResetGenerateTime() {
    _generateTime = engine::Engine::Current().time().time + 1.0;
}

// A price of 50 at 0.05 gives a step of 2.5, paid as 2; at 0.01 the 0.5 is raised to 1, so that
// cheap units still progress. With no gems the result is 0.
float BaseUnitsService::BuildingStep(const Configs::BaseUnitConfig& config, float iterationPercentage,
                                     float gems) {
    const float step = std::max(iterationPercentage * config.buildPrice, 1.f);
    // Halves go to the even neighbour (2.5 pays 2, 3.5 pays 4): the default rounding mode.
    return std::nearbyint(std::min(step, std::max(gems, 0.f)));
}

void BaseUnitsService::SpendMoneyOnBuilding(BaseUnitType unitType) {
    const auto& pack = dataService->GetMainGameConfig()->baseUnitsPackConfig;
    const Configs::BaseUnitConfig* config = pack.GetUnitConfig(unitType);
    Data::BaseUnitData* unit = dataService->GetDataHolder()->baseUnitsPackData.GetBaseUnitData(unitType);
    if (!config || !unit) {
        engine::Log::Error("There is no base unit {0}", unitType);
        return;
    }
    // A built unit takes no more gems: its price is paid and its store is infinite.
    if (!unit->unlocked) {
        const float gems = currencyService->GetCurrencyAmount(CurrencyID::Gem);
        const float pay = BuildingStep(*config, pack.buildingPriceIterationPercentage, gems);
        currencyService->AddCurrency(CurrencyID::Gem, -pay);
        unit->currencyAmount = std::min(unit->currencyAmount + pay, config->buildPrice);
        if (unit->currencyAmount >= config->buildPrice)
            Unlock(unitType);
    }
    // Reached for a unit already built too. The step that completes a unit raises the event twice,
    // first inside Unlock.
    OnBuildingUnit.Invoke(unitType);
    if (_audioService)
        _audioService->PlaySound(SoundType::SFX, SoundClipType::Upgrade);
}

void BaseUnitsService::Unlock(BaseUnitType unitType) {
    Data::BaseUnitData* unit = dataService->GetDataHolder()->baseUnitsPackData.GetBaseUnitData(unitType);
    if (!unit) {
        engine::Log::Error("There is no base unit {0}", unitType);
        return;
    }
    unit->unlocked = true;
    // Reads as paid in full against any finite price. SpendMoneyOnBuilding must therefore skip
    // unlocked units, or its cap would pull the amount back down to the price.
    unit->currencyAmount = std::numeric_limits<float>::infinity();
    engine::Log::Info("Base unit {0} built", unitType);

    Menu::MenuManager* menu = _menuManager.Get();
    GameplayCore::BaseUnit* baseUnit = menu ? menu->GetBaseUnit(unitType) : nullptr;
    if (baseUnit)
        baseUnit->Init();
    // Ends the hold on the build button, which repeats the building steps, before the screen is
    // closed.
    UI::BaseUnitPurchaseScreen* purchase = nullptr;
    if (screenService->TryGetWindow(UI::ScreenType::BaseUnitPurchaseScreen, purchase))
        purchase->OnPurchaseButtonUp();
    screenService->Close(UI::ScreenType::BaseUnitPurchaseScreen, true, nullptr, false);
    OpenBaseUnit(unitType);
    OnBuildingUnit.Invoke(unitType);
    // Only the base tutorial's own step moves on: another tutorial running meanwhile keeps its place.
    if (tutorialsService && !tutorialsService->IsTutorialCompleted(TutorialType::Base) &&
        tutorialsService->CurrentTutorialType() == TutorialType::Base) {
        if (baseUnit && baseUnit->TutorialArrow())
            baseUnit->TutorialArrow()->SetActive(false);
        tutorialsService->MoveToNextStep(false);
    }
}

void BaseUnitsService::OpenBaseUnit(BaseUnitType unitType) {
    Menu::MenuManager* menu = _menuManager.Get();
    // The units can be seen (and tapped) below the aircraft too; they open only from the base section.
    if (!menu || !menu->IsInBase())
        return;
    // At this tutorial step only the Radar may be opened; a request for another unit is ignored.
    if (tutorialsService && tutorialsService->IsStepAndType(TutorialType::Base, 1) &&
        unitType != BaseUnitType::Radar)
        return;
    menu->FocusOnUnit(unitType);
}

void BaseUnitsService::CloseBaseUnit(BaseUnitType unitType) {
    if (Menu::MenuManager* menu = _menuManager.Get())
        menu->UnfocusOnUnit(unitType);
}

void BaseUnitsService::ClaimXp(BaseUnitType unitType, bool withAd) {
    Data::BaseUnitData* unit = dataService->GetDataHolder()->baseUnitsPackData.GetBaseUnitData(unitType);
    if (!unit) {
        engine::Log::Error("There is no base unit {0}", unitType);
        return;
    }
    // A store of 120 credits 120, or 240 with the advertisement; either way it is emptied
    // afterwards, so a second claim credits only what was produced since.
    const float amount = withAd ? unit->currentXp * 2.f : unit->currentXp;
    Helpers::CalculationHelper::ClaimXp(amount);
    unit->currentXp = 0.f;
}

bool BaseUnitsService::NeedShowNotification() const {
    if (!dataService)
        return false;
    const auto& pack = dataService->GetMainGameConfig()->baseUnitsPackConfig;
    const Data::DataHolder& data = *dataService->GetDataHolder();
    bool full = false;
    bool buildable = false;
    for (const Configs::BaseUnitConfig& config : pack.unitConfigs) {
        const Data::BaseUnitData* unit = data.baseUnitsPackData.GetBaseUnitData(config.unitType);
        if (!unit)
            continue;
        // Counts as full slightly early: a capacity of 200 is full from 198.
        if (unit->unlocked && unit->currentXp >= config.xpCapacity * 0.99f)
            full = true;
        // The rank index is compared one higher, so a required rank of 3 is met from index 2.
        if (!unit->unlocked && config.requiredRank <= data.currentRankIndex + 1)
            buildable = true;
    }
    // One unit cannot satisfy both, since one test needs it unlocked and the other locked; the
    // mark takes two different units.
    return full && buildable;
}

} // namespace MyServices
