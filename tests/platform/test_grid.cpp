#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/grid.h"
#include "platform/run_time_error.h"
#include "separators.h"

namespace {

// A grid of the given size with "r,c" in every cell.
void Fill(Grid& g, int rows, int cols) {
    g.SetRows(rows);
    g.SetCols(cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) g.SetTextMatrix(r, c, std::to_string(r) + "," + std::to_string(c));
}

std::vector<std::string> Column(const Grid& g, int col) {
    std::vector<std::string> out;
    for (int r = 0; r < g.Rows(); ++r) out.push_back(g.TextMatrix(r, col));
    return out;
}

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class TempDir {
public:
    TempDir()
        : path_(std::filesystem::temp_directory_path() / ("kestrova_grid_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

TEST(GridStructure, ResizingKeepsContentsAndClampsFixedFrozenAndCurrentCell) {
    Grid g;
    Fill(g, 6, 4);
    g.SetFixedRows(1);
    g.SetFrozenRows(2);
    g.SetFixedCols(1);
    g.SetRow(5);
    g.SetCol(3);
    g.SetRows(2);
    g.SetCols(3);
    EXPECT_EQ(g.TextMatrix(1, 2), "1,2");
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FrozenRows(), 1);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 2);
    g.SetRows(4);
    EXPECT_EQ(g.TextMatrix(3, 0), "");  // new rows are empty
    g.SetRows(0);
    g.SetCols(0);
    EXPECT_EQ(g.Row(), -1);
    EXPECT_THROW(g.SetFixedRows(1), RunTimeError);
    EXPECT_THROW(g.TextMatrix(0, 0), RunTimeError);
}

TEST(GridStructure, ClearEmptiesTextsOrFormatsButKeepsTheShape) {
    Grid g;
    Fill(g, 3, 3);
    g.SetCellData(1, 1, "hint");
    g.SetCellFontBold(0, 0, 2, 2, true);
    g.SetCellChecked(1, 1, 1, 1, CheckChecked);
    g.SetColHidden(0, true);
    g.ClearRange(1, 0, 1, 2, ClearText);
    EXPECT_EQ(g.TextMatrix(1, 1), "");
    EXPECT_EQ(g.CellData(1, 1), "");
    EXPECT_TRUE(g.CellFont(1, 1).Bold);
    g.Clear(ClearFormatting);
    EXPECT_FALSE(g.CellFont(0, 0).Bold);
    EXPECT_EQ(g.CellChecked(1, 1), CheckNone);
    EXPECT_EQ(g.TextMatrix(2, 2), "2,2");
    g.Clear();
    EXPECT_EQ(g.TextMatrix(2, 2), "");
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_TRUE(g.ColHidden(0));  // columns keep their settings
}

TEST(GridMerging, EqualTextsMergeAcrossFlaggedRowsOnlyAndEmptyCellsNever) {
    Grid g;
    g.SetRows(3);
    g.SetCols(6);
    const char* row0[] = {"Title", "Title", "Title", "", "", "Other"};
    const char* row1[] = {"A", "A", "B", "B", "A", "A"};
    for (int c = 0; c < 6; ++c) {
        g.SetTextMatrix(0, c, row0[c]);
        g.SetTextMatrix(1, c, row1[c]);
        g.SetTextMatrix(2, c, "same");
    }
    g.SetMergeCells(MergeRestrictRows);
    g.SetMergeRow(0, true);
    g.SetMergeRow(1, true);
    EXPECT_EQ(g.MergedSpan(0, 1), (CellRange{0, 0, 0, 2}));
    EXPECT_EQ(g.MergedSpan(0, 3), (CellRange{0, 3, 0, 3}));  // two empty cells stay apart
    EXPECT_EQ(g.MergedSpan(0, 4), (CellRange{0, 4, 0, 4}));
    EXPECT_EQ(g.MergedSpan(1, 3), (CellRange{1, 2, 1, 3}));
    EXPECT_EQ(g.MergedSpan(1, 5), (CellRange{1, 4, 1, 5}));
    EXPECT_EQ(g.MergedSpan(2, 2), (CellRange{2, 2, 2, 2}));  // row 2 carries no flag
    EXPECT_EQ(g.MergedRanges().size(), 4u);

    g.SetMergeCells(MergeNever);
    EXPECT_TRUE(g.MergedRanges().empty());
}

TEST(GridMerging, FixedOnlyMergesFixedCellsAndFlaggedColumnsMergeDownwards) {
    Grid g;
    g.SetRows(4);
    g.SetCols(4);
    g.SetFixedRows(1);
    g.SetTextRange(0, 0, 3, 3, "x");
    g.SetMergeRow(-1, true);
    g.SetMergeCells(MergeFixedOnly);
    EXPECT_EQ(g.MergedSpan(0, 2), (CellRange{0, 0, 0, 3}));
    EXPECT_EQ(g.MergedSpan(2, 2), (CellRange{2, 2, 2, 2}));

    // A column of equal names shown as one cell (the optimiser's column 1).
    Grid h;
    h.SetRows(5);
    h.SetCols(2);
    const char* names[] = {"head", "Ca", "Ca", "P", ""};
    for (int r = 0; r < 5; ++r) h.SetTextMatrix(r, 1, names[r]);
    h.SetMergeCells(MergeFree);
    h.SetMergeCol(1, true);
    EXPECT_EQ(h.MergedSpan(2, 1), (CellRange{1, 1, 2, 1}));
    EXPECT_EQ(h.MergedSpan(3, 1), (CellRange{3, 1, 3, 1}));
}

TEST(GridMerging, SpilledTextRunsIntoEmptyNeighboursAsFarAsItNeeds) {
    Grid g;
    g.SetRows(1);
    g.SetCols(5);
    g.SetColWidth(-1, 600);
    const std::string text(15, 'w');
    const int need = g.Metrics().TextWidth(text, g.Font());
    ASSERT_GT(need, 2 * 600);
    ASSERT_LT(need, 3 * 600 - 100);
    g.SetTextMatrix(0, 0, text);  // needs three columns
    g.SetTextMatrix(0, 4, "stop");
    g.SetMergeCells(MergeSpill);
    EXPECT_EQ(g.MergedSpan(0, 0), (CellRange{0, 0, 0, 2}));
    EXPECT_EQ(g.MergedSpan(0, 1), (CellRange{0, 0, 0, 2}));
    EXPECT_EQ(g.MergedSpan(0, 3), (CellRange{0, 3, 0, 3}));
    g.SetTextMatrix(0, 1, "x");  // a neighbour with text stops it
    EXPECT_EQ(g.MergedSpan(0, 0), (CellRange{0, 0, 0, 0}));
    g.SetTextMatrix(0, 1, "");
    g.SetCellChecked(0, 1, 0, 1, CheckUnchecked);  // so does a check box
    EXPECT_EQ(g.MergedSpan(0, 0), (CellRange{0, 0, 0, 0}));
}

TEST(GridBorders, EachSideIsKeptAndSharedWithTheNeighbour) {
    Grid g;
    g.SetRows(4);
    g.SetCols(4);
    // A line under the heading block and one left of column 1 over all rows.
    g.SetCellBorder(0, 0, 0, 3, ColorBlack, -1, -1, -1, 1, 0, 0);
    g.SetCellBorder(0, 1, 3, 1, ColorBlack, 1, -1, -1, -1, -1, -1);
    for (int c = 0; c < 4; ++c) {
        EXPECT_TRUE(g.HasBorder(0, c, BorderSide::Bottom));
        EXPECT_TRUE(g.HasBorder(1, c, BorderSide::Top));
        EXPECT_FALSE(g.HasBorder(0, c, BorderSide::Top));
    }
    for (int r = 0; r < 4; ++r) {
        EXPECT_TRUE(g.HasBorder(r, 1, BorderSide::Left));
        EXPECT_TRUE(g.HasBorder(r, 0, BorderSide::Right));
        EXPECT_FALSE(g.HasBorder(r, 1, BorderSide::Right));
    }
    // 0 removes the line from both cells of the edge; -1 leaves the others.
    g.SetCellBorder(1, 2, 1, 2, ColorBlack, -1, 0, -1, -1, -1, -1);
    EXPECT_FALSE(g.HasBorder(0, 2, BorderSide::Bottom));
    EXPECT_TRUE(g.HasBorder(0, 1, BorderSide::Bottom));
    // Inner lines between the cells of a range.
    g.SetCellBorder(2, 0, 3, 3, ColorBlack, -1, -1, -1, -1, 1, 1);
    EXPECT_TRUE(g.HasBorder(2, 2, BorderSide::Right));
    EXPECT_TRUE(g.HasBorder(2, 2, BorderSide::Bottom));
    EXPECT_FALSE(g.HasBorder(3, 3, BorderSide::Right));
    EXPECT_FALSE(g.HasBorder(3, 2, BorderSide::Bottom));
}

TEST(GridCells, ACheckBoxStandsBesideTheTextInThreeStates) {
    Grid g;
    Fill(g, 2, 3);
    g.SetCellChecked(0, 0, 0, 1, CheckChecked);
    g.SetCellChecked(0, 1, 0, 1, CheckUnchecked);
    EXPECT_EQ(g.CellChecked(0, 0), CheckChecked);
    EXPECT_EQ(g.CellChecked(0, 1), CheckUnchecked);
    EXPECT_EQ(g.CellChecked(0, 2), CheckNone);
    EXPECT_EQ(g.TextMatrix(0, 1), "0,1");
}

TEST(GridCells, RolesDecideColoursReadOnlyAndPaintedRows) {
    Grid g;
    Fill(g, 4, 3);
    g.SetFixedRows(1);
    g.SetBackColor(RGB(255, 255, 255));
    g.SetBackColorFixed(RGB(200, 200, 200));
    g.SetBackColorSel(RGB(0, 0, 128));
    g.PaintCells(2, 1, 2, 2, CellRole::ReadOnly);
    EXPECT_TRUE(g.IsReadOnly(0, 0));  // fixed
    EXPECT_TRUE(g.IsReadOnly(2, 1));
    EXPECT_FALSE(g.IsReadOnly(2, 0));
    EXPECT_EQ(g.CellBackColor(2, 1), RGB(200, 200, 200));
    // Equal normal and fixed colours no longer make every cell read-only.
    g.SetBackColorFixed(RGB(255, 255, 255));
    EXPECT_FALSE(g.IsReadOnly(1, 1));

    g.PaintCells(3, 0, 3, 2, CellRole::Selected);
    EXPECT_TRUE(g.IsRowPainted(3));
    EXPECT_EQ(g.CellBackColor(3, 2), RGB(0, 0, 128));
    g.PaintCells(3, 2, 3, 2, CellRole::Normal);
    EXPECT_FALSE(g.IsRowPainted(3));
    // Own colours show over the role; painting clears them.
    g.SetCellBackColor(1, 1, 1, 1, RGB(1, 2, 3));
    EXPECT_EQ(g.CellBackColor(1, 1), RGB(1, 2, 3));
    g.PaintCells(1, 1, 1, 1, CellRole::Normal);
    EXPECT_EQ(g.CellBackColor(1, 1), RGB(255, 255, 255));
}

TEST(GridSelection, SelectedRowsComeInAscendingOrder) {
    Grid g;
    Fill(g, 10, 2);
    g.SetSelectionMode(SelectionListBox);
    g.SetFixedRows(1);
    // Ctrl+clicks in the order 7, 2, 5.
    g.UserMouseDown(MouseLeft, 0, 0, 0, 7, 1);
    g.UserMouseDown(MouseLeft, CtrlMask, 0, 0, 2, 1);
    g.UserMouseDown(MouseLeft, CtrlMask, 0, 0, 5, 1);
    ASSERT_EQ(g.SelectedRows(), 3);
    EXPECT_EQ(g.SelectedRow(0), 2);
    EXPECT_EQ(g.SelectedRow(1), 5);
    EXPECT_EQ(g.SelectedRow(2), 7);
    EXPECT_EQ(g.Row(), 5);
    // Ctrl toggles off; Shift selects the run from the last clicked row.
    g.UserMouseDown(MouseLeft, CtrlMask, 0, 0, 2, 1);
    EXPECT_EQ(g.SelectedRowList(), (std::vector<int>{5, 7}));
    g.UserMouseDown(MouseLeft, ShiftMask, 0, 0, 8, 1);
    EXPECT_EQ(g.SelectedRowList(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
    g.UserMouseDown(MouseLeft, 0, 0, 0, 4, 1);
    EXPECT_EQ(g.SelectedRowList(), (std::vector<int>{4}));
    EXPECT_THROW(g.SelectedRow(1), RunTimeError);
}

TEST(GridSelection, ShiftChoosesFromTheLastChoiceOrFromTheRowTheProgramMadeCurrent) {
    Grid g;
    Fill(g, 10, 2);
    g.SetSelectionMode(SelectionListBox);
    g.SetFixedRows(1);
    g.UserMouseDown(MouseLeft, 0, 0, 0, 2, 1);
    g.UserMouseDown(MouseLeft, ShiftMask, 0, 0, 4, 1);
    EXPECT_EQ(g.SelectedRowList(), (std::vector<int>{2, 3, 4}));
    g.UserMouseDown(MouseLeft, ShiftMask, 0, 0, 3, 1);  // the run ends where Shift clicks again
    EXPECT_EQ(g.SelectedRowList(), (std::vector<int>{2, 3}));
    // The program moves the current row (a drop, a rebuilt list): the run starts there.
    g.SetRow(6);
    g.UserMouseDown(MouseLeft, ShiftMask, 0, 0, 8, 1);
    EXPECT_EQ(g.SelectedRowList(), (std::vector<int>{6, 7, 8}));
    EXPECT_EQ(g.Row(), 8);
    g.UserKeyDown(KeyCodeUp, ShiftMask);
    EXPECT_EQ(g.SelectedRowList(), (std::vector<int>{6, 7}));
    g.SetRow(9);
    g.UserKeyDown(KeyCodeUp, ShiftMask);
    EXPECT_EQ(g.SelectedRowList(), (std::vector<int>{8, 9}));
}

TEST(GridSelection, EventsFollowTheUsersMovesAndTheProgramsToo) {
    Grid g;
    Fill(g, 5, 3);
    g.SetFixedRows(1);
    g.SetSelectionMode(SelectionListBox);
    std::vector<std::string> events;
    g.RowColChange = [&] {
        events.push_back("cell " + std::to_string(g.Row()) + "," + std::to_string(g.Col()));
    };
    g.SelChange = [&] { events.push_back("sel"); };
    g.UserMouseDown(MouseLeft, 0, 0, 0, 2, 1);
    g.UserKeyDown(KeyCodeDown, 0);
    g.SetRow(4);
    g.SetRow(4);  // no move, no event
    EXPECT_EQ(events, (std::vector<std::string>{"cell 2,1", "sel", "cell 3,1", "sel", "cell 4,1", "sel"}));
    EXPECT_EQ(g.SelectedRowList(), (std::vector<int>{3}));  // the program's move selects nothing
}

// Rows drawn again in another order: what the user chose goes with the rows' contents, quietly.
TEST(GridSelection, AChoiceMovedWithItsRowsKeepsItsMarksPaintAndShiftRunWithNoEvent) {
    Grid g;
    Fill(g, 8, 3);
    g.SetFixedRows(1);
    g.SetSelectionMode(SelectionListBox);
    g.UserMouseDown(MouseLeft, 0, 0, 0, 2, 1);
    g.UserMouseDown(MouseLeft, CtrlMask, 0, 0, 5, 1);
    g.UserMouseDown(MouseLeft, CtrlMask, 0, 0, 6, 1);
    g.PaintCells(2, 1, 2, 2, CellRole::Selected);
    g.PaintCells(5, 0, 5, 2, CellRole::Selected);
    g.PaintCells(4, 1, 4, 1, CellRole::Marked);
    ASSERT_EQ(g.Row(), 6);
    int events = 0;
    g.RowColChange = [&] { ++events; };
    g.SelChange = [&] { ++events; };

    // The rows are reversed (row r now shows what row 8 - r showed), and what row 6 showed is gone.
    g.MoveChoice([](int r) { return r == 6 ? -1 : 8 - r; });
    EXPECT_EQ(events, 0);
    EXPECT_EQ(g.SelectedRowList(), (std::vector<int>{3, 6}));
    EXPECT_TRUE(g.IsRowPainted(3));
    EXPECT_TRUE(g.IsCellPainted(3, 0));
    EXPECT_TRUE(g.IsCellPainted(6, 1) && g.IsCellPainted(6, 2));
    EXPECT_FALSE(g.IsCellPainted(6, 0)) << "each cell keeps its own paint";
    for (int r : {2, 5})
        for (int c = 0; c < 3; ++c) EXPECT_FALSE(g.IsCellPainted(r, c)) << r << "," << c;
    EXPECT_EQ(g.Role(4, 1), CellRole::Marked) << "a row nobody chose keeps its colours";
    EXPECT_EQ(g.Row(), 6) << "the current row's contents left: it stays where it was";

    // A current row whose contents moved goes with them, and a Shift run goes on from where the
    // run's first row went.
    g.UserMouseDown(MouseLeft, 0, 0, 0, 2, 1);
    g.UserMouseDown(MouseLeft, ShiftMask, 0, 0, 3, 1);
    g.MoveChoice([](int r) { return r + 1; });
    EXPECT_EQ(g.Row(), 4);
    EXPECT_EQ(g.SelectedRowList(), (std::vector<int>{3, 4}));
    g.UserMouseDown(MouseLeft, ShiftMask, 0, 0, 6, 1);
    EXPECT_EQ(g.SelectedRowList(), (std::vector<int>{3, 4, 5, 6}));
    // No row beyond the grid or among the fixed ones takes a choice.
    g.MoveChoice([](int r) { return r - 7; });
    EXPECT_TRUE(g.SelectedRowList().empty());
    EXPECT_EQ(g.Row(), 6);
}

TEST(GridSort, WholeRowsMoveWithEverythingTheyHoldAndHiddenColumnsSurvive) {
    Grid g;
    g.SetRows(6);
    g.SetCols(3);
    g.SetFixedRows(1);
    g.SetColHidden(0, true);
    g.SetTextMatrix(0, 1, "Name");
    const char* names[] = {"oats", "Barley", "", "corn", "alfalfa"};
    for (int i = 0; i < 5; ++i) {
        g.SetTextMatrix(i + 1, 0, std::to_string(i + 1));  // the row's original position
        g.SetTextMatrix(i + 1, 1, names[i]);
        g.SetTextMatrix(i + 1, 2, std::to_string(10 - i));
    }
    g.SetCellFontBold(4, 1, 4, 1, true);         // corn
    g.SetCellChecked(2, 2, 2, 2, CheckChecked);  // Barley
    g.SetCellData(2, 1, "hint");
    g.PaintCells(5, 1, 5, 2, CellRole::ReadOnly);                    // alfalfa
    g.SetCellBorder(1, 1, 1, 2, ColorBlack, -1, -1, -1, 1, -1, -1);  // under oats
    g.SetRowHidden(3, true);                                         // the empty one
    g.SetIsSelected(4, true);                                        // corn
    g.Select(4, 1);                                                  // the current cell on corn

    g.Sort(1, SortAscending);
    EXPECT_EQ(Column(g, 1), (std::vector<std::string>{"Name", "alfalfa", "Barley", "corn", "oats", ""}));
    EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"", "5", "2", "4", "1", "3"}));
    EXPECT_TRUE(g.ColHidden(0));
    EXPECT_TRUE(g.RowHidden(5));
    EXPECT_TRUE(g.IsReadOnly(1, 1));
    EXPECT_EQ(g.CellChecked(2, 2), CheckChecked);
    EXPECT_EQ(g.CellData(2, 1), "hint");
    EXPECT_TRUE(g.CellFont(3, 1).Bold);
    EXPECT_EQ(g.SelectedRowList(), (std::vector<int>{3}));
    EXPECT_EQ(g.Row(), 3) << "the current cell stays on corn";
    EXPECT_EQ(g.RowSel(), 3);
    EXPECT_TRUE(g.HasBorder(4, 1, BorderSide::Bottom));
    EXPECT_EQ(g.TabText(true),
              "\tName\t\r\n5\talfalfa\t6\r\n2\tBarley\t9\r\n4\tcorn\t7\r\n1\toats\t10\r\n3\t\t8\r\n");

    // Numbers as numbers; the empty key stays last in both orders.
    g.Sort(2, SortAscending);
    EXPECT_EQ(Column(g, 2), (std::vector<std::string>{"", "6", "7", "8", "9", "10"}));
    g.Sort(1, SortDescending);
    EXPECT_EQ(Column(g, 1), (std::vector<std::string>{"Name", "oats", "corn", "Barley", "alfalfa", ""}));
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.SelectedRowList(), (std::vector<int>{2}));
}

