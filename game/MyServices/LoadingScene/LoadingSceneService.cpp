/*
 * Compares the active scene's name with the given one; without an active scene the answer is
 * false.
 */
#include "MyServices/LoadingScene/LoadingSceneService.h"

#include "engine/core/Engine.h"

namespace MyServices {

bool LoadingSceneService::IsSceneActive(const std::string& name) const {
    const engine::Scene* scene = engine::Engine::Current().ActiveScene();
    return scene && scene->Name() == name;
}

} // namespace MyServices
