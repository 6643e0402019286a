#pragma once
#include "GameplayCore/Ammo/AmmoData.h"
#include "engine/async/Routine.h"
#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace Configs {
struct AmmoConfig;
}
namespace engine {
class MeshRenderer;
}

namespace GameplayCore {

// Everything the player fires: explodes on its first trigger contact or when its fuse runs out. The
// plain kind does not move by itself; TargetedAmmo flies.
class BaseAmmo : public engine::Component {
public:
    // Hidden when the ammunition explodes.
    std::vector<engine::MeshRenderer*> meshRenderers;
    // How long the exploded object lingers (so trails can fade) before it is removed, seconds.
    float destroyAfterHitDelay = 2.f;

    const Configs::AmmoConfig* AmmoConfig() const { return ammoConfig; }
    const std::shared_ptr<GameplayCore::AmmoData>& AmmoData() const { return ammoData; }
    bool WasExploded() const { return wasExploded; }

    virtual void Init(const Configs::AmmoConfig* newAmmoConfig);
    // Null is ignored; a second shot's data replaces the first (and starts another fuse).
    virtual void SetData(std::shared_ptr<GameplayCore::AmmoData> dataToSet);
    virtual void OnDataSet(const std::shared_ptr<GameplayCore::AmmoData>& dataToSet) {}
    virtual void Explode();
    virtual engine::Routine AfterDeathRoutine();

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    const Configs::AmmoConfig* ammoConfig = nullptr;
    std::shared_ptr<GameplayCore::AmmoData> ammoData;
    bool wasExploded = false;

private:
    engine::Routine FuseRoutine();
};

} // namespace GameplayCore
