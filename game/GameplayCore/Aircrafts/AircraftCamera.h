#pragma once
#include "GameplayCore/Aircrafts/AircraftModule.h"
#include "engine/async/Routine.h"

namespace engine {
class CameraNoise;
class OrbitalFollow;
class Transform;
class VirtualCamera;
} // namespace engine

namespace GameplayCore {

// The aircraft's view: circles the camera point forever at the configured speed and shakes on every hit.
class AircraftCamera : public AircraftModule {
public:
    explicit AircraftCamera(Aircraft* aircraft);

    void Init() override;

    // Degrees, in -180..180.
    float OrbitValue() const { return _orbitValue; }
    void SetOrbitValue(float degrees) { _orbitValue = degrees; }
    engine::Transform* Camera() const;
    engine::VirtualCamera* VirtualCamera() const { return _virtualCamera; }
    engine::CameraNoise* Noise() const { return _multiChannelPerlin; }
    // The arc the camera covers by orbiting alone during `dur` seconds; the anti-air guns use it to tell
    // whether the player moved.
    float CalculateIdleOrbitDistance(float dur) const;
    // One frame of orbiting.
    void Orbiting();
    engine::Routine Shake();

private:
    void SetupCamera();

    engine::VirtualCamera* _virtualCamera = nullptr;
    engine::OrbitalFollow* _orbitalTransposer = nullptr;
    engine::CameraNoise* _multiChannelPerlin = nullptr;
    float _orbitValue = 0.f;
};

} // namespace GameplayCore
