#pragma once
#include "MyServices/Boosters/BoosterModule.h"
#include "engine/async/Routine.h"

namespace MyServices {

// The aircraft takes no damage for as many seconds as the upgrade's value; the aircraft follows
// onBegin and onEnd.
class Shield : public BoosterModule {
public:
    MyServices::BoosterType BoosterType() const override { return MyServices::BoosterType::Shield; }
    float GetDuration() const override { return UpgradeValue(); }
    // A shield cut short by the end of its level does not run on into the next one.
    void Reset() override;

protected:
    void UseBooster(const InGameBoosterData& inGameBoosterData) override;

private:
    engine::Routine ShieldRoutine(InGameBoosterData inGameBoosterData);
};

} // namespace MyServices
