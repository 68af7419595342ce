#include <gtest/gtest.h>

#include <vector>

#include "model/records/globals.h"
#include "platform/grid_kit.h"
#include "reset_globals.h"
#include "shell/grid_helpers.h"

namespace {

class GridHelpers : public ::testing::Test {
protected:
    void SetUp() override { ResetGlobals(); }
    void TearDown() override { ResetGlobals(); }
};

TEST_F(GridHelpers, FindFeedbankByNameTrimsTheNameAndMatchesWithoutRegardToCase) {
    for (const char* name : {"Dairy Base", "Minerals  ", "dairy base"}) {
        FeedBank bank;
        bank.Name = name;
        g::Feedbanks.Add(bank);
    }
    std::string name = "  rAtIoN ";
    EXPECT_EQ(FindFeedbankByName(name), 0);
    EXPECT_EQ(name, "rAtIoN");  // trimmed in the caller's variable
    name = " MINERALS";
    EXPECT_EQ(FindFeedbankByName(name), 2);
    name = "DAIRY BASE";
    EXPECT_EQ(FindFeedbankByName(name), 1);  // the first that matches
    name = "Forages";
    EXPECT_EQ(FindFeedbankByName(name), 0);
    g::Feedbanks.Clear();
    name = "Dairy Base";
    EXPECT_EQ(FindFeedbankByName(name), 0);  // an empty list
}

TEST_F(GridHelpers, PaintSelectedRowsTellsTheActiveWindowToMarkItsMixesAgain) {
    Grid g;
    InitGrid(g, GridPrefs());
    g.SetRows(2);
    g.SetCols(2);
    g.SetFixedRows(2);  // no data rows: nothing to paint
    std::vector<std::string> sent;
    const auto pass = [&](const std::string& cmd) { sent.push_back(cmd); };
    PaintSelectedRows(g, kYes, "ration", pass);
    PaintSelectedRows(g, kYes, "misc", pass);
    PaintSelectedRows(g, kNo, "tab", pass);
    PaintSelectedRows(g, kYes, "copyfeed", nullptr);
    EXPECT_EQ(sent, (std::vector<std::string>{"showmixes"}));
    PaintSelectedRows(g, kYes, "tab", pass);
    PaintSelectedRows(g, kYes, "copyfeed", pass);
    EXPECT_EQ(sent, (std::vector<std::string>{"showmixes", "showmixes", "showmixes"}));
}

}  // namespace
