#pragma once
#include "engine/ui/Selectable.h"

#include <vector>

namespace engine::ui {

class ToggleGroup;

// An on/off switch: a click flips it. Its `graphic` (the check mark) is shown only while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;
    Ref<Graphic> graphic;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    // Toggles of a group are exclusive: turning one on turns the others off.
    void SetGroup(ToggleGroup* group);
    ToggleGroup* Group() const { return _group.Get(); }

    void Start() override;
    void OnDestroy() override;
    void OnPointerClick(PointerEventData& e) override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool _isOn = true;
    Ref<ToggleGroup> _group;
};

class ToggleGroup : public Component {
public:
    // Whether clicking the toggle that is on may leave none on.
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    const std::vector<Ref<Toggle>>& Toggles() const { return _toggles; }

private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    void NotifyOn(Toggle* toggle, bool notify);

    std::vector<Ref<Toggle>> _toggles;
};

} // namespace engine::ui
