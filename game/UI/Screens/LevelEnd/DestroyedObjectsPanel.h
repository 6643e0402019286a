#pragma once
#include "engine/async/Routine.h"
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace Configs {
struct WinScreenConfig;
}
namespace GameplayCore {
class LevelManager;
}
namespace MyServices {
class StaticDataService;
}

namespace UI {

class DestroyedObjectItem;

// The win screen's row of destroyed enemy kinds, a page at a time: the items of a page appear one after
// another, stand a while, disappear in reverse order, and the next page follows (round and round while
// there is more than one page).
class DestroyedObjectsPanel : public engine::Component {
public:
    static constexpr const char* kItemTemplate = "DestroyedObjectItem";

    // Editor-set.
    engine::GameObject* holder = nullptr;
    std::string itemPref = kItemTemplate;
    int itemsCount = 3;

    void Init();
    int IterationsCount() const { return _iterationsCount; }
    int CurrentIteration() const { return _currIterationIndex; }
    // The items of the page on show, in spawn order.
    std::vector<DestroyedObjectItem*> SpawnedItems() const;

private:
    engine::Routine PagingRoutine();

    engine::Ref<GameplayCore::LevelManager> _levelManager;
    MyServices::StaticDataService* _dataService = nullptr;
    const Configs::WinScreenConfig* _winScreenConfig = nullptr;
    std::vector<engine::Ref<DestroyedObjectItem>> _spawnedItems;
    int _currIterationIndex = 0;
    int _iterationsCount = 0;
    float _itemWidth = 0.f;
};

} // namespace UI
