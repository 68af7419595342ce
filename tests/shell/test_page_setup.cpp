/*
 * Checks how the page setup and printer dialogs take their starting values from the print
 * preferences and write a confirmed choice back. SetUp gives g::Prefs known settings, a test
 * queues a dialog answer or installs a UI of its own, calls the shell function and compares what
 * is stored afterwards. The preferences and the installed UI are global, so ResetGlobals runs
 * before and after each test, and a test that swaps the UI has to put the fixture's back.
 */
#include <gtest/gtest.h>

#include "records/globals.h"
#include "reset_globals.h"
#include "scripted_ui_fixture.h"
#include "shell/page_setup.h"

namespace {

class PageSetupTest : public ScriptedUITest {
protected:
    void SetUp() override {
        ResetGlobals();
        ScriptedUITest::SetUp();
        g::Prefs.SetPrintDevice("Office Laser");
        g::Prefs.SetOrientation(0);
        g::Prefs.SetPaperSize(1);
        g::Prefs.SetPaperBin(1);
        g::Prefs.SetMarginLeft("1in");
        g::Prefs.SetMarginTop("1in");
        g::Prefs.SetMarginRight(".25in");
        g::Prefs.SetMarginBottom(".25in");
    }
    void TearDown() override {
        ScriptedUITest::TearDown();
        ResetGlobals();
    }
    static ui::PageSetupChoice Chosen(const std::string& device) {
        ui::PageSetupChoice choice;
        choice.Device = device;
        // The dialog's 2 is stored as 1, so the Stored values expected below have 1 in second
        // place. The paper, bin and margins here differ from those of SetUp too, so a value that
        // was not stored shows up.
        choice.Orientation = 2;
        choice.PaperSize = 9;
        choice.PaperBin = 7;
        choice.MarginLeft = "2cm";
        choice.MarginTop = "1.5in";
        choice.MarginRight = "15mm";
        choice.MarginBottom = "72pt";
        return choice;
    }
    // Filled by position in Prefs() and in the expectations, so the order of the fields must stay
    // the same in all of them.
    struct Stored {
        std::string Device;
        int32_t Orientation, PaperSize, PaperBin;
        std::string Left, Top, Right, Bottom;
        bool operator==(const Stored&) const = default;
    };
    static Stored Prefs() {
        return {g::Prefs.PrintDevice(), g::Prefs.Orientation(), g::Prefs.PaperSize(), g::Prefs.PaperBin(),
                g::Prefs.MarginLeft(),  g::Prefs.MarginTop(),   g::Prefs.MarginRight(), g::Prefs.MarginBottom()};
    }
};

// Both dialogs open on the stored settings, the orientation in the dialog's terms.
TEST_F(PageSetupTest, TheDialogsStartFromThePreferences) {
    // Changed from SetUp's 0 so that the conversion shows: a stored 1 must reach the dialog as 2.
    g::Prefs.SetOrientation(1);
    const ui::PageSetupChoice start = shell::PrintChoiceFromPrefs();
    EXPECT_EQ(start.Device, "Office Laser");
    EXPECT_EQ(start.Orientation, 2);
    EXPECT_EQ(start.MarginRight, ".25in");

    struct SeenUI : ui::ScriptedUI {
        std::vector<ui::PageSetupChoice> given;
        // Keeps a copy of what the dialog was given, then answers as a cancelled one.
        bool ShowPageSetup(ui::PageSetupChoice& c) override {
            given.push_back(c);
            return false;
        }
        bool ShowPrinterDialog(ui::PageSetupChoice& c) override {
            given.push_back(c);
            return false;
        }
    } seen;
    ui::SetUI(&seen);
    EXPECT_FALSE(shell::PageSetupOnPrefs());
    EXPECT_FALSE(shell::PrinterSetupOnPrefs());
    // Restored before the ASSERT below, which can leave the test early while the installed pointer
    // still refers to the local object.
    ui::SetUI(&ui);
    ASSERT_EQ(seen.given.size(), 2u);
    EXPECT_EQ(seen.given[0], start);
    EXPECT_EQ(seen.given[1], start);
}

TEST_F(PageSetupTest, ConfirmedPageSetupStoresEverythingAndCancelNothing) {
    const Stored before = Prefs();
    ui.AnswerPageSetup(std::nullopt);
    EXPECT_FALSE(shell::PageSetupOnPrefs());
    EXPECT_EQ(Prefs(), before);
    EXPECT_EQ(ui.Log.back().Kind, "pagesetup");

    ui.AnswerPageSetup(Chosen("PDF"));
    EXPECT_TRUE(shell::PageSetupOnPrefs());
    EXPECT_EQ(Prefs(), (Stored{"PDF", 1, 9, 7, "2cm", "1.5in", "15mm", "72pt"}));
}

// The printer dialog keeps the margins set for the printer unless another printer is chosen.
TEST_F(PageSetupTest, PrinterDialogStoresMarginsOnlyForAnotherPrinter) {
    const Stored before = Prefs();
    ui.AnswerPrinter(std::nullopt);
    EXPECT_FALSE(shell::PrinterSetupOnPrefs());
    EXPECT_EQ(Prefs(), before);
    EXPECT_EQ(ui.Log.back().Kind, "printer");

    // Same device as stored: orientation, paper and bin change, the four margins stay.
    ui.AnswerPrinter(Chosen("Office Laser"));
    EXPECT_TRUE(shell::PrinterSetupOnPrefs());
    EXPECT_EQ(Prefs(), (Stored{"Office Laser", 1, 9, 7, "1in", "1in", ".25in", ".25in"}));

    ui.AnswerPrinter(Chosen("PDF"));
    EXPECT_TRUE(shell::PrinterSetupOnPrefs());
    EXPECT_EQ(Prefs(), (Stored{"PDF", 1, 9, 7, "2cm", "1.5in", "15mm", "72pt"}));
}

// Without installed services the dialogs are refused as the other boxes are.
TEST_F(PageSetupTest, NoServicesRefuseThePrinterDialog) {
    ui::SetUI(nullptr);
    EXPECT_ANY_THROW(shell::PrinterSetupOnPrefs());
    ui::SetUI(&ui);
}

}  // namespace
