/*
 * Measures and places the children of layout groups one axis at a time, axis 0 being horizontal
 * and axis 1 vertical. LayoutChildren picks the children, Calculate turns their needs into the
 * group's own, and Arrange writes each child's inset and size through SetChildAlongAxis. The child
 * list and the size list run in parallel, so both must keep the same order. For a flexible grid
 * the width has to be settled before the vertical needs are calculated, because the row count is
 * read from the group's current width. No result is kept between calls.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

bool IgnoresLayout(const GameObject& go) {
    for (const Component* c : go.Components()) {
        const auto* e = ComponentCast<LayoutElement>(c);
        // An object may carry several elements; one that is enabled, not destroyed and has the
        // flag set is enough.
        if (e && !e->IsDestroyed() && e->IsEnabled() && e->ignoreLayout) return true;
    }
    return false;
}

// Builds a fresh list of non-owning pointers on each call, so the result must not outlive the
// children. Children with a plain Transform are left out.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* t : GetTransform().Children()) {
        if (t->IsDestroyed() || !t->GetGameObject().ActiveInHierarchy()) continue;
        auto* rt = ComponentCast<RectTransform>(t);
        if (rt && !IgnoresLayout(t->GetGameObject())) out.push_back(rt);
    }
    return out;
}

// Distance from the left or top edge to the first cell. Padding is added here, so callers pass the
// content size without it. With a width of 200, padding of 10 on both sides and content of 100,
// the surplus is 80; a fraction of 0.5 gives 10 + 40 = 50. Content larger than the group makes the
// surplus negative, and any fraction above 0 then pulls the start back past the padding.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    const RectTransform* rt = OwnRect();
    const float available = rt ? rt->Size()[axis] : 0.0f;
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * AnchorFraction(childAlignment, axis);
}

// Vertical positions count downwards from the top edge, although screen space is y up. The call
// also moves the child's anchors on this axis to that edge.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::LEFT : RectTransform::Edge::TOP, pos, size);
}

// Keeps the child's size delta as its size, which is what it means once both anchors sit on one
// edge.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, child.sizeDelta[axis]);
}

// Gives the three needs the group works with. A child whose size is not controlled counts as
// rigid: its size delta serves as both min and preferred, so shrinking the group does not squeeze
// its cell.
void HorizontalOrVerticalLayoutGroup::ChildSizes(int axis, RectTransform& child, const LayoutSizes& asked, float& min,
                                                 float& preferred, float& flexible) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    if (!control) {
        min = child.sizeDelta[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        min = asked.min;
        // Preferred never drops below min, which the interpolation in Arrange relies on.
        preferred = std::max(asked.preferred, asked.min);
        flexible = asked.flexible;
    }
    // Force expand gives each child a share of at least 1. For an uncontrolled child the share
    // widens its cell, not the child itself.
    if (expand) flexible = std::max(flexible, 1.0f);
}

LayoutSizes HorizontalOrVerticalLayoutGroup::Calculate(int axis, std::span<RectTransform* const> kids,
                                                      std::span<const LayoutSizes> children) {
    const float pad = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    LayoutSizes total{pad, pad, 0.0f};
    // True on the axis across the row or column: vertical for a row, horizontal for a column.
    // There the largest child decides; along the row or column the needs add up.
    const bool alongOther = IsVertical() ^ (axis == 1);
    for (std::size_t i = 0; i < kids.size() && i < children.size(); ++i) {
        float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
        ChildSizes(axis, *kids[i], children[i], min, preferred, flexible);
        if (alongOther) {
            total.min = std::max(min + pad, total.min);
            total.preferred = std::max(preferred + pad, total.preferred);
            total.flexible = std::max(flexible, total.flexible);
        } else {
            total.min += min + spacing;
            total.preferred += preferred + spacing;
            total.flexible += flexible;
        }
    }
    // The loop adds a gap after each child, so the last one is taken off. Three children of 30
    // with spacing 5 and padding 10 in total give 10 + 3 * 35 - 5 = 110.
    if (!alongOther && !kids.empty()) {
        total.min -= spacing;
        total.preferred -= spacing;
    }
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

void HorizontalOrVerticalLayoutGroup::Arrange(int axis, std::span<RectTransform* const> childrenIn,
                                              std::span<const LayoutSizes> sizesIn) {
    // Reversed arrangement walks the same lists from the end.
    const std::size_t count = std::min(childrenIn.size(), sizesIn.size());
    // Turns the visiting order into a list index: with three entries and reversal on, 0, 1, 2
    // become 2, 1, 0. Both lists must go through it, or a child would get another's sizes.
    auto at = [&](std::size_t i) { return reverseArrangement ? count - 1 - i : i; };
    const RectTransform* rt = OwnRect();
    if (!rt) return;
    const float size = rt->Size()[axis];
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float alignment = AnchorFraction(childAlignment, axis);
    const bool alongOther = IsVertical() ^ (axis == 1);
    const float pad = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    if (alongOther) {
        const float inner = size - pad;
        for (std::size_t n = 0; n < count; ++n) {
            RectTransform& child = *childrenIn[at(n)];
            float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
            ChildSizes(axis, child, sizesIn[at(n)], min, preferred, flexible);
            // The inner maxima keep the upper bound at or above min, as std::clamp requires. With
            // size 100, padding 10, min 20 and preferred 50, the inner space is 90: a rigid child
            // gets 50, a flexible one 90. A min above 90 wins and the child overflows.
            const float required = std::clamp(inner, min, flexible > 0.0f ? std::max(min, size) : std::max(min, preferred));
            const float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                // The child keeps its size and is aligned inside its cell: a child of 50 in a cell
                // of 90 at fraction 0.5 starts 20 further in.
                const float inCell = (required - child.sizeDelta[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + inCell);
            }
        }
        return;
    }
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0.0f;
    {
        // Uses the same totals the group reports as its needs, so measuring and placing agree.
        // They include padding and spacing.
        const LayoutSizes t = Calculate(axis, childrenIn, sizesIn);
        totalMin = t.min;
        totalPreferred = t.preferred;
        totalFlexible = t.flexible;
    }
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float flexibleMultiplier = 0.0f;
    // Space beyond the preferred total goes to flexible children by weight, or, if there are none,
    // shifts the whole block by the alignment. With size 300, preferred 200 and weights 1 and 3,
    // the multiplier is 25 and the children gain 25 and 75.
    const float surplus = size - totalPreferred;
    if (surplus > 0.0f) {
        if (totalFlexible == 0.0f) pos = StartOffset(axis, totalPreferred - pad);
        else flexibleMultiplier = surplus / totalFlexible;
    }
    float minMaxLerp = 0.0f;
    // Below the preferred total, all children shrink by the same fraction of their own range: size
    // 150 between min 100 and preferred 200 gives 0.5. Equal totals skip the division by zero;
    // below the min total the factor stays 0 and the children overflow.
    if (totalMin != totalPreferred) minMaxLerp = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
    for (std::size_t n = 0; n < count; ++n) {
        RectTransform& child = *childrenIn[at(n)];
        float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
        ChildSizes(axis, child, sizesIn[at(n)], min, preferred, flexible);
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            const float inCell = (childSize - child.sizeDelta[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + inCell);
        }
        // Advances by the cell, not by the child's own size, so uncontrolled children stay in
        // separate cells.
        pos += childSize + spacing;
    }
}

namespace {
// Rounds up for counts of zero or more: 7 items in groups of 3 give 3. A group size of zero or
// less gives 0.
int CeilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }
} // namespace

// Needs follow from the number of children and the cell size; what the children ask is ignored.
LayoutSizes GridLayoutGroup::Calculate(int axis, std::span<RectTransform* const> children, std::span<const LayoutSizes>) {
    const int count = static_cast<int>(children.size());
    const int n = std::max(1, constraintCount);
    LayoutSizes out;
    if (axis == 0) {
        int minColumns = 1;
        int preferredColumns = 1;
        if (constraint == Constraint::FIXED_COLUMN_COUNT) minColumns = preferredColumns = n;
        else if (constraint == Constraint::FIXED_ROW_COUNT) minColumns = preferredColumns = CeilDiv(count, n);
        else preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        minColumns = std::max(minColumns, 0);
        preferredColumns = std::max(preferredColumns, 0);
        out.min = padding.Horizontal() + (cellSize.x + spacing.x) * minColumns - spacing.x;
        out.preferred = padding.Horizontal() + (cellSize.x + spacing.x) * preferredColumns - spacing.x;
        out.flexible = -1.0f;
        return out;
    }
    int minRows = 0;
    if (constraint == Constraint::FIXED_COLUMN_COUNT) minRows = CeilDiv(count, n);
    else if (constraint == Constraint::FIXED_ROW_COUNT) minRows = n;
    else {
        const RectTransform* rt = OwnRect();
        const float width = rt ? rt->Size().x : 0.0f;
        // One spacing is added because the last cell has no gap after it: width 320 without
        // padding, cells of 100 and spacing 10 give 330 / 110 = 3. The small term keeps rounding
        // from losing a cell that fits exactly. A width too small for one cell still counts as one
        // per row.
        const int perRow = std::max(1, static_cast<int>(std::floor((width - padding.Horizontal() + spacing.x + 0.001f) /
                                                                   std::max(0.001f, cellSize.x + spacing.x))));
        minRows = CeilDiv(count, perRow);
    }
    out.min = padding.Vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
    out.preferred = out.min;
    out.flexible = -1.0f;
    return out;
}

// Works out columns and rows on both passes, since a child's place on one axis depends on the
// count along the start axis. Returning early on no children also keeps the clamp bounds below at
// 1 or more.
void GridLayoutGroup::Arrange(int axis, std::span<RectTransform* const> children, std::span<const LayoutSizes>) {
    const RectTransform* rt = OwnRect();
    if (!rt || children.empty()) return;
    const int count = static_cast<int>(children.size());
    const glm::vec2 size = rt->Size();
    int cellsX = 1;
    int cellsY = 1;
    const int n = std::max(1, constraintCount);
    if (constraint == Constraint::FIXED_COLUMN_COUNT) {
        cellsX = n;
        cellsY = std::max(1, CeilDiv(count, cellsX));
    } else if (constraint == Constraint::FIXED_ROW_COUNT) {
        cellsY = n;
        cellsX = std::max(1, CeilDiv(count, cellsY));
    } else {
        cellsX = cellSize.x + spacing.x <= 0.0f ? INT_MAX
                                                : std::max(1, static_cast<int>(std::floor((size.x - padding.Horizontal() + spacing.x + 0.001f) /
                                                                                          (cellSize.x + spacing.x))));
        cellsY = cellSize.y + spacing.y <= 0.0f ? INT_MAX
                                                : std::max(1, static_cast<int>(std::floor((size.y - padding.Vertical() + spacing.y + 0.001f) /
                                                                                          (cellSize.y + spacing.y))));
    }
    // Relies on the order of the Corner values: odd ones are on the right, and the last two are at
    // the bottom.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int perMain = 0;
    int actualX = 0;
    int actualY = 0;
    // perMain is how many cells are filled before moving to the next line. The actual counts cover
    // cells in use, so 2 children in a 5-column grid are aligned as a block of 2.
    if (startAxis == Axis::HORIZONTAL) {
        perMain = cellsX;
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, CeilDiv(count, perMain));
    } else {
        perMain = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, CeilDiv(count, perMain));
    }
    const glm::vec2 required(actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y);
    const float start = StartOffset(axis, required[axis]);
    for (int i = 0; i < count; ++i) {
        // With 3 per row and a horizontal start axis, child 5 lands in column 2, row 1. Starting
        // from the right in a block 3 wide mirrors column 2 to 0.
        int px = startAxis == Axis::HORIZONTAL ? i % perMain : i / perMain;
        int py = startAxis == Axis::HORIZONTAL ? i / perMain : i % perMain;
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        const int cell = axis == 0 ? px : py;
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], axis, start + (cellSize[axis] + spacing[axis]) * cell,
                          cellSize[axis]);
    }
}

} // namespace engine
