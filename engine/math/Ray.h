#pragma once
#include "engine/math/Math.h"

namespace engine {

// A half-line from `origin` along `direction`, which is kept at unit length (zero stays zero), so
// distances along the ray are world units.
struct Ray {
    Vec3 origin{0.f, 0.f, 0.f};
    Vec3 direction{0.f, 0.f, 1.f};

    Ray() = default;
    Ray(Vec3 origin_, Vec3 direction_) : origin(origin_), direction(Normalised(direction_)) {}

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }

private:
    static Vec3 Normalised(Vec3 v) {
        const float length = glm::length(v);
        return length > 1e-12f ? v / length : Vec3(0.f);
    }
};

} // namespace engine
