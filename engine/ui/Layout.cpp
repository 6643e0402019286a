/*
 * Works out how much room elements ask for and places them. Sizes are gathered upward:
 * GetLayoutSizes asks a group's Needs, which in turn asks about the children whose size the group
 * controls. Positions go downward: an ApplyLayout divides its rectangle's current size and places
 * the children through SetChildAlongAxis, so that size must be settled first. Both directions take
 * their children from LayoutChildren, which keeps the measured set and the placed set the same.
 */
#include "engine/ui/Layout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

// The remembered lookups answer for the usual child with neither, without a list or a cast.
const LayoutElement* ElementOf(const GameObject& go) {
    const LayoutElement* first = nullptr;
    // The first enabled element wins; further ones on the same object have no effect.
    go.ForEachComponent<LayoutElement>([&first](const LayoutElement& e) {
        if (!first && e.Enabled())
            first = &e;
    });
    return first;
}

// Collects the children that take part in layout, in hierarchy order or reversed. Needs can ask
// for the plain order whatever the group's setting, since its sums and maxima do not depend on
// order.
std::vector<RectTransform*> LayoutChildren(const Component& group, bool reverse) {
    std::vector<RectTransform*> out;
    for (Transform* child : group.transform().Children()) {
        GameObject& go = child->gameObject();
        if (!go.ActiveSelf() || go.IsDestroying())
            continue;
        RectTransform* rect = RectOf(go);
        if (!rect)
            continue;
        if (const LayoutElement* e = ElementOf(go); e && e->ignoreLayout)
            continue;
        out.push_back(rect);
    }
    if (reverse)
        std::reverse(out.begin(), out.end());
    return out;
}

// Places a child on one axis, measured from the parent's left edge (axis 0) or top edge (axis 1).
void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // The last argument is the pivot's offset from the anchored edge. Across, pos 10, size 100 and
    // pivot 0.5 give 60. Vertically the anchor is the top and y points up, so the distance is
    // negated and the pivot is counted from the top: pos 10, size 40 and pivot 0.25 give -10 - 30
    // = -40.
    child.PlaceOnAxis(axis, axis == 0 ? 0.f : 1.f, size,
                      axis == 0 ? pos + size * child.Pivot().x : -pos - size * (1.f - child.Pivot().y));
}

// Child sizes as the group uses them on an axis: a child whose size the group does not control counts
// with its current size, worked out from the group's own size `parentSize` (the child's parent is the group).
LayoutSizes ChildSizes(RectTransform& child, int axis, bool control, bool forceExpand, Vec2 parentSize) {
    LayoutSizes s;
    if (control) {
        s = GetLayoutSizes(child, axis);
    } else {
        // Equal minimum and preferred sizes keep such a child from being shrunk when room is
        // short.
        s.min = s.preferred = child.SizeIn(parentSize)[axis];
        s.flexible = 0.f;
    }
    // Raises the weight to at least 1 but keeps a larger one, so a child with flexible 3 still
    // gets three times the share of a plain one.
    if (forceExpand)
        s.flexible = std::max(s.flexible, 1.f);
    return s;
}

// Gives 0 for the start of the axis and 1 for its end. The vertical fraction is flipped because
// positions here are measured from the top: an f.y of 1 becomes 0.
float AlignAlong(TextAnchor alignment, int axis) {
    const Vec2 f = AnchorFraction(alignment);
    return axis == 0 ? f.x : 1.f - f.y;
}

} // namespace

// Takes the sizes from one source, the first enabled group, else the text, else the image, and
// then lets a LayoutElement replace them value by value.
LayoutSizes GetLayoutSizes(const RectTransform& rect, int axis) {
    const GameObject& go = rect.gameObject();
    LayoutSizes s;
    const LayoutGroup* group = nullptr;
    go.ForEachComponent<LayoutGroup>([&group](const LayoutGroup& g) {
        if (g.Enabled() && !group)
            group = &g;
    });
    if (group) {
        s = group->Needs(axis);
    } else if (const Text* text = go.GetComponent<Text>(); text && text->Enabled()) {
        // The height is asked for at the rectangle's current width, so axis 1 gives the right
        // answer only once the width has been set.
        s.preferred = axis == 0 ? text->PreferredWidth() : text->PreferredHeight(rect.Size().x);
    } else if (const Image* image = go.GetComponent<Image>(); image && image->Enabled()) {
        s.preferred = image->PreferredSize()[axis];
    }
    if (const LayoutElement* e = ElementOf(go)) {
        const float min = axis == 0 ? e->minWidth : e->minHeight;
        const float preferred = axis == 0 ? e->preferredWidth : e->preferredHeight;
        const float flexible = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        // Zero is a real override here; only a negative value leaves the measured size in place.
        if (min >= 0.f)
            s.min = min;
        if (preferred >= 0.f)
            s.preferred = preferred;
        if (flexible >= 0.f)
            s.flexible = flexible;
    }
    // A minimum of 50 on a sprite 30 wide makes the preferred width 50. ApplyLayout relies on this
    // order, because std::clamp requires its lower bound not to exceed the upper one.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::Needs(int axis) const {
    const bool main = axis == (_vertical ? 1 : 0);
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    LayoutSizes total;
    int n = 0;
    // The children's parent is this group's element: its size, for children whose size is their own.
    const RectTransform* self = control ? nullptr : RectOf(gameObject());
    const Vec2 size = self ? self->Size() : Vec2(0.f);
    for (RectTransform* child : LayoutChildren(*this, false)) {
        const LayoutSizes s = ChildSizes(*child, axis, control, expand, size);
        // Along the group's direction the children add up; across it the largest decides. Two
        // children preferring 40 and 60, with spacing 10 and padding 5 on every side, need 120
        // along and, if those were their cross sizes, 70 across.
        if (main) {
            total.min += s.min;
            total.preferred += s.preferred;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min);
            total.preferred = std::max(total.preferred, s.preferred);
            total.flexible = std::max(total.flexible, s.flexible);
        }
        ++n;
    }
    const float gaps = main && n > 1 ? spacing * static_cast<float>(n - 1) : 0.f;
    // Padding and gaps are lengths, so they join the minimum and preferred sizes but not flexible,
    // which is a weight.
    total.min += pad + gaps;
    total.preferred += pad + gaps;
    return total;
}

