#include <gtest/gtest.h>

#include "platform/grid_kit.h"

namespace {

GridPrefs ScreenPrefs() {
    GridPrefs p;
    p.BackColor = RGB(250, 250, 240);
    p.ForeColor = RGB(10, 10, 10);
    p.BackColorFixed = RGB(200, 200, 200);
    p.ForeColorFixed = RGB(20, 20, 20);
    p.BackColorSelect = RGB(0, 0, 128);
    p.ForeColorSelect = RGB(255, 255, 255);
    p.FontName = "Sans";
    p.FontSize = 9;
    return p;
}

// A ration-like grid: hidden position column, names, amounts; rows 1..n feeds after one heading.
void FillFeeds(Grid& g, const std::vector<std::string>& names) {
    InitGrid(g, ScreenPrefs());
    g.SetRows(static_cast<int>(names.size()) + 3);
    g.SetCols(3);
    g.SetFixedRows(1);
    g.SetColHidden(0, true);
    for (size_t i = 0; i < names.size(); ++i) {
        g.SetTextMatrix(static_cast<int>(i) + 1, 0, std::to_string(i + 1));
        g.SetTextMatrix(static_cast<int>(i) + 1, 1, names[i]);
        g.SetTextMatrix(static_cast<int>(i) + 1, 2, "1.000");
    }
}

// Every drag the grid starts counted, each allowed to copy and move.
void CountDrags(Grid& g, int& drags) {
    g.OLEStartDrag = [&drags](int& effects) {
        ++drags;
        effects = DropEffectCopy | DropEffectMove;
    };
}

std::vector<int> PaintedRows(const Grid& g) {
    std::vector<int> rows;
    for (int r = 0; r < g.Rows(); ++r)
        if (g.IsRowPainted(r)) rows.push_back(r);
    return rows;
}

TEST(InitGrid, GivesEveryGridTheCommonSettings) {
    Grid g;
    g.SetRows(3);
    g.SetCols(3);
    g.SetFixedRows(1);
    g.SetTextMatrix(2, 2, "old");
    g.SetColHidden(1, true);
    g.SetRowHidden(2, true);
    g.SetSortOnHeaderClick(true);
    InitGrid(g, ScreenPrefs());
    EXPECT_EQ(g.TextMatrix(2, 2), "");
    EXPECT_EQ(g.FixedRows(), 0);
    EXPECT_FALSE(g.ColHidden(1));
    EXPECT_FALSE(g.RowHidden(2));
    EXPECT_EQ(g.SelectionMode(), SelectionListBox);
    EXPECT_EQ(g.HighLight(), HighlightNever);
    EXPECT_EQ(g.MergeCells(), MergeFixedOnly);
    EXPECT_EQ(g.Editable(), EditableKbdMouse);
    EXPECT_EQ(g.OLEDropMode(), DropNone);
    EXPECT_EQ(g.MouseIcon(), 30);
    EXPECT_FALSE(g.SortOnHeaderClick());
    EXPECT_EQ(g.Font().Name, "Sans");
    EXPECT_EQ(g.SheetBorder(), SysWindowFrame);
    EXPECT_EQ(g.BackColorSel(), RGB(0, 0, 128));
}

TEST(ApplyGridColors, MonochromeOnlyForAPrintGridInMonochromeMode) {
    GridPrefs prefs = ScreenPrefs();
    Grid g;
    g.SetTag("print");
    prefs.PrintColorMode = 2;
    ApplyGridColors(g, prefs);
    EXPECT_EQ(g.BackColor(), prefs.BackColor);
    EXPECT_EQ(g.GridColor(), prefs.BackColorFixed);
    EXPECT_EQ(g.GridColorFixed(), SysButtonShadow);
    EXPECT_EQ(g.BackColorBkg(), SysButtonFace);
    EXPECT_EQ(g.BackColorFrozen(), prefs.BackColor);
    prefs.PrintColorMode = 1;
    ApplyGridColors(g, prefs);
    EXPECT_EQ(g.BackColor(), RGB(255, 255, 255));
    EXPECT_EQ(g.ForeColor(), RGB(1, 1, 1));
    EXPECT_EQ(g.BackColorFixed(), RGB(255, 255, 255));
    EXPECT_EQ(g.ForeColorSel(), RGB(1, 1, 1));
    EXPECT_EQ(g.GridColor(), RGB(255, 255, 255));
    EXPECT_EQ(g.GridColorFixed(), RGB(255, 255, 255));
    Grid screen;  // not tagged "print": screen colours whatever the mode
    ApplyGridColors(screen, prefs);
    EXPECT_EQ(screen.BackColor(), prefs.BackColor);
}

TEST(PaintSelectedGridRows, PaintsTwoOrMoreSelectedRowsAndDropsBlankOnes) {
    Grid g;
    FillFeeds(g, {"a", "b", "c", "d", "", "f", "g"});
    g.SetCol(1);  // column 0 hidden: column 1 is the key column
    for (int r : {2, 5, 7}) g.SetIsSelected(r, true);
    g.PaintCells(3, 1, 3, 2, CellRole::Selected);  // a stale paint
    PaintSelectedGridRows(g);
    EXPECT_EQ(PaintedRows(g), (std::vector<int>{2, 7}));
    EXPECT_EQ(g.SelectedRowList(), (std::vector<int>{2, 7}));  // the blank row 5 is dropped
    EXPECT_EQ(g.CellBackColor(2, 0), RGB(0, 0, 128));          // the hidden column too
    EXPECT_EQ(g.CellBackColor(3, 1), RGB(250, 250, 240));
}

TEST(PaintSelectedGridRows, ASingleRowOrAnotherColumnPaintsNothing) {
    Grid g;
    FillFeeds(g, {"a", "b", "c", ""});
    g.SetCol(1);
    g.SetIsSelected(2, true);
    PaintSelectedGridRows(g);
    EXPECT_TRUE(PaintedRows(g).empty());
    EXPECT_EQ(g.SelectedRowList(), (std::vector<int>{2}));  // still selected, only not painted
    g.SetIsSelected(2, false);
    g.SetIsSelected(4, true);
    PaintSelectedGridRows(g);
    EXPECT_EQ(g.SelectedRows(), 0);  // blank key cell

    // With the amount column current the rows are only cleared of colour.
    g.SetIsSelected(1, true);
    g.SetIsSelected(3, true);
    g.SetCol(2);
    g.PaintCells(1, 1, 1, 2, CellRole::Selected);
    PaintSelectedGridRows(g);
    EXPECT_TRUE(PaintedRows(g).empty());
    EXPECT_EQ(g.SelectedRowList(), (std::vector<int>{1, 3}));
}

TEST(BeginGridDrag, StartsOnAPaintedRowAndPaintsThePressedCurrentRowFirst) {
    Grid g;
    FillFeeds(g, {"a", "b", "c"});
    int drags = 0;
    CountDrags(g, drags);
    g.SetRow(2);
    g.SetCol(1);
    g.SetMouseCell(3, 1);  // an unpainted cell that is not the current one
    EXPECT_EQ(BeginGridDrag(g, 1, 2), 2);
    EXPECT_EQ(drags, 0);
    g.SetMouseCell(2, 1);  // the current cell
    EXPECT_EQ(BeginGridDrag(g, 1, 2), 1);
    EXPECT_TRUE(g.IsCellPainted(2, 1) && g.IsCellPainted(2, 2));
    EXPECT_FALSE(g.IsCellPainted(2, 0));  // only the given columns
    EXPECT_EQ(g.MousePointer(), PointerCustom);
    EXPECT_EQ(drags, 1);
}

// From a press the drag waits for the pointer to move away: a press that comes up where it went
// down is a click that chooses the cell, and opens no editor.
TEST(BeginGridDrag, FromAPressTheDragStartsWhenThePointerMovesAndAReleaseBeforeIsAClick) {
    Grid g;
    FillFeeds(g, {"a", "b", "c"});
    int drags = 0;
    CountDrags(g, drags);
    g.BeforeMouseDown = [&](int, int shift, float, float, bool& cancel) {
        cancel = RowListMouseDown(g, shift, 1, 1);
    };
    const auto click = [&](int row, int col) {
        g.UserMouseDown(MouseLeft, 0, 0, 0, row, col);
        g.UserMouseUp(MouseLeft, 0, 0, 0);
    };
    click(2, 1);
    ASSERT_EQ(g.Row(), 2);
    ASSERT_FALSE(g.IsEditing());

    g.UserMouseDown(MouseLeft, 0, 0, 0, 2, 1);
    EXPECT_TRUE(g.PressHeldForDrag());
    EXPECT_TRUE(g.IsCellPainted(2, 2));
    EXPECT_EQ(drags, 0) << "the drag started before the pointer moved";
    g.UserDragMotion();
    EXPECT_EQ(drags, 1);
    g.UserMouseUp(MouseLeft, 0, 0, 0);
    EXPECT_FALSE(g.IsEditing()) << "a press that dragged opened an editor";

    // The painted row's amount: the click makes it current, and nothing is dragged.
    click(2, 2);
    EXPECT_EQ(drags, 1);
    EXPECT_EQ(g.Col(), 2);
    EXPECT_FALSE(g.IsEditing());
    // The current name again, released where it went down: still no drag and no editor.
    g.SetCol(1);
    click(2, 1);
    EXPECT_EQ(drags, 1);
    EXPECT_FALSE(g.IsEditing());
}

TEST(RowListMouseDown, ShiftOrCtrlLetsGoOnlyARowShownChosenAndShiftElsewhereExtends) {
    struct Case {
        const char* what;
        int row, shift;
        bool taken;
        std::vector<int> selectedAfter;
    };
    // Rows 2 and 3 chosen with Ctrl, row 3 current; painted only while the name column is current.
    const std::vector<Case> cases = {
        {"Shift on a painted row lets it go", 2, ShiftMask, true, {3}},
        {"Ctrl on a painted row lets it go", 2, CtrlMask, true, {3}},
        {"Shift on another row runs from the last choice", 5, ShiftMask, false, {3, 4, 5}},
    };
    for (const bool painted : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (painted ? "" : ", the amount column current"));
            Grid g;
            FillFeeds(g, {"a", "b", "c", "d", "e"});
            bool taken = false;
            g.BeforeMouseDown = [&](int, int shift, float, float, bool& cancel) {
                taken = RowListMouseDown(g, shift, 1, 1);
                cancel = taken;
            };
            g.SelChange = [&] { PaintSelectedGridRows(g); };
            const int col = painted ? 1 : 2;
            g.UserMouseDown(MouseLeft, 0, 0, 0, 2, col);
            g.UserMouseDown(MouseLeft, CtrlMask, 0, 0, 3, col);
            ASSERT_EQ(g.SelectedRowList(), (std::vector<int>{2, 3}));
            ASSERT_EQ(PaintedRows(g).size(), painted ? 2u : 0u);
            g.SetMouseCell(c.row, 1);
            g.UserMouseDown(MouseLeft, c.shift, 0, 0, c.row, 1);
            if (painted || !c.taken) {
                EXPECT_EQ(taken, c.taken);
                EXPECT_EQ(g.SelectedRowList(), c.selectedAfter);
            } else {
                // Not shown chosen: the grid chooses, from the last choice to the row pressed.
                EXPECT_FALSE(taken);
                const std::vector<int> expected = c.shift == ShiftMask ? std::vector<int>{2, 3} : std::vector<int>{3};
                EXPECT_EQ(g.SelectedRowList(), expected);
            }
            EXPECT_EQ(g.DragAllowedEffects(), DropEffectNone) << "a drag started";
        }
    }
}

TEST(AutoSizeGrid, FitsRowsThenColumnsAndLeavesTheColumnMode) {
    Grid g;
    g.SetRows(2);
    g.SetCols(2);
    g.SetTextMatrix(1, 1, "line one\nline two that is longer");
    AutoSizeGrid(g);
    EXPECT_EQ(g.AutoSizeMode(), AutoSizeColWidth);
    EXPECT_GT(g.RowHeight(1), g.RowHeight(0));
    EXPECT_GT(g.ColWidth(1), g.Metrics().TextWidth("line two that is longer", g.Font()));
}

}  // namespace