TEST(GridSort, AHeadingClickAsksBeforeAndReportsAfterAndFrozenRowsStay) {
    Grid g;
    Fill(g, 5, 2);
    g.SetFixedRows(1);
    g.SetFrozenRows(1);
    g.SetTextMatrix(2, 0, "b");
    g.SetTextMatrix(3, 0, "c");
    g.SetTextMatrix(4, 0, "a");
    std::vector<std::string> events;
    int veto = -1;
    g.BeforeSort = [&](int col, int& order) {
        events.push_back("before " + std::to_string(col) + " " + std::to_string(order));
        if (veto >= 0) order = veto;
    };
    g.AfterSort = [&](int col, int order) {
        events.push_back("after " + std::to_string(col) + " " + std::to_string(order));
    };
    g.UserMouseDown(MouseLeft, 0, 0, 0, 0, 0);  // switched off: nothing
    EXPECT_TRUE(events.empty());
    g.SetSortOnHeaderClick(true);
    g.UserMouseDown(MouseLeft, 0, 0, 0, 0, 0);
    EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"0,0", "1,0", "a", "b", "c"}));
    g.UserMouseDown(MouseLeft, 0, 0, 0, 0, 0);  // the same heading again: descending
    EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"0,0", "1,0", "c", "b", "a"}));
    veto = SortNone;
    g.UserMouseDown(MouseLeft, 0, 0, 0, 0, 0);
    EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"0,0", "1,0", "c", "b", "a"}));
    EXPECT_EQ(events,
              (std::vector<std::string>{"before 0 1", "after 0 1", "before 0 2", "after 0 2", "before 0 1"}));
}

