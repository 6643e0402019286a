/*
 * Creates, finds, shows and closes the UI windows and keeps the scene's UI root, top layer and
 * camera at hand for the rest of the game. Open reuses a listed window or passes a configured
 * template to SpawnScreen, which builds the copy, places it under the layer GetWindowHolder picks
 * and lists it. Close takes the window off the list first and leaves the fade and destruction to
 * the coroutine CloseAsync. Objects can be destroyed behind the service's back, so the list, the
 * layer cache and the roots hold engine::Ref handles that are checked before use. UpdateRoots has
 * to run before UpdateCanvasWidth, which measures the root it found.
 */
#include "MyServices/Screens/ScreensService.h"

#include "Configs/MainGameConfig.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "UI/Screens/ScreensHolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace MyServices {
namespace {

engine::GameObject* FindWithTag(const std::string& tag) {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e)
        return nullptr;
    engine::GameObject* found = nullptr;
    // The walk cannot be stopped from inside the callback, so `found` keeps the first match and
    // later ones are passed over. Inactive objects and those already being destroyed do not count.
    e->ForEachObject([&](engine::GameObject& go) {
        if (!found && go.CompareTag(tag) && go.ActiveInHierarchy() && !go.IsDestroying())
            found = &go;
    });
    return found;
}

} // namespace

ScreensService::ScreensService(StaticDataService* staticDataService) : _staticData(staticDataService) {
    UpdateRoots();
    UpdateCanvasWidth();
}

void ScreensService::Prune() {
    // Drops entries whose window is gone or on its way out. Close relies on this having run,
    // because its search dereferences each entry without a check.
    std::erase_if(_openedWindows, [](const engine::Ref<UI::UIScreenAnimated>& w) {
        return !w || w->IsDestroying() || w->gameObject().IsDestroying();
    });
}

UI::UIScreenAnimated* ScreensService::FindOpen(UI::ScreenType screenType) const {
    for (const auto& w : _openedWindows) {
        UI::UIScreenAnimated* window = w.Get();
        // This lookup is const and cannot prune, so it steps over dying windows itself.
        if (window && !window->gameObject().IsDestroying() && window->ScreenType() == screenType)
            return window;
    }
    return nullptr;
}

std::vector<UI::UIScreenAnimated*> ScreensService::OpenedWindows() const {
    std::vector<UI::UIScreenAnimated*> out;
    for (const auto& w : _openedWindows)
        if (UI::UIScreenAnimated* window = w.Get(); window && !window->gameObject().IsDestroying())
            out.push_back(window);
    return out;
}

UI::UIScreenAnimated* ScreensService::Open(UI::ScreenType screenType, std::shared_ptr<UI::ScreenData> data,
                                           Action callback) {
    Prune();
    if (UI::UIScreenAnimated* open = FindOpen(screenType)) {
        ShowWindow(screenType);
        return open;
    }
    // Without static data the template name stays empty and takes the same error path as a type
    // that is not configured.
    const auto templateName = _staticData ? _staticData->LoadWindow(screenType) : std::nullopt;
    if (!templateName) {
        engine::Log::Error("There is no window template for {0} in screensConfig", screenType);
        return nullptr;
    }
    UI::UIScreenAnimated* window = SpawnScreen(*templateName, std::move(data), std::move(callback));
    // A mismatch is logged, but the window stays open and is returned. Lookups and Close go by the
    // window's own ScreenType, not by the type asked for here.
    if (window && window->ScreenType() != screenType)
        engine::Log::Error("screensConfig: the template '{0}' configured for {1} is a {2} window",
                           *templateName, screenType, window->ScreenType());
    return window;
}

UI::UIScreenAnimated* ScreensService::SpawnScreen(const std::string& templateName,
                                                  std::shared_ptr<UI::ScreenData> data, Action callback) {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e)
        return nullptr;
    if (!e->HasTemplate(templateName)) {
        engine::Log::Error("There is no window template named '{0}'", templateName);
        return nullptr;
    }
    Prune();
    engine::GameObject* go = nullptr;
    UI::UIScreenAnimated* window = nullptr;
    // The copy is made under the UI root and moved to its layer before anything in it wakes, so its
    // components start where the window lives.
    e->Construct([&] {
        engine::Transform* staging = _uiRoot ? &_uiRoot->transform() : nullptr;
        go = e->Instantiate(templateName, staging);
        window = go ? go->GetComponent<UI::UIScreenAnimated>() : nullptr;
        if (!window)
            return;
        // The layer depends on the window's type, which is known only once the copy exists; hence
        // the staging parent. When no holder lists the type, the layer is the UI root itself and
        // the move is skipped.
        engine::Transform* layer = GetWindowHolder(window->ScreenType());
        if (layer != staging)
            go->transform().SetParent(layer, false);
    });
    if (!go)
        return nullptr;
    // A copy was made but is no window, so it must be destroyed here or it would stay under the UI
    // root.
    if (!window) {
        engine::Log::Error("The template '{0}' has no window on its root object", templateName);
        e->Destroy(go);
        return nullptr;
    }
    // Data goes in before Initialize so that the window can build itself from it. The callback
    // runs last, when the window is already listed and can be found by type.
    window->SetData(std::move(data));
    window->Initialize();
    _openedWindows.emplace_back(window);
    if (window->bottomLayer)
        go->transform().SetSiblingIndex(0);
    if (callback)
        callback();
    return window;
}

