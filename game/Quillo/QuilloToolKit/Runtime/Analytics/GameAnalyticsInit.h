#pragma once
#include "Quillo/QuilloToolKit/Runtime/Core/LifeToken.h"
#include "Quillo/QuilloToolKit/Runtime/Interfaces/ISDKInit.h"

namespace Quillo::QuilloToolKit::Runtime {

// Starts the analytics service with the game key and secret key of the key list, and lets it count the
// revenue of every advertisement the advertising service reports.
class GameAnalyticsInit : public ISDKInit {
public:
    void Initilize() override;

private:
    void SubscribeImpressions();

    LifeToken _life;
};

} // namespace Quillo::QuilloToolKit::Runtime