TEST(GridPersistence, SnapshotAndRestoreBringBackContentsFormatsAndSettings) {
    Grid g;
    Fill(g, 4, 3);
    g.SetFixedRows(1);
    g.SetFrozenCols(1);
    g.SetCellChecked(2, 1, 2, 1, CheckChecked);
    g.SetCellPicture(1, 2, 1, 2, 29);
    g.SetMergeRow(0, true);
    g.SetColHidden(2, true);
    g.SetTag("print");
    const GridState before = g.Snapshot();

    g.SetRows(1);
    g.SetTag("");
    g.SetMergeCells(MergeSpill);
    g.Restore(before);
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(3, 2), "3,2");
    EXPECT_EQ(g.CellChecked(2, 1), CheckChecked);
    EXPECT_EQ(g.CellPicture(1, 2), 29);
    EXPECT_TRUE(g.MergeRow(0));
    EXPECT_TRUE(g.ColHidden(2));
    EXPECT_EQ(g.FrozenCols(), 1);
    EXPECT_EQ(g.Tag(), "print");
    EXPECT_EQ(g.MergeCells(), MergeNever);
}

TEST(GridPersistence, ASavedGridLoadsBackWhole) {
    TempDir dir;
    Grid g;
    Fill(g, 3, 3);
    g.SetTextMatrix(1, 1, "tab\there\nnew line \\ \"quoted\" caf\u00E9");
    g.SetCellData(2, 2, "key 7");
    g.SetCellFontSize(0, 0, 0, 2, 12.5f);
    g.SetCellBorder(0, 0, 0, 2, ColorBlack, -1, -1, -1, 1, -1, -1);
    g.PaintCells(2, 0, 2, 2, CellRole::Selected);
    g.SetIsSelected(2, true);
    g.SetRowHeight(1, 500);
    g.SetFontName("Sans");
    g.SaveGrid(dir.File("save1.tmp"), SaveWhole);

    Grid h;
    h.LoadGrid(dir.File("save1.tmp"));
    EXPECT_EQ(h.TextMatrix(1, 1), g.TextMatrix(1, 1));
    EXPECT_EQ(h.CellData(2, 2), "key 7");
    EXPECT_FLOAT_EQ(h.CellFont(0, 1).Size, 12.5f);
    EXPECT_TRUE(h.HasBorder(1, 2, BorderSide::Top));
    EXPECT_TRUE(h.IsRowPainted(2));
    EXPECT_TRUE(h.IsSelected(2));
    EXPECT_EQ(h.RowHeight(1), 500);
    EXPECT_EQ(h.Font().Name, "Sans");

    // Not a saved grid, or no file: an error, and the grid as it was.
    std::ofstream(dir.File("other.txt")) << "hello\n";
    try {
        h.LoadGrid(dir.File("other.txt"));
        ADD_FAILURE() << "a text file loaded as a grid";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.Number, errTypeMismatch);
    }
    try {
        h.LoadGrid(dir.File("missing.tmp"));
        ADD_FAILURE() << "a missing file loaded";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.Number, errFileNotFound);
    }
    EXPECT_EQ(h.TextMatrix(2, 2), "2,2");
}

