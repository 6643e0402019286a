#pragma once
#include "Quillo/QuilloToolKit/Runtime/Interfaces/ISDKInit.h"

namespace Quillo::QuilloToolKit::Runtime {

// Starts the install-attribution service with the developer key of the key list.
class AppsFlyerInit : public ISDKInit {
public:
    void Initilize() override;
};

} // namespace Quillo::QuilloToolKit::Runtime
