#pragma once
#include "MyServices/Boosters/BoosterModule.h"
#include "engine/async/Routine.h"

namespace Configs {
struct RocketLaunchConfig;
}

namespace MyServices {

// A salvo of rockets at the point under the cross-hair, scattered around it; as many rockets as the
// upgrade's value.
class RocketLaunch : public BoosterModule {
public:
    MyServices::BoosterType BoosterType() const override { return MyServices::BoosterType::RocketLaunch; }

protected:
    void UseBooster(const InGameBoosterData& inGameBoosterData) override;

private:
    engine::Routine LaunchRoutine(const Configs::RocketLaunchConfig* config, GameplayCore::AmmoDataList ammo);
};

} // namespace MyServices