TEST(GridPersistence, TabSeparatedTextWithOrWithoutTheFixedCells) {
    TempDir dir;
    Grid g;
    g.SetRows(3);
    g.SetCols(3);
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    g.SetTextMatrix(0, 1, "Amount");
    g.SetTextMatrix(1, 0, "1");
    g.SetTextMatrix(1, 1, "caf\u00E9\t2");
    g.SetTextMatrix(2, 2, "x");
    g.SaveGrid(dir.File("with.txt"), SaveTabText, true);
    g.SaveGrid(dir.File("without.txt"), SaveTabText, false);
    EXPECT_EQ(ReadFile(dir.File("with.txt")), "\tAmount\t\r\n1\tcaf\xE9 2\t\r\n\t\tx\r\n");
    EXPECT_EQ(ReadFile(dir.File("without.txt")), "caf\xE9 2\t\r\n\tx\r\n");
}

// A disk that fills up on the way: this process may write files of a few bytes only.
class SmallFileLimit {
public:
    explicit SmallFileLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of the process
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~SmallFileLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(GridPersistence, AFailedWriteLeavesTheOldFileWholeAndSaysWhereAndWhy) {
    TempDir dir;
    Grid g;
    Fill(g, 20, 5);
    const std::string target = dir.File("keep.txt");
    std::ofstream(target) << "old contents";
    try {
        SmallFileLimit full(64);
        g.SaveGrid(target, SaveTabText);
        ADD_FAILURE() << "the write did not fail";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.Number, errPathFileAccess);
        EXPECT_NE(e.Description.find(target), std::string::npos) << e.Description;
        EXPECT_NE(e.Description.find(std::strerror(EFBIG)), std::string::npos) << e.Description;
    }
    EXPECT_EQ(ReadFile(target), "old contents");
    EXPECT_EQ(FolderEntries(dir.File("")), std::vector<std::string>{"keep.txt"}) << "a partial file stayed";
}

