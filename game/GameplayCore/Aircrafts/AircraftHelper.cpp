/*
 * Turns the cross-hair on the screen into a ray and a ray into a point of the world. The two steps
 * hold no state and can be used apart, so a caller may keep a ray and cast it again later.
 */
#include "GameplayCore/Aircrafts/AircraftHelper.h"

#include "Infrastructure/AllServices.h"
#include "MyServices/Screens/ScreensService.h"
#include "UI/Screens/Aircraft/AircraftBaseScreen.h"
#include "UI/Screens/Aircraft/AircraftScreen.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace GameplayCore {

std::optional<engine::Ray> AircraftHelper::CrossHairRay(const UI::AircraftBaseScreen* aircraftBaseScreen) {
    if (!aircraftBaseScreen || !aircraftBaseScreen->AimPoint())
        return std::nullopt;
    auto* screens = Infrastructure::AllServices::Container().Single<MyServices::ScreensService>();
    engine::Camera* camera = screens ? screens->UICamera() : nullptr;
    if (!camera)
        return std::nullopt;
    // Screen-space widgets live in screen pixels: the cross-hair's centre is its screen point.
    return camera->ScreenPointToRay(aircraftBaseScreen->AimPoint()->ScreenCenter());
}

std::optional<engine::Ray> AircraftHelper::CrossHairRay(const UI::AircraftScreen* aircraftScreen) {
    return aircraftScreen ? CrossHairRay(aircraftScreen->BaseScreen()) : std::nullopt;
}

engine::Vec3 AircraftHelper::CalculateLaserPosition(const UI::AircraftBaseScreen* aircraftBaseScreen) {
    auto ray = CrossHairRay(aircraftBaseScreen);
    return ray ? CalculateLaserPosition(*ray) : engine::Vec3(0.f);
}

engine::Vec3 AircraftHelper::CalculateLaserPosition(const engine::Ray& ray) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit))
        return engine::Vec3(0.f);
    // The push runs along the ray, so it is 2 units only for a direction of length one. Straight
    // down onto y = 5 gives 3; onto y = 0 it gives -2, which the next line lifts to -0.1 without
    // moving x or z.
    engine::Vec3 point = hit.point + ray.direction * 2.f;
    point.y = std::max(point.y, -0.1f);
    return point;
}

} // namespace GameplayCore
