#pragma once
#include "MyServices/Boosters/BoosterModule.h"

namespace MyServices {

// One big bomb at the point under the cross-hair at the press; the upgrade's value multiplies its
// explosion radius.
class AtomicBomb : public BoosterModule {
public:
    MyServices::BoosterType BoosterType() const override { return MyServices::BoosterType::AtomicBomb; }

protected:
    void UseBooster(const InGameBoosterData& inGameBoosterData) override;
};

} // namespace MyServices
