#pragma once
#include <functional>

namespace Quillo::QuilloToolKit::Runtime {

// A callback without arguments; an empty one is simply not called.
using Action = std::function<void()>;

} // namespace Quillo::QuilloToolKit::Runtime
