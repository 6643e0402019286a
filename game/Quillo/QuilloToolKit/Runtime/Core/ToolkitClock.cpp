/*
 * Reads the engine's unscaled time and turns time differences into whole seconds.
 */
#include "Quillo/QuilloToolKit/Runtime/Core/ToolkitClock.h"

#include "engine/core/Engine.h"

#include <cmath>
#include <limits>

namespace Quillo::QuilloToolKit::Runtime {

double ToolkitClock::Now() {
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    return engine ? engine->time().unscaledTime : 0.0;
}

int ToolkitClock::WholeSecondsBetween(double from, double to) {
    // Cuts toward zero: 1.9 gives 1 and -1.9 gives -1.
    const double seconds = std::trunc(to - from);
    // Clamped first, because casting a double outside int's range is undefined.
    if (seconds >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (seconds <= std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(seconds);
}

} // namespace Quillo::QuilloToolKit::Runtime
