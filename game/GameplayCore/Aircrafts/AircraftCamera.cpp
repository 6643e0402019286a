/*
 * Swings the aircraft's virtual camera round the movement module's aim point and shakes it when
 * the health module reports damage. The constructor collects the camera parts, and Init binds them
 * to the point and subscribes to the aircraft's frame event, so both other modules must be
 * registered before Init runs. Each frame advances one heading angle, which the movement module
 * reads back to turn the player's drag into the camera's direction. Missing camera parts or
 * configuration turn the matching step into a no-op.
 */
#include "GameplayCore/Aircrafts/AircraftCamera.h"

#include "Configs/AircraftConfig.h"
#include "GameplayCore/Aircrafts/Aircraft.h"
#include "GameplayCore/Aircrafts/AircraftHp.h"
#include "GameplayCore/Aircrafts/AircraftMovement.h"
#include "GameplayCore/Aircrafts/AircraftReferences.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Settings/PlayerSettingsService.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/OrbitalFollow.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"

#include <cmath>
#include <numbers>

namespace GameplayCore {

AircraftCamera::AircraftCamera(Aircraft* aircraft_) : AircraftModule(aircraft_) {
    if (auto* refs = aircraft->AircraftReferences())
        _virtualCamera = refs->cam;
    // The follow and noise components are looked up on the virtual camera's own object. Either may
    // be null, so the methods below test them separately.
    if (_virtualCamera) {
        _orbitalTransposer = _virtualCamera->GetComponent<engine::OrbitalFollow>();
        _multiChannelPerlin = _virtualCamera->GetComponent<engine::CameraNoise>();
    }
}

engine::Transform* AircraftCamera::Camera() const {
    return _virtualCamera ? &_virtualCamera->transform() : nullptr;
}

void AircraftCamera::SetupCamera() {
    const Configs::AircraftConfig* config = aircraft->AircraftConfig();
    if (!_virtualCamera || !config)
        return;
    // Following and looking at the same transform keeps the aim point in the middle of the view
    // while the offset swings round it.
    if (auto* movement = aircraft->FindModule<AircraftMovement>()) {
        _virtualCamera->SetFollow(movement->MovingTransform());
        _virtualCamera->SetLookAt(movement->MovingTransform());
    }
    if (_multiChannelPerlin) {
        _multiChannelPerlin->amplitudeGain = config->cameraShakeAmplitude;
        // Still until the first hit.
        _multiChannelPerlin->frequencyGain = 0.f;
    }
    if (_orbitalTransposer) {
        _orbitalTransposer->followOffset = config->flyingOffset;
        _orbitalTransposer->bindingMode = engine::OrbitalFollow::BindingMode::WorldSpace;
    }
}

void AircraftCamera::Init() {
    SetupCamera();
    aircraft->onUpdate.AddListener([this] { Orbiting(); });
    if (auto* hp = aircraft->FindModule<AircraftHp>()) {
        hp->Action([this, hp] {
            hp->onDamageTaken.AddListener([this](float) { engine::StartCoroutine(*aircraft, Shake()); });
        });
    }
    AircraftModule::Init();
}

void AircraftCamera::Orbiting() {
    const Configs::AircraftConfig* config = aircraft->AircraftConfig();
    if (!config)
        return;
    _orbitValue += config->orbitingSpeed * engine::Engine::Current().time().deltaTime;
    // Past half a turn the angle continues from the opposite end, which is the same heading: 179.9
    // plus a step of 0.2 gives 180.1 and becomes -180, so the view shifts by no more than the
    // small overshoot.
    if (std::fabs(_orbitValue) > 180.f)
        _orbitValue = _orbitValue > 0.f ? -180.f : 180.f;
    if (_orbitalTransposer)
        _orbitalTransposer->headingBias = _orbitValue;
}

engine::Routine AircraftCamera::Shake() {
    const Configs::AircraftConfig* config = aircraft->AircraftConfig();
    if (!config || !_multiChannelPerlin)
        co_return;
    const float full = config->cameraShakeDuration;
    // Read at every hit, so a change made in the pause overlay holds from the next hit on.
    auto* settings = Infrastructure::AllServices::Container().Single<MyServices::PlayerSettingsService>();
    _multiChannelPerlin->amplitudeGain =
        config->cameraShakeAmplitude * (settings ? settings->ShakeScale() : 1.f);
    float t = 0.f;
    // The curve is read over 0..1 of the duration, one value a frame. A duration of zero skips the
    // loop and leaves the noise still.
    while (t < full) {
        _multiChannelPerlin->frequencyGain =
            config->cameraShakeCurve.Evaluate(t / full) * config->cameraShakeFrequency;
        co_await engine::NextFrame{};
        t += engine::Engine::Current().time().deltaTime;
    }
    _multiChannelPerlin->frequencyGain = 0.f;
}

float AircraftCamera::CalculateIdleOrbitDistance(float dur) const {
    const Configs::AircraftConfig* config = aircraft->AircraftConfig();
    if (!config)
        return 0.f;
    // Circumference times the share of a full turn, with only the z of the offset as radius. With
    // z = -100, 10 degrees a second and 3.6 seconds the camera turns 36 degrees, a tenth of 628,
    // so about 62.8 units.
    return std::fabs(config->flyingOffset.z) * 2.f * std::numbers::pi_v<float> *
           (config->orbitingSpeed * dur / 360.f);
}

} // namespace GameplayCore
