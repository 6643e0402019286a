/*
 * Hangs the menu camera on a movable look point and animates it between the whole base and a
 * single unit. The constructor creates the point at the units' centre, makes the camera follow it
 * and applies the wide view. LookAtBase then moves the point and the pitch by tweens, and
 * interpolates distance and screen height itself, frame by frame, over the same duration. In the
 * distance and angle bounds, x belongs to the whole base and y to one unit.
 */
#include "Menu/CameraMover.h"

#include "GameplayCore/Base/BaseUnit.h"
#include "Helpers/CalculationHelper.h"
#include "Menu/MenuManager.h"
#include "engine/camera/FramingFollow.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

#include <vector>

namespace Menu {

CameraMover::CameraMover(MenuManager* menuManager) : _menuManager(menuManager) {
    engine::VirtualCamera* camera = _menuManager->BaseCamera();
    // Without a camera neither the look point nor the framing is set, and LookAtBase ends at once.
    if (!camera) {
        engine::Log::Error("The menu has no base camera to move");
        return;
    }
    _baseCamFramingTransposer = camera->gameObject().GetComponent<engine::FramingFollow>();
    engine::GameObject* point = _menuManager->engine().CreateGameObject("BaseCameraLookPoint");
    _lookAtPoint = point;
    // The camera follows the point and not a unit, so moving the point is enough to shift the
    // view.
    camera->SetFollow(&point->transform());
    // Worked out once, from the units known at construction, and reused for each return to the
    // whole base.
    _centerPosition = CalculateCenterPosition();
    point->transform().SetPosition(_centerPosition);
    // The base first shows whole.
    camera->transform().SetLocalEulerAngles(engine::Vec3(_menuManager->baseCameraAngleBounds.x, 0.f, 0.f));
    if (_baseCamFramingTransposer) {
        _baseCamFramingTransposer->cameraDistance = _menuManager->baseCameraDistanceBounds.x;
        _baseCamFramingTransposer->screenY = _menuManager->baseCameraScreenYInit;
    }
}

// Asks the reference on each call instead of keeping a Transform pointer, and gives null when
// there is no object behind it.
engine::Transform* CameraMover::LookAtPoint() const {
    engine::GameObject* point = _lookAtPoint.Get();
    return point ? &point->transform() : nullptr;
}

engine::Vec3 CameraMover::CalculateCenterPosition() const {
    std::vector<engine::Transform*> units;
    for (GameplayCore::BaseUnit* unit : _menuManager->BaseUnits())
        units.push_back(&unit->transform());
    return Helpers::CalculationHelper::CalculateCenterPosition(units);
}

engine::Routine CameraMover::LookAtBase(GameplayCore::BaseUnitType baseUnitType) {
    engine::VirtualCamera* camera = _menuManager->BaseCamera();
    engine::Transform* point = LookAtPoint();
    if (!camera || !point || !_baseCamFramingTransposer)
        co_return;
    const MenuManager& menu = *_menuManager;
    // These defaults describe the way back to the whole base. With distance bounds of (30, 12) the
    // camera goes from 12 to 30; the unit case below swaps the two.
    float startDistance = menu.baseCameraDistanceBounds.y;
    float endDistance = menu.baseCameraDistanceBounds.x;
    float pitch = menu.baseCameraAngleBounds.x;
    float endScreenY = menu.baseCameraScreenYInit;
    engine::Vec3 target = _centerPosition;
    if (baseUnitType != GameplayCore::BaseUnitType::Unknown) {
        GameplayCore::BaseUnit* unit = _menuManager->GetBaseUnit(baseUnitType);
        // Checked before the tweens are touched, so a type without a unit leaves those already
        // running alone.
        if (!unit)
            co_return;
        startDistance = menu.baseCameraDistanceBounds.x;
        endDistance = menu.baseCameraDistanceBounds.y;
        pitch = menu.baseCameraAngleBounds.y;
        endScreenY = unit->IsUnlocked() ? menu.baseCameraScreenYActive : menu.baseCameraScreenYPurchase;
        target = unit->transform().Position();
    }
    // Read from the camera and not from the settings, because the previous move may have headed
    // for any of the three configured heights.
    const float startScreenY = _baseCamFramingTransposer->screenY;
    // A move still under way gives way to this one.
    engine::Tweens::Kill(&camera->transform());
    engine::Tweens::Kill(point);
    engine::Tweens::Rotate(camera->transform(), engine::Vec3(pitch, 0.f, 0.f), kMoveSeconds)
        .SetLink(camera->gameObject());
    engine::Tweens::Move(*point, target, kMoveSeconds).SetLink(point->gameObject());

    engine::FramingFollow* framing = _baseCamFramingTransposer;
    // At 0.35 of the 0.7 seconds k is 0.5, so a distance going from 12 to 30 stands at 21.
    for (float t = 0.f; t < kMoveSeconds; t += _menuManager->engine().time().deltaTime) {
        const float k = t / kMoveSeconds;
        framing->cameraDistance = startDistance + (endDistance - startDistance) * k;
        framing->screenY = startScreenY + (endScreenY - startScreenY) * k;
        // Named, not a temporary of the co_await: GCC 12 destroys such temporaries twice.
        engine::NextFrame frame;
        co_await frame;
    }
}

} // namespace Menu
