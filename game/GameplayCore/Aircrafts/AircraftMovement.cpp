/*
 * Moves the aim point that the camera follows, from the player's drag or held direction. The
 * constructor creates the point and works out its limits from the water plane; Init then
 * subscribes to the aircraft's frame event. Every frame of a running battle turns the input offset
 * into a step, rotates it by the camera module's heading and clamps the result to the limits.
 */
#include "GameplayCore/Aircrafts/AircraftMovement.h"

#include "Configs/AircraftConfig.h"
#include "GameplayCore/Aircrafts/Aircraft.h"
#include "GameplayCore/Aircrafts/AircraftCamera.h"
#include "GameplayCore/Level/WaterPlane.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Input/InputDragDetector.h"
#include "MyServices/Input/InputService.h"
#include "MyServices/Settings/PlayerSettingsService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"

#include <algorithm>

namespace GameplayCore {

AircraftMovement::AircraftMovement(Aircraft* aircraft_) : AircraftModule(aircraft_) {
    _inputService = Infrastructure::AllServices::Container().Single<MyServices::InputService>();
    _inputDragDetector =
        std::make_unique<MyServices::InputDragDetector>(_inputService, kDragThreshold, aircraft->onUpdate);
    _playerSettings = Infrastructure::AllServices::Container().Single<MyServices::PlayerSettingsService>();
    // The point is made here and not in Init, so the camera module can fetch its transform in its
    // own Init whichever of the two is initialised first.
    SetupCameraPoint();
    CalculateBounds();
}

AircraftMovement::~AircraftMovement() = default;

void AircraftMovement::SetupCameraPoint() {
    engine::GameObject* point = engine::Engine::Current().CreateGameObject("CameraPoint");
    point->transform().SetPosition(engine::Vec3(0.f));
    _movingObject = point;
}

void AircraftMovement::CalculateBounds() {
    auto* water = engine::Engine::Current().FindObjectOfType<WaterPlane>();
    auto* box = water ? water->GetComponent<engine::BoxCollider>() : nullptr;
    if (!box) {
        // Without a sea to bound it the point may go anywhere; a level without water is a content fault.
        engine::Log::Warning(
            "The level has no water plane with a box collider; the aim point is not bounded");
        // The limits keep their starting values of a billion units either way, so the clamp in
        // Moving has no practical effect.
        return;
    }
    const engine::Transform& t = water->transform();
    // Half the collider's size in world units, taken along the world axes round the plane's
    // position. A sea 1000 wide at scale 1 round x = 0 has a half of 500, which gives limits of
    // -450 and 450.
    const engine::Vec3 half = box->Size() * 0.5f * t.localScale;
    const engine::Vec3 c = t.Position();
    xBounds = engine::Vec2(c.x - half.x + kEdgeMargin, c.x + half.x - kEdgeMargin);
    zBounds = engine::Vec2(c.z - half.z + kEdgeMargin, c.z + half.z - kEdgeMargin);
}

void AircraftMovement::Init() {
    aircraft->onUpdate.AddListener([this] { OnUpdate(); });
    AircraftModule::Init();
}

engine::Transform* AircraftMovement::MovingTransform() const {
    engine::GameObject* point = _movingObject.Get();
    return point ? &point->transform() : nullptr;
}

// The battle check sits here and not in Moving, so a direct call of Moving shifts the point in any
// level state.
void AircraftMovement::OnUpdate() {
    if (IsLevel())
        Moving();
}

void AircraftMovement::Moving() {
    engine::Transform* point = MovingTransform();
    if (!point)
        return;
    // A finger's drag steers; without one, held direction keys or the stick stand in for a finger held
    // that far off, so every device moves the point through this one path.
    engine::Vec2 d(0.f);
    // A drag in progress wins over keys and stick; the two offsets are never added.
    if (_inputDragDetector->IsDragging())
        d = _inputDragDetector->InitTouchDragAmount();
    else if (_inputService)
        d = _inputService->HeldAimOffset();
    if (d == engine::Vec2(0.f))
        return;
    // The offset acts as a speed, not a distance: 100 to the right at a combined sensitivity of
    // 0.5 is 50 units a second, or 1 unit in a frame of 0.02 seconds. Without a configuration the
    // speed is zero and the point stays put.
    float s = aircraft->AircraftConfig() ? aircraft->AircraftConfig()->flyingInputSensitivity : 0.f;
    if (_playerSettings)
        s *= _playerSettings->AimSensitivity();
    const float dt = engine::Engine::Current().time().deltaTime;
    // Vertical screen input becomes movement along z, and height is left alone. The turn below
    // makes "right" mean right in the view: at a heading of 90 degrees a step of (1, 0, 0) becomes
    // (0, 0, -1).
    engine::Vec3 step(d.x * s * dt, 0.f, d.y * s * dt);
    if (auto* camera = aircraft->FindModule<AircraftCamera>())
        step = glm::angleAxis(glm::radians(camera->OrbitValue()), engine::Vectors::Up) * step;
    engine::Vec3 position = point->Position() + step;
    // An inverted range (a sea narrower than twice the margin) pins the point to the middle.
    position.x = xBounds.x <= xBounds.y ? std::clamp(position.x, xBounds.x, xBounds.y)
                                        : (xBounds.x + xBounds.y) * 0.5f;
    // std::clamp is undefined when the low end exceeds the high one, hence the test. A sea 60 deep
    // round z = 0 gives 20 and -20, and the point rests at 0.
    position.z = zBounds.x <= zBounds.y ? std::clamp(position.z, zBounds.x, zBounds.y)
                                        : (zBounds.x + zBounds.y) * 0.5f;
    point->SetPosition(position);
}

} // namespace GameplayCore
