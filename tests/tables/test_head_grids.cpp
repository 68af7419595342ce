// The head grid of the results view (the view choice of the per-feed tables and the diet summary, the
// settings of the two sheets) is built whole at every tab, whatever tab was shown before: after a
// sheet, whose settings row sits under a fixed heading row, later tabs lost cells of their first
// row.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tables_test_support.h"

namespace {

using tablestest::TablesTest;

// What the head grid shows: its shape, where it is scrolled to, the current cell, and every
// column, row and cell as it is drawn.
std::string Described(const Grid& g) {
    std::ostringstream out;
    out << "rows " << g.Rows() << " cols " << g.Cols() << " fixed " << g.FixedRows() << "," << g.FixedCols()
        << " frozen " << g.FrozenRows() << "," << g.FrozenCols() << " top " << g.TopRow() << " left "
        << g.LeftCol() << " at " << g.Row() << "," << g.Col() << " editing " << g.IsEditing() << " merge "
        << g.MergeCells() << " editable " << g.Editable() << "\n";
    for (int c = 0; c < g.Cols(); ++c) out << "col " << c << " " << g.ColWidth(c) << (g.ColHidden(c) ? " hidden" : "") << "\n";
    for (int r = 0; r < g.Rows(); ++r) {
        out << "row " << r << " " << g.RowHeight(r) << (g.RowHidden(r) ? " hidden" : "") << "\n";
        for (int c = 0; c < g.Cols(); ++c) {
            const GridCell& cell = g.Cell(r, c);
            out << "  (" << r << "," << c << ") '" << cell.Text << "' check " << int(cell.Check) << " picture "
                << cell.Picture << " bold " << g.CellFont(r, c).Bold << " align " << g.EffectiveAlignment(r, c)
                << " back " << g.CellBackColor(r, c) << " data '" << cell.Data << "'\n";
        }
    }
    return out.str();
}

class HeadGrids : public TablesTest {
protected:
    // The report tab with that key, chosen in the window, the head grid given the room the screen
    // gives it.
    void ShowTab(TablesForm& tables, const std::string& key) {
        tables.vsgTab[0].SetClientSize(4000, 600);
        tables.TabClick(Index(key));
        ASSERT_EQ(tables.PassTabKey(), key);
    }
};

TEST_F(HeadGrids, EveryTabBuildsItsWholeHeadGridWhicheverTabWasShownBefore) {
    const std::vector<std::string> keys = {"protpools", "carbpools", "fa", "dietsumm", "batchmix", "feeding"};
    // Each tab's head grid in a window that showed nothing else.
    std::map<std::string, std::string> fresh;
    for (const std::string& key : keys) {
        g::Forms.Clear();
        TablesForm& tables = OpenResults("znrpt");
        ShowTab(tables, key);
        fresh[key] = Described(tables.vsgTab[0]);
        ASSERT_GT(tables.vsgTab[0].Rows(), 0) << key;
    }
    for (const std::string& before : keys) {
        for (const std::string& after : keys) {
            if (before == after) continue;
            g::Forms.Clear();
            TablesForm& tables = OpenResults("znrpt");
            ShowTab(tables, before);
            ShowTab(tables, after);
            EXPECT_EQ(Described(tables.vsgTab[0]), fresh[after]) << after << " after " << before;
            // The first cells are in view: nothing is scrolled off above or to the left.
            const Grid& head = tables.vsgTab[0];
            EXPECT_EQ(head.TopRow(), head.FixedRows() + head.FrozenRows()) << after << " after " << before;
            EXPECT_EQ(head.LeftCol(), head.FixedCols() + head.FrozenCols()) << after << " after " << before;
        }
    }
}

}  // namespace
