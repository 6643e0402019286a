#pragma once
#include "Infrastructure/BaseModule.h"
#include "MyServices/Boosters/BoosterType.h"
#include "MyServices/Boosters/InGameBoosterData.h"
#include "engine/events/Event.h"

namespace Configs {
struct BoosterConfig;
}

namespace MyServices {

class BoostersService;

// One booster as the battle uses it: the first use in a level is free, every further one is paid for
// with a rewarded advertisement. The kinds of booster do their own thing in UseBooster.
class BoosterModule : public Infrastructure::BaseModule {
public:
    BoosterModule();

    engine::Event<> onBegin;
    engine::Event<> onUpdate;
    engine::Event<> onEnd;

    virtual MyServices::BoosterType BoosterType() const = 0;
    // Finds its configuration and the boosters service.
    void Init() override;
    // At the start of every level: one free use again.
    virtual void Reset();
    // A free use while one is left, otherwise the "booster_in_game" advertisement first.
    void TryUseBooster(const InGameBoosterData& inGameBoosterData);
    // Seconds a lasting booster runs; -1 for one that acts at once.
    virtual float GetDuration() const { return -1.f; }

    bool IsActive() const { return isActive; }
    int UsagesLeft() const { return usagesLeft; }
    const Configs::BoosterConfig* Config() const { return boosterConfig; }

protected:
    virtual void UseBooster(const InGameBoosterData& inGameBoosterData) = 0;

    bool isActive = false;
    int usagesLeft = 0;
    const Configs::BoosterConfig* boosterConfig = nullptr;
    BoostersService* boosterService = nullptr;
};

} // namespace MyServices
