#include "UI/UIRoot.h"

#include "MyServices/Screens/ScreensService.h"
#include "UI/Screens/ScreensHolder.h"
#include "UI/Shortcuts/DesktopControls.h"
#include "UI/UICameraFollower.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace UI {
namespace {

// The layout the windows are made for: a portrait phone.
constexpr engine::Vec2 kReferenceResolution{1080.f, 1920.f};

engine::GameObject* StretchedChild(engine::GameObject& parent, const std::string& name) {
    engine::GameObject* go = parent.engine().CreateGameObject(name, &parent.transform());
    go->AddComponent<engine::ui::RectTransform>()->Stretch();
    return go;
}

} // namespace

const std::vector<UILayer>& UIRootLayers() {
    static const std::vector<UILayer> layers = {
        // The battle's overlays, beneath everything a player opens.
        {"Hud", {ScreenType::AircraftScreen, ScreenType::InGameScreen}},
        {"Windows",
         {ScreenType::MenuOperationScreen, ScreenType::MenuBoosters, ScreenType::MenuBaseScreen,
          ScreenType::BaseUnitPurchaseScreen, ScreenType::BaseUnitActiveScreen, ScreenType::PreWinScreen,
          ScreenType::WinScreen, ScreenType::LoseScreen, ScreenType::Unknown}},
        // The menu's section bar stays over the section windows.
        {"Controls", {ScreenType::MenuControlsScreen}},
        {"Popups", {ScreenType::DailyRewardsScreen, ScreenType::PauseScreen}},
    };
    return layers;
}

void BuildUIRoot(engine::GameObject& root) {
    using MyServices::ScreensService;
    root.tag = ScreensService::UIRootTag;
    if (!engine::ui::RectOf(root))
        root.AddComponent<engine::ui::RectTransform>();
    auto* canvas = root.AddComponent<engine::ui::Canvas>();
    canvas->renderMode = engine::ui::Canvas::RenderMode::ScreenSpaceCamera;
    canvas->scaleMode = engine::ui::Canvas::ScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = kReferenceResolution;
    // Upright the layout fills the width as before; in a landscape window it keeps its height and the
    // bars stretch across, so nothing falls off the bottom.
    canvas->fitInside = true;

    engine::GameObject* cameraObject = root.engine().CreateGameObject("UICamera", &root.transform());
    cameraObject->tag = ScreensService::UICameraTag;
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // Drawn after the scene cameras.
    camera->depth = 100.f;
    cameraObject->AddComponent<UICameraFollower>();
    canvas->SetWorldCamera(camera);

    for (const UILayer& layer : UIRootLayers())
        StretchedChild(root, layer.name)->AddComponent<ScreensHolder>()->windowIDs = layer.windowIDs;
    StretchedChild(root, "UITopLayer")->tag = ScreensService::UITopLayerTag;
    // Keys and controllers press the windows' buttons, whichever scene is loaded.
    root.AddComponent<DesktopControls>();
}

engine::GameObject* BuildUIRoot(engine::Engine& engine) {
    engine::GameObject* root = nullptr;
    engine.Construct([&] {
        root = engine.CreateGameObject("UIRoot");
        BuildUIRoot(*root);
    });
    return root;
}

} // namespace UI
