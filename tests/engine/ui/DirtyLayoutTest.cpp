/*
 * Checks that incremental UI layout places everything as a full layout would, and that it saves
 * work. The fixture builds one screen and turns the placements under the canvas into text. The
 * first test applies a table of changes, lets the normal pass react, then invalidates the layout
 * and compares the two texts; a difference means a change was not followed far enough. The second
 * test reads the pass counters: a still screen costs no full pass, a text change a partial one, a
 * new object a full one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "ScreenFixture.h"

using namespace engine;

namespace {

/// A panel of rows (label and icon each) in a fitted column, a grid of cells, and a free badge.
struct Screen {
    Ref<GameObject> panel, grid, badge;
    Ref<GameObject> rows[3];
    Ref<Text> labels[3];
    Ref<LayoutElement> icon;
    Ref<VerticalLayoutGroup> column;
    Ref<ContentSizeFitter> fitter;
    Ref<GridLayoutGroup> cells;
};

class DirtyLayoutTest : public engine::testing::ScreenTest {
public:
    // For the table of changes below.
    using ScreenTest::canvas;
    using ScreenTest::canvasObject;
    using ScreenTest::GetEngine;
    using ScreenTest::Make;
    using ScreenTest::RectOf;

protected:
    // The nesting gives a change several levels to climb: label or icon, row, column, fitter. An
    // empty parent puts an object directly under the canvas, so panel, grid and badge are siblings
    // with no layout group in common.
    Screen Build() {
        Screen s;
        s.panel = Make("Panel", {}, {400, 100}, {-200, 0});
        s.column = s.panel->AddComponent<VerticalLayoutGroup>();
        s.column->spacing = 4;
        s.column->childForceExpandHeight = false;
        s.fitter = s.panel->AddComponent<ContentSizeFitter>();
        // The fitter derives the panel's height from its rows, so the 100 passed to Make is only a
        // starting value.
        s.fitter->verticalFit = ContentSizeFitter::FitMode::PREFERRED_SIZE;
        for (int i = 0; i < 3; ++i) {
            s.rows[i] = Make("Row" + std::to_string(i), s.panel, {100, 30});
            auto row = s.rows[i]->AddComponent<HorizontalLayoutGroup>();
            row->childForceExpandWidth = false;
            s.labels[i] = Make("Label", s.rows[i])->AddComponent<Text>();
            s.labels[i]->text = "Row " + std::to_string(i);
            s.labels[i]->fontSize = 16;
            auto icon = Make("Icon", s.rows[i], {24, 24});
            icon->AddComponent<Image>();
            auto element = icon->AddComponent<LayoutElement>();
            element->preferredWidth = 24;
            element->preferredHeight = 24;
            // Only the middle row's icon is kept: with a row on either side, a change in its
            // height has neighbours to affect.
            if (i == 1) s.icon = element;
        }
        s.grid = Make("Grid", {}, {300, 200}, {250, 0});
        s.cells = s.grid->AddComponent<GridLayoutGroup>();
        s.cells->cellSize = {40, 40};
        for (int i = 0; i < 7; ++i) Make("Cell" + std::to_string(i), s.grid, {10, 10});
        // No group controls the badge, so cases can write its rect without a layout group
        // overwriting the value.
        s.badge = Make("Badge", {}, {50, 20}, {0, 300});
        return s;
    }

    /// Every screen object's placement under the canvas, one line each.
    std::string Placements() {
        std::string out;
        Visit(canvasObject->GetTransform(), out);
        return out;
    }
    static void Visit(const Transform& t, std::string& out) {
        if (const auto* rt = ComponentCast<RectTransform>(&t)) {
            char line[256];
            // %g keeps six significant digits, so rounding noise below that does not make two
            // passes differ. The local position is printed beside the anchored one to catch the
            // two falling out of step.
            std::snprintf(line, sizeof line, "%s: anchors %g,%g %g,%g at %g,%g size %g,%g local %g,%g\n",
                          t.GetGameObject().Path().c_str(), rt->anchorMin.x, rt->anchorMin.y, rt->anchorMax.x,
                          rt->anchorMax.y, rt->anchoredPosition.x, rt->anchoredPosition.y, rt->sizeDelta.x,
                          rt->sizeDelta.y, rt->localPosition.x, rt->localPosition.y);
            out += line;
        }
        // Destroyed and inactive children are left out with all that hangs below them, which is
        // how a removed row shows up as a difference.
        for (const Transform* child : t.Children())
            if (!child->IsDestroyed() && child->GetGameObject().ActiveInHierarchy()) Visit(*child, out);
    }
};

struct ChangeCase {
    const char* name;
    // A lambda without captures converts to this plain pointer, so the test and the screen come in
    // as arguments. Protected members of the base could not be reached through the DirtyLayoutTest
    // reference, hence the public using declarations in the fixture.
    void (*change)(DirtyLayoutTest& test, Screen& s);
};

TEST_F(DirtyLayoutTest, EveryKindOfChangeIsLaidOutAsAFullPassWould) {
    const ChangeCase cases[] = {
        {"nothing", [](DirtyLayoutTest&, Screen&) {}},
        {"a label's text", [](DirtyLayoutTest&, Screen& s) { s.labels[1]->text = "A much longer label than before"; }},
        {"a label's font size", [](DirtyLayoutTest&, Screen& s) { s.labels[0]->fontSize = 30; }},
        {"a rect's size", [](DirtyLayoutTest&, Screen& s) { DirtyLayoutTest::RectOf(s.badge).sizeDelta = {300, 50}; }},
        {"an anchored position", [](DirtyLayoutTest&, Screen& s) { DirtyLayoutTest::RectOf(s.badge).anchoredPosition = {40, -20}; }},
        {"anchors",
         [](DirtyLayoutTest&, Screen& s) {
             DirtyLayoutTest::RectOf(s.badge).anchorMin = {0.0f, 0.0f};
             DirtyLayoutTest::RectOf(s.badge).anchorMax = {1.0f, 0.2f};
         }},
        {"a pivot", [](DirtyLayoutTest&, Screen& s) { DirtyLayoutTest::RectOf(s.grid).pivot = {0.0f, 1.0f}; }},
        {"a local position written by code",
         [](DirtyLayoutTest&, Screen& s) { s.badge->GetTransform().localPosition = {10.0f, 10.0f, 0.0f}; }},
        {"a group's size", [](DirtyLayoutTest&, Screen& s) { DirtyLayoutTest::RectOf(s.grid).sizeDelta = {90, 200}; }},
        {"a row deactivated", [](DirtyLayoutTest&, Screen& s) { s.rows[0]->SetActive(false); }},
        {"a row reactivated",
         [](DirtyLayoutTest&, Screen& s) {
             // Without the pass in the middle the two calls would cancel out before any layout saw
             // the row missing.
             s.rows[0]->SetActive(false);
             UiSystem::Current()->LayoutAll();
             s.rows[0]->SetActive(true);
         }},
        {"sibling order", [](DirtyLayoutTest&, Screen& s) { s.rows[2]->GetTransform().SetAsFirstSibling(); }},
        {"a row added",
         [](DirtyLayoutTest& t, Screen& s) { t.Make("Row3", s.panel, {100, 30})->AddComponent<LayoutElement>()->preferredHeight = 50; }},
        {"a row destroyed", [](DirtyLayoutTest&, Screen& s) { Destroy(s.rows[1]); }},
        {"a row moved out", [](DirtyLayoutTest& t, Screen& s) { s.rows[1]->GetTransform().SetParent(Ref<Transform>(t.canvasObject->GetTransform()), false); }},
        {"a layout element's size", [](DirtyLayoutTest&, Screen& s) { s.icon->preferredHeight = 60; }},
        {"a child leaving the layout", [](DirtyLayoutTest&, Screen& s) { s.icon->ignoreLayout = true; }},
        {"a group's spacing", [](DirtyLayoutTest&, Screen& s) { s.column->spacing = 25; }},
        {"a group's padding", [](DirtyLayoutTest&, Screen& s) { s.column->padding = {10, 10, 20, 5}; }},
        {"a group disabled", [](DirtyLayoutTest&, Screen& s) { s.column->SetEnabled(false); }},
        {"a fitter's mode",
         [](DirtyLayoutTest&, Screen& s) { s.fitter->horizontalFit = ContentSizeFitter::FitMode::PREFERRED_SIZE; }},
        {"a grid's cells", [](DirtyLayoutTest&, Screen& s) { s.cells->cellSize = {70, 30}; }},
        {"a grid's constraint",
         [](DirtyLayoutTest&, Screen& s) {
             // Seven cells in two columns make four rows, the last holding one cell.
             s.cells->constraint = GridLayoutGroup::Constraint::FIXED_COLUMN_COUNT;
             s.cells->constraintCount = 2;
         }},
        {"the screen size", [](DirtyLayoutTest& t, Screen&) { t.GetEngine().GetScreen().SetResolution(800, 600); }},
        {"the canvas scaler",
         [](DirtyLayoutTest& t, Screen&) {
             t.canvas->scaleMode = Canvas::ScaleMode::CONSTANT_PIXEL_SIZE;
             t.canvas->scaleFactor = 2.0f;
         }},
    };
    UiSystem* ui = UiSystem::Current();
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The last two cases change the resolution and the scale mode, and the canvas outlives
        // each round of the loop, so both are put back before building.
        GetEngine().GetScreen().SetResolution(1280, 720);
        canvas->scaleMode = Canvas::ScaleMode::SCALE_WITH_SCREEN_SIZE;
        Screen s = Build();
        // The screen is settled first, so that the change meets kept results and not a first
        // layout.
        ui->LayoutAll();
        ui->LayoutAll();
        const std::string before = Placements();
        c.change(*this, s);
        ui->LayoutAll();
        const std::string kept = Placements();
        ui->InvalidateLayout();
        ui->LayoutAll();
        EXPECT_EQ(kept, Placements());
        // Reactivating comes back to where it began; the pass in between moved the other rows.
        if (std::string(c.name) != "nothing" && std::string(c.name) != "a row reactivated") {
            // A case that moved nothing would pass the comparison above without testing anything.
            EXPECT_NE(kept, before) << "the case changes nothing that shows";
        }
        // A row that was moved out is a direct child of the canvas by now, so clearing from the
        // canvas catches it too. The frame lets the destruction finish before Build uses the same
        // names again.
        for (const Transform* child : canvasObject->GetTransform().Children()) Destroy(child->GetGameObject());
        StepFrames(1);
    }
}

TEST_F(DirtyLayoutTest, AStillScreenIsNotLaidOutAgain) {
    Screen s = Build();
    UiSystem* ui = UiSystem::Current();
    ui->LayoutAll();
    // The counters are read after the first pass, so that laying out the new screen does not
    // count.
    const std::uint64_t run = ui->Layout().PassesRun();
    const std::uint64_t skipped = ui->Layout().PassesSkipped();
    StepFrames(3);
    ui->LayoutAll();
    EXPECT_EQ(ui->Layout().PassesRun(), run);
    EXPECT_GT(ui->Layout().PassesSkipped(), skipped);
    // A new text is followed where it reaches; a new object lays the canvas out in full.
    const std::uint64_t partial = ui->Layout().PassesPartial();
    s.labels[2]->text = "changed";
    ui->LayoutAll();
    EXPECT_EQ(ui->Layout().PassesPartial(), partial + 1);
    EXPECT_EQ(ui->Layout().PassesRun(), run);
    Make("Row3", s.panel);
    ui->LayoutAll();
    EXPECT_EQ(ui->Layout().PassesRun(), run + 1);
}

} // namespace
