#include "GameplayCore/Vehicles/Guns/ShipGunModule.h"

#include "GameplayCore/Destruction/DestroyablePiece.h"
#include "GameplayCore/Vehicles/Guns/ShipTurret.h"
#include "GameplayCore/Vehicles/Vehicle.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"

namespace GameplayCore {

double ShipGunModule::Now() const {
    return vehicle->engine().time().time;
}

void ShipGunModule::Init() {
    // A second start-up would register every turret again and fire each twice per salvo.
    if (IsInitialized() || !_gunsCoolDown.empty()) {
        engine::Log::Error("The guns of {0} are set up already", vehicle->gameObject().name);
        return;
    }
    for (ShipTurret* turret : Guns()) {
        // A moment on the clock that counts from start-up, not from now: in a level entered after the
        // menu it has usually passed, and every turret opens fire on the first frame.
        const double first = ShootingCoolDown() + engine::Random::Shared().Range(-2.f, 5.f);
        _gunsCoolDown.emplace_back(turret, first);
    }
    vehicle->OnUpdate.AddListener([this] { Update(); });
    for (ShipTurret* turret : Guns())
        if (turret->gunDestroyablePiece)
            turret->gunDestroyablePiece->ChangeInvulnerability(true);
    vehicle->Destroyed.AddListener([this] {
        // Loose again, so the death's explosions can throw the turrets off.
        for (ShipTurret* turret : Guns())
            if (turret->gunDestroyablePiece)
                turret->gunDestroyablePiece->ChangeInvulnerability(false);
        for (ShipTurret* turret : Guns())
            turret->StopTurning();
    });
    OnInit();
    VehicleModule::Init();
}

void ShipGunModule::ResetShootingTime(ShipTurret* turret) {
    for (auto& [gun, time] : _gunsCoolDown)
        if (gun == turret)
            time = Now() + ShootingCoolDown();
}

void ShipGunModule::Update() {
    if (vehicle->WasDestroyed() || !IsInitialized())
        return;
    const double now = Now();
    for (auto& [gun, time] : _gunsCoolDown) {
        if (time == kBusy || !(time < now))
            continue;
        time = kBusy;
        Fire(gun);
    }
}

} // namespace GameplayCore
