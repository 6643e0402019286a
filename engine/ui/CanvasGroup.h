#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine::ui {

// One opacity and two switches for an element and everything under it. Nested groups multiply their
// alpha and combine their switches, up to a group that ignores its parents.
//  - alpha: opacity of the whole subtree. A subtree whose opacity is 0 is invisible and takes no touches.
//  - interactable: off makes every widget below refuse presses (they still cover what is behind them).
//  - blocksRaycasts: off lets touches pass through the subtree to whatever is behind it.
class CanvasGroup : public Component {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// The combined effect of the groups above (and on) an object.
struct GroupState {
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Takes in the say of one more group (an enabled one).
    void Add(const CanvasGroup& group);
};
GroupState EffectiveGroupState(const GameObject& object);

// Animates the group's opacity to `to` over `duration` seconds (default ease), tied to the group: it
// ends quietly when the group goes, and Tweens::Kill(&group) stops it.
Tween FadeGroup(CanvasGroup& group, float to, float duration);

} // namespace engine::ui