TEST(GridPersistence, TwoSavesOfOnePathAtOnceEachWriteAWholeFile) {
    TempDir dir;
    const std::string target = dir.File("shared.grid");
    Grid first, second;
    Fill(first, 30, 4);
    Fill(second, 3, 40);
    first.SaveGrid(dir.File("first.grid"), SaveWhole);
    second.SaveGrid(dir.File("second.grid"), SaveWhole);
    const std::string firstText = ReadFile(dir.File("first.grid"));
    const std::string secondText = ReadFile(dir.File("second.grid"));

    std::atomic<int> failures{0};
    auto saveMany = [&](const Grid& grid) {
        for (int i = 0; i < 40; ++i) {
            try {
                grid.SaveGrid(target, SaveWhole);
            } catch (const RunTimeError&) {
                ++failures;
            }
        }
    };
    std::thread a(saveMany, std::cref(first));
    std::thread b(saveMany, std::cref(second));
    a.join();
    b.join();
    EXPECT_EQ(failures, 0);
    const std::string saved = ReadFile(target);
    EXPECT_TRUE(saved == firstText || saved == secondText);
    EXPECT_EQ(FolderEntries(dir.File("")),
              (std::vector<std::string>{"first.grid", "second.grid", "shared.grid"}));
}

TEST(GridPersistence, ASavedGridWithAFieldOutOfRangeDoesNotLoad) {
    TempDir dir;
    Grid saved;
    Fill(saved, 2, 2);
    saved.SaveGrid(dir.File("good.grid"), SaveWhole);
    std::vector<std::string> lines;
    {
        std::istringstream in(ReadFile(dir.File("good.grid")));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 1u + 1 + 2 + 2 * 3);  // header, settings, 2 columns, 2 rows of 2 cells
    // Line 1 holds the row count, Cols, ... and the font size as field 37; a column line its width
    // first; a row line its height first; a cell line its font size as field 5, its role as 12.
    struct Damage {
        int line, field;
        const char* value;
        int field2 = -1;  // a second field changed with the first
        const char* value2 = nullptr;
    };
    const Damage damages[] = {
        {1, 0, "4294967298"},  // a row count that would wrap to 2
        {1, 1, "-4294967294"}, {1, 37, "nan"}, {1, 37, "inf"},
        {1, 37, "-3"},         {1, 34, "2"},  // a flag is 0 or 1
        {2, 0, "2147483647"},  {2, 0, "-7"},   {4, 0, "99999999999"},
        {5, 5, "nan"},         {5, 5, "1e30"}, {5, 6, "300"},  // an 8-bit field
        {5, 12, "7"},
        // Fixed and frozen counts each in range whose sum wraps round in an int.
        {1, 2, "1", 4, "2147483647"}, {1, 3, "1", 5, "2147483647"},
    };
    for (const Damage& d : damages) {
        std::vector<std::string> damaged = lines;
        std::vector<std::string> fields;
        {
            std::string field;
            std::istringstream in(damaged[d.line]);
            while (std::getline(in, field, '\t')) fields.push_back(field);
        }
        ASSERT_LT(d.field, int(fields.size()));
        fields[d.field] = d.value;
        if (d.field2 >= 0) fields[d.field2] = d.value2;
        std::string line;
        for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? "\t" : "") + fields[i];
        damaged[d.line] = line;
        std::ofstream out(dir.File("bad.grid"), std::ios::binary);
        for (const std::string& l : damaged) out << l << "\n";
        out.close();

        Grid g;
        Fill(g, 1, 1);
        try {
            g.LoadGrid(dir.File("bad.grid"));
            ADD_FAILURE() << "line " << d.line << " field " << d.field << " = " << d.value << " loaded";
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.Number, errTypeMismatch);
        }
        EXPECT_EQ(g.Rows(), 1);
        EXPECT_EQ(g.TextMatrix(0, 0), "0,0");
    }
}

