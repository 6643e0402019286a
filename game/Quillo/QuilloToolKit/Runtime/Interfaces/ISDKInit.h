#pragma once

namespace Quillo::QuilloToolKit::Runtime {

// Starts one outside service (advertising, analytics, attribution) at toolkit start-up.
class ISDKInit {
public:
    virtual ~ISDKInit() = default;
    virtual void Initilize() = 0;
};

} // namespace Quillo::QuilloToolKit::Runtime
