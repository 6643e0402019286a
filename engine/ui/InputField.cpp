/*
 * Turns typed characters into the field's text. Update decodes the frame's input, asks Accepts
 * about the printable characters and hands the result to Assign, which stores it, refreshes the
 * display and raises the change event; text set from code reaches Assign through Filter. The
 * stored text is UTF-8, while editing and counting work on decoded code points. An edit runs from
 * ActivateInputField to DeactivateInputField, which a submit, a deselect, a disable or lost
 * interactability can reach.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Font.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace engine::ui {
namespace {

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
// Everything beyond ASCII counts as a letter, so é passes, and so does a sign such as €.
bool IsLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c > 0x7F;
}

} // namespace

const char* ToString(InputField::ContentType type) {
    switch (type) {
    case InputField::ContentType::Standard:
        return "Standard";
    case InputField::ContentType::Autocorrected:
        return "Autocorrected";
    case InputField::ContentType::IntegerNumber:
        return "IntegerNumber";
    case InputField::ContentType::DecimalNumber:
        return "DecimalNumber";
    case InputField::ContentType::Alphanumeric:
        return "Alphanumeric";
    case InputField::ContentType::Name:
        return "Name";
    case InputField::ContentType::EmailAddress:
        return "EmailAddress";
    case InputField::ContentType::Password:
        return "Password";
    case InputField::ContentType::Pin:
        return "Pin";
    }
    return "?";
}

// Judges `c` as an addition at the end of `text`, so position rules look only at what is already
// there.
bool InputField::Accepts(const std::u32string& text, char32_t c) const {
    if (c < 0x20 || c == 0x7F)
        return false;
    if (characterLimit > 0 && static_cast<int>(text.size()) >= characterLimit)
        return false;
    switch (contentType) {
    case ContentType::Standard:
    case ContentType::Autocorrected:
    case ContentType::Password:
        return true;
    case ContentType::IntegerNumber:
        return IsDigit(c) || (c == U'-' && text.empty());
    // A sign must come first and a second point is refused: "1.5.2" filters to "1.52". A lone "-"
    // passes, so the text need not be a complete number.
    case ContentType::DecimalNumber:
        return IsDigit(c) || (c == U'-' && text.empty()) ||
               (c == U'.' && text.find(U'.') == std::u32string::npos);
    case ContentType::Pin:
        return IsDigit(c);
    case ContentType::Alphanumeric:
        return IsDigit(c) || IsLetter(c);
    // A space needs a non-space before it, which drops leading and doubled spaces.
    case ContentType::Name:
        return IsLetter(c) || (c == U' ' && !text.empty() && text.back() != U' ') || c == U'\'';
    case ContentType::EmailAddress:
        return IsDigit(c) || IsLetter(c) ||
               std::u32string_view(U"!#$%&'*+-/=?^_`{|}~.@").find(c) != std::u32string_view::npos;
    }
    return true;
}

std::string InputField::Filter(const std::string& text) const {
    std::u32string out;
    // Each character is tested against what was kept so far, not the raw text: "a-5" as an integer
    // gives "-5", because the refused letter leaves `out` empty.
    for (char32_t c : DecodeUtf8(text))
        if (Accepts(out, c))
            out.push_back(c);
    return EncodeUtf8(out);
}

void InputField::SetText(const std::string& text) {
    Assign(Filter(text), true);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    Assign(Filter(text), false);
}

void InputField::Assign(const std::string& text, bool notify) {
    const bool changed = text != _text;
    _text = text;
    RefreshShown();
    // Raised last, so listeners find the text and the display already updated.
    if (changed && notify)
        onValueChanged.Invoke(_text);
}

void InputField::RefreshShown() {
    if (Text* t = textComponent.Get()) {
        // One asterisk per code point: é takes two bytes but shows one.
        if (contentType == ContentType::Password || contentType == ContentType::Pin)
            t->text = std::string(DecodeUtf8(_text).size(), '*');
        else
            t->text = _text;
        // Typed text is shown as typed, never read as tags.
        t->richText = false;
    }
    if (Graphic* p = placeholder.Get())
        p->SetEnabled(_text.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable())
        return;
    _focused = true;
    UISystem::Of(engine()).SetSelectedObject(&gameObject());
}

void InputField::DeactivateInputField() {
    // Makes repeated calls harmless: a deselect followed by a disable raises onEndEdit once.
    if (!_focused)
        return;
    _focused = false;
    _releasedFrame = engine().time().frameCount;
    onEndEdit.Invoke(_text);
}

bool InputField::TookKeysThisFrame() const {
    return _focused || _releasedFrame == engine().time().frameCount;
}

void InputField::Update() {
    if (!_focused)
        return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    const std::string& typed = Input::Of(engine()).InputString();
    if (typed.empty())
        return;
    std::u32string current = DecodeUtf8(_text);
    bool submit = false;
    for (char32_t c : DecodeUtf8(typed)) {
        if (c == U'\b') {
            if (!current.empty())
                current.pop_back();
        } else if (c == U'\n' || c == U'\r') {
            // Whatever follows the line break in this frame's input is dropped.
            submit = true;
            break;
        } else if (Accepts(current, c)) {
            current.push_back(c);
        }
    }
    // One call for the whole frame gives at most one change event, and it comes before the submit
    // so that onEndEdit receives the final text.
    Assign(EncodeUtf8(current), true);
    if (submit)
        DeactivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

} // namespace engine::ui
