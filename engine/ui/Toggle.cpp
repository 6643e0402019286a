/*
 * Switches toggles and keeps the toggles of a group exclusive. Clicks and both setters go through
 * Set, which may refuse to turn off a group's last toggle, then stores the state, updates the
 * graphic, lets the group turn the others off, and finally tells the listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (ToggleGroup* g = _group.Get(); g && !on && _isOn && !g->allowSwitchOff) {
        // The last toggle of a group stays on unless the group allows none.
        bool other = false;
        for (Toggle* t : g->ActiveToggles())
            other = other || t != this;
        if (!other)
            return;
    }
    if (_isOn == on) {
        // Applied even without a change, so a graphic assigned later can be brought in line with
        // the state.
        ShowGraphic();
        return;
    }
    // Stored before the group is told. When B replaces A, A's own Set looks for another active
    // toggle, finds B already on, and so may turn off.
    _isOn = on;
    ShowGraphic();
    if (on)
        if (ToggleGroup* g = _group.Get())
            g->NotifyOn(this, notify);
    if (notify)
        onValueChanged.Invoke(_isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get())
        g->SetEnabled(_isOn);
}

// A toggle that is on when it joins wins over the group's current one, whose listeners are
// notified. Null just leaves the old group.
void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get())
        old->Unregister(this);
    _group = Ref<ToggleGroup>(group);
    if (group) {
        group->Register(this);
        if (_isOn)
            group->NotifyOn(this, true);
    }
}

void Toggle::Start() {
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = _group.Get())
        g->Unregister(this);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable())
        return;
    SetIsOn(!_isOn);
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& t : _toggles)
        if (t && t->IsOn())
            out.push_back(t.Get());
    return out;
}

void ToggleGroup::Register(Toggle* toggle) {
    for (auto& t : _toggles)
        if (t.Get() == toggle)
            return;
    _toggles.emplace_back(toggle);
}

// Clears out entries whose toggle is gone along with the given one.
void ToggleGroup::Unregister(Toggle* toggle) {
    std::erase_if(_toggles, [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

void ToggleGroup::NotifyOn(Toggle* toggle, bool notify) {
    for (auto& t : _toggles) {
        Toggle* other = t.Get();
        if (!other || other == toggle || !other->IsOn())
            continue;
        if (notify)
            other->SetIsOn(false);
        else
            other->SetIsOnWithoutNotify(false);
    }
}

} // namespace engine::ui
