/*
 * Keeps a list of rectangles and reflects them whenever the handedness setting differs from the
 * side they are on. Start subscribes to the setting and applies its present value.
 */
#include "UI/Misc/HandedLayout.h"

#include "Infrastructure/AllServices.h"
#include "MyServices/Settings/PlayerSettingsService.h"
#include "engine/ui/RectTransform.h"

namespace UI {

void HandedLayout::Add(engine::ui::RectTransform* rect) {
    if (!rect)
        return;
    // A rectangle added late is brought to the current side first, so that the next switch flips
    // it together with the others. Adding one twice would flip it twice per switch, back to where
    // it was.
    if (_mirrored)
        Mirror(*rect);
    _rects.emplace_back(rect);
}

void HandedLayout::Start() {
    auto* settings = Infrastructure::AllServices::Container().Single<MyServices::PlayerSettingsService>();
    if (!settings)
        return;
    // Guards against a second subscription if Start runs again.
    if (!_listening) {
        _listening = true;
        settings->changed.AddListener(LifeToken(), [this, settings] { SetMirrored(settings->LeftHanded()); });
    }
    SetMirrored(settings->LeftHanded());
}

void HandedLayout::SetMirrored(bool mirrored) {
    // Mirroring is its own inverse, so repeating it for an unchanged side would undo it.
    if (mirrored == _mirrored)
        return;
    _mirrored = mirrored;
    for (auto& ref : _rects)
        if (engine::ui::RectTransform* rect = ref.Get())
            Mirror(*rect);
}

void HandedLayout::Mirror(engine::ui::RectTransform& rect) {
    const engine::Vec2 min = rect.AnchorMin();
    const engine::Vec2 max = rect.AnchorMax();
    const engine::Vec2 pivot = rect.Pivot();
    const engine::Vec2 position = rect.AnchoredPosition();
    // The edges swap roles to keep min below max: anchors from 0.75 to 1 become 0 to 0.25. A pivot
    // of 1 becomes 0 and an offset of -30 becomes 30.
    rect.SetAnchors({1.f - max.x, min.y}, {1.f - min.x, max.y});
    rect.SetPivot({1.f - pivot.x, pivot.y});
    rect.SetAnchoredPosition({-position.x, position.y});
}

} // namespace UI
