/*
 * Ties input actions to existing UI buttons and shows the matching key on them. Mark puts the
 * component on a button and can build a small label; FindPressable then searches a window for a
 * button that answers an action, and Press invokes its onClick. CanPress is the shared test for
 * both, so a key is refused wherever the button is inactive, disabled or faded out. Update keeps
 * the label in step with the input service.
 */
#include "UI/Shortcuts/ShortcutButton.h"

#include "Infrastructure/AllServices.h"
#include "MyServices/Input/InputService.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace UI {
namespace {

const engine::Color kHintPlateColor{0.05f, 0.07f, 0.1f, 0.85f};
const engine::Color kHintTextColor{1.f, 0.86f, 0.4f, 1.f};
constexpr engine::Vec2 kHintSize{120.f, 58.f};
constexpr int kHintFontSize = 34;
// Below this opacity a window counts as faded out: a key must not press what the eye cannot see.
constexpr float kVisibleAlpha = 0.05f;

} // namespace

// Marking a button again reuses its component and replaces the action list. An existing label
// stays as it was built, so a later hintAnchor does not move it.
ShortcutButton* ShortcutButton::Mark(engine::ui::Button& button,
                                     std::initializer_list<MyServices::InputAction> actions, bool withHint,
                                     engine::Vec2 hintAnchor) {
    using namespace engine::ui;
    engine::GameObject& go = button.gameObject();
    auto* shortcut = go.GetComponent<ShortcutButton>();
    if (!shortcut)
        shortcut = go.AddComponent<ShortcutButton>();
    shortcut->actions.assign(actions.begin(), actions.end());
    if (withHint && !shortcut->hintPlate) {
        Image* plate =
            Controls::Picture(go.transform(), "KeyHint", "shape/rounded", kHintPlateColor, kHintSize);
        // The plate and its text lie over the button, so neither may catch the taps meant for it.
        plate->raycastTarget = false;
        RectOf(*plate)->Place(hintAnchor, {0.5f, 0.5f}, engine::Vec2(0.f), kHintSize);
        Text* text = Controls::Label(plate->transform(), "Key", "", kHintFontSize, TextAnchor::MiddleCenter,
                                     kHintSize);
        text->color = kHintTextColor;
        text->fontStyle = Text::FontStyle::Bold;
        text->raycastTarget = false;
        RectOf(*text)->Stretch();
        // Hidden until Update has a key to show. Update runs on the button rather than on the
        // plate, so it can switch the plate back on.
        plate->gameObject().SetActive(false);
        shortcut->hintPlate = &plate->gameObject();
        shortcut->hintText = text;
    }
    return shortcut;
}

bool ShortcutButton::Answers(MyServices::InputAction action) const {
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

// A button that answers the action but cannot be pressed does not end the search; a later one in
// the subtree may still be found.
ShortcutButton* ShortcutButton::FindPressable(const engine::GameObject& root,
                                              MyServices::InputAction action) {
    for (ShortcutButton* shortcut : root.GetComponentsInChildren<ShortcutButton>())
        if (shortcut->Answers(action) && shortcut->CanPress())
            return shortcut;
    return nullptr;
}

engine::ui::Button* ShortcutButton::Button() const {
    return gameObject().GetComponent<engine::ui::Button>();
}

bool ShortcutButton::CanPress() const {
    const engine::ui::Button* button = Button();
    if (!button || !gameObject().ActiveInHierarchy() || !button->IsInteractable())
        return false;
    // The button's own state is not enough, because canvas groups can disable or fade it too. At a
    // group alpha of 0.04 the press is refused; at 0.05 it goes through.
    const engine::ui::GroupState group = engine::ui::EffectiveGroupState(gameObject());
    return group.interactable && group.blocksRaycasts && group.alpha >= kVisibleAlpha;
}

// Checks again by itself, so it may be called without asking CanPress first. True means onClick
// was invoked, which tells a caller to look no further.
bool ShortcutButton::Press() {
    if (!CanPress())
        return false;
    Button()->onClick.Invoke();
    return true;
}

void ShortcutButton::Update() {
    if (!hintPlate || !hintText)
        return;
    auto* input = Infrastructure::AllServices::Container().Single<MyServices::InputService>();
    // Without an input service or any action the text is empty, and an empty text hides the plate.
    const std::string hint =
        input && !actions.empty() ? input->ActionHintText(actions.front()) : std::string();
    const bool show = !hint.empty();
    // Text and visibility are written only when they differ, so an unchanged label is left alone
    // from frame to frame.
    if (show && hintText->text != hint)
        hintText->text = hint;
    if (hintPlate->ActiveSelf() != show)
        hintPlate->SetActive(show);
}

} // namespace UI
