#pragma once
#include "GameplayCore/Destruction/DestroyableObject.h"

#include <vector>

namespace engine {
class ModelAnimator;
class Rigidbody;
} // namespace engine

namespace GameplayCore {

class DestroyablePiece;

// A soldier has no health: the first hit on any of its pieces kills it, the animation stops and the body
// falls as a rag doll.
class Soldier : public DestroyableObject {
public:
    void Init() override;
    // Rag doll on: the animator stops and the limbs become dynamic. Every call halves the limbs' masses.
    void ChangeRagDollState(bool newState);

protected:
    void OnDestroyed() override;

private:
    std::vector<DestroyablePiece*> _destroyablePieces;
    // Handles: a limb may be gone (splashed into the sea, swept up as debris) before the soldier dies.
    std::vector<engine::Ref<engine::Rigidbody>> _ragDollRigidbodies;
    engine::ModelAnimator* _animator = nullptr;
};

} // namespace GameplayCore
