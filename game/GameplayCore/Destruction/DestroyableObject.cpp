/*
 * Holds the shared life cycle of destroyable objects: Init prepares the events, Update passes
 * frames on to OnUpdate while the object lives, and MakeDestroyed ends it.
 */
#include "GameplayCore/Destruction/DestroyableObject.h"

#include "GameplayCore/Level/DestroyableObjectsCounter.h"
#include "GameplayCore/Level/LevelManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"

namespace GameplayCore {

void DestroyableObject::Init() {
    _levelManager = engine().FindObjectOfType<LevelManager>();
    // Fresh events drop earlier subscriptions, so modules must subscribe after Init.
    Destroyed = engine::Event<>();
    OnUpdate = engine::Event<>();
}

void DestroyableObject::Update() {
    if (_wasDestroyed)
        return;
    // Outside a level (a test scene, the menu) there is no battle to wait for.
    if (auto* manager = _levelManager.Get(); manager && !manager->IsLevel())
        return;
    OnUpdate.Invoke();
}

void DestroyableObject::MakeDestroyed() {
    if (_wasDestroyed)
        return;
    // Set before anyone is notified, so a further hit, or a listener that calls back in, returns
    // above and the counter tallies the object once.
    _wasDestroyed = true;
    if (auto* manager = _levelManager.Get())
        if (auto* counter = manager->DestroyableObjectsCounter())
            counter->OnEnemyDestroyed(*this);
    Destroyed.Invoke();
    OnDestroyed();
}

engine::Vec3 DestroyableObject::GetRandomBodyPosition() const {
    const engine::Transform& t = transform();
    const engine::Vec3 size = targetBody ? targetBody->Size() : engine::Vec3(0.f);
    auto& random = engine::Random::Shared();
    // Drawn from the full size and halved below: a depth of 6 gives -6 to 6, hence at most 3 m
    // either way along the forward axis. Without a target body all offsets are zero and the result
    // is the object's origin.
    const float a = random.Range(-size.z, size.z);
    const float b = random.Range(-size.x, size.x);
    const float c = random.Range(-size.y, size.y);
    return t.Position() + t.Forward() * a * 0.5f + t.Right() * b * 0.5f + t.Up() * c * 0.5f;
}

} // namespace GameplayCore
