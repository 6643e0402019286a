#include "engine/physics/BoxCollider.h"

#include "engine/physics/detail/PhysicsBackend.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {
// Flat boxes (a water plane's collider often has no height) still need some thickness in Bullet.
constexpr float kMinHalfExtent = 1e-4f;
// Bullet rounds box edges by the margin; keep it small against the box.
constexpr float kMaxMargin = 0.04f;

Vec3 HalfExtents(Vec3 size, Vec3 scale) {
    return glm::abs(size * scale) * 0.5f;
}
} // namespace

void BoxCollider::SetSize(Vec3 size) {
    size = glm::abs(size);
    if (size == _size)
        return;
    _size = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(Vec3 scale) const {
    const Vec3 half = glm::max(HalfExtents(_size, scale), Vec3(kMinHalfExtent));
    auto shape = std::make_unique<btBoxShape>(detail::ToBt(half));
    shape->setMargin(std::min(kMaxMargin, 0.2f * std::min({half.x, half.y, half.z})));
    return shape;
}

Vec3 BoxCollider::LocalClosestPoint(Vec3 p, Vec3 scale) const {
    const Vec3 half = HalfExtents(_size, scale);
    return glm::clamp(p, -half, half);
}

Bounds BoxCollider::BoundsAt(const Pose& pose) const {
    const glm::mat3 r = glm::mat3_cast(pose.rotation);
    const glm::mat3 a(glm::abs(r[0]), glm::abs(r[1]), glm::abs(r[2]));
    return Bounds(pose.position, 2.f * (a * HalfExtents(_size, pose.scale)));
}

bool BoxCollider::LocalRaycast(Vec3 origin, Vec3 direction, Vec3 scale, float& distance, Vec3& normal) const {
    const Vec3 half = HalfExtents(_size, scale);
    // Slabs: the ray is inside the box between the latest entry and the earliest exit.
    float enter = -std::numeric_limits<float>::infinity(), exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(direction[axis]) < 1e-12f) {
            if (std::abs(origin[axis]) > half[axis])
                return false;
            continue;
        }
        float t0 = (-half[axis] - origin[axis]) / direction[axis];
        float t1 = (half[axis] - origin[axis]) / direction[axis];
        if (t0 > t1)
            std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            enterAxis = axis;
        }
        exit = std::min(exit, t1);
    }
    if (enterAxis < 0 || enter > exit || enter < 0.f)
        return false;
    distance = enter;
    normal = Vec3(0.f);
    normal[enterAxis] = direction[enterAxis] > 0.f ? -1.f : 1.f;
    return true;
}

} // namespace engine
