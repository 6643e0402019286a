#pragma once
#include "GameplayCore/Aircrafts/AircraftModule.h"
#include "GameplayCore/Destruction/IDamageable.h"
#include "Infrastructure/AllModules.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/math/Math.h"

#include <memory>

namespace Configs {
struct AircraftConfig;
}
namespace MyServices {
class ScreensService;
class UpgradesService;
} // namespace MyServices
namespace UI {
class AircraftScreen;
}

namespace GameplayCore {

class AircraftReferences;
class LevelManager;

// The player's aircraft in a level: a camera circling a movable aim point, a weapon, health from the
// Armor upgrade. The kinds (drop drone, guided-rocket drone, helicopter) choose the weapon and build
// the shots.
class Aircraft : public engine::Component, public IDamageable {
public:
    ~Aircraft() override;

    // Every frame, whatever the level state.
    engine::Event<> onUpdate;
    // When health reaches zero.
    engine::Event<> onDeath;
    // Each round an anti-air gun fires at the aircraft, with the world position it comes from.
    engine::Event<engine::Vec3> onIncomingFire;

    UI::AircraftScreen* AircraftScreen() const;
    // What enemies aim at: the aircraft camera.
    engine::Transform* Body() const override { return _body; }
    // Hides the scene object's IsAlive: for the aircraft, alive means not shot down.
    bool IsAlive() const { return _isAlive; }
    // True while the shield booster runs.
    bool isInvulnerable = false;

    Infrastructure::AllModules<AircraftModule>& AllModules() { return *allModules; }
    const Configs::AircraftConfig* AircraftConfig() const { return aircraftConfig; }
    GameplayCore::AircraftReferences* AircraftReferences() const { return aircraftReferences; }
    LevelManager* GetLevelManager() const { return _levelManager; }

    // Once, by the level manager after spawning.
    virtual void Init(const Configs::AircraftConfig* config);
    // Full health, the weapon ready and a new aircraft screen; the aircraft can be shot down again.
    virtual void Revive();
    virtual void InitModules() = 0;

    // From the anti-air guns: ignored while invulnerable or while the level does not run.
    void TakeDamage(float amount) override;
    // The Armor upgrade's real value, truncated.
    int GetInitHp() const;
    // The Reload upgrade's real value, seconds.
    float GetReloadDuration() const;
    void Die();
    // The shield's bubble shows round the aircraft while it is invulnerable.
    void ChangeInvulnerability(bool newStatus);
    void CloseAircraftScreen();

    // The module of the type when registered, quietly null otherwise.
    template <class T> T* FindModule() const {
        if (!allModules)
            return nullptr;
        for (AircraftModule* module : allModules->Modules())
            if (auto* typed = dynamic_cast<T*>(module))
                return typed;
        return nullptr;
    }

    void Update() override;
    void OnDestroy() override;

protected:
    // Invulnerable while the shield booster runs.
    void FollowShield();
    void SetIsAlive(bool alive) { _isAlive = alive; }
    void SpawnAircraftScreen();

    std::unique_ptr<Infrastructure::AllModules<AircraftModule>> allModules;
    const Configs::AircraftConfig* aircraftConfig = nullptr;
    GameplayCore::AircraftReferences* aircraftReferences = nullptr;
    MyServices::UpgradesService* upgradesService = nullptr;
    MyServices::ScreensService* _screensService = nullptr;
    LevelManager* _levelManager = nullptr;

private:
    engine::Ref<UI::AircraftScreen> _aircraftScreen;
    engine::Transform* _body = nullptr;
    bool _isAlive = false;
};

} // namespace GameplayCore
