/*
 * Lets a caller ask, for one kind of advertisement, whether it is available.
 */
#pragma once
#include "Quillo/QuilloToolKit/Runtime/Core/ToolkitEnums.h"

namespace Quillo::QuilloToolKit::Runtime {

class IAdAvaliability {
public:
    virtual ~IAdAvaliability() = default;
    virtual bool IsAdAvaliable(AdTypes type) = 0;
};

} // namespace Quillo::QuilloToolKit::Runtime