void ScreensService::Close(UI::ScreenType screenType, bool needToClearAdBanner, Action onClosed,
                           bool immediately) {
    Prune();
    auto it = std::find_if(
        _openedWindows.begin(), _openedWindows.end(),
        [screenType](const engine::Ref<UI::UIScreenAnimated>& w) { return w->ScreenType() == screenType; });
    if (it == _openedWindows.end())
        return;
    // The handle is copied before erase invalidates the iterator. With the entry gone before the
    // fade starts, an Open of the same type during the fade makes a new window instead of
    // returning the one that is closing.
    engine::Ref<UI::UIScreenAnimated> window = *it;
    _openedWindows.erase(it);
    CloseAsync(std::move(window), std::move(onClosed), immediately);
}

engine::Task ScreensService::CloseAsync(engine::Ref<UI::UIScreenAnimated> window, Action onClosed,
                                        bool immediately) {
    // The handle is asked again after each step, since OnClose or anything running during the fade
    // may destroy the window. `onClosed` is called even then.
    if (UI::UIScreenAnimated* w = window.Get())
        w->OnClose();
    if (!immediately)
        if (UI::UIScreenAnimated* w = window.Get())
            co_await w->Hide();
    if (UI::UIScreenAnimated* w = window.Get())
        w->engine().Destroy(&w->gameObject());
    if (onClosed)
        onClosed();
}

void ScreensService::CloseAll() {
    // Every pass takes the front window off the list, so the loop normally ends when the list is
    // empty. The limit stops it if closing windows keeps opening new ones.
    for (int i = 0; i < kCloseAllLimit; ++i) {
        Prune();
        if (_openedWindows.empty())
            return;
        Close(_openedWindows.front()->ScreenType(), true, nullptr, true);
    }
}

void ScreensService::Hide(UI::ScreenType screenType) {
    if (UI::UIScreenAnimated* window = FindOpen(screenType))
        window->Hide();
}

void ScreensService::ShowWindow(UI::ScreenType screenType) {
    if (UI::UIScreenAnimated* window = FindOpen(screenType))
        window->Show();
}

engine::Transform* ScreensService::GetWindowHolder(UI::ScreenType screenType) {
    engine::GameObject* layer = nullptr;
    // A cached layer that has since been destroyed reads as null and is searched for again. The
    // fallback to the UI root is cached too, so its warning is not repeated for the type while
    // that root lives.
    if (auto it = _windowHolder.find(screenType); it != _windowHolder.end())
        layer = it->second.Get();
    if (!layer) {
        if (engine::GameObject* root = _uiRoot.Get()) {
            for (UI::ScreensHolder* holder : root->GetComponentsInChildren<UI::ScreensHolder>()) {
                if (holder->Holds(screenType)) {
                    layer = &holder->gameObject();
                    break;
                }
            }
        }
        if (!layer) {
            engine::Log::Warning("There is no holder for {0}", screenType);
            layer = _uiRoot.Get();
        }
        _windowHolder[screenType] = engine::Ref<engine::GameObject>(layer);
    }
    if (!layer)
        return nullptr;
    // Windows stay clear of the banner's strip at the bottom of the screen while a banner is shown.
    if (engine::ui::RectTransform* rect = engine::ui::RectOf(*layer)) {
        // Runs on every call, not just the first, so a layer follows the banner's state whenever a
        // window is placed in it. With adBannerPlaceSize 120 the bottom offset becomes 120 while
        // hasBanner is set and 0 otherwise; the left offset is kept.
        const Configs::MainGameConfig* config = _staticData ? _staticData->GetMainGameConfig() : nullptr;
        const bool banner = _staticData && _staticData->GetDataHolder()->hasBanner;
        const float inset = banner && config ? config->adBannerPlaceSize : 0.f;
        rect->SetOffsetMin({rect->OffsetMin().x, inset});
    }
    return &layer->transform();
}

void ScreensService::UpdateRoots() {
    // References that are still alive are kept, so calling this after each scene load is cheap.
    // The top layer is looked up only together with a missing root.
    if (!_uiCamera)
        if (engine::GameObject* go = FindWithTag(UICameraTag))
            _uiCamera = engine::Ref<engine::Camera>(go->GetComponent<engine::Camera>());
    if (!_uiRoot) {
        _uiRoot = engine::Ref<engine::GameObject>(FindWithTag(UIRootTag));
        _uiVfxRoot = engine::Ref<engine::GameObject>(FindWithTag(UITopLayerTag));
    }
    if (_uiRoot && _uiCamera)
        if (auto* canvas = _uiRoot->GetComponent<engine::ui::Canvas>()) {
            canvas->renderMode = engine::ui::Canvas::RenderMode::ScreenSpaceCamera;
            canvas->SetWorldCamera(_uiCamera.Get());
        }
}

void ScreensService::UpdateCanvasWidth() {
    engine::GameObject* root = _uiRoot.Get();
    engine::ui::RectTransform* rect = root ? engine::ui::RectOf(*root) : nullptr;
    if (!rect)
        return;
    _canvasSize = rect->Size();
    // A 1920 by 1080 root gives about 1.78. A height of zero gives 0 instead of a division by
    // zero, and without a root the earlier values stay.
    _aspectRatio = _canvasSize.y > 0.f ? _canvasSize.x / _canvasSize.y : 0.f;
}

} // namespace MyServices
