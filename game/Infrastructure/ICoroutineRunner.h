#pragma once
#include "engine/async/Routine.h"

namespace Infrastructure {

// Runs routines for objects that are not in the scene (services, the scene loader).
class ICoroutineRunner {
public:
    virtual ~ICoroutineRunner() = default;
    virtual engine::RoutineHandle StartCoroutine(engine::Routine routine) = 0;
};

} // namespace Infrastructure