// Fixed and frozen counts whose sum passes the int limit are refused (a saved file with them is in
// the damaged-file test above).
TEST(GridStructure, FrozenCountsWhoseSumWithTheFixedOnesOverflowAreRefused) {
    Grid g;
    Fill(g, 3, 3);
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    EXPECT_THROW(g.SetFrozenRows(INT_MAX), RunTimeError);
    EXPECT_THROW(g.SetFrozenCols(INT_MAX), RunTimeError);
    EXPECT_EQ(g.FrozenRows(), 0);
    EXPECT_EQ(g.FrozenCols(), 0);
}

TEST(GridGeometry, PositionsOfHugeColumnsAndRowsDoNotOverflow) {
    Grid g;
    Fill(g, 4, 4);
    g.SetColWidth(-1, INT_MAX / 2);
    g.SetRowHeight(-1, INT_MAX / 3);
    EXPECT_EQ(g.ColPos(2), INT_MAX - 1);
    EXPECT_EQ(g.TotalWidth(), INT_MAX);
    EXPECT_EQ(g.TotalHeight(), INT_MAX);
    g.SetClientSize(5000, 5000);
    g.SetTopRow(3);
    g.SetLeftCol(3);
    EXPECT_GE(g.TopRow(), 0);
    EXPECT_LE(g.BottomRow(), 3);
    EXPECT_LE(g.RightCol(), 3);
}

