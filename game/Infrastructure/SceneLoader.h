#pragma once
#include "Infrastructure/ICoroutineRunner.h"
#include "engine/events/Event.h"

#include <functional>
#include <string>

namespace Infrastructure {

// Replaces the loaded scene without blocking the frame and announces every completed load.
class SceneLoader {
public:
    explicit SceneLoader(ICoroutineRunner* coroutineRunner);

    // Starts loading and returns at once. After the load: the screens service re-finds its holders,
    // then `onLoaded` runs, then SceneChanged.
    void Load(const std::string& name, std::function<void()> onLoaded = nullptr);

    engine::Event<> SceneChanged;

private:
    engine::Routine LoadScene(std::string name, std::function<void()> onLoaded);
    ICoroutineRunner* coroutineRunner;
};

} // namespace Infrastructure