// Treats the axes separately. Across the group each child is fitted on its own; along it the
// totals must be known first, so one loop measures, a second shares out the room and a third
// places.
void HorizontalOrVerticalLayoutGroup::ApplyLayout() {
    RectTransform* self = RectOf(gameObject());
    if (!self)
        return;
    const auto children = LayoutChildren(*this, reverseArrangement);
    if (children.empty())
        return;
    const Vec2 size = self->Size();
    for (int axis = 0; axis < 2; ++axis) {
        const bool main = axis == (_vertical ? 1 : 0);
        const bool control = axis == 0 ? childControlWidth : childControlHeight;
        const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
        const float padStart = axis == 0 ? padding.left : padding.top;
        const float padEnd = axis == 0 ? padding.right : padding.bottom;
        const float inner = size[axis] - padStart - padEnd;
        const float align = AlignAlong(childAlignment, axis);
        if (!main) {
            for (RectTransform* child : children) {
                const LayoutSizes s = ChildSizes(*child, axis, control, expand, size);
                // A flexible child fills the inner size; another takes its preferred size, cut to
                // what fits but not below its minimum. With minimum 20 and preferred 60, an inner
                // size of 100 gives 60, 40 gives 40 and 10 gives 20.
                const float childSize = !control         ? child->SizeIn(size)[axis]
                                        : s.flexible > 0 ? std::max(inner, s.min)
                                                         : std::clamp(inner, s.min, s.preferred);
                // When the child is larger than the inner size the difference is negative, so a
                // centred child sticks out equally on both sides.
                SetChildAlongAxis(*child, axis, padStart + (inner - childSize) * align, childSize);
            }
            continue;
        }
        std::vector<LayoutSizes> sizes;
        float totalMin = 0.f, totalPreferred = 0.f, totalFlexible = 0.f;
        for (RectTransform* child : children) {
            sizes.push_back(ChildSizes(*child, axis, control, expand, size));
            totalMin += sizes.back().min;
            totalPreferred += sizes.back().preferred;
            totalFlexible += sizes.back().flexible;
        }
        // The early return on an empty list keeps this unsigned subtraction from wrapping.
        const float gaps = spacing * static_cast<float>(children.size() - 1);
        const float room = inner - gaps;
        // Below the preferred total the children shrink towards their minimum; above it the spare room
        // goes to the flexible ones.
        const float t =
            totalPreferred > totalMin ? Clamp01((room - totalMin) / (totalPreferred - totalMin)) : 1.f;
        const float spare = std::max(0.f, room - totalPreferred);
        std::vector<float> childSize(children.size()), slot(children.size());
        float used = gaps;
        for (size_t i = 0; i < children.size(); ++i) {
            const LayoutSizes& s = sizes[i];
            // Spare room is split by weight: 60 spare with flexible 1 and 2 gives 20 and 40.
            const float share = totalFlexible > 0.f ? spare * s.flexible / totalFlexible : 0.f;
            if (control) {
                // Two children with minimum 20 and preferred 50 in a room of 70 get t = (70 - 40)
                // / (100 - 40) = 0.5, hence 35 each. Below the total minimum t is 0, so they keep
                // their minimum and overflow.
                childSize[i] = (room < totalPreferred ? Lerp(s.min, s.preferred, t) : s.preferred) + share;
                slot[i] = childSize[i];
            } else {
                // The share widens the slot and not the child, which is then aligned inside it.
                childSize[i] = s.preferred;
                slot[i] = s.preferred + share;
            }
            used += slot[i];
        }
        // Alignment moves the whole row only when room is left over, which a flexible child would
        // have used up. An overflowing row starts at the leading padding whatever the alignment.
        float pos = padStart + std::max(0.f, inner - used) * align;
        for (size_t i = 0; i < children.size(); ++i) {
            SetChildAlongAxis(*children[i], axis, pos + (slot[i] - childSize[i]) * align, childSize[i]);
            pos += slot[i] + spacing;
        }
    }
}

