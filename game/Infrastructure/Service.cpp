/*
 * Finds the GameBootstrapper in the running engine as the coroutine runner; with no engine the
 * pointer keeps its null default.
 */
#include "Infrastructure/Service.h"

#include "Infrastructure/GameBootstrapper.h"
#include "engine/core/Engine.h"

namespace Infrastructure {

void Service::Initialize() {
    if (auto* engine = engine::Engine::CurrentOrNull())
        coroutineRunner = engine->FindObjectOfType<GameBootstrapper>();
}

} // namespace Infrastructure
