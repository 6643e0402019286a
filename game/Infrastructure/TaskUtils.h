#pragma once
#include "engine/async/Task.h"

#include <functional>

namespace Infrastructure {

struct TaskUtils {
    // Completes when `predicate` holds: tested at once, then after every wait of `sleep` milliseconds.
    static engine::Task WaitUntil(std::function<bool()> predicate, int sleep) {
        return engine::WaitUntilAsync(std::move(predicate), sleep);
    }
};

} // namespace Infrastructure
