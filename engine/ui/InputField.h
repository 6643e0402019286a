#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine::ui {

// A one-line text entry. A click focuses it; while focused it takes the frame's typed text (an erase
// removes the last character, a submit ends the edit); pressing elsewhere ends the edit too.
class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType {
        Standard,
        Autocorrected,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin
    };

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Ref<Text> textComponent;
    // Shown while the text is empty.
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    // 0 for no limit; counts characters, not bytes.
    int characterLimit = 0;

    const std::string& GetText() const { return _text; }
    // Sets the text as given, after the content type's filter and the limit.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    bool IsFocused() const { return _focused; }
    // Focused now, or let go in this very frame (an Enter that submitted it): keys belong to the typing.
    bool TookKeysThisFrame() const;
    void ActivateInputField();
    void DeactivateInputField();
    // Whether `c` may be added to `text` under the content type.
    bool Accepts(const std::u32string& text, char32_t c) const;

    void Start() override { RefreshShown(); }
    void Update() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& e) override;
    void OnDeselect() override;

private:
    std::string Filter(const std::string& text) const;
    void Assign(const std::string& text, bool notify);
    void RefreshShown();

    std::string _text;
    bool _focused = false;
    int64_t _releasedFrame = -1;
};

const char* ToString(InputField::ContentType type);

} // namespace engine::ui
