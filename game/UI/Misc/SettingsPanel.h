#pragma once
#include "MyServices/Audio/SoundType.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <string>

namespace engine {
class Engine;
class GameObject;
class Transform;
namespace ui {
class Animator;
class Button;
class Image;
class Text;
} // namespace ui
} // namespace engine
namespace Configs {
struct AudioPackConfig;
}
namespace MyServices {
class AudioService;
}

namespace UI {

// A gear button with a panel that slides out beneath it: the sound switch (effects) and the music
// switch. The choices live in the player data and reach the save file with the next save. Any number of
// these panels may be up at once (the menu's and the pause overlay's); each follows the others.
class SettingsPanel : public engine::Component {
public:
    // The name of the template that makes one (centred in its parent, kSize big when closed).
    static constexpr const char* kTemplate = "SettingsPanel";
    // The gear button's size; the open panel hangs below it.
    static constexpr float kSize = 130.f;
    // Lays a panel out under `parent`, gear centred at the parent's centre. Move it with its RectTransform.
    static SettingsPanel* Build(engine::Transform& parent, const std::string& name = "SettingsPanel");
    // Lays a panel out on `root` (a template's root object).
    static SettingsPanel* BuildOn(engine::GameObject& root);
    static void RegisterTemplate(engine::Engine& engine);

    // Editor-set on the layout.
    engine::ui::Animator* animator = nullptr;
    engine::ui::Button* openButton = nullptr;
    engine::ui::Button* soundSettingButton = nullptr;
    engine::ui::Button* musicSettingButton = nullptr;
    // Say in words what the switch's picture shows.
    engine::ui::Text* soundSettingText = nullptr;
    engine::ui::Text* musicSettingText = nullptr;

    void Start() override { Init(); }
    void Init();
    // Slides the panel open or shut.
    void ChangePanelState();
    void OnSoundSettingPressed();
    void OnMusicSettingPressed();
    // The switches' pictures and words follow the stored flags.
    void UpdateSoundSetting();

    bool IsOpen() const { return _isOpen; }

private:
    void ShowSwitch(engine::ui::Button* button, engine::ui::Text* text, MyServices::SoundType type,
                    const std::string& onSprite, const std::string& offSprite, const char* what) const;

    bool _isOpen = false;
    bool _initialized = false;
    MyServices::AudioService* _audioService = nullptr;
    const Configs::AudioPackConfig* _audioPackConfig = nullptr;
};

} // namespace UI
