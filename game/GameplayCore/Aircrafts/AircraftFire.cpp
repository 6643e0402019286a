/*
 * Fires all shots of a press at once and holds the launch steps that the helicopter's weapon
 * shares. Fire closes the _canFire gate, hands StartReload a callback that opens it again, and
 * then spawns one round for each shot at the fire point. The gate closes before anything else
 * happens, so a second press in the same frame is dropped.
 */
#include "GameplayCore/Aircrafts/AircraftFire.h"

#include "Configs/AmmoConfig.h"
#include "GameplayCore/Aircrafts/Aircraft.h"
#include "GameplayCore/Aircrafts/AircraftReferences.h"
#include "GameplayCore/Ammo/BaseAmmo.h"
#include "GameplayCore/Ammo/EffectSpawner.h"
#include "Infrastructure/GameBootstrapper.h"
#include "UI/Screens/Aircraft/AircraftBaseScreen.h"
#include "UI/Screens/Aircraft/AircraftScreen.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace GameplayCore {
namespace {

constexpr float kMuzzleFlashLifetime = 1.5f;

} // namespace

AircraftFire::AircraftFire(Aircraft* aircraft_) : AircraftModule(aircraft_) {
    if (auto* refs = aircraft->AircraftReferences())
        _firePoint = refs->firePoint;
}

void AircraftFire::StartReload(Aircraft* aircraft, std::function<void()> whenDone) {
    const float duration = aircraft->GetReloadDuration();
    UI::AircraftScreen* screen = aircraft->AircraftScreen();
    auto* bootstrapper = Infrastructure::GameBootstrapper::instance;
    if (screen && screen->BaseScreen() && bootstrapper) {
        bootstrapper->StartCoroutine(screen->BaseScreen()->ReloadRoutine(duration, std::move(whenDone)));
        return;
    }
    // No screen to show it on: the weapon still reloads on the clock.
    engine::Tweens::DelayedCall(duration, std::move(whenDone)).SetTarget(aircraft);
}

BaseAmmo* AircraftFire::SpawnAmmo(const Configs::AmmoConfig* ammoConfig, engine::Vec3 position,
                                  engine::Quat rotation, std::shared_ptr<AmmoData> data) {
    if (!ammoConfig)
        return nullptr;
    engine::Engine& e = engine::Engine::Current();
    engine::GameObject* go = e.Instantiate(ammoConfig->ammoPrefab, position, rotation);
    if (!go)
        return nullptr;
    auto* ammo = go->GetComponent<BaseAmmo>();
    // A copy without the ammunition component is destroyed again, so a wrong template leaves no
    // stray object in the level.
    if (!ammo) {
        engine::Log::Error("The template {0} is not ammunition", ammoConfig->ammoPrefab);
        e.Destroy(go);
        return nullptr;
    }
    ammo->Init(ammoConfig);
    ammo->SetData(std::move(data));
    return ammo;
}

void AircraftFire::PlayMuzzle(engine::Transform* firePoint, const std::string& effectTemplate) {
    if (firePoint && engine::Engine::Current().HasTemplate(effectTemplate))
        EffectSpawner::Spawn(engine::Engine::Current(), effectTemplate, firePoint->Position(),
                             firePoint->Rotation(), kMuzzleFlashLifetime);
}

void AircraftFire::Fire(const Configs::AmmoConfig* ammoConfig, const AmmoDataList& ammoDatas) {
    if (!_canFire)
        return;
    _canFire = false;
    // The reload can run on the bootstrap object and so outlast the aircraft. The callback tests
    // this reference before it touches the module, which the aircraft owns.
    engine::Ref<Aircraft> owner(aircraft);
    StartReload(aircraft, [this, owner] {
        if (owner)
            _canFire = true;
    });
    // The reload has already begun here, so a press without a fire point still costs a full
    // reload.
    if (!_firePoint)
        return;
    PlayMuzzle(_firePoint, muzzleTemplate);
    for (const auto& data : ammoDatas)
        SpawnAmmo(ammoConfig, _firePoint->Position(), _firePoint->Rotation(), data);
}

} // namespace GameplayCore
