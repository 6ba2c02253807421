#pragma once
#include <span>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UiTypes.h"

namespace engine {

/// Overrides what an object asks of the layout group above it. -1 leaves a value to the object's
/// own graphics and groups; `ignoreLayout` takes the object out of its parent's layout.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
};
ENGINE_FIELDS(LayoutElement, ignoreLayout, minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth,
              flexibleHeight)

/// True when an enabled LayoutElement on `go` takes it out of its parent's layout.
bool IgnoresLayout(const GameObject& go);

/// Base of the layout groups: places the active children of its object (those not ignoring layout)
/// each layout pass. Children are anchored to the top-left corner of the group.
class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UPPER_LEFT;

    /// The children it arranges, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
    /// Its own needs on `axis`, from its children (`LayoutChildren()`) and their already computed
    /// needs, one entry each.
    virtual LayoutSizes Calculate(int axis, std::span<RectTransform* const> children,
                                  std::span<const LayoutSizes> sizes) = 0;
    /// Places the children on `axis` inside its rectangle.
    virtual void Arrange(int axis, std::span<RectTransform* const> children, std::span<const LayoutSizes> sizes) = 0;

protected:
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    RectTransform* OwnRect() const { return ComponentCast<RectTransform>(&GetTransform()); }
};
ENGINE_FIELDS(LayoutGroup, padding, childAlignment)

/// Children in a row (horizontal) or a column (vertical), `spacing` apart. With childControl the
/// group sizes its children from what they ask (min, preferred, flexible); with childForceExpand
/// the free space is shared among them.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool reverseArrangement = false;

    LayoutSizes Calculate(int axis, std::span<RectTransform* const> children, std::span<const LayoutSizes> sizes) override;
    void Arrange(int axis, std::span<RectTransform* const> children, std::span<const LayoutSizes> sizes) override;

protected:
    virtual bool IsVertical() const = 0;

private:
    void ChildSizes(int axis, RectTransform& child, const LayoutSizes& asked, float& min, float& preferred,
                    float& flexible) const;
};
ENGINE_FIELDS_INHERIT(HorizontalOrVerticalLayoutGroup, LayoutGroup, spacing, childForceExpandWidth,
                      childForceExpandHeight, childControlWidth, childControlHeight, reverseArrangement)

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
protected:
    bool IsVertical() const override { return false; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
protected:
    bool IsVertical() const override { return true; }
};

/// Children in a grid of equal cells, filled along `startAxis` from `startCorner`, with a column
/// or row count fixed by `constraint` or as many as fit.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UPPER_LEFT, UPPER_RIGHT, LOWER_LEFT, LOWER_RIGHT };
    enum class Axis { HORIZONTAL, VERTICAL };
    enum class Constraint { FLEXIBLE, FIXED_COLUMN_COUNT, FIXED_ROW_COUNT };

    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f, 0.0f};
    Corner startCorner = Corner::UPPER_LEFT;
    Axis startAxis = Axis::HORIZONTAL;
    Constraint constraint = Constraint::FLEXIBLE;
    int constraintCount = 2;

    LayoutSizes Calculate(int axis, std::span<RectTransform* const> children, std::span<const LayoutSizes> sizes) override;
    void Arrange(int axis, std::span<RectTransform* const> children, std::span<const LayoutSizes> sizes) override;
};
ENGINE_ENUM(GridLayoutGroup::Corner, UPPER_LEFT, UPPER_RIGHT, LOWER_LEFT, LOWER_RIGHT)
ENGINE_ENUM(GridLayoutGroup::Axis, HORIZONTAL, VERTICAL)
ENGINE_ENUM(GridLayoutGroup::Constraint, FLEXIBLE, FIXED_COLUMN_COUNT, FIXED_ROW_COUNT)
ENGINE_FIELDS_INHERIT(GridLayoutGroup, LayoutGroup, cellSize, spacing, startCorner, startAxis, constraint, constraintCount)

/// Sizes its own rectangle to what its content asks (its layout group's or its text's needs).
class ContentSizeFitter : public Component {
public:
    enum class FitMode { UNCONSTRAINED, MIN_SIZE, PREFERRED_SIZE };
    FitMode horizontalFit = FitMode::UNCONSTRAINED;
    FitMode verticalFit = FitMode::UNCONSTRAINED;
};
ENGINE_ENUM(ContentSizeFitter::FitMode, UNCONSTRAINED, MIN_SIZE, PREFERRED_SIZE)
ENGINE_FIELDS(ContentSizeFitter, horizontalFit, verticalFit)

} // namespace engine
