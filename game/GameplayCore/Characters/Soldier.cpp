/*
 * Switches a soldier from animated to rag doll when one of its pieces is hit. Init gathers the
 * limbs and the animator, subscribes to the pieces and freezes the limbs; a hit then runs
 * MakeDestroyed, which calls OnDestroyed once and releases them.
 */
#include "GameplayCore/Characters/Soldier.h"

#include "GameplayCore/Destruction/DestroyablePiece.h"
#include "engine/animation/ModelAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace GameplayCore {

void Soldier::Init() {
    DestroyableObject::Init();
    _destroyablePieces = gameObject().GetComponentsInChildren<DestroyablePiece>(true);
    // The loop below appends, so a repeated Init would otherwise list each limb twice.
    _ragDollRigidbodies.clear();
    for (engine::Rigidbody* body : gameObject().GetComponentsInChildren<engine::Rigidbody>(true))
        _ragDollRigidbodies.emplace_back(body);
    _animator = gameObject().GetComponentInChildren<engine::ModelAnimator>(true);
    // Explosions find a soldier through overlap queries; as triggers its limbs never shove ships or debris.
    for (engine::Collider* collider : gameObject().GetComponentsInChildren<engine::Collider>(true))
        collider->SetIsTrigger(true);
    for (DestroyablePiece* piece : _destroyablePieces)
        piece->OnHit.AddListener(LifeToken(), [this] { MakeDestroyed(); });
    ChangeRagDollState(false);
}

// Exactly one side drives the limbs: the animator while they are kinematic, physics once they are
// not.
void Soldier::ChangeRagDollState(bool newState) {
    if (_animator)
        _animator->SetEnabled(!newState);
    for (const engine::Ref<engine::Rigidbody>& limb : _ragDollRigidbodies) {
        engine::Rigidbody* body = limb.Get();
        if (!body)
            continue;
        body->SetIsKinematic(!newState);
        // Applies in both directions, so a limb of mass 8 weighs 4 after Init and 2 once the
        // soldier has died.
        body->SetMass(body->Mass() * 0.5f);
    }
}

void Soldier::OnDestroyed() {
    ChangeRagDollState(true);
}

} // namespace GameplayCore
