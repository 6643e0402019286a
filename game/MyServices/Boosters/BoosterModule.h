#pragma once
#include "GameplayCore/Ammo/AmmoData.h"
#include "Infrastructure/BaseModule.h"
#include "MyServices/Boosters/BoosterType.h"
#include "MyServices/Boosters/InGameBoosterData.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/math/Math.h"

#include <memory>

namespace Configs {
struct AmmoConfig;
struct BoosterConfig;
} // namespace Configs
namespace Data {
struct BoosterEntity;
}
namespace GameplayCore {
class Aircraft;
}

namespace MyServices {

class BoostersService;
class UpgradesService;

// One booster as the battle uses it: the first use in a level is free, every further one is paid for
// with a rewarded advertisement. The kinds of booster do their own thing in UseBooster.
class BoosterModule : public Infrastructure::BaseModule {
public:
    BoosterModule();

    // Followed by the aircraft (the shield) and the in-game screen.
    engine::Event<> onBegin;
    engine::Event<> onUpdate;
    engine::Event<> onEnd;

    virtual MyServices::BoosterType BoosterType() const = 0;
    // Finds its configuration and the services.
    void Init() override;
    // At the start of every level: binds to the level's aircraft, one free use again.
    virtual void Reset();
    // A free use while one is left, otherwise the "booster_in_game" advertisement first; only a watched
    // advertisement grants the use.
    void TryUseBooster(const InGameBoosterData& inGameBoosterData);
    // Seconds a lasting booster runs; -1 for one that acts at once.
    virtual float GetDuration() const { return -1.f; }

    bool IsActive() const { return isActive; }
    int UsagesLeft() const { return usagesLeft; }
    const Configs::BoosterConfig* Config() const { return boosterConfig; }
    // The player's saved entity of this booster.
    Data::BoosterEntity* BoosterEntity() const;
    // The real value of the booster's own upgrade at its current level: its strength.
    float UpgradeValue() const;
    GameplayCore::Aircraft* LevelAircraft() const { return aircraft.Get(); }

protected:
    virtual void UseBooster(const InGameBoosterData& inGameBoosterData) = 0;

    // In front of and below the aircraft camera, where booster ammunition leaves; the world origin
    // without an aircraft.
    engine::Vec3 FirePosition(engine::Vec3 fireOffsetRelativeToAircraft) const;
    // A copy of the ammunition template at `position`, turned at the shot's target.
    static void LaunchAmmo(const Configs::AmmoConfig* ammoConfig, engine::Vec3 position,
                           std::shared_ptr<GameplayCore::AmmoData> data);

    bool isActive = false;
    int usagesLeft = 0;
    const Configs::BoosterConfig* boosterConfig = nullptr;
    engine::Ref<GameplayCore::Aircraft> aircraft;
    UpgradesService* upgradesService = nullptr;
    BoostersService* boosterService = nullptr;
};

} // namespace MyServices
