#pragma once
#include "engine/core/Component.h"
#include "engine/ui/UIRect.h"

namespace engine::ui {

class RectTransform;

// A component that places rectangles during the layout pass: size fitters set their own object's size,
// then layout groups place their children. The pass runs parents before children, so nested groups
// see their final size.
class LayoutController : public Component {
public:
    virtual void ApplyLayout() = 0;
    // Lower runs first on one object: fitters (0) before groups (1).
    virtual int LayoutOrder() const = 0;
};

// Overrides the sizes layout asks of an element; negative values leave them to the element.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1.f;
    float minHeight = -1.f;
    float preferredWidth = -1.f;
    float preferredHeight = -1.f;
    float flexibleWidth = -1.f;
    float flexibleHeight = -1.f;
};

// Sizes layout reads from an element on an axis (0 across, 1 up): a LayoutElement's overrides, else a
// layout group's needs, else the preferred size of its graphic (a sprite's size, a text's extent).
struct LayoutSizes {
    float min = 0.f;
    float preferred = 0.f;
    float flexible = 0.f;
};
LayoutSizes GetLayoutSizes(const RectTransform& rect, int axis);

struct Padding {
    float left = 0.f;
    float right = 0.f;
    float top = 0.f;
    float bottom = 0.f;
};

class LayoutGroup : public LayoutController {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    int LayoutOrder() const override { return 1; }
    // What the group needs on an axis to hold its children.
    virtual LayoutSizes Needs(int axis) const = 0;
};

// Children in a row (horizontal) or a column (vertical, top to bottom).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.f;
    // Controlled children are given their size; the others keep theirs and are only placed.
    bool childControlWidth = false;
    bool childControlHeight = false;
    // Spare room goes to the children (as if each were flexible).
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;

    void ApplyLayout() override;
    LayoutSizes Needs(int axis) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    bool _vertical;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Equal cells filled row by row from the upper-left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vec2 cellSize{100.f, 100.f};
    Vec2 spacing{0.f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void ApplyLayout() override;
    LayoutSizes Needs(int axis) const override;
};

// Sizes its own rectangle to what its content needs.
class ContentSizeFitter : public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void ApplyLayout() override;
    int LayoutOrder() const override { return 0; }
};

} // namespace engine::ui
