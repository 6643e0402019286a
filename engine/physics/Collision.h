#pragma once
#include "engine/math/Math.h"

#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vec3 point{0.f};
    // Pointing from the other collider towards this one.
    Vec3 normal{0.f, 1.f, 0.f};
    // Negative while the shapes overlap.
    float separation = 0.f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a component learns in OnCollisionEnter: the other side of a new solid contact, seen from the
// object that receives it.
struct Collision {
    Collider* collider = nullptr;   // the other collider
    Rigidbody* rigidbody = nullptr; // its body, or null when it is static
    // The other body's velocity relative to this one at the first contact.
    Vec3 relativeVelocity{0.f};
    std::vector<ContactPoint> contacts;

    GameObject* gameObject() const;
    Transform* transform() const;
};

} // namespace engine
