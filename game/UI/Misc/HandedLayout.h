#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine::ui {
class RectTransform;
}

namespace UI {

// Swaps chosen widgets of a window between the left and right edges when the player picks the
// left-handed layout: the thumb that fires and the thumb that steers trade places. It follows the
// setting live, so a change made in the pause overlay moves the buttons at once.
class HandedLayout : public engine::Component {
public:
    // The rectangles to mirror; placed as laid out for the right hand.
    void Add(engine::ui::RectTransform* rect);

    void Start() override;
    // Lays the widgets out for the left hand (true) or the right (false).
    void SetMirrored(bool mirrored);
    bool Mirrored() const { return _mirrored; }

    // Reflects a rectangle's anchors, pivot and offset about the vertical centre line of its parent.
    static void Mirror(engine::ui::RectTransform& rect);

private:
    std::vector<engine::Ref<engine::ui::RectTransform>> _rects;
    bool _mirrored = false;
    bool _listening = false;
};

} // namespace UI
