/*
 * Keeps a chosen index into a public option list and, while open, a temporary list built under the
 * root canvas. A click toggles between Show and Hide. A click on an item goes through Set, which
 * clamps the index, redraws the caption and notifies, and then through Hide, which destroys the
 * list and its blocker. The references to those two objects are the whole open state, so Hide can
 * be called at any time.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui {
namespace {

GameObject* MakeRectObject(Engine& engine, const std::string& name, Transform* parent) {
    GameObject* go = engine.CreateGameObject(name, parent);
    go->AddComponent<RectTransform>();
    return go;
}

} // namespace

// Appends to the existing options and leaves the chosen index alone; with an empty list and index
// 0, the first added text becomes the caption.
void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts)
        options.push_back({t, nullptr});
    RefreshShownValue();
}

// The index goes back to 0 without notifying, even when another option was chosen.
void Dropdown::ClearOptions() {
    options.clear();
    _value = 0;
    RefreshShownValue();
}

// Out-of-range indexes are clamped: with three options, 7 becomes 2 and -1 becomes 0. The caption
// is redrawn even when the index stays the same, since the option's text may have changed, but
// listeners hear only real changes.
void Dropdown::Set(int index, bool notify) {
    if (options.empty())
        index = 0;
    else
        index = std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    const bool changed = index != _value;
    _value = index;
    RefreshShownValue();
    if (changed && notify)
        onValueChanged.Invoke(_value);
}

void Dropdown::RefreshShownValue() {
    // The options are public and can shrink behind the index, so it is checked here; out of range
    // shows an empty caption and no picture.
    const OptionData* option = _value >= 0 && _value < static_cast<int>(options.size())
                                   ? &options[static_cast<size_t>(_value)]
                                   : nullptr;
    if (Text* caption = captionText.Get())
        caption->text = option ? option->text : std::string();
    if (Image* image = captionImage.Get()) {
        image->sprite = option ? option->image : nullptr;
        image->SetEnabled(image->sprite != nullptr);
    }
}

// A list already being destroyed counts as closed.
bool Dropdown::IsExpanded() const {
    GameObject* list = _list.Get();
    return list && !list->IsDestroying();
}

void Dropdown::Show() {
    if (IsExpanded() || !IsInteractable())
        return;
    RectTransform* self = RectOf(gameObject());
    Canvas* canvas = self ? self->RootCanvas() : nullptr;
    RectTransform* root = canvas ? RectOf(canvas->gameObject()) : nullptr;
    if (!root)
        return;
    Engine& e = engine();
    e.Construct([&] {
        GameObject* blocker = MakeRectObject(e, "Blocker", &root->transform());
        RectOf(*blocker)->Stretch();
        auto* shade = blocker->AddComponent<Image>();
        shade->color = Colors::Clear;
        blocker->AddComponent<Button>()->onClick.AddListener(LifeToken(), [this] { Hide(); });
        _blocker = Ref<GameObject>(blocker);

        // The list opens below the dropdown, or above it when there is no room below.
        const float scale = canvas->ScaleFactor();
        const Rect own = self->ScreenRect();
        // ScreenRect is in pixels while the list is laid out in canvas units, hence the division:
        // 140 pixels at scale 2 give rows of 70.
        const float rowHeight = itemHeight > 0.f ? itemHeight : own.height / scale;
        const float listHeight = rowHeight * static_cast<float>(options.size());
        // Above is used only when the list fits there and not below. With the bottom edge at 300,
        // the top at 370 and a list 350 pixels high, it opens above on a 1080-pixel screen; if
        // neither side fits, it opens below.
        const bool below = own.YMin() - listHeight * scale >= 0.f ||
                           own.YMax() + listHeight * scale > canvas->ScreenSize().y;
        GameObject* list = MakeRectObject(e, "Dropdown List", &root->transform());
        RectTransform* listRect = RectOf(*list);
        const Vec2 corner =
            canvas->ScreenToCanvas(below ? Vec2(own.XMin(), own.YMin()) : Vec2(own.XMin(), own.YMax()));
        // The pivot is the list's top left corner when opening below and its bottom left when
        // above, so it grows away from the dropdown.
        listRect->Place(Vec2(0.5f), below ? Vec2(0.f, 1.f) : Vec2(0.f, 0.f), corner,
                        Vec2(own.width / scale, listHeight));
        list->AddComponent<Image>()->color = itemColor;
        auto* layout = list->AddComponent<VerticalLayoutGroup>();
        layout->childControlWidth = layout->childControlHeight = true;
        layout->childForceExpandWidth = true;
        layout->childForceExpandHeight = false;
        for (size_t i = 0; i < options.size(); ++i) {
            GameObject* item = MakeRectObject(e, "Item " + std::to_string(i), &listRect->transform());
            auto* element = item->AddComponent<LayoutElement>();
            element->preferredHeight = rowHeight;
            auto* background = item->AddComponent<Image>();
            background->color =
                static_cast<int>(i) == _value ? itemColor * Color(0.8f, 0.85f, 1.f, 1.f) : itemColor;
            const int index = static_cast<int>(i);
            // The value is set before hiding, so onValueChanged listeners still see the list
            // expanded.
            item->AddComponent<Button>()->onClick.AddListener(LifeToken(), [this, index] {
                SetValue(index);
                Hide();
            });
            GameObject* label = MakeRectObject(e, "Item Label", &item->transform());
            RectOf(*label)->Stretch(Vec2(12.f, 0.f), Vec2(-12.f, 0.f));
            auto* text = label->AddComponent<Text>();
            text->text = options[i].text;
            text->fontSize = itemFontSize;
            text->color = itemTextColor;
            text->alignment = TextAnchor::MiddleLeft;
            // The label covers its item, so it must let touches through to the item's button.
            text->raycastTarget = false;
        }
        _list = Ref<GameObject>(list);
    });
}

void Dropdown::Hide() {
    if (GameObject* list = _list.Get())
        engine().Destroy(list);
    if (GameObject* blocker = _blocker.Get())
        engine().Destroy(blocker);
    _list.Reset();
    _blocker.Reset();
}

// The list hangs under the root canvas, not under the dropdown, so it has to be closed explicitly.
void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsInteractable())
        return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

} // namespace engine::ui
