#pragma once
#include "engine/math/Math.h"
#include "engine/math/Ray.h"

#include <optional>

namespace UI {
class AircraftBaseScreen;
class AircraftScreen;
} // namespace UI

namespace GameplayCore {

// Where the aircraft aims: the point of the world under the cross-hair.
class AircraftHelper {
public:
    // Through the cross-hair of the screen as it is now; the world origin without a screen or camera.
    static engine::Vec3 CalculateLaserPosition(const UI::AircraftBaseScreen* aircraftBaseScreen);
    // 2 units beyond the first collider the ray hits, never deeper than 0.1 below the water line; the
    // world origin when it hits nothing.
    static engine::Vec3 CalculateLaserPosition(const engine::Ray& ray);
    // The ray from the screens' camera through the cross-hair; nothing without a screen or camera.
    static std::optional<engine::Ray> CrossHairRay(const UI::AircraftBaseScreen* aircraftBaseScreen);
    static std::optional<engine::Ray> CrossHairRay(const UI::AircraftScreen* aircraftScreen);
};

} // namespace GameplayCore
