#pragma once
#include "GameplayCore/Base/BaseUnitType.h"
#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/math/Math.h"

#include <functional>
#include <vector>

namespace engine {
class MeshRenderer;
class ParticleSystem;
} // namespace engine
namespace Configs {
struct BaseUnitConfig;
}
namespace Data {
struct BaseUnitData;
}
namespace MyServices {
class BaseUnitsService;
class ScreensService;
class StaticDataService;
} // namespace MyServices

namespace GameplayCore {

class BaseUnitRoot;

// One unit of the home base in the menu scene: its model, shown from the rank that opens it, drawn as a
// blueprint that fills up in its colours as gems are paid (the material's "_ColorThreshold"), the gems
// flying into it while its build button is held, and the tutorial's arrow over it.
class BaseUnit : public engine::Component {
public:
    // Shader property of the fill: the model's height, in its own metres, up to which it is in colour.
    static constexpr const char* kColorThreshold = "_ColorThreshold";
    // Seconds the fill takes to follow a payment.
    static constexpr float kFillSeconds = 0.2f;

    // Set by the template.
    BaseUnitType unitType = BaseUnitType::Unknown;
    // The model's object (shown once the rank is reached) and the renderers of its parts.
    engine::GameObject* modelObject = nullptr;
    std::vector<engine::MeshRenderer*> modelRenderers;
    // The fill value with nothing paid (x) and with the whole price paid (y): the model's bottom and top.
    engine::Vec2 fillEffectBounds{0.f, 1.f};
    // May be absent.
    engine::GameObject* tutorialArrow = nullptr;

    // Takes the saved entry and the configuration, sets up the floating UI and the look, follows payments.
    void Init();
    // Shows the model by rank, resets and re-tweens its fill, and makes the gems effect once.
    void Setup();
    // Tweens the fill to the paid share when `type` is this unit's.
    void OnUpdate(BaseUnitType type);
    // Plays (`newStatus`) or stops the gems effect after `delay` seconds, unless `getIsPurchasing` reads
    // differently then than it did at the call: a hold that began or ended meanwhile cancels the change.
    engine::Routine ChangeGemsArriveEffect(std::function<bool()> getIsPurchasing, bool newStatus,
                                           float delay);

    const Configs::BaseUnitConfig* BaseUnitConfig() const { return _config; }
    Data::BaseUnitData* BaseUnitData() const { return _data; }
    BaseUnitRoot* GetBaseUnitRoot() const { return _baseUnitRoot; }
    engine::GameObject* TutorialArrow() const { return tutorialArrow; }
    engine::ParticleSystem* GemsArrivingEffect() const;
    bool IsUnlocked() const;
    bool IsReachedRequiredLevel() const;
    // The fill value the renderers show now, in the model's metres.
    float CurrentFill() const { return _fill; }

private:
    void ApplyFill(float value);

    const Configs::BaseUnitConfig* _config = nullptr;
    Data::BaseUnitData* _data = nullptr;
    BaseUnitRoot* _baseUnitRoot = nullptr;
    engine::Ref<engine::GameObject> _gemsArrivingEffect;
    MyServices::StaticDataService* _dataService = nullptr;
    MyServices::ScreensService* _screensService = nullptr;
    MyServices::BaseUnitsService* _baseUnitsService = nullptr;
    engine::ListenerId _buildingListener{};
    bool _listening = false;
    bool _setUp = false;
    float _fill = 0.f;
};

} // namespace GameplayCore
