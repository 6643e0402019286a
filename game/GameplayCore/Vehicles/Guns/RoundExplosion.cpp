/*
 * Pushes each breakable piece in a sphere away from its centre, with force and torque fading
 * linearly to zero at the radius.
 */
#include "GameplayCore/Vehicles/Guns/RoundExplosion.h"

#include "GameplayCore/Destruction/DestroyablePiece.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace GameplayCore {

void RoundExplosion::Simulate(engine::Vec3 epicenter, float maxForce, float maxTorque, float radius) {
    for (engine::Collider* c : engine::Physics::OverlapSphere(epicenter, radius))
        if (auto* piece = c->GetComponent<DestroyablePiece>()) {
            const engine::Vec3 d = c->transform().Position() - epicenter;
            // Clamped because a collider can reach into the sphere while its origin lies outside.
            // At distance 3 of radius 12, k is 0.75.
            const float k = 1.f - std::min(1.f, glm::length(d) / radius);
            // A piece exactly at the epicentre has no direction and goes straight up.
            piece->ApplyForce((glm::length(d) > 0 ? glm::normalize(d) : engine::Vec3(0, 1, 0)) * maxForce *
                                      k +
                                  engine::Vec3(0, maxForce * k * 0.3f, 0),
                              engine::Vec3(maxTorque * k));
        }
}

} // namespace GameplayCore
