#pragma once
#include "UI/Screens/ScreenType.h"
#include "engine/core/Engine.h"

#include <string>
#include <vector>

namespace UI {

// One layer of the UI root: a full-screen holder for the windows of these types. Layers are listed
// back to front.
struct UILayer {
    std::string name;
    std::vector<ScreenType> windowIDs;
};
const std::vector<UILayer>& UIRootLayers();

// Builds the persistent UI root on `root` (the object of the "Initial" scene that the bootstrap keeps
// across loads), as the screens service expects it:
//   UIRoot (tag "UIRoot"): canvas scaled from 1080 x 1920, drawn through the UI camera
//     UICamera (tag "UICamera"): follows the main camera
//     Hud, Windows, Controls, Popups: layers (ScreensHolder) for the screen types of UIRootLayers()
//     UITopLayer (tag "UITopLayer"): above every window, for flying reward icons
void BuildUIRoot(engine::GameObject& root);
// The same on a new root object named "UIRoot".
engine::GameObject* BuildUIRoot(engine::Engine& engine);

} // namespace UI
