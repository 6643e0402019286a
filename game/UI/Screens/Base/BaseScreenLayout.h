#pragma once
#include "UI/Palette.h"
#include "engine/math/Math.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace UI {

// The look the two base unit windows share: a panel along the bottom of the screen with the unit's
// name, a close button, and labelled figures.
struct BaseScreenLayout {
    static constexpr float kPanelBottom = 250.f;
    static inline const engine::Color kPanelColor{0.07f, 0.09f, 0.13f, 0.94f};
    static inline const engine::Color kMutedColor{0.7f, 0.78f, 0.9f, 1.f};
    static inline const engine::Color kBuildColor{0.58f, 0.25f, 0.85f, 1.f};
    static inline const engine::Color kInactiveColor{0.3f, 0.32f, 0.36f, 1.f};
    static inline const engine::Color kAdColor = UI::Palette::kAccent;
    static inline const engine::Color kCollectColor{0.2f, 0.62f, 0.3f, 1.f};
    static inline const engine::Color kGemColor{0.85f, 0.45f, 1.f, 1.f};
    static inline const engine::Color kXpColor{0.35f, 0.8f, 1.f, 1.f};

    struct Frame {
        engine::GameObject* panel = nullptr;
        engine::ui::Text* title = nullptr;
        engine::ui::Button* closeButton = nullptr;
    };
    // "Panel" with "Title" and "CloseButton".
    static Frame BuildFrame(engine::GameObject& root, engine::Vec2 panelSize);

    struct Stat {
        engine::GameObject* object = nullptr;
        engine::ui::Text* value = nullptr;
    };
    // `name` holding an icon, a caption and "Value".
    static Stat BuildStat(engine::Transform& parent, const char* name, const char* caption, const char* icon,
                          engine::Vec2 at);

    struct AdButton {
        engine::ui::Button* button = nullptr;
        engine::ui::Text* label = nullptr;
    };
    // An advertisement button of `size` at `at`: the video camera on its left, `label` beside it.
    static AdButton BuildAdButton(engine::Transform& parent, const char* name, const char* label,
                                  int fontSize, engine::Vec2 size, engine::Vec2 at);
};

} // namespace UI
