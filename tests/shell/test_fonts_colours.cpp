/*
 * Checks the choice of colours and fonts and how the chosen font is put on a grid. The dialogs are
 * answered by a scripted user interface, whose log shows what each was opened with. Choices go
 * into the global preferences, and the grid functions read them from there, so the tests set the
 * preferences before they call. The style is held as text, "Bold", "Italic" or "BoldItalic", which
 * the tests follow in both directions. The last test covers the arithmetic of a font size step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/globals.h"
#include "shell/fonts_colours.h"
#include "shell/grid_helpers.h"
#include "shell_test_support.h"

namespace {

using shelltest::ShellTest;

class FontsColours : public ShellTest {
protected:
    // A grid of 4 rows by 3 columns, one fixed row and one fixed column, filled with text.
    static void Fill(Grid& grid) {
        // The grid is set up first and given its size afterwards. Body cells run from (1,1) to
        // (3,2); row 0 and column 0 are fixed.
        InitGrid(grid);
        grid.SetRows(4);
        grid.SetCols(3);
        grid.SetFixedRows(1);
        grid.SetFixedCols(1);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
                grid.SetTextMatrix(r, c, "cell " + std::to_string(r) + std::to_string(c));
    }
};

TEST_F(FontsColours, CancellingTheColourDialogKeepsTheOldColour) {
    ui.AnswerColor(RGB(10, 20, 30));
    EXPECT_EQ(PickColor(SysHighlight), RGB(10, 20, 30));
    ui.AnswerColor(ColorBlack);
    EXPECT_EQ(PickColor(RGB(10, 20, 30)), ColorBlack);  // black can be chosen
    // An answer without a value stands for Cancel. It must be kept apart from black, whose RGB
    // value is 0, so a zero result cannot be used to mean cancelled.
    ui.AnswerColor(std::nullopt);
    EXPECT_EQ(PickColor(RGB(10, 20, 30)), RGB(10, 20, 30));
    ui.AnswerColor(std::nullopt);
    EXPECT_EQ(PickColor(SysButtonFace), SysButtonFace);
    ASSERT_EQ(ui.Log.size(), 4u);
    EXPECT_EQ(ui.Log[0].Default, std::to_string(SysHighlight));  // opened on the given colour
}

TEST_F(FontsColours, PickFontOpensOnTheStyleAndStoresTheChoice) {
    struct Case {
        const char* style;  // held before
        bool openBold, openItalic;
        ui::FontChoice chosen;
        std::string storedStyle;
        // Sizes are stored as whole points, and a half goes to the even neighbour: 10.5 becomes 10
        // and 13.5 becomes 14.
        int16_t storedSize;
    };
    const std::vector<Case> cases = {
        {"Italic", false, true, {"Gentium", 10.5f, true, true}, "BoldItalic", 10},
        {"BoldItalic", true, true, {"Gentium", 9, true, false}, "Bold", 9},
        {"Bold", true, false, {"Gentium", 13.5f, false, true}, "Italic", 14},
        {"Heavy", false, false, {"Gentium", 8, false, false}, "", 8},
    };
    for (const Case& c : cases) {
        // Kind 6 works on the report font and kind 7 on the screen font, and each case runs for
        // both.
        for (int16_t kind : {int16_t{6}, int16_t{7}}) {
            const bool report = kind == 6;
            // These two texts are markers and not styles. The one belonging to the font that was
            // not picked must still be there at the end.
            g::Prefs.SetFontType("screen");
            g::Prefs.SetRptFontType("report");
            (report ? g::Prefs.SetRptFontType(c.style) : g::Prefs.SetFontType(c.style));
            g::Prefs.SetRptFontName("Paper Serif");
            g::Prefs.SetFontName("Screen Sans");
            ui.AnswerFont(c.chosen);
            PickFont(kind);
            // The log grows over the whole loop, so the newest entry is the one for this call.
            const ui::ScriptedUI::Asked& asked = ui.Log.back();
            EXPECT_EQ(asked.Default, report ? "Paper Serif" : "Screen Sans") << c.style;
            EXPECT_EQ(report ? g::Prefs.RptFontType() : g::Prefs.FontType(), c.storedStyle) << c.style;
            EXPECT_EQ(report ? g::Prefs.RptFontSize() : g::Prefs.FontSize(), c.storedSize) << c.style;
            EXPECT_EQ(report ? g::Prefs.RptFontName() : g::Prefs.FontName(), "Gentium") << c.style;
            // The other font is not touched.
            EXPECT_EQ(report ? g::Prefs.FontType() : g::Prefs.RptFontType(), report ? "screen" : "report");
        }
    }
    EXPECT_TRUE(settings.WriteLog.empty());  // PickFont saves nothing
}

TEST_F(FontsColours, PickFontShowsTheHeldStyleAndACancelStoresNothing) {
    // The dialog is opened with bold and italic as the style says.
    struct Probe : ui::ScriptedUI {
        ui::FontChoice shown;
        // Keeps what the dialog was opened with and returns false, which PickFont takes as a
        // cancel.
        bool ShowFont(ui::FontChoice& font) override {
            shown = font;
            return false;
        }
    } probe;
    ui::SetUI(&probe);
    g::Prefs.SetFontName("Screen Sans");
    g::Prefs.SetFontSize(11);
    g::Prefs.SetFontType("Italic");
    PickFont(7);
    EXPECT_EQ(probe.shown, (ui::FontChoice{"Screen Sans", 11, false, true}));
    EXPECT_EQ(g::Prefs.FontName(), "Screen Sans");
    EXPECT_EQ(g::Prefs.FontSize(), 11);
    EXPECT_EQ(g::Prefs.FontType(), "Italic");
    // The fixture's interface is put back before probe goes out of scope, or the global pointer
    // would refer to a destroyed object.
    ui::SetUI(&ui);
}

// The mode "print" reads the report style, while "ration" and "tab" read the screen style. Styles
// must match exactly: "bold" in small letters and "Bold Italic" with a blank both give a plain
// font.
TEST_F(FontsColours, CellStyleFollowsTheReportFontForPrintAndTheScreenFontOtherwise) {
    struct Case {
        std::string mode, screenStyle, reportStyle;
        bool bold, italic;
    };
    const std::vector<Case> cases = {
        {"print", "Bold", "Italic", false, true}, {"ration", "Bold", "Italic", true, false},
        {"tab", "BoldItalic", "", true, true},    {"print", "", "BoldItalic", true, true},
        {"ration", "bold", "Bold", false, false}, {"ration", "Bold Italic", "", false, false},
    };
    for (const Case& c : cases) {
        g::Prefs.SetFontType(c.screenStyle);
        g::Prefs.SetRptFontType(c.reportStyle);
        Grid grid;
        Fill(grid);
        // The whole grid gets the opposite style first, so a cell passes only if it was really
        // changed, and cell (0,0) shows that the range was kept to.
        grid.SetCellFontBold(0, 0, 3, 2, !c.bold);
        grid.SetCellFontItalic(0, 0, 3, 2, !c.italic);
        ApplyCellFontStyle(c.mode, grid, 1, 1, 3, 2);
        EXPECT_EQ(grid.CellFont(2, 2).Bold, c.bold) << c.mode << "/" << c.screenStyle << "/" << c.reportStyle;
        EXPECT_EQ(grid.CellFont(2, 2).Italic, c.italic) << c.mode << "/" << c.screenStyle;
        EXPECT_EQ(grid.CellFont(0, 0).Bold, !c.bold) << "outside the range";
    }
}

TEST_F(FontsColours, CellStyleSkipsAFailingStep) {
    g::Prefs.SetFontType("Italic");
    Grid grid;
    Fill(grid);
    // The grid ends at row 3 and column 2, so 9 is out of range. The call must not raise an error,
    // and the next one must work as usual.
    ApplyCellFontStyle("tab", grid, 1, 1, 9, 9);  // a range beyond the grid
    ApplyCellFontStyle("tab", grid, 1, 1, 3, 2);
    EXPECT_TRUE(grid.CellFont(3, 2).Italic);
    EXPECT_FALSE(grid.CellFont(3, 2).Bold);
}

TEST_F(FontsColours, TheScreenFontReachesEveryCellButTheStyleOnlyTheBody) {
    g::Prefs.SetFontName("Screen Sans");
    g::Prefs.SetFontSize(12);
    g::Prefs.SetFontType("BoldItalic");
    Grid grid;
    Fill(grid);
    grid.SetTag("ration");
    grid.SetCellFontBold(0, 0, 0, 2, false);
    ApplyFontToGrid(grid);
    // Corners, a fixed column cell and a body cell stand for the whole grid, since name and size
    // go to fixed cells too.
    for (const auto& [row, col] : std::vector<std::pair<int, int>>{{0, 0}, {0, 2}, {2, 0}, {3, 2}}) {
        EXPECT_EQ(grid.CellFont(row, col).Name, "Screen Sans") << row << "," << col;
        EXPECT_EQ(grid.CellFont(row, col).Size, 12) << row << "," << col;
    }
    EXPECT_FALSE(grid.CellFont(0, 1).Bold);    // fixed row: its own style
    EXPECT_FALSE(grid.CellFont(2, 0).Italic);  // fixed column
    EXPECT_TRUE(grid.CellFont(2, 1).Bold);
    EXPECT_TRUE(grid.CellFont(3, 2).Italic);
    // A grid that was never set up or sized must pass through without an error.
    Grid empty;
    EXPECT_NO_THROW(ApplyFontToGrid(empty));
}

// The new size is size + checked - chosen, but at least 1. From 10 with 2 checked and 0 chosen it
// is 12; from 2 with 0 checked and 4 chosen it would be -2, so the result is 1.
TEST_F(FontsColours, AFontSizeStepNeverGoesBelowOnePoint) {
    struct Case {
        int16_t size;
        // Positions in the list of sizes, running from 0 for Largest to 4 for Smallest, so a
        // higher position means a smaller font.
        int checked, chosen;
        int16_t expected;
    };
    const std::vector<Case> cases = {
        {10, 2, 0, 12},  // Medium to Largest
        {10, 2, 4, 8},   // Medium to Smallest
        {14, 0, 1, 13},  // a size set in the dialog, Largest checked, then Large
        {2, 0, 4, 1},    // a small size with Largest checked, then Smallest
        {1, 1, 4, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepFontSize(c.size, c.checked, c.chosen), c.expected)
            << c.size << " " << c.checked << "→" << c.chosen;
}

}  // namespace
