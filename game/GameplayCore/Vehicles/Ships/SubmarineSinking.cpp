/*
 * Runs a timed cycle that moves a submarine's body down and back up. Init records the surface
 * height and sets the first deadline; once the clock passes it, Update starts Sink or Rise
 * according to _isUnderWater and sets the next deadline. That flag is also what SubmarineHp asks
 * before it lets damage through.
 */
#include "GameplayCore/Vehicles/Ships/SubmarineSinking.h"

#include "Configs/SubmarineSinkingConfig.h"
#include "GameplayCore/Vehicles/Ships/SubmarineSinkingRefs.h"
#include "GameplayCore/Vehicles/Vehicle.h"
#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

namespace GameplayCore {

SubmarineSinking::SubmarineSinking(Vehicle& owner) : VehicleModule(owner) {
    _sinkingRefs = owner.gameObject().GetComponentInChildren<SubmarineSinkingRefs>(true);
}

void SubmarineSinking::Init() {
    // An incomplete set-up leaves the module unsubscribed, so the submarine stays up and open to
    // damage.
    if (!_sinkingRefs || !_sinkingRefs->body || !_sinkingRefs->sinkingConfig) {
        engine::Log::Warning("No dive set-up for {0}", vehicle->gameObject().name);
        return;
    }
    _initYPos = _sinkingRefs->body->Position().y;
    // Must be set before the first Update: a deadline left at 0 would start a dive almost at once.
    ResetTimer();
    vehicle->OnUpdate.AddListener([this] { Update(); });
    engine::Transform* body = _sinkingRefs->body;
    // Death stops a dive or rise still in progress, so its tween no longer moves the body.
    vehicle->Destroyed.AddListener([body] { engine::Tweens::Kill(body); });
    VehicleModule::Init();
}

void SubmarineSinking::ResetTimer() {
    const auto& config = *_sinkingRefs->sinkingConfig;
    const engine::Vec2 bounds = _isUnderWater ? config.aboveWaterDurationBounds : config.sinkDurationBounds;
    // The change's own duration is added to the random wait: at time 100, with a change of 4 and a
    // draw of 10, the deadline is 114.
    _timerCounter = vehicle->engine().time().time + config.changeStateDuration +
                    engine::Random::Shared().Range(bounds.x, bounds.y);
}

void SubmarineSinking::Update() {
    if (vehicle->WasDestroyed())
        return;
    if (!(vehicle->engine().time().time > _timerCounter))
        return;
    engine::StartCoroutine(vehicle->gameObject(), _isUnderWater ? Rise() : Sink());
    ResetTimer();
}

engine::Routine SubmarineSinking::Sink() {
    const auto& config = *_sinkingRefs->sinkingConfig;
    _isUnderWater = true;
    if (_sinkingRefs->aboveWaterWavesEffect)
        _sinkingRefs->aboveWaterWavesEffect->Stop(true);
    // Named, not a temporary of the co_await: GCC 12 destroys such temporaries twice.
    engine::Tween sink =
        engine::Tweens::MoveY(*_sinkingRefs->body, _initYPos - config.sinkAmount, config.changeStateDuration)
            .SetEase(engine::Ease::InOutSine);
    co_await sink;
}

engine::Routine SubmarineSinking::Rise() {
    const auto& config = *_sinkingRefs->sinkingConfig;
    engine::Tweens::MoveY(*_sinkingRefs->body, _initYPos, config.changeStateDuration)
        .SetEase(engine::Ease::OutBack);
    // The tween runs on by itself during this wait: with a change of 4 seconds, the splash and the
    // end of immunity come after 1.2.
    co_await engine::WaitForSeconds{0.3f * config.changeStateDuration};
    if (_sinkingRefs->splashEffect)
        _sinkingRefs->splashEffect->Play(true);
    if (_sinkingRefs->aboveWaterWavesEffect)
        _sinkingRefs->aboveWaterWavesEffect->Play(true);
    _isUnderWater = false;
}

} // namespace GameplayCore
