/*
 * Keeps work queued for a module until it is initialised, then runs it once.
 */
#include "Infrastructure/BaseModule.h"

#include "Infrastructure/AllServices.h"
#include "MyServices/StaticData/StaticDataService.h"

namespace Infrastructure {

BaseModule::BaseModule() {
    dataService = AllServices::Container().Single<MyServices::StaticDataService>();
}

void BaseModule::Init() {
    // Set before the listeners run, so an Action() called from one of them runs at once instead of
    // joining the list being invoked.
    isInitialized = true;
    onInitialized.Invoke();
    onInitialized.RemoveAllListeners();
}

void BaseModule::Action(std::function<void()> action) {
    if (isInitialized) {
        if (action)
            action();
        return;
    }
    onInitialized.AddListener([action = std::move(action)] {
        if (action)
            action();
    });
}

} // namespace Infrastructure
