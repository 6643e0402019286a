/*
 * Keeps a piece frozen until an explosion pushes it. Awake clears the listeners and Init sets the
 * body's mass, so owners must subscribe after Awake; ApplyForce then reports the hit and releases
 * the body.
 */
#include "GameplayCore/Destruction/DestroyablePiece.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"

#include <algorithm>
#include <cmath>

namespace GameplayCore {

void DestroyablePiece::Awake() {
    OnHit = engine::Event<>();
    Init();
}

void DestroyablePiece::Init() {
    meshFilter = GetComponent<engine::MeshFilter>();
    rb = GetComponent<engine::Rigidbody>();
    if (massModifier == 0.f)
        massModifier = 1.f;
    if (!rb)
        return;
    rb->SetIsKinematic(true);
    float mass = rb->Mass();
    if (!manualMassEntering)
        mass = meshFilter && meshFilter->sharedMesh ? VolumeOfMesh(meshFilter->sharedMesh) : 0.f;
    mass *= massModifier;
    // A mesh volume of 2 with a modifier of 3 gives mass 6; tiny or missing meshes end at the
    // minimum of 1, never at zero.
    rb->SetMass(std::max(mass, 1.f));
    rb->Sleep();
    rb->SetDrag(0.3f);
    rb->SetAngularDrag(0.2f);
}

void DestroyablePiece::ApplyForce(engine::Vec3 impulse, engine::Vec3 torque) {
    // Raised before the checks, so even a pinned piece or one without a body tells its owner.
    OnHit.Invoke();
    if (isInvulnerable || !rb)
        return;
    // A kinematic body ignores forces, so this must precede the impulse.
    rb->SetIsKinematic(false);
    if (!notNullParent)
        transform().SetParent(nullptr, true);
    rb->AddForce(impulse, engine::ForceMode::Impulse);
    rb->AddTorque(torque, engine::ForceMode::Impulse);
}

void DestroyablePiece::ChangeKinematic(bool status) {
    if (rb)
        rb->SetIsKinematic(status);
}

// Passing false does not bring back the frozen state from Init: the body becomes dynamic and falls
// under gravity.
void DestroyablePiece::ChangeInvulnerability(bool status) {
    isInvulnerable = status;
    if (!rb) {
        engine::Log::Info("Don't have rigidbody");
        return;
    }
    rb->SetIsKinematic(status);
    rb->SetUseGravity(!status);
}

float DestroyablePiece::VolumeOfMesh(const engine::MeshRef& mesh) {
    if (!mesh)
        return 0.f;
    const auto& vertices = mesh->Vertices();
    const auto& triangles = mesh->Triangles();
    float volume = 0.f;
    // Each triangle forms a tetrahedron with the mesh origin. Faces turned the other way count
    // negative, so the parts outside the mesh cancel out.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
        volume += SignedVolumeOfTriangle(vertices[triangles[i]], vertices[triangles[i + 1]],
                                         vertices[triangles[i + 2]]);
    // Reversed winding flips the sign of the whole sum, not its size.
    return std::abs(volume);
}

// One sixth of the corners' triple product: (1,0,0), (0,1,0), (0,0,1) give 1/6, and swapping two
// corners gives -1/6.
float DestroyablePiece::SignedVolumeOfTriangle(engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3) {
    const float v321 = p3.x * p2.y * p1.z;
    const float v231 = p2.x * p3.y * p1.z;
    const float v312 = p3.x * p1.y * p2.z;
    const float v132 = p1.x * p3.y * p2.z;
    const float v213 = p2.x * p1.y * p3.z;
    const float v123 = p1.x * p2.y * p3.z;
    return (-v321 + v231 + v312 - v132 - v213 + v123) / 6.f;
}

} // namespace GameplayCore
