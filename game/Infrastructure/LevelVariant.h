#pragma once

namespace Infrastructure {

// Which level variant a level counter plays. Counters up to the number of levels play their own level;
// after that the game repeats the levels from `cycleStart` on. The first pass after the end covers one
// variant fewer than the later passes, and no pass replays the last level.
// Needs 1 <= cycleStart < levelCount (the configuration loader refuses anything else).
inline int LevelVariantForCounter(int counter, int levelCount, int cycleStart) {
    if (counter <= levelCount)
        return counter;
    const int d = counter - levelCount;
    const int cycle = levelCount - cycleStart;
    return d < cycle ? cycleStart + (d % cycle) - 1 : cycleStart + (d % cycle);
}

} // namespace Infrastructure
