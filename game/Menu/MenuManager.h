#pragma once
#include "GameplayCore/Base/BaseUnitType.h"
#include "engine/async/Scheduler.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <memory>
#include <vector>

namespace engine {
class AudioSource;
class OrbitalFollow;
class VirtualCamera;
} // namespace engine
namespace Configs {
struct AircraftConfig;
}
namespace GameplayCore {
class BaseUnit;
}
namespace MyServices {
class AircraftsService;
class AudioService;
class ScreensService;
class StaticDataService;
} // namespace MyServices

namespace Menu {

class CameraMover;
class MenuAircraft;

// The menu scene's director: the hovering aircraft and its orbiting camera, the base camera, and the
// departure to the next mission.
class MenuManager : public engine::Component {
public:
    MenuManager();
    ~MenuManager() override;

    // Called by the menu state on entering the menu.
    void Init();
    // Shows `config`'s aircraft and makes it the active one.
    void ChangeAircraft(const Configs::AircraftConfig& config);
    // Flies the aircraft away, then loads the level after the configured time.
    engine::Task FlyToMission();
    void EnterBase();
    void ExitBase();
    // The camera goes to the unit and its screen opens (the purchase screen while it is not built).
    void FocusOnUnit(GameplayCore::BaseUnitType unitType);
    // Back to the whole base and the controls bar.
    void UnfocusOnUnit(GameplayCore::BaseUnitType unitType);
    // The first unit of that type, or null.
    GameplayCore::BaseUnit* GetBaseUnit(GameplayCore::BaseUnitType baseUnitType) const;
    // The scene's units, in the order the scene lists them.
    std::vector<GameplayCore::BaseUnit*> BaseUnits() const;
    engine::VirtualCamera* BaseCamera() const { return baseCamera; }
    CameraMover* BaseCameraMover() const { return _baseCameraMover.get(); }
    // While the base section is open.
    bool IsInBase() const { return _inBase; }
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
    // The base camera's distance for the whole base (x) and for one unit (y), its pitch in degrees for
    // each, and where the framed point sits on the screen (0 top, 1 bottom) for the whole base, a built
    // unit and one still to build.
    engine::Vec2 baseCameraDistanceBounds{70.f, 30.f};
    engine::Vec2 baseCameraAngleBounds{50.f, 35.f};
    float baseCameraScreenYInit = 0.45f;
    float baseCameraScreenYActive = 0.3f;
    float baseCameraScreenYPurchase = 0.3f;
    // The base's units (objects holding a BaseUnit).
    std::vector<engine::Ref<engine::GameObject>> baseUnits;

private:
    // The base units' floating badges and bars, shown only while the base section is.
    void ShowUnitCanvases(bool show);

    MyServices::StaticDataService* _dataService = nullptr;
    MyServices::AircraftsService* _aircraftsService = nullptr;
    MyServices::ScreensService* _screensService = nullptr;
    MyServices::AudioService* _audioService = nullptr;
    engine::OrbitalFollow* _aircraftCamOrbitalTransposer = nullptr;
    engine::Ref<MenuAircraft> _curMenuAircraft;
    std::unique_ptr<CameraMover> _baseCameraMover;
    engine::RoutineHandle _cameraMove;
    bool _inBase = false;
    bool _canOrbiting = false;
    bool _flyingToMission = false;
    float _orbitValue = 0.f;
};

} // namespace Menu
