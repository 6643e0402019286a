/*
 * Turns the level's tally of destroyed enemies into item objects under the holder and swaps them
 * page by page. Init looks up the level manager and the config, works out the page count and item
 * width once, then starts PagingRoutine, which alone fills and empties _spawnedItems. Each round
 * reads its slice of the tally afresh from the counter, while the items run their own growing and
 * shrinking.
 */
#include "UI/Screens/LevelEnd/DestroyedObjectsPanel.h"

#include "Configs/MainGameConfig.h"
#include "GameplayCore/Level/DestroyableObjectsCounter.h"
#include "GameplayCore/Level/LevelManager.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "UI/Screens/LevelEnd/DestroyedObjectItem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace UI {
namespace {

constexpr float kItemHeight = 100.f;
// Items share the row's width in thirds, whatever the page size.
constexpr float kItemsPerRowWidth = 3.f;

} // namespace

// Call it once: each call starts another PagingRoutine, and two of them would work on the same
// list and page index.
void DestroyedObjectsPanel::Init() {
    _levelManager =
        engine::Ref<GameplayCore::LevelManager>(engine().FindObjectOfType<GameplayCore::LevelManager>());
    _dataService = Infrastructure::AllServices::Container().Single<MyServices::StaticDataService>();
    _winScreenConfig = _dataService && _dataService->GetMainGameConfig()
                           ? &_dataService->GetMainGameConfig()->uiGeneralConfig.winScreenConfig
                           : nullptr;
    const GameplayCore::DestroyableObjectsCounter* counter =
        _levelManager ? _levelManager->DestroyableObjectsCounter() : nullptr;
    const int kinds = counter ? counter->DestroyedEnemiesTypes() : 0;
    // Rounds up, so a part-filled last page counts: 7 kinds at 3 a page give (7 + 2) / 3 = 3
    // pages. An itemsCount of zero or less gives no pages and avoids the division.
    _iterationsCount = itemsCount > 0 ? (kinds + itemsCount - 1) / itemsCount : 0;
    const engine::ui::RectTransform* holderRect = holder ? engine::ui::RectOf(*holder) : nullptr;
    _itemWidth = holderRect ? holderRect->Size().x / kItemsPerRowWidth : 0.f;
    engine::StartCoroutine(*this, PagingRoutine());
}

// References whose item has gone are skipped, so while a page is leaving the result can be shorter
// than _spawnedItems.
std::vector<DestroyedObjectItem*> DestroyedObjectsPanel::SpawnedItems() const {
    std::vector<DestroyedObjectItem*> items;
    for (const auto& item : _spawnedItems)
        if (item)
            items.push_back(item.Get());
    return items;
}

engine::Routine DestroyedObjectsPanel::PagingRoutine() {
    const float delay = _winScreenConfig ? _winScreenConfig->showDestroyedVehicleDelay : 0.f;
    const float pause = _winScreenConfig ? _winScreenConfig->destroyedVehiclesPause : 0.f;
    while (true) {
        // The page on show goes, last item first.
        for (auto it = _spawnedItems.rbegin(); it != _spawnedItems.rend(); ++it) {
            // The shrink runs on the item and is not awaited, so with a short delay several items
            // shrink at once.
            if (DestroyedObjectItem* item = it->Get())
                engine::StartCoroutine(*item, item->HideRoutine());
            co_await engine::WaitForSeconds{delay};
        }
        _spawnedItems.clear();

        const GameplayCore::DestroyableObjectsCounter* counter =
            _levelManager ? _levelManager->DestroyableObjectsCounter() : nullptr;
        // With 3 items a page, page index 2 asks for 3 kinds from offset 6.
        const GameplayCore::DestroyedObjectsTally page =
            counter ? counter->GetDestroyedVehicles(itemsCount * _currIterationIndex, itemsCount)
                    : GameplayCore::DestroyedObjectsTally{};
        for (const auto& [config, amount] : page) {
            engine::GameObject* spawned =
                holder ? engine().Instantiate(itemPref, &holder->transform()) : nullptr;
            auto* item = spawned ? spawned->GetComponent<DestroyedObjectItem>() : nullptr;
            if (!item) {
                engine::Log::Error("The destroyed-object template '{0}' makes no item", itemPref);
                if (spawned)
                    engine().Destroy(spawned);
                // Ends the paging for good; items already placed stay.
                co_return;
            }
            item->Init(config, amount);
            if (auto* rect = engine::ui::RectOf(*spawned))
                rect->SetSizeDelta({_itemWidth, kItemHeight});
            if (auto* layout = spawned->GetComponent<engine::ui::LayoutElement>()) {
                layout->preferredWidth = _itemWidth;
                layout->preferredHeight = kItemHeight;
            }
            _spawnedItems.emplace_back(item);
            co_await engine::WaitForSeconds{delay};
        }

        // A single page stays up; without this exit it would be hidden and shown again each round.
        if (_iterationsCount == 1)
            co_return;
        // With nothing destroyed there are no pages: the rounds stay empty.
        co_await engine::WaitForSeconds{pause};
        ++_currIterationIndex;
        if (_currIterationIndex >= _iterationsCount)
            _currIterationIndex = 0;
    }
}

} // namespace UI
