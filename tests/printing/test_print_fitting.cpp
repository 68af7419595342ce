// Grids against the page width with the estimated text measures, the same on every machine.
#include <gtest/gtest.h>

#include "platform/grid_kit.h"
#include "printing/print_fitting.h"
#include "printing_test_support.h"

namespace {

class PrintFittingTest : public printtest::PrintTest {
protected:
    // A grid of one row of `cols` cells of ten letters at `size` points, sized to its contents.
    static void Fill(Grid& grid, int cols, float size) {
        grid.SetMetrics(std::make_shared<EstimatedGridMetrics>());
        grid.SetRows(1);
        grid.SetCols(cols);
        grid.SetFontSize(size);
        for (int c = 0; c < cols; ++c) grid.SetTextMatrix(0, c, "ABCDEFGHIJ");
        AutoSizeGrid(grid);
    }
    static int WidthAt(int cols, float size) {
        Grid probe;
        Fill(probe, cols, size);
        return ShownGridWidth(probe);
    }
};

TEST_F(PrintFittingTest, ShrinksPointByPointUntilTheGridFits) {
    const int at7 = WidthAt(8, 7);
    const int at8 = WidthAt(8, 8);
    ASSERT_LT(at7, at8);
    Grid grid;
    Fill(grid, 8, 10);
    EXPECT_EQ(FitGridToPageWidth(grid, (at7 + at8) / 2), 6);
    EXPECT_EQ(grid.Font().Size, 7);
    EXPECT_EQ(grid.CellFont(0, 3).Size, 7);
    EXPECT_LE(ShownGridWidth(grid), (at7 + at8) / 2);
}

TEST_F(PrintFittingTest, StopsAtSixPointsWhenStillTooWide) {
    Grid grid;
    Fill(grid, 8, 10);
    EXPECT_EQ(FitGridToPageWidth(grid, WidthAt(8, 6) - 1), 7);
    EXPECT_EQ(grid.Font().Size, 6);
}

TEST_F(PrintFittingTest, AGridThatFitsOrFitsOnceHiddenColumnsAreLeftOutIsUnchanged) {
    Grid grid;
    Fill(grid, 8, 10);
    const int whole = ShownGridWidth(grid);
    EXPECT_EQ(FitGridToPageWidth(grid, whole), 6);
    EXPECT_EQ(grid.Font().Size, 10);

    grid.SetColHidden(7, true);
    grid.SetColHidden(6, true);
    const int shown = ShownGridWidth(grid);
    ASSERT_LT(shown, whole);
    EXPECT_EQ(FitGridToPageWidth(grid, shown), 6);
    EXPECT_EQ(grid.Font().Size, 10);
}

TEST_F(PrintFittingTest, LastFittingColumnCountsHiddenColumns) {
    Grid grid;
    grid.SetRows(1);
    grid.SetCols(4);
    grid.SetColWidth(-1, 1000);
    struct Case {
        int available;
        int hiddenCol;
        int expected;
    };
    const Case cases[] = {
        {500, -1, -1},   // column 0 alone is too wide
        {999, -1, -1},
        {1000, -1, 0},
        {2500, -1, 1},
        {2500, 0, 1},    // a hidden column still counts
        {4000, -1, 4},   // every column fits: the count
        {99999, -1, 4},
    };
    for (const Case& c : cases) {
        grid.SetColHidden(-1, false);
        if (c.hiddenCol >= 0) grid.SetColHidden(c.hiddenCol, true);
        EXPECT_EQ(LastFittingColumn(grid, c.available), c.expected) << c.available;
    }
}

TEST_F(PrintFittingTest, HeaderAndFooterTextLines) {
    g::Prefs.SetRptFontSize(10);
    EXPECT_EQ(PrintHeaderFooterText(job, "Prepared for Hill Farm", "header"), 1);
    EXPECT_EQ(job.HeaderFontSize, 10);
    EXPECT_EQ(PrintHeaderFooterText(job, "one\ntwo\nthree", "footer"), 3);
    EXPECT_EQ(job.FooterFontSize, 10);
    EXPECT_EQ(job.HeaderFontSize, 10);

    // A line too long even at the smallest size will take two lines on the page.
    const std::string longLine(1500, 'x');
    EXPECT_EQ(PrintHeaderFooterText(job, longLine, "header"), 2);
    EXPECT_EQ(job.HeaderFontSize, 6);
    EXPECT_EQ(PrintHeaderFooterText(job, "short\n" + longLine, "footer"), 4);
    EXPECT_EQ(job.FooterFontSize, 6);

    // A line that fits only when smaller records the smaller size.
    const int available = job.Document.Setup.BodyWidth();
    std::string medium;
    while (job.Document.Metrics().TextWidth(medium, GridFont{"", 10, false, false}) < available + 600) medium += 'm';
    EXPECT_EQ(PrintHeaderFooterText(job, medium, "header"), 1);
    EXPECT_LT(job.HeaderFontSize, 10);
    EXPECT_GE(job.HeaderFontSize, 6);
}

}  // namespace
