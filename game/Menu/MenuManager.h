#pragma once
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class AudioSource;
class OrbitalFollow;
class VirtualCamera;
} // namespace engine
namespace Configs {
struct AircraftConfig;
}
namespace MyServices {
class AircraftsService;
class AudioService;
class ScreensService;
class StaticDataService;
} // namespace MyServices

namespace Menu {

class MenuAircraft;

// The menu scene's director: the hovering aircraft and its orbiting camera, the base camera, and the
// departure to the next mission.
class MenuManager : public engine::Component {
public:
    // Called by the menu state on entering the menu.
    void Init();
    // Shows `config`'s aircraft and makes it the active one.
    void ChangeAircraft(const Configs::AircraftConfig& config);
    // Flies the aircraft away, then loads the level after the configured time.
    engine::Task FlyToMission();
    void EnterBase();
    void ExitBase();
    void UpdateAircraftAudioSource();
    void TryClearAircraft();

    void Update() override;

    bool IsFlyingToMission() const { return _flyingToMission; }
    MenuAircraft* CurrentMenuAircraft() const { return _curMenuAircraft.Get(); }
    float OrbitValue() const { return _orbitValue; }

    // Set by the menu scene.
    engine::Transform* aircraftHolder = nullptr;
    engine::VirtualCamera* aircraftCamera = nullptr;
    engine::VirtualCamera* baseCamera = nullptr;
    engine::AudioSource* aircraftAudioSource = nullptr;

private:
    MyServices::StaticDataService* _dataService = nullptr;
    MyServices::AircraftsService* _aircraftsService = nullptr;
    MyServices::ScreensService* _screensService = nullptr;
    MyServices::AudioService* _audioService = nullptr;
    engine::OrbitalFollow* _aircraftCamOrbitalTransposer = nullptr;
    engine::Ref<MenuAircraft> _curMenuAircraft;
    bool _canOrbiting = false;
    bool _flyingToMission = false;
    float _orbitValue = 0.f;
};

} // namespace Menu
