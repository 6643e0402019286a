#pragma once

namespace Quillo::QuilloToolKit::Runtime {

// The toolkit's timers (ad cool-downs, play time, level time) run on the engine's unscaled clock, so
// they follow the frame step in headless runs and do not count time the game spent suspended.
class ToolkitClock {
public:
    // Seconds on the running engine's unscaled clock; 0 when no engine runs.
    static double Now();
    // Whole seconds from `from` to `to`, the fraction cut off.
    static int WholeSecondsBetween(double from, double to);
};

} // namespace Quillo::QuilloToolKit::Runtime
