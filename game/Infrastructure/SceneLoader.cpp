/*
 * Runs a scene load as a coroutine on the runner it was given, polling the engine's operation once
 * per frame, so the caller gets control back before the new scene exists.
 */
#include "Infrastructure/SceneLoader.h"

#include "Infrastructure/AllServices.h"
#include "MyServices/Screens/ScreensService.h"
#include "engine/core/Engine.h"

namespace Infrastructure {

SceneLoader::SceneLoader(ICoroutineRunner* runner) : coroutineRunner(runner) {}

void SceneLoader::Load(const std::string& name, std::function<void()> onLoaded) {
    coroutineRunner->StartCoroutine(LoadScene(name, std::move(onLoaded)));
}

// Both parameters are taken by value, since the coroutine outlives the call to Load that supplied
// them.
engine::Routine SceneLoader::LoadScene(std::string name, std::function<void()> onLoaded) {
    auto operation = engine::Engine::Current().LoadSceneAsync(name);
    while (!operation->isDone)
        co_await engine::NextFrame{};
    if (auto* screens = AllServices::Container().Single<MyServices::ScreensService>())
        screens->UpdateRoots();
    if (onLoaded)
        onLoaded();
    SceneChanged.Invoke();
}

} // namespace Infrastructure