TEST(GridOutline, ACollapsedNodeHidesItsRowsUpToTheNextNodeOfItsLevel) {
    Grid g;
    Fill(g, 8, 2);
    for (int r : {1, 5}) {
        g.SetIsSubtotal(r, true);
        g.SetRowOutlineLevel(r, 1);
    }
    g.SetIsSubtotal(3, true);
    g.SetRowOutlineLevel(3, 2);
    g.SetIsCollapsed(1, true);
    std::vector<int> shown;
    for (int r = 0; r < 8; ++r)
        if (g.RowDisplayed(r)) shown.push_back(r);
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 5, 6, 7}));
    g.SetIsCollapsed(1, false);
    g.SetIsCollapsed(3, true);
    shown.clear();
    for (int r = 0; r < 8; ++r)
        if (g.RowDisplayed(r)) shown.push_back(r);
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 5, 6, 7}));
    g.ShowAllLevels();
    EXPECT_TRUE(g.RowDisplayed(4));
    EXPECT_FALSE(g.RowHidden(4));
}

TEST(GridGeometry, AutoSizeFitsTheLongestTextAndSkipsHeadingsOverSeveralColumns) {
    Grid g;
    g.SetRows(3);
    g.SetCols(3);
    g.SetTextMatrix(0, 0, "A very long heading over all columns");
    g.SetTextMatrix(0, 1, "A very long heading over all columns");
    g.SetTextMatrix(0, 2, "A very long heading over all columns");
    g.SetMergeCells(MergeRestrictRows);
    g.SetMergeRow(0, true);
    g.SetTextMatrix(1, 0, "short");
    g.SetTextMatrix(2, 0, "a little longer");
    g.SetTextMatrix(1, 1, "a little longer\nand a second line");
    g.SetAutoSizeMode(AutoSizeColWidth);
    g.AutoSize(0, 2);
    const int w0 = g.ColWidth(0);
    EXPECT_GT(w0, g.Metrics().TextWidth("a little longer", g.Font()));
    EXPECT_LT(w0, g.Metrics().TextWidth("A very long heading over all columns", g.Font()));
    EXPECT_GT(g.ColWidth(1), w0);  // "and a second line" is longer
    EXPECT_EQ(g.ColPos(2), g.ColWidth(0) + g.ColWidth(1));
    g.SetAutoSizeMode(AutoSizeRowHeight);
    g.AutoSize(0, 2);
    EXPECT_GT(g.RowHeight(1), g.RowHeight(2));  // two lines
    EXPECT_EQ(g.RowHeight(2), g.DefaultRowHeight());
}

