#pragma once
#include "Quillo/QuilloToolKit/Runtime/Core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"

#include <string>

namespace engine {
class Engine;
class GameObject;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace engine

namespace Quillo::QuilloToolKit::Runtime {

// The consent window: a short notice, the privacy-policy link and a continue button. It survives scene
// changes until the player continues. This build never opens it (advertising records consent on its own),
// but the window is complete for the builds that ask.
class UserConsentUI : public engine::Component {
public:
    // Builds the window's layout under `root` (the body of the template named in the consent settings).
    static void BuildTemplate(engine::GameObject& root);
    // Registers the template under the consent settings' name, once.
    static void RegisterTemplate(engine::Engine& engine);
    // Spawns the window from the consent settings' template and sets it up with their privacy-policy link.
    static UserConsentUI* Open(engine::Engine& engine, Action callback);

    void Awake() override;
    void OnDestroy() override;

    void SetUp(const std::string& link, Action callback);
    void OnContinuePressed();
    // Opens the link in the system's browser; only http and https links are opened.
    void OnPrivacyPolicyPressed();

    engine::Ref<engine::ui::Button> _continue;
    engine::Ref<engine::ui::Button> _privacyPolicy;
    engine::Ref<engine::ui::Text> _link;

private:
    void Unhook();

    std::string _linkUrl;
    Action _callback;
    engine::ListenerId _continueListener = 0;
    engine::ListenerId _privacyListener = 0;
};

} // namespace Quillo::QuilloToolKit::Runtime
