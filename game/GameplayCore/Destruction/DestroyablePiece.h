#pragma once
#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

namespace engine {
class Rigidbody;
class MeshFilter;
} // namespace engine

namespace GameplayCore {

// A breakable part of a building, soldier or vehicle: frozen in place until an explosion pushes it, then
// a free rigid body whose mass comes from the volume of its mesh, so big slabs fly less far than chips.
class DestroyablePiece : public engine::Component {
public:
    // Raised by every push, also of an invulnerable piece (its owner still hears the hit).
    engine::Event<> OnHit;

    // Editor values.
    // Factor on the computed mass; 0 reads as 1.
    float massModifier = 1.f;
    // Ignores pushes.
    bool isInvulnerable = false;
    // Ship-gun explosions may skip such pieces.
    bool isInvulnerableToShipGuns = false;
    // Keep the mass set on the body instead of computing it from the mesh.
    bool manualMassEntering = false;
    // Stay attached to the parent when pushed.
    bool notNullParent = false;

    engine::Rigidbody* rb = nullptr;
    engine::MeshFilter* meshFilter = nullptr;

    void Awake() override;
    virtual void Init();

    // An explosion's push: an impulse and a spin, both mass-dependent.
    void ApplyForce(engine::Vec3 impulse, engine::Vec3 torque);
    void ChangeKinematic(bool status);
    // Pins the piece (kinematic, no gravity) while `status` holds.
    void ChangeInvulnerability(bool status);

    // Volume enclosed by a closed mesh, in mesh space.
    static float VolumeOfMesh(const engine::MeshRef& mesh);
    static float SignedVolumeOfTriangle(engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3);
};

} // namespace GameplayCore
