#pragma once
#include "Module/CheatMenu/CheatContent.h"
#include "Module/CheatMenu/Widgets/Widget.h"
#include "Module/CheatMenu/WidgetsContainer.h"
#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <memory>
#include <string>
#include <vector>

namespace Module::CheatMenu {

// The menu's root: the floating open button, and the panel with its close button and the scrolling
// column of widgets made from the content's descriptions.
class CheatMenuCanvas : public engine::Component {
public:
    // The template the whole menu is spawned from.
    static constexpr const char* asset = "CheatMenuCanvas";

    std::string eventSystemPrefab = "CheatMenuEventSystem";
    engine::Ref<engine::ui::Button> openButton;
    engine::Ref<engine::ui::CanvasGroup> openButtonCanvasGroup;
    engine::Ref<engine::ui::Button> closeButton;
    engine::Ref<engine::ui::CanvasGroup> cheatPanelCanvasGroup;
    engine::Ref<engine::GameObject> cheatPanelRoot;
    // The object whose children the widgets become (the scroll view's content).
    engine::Ref<engine::GameObject> widgetsRoot;
    WidgetsContainer widgetsContainer;
    std::vector<engine::Ref<Widget>> widgets;
    std::shared_ptr<CheatContent> cheatContent;
    engine::Ref<engine::GameObject> createdEventSystem;

    void Initialize(std::shared_ptr<CheatContent> content);
    void ShowPanel();
    void HidePanel();
    bool PanelShown() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void CreateWidgets();
    void DestroyWidgets();
    void Unsubscribe();
    void SetOpenButtonAlpha(float alpha);
    void SetCheatPanelAlpha(float alpha);

    engine::ListenerId _openListener{};
    engine::ListenerId _closeListener{};
    engine::ListenerId _openAlphaListener{};
    engine::ListenerId _panelAlphaListener{};
};

} // namespace Module::CheatMenu