namespace {

struct GridShape {
    int columns = 1;
    int rows = 1;
};

// Counts at least one child, so columns and rows are at least 1 and the divisions are valid.
// `width` matters only to the Flexible constraint.
GridShape ShapeFor(const GridLayoutGroup& g, int count, float width) {
    GridShape shape;
    const int n = std::max(count, 1);
    switch (g.constraint) {
    case GridLayoutGroup::Constraint::FixedColumnCount:
        shape.columns = std::max(1, g.constraintCount);
        break;
    case GridLayoutGroup::Constraint::FixedRowCount:
        // Rounds up, which makes the row count an upper limit: 5 children in 4 rows give 2
        // columns, and so 3 rows.
        shape.columns = (n + std::max(1, g.constraintCount) - 1) / std::max(1, g.constraintCount);
        break;
    case GridLayoutGroup::Constraint::Flexible: {
        // A row has one gap fewer than it has cells, so one spacing is added before dividing:
        // inner 320, cells of 100 and spacing 10 give 330 / 110 = 3. The small addition keeps
        // rounding error from losing a column that fits exactly.
        const float inner = width - g.padding.left - g.padding.right;
        const float step = g.cellSize.x + g.spacing.x;
        shape.columns =
            step > 0.f ? std::max(1, static_cast<int>(std::floor((inner + g.spacing.x + 1e-3f) / step))) : 1;
        break;
    }
    }
    // Columns that would stay empty are dropped, so the alignment works on the width really used.
    shape.columns = std::min(shape.columns, n);
    shape.rows = (n + shape.columns - 1) / shape.columns;
    return shape;
}

} // namespace

LayoutSizes GridLayoutGroup::Needs(int axis) const {
    const int n = static_cast<int>(LayoutChildren(*this, false).size());
    GridShape shape;
    if (constraint == Constraint::Flexible) {
        // Without a column count the group asks for a square-ish block.
        shape.columns =
            std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(std::max(n, 1))))));
        shape.rows = (std::max(n, 1) + shape.columns - 1) / shape.columns;
    } else {
        // The zero width is not read, since Flexible was handled above.
        shape = ShapeFor(*this, n, 0.f);
    }
    LayoutSizes s;
    if (axis == 0)
        s.preferred = padding.left + padding.right + static_cast<float>(shape.columns) * cellSize.x +
                      static_cast<float>(shape.columns - 1) * spacing.x;
    else
        s.preferred = padding.top + padding.bottom + static_cast<float>(shape.rows) * cellSize.y +
                      static_cast<float>(shape.rows - 1) * spacing.y;
    // Cells have a fixed size, so the grid cannot ask for less than it prefers.
    s.min = s.preferred;
    return s;
}

void GridLayoutGroup::ApplyLayout() {
    RectTransform* self = RectOf(gameObject());
    if (!self)
        return;
    const auto children = LayoutChildren(*this, false);
    if (children.empty())
        return;
    const Vec2 size = self->Size();
    const GridShape shape = ShapeFor(*this, static_cast<int>(children.size()), size.x);
    const Vec2 block(
        static_cast<float>(shape.columns) * cellSize.x + static_cast<float>(shape.columns - 1) * spacing.x,
        static_cast<float>(shape.rows) * cellSize.y + static_cast<float>(shape.rows - 1) * spacing.y);
    const Vec2 inner(size.x - padding.left - padding.right, size.y - padding.top - padding.bottom);
    // The block is aligned as a whole in the padded area; if it is larger, the negative remainder
    // moves it back past the leading padding unless the alignment is 0.
    const Vec2 start(padding.left + (inner.x - block.x) * AlignAlong(childAlignment, 0),
                     padding.top + (inner.y - block.y) * AlignAlong(childAlignment, 1));
    for (size_t i = 0; i < children.size(); ++i) {
        // With 3 columns, child 4 lands in column 1 of row 1.
        const int col = static_cast<int>(i) % shape.columns;
        const int row = static_cast<int>(i) / shape.columns;
        SetChildAlongAxis(*children[i], 0, start.x + static_cast<float>(col) * (cellSize.x + spacing.x),
                          cellSize.x);
        SetChildAlongAxis(*children[i], 1, start.y + static_cast<float>(row) * (cellSize.y + spacing.y),
                          cellSize.y);
    }
}

void ContentSizeFitter::ApplyLayout() {
    RectTransform* self = RectOf(gameObject());
    if (!self)
        return;
    // Width first: a wrapped text's height depends on it.
    for (int axis = 0; axis < 2; ++axis) {
        const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
        if (mode == FitMode::Unconstrained)
            continue;
        // Asks about its own object, so a group on it answers with its children's needs. The
        // result is applied before the next axis is measured.
        const LayoutSizes s = GetLayoutSizes(*self, axis);
        self->SetSizeWithCurrentAnchors(axis, mode == FitMode::MinSize ? s.min : s.preferred);
    }
}

} // namespace engine::ui
