/*
 * Checks three grid helpers against the global records and preferences: finding a feedbank by
 * name, telling a window to mark its mixes again, and taking colours and font from the
 * preferences. The globals are shared by all tests, so the fixture resets them before and after
 * each one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/grid_kit.h"
#include "records/globals.h"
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
    // The function takes the name by reference and trims it in place, so the tests need a variable
    // and not a literal.
    std::string name = "  rAtIoN ";
    EXPECT_EQ(FindFeedbankByName(name), 0);
    EXPECT_EQ(name, "rAtIoN");  // trimmed in the caller's variable
    name = " MINERALS";
    // The stored name ends in blanks, so it is compared trimmed as well.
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
    InitGrid(g);
    g.SetRows(2);
    g.SetCols(2);
    // With both rows fixed, the message to the window is the one effect left to observe.
    g.SetFixedRows(2);  // no data rows: nothing to paint
    std::vector<std::string> sent;
    const auto pass = [&](const std::string& cmd) { sent.push_back(cmd); };
    g::Prefs.SetShowMixes(kYes);
    PaintSelectedRows(g, "ration", pass);
    PaintSelectedRows(g, "misc", pass);
    // A missing callback is allowed even while mixes are shown.
    PaintSelectedRows(g, "copyfeed", nullptr);
    g::Prefs.SetShowMixes(kNo);
    PaintSelectedRows(g, "tab", pass);
    // Just the first call sends: "misc" gets no message, the third call has no callback, and "tab"
    // is asked with ShowMixes off.
    EXPECT_EQ(sent, (std::vector<std::string>{"showmixes"}));
    g::Prefs.SetShowMixes(kYes);
    PaintSelectedRows(g, "tab", pass);
    PaintSelectedRows(g, "copyfeed", pass);
    EXPECT_EQ(sent, (std::vector<std::string>{"showmixes", "showmixes", "showmixes"}));
}

TEST_F(GridHelpers, TheGridKitTakesItsColoursAndFontFromThePreferences) {
    g::Prefs.SetBackColor(RGB(250, 250, 240));
    g::Prefs.SetForeColorSelect(ColorBlack);
    g::Prefs.SetFontName("Screen Sans");
    g::Prefs.SetFontSize(9);
    Grid g;
    InitGrid(g);
    EXPECT_EQ(g.BackColor(), RGB(250, 250, 240));
    EXPECT_EQ(g.ForeColor(), SysWindowText);  // never set: the system colour
    EXPECT_EQ(g.ForeColorSel(), ColorBlack);  // black is a colour of its own
    EXPECT_EQ(g.Font().Name, "Screen Sans");
    EXPECT_EQ(g.Font().Size, 9);
    g::Prefs.SetBackColorFixed(RGB(1, 2, 3));
    // A grid already set up takes a later change of the preferences through this call.
    ApplyGridColors(g);
    EXPECT_EQ(g.BackColorFixed(), RGB(1, 2, 3));
    EXPECT_EQ(g.GridColor(), RGB(1, 2, 3));  // the lines between normal cells
}

}  // namespace
