#pragma once
#include "GameplayCore/Destruction/TeamType.h"
#include "engine/core/Engine.h"

#include <vector>

namespace Configs {
struct TeamUIRefs;
}

namespace Helpers {

class UIHelper {
public:
    // Destroys the object of every item, then empties the list; a null list is left alone. Screens call
    // it before spawning their rows again.
    template <class T> static void ClearItems(std::vector<T*>* items) {
        if (!items)
            return;
        for (T* item : *items)
            if (item && item->IsAlive())
                item->engine().Destroy(&item->gameObject());
        items->clear();
    }
    template <class T> static void ClearItems(std::vector<T*>& items) { ClearItems(&items); }
    // Handles that went null with their object are simply dropped.
    template <class T> static void ClearItems(std::vector<engine::Ref<T>>& items) {
        for (auto& item : items)
            if (T* live = item.Get())
                live->engine().Destroy(&live->gameObject());
        items.clear();
    }

    // The team's marker pictures from the in-game screen configuration, or null.
    static const Configs::TeamUIRefs* GetTeamUIRefs(GameplayCore::TeamType teamType);
};

} // namespace Helpers
