#pragma once
#include "GameplayCore/Destruction/DestroyableObject.h"
#include "GameplayCore/Destruction/IDamageable.h"
#include "GameplayCore/Vehicles/VehicleModule.h"
#include "GameplayCore/Vehicles/VehicleModuleType.h"
#include "Infrastructure/AllModules.h"

#include <memory>
#include <vector>

namespace engine {
class MeshRenderer;
}

namespace Configs {
struct VehicleConfig;
}

namespace GameplayCore {

class LevelManager;
class VehicleBodyPart;
class VehicleCanvas;

// Every ship, submarine, plane and helicopter: a destroyable target assembled at level start from
// small behaviour modules. Subclasses only add modules and override a few steps.
class Vehicle : public DestroyableObject, public IDamageable {
public:
    // Which optional modules to switch on, in order.
    std::vector<VehicleModuleType> optionalModules;
    // The floating canvas above the vehicle (may be absent).
    VehicleCanvas* vehicleCanvas = nullptr;

    void Init() override;
    virtual void RegisterModules();
    virtual void InitOptionalModules() {}
    // -1 takes all remaining health.
    void TakeDamage(float amount) override;
    // Where enemies aim: nothing in particular for most vehicles (ships aim at their hull).
    engine::Transform* Body() const override { return nullptr; }
    virtual void Die();

    float GetInitHp() const;
    const Configs::VehicleConfig* VehicleConfig() const;
    Infrastructure::AllModules<VehicleModule>* AllModules() const { return allModules.get(); }
    VehicleCanvas* GetVehicleCanvas() const { return vehicleCanvas; }
    LevelManager* GetLevelManager() const { return levelManager; }
    // Handles: a renderer of a piece that flew off and was cleared away reads as null.
    const std::vector<engine::Ref<engine::MeshRenderer>>& MeshRenderers() const { return _meshRenderers; }
    void SetMeshRenderers(const std::vector<engine::MeshRenderer*>& renderers);
    const std::vector<VehicleBodyPart*>& BodyParts() const { return _vehicleBodyParts; }

protected:
    void InitModules();
    // Switches on the registered modules named in optionalModules, in list order (the first module of
    // each named type); a name no module answers to is logged and skipped.
    void InitNamedOptionalModules();
    // Every active mesh renderer under the vehicle: what the death sequences fade.
    std::vector<engine::MeshRenderer*> CollectMeshRenderers() const;

    std::unique_ptr<Infrastructure::AllModules<VehicleModule>> allModules;
    LevelManager* levelManager = nullptr;

private:
    std::vector<VehicleBodyPart*> _vehicleBodyParts;
    std::vector<engine::Ref<engine::MeshRenderer>> _meshRenderers;
};

} // namespace GameplayCore
