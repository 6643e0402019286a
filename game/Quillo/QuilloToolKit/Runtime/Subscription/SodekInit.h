#pragma once
#include "Quillo/QuilloToolKit/Runtime/Interfaces/ISDKInit.h"

namespace Quillo::QuilloToolKit::Runtime {

// The partner build's start-up step; this build has nothing to start for it.
class SodekInit : public ISDKInit {
public:
    void Initilize() override {}
};

} // namespace Quillo::QuilloToolKit::Runtime
