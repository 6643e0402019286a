/*
 * Folds the canvas groups from an object up through its parents into one opacity and two switches,
 * and fades a group's opacity with a tween.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/tween/Tweens.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

void GroupState::Add(const CanvasGroup& group) {
    alpha *= group.alpha;
    interactable = interactable && group.interactable;
    blocksRaycasts = blocksRaycasts && group.blocksRaycasts;
}

GroupState EffectiveGroupState(const GameObject& object) {
    GroupState state;
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        const GameObject& go = t->gameObject();
        // Most objects up a UI chain carry no group, and the rest one: the remembered lookup knows.
        bool stop = false;
        go.ForEachComponent<CanvasGroup>([&](const CanvasGroup& g) {
            // A disabled group counts for nothing, not even its ignoreParentGroups.
            if (!g.Enabled())
                return;
            state.Add(g);
            // The walk stops only after this object's other groups are taken in, since the flag
            // cuts off parents, not groups on the same object.
            stop = stop || g.ignoreParentGroups;
        });
        if (stop)
            break;
    }
    return state;
}

Tween FadeGroup(CanvasGroup& group, float to, float duration) {
    CanvasGroup* g = &group;
    return Tweens::To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to, duration)
        .SetLink(group)
        .SetTarget(g);
}

} // namespace engine::ui
