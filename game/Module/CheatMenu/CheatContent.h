#pragma once
#include "Module/CheatMenu/IWidgetData.h"
#include "engine/events/Event.h"

#include <memory>
#include <vector>

namespace Module::CheatMenu {

// What the panel offers. The default part ("Default": unlock all, clear progress, the two opacity
// sliders) comes first; a project derives from this and appends its own widgets after "Project".
class CheatContent {
public:
    CheatContent();
    virtual ~CheatContent() = default;
    CheatContent(const CheatContent&) = delete;
    CheatContent& operator=(const CheatContent&) = delete;

    std::vector<std::shared_ptr<IWidgetData>> data;
    engine::Event<float> OnShouldSetOpenButtonAlpha;
    engine::Event<float> OnShouldSetCheatPanelAlpha;

    void AddWidget(std::shared_ptr<IWidgetData> widget) { data.push_back(std::move(widget)); }
    template <class TData, class... Args> void Add(Args&&... args) {
        AddWidget(std::make_shared<TData>(std::forward<Args>(args)...));
    }

    virtual void OnUnlockAll() = 0;
    // Deletes every stored setting of the app and quits: without its first-launch marker the next start
    // is a new installation, which discards the old save.
    virtual void OnClearPrefs();
    void AlphaCheatButton(float alpha) { OnShouldSetOpenButtonAlpha.Invoke(alpha); }
    void AlphaCheatMenu(float alpha) { OnShouldSetCheatPanelAlpha.Invoke(alpha); }
};

} // namespace Module::CheatMenu
