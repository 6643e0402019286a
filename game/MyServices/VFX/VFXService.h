#pragma once
#include "Infrastructure/Service.h"
#include "MyServices/VFX/VFXType.h"
#include "engine/math/Math.h"

namespace Configs {
struct PrefabsConfig;
}

namespace MyServices {

// The hook through which gameplay spawns shared effects by type. No effect type is authored yet, so a
// request spawns nothing; the effects the game shows come from their own objects' templates.
class VFXService : public Infrastructure::Service {
public:
    void Initialize() override;

    void SpawnVFX(VFXType type, engine::Vec3 position, engine::Quat rotation);

private:
    const Configs::PrefabsConfig* _prefabsConfig = nullptr;
};

} // namespace MyServices
