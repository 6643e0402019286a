/*
 * Turns a CheatContent's list of descriptions into live widgets and switches between the open
 * button and the panel. Initialize may be called again with other content: it detaches from the
 * old one, removes its widgets and builds new ones. Opacity changes travel from a slider's
 * callback through the content's events back to the canvas groups here. OnDestroy undoes all of
 * this.
 */
#include "Module/CheatMenu/CheatMenuCanvas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"

namespace Module::CheatMenu {

void CheatMenuCanvas::Awake() {
    // At creation the panel is hidden and only the open button shows.
    HidePanel();
}

void CheatMenuCanvas::Initialize(std::shared_ptr<CheatContent> content) {
    // Must come before the content is replaced, since the stored listener ids belong to the old
    // content's events.
    Unsubscribe();
    DestroyWidgets();
    cheatContent = std::move(content);
    CreateWidgets();
    // Null content is allowed and leaves the panel without widgets.
    if (!cheatContent)
        return;
    _openAlphaListener = cheatContent->OnShouldSetOpenButtonAlpha.AddListener(
        LifeToken(), [this](float alpha) { SetOpenButtonAlpha(alpha); });
    _panelAlphaListener = cheatContent->OnShouldSetCheatPanelAlpha.AddListener(
        LifeToken(), [this](float alpha) { SetCheatPanelAlpha(alpha); });
}

void CheatMenuCanvas::CreateWidgets() {
    if (!cheatContent || !widgetsRoot)
        return;
    engine::Engine& engine = engine::Engine::Current();
    for (const auto& data : cheatContent->data) {
        if (!data)
            continue;
        // The container maps a description to a template name; an empty name skips that entry with
        // a warning, and the rest are still built.
        const std::string templateName = widgetsContainer.GetWidget(*data);
        if (templateName.empty()) {
            engine::Log::Warning("[Module.CheatMenu] No implementation for data={}", data->ToString());
            continue;
        }
        engine::GameObject* spawned = engine.Instantiate(templateName, &widgetsRoot->transform());
        Widget* widget = spawned ? spawned->GetComponent<Widget>() : nullptr;
        if (!widget) {
            // An object without a Widget component is removed at once, so no stray child stays in
            // the column.
            if (spawned)
                engine.DestroyImmediate(spawned);
            engine::Log::Warning("[Module.CheatMenu] No implementation for data={}", data->ToString());
            continue;
        }
        spawned->name = data->Title();
        widget->Initialize(*data);
        widgets.emplace_back(widget);
    }
}

void CheatMenuCanvas::DestroyWidgets() {
    // The engine may already be gone when this runs from OnDestroy, hence the lookup that can give
    // null. The list is emptied either way.
    auto* engine = engine::Engine::CurrentOrNull();
    for (auto& widget : widgets)
        if (engine && widget)
            engine->Destroy(&widget->gameObject());
    widgets.clear();
}

void CheatMenuCanvas::Unsubscribe() {
    if (!cheatContent)
        return;
    cheatContent->OnShouldSetOpenButtonAlpha.RemoveListener(_openAlphaListener);
    cheatContent->OnShouldSetCheatPanelAlpha.RemoveListener(_panelAlphaListener);
}

// Panel and open button are opposites: showing one hides the other, and HidePanel reverses it.
void CheatMenuCanvas::ShowPanel() {
    if (cheatPanelRoot)
        cheatPanelRoot->SetActive(true);
    if (openButton)
        openButton->gameObject().SetActive(false);
}

void CheatMenuCanvas::HidePanel() {
    if (cheatPanelRoot)
        cheatPanelRoot->SetActive(false);
    if (openButton)
        openButton->gameObject().SetActive(true);
}

bool CheatMenuCanvas::PanelShown() const {
    return cheatPanelRoot && cheatPanelRoot->ActiveSelf();
}

void CheatMenuCanvas::OnEnable() {
    // The ids are kept for OnDisable. Without that removal, each disable and enable would add
    // another listener and one click would call ShowPanel several times.
    if (openButton)
        _openListener = openButton->onClick.AddListener(LifeToken(), [this] { ShowPanel(); });
    if (closeButton)
        _closeListener = closeButton->onClick.AddListener(LifeToken(), [this] { HidePanel(); });
}

void CheatMenuCanvas::OnDisable() {
    if (openButton)
        openButton->onClick.RemoveListener(_openListener);
    if (closeButton)
        closeButton->onClick.RemoveListener(_closeListener);
}

void CheatMenuCanvas::Start() {
    // The panel is pressed through the UI's event routing; a scene without an event system (a bare test
    // scene, a tool) gets one that stays for as long as the menu does.
    if (engine::ui::EventSystem::Current())
        return;
    engine::Engine& engine = engine::Engine::Current();
    engine::GameObject* created = engine.Instantiate(eventSystemPrefab);
    if (!created)
        return;
    // A scene change will not remove this object, so its reference is kept for OnDestroy. The
    // reference stays empty when the scene had its own event system, which is then left alone.
    engine.DontDestroyOnLoad(created);
    createdEventSystem = created;
    engine::Log::Warning(
        "[Module.CheatMenu] No EventSystem found on the scene. New EventSystem has been created");
}

void CheatMenuCanvas::OnDestroy() {
    DestroyWidgets();
    if (auto* engine = engine::Engine::CurrentOrNull(); engine && createdEventSystem)
        engine->Destroy(createdEventSystem.Get());
    // Needs the content, so it precedes the reset. The content is shared and may outlive this
    // canvas, and its events must not keep callbacks into it.
    Unsubscribe();
    cheatContent.reset();
}

void CheatMenuCanvas::SetOpenButtonAlpha(float alpha) {
    if (openButtonCanvasGroup)
        openButtonCanvasGroup->alpha = alpha;
}

void CheatMenuCanvas::SetCheatPanelAlpha(float alpha) {
    if (cheatPanelCanvasGroup)
        cheatPanelCanvasGroup->alpha = alpha;
}

} // namespace Module::CheatMenu
