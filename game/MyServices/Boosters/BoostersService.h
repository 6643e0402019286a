#pragma once
#include "Infrastructure/Service.h"

namespace MyServices {

class BoostersService : public Infrastructure::Service {
public:
    void DeclareOtherServices() override;
    void Initialize() override;
    // Called when a level starts: every booster's first use in the level is free again.
    void ResetBoosters();
};

} // namespace MyServices
