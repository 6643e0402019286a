#include "GameplayCore/Base/BaseUnit.h"

#include "Configs/BaseUnitsPackConfig.h"
#include "Configs/MainGameConfig.h"
#include "Data/DataHolder.h"
#include "GameplayCore/Base/BaseUnitRoot.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Base/BaseUnitsService.h"
#include "MyServices/Screens/ScreensService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "MyServices/Tutorials/TutorialsService.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace GameplayCore {

void BaseUnit::Init() {
    auto& services = Infrastructure::AllServices::Container();
    _dataService = services.Single<MyServices::StaticDataService>();
    _screensService = services.Single<MyServices::ScreensService>();
    _baseUnitsService = services.Single<MyServices::BaseUnitsService>();
    if (!_dataService || !_baseUnitsService) {
        engine::Log::Error("The base unit {0} needs the static data and base units services", unitType);
        return;
    }
    _config = _dataService->GetMainGameConfig()->baseUnitsPackConfig.GetUnitConfig(unitType);
    _data = _dataService->GetDataHolder()->baseUnitsPackData.GetBaseUnitData(unitType);
    if (!_config || !_data) {
        engine::Log::Error("There is no configuration or saved entry for the base unit {0}", unitType);
        return;
    }

    _baseUnitRoot = gameObject().GetComponentInChildren<BaseUnitRoot>(true);
    if (_baseUnitRoot)
        _baseUnitRoot->Init(this);
    Setup();

    // Init runs again on every visit to the base and after building: one subscription at a time.
    if (_listening)
        _baseUnitsService->OnBuildingUnit.RemoveListener(_buildingListener);
    _buildingListener = _baseUnitsService->OnBuildingUnit.AddListener(
        LifeToken(), [this](BaseUnitType type) { OnUpdate(type); });
    _listening = true;
    OnUpdate(unitType);

    auto* tutorials = services.Single<MyServices::TutorialsService>();
    if (tutorialArrow && tutorials && tutorials->IsStepAndType(MyServices::TutorialType::Base, 0) &&
        IsReachedRequiredLevel())
        tutorialArrow->SetActive(true);
}

void BaseUnit::Setup() {
    if (!_config || !_data)
        return;
    if (modelObject)
        modelObject->SetActive(IsReachedRequiredLevel());
    // The first set-up starts from an empty fill; later ones (the unit screen refreshes every unit once a
    // second) go on from where the fill is, so a built unit does not flash back to its blueprint.
    if (!_setUp) {
        engine::Tweens::Kill(&_fill);
        ApplyFill(fillEffectBounds.x);
        _setUp = true;
    }
    OnUpdate(unitType);
    if (!_gemsArrivingEffect && modelObject && _dataService) {
        const std::string& effect = _dataService->GetMainGameConfig()->prefabsConfig.gemsArrivingEffect;
        if (!effect.empty())
            _gemsArrivingEffect = engine().Instantiate(effect, &modelObject->transform());
    }
    if (_baseUnitRoot)
        _baseUnitRoot->ResetNextUpdateTime();
}

void BaseUnit::OnUpdate(BaseUnitType type) {
    if (type != unitType || !_config || !_data)
        return;
    engine::Tweens::Kill(&_fill);
    const float paid = _config->buildPrice > 0.f ? _data->currencyAmount / _config->buildPrice : 1.f;
    const float end =
        fillEffectBounds.x + (fillEffectBounds.y - fillEffectBounds.x) * std::clamp(paid, 0.f, 1.f);
    engine::Ref<BaseUnit> self(this);
    engine::Tweens::To([self] { return self ? self->_fill : 0.f; },
                       [self](float value) {
                           if (BaseUnit* unit = self.Get())
                               unit->ApplyFill(value);
                       },
                       end, kFillSeconds)
        .SetTarget(&_fill)
        .SetLink(*this);
}

void BaseUnit::ApplyFill(float value) {
    _fill = value;
    // Each part's mesh measures height from its own origin: shift the model's fill line into it, so the
    // whole model fills from the ground up rather than every part at once.
    const float base = modelObject ? modelObject->transform().Position().y : transform().Position().y;
    for (engine::MeshRenderer* renderer : modelRenderers)
        if (renderer)
            renderer->material().SetFloat(kColorThreshold,
                                          value - (renderer->transform().Position().y - base));
}

engine::Routine BaseUnit::ChangeGemsArriveEffect(std::function<bool()> getIsPurchasing, bool newStatus,
                                                 float delay) {
    const bool before = getIsPurchasing ? getIsPurchasing() : false;
    if (delay > 0.f) {
        // Named, not a temporary of the co_await: GCC 12 destroys such temporaries twice.
        engine::WaitForSeconds wait{delay};
        co_await wait;
    }
    if (getIsPurchasing && getIsPurchasing() != before)
        co_return;
    if (engine::ParticleSystem* effect = GemsArrivingEffect()) {
        if (newStatus)
            effect->Play(true);
        else
            effect->Stop(true);
    }
}

engine::ParticleSystem* BaseUnit::GemsArrivingEffect() const {
    engine::GameObject* effect = _gemsArrivingEffect.Get();
    return effect ? effect->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
}

bool BaseUnit::IsUnlocked() const {
    return _data && _data->unlocked;
}

bool BaseUnit::IsReachedRequiredLevel() const {
    return _config && _dataService &&
           _dataService->GetDataHolder()->currentRankIndex + 1 >= _config->requiredRank;
}

} // namespace GameplayCore
