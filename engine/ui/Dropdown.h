#pragma once
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace engine::ui {

// A choice among options: a click opens the list of options over the whole canvas ("Dropdown List",
// one child "Item <index>" per option, above a full-screen "Blocker" that closes it); a click on an
// item chooses it.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        const Sprite* image = nullptr;
    };

    Event<int> onValueChanged;
    std::vector<OptionData> options;
    // Shows the chosen option's text and picture.
    Ref<Text> captionText;
    Ref<Image> captionImage;
    // Look of the list's items (the dropdown's own height when 0).
    float itemHeight = 0.f;
    int itemFontSize = 24;
    Color itemColor{0.95f, 0.95f, 0.95f, 1.f};
    Color itemTextColor{0.1f, 0.1f, 0.1f, 1.f};

    int Value() const { return _value; }
    void SetValue(int index) { Set(index, true); }
    void SetValueWithoutNotify(int index) { Set(index, false); }
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const;
    GameObject* List() const { return _list.Get(); }

    void Start() override { RefreshShownValue(); }
    void OnDisable() override;
    void OnPointerClick(PointerEventData& e) override;

private:
    void Set(int index, bool notify);

    int _value = 0;
    Ref<GameObject> _list;
    Ref<GameObject> _blocker;
};

} // namespace engine::ui
