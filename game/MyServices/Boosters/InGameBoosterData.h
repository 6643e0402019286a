#pragma once
#include <functional>

namespace MyServices {

// Built by an in-game booster button for one use: how the booster reports its start, the seconds a
// lasting one has left, and its end. Any of them may be empty.
struct InGameBoosterData {
    std::function<void()> onBegin;
    std::function<void(float)> onUpdate;
    std::function<void()> onEnd;
};

} // namespace MyServices
