// Feed-data tables for print go through a function that needs no window: a print job never loads
// a tables window, and a feed set or tab that does not exist is refused by name.
#include <gtest/gtest.h>

#include "reports/report_framework.h"
#include "tables/feed_table_print.h"
#include "tables_test_support.h"

namespace {

using tablestest::TablesTest;

TEST_F(TablesTest, PrintingAFeedTableLoadsNoTablesWindow) {
    InstallFeedTablePrinting();
    Grid preview;
    preview.SetTag("print");
    ui.AnswerMsgBox(1);
    BuildFeedbankTableForPrint(500, 1, preview);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find("feed set 500"), std::string::npos) << Boxes()[0];
    EXPECT_EQ(g::Forms.Find("tab"), nullptr);
    EXPECT_EQ(g::frmMain.ChildOnRight, "");
}

struct PrintCase {
    const char* name;
    int16_t tab;
    const char* feedSet;
    RunTimeErrorNumber error;
};

class FeedTablePrintRefusal : public TablesTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(FeedTablePrintRefusal, NamesWhatIsMissing) {
    const PrintCase& c = GetParam();
    Grid grid;
    try {
        DrawFeedTableForPrint(grid, c.tab, c.feedSet);
        ADD_FAILURE() << "drawn";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.Number, c.error);
    }
    EXPECT_EQ(grid.Rows(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, FeedTablePrintRefusal,
                         ::testing::Values(PrintCase{"TabZero", 0, "0", errSubscriptOutOfRange},
                                           PrintCase{"TabBeyond", 12, "0", errSubscriptOutOfRange},
                                           PrintCase{"FeedSetBeyond", 1, "500", errSubscriptOutOfRange},
                                           PrintCase{"FeedSetNegative", 1, "-1", errSubscriptOutOfRange},
                                           PrintCase{"NotANumber", 1, "3x", errTypeMismatch},
                                           PrintCase{"Empty", 1, "", errTypeMismatch}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TablesTest, AWindowWithAFeedTablePendingDrawsItAndKeepsItsView) {
    TablesForm& tables = OpenResults();
    Grid preview;
    g::RptGrid = &preview;
    tables.SetPassPrintTabIndx(1);
    EXPECT_THROW(tables.SetPassViewKey("500"), RunTimeError);
    g::RptGrid = nullptr;
    EXPECT_EQ(tables.PassViewKey(), "reports");
    // Nothing is pending any more: the next view key is a view again.
    EXPECT_THROW(tables.SetPassViewKey("500"), RunTimeError);
    EXPECT_EQ(tables.PassViewKey(), "reports");
    EXPECT_THROW(tables.SetPassPrintTabIndx(0), RunTimeError);
}

}  // namespace
