/*
 * Keeps the aircraft's health and reports hits, ignoring them once the aircraft is down.
 */
#include "GameplayCore/Aircrafts/AircraftHp.h"

#include "GameplayCore/Aircrafts/Aircraft.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Audio/AudioService.h"

namespace GameplayCore {

void AircraftHp::Init() {
    _initHp = _currHp = static_cast<float>(aircraft->GetInitHp());
    AircraftModule::Init();
}

void AircraftHp::TakeDamage(float amount) {
    if (!aircraft->IsAlive())
        return;
    if (auto* audio = Infrastructure::AllServices::Container().Single<MyServices::AudioService>())
        audio->PlaySound(MyServices::SoundType::SFX, MyServices::SoundClipType::AircraftTakenDamage);
    // Health is not held at zero: 30 damage at 10 leaves -20, and listeners, called after Die,
    // still get 30.
    _currHp -= amount;
    if (_currHp <= 0.f)
        aircraft->Die();
    onDamageTaken.Invoke(amount);
}

} // namespace GameplayCore
