#pragma once
#include "GameplayCore/Base/BaseUnitType.h"
#include "engine/async/Routine.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class FramingFollow;
class GameObject;
class Transform;
} // namespace engine

namespace Menu {

class MenuManager;

// Moves the base camera between the whole base and one unit: the point it frames glides to the unit
// (or the base's centre) while its distance, pitch and place on the screen change with it.
class CameraMover {
public:
    // Seconds a move takes.
    static constexpr float kMoveSeconds = 0.7f;

    explicit CameraMover(MenuManager* menuManager);

    // A routine on the menu manager; Unknown means the whole base.
    engine::Routine LookAtBase(GameplayCore::BaseUnitType baseUnitType);
    // The mean position of the base's units.
    engine::Vec3 CalculateCenterPosition() const;

    engine::Transform* LookAtPoint() const;
    engine::Vec3 CenterPosition() const { return _centerPosition; }

private:
    MenuManager* _menuManager;
    engine::FramingFollow* _baseCamFramingTransposer = nullptr;
    engine::Ref<engine::GameObject> _lookAtPoint;
    engine::Vec3 _centerPosition{0.f};
};

} // namespace Menu
