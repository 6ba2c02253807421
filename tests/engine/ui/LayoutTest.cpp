/*
 * Checks the rectangles that layout groups, size fitters, anchors and canvas scaling produce,
 * using numbers worked out by hand. Tests build a small tree under the canvas, set properties, and
 * read the result back as screen rectangles, with no explicit layout call in between. For groups,
 * Cell turns a child's rectangle into an offset from the group's upper-left corner, so the tables
 * can be read from the top down.
 */
#include <gtest/gtest.h>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "ScreenFixture.h"

using namespace engine;

namespace {

class LayoutTest : public engine::testing::ScreenTest {
protected:
    /// A 400x300 group at the canvas centre with `count` children of 50x40.
    template <class G>
    Ref<G> Group(int count, Ref<GameObject>& groupObject) {
        groupObject = Make("Group", {}, {400, 300});
        auto g = groupObject->AddComponent<G>();
        for (int i = 0; i < count; ++i) Make("Item" + std::to_string(i), groupObject, {50, 40});
        return g;
    }
    /// A child's rectangle relative to the group's upper-left corner, y down.
    Rect Cell(Ref<GameObject> group, int index) {
        const Rect g = ScreenRectOf(group);
        const Rect c = RectOf(group).GetChild(index)->GetGameObject().GetComponent<RectTransform>()->GetScreenRect();
        // Screen y grows upwards, so the distance down is the group's top edge minus the child's
        // top edge. A group whose top is at 510 and a child reaching from 465 to 505 give 5.
        return {c.x - g.x, (g.y + g.height) - (c.y + c.height), c.width, c.height};
    }
};

struct StackCase {
    const char* name;
    bool vertical;
    // Applied to both axes alike, as is expand.
    bool control;
    bool expand;
    TextAnchor alignment;
    Rect first;
    Rect second;
};

TEST_F(LayoutTest, HorizontalAndVerticalGroupsPlaceTheirChildren) {
    // The group is 400x300. Centred: the row is 50 + 10 + 50 = 110 wide, leaving 400 - 10 - 110 =
    // 280, so it starts at 5 + 140 = 145. Lower right: the column is 90 high and starts at 300 - 5
    // - 90 = 205. Expanded row: each child gets (400 - 10 - 10) / 2 = 190 of the width and the
    // full 290 of the height.
    const StackCase cases[] = {
        // Sizes kept, packed from the upper left with 10 of spacing and padding 5.
        {"row, own sizes", false, false, false, TextAnchor::UPPER_LEFT, {5, 5, 50, 40}, {65, 5, 50, 40}},
        {"row, centred", false, false, false, TextAnchor::MIDDLE_CENTER, {145, 130, 50, 40}, {205, 130, 50, 40}},
        {"column, own sizes", true, false, false, TextAnchor::UPPER_LEFT, {5, 5, 50, 40}, {5, 55, 50, 40}},
        {"column, lower right", true, false, false, TextAnchor::LOWER_RIGHT, {345, 205, 50, 40}, {345, 255, 50, 40}},
        // Controlled and expanded: the free space is shared, the cross axis fills.
        {"row, expanded", false, true, true, TextAnchor::UPPER_LEFT, {5, 5, 190, 290}, {205, 5, 190, 290}},
        {"column, expanded", true, true, true, TextAnchor::UPPER_LEFT, {5, 5, 390, 140}, {5, 155, 390, 140}},
    };
    for (const StackCase& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<GameObject> go;
        Ref<HorizontalOrVerticalLayoutGroup> g;
        if (c.vertical) g = Group<VerticalLayoutGroup>(2, go);
        else g = Group<HorizontalLayoutGroup>(2, go);
        g->padding = {5, 5, 5, 5};
        g->spacing = 10;
        g->childControlWidth = g->childControlHeight = c.control;
        g->childForceExpandWidth = g->childForceExpandHeight = c.expand;
        g->childAlignment = c.alignment;
        EXPECT_EQ(Cell(go, 0), c.first);
        EXPECT_EQ(Cell(go, 1), c.second);
        Destroy(go);
        StepFrames(1);
    }
}

TEST_F(LayoutTest, ControlledChildrenGetWhatTheyAskAndFlexibleOnesTheRest) {
    Ref<GameObject> go;
    auto g = Group<HorizontalLayoutGroup>(0, go);
    // Off, so that the spare width goes only to the child that asks for it through flexibleWidth.
    g->childForceExpandWidth = false;
    auto fixed = Make("Fixed", go);
    auto e1 = fixed->AddComponent<LayoutElement>();
    e1->preferredWidth = 100;
    auto flex = Make("Flex", go);
    auto e2 = flex->AddComponent<LayoutElement>();
    e2->preferredWidth = 50;
    e2->flexibleWidth = 1;
    auto ignored = Make("Ignored", go, {30, 30});
    ignored->AddComponent<LayoutElement>()->ignoreLayout = true;
    EXPECT_EQ(Cell(go, 0).width, 100);
    // This relies on the group's default padding and spacing being zero: 100 + 300 fills the 400
    // exactly.
    EXPECT_EQ(Cell(go, 1).x, 100);
    EXPECT_EQ(Cell(go, 1).width, 300);   // preferred 50 plus all 250 left over
    // An ignored child still counts in the child order, so it is found at index 2.
    EXPECT_EQ(Cell(go, 2).width, 30);    // left alone
}

struct GridCase {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    int count;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    // The child to look at, in sibling order; position is where its upper-left corner should be.
    int index;
    glm::vec2 position;
};

TEST_F(LayoutTest, GridFillsCellsFromItsStartCorner) {
    // Index 4 with three to a row falls in the second row and second column: x 100 + 10, y 50 +
    // 10. With two rows filled downwards, index 3 lands in the same place. From the upper right
    // the first cell is at 220, not 300: the three columns keep their 320-wide block at the left,
    // and only the order within it is reversed.
    const GridCase cases[] = {
        // 400 wide, cells 100x50 + 10 spacing: 3 fit in a row.
        {"flexible, second row", GridLayoutGroup::Constraint::FLEXIBLE, 0, GridLayoutGroup::Corner::UPPER_LEFT,
         GridLayoutGroup::Axis::HORIZONTAL, 4, {110, 60}},
        {"two columns", GridLayoutGroup::Constraint::FIXED_COLUMN_COUNT, 2, GridLayoutGroup::Corner::UPPER_LEFT,
         GridLayoutGroup::Axis::HORIZONTAL, 3, {110, 60}},
        {"vertical first", GridLayoutGroup::Constraint::FIXED_ROW_COUNT, 2, GridLayoutGroup::Corner::UPPER_LEFT,
         GridLayoutGroup::Axis::VERTICAL, 3, {110, 60}},
        {"from the upper right", GridLayoutGroup::Constraint::FIXED_COLUMN_COUNT, 3, GridLayoutGroup::Corner::UPPER_RIGHT,
         GridLayoutGroup::Axis::HORIZONTAL, 0, {220, 0}},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<GameObject> go;
        auto g = Group<GridLayoutGroup>(5, go);
        g->cellSize = {100, 50};
        g->spacing = {10, 10};
        g->constraint = c.constraint;
        g->constraintCount = c.count;
        g->startCorner = c.corner;
        g->startAxis = c.axis;
        const Rect cell = Cell(go, c.index);
        EXPECT_EQ(glm::vec2(cell.x, cell.y), c.position);
        // The children were made 50x40, so this shows that the grid sets their size.
        EXPECT_EQ(glm::vec2(cell.width, cell.height), glm::vec2(100, 50));
        Destroy(go);
        StepFrames(1);
    }
}

TEST_F(LayoutTest, ContentSizeFitterGrowsAListWithItsRows) {
    Ref<GameObject> list = Make("List", {}, {300, 10});
    auto v = list->AddComponent<VerticalLayoutGroup>();
    // Rows keep the height they ask for, which makes the sum below exact.
    v->childForceExpandHeight = false;
    v->spacing = 4;
    v->padding = {0, 0, 6, 6};
    list->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PREFERRED_SIZE;
    for (int i = 0; i < 3; ++i) Make("Row", list)->AddComponent<LayoutElement>()->preferredHeight = 20;
    EXPECT_FLOAT_EQ(ScreenRectOf(list).height, 6 + 20 * 3 + 4 * 2 + 6);
    // A row added after the list was measured must be picked up by the next reading: the height
    // goes from 80 to 104.
    Make("Row", list)->AddComponent<LayoutElement>()->preferredHeight = 20;
    EXPECT_FLOAT_EQ(ScreenRectOf(list).height, 6 + 20 * 4 + 4 * 3 + 6);
}

TEST_F(LayoutTest, FitterOnALabelTakesItsTextSize) {
    auto go = Make("Label", {}, {10, 10});
    auto text = go->AddComponent<Text>();
    text->text = "Some words";
    text->fontSize = 24;
    auto fit = go->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PREFERRED_SIZE;
    const Rect r = ScreenRectOf(go);
    EXPECT_NEAR(r.width, text->PreferredWidth(), 0.01f);
    EXPECT_GT(r.height, 20.0f);
}

TEST_F(LayoutTest, AnchorsPivotAndOffsetsPlaceARectangle) {
    auto parent = Make("Parent", {}, {400, 200});
    auto child = Make("Child", parent);
    // A reference to the live component, so the writes below act on the child directly.
    RectTransform& rt = RectOf(child);
    rt.anchorMin = {0, 1};
    rt.anchorMax = {0, 1};
    rt.pivot = {0, 1};
    rt.sizeDelta = {50, 20};
    rt.anchoredPosition = {10, -5};
    const Rect p = ScreenRectOf(parent);
    Rect c = ScreenRectOf(child);
    // The child's top is 5 below the parent's top and it is 20 high, so its lower edge is 25
    // below.
    EXPECT_EQ(c, (Rect{p.x + 10, p.y + p.height - 25, 50, 20}));
    // Stretched with insets: offsets give the edges.
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.SetOffsetMin({20, 10});
    rt.SetOffsetMax({-30, -40});
    c = ScreenRectOf(child);
    // The insets come off the parent's 400x200: 400 - 20 - 30 = 350 and 200 - 10 - 40 = 150.
    EXPECT_EQ(c, (Rect{p.x + 20, p.y + 10, 350, 150}));
    // Code that moves localPosition moves the anchored position with it.
    rt.localPosition.x += 50;
    // The left inset of 20 plus the 50 just added.
    EXPECT_EQ(ScreenRectOf(child).x, p.x + 70);
}

TEST_F(LayoutTest, CanvasScalesWithTheScreen) {
    auto go = Make("Box", {}, {100, 100});
    GetEngine().GetScreen().SetResolution(2560, 1440);
    // Twice the 1280x720 the canvas is designed for, in both directions, so the factor does not
    // depend on which side is matched.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f);
    EXPECT_FLOAT_EQ(ScreenRectOf(go).width, 200.0f);
    EXPECT_EQ(ScreenRectOf(go).Center(), glm::vec2(1280, 720));
    // Portrait: match height.
    GetEngine().GetScreen().SetOrientation(ScreenOrientation::PORTRAIT);
    canvas->matchWidthOrHeight = 1.0f;
    // Turned upright the screen is 1440x2560. Matching height alone gives 2560 / 720, about 3.56,
    // where matching width would give 1440 / 1280 = 1.125.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2560.0f / 720.0f);
}

} // namespace
