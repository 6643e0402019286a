#pragma once
#include "Infrastructure/Service.h"
#include "UI/Screens/ScreenData.h"
#include "UI/Screens/ScreenType.h"
#include "UI/Screens/UIScreenAnimated.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace MyServices {

class StaticDataService;

// Opens, shows again, hides and closes the game's windows, keeps the list of open ones (at most one per
// screen type is looked up: the first in the list) and places new windows under their layer of the UI
// root, which survives every scene load.
class ScreensService : public Infrastructure::Service {
public:
    using Action = std::function<void()>;

    static constexpr const char* UIRootTag = "UIRoot";
    static constexpr const char* UICameraTag = "UICamera";
    static constexpr const char* UITopLayerTag = "UITopLayer";
    // CloseAll gives up after this many closes.
    static constexpr int kCloseAllLimit = 100;

    // Finds the UI camera and root and reads the canvas size.
    explicit ScreensService(StaticDataService* staticDataService);

    // The open window of the type shown again (data and callback unused), or a new window from the
    // configured template; null when there is no template for the type.
    UI::UIScreenAnimated* Open(UI::ScreenType screenType, std::shared_ptr<UI::ScreenData> data = nullptr,
                               Action callback = nullptr);
    // A new window from any window template (an aircraft hands in its own screen): spawned under its
    // layer, given its data, initialised (the fade-in starts), added to the open list, moved beneath
    // its layer's windows when it asks to be, then `callback`. Null when the template is missing or is not
    // a window.
    UI::UIScreenAnimated* SpawnScreen(const std::string& templateName,
                                      std::shared_ptr<UI::ScreenData> data = nullptr,
                                      Action callback = nullptr);
    // Takes the open window of the type off the list, calls its OnClose, fades it out unless
    // `immediately`, destroys it and then calls `onClosed`. Returns at once; nothing happens (and
    // `onClosed` is not called) when no window of the type is open. `needToClearAdBanner` has no effect.
    void Close(UI::ScreenType screenType, bool needToClearAdBanner = true, Action onClosed = nullptr,
               bool immediately = false);
    // Closes every open window at once, in the order they were opened.
    void CloseAll();
    // Fades the open window of the type out; it stays open and keeps its state.
    void Hide(UI::ScreenType screenType);
    void ShowWindow(UI::ScreenType screenType);

    // The first open window of the type, as T. A window of another class under that type is a
    // programming error: it is logged and the lookup fails.
    template <class T> bool TryGetWindow(UI::ScreenType screenType, T*& window) {
        window = nullptr;
        UI::UIScreenAnimated* found = FindOpen(screenType);
        if (!found)
            return false;
        window = dynamic_cast<T*>(found);
        if (!window)
            engine::Log::Error("The open {0} window is not of the class asked for", screenType);
        return window != nullptr;
    }
    UI::UIScreenAnimated* GetWindow(UI::ScreenType screenType) { return FindOpen(screenType); }

    // The layer that windows of the type go under (found once per type; the UI root itself, with the
    // warning "There is no holder for {0}", when no layer lists it). Its bottom inset is set to the banner's
    // height while a banner is shown, else to 0.
    engine::Transform* GetWindowHolder(UI::ScreenType screenType);
    // Finds the UI camera and root again where they are missing; the scene loader calls it after each load.
    void UpdateRoots();
    // Reads the UI root's size in canvas units into CanvasSize and AspectRatio.
    void UpdateCanvasWidth();

    engine::GameObject* UIRoot() const { return _uiRoot.Get(); }
    // The layer above every window, for flying reward icons.
    engine::GameObject* UIVfxRoot() const { return _uiVfxRoot.Get(); }
    // The camera that renders the UI; rays and screen points of other parts go through it.
    engine::Camera* UICamera() const { return _uiCamera.Get(); }
    engine::Vec2 CanvasSize() const { return _canvasSize; }
    void SetCanvasSize(engine::Vec2 size) { _canvasSize = size; }
    float AspectRatio() const { return _aspectRatio; }
    void SetAspectRatio(float ratio) { _aspectRatio = ratio; }

    // Open windows in the order they were opened.
    std::vector<UI::UIScreenAnimated*> OpenedWindows() const;

private:
    UI::UIScreenAnimated* FindOpen(UI::ScreenType screenType) const;
    void Prune();
    engine::Task CloseAsync(engine::Ref<UI::UIScreenAnimated> window, Action onClosed, bool immediately);

    StaticDataService* _staticData;
    std::vector<engine::Ref<UI::UIScreenAnimated>> _openedWindows;
    std::map<UI::ScreenType, engine::Ref<engine::GameObject>> _windowHolder;
    engine::Ref<engine::GameObject> _uiRoot;
    engine::Ref<engine::GameObject> _uiVfxRoot;
    engine::Ref<engine::Camera> _uiCamera;
    engine::Vec2 _canvasSize{0.f};
    float _aspectRatio = 0.f;
};

} // namespace MyServices
