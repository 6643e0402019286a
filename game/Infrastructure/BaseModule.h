#pragma once
#include "engine/events/Event.h"

#include <functional>

namespace MyServices {
class StaticDataService;
}

namespace Infrastructure {

// Base of every module. Work that needs a sibling module waits for it through Action().
class BaseModule {
public:
    BaseModule();
    virtual ~BaseModule() = default;

    // Overrides set themselves up first and call this last, so listeners see a finished module.
    virtual void Init();
    virtual void OnDestroy() {}

    // Runs `action` now when initialised, otherwise once Init() has run.
    void Action(std::function<void()> action);
    bool IsInitialized() const { return isInitialized; }

    engine::Event<> onInitialized;

protected:
    MyServices::StaticDataService* dataService = nullptr;
    bool isInitialized = false;
};

} // namespace Infrastructure
