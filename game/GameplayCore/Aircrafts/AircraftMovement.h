#pragma once
#include "GameplayCore/Aircrafts/AircraftModule.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <memory>

namespace engine {
class GameObject;
class Transform;
} // namespace engine
namespace MyServices {
class InputDragDetector;
class InputService;
class PlayerSettingsService;
} // namespace MyServices

namespace GameplayCore {

// Slides the camera point over the sea while the player drags: the finger's offset from where it went
// down works like a joystick, turned to the camera's heading, and the point stays 50 units inside the
// water plane's edges. Direction keys and a controller's stick count as such an offset.
class AircraftMovement : public AircraftModule {
public:
    static constexpr float kDragThreshold = 5.f;
    static constexpr float kEdgeMargin = 50.f;

    explicit AircraftMovement(Aircraft* aircraft);
    ~AircraftMovement() override;

    void Init() override;

    engine::Transform* MovingTransform() const;
    engine::Vec2 XBounds() const { return xBounds; }
    engine::Vec2 ZBounds() const { return zBounds; }
    // One frame of movement by the drag (the frame's own time step).
    void Moving();

private:
    void OnUpdate();
    void SetupCameraPoint();
    void CalculateBounds();

    MyServices::InputService* _inputService = nullptr;
    std::unique_ptr<MyServices::InputDragDetector> _inputDragDetector;
    // The player's aim sensitivity (none in a bare test scene: the aircraft's own speed).
    MyServices::PlayerSettingsService* _playerSettings = nullptr;
    engine::Ref<engine::GameObject> _movingObject;
    engine::Vec2 xBounds{-1e9f, 1e9f};
    engine::Vec2 zBounds{-1e9f, 1e9f};
};

} // namespace GameplayCore