// A text written over several columns with word wrap on takes, in the width of all of them, the
// lines its words need: a note as wide as the span but wider than one column keeps one line, and
// words are never split, so three words each over half the width take three lines (counting the
// width alone gave two, and the third was cut).
TEST(GridAutoSize, AWrappedTextOverSeveralColumnsTakesTheLinesItsWordsNeedInTheirWidth) {
    Grid probe;
    const std::string word(12, 'w');
    const int wordWidth = probe.Metrics().TextWidth(word, probe.Font());
    const int line = probe.Metrics().LineHeight(probe.Font());
    const struct {
        const char* name;
        std::string text;
        int lines;
    } cases[] = {
        {"one line as wide as the span", word + " " + word.substr(0, 4), 1},
        {"three words each over half the width", word + " " + word + " " + word, 3},
        {"two lines by a break", word + "\n" + word, 2},
        {"a word wider than the span", word + word + word, 1},
    };
    for (const auto& c : cases) {
        Grid g;
        g.SetRows(2);
        g.SetCols(4);
        g.SetWordWrap(true);
        g.SetMergeCells(MergeRestrictRows);
        g.SetMergeRow(1, true);
        g.SetColWidth(0, 300);
        // Three columns that together hold one word and a half, one alone less than a word.
        for (int col = 1; col <= 3; ++col) {
            g.SetColWidth(col, wordWidth * 17 / 30 + 60);
            g.SetTextMatrix(1, col, c.text);
        }
        g.SetAutoSizeMode(AutoSizeRowHeight);
        g.AutoSize(0, 3);
        EXPECT_EQ(g.RowHeight(1), g.DefaultRowHeight() + (c.lines - 1) * line) << c.name;
        EXPECT_EQ(g.RowHeight(0), g.DefaultRowHeight()) << c.name;
    }
}

}  // namespace

// Hidden columns or rows next to the fixed ones give no room to scroll when every shown one fits:
// a batch-mix sheet with its hidden count columns showed a scroll bar over nothing.
TEST(GridScrolling, HiddenColumnsAndRowsLeaveNothingToScrollWhenTheShownOnesFit) {
    Grid g;
    Fill(g, 6, 6);
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    for (int i : {1, 2}) {
        g.SetColHidden(i, true);
        g.SetRowHidden(i, true);
    }
    g.SetClientSize(g.TotalWidth() + 500, g.TotalHeight() + 500);
    EXPECT_EQ(g.MaxLeftCol(), 1);
    EXPECT_EQ(g.MaxTopRow(), 1);
    // Too narrow for the shown columns: the last ones are still reached by scrolling.
    g.SetClientSize(g.ColWidth(0) + g.ColWidth(5) + 10, g.RowHeight(0) + g.RowHeight(5) + 10);
    EXPECT_EQ(g.MaxLeftCol(), 5);
    EXPECT_EQ(g.MaxTopRow(), 5);
}

// A text spilling into empty neighbours that cannot hold it sizes its own column (the empty
// batch-mix sheet's last heading was cut); one that fits in its neighbours still spills.
TEST(GridAutoSize, ASpilledTextTooLongForItsEmptyNeighboursSizesItsOwnColumn) {
    // The heading's own width, measured alone.
    Grid alone;
    alone.SetRows(1);
    alone.SetCols(1);
    alone.SetTextMatrix(0, 0, "Running Total kg");
    alone.AutoSize(0, 0);
    const int whole = alone.ColWidth(0);
    ASSERT_GT(whole, 4 * 120);

    Grid g;
    g.SetRows(2);
    g.SetCols(4);
    g.SetMergeCells(MergeSpill);
    g.SetTextMatrix(0, 0, "Running Total kg");
    // The neighbours are wide until the same sizing makes them narrow.
    for (int c = 0; c < 4; ++c) g.SetColWidth(c, 2000);
    g.AutoSize(0, 3);
    EXPECT_LT(g.ColWidth(1) + g.ColWidth(2) + g.ColWidth(3), whole);
    EXPECT_EQ(g.ColWidth(0), whole) << "the heading is cut";
    // Wide neighbours hold the spill: the column keeps its own small width.
    g.SetColWidth(0, 120);
    for (int c = 1; c < 4; ++c) g.SetColWidth(c, 5000);
    g.AutoSize(0, 0);
    EXPECT_LT(g.ColWidth(0), whole);
}
