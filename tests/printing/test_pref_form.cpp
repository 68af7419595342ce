// The preferences dialog driven without a display: its grid as the dictionary and the stored
// preferences fill it, the rows' edits into g::Prefs, OK's save and broadcasts, Cancel's putting
// back, Reset, the cell buttons' dialogs and the same-colour warning.
#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "platform/numbers.h"
#include "shell/main_module.h"
#include "pref_test_support.h"
#include "printing/pref_rules.h"

namespace preftest {
namespace {

using Form = PrefForm;

TEST_F(PrefTest, OpensOnTheStoredPreferencesWithTheDictionaryTexts) {
    PrefForm& form = OpenPrefs();
    EXPECT_EQ(form.Caption(), "Preferences");
    EXPECT_EQ(form.Texts.Cmd0, "OK");
    EXPECT_EQ(form.Texts.Fra2, "Changes Affect All Views");
    EXPECT_EQ(Shown(form, Form::kScreenFontRow), "Verdana");
    EXPECT_EQ(Shown(form, Form::kDecimalsRow), "2");
    EXPECT_EQ(Shown(form, Form::kShowMixesRow), "Yes");
    EXPECT_EQ(Shown(form, Form::kMruRow), "3");
    EXPECT_EQ(Shown(form, Form::kContactRow), "Dana Whitfield");
    EXPECT_EQ(Shown(form, Form::kFarmNameRow), "Hillside Dairy");
    EXPECT_EQ(Shown(form, Form::kUnitsRow), "Metric (MJ)");
    EXPECT_EQ(Shown(form, Form::kBasisRow), "Dry Matter");
    const Grid& grid = form.vsgPref;
    // The groups: label in column 0, an outline node, the hint over the whole row.
    for (int group : Form::kGroupRows) {
        EXPECT_TRUE(grid.IsSubtotal(group)) << group;
        EXPECT_EQ(grid.RowOutlineLevel(group), 1);
        EXPECT_FALSE(grid.TextMatrix(group, 0).empty());
        EXPECT_EQ(grid.TextMatrix(group, 1), "");
        EXPECT_EQ(grid.CellData(group, 0), grid.CellData(group, 2));
    }
    // The colour rows are addressed by number: 7 is the group heading, 8 and 9 the background and
    // text, 10 and 11 the label colours, 12 and 13 the selection colours. Inserting a row above
    // them shifts every literal here and the pairs SameColorRows returns.
    EXPECT_EQ(grid.TextMatrix(7, 0), "Grid Colors");
    EXPECT_EQ(grid.TextMatrix(8, 1), "Background");
    // A colour row shows its value as the back colour of the value cell, not as text.
    EXPECT_EQ(grid.CellBackColor(8, 2), g::Prefs.BackColor());
    EXPECT_EQ(grid.TextMatrix(24, 1), "Mixes");
    // Opening alone is no change and leaves no backup, which is why a plain Cancel has nothing to
    // put back.
    EXPECT_FALSE(form.PrefsChanged());
    EXPECT_EQ(form.PrefsBackup(), nullptr);
}

TEST_F(PrefTest, GroupRowsAndLabelColumnsCannotBeEditedAndTheHintFollowsTheCell) {
    PrefForm& form = OpenPrefs();
    Grid& grid = form.vsgPref;
    // Three refusals: the value cell of a group row, the label column of an ordinary row, and
    // column 0.
    EXPECT_FALSE(grid.EditCell(7, 2));
    EXPECT_FALSE(grid.EditCell(8, 1));
    EXPECT_FALSE(grid.EditCell(21, 0));
    grid.Select(16, 1);
    EXPECT_EQ(form.StatusText, "The organization you work for");
    // In an ordinary row column 0 carries no hint, so moving there must clear the text left by the
    // label cell. Group rows differ: their columns 0 and 2 hold the same hint.
    grid.Select(16, 0);
    EXPECT_EQ(form.StatusText, "");
    // A list row opens its list as soon as its value cell is entered.
    grid.Select(Form::kUnitsRow, 2);
    ASSERT_TRUE(grid.IsEditing());
    EXPECT_EQ(grid.ComboList(), "English|Metric (Mcal)|Metric (MJ)");
    grid.CancelEdit();
    grid.Select(Form::kDecimalsRow, 2);
    // The list ends at 8 because DecimalsOfFormat and FormatOfDecimals both cap there; a longer
    // list would offer numbers that reopen as 8.
    EXPECT_EQ(grid.ComboList(), "0|1|2|3|4|5|6|7|8");
}

TEST_F(PrefTest, DecimalsGiveTheFeedFormatAndReopenAsTheSameNumber) {
    // The format is kept with a point under either separator, so a comma setting must not leak
    // into the stored text.
    for (const std::string separator : {".", ","}) {
        g::DecimalSeparator = separator;
        // The rounds share one set of preferences, and each number differs from the one before it:
        // 2 at the start, then 0, 3, 8, and 0, 3, 8 again for the comma. Every entry is therefore
        // a real change, which OK needs before it saves.
        for (const auto& [decimals, format] : {std::tuple{"0", "0"}, {"3", "0.000"}, {"8", "0.00000000"}}) {
            SCOPED_TRACE(separator + std::string(" ") + decimals);
            PrefForm& form = OpenPrefs();
            ASSERT_NO_FATAL_FAILURE(Enter(form, Form::kDecimalsRow, decimals));
            EXPECT_EQ(g::Prefs.FormatFeeds(), format);
            EXPECT_TRUE(form.PrefsChanged());
            form.OkClick();
            // OK has unloaded the dialog, so the reference taken above must not be used from here
            // on.
            EXPECT_EQ(Prefs(), nullptr);
            EXPECT_EQ(Stored("format", "FormatFeeds"), format);
            EXPECT_EQ(Shown(OpenPrefs(), Form::kDecimalsRow), decimals);
            // Closes the reopened dialog, so that the next round opens a new one on the format
            // just saved.
            Prefs()->CancelClick();
        }
    }
}

// Two edits of each row Cancel puts back, then Cancel: the values of the opening, whether or not a
// Reset came first.
TEST_F(PrefTest, CancelPutsBackTheFiveValuesOfTheOpening) {
    // Each entry is a row, a first edit and a second edit. Two edits tell the opening value from a
    // backup taken too late: the recent-files row goes from 3 to 0 to 5, and a copy made at the
    // second edit would bring back 0 instead of 3.
    const std::vector<std::tuple<int, std::string, std::string>> edits{
        {Form::kDecimalsRow, "5", "2"},
        {Form::kShowMixesRow, "No", "Yes"},
        {Form::kMruRow, "0", "5"},
        {Form::kUnitsRow, "English", "Metric (Mcal)"},
        {Form::kBasisRow, "As Fed", "Dry Matter"}};
    for (const bool reset : {false, true}) {
        for (const auto& [row, first, second] : edits) {
            SCOPED_TRACE(std::to_string(row) + (reset ? " after Reset" : ""));
            PrefForm& form = OpenPrefs();
            if (reset) {
                // Reset asks for a font, so the answer has to be waiting before the click; nullopt
                // stands for a cancelled font dialog.
                ui.AnswerFont(std::nullopt);
                form.ResetClick();
            }
            ASSERT_NO_FATAL_FAILURE(Enter(form, row, first));
            ASSERT_NO_FATAL_FAILURE(Enter(form, row, second));
            form.CancelClick();
            EXPECT_EQ(Prefs(), nullptr);
            // All five values are checked after each row's edits, so putting back one row cannot
            // quietly disturb another. The next round also relies on them, since it opens on what
            // this Cancel left.
            EXPECT_EQ(g::Prefs.FormatFeeds(), "0.00");
            EXPECT_EQ(g::Prefs.ShowMixes(), kYes);
            EXPECT_EQ(g::Prefs.MRUList(), 3);
            EXPECT_EQ(g::Prefs.Units(), 2);
            EXPECT_EQ(g::Prefs.Basis(), 1);
            // Nothing of it was saved.
            EXPECT_EQ(Stored("format", "FormatFeeds"), "0.00");
            EXPECT_EQ(Stored("settings", "Units"), "2");
        }
    }
}

TEST_F(PrefTest, CancelWithoutAChangeReadsAndTouchesNothing) {
    PrefForm& form = OpenPrefs();
    // Another window's change to the preferences while the dialog is open.
    g::Prefs.SetFormatFeeds("0.0");
    g::Prefs.SetMRUList(1);
    // Writing back the opening values here would replace the other window's 0.0 and 1 with 0.00
    // and 3.
    form.CancelClick();
    EXPECT_EQ(Prefs(), nullptr);
    EXPECT_EQ(g::Prefs.FormatFeeds(), "0.0");
    EXPECT_EQ(g::Prefs.MRUList(), 1);
    EXPECT_TRUE(settings.WriteLog.empty());
    EXPECT_TRUE(log.empty());
}

TEST_F(PrefTest, CancelAfterResetGivesTheStoredValuesAndTellsTheWindows) {
    PrefForm& form = OpenPrefs();
    ui.AnswerFont(ui::FontChoice{"Arial", 11, false, false});
    form.ResetClick();
    // Reset works on g::Prefs at once, before OK: it takes the chosen font and empties the contact
    // and the header. That is why Cancel has to undo it.
    EXPECT_EQ(g::Prefs.FontName(), "Arial");
    EXPECT_EQ(g::Prefs.Contact(), "");
    EXPECT_EQ(g::Prefs.Header(), "");
    EXPECT_EQ(log, (WindowLog{"first resetcolor", "second resetcolor", "first resetfont", "second resetfont",
                              "first resize", "second resize"}));
    EXPECT_TRUE(form.PrefsChanged());
    EXPECT_TRUE(settings.WriteLog.empty()) << "Reset saves nothing";
    // Emptied so that the comparison at the end sees only what Cancel sends.
    log.clear();

    form.CancelClick();
    // After a Reset, Cancel has to recover more than the five row values: the font, contact and
    // header come back as well.
    EXPECT_EQ(g::Prefs.FontName(), "Verdana");
    EXPECT_EQ(g::Prefs.FontSize(), 9);
    EXPECT_EQ(g::Prefs.Contact(), "Dana Whitfield");
    EXPECT_EQ(g::Prefs.Header(), "Hillside Dairy");
    EXPECT_EQ(g::Prefs.FormatFeeds(), "0.00");
    // The windows that took the factory colours and fonts take the stored ones again.
    EXPECT_EQ(log, (WindowLog{"first resetcolor", "second resetcolor", "first resetfont", "second resetfont"}));
}

TEST_F(PrefTest, OkSavesEverythingAndBroadcastsInItsOrder) {
    PrefForm& form = OpenPrefs();
    ASSERT_NO_FATAL_FAILURE(Enter(form, Form::kMruRow, "5"));
    form.OkClick();
    EXPECT_EQ(Prefs(), nullptr);
    EXPECT_EQ(Stored("mrulist", "MRUList"), "5");
    EXPECT_EQ(Stored("settings", "FontName"), "Verdana");
    // Only the recent-files number was edited, yet colours and fonts are sent too: OK does not
    // narrow its broadcasts to what changed. The refresh reaches the second window before the
    // first, unlike the other messages, and the resize comes last.
    EXPECT_EQ(log, (WindowLog{"first resetcolor", "second resetcolor", "first resetfont", "second resetfont",
                              "second refresh", "first refresh", "first resize", "second resize"}));
}

TEST_F(PrefTest, OkWithoutAChangeSavesAndTellsNothing) {
    OpenPrefs().OkClick();
    EXPECT_EQ(Prefs(), nullptr);
    EXPECT_TRUE(settings.WriteLog.empty());
    EXPECT_TRUE(log.empty());
}

TEST_F(PrefTest, AFailingSaveKeepsTheDialogOpenWithTheEditsAndTellsNoWindow) {
    PrefForm& form = OpenPrefs();
    ASSERT_NO_FATAL_FAILURE(Enter(form, Form::kMruRow, "5"));
    // Switched on after the edit, so the exception can only come from OK's own save.
    settings.FailWrites = true;
    EXPECT_THROW(form.OkClick(), RunTimeError);
    // The save has to come before the broadcasts and the unload. When it throws, the same dialog
    // is still loaded, its change flag is still set and g::Prefs keeps the 5, so the user can
    // press OK again or cancel.
    EXPECT_EQ(Prefs(), &form);
    EXPECT_TRUE(form.PrefsChanged());
    EXPECT_EQ(g::Prefs.MRUList(), 5);
    EXPECT_TRUE(log.empty());
}

TEST_F(PrefTest, ContactTextsAreStoredAndSavedByOk) {
    PrefForm& form = OpenPrefs();
    ASSERT_NO_FATAL_FAILURE(Enter(form, Form::kContactRow, "R. Okafor"));
    ASSERT_NO_FATAL_FAILURE(Enter(form, Form::kOrgNameRow, "Valley Feed Advisors"));
    ASSERT_NO_FATAL_FAILURE(Enter(form, Form::kFarmNameRow, "Birch Lane Farm"));
    // Leaving the cell puts the text into g::Prefs; the settings are checked only after OK.
    EXPECT_EQ(g::Prefs.Contact(), "R. Okafor");
    EXPECT_EQ(g::Prefs.OrgName(), "Valley Feed Advisors");
    EXPECT_EQ(g::Prefs.FarmName(), "Birch Lane Farm");
    EXPECT_TRUE(form.PrefsChanged());
    form.OkClick();
    // The contact is stored under the key "Name", not under a key called after the row.
    EXPECT_EQ(Stored("settings", "Name"), "R. Okafor");
    EXPECT_EQ(Stored("settings", "OrgName"), "Valley Feed Advisors");
    EXPECT_EQ(Stored("settings", "FarmName"), "Birch Lane Farm");
}

TEST_F(PrefTest, TextTypedIntoACellWithAButtonStoresNothing) {
    PrefForm& form = OpenPrefs();
    // Row 9 is the text colour; with it the list covers font, header and footer, colour and folder
    // buttons.
    for (int row : {Form::kScreenFontRow, Form::kReportFontRow, Form::kHeaderFooterRow, 9, Form::kSessionsRow}) {
        SCOPED_TRACE(row);
        const std::string before = Shown(form, row);
        ASSERT_NO_FATAL_FAILURE(Enter(form, row, "typed over"));
        // The old text has to return to the cell as well, or the grid would show a value that
        // g::Prefs does not hold.
        EXPECT_EQ(Shown(form, row), before);
    }
    EXPECT_EQ(g::Prefs.FontName(), "Verdana");
    EXPECT_EQ(g::Prefs.Header(), "Hillside Dairy");
    EXPECT_FALSE(form.PrefsChanged());
}

// The cell's "..." button, as the user clicks it in the open cell.
void ClickButton(PrefForm& form, int row) {
    Grid& grid = form.vsgPref;
    // A failed ASSERT leaves only this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
    // to stop their test too.
    ASSERT_TRUE(grid.EditCell(row, PrefForm::kValueCol));
    EXPECT_EQ(grid.ComboList(), "...");
    // The dialog runs inside this call, so the test must have set its answer beforehand.
    grid.EditButtonClicked();
}

TEST_F(PrefTest, AColourChosenIsShownAndACancelledColourDialogKeepsTheColour) {
    PrefForm& form = OpenPrefs();
    ui.AnswerColor(RGB(255, 250, 240));
    ASSERT_NO_FATAL_FAILURE(ClickButton(form, 8));
    EXPECT_EQ(g::Prefs.BackColor(), RGB(255, 250, 240));
    EXPECT_EQ(form.vsgPref.CellBackColor(8, 2), RGB(255, 250, 240));

    // Set directly in g::Prefs, so that the colour kept after the cancelled dialog is a
    // recognisable one.
    g::Prefs.SetForeColor(RGB(0, 0, 128));
    ui.AnswerColor(std::nullopt);
    ASSERT_NO_FATAL_FAILURE(ClickButton(form, 9));
    EXPECT_EQ(g::Prefs.ForeColor(), RGB(0, 0, 128));
    EXPECT_TRUE(form.PrefsChanged());
}

// Reset shows the dialog's own grid in the factory colours at once: the value cells, not only the
// colour rows and the labels.
TEST_F(PrefTest, ResetShowsEveryCellInTheFactoryColoursAtOnce) {
    Store("settings", "BackColor", std::to_string(RGB(255, 250, 230)));
    Store("settings", "ForeColor", std::to_string(RGB(40, 40, 90)));
    Store("settings", "BackColorFixed", std::to_string(RGB(230, 230, 210)));
    Store("settings", "BackColorSelect", std::to_string(RGB(204, 228, 247)));
    // Reads the stored colours into g::Prefs; without it the dialog would open on the values read
    // earlier.
    CreatePreferences(g::Prefs);
    PrefForm& form = OpenPrefs();
    const Grid& grid = form.vsgPref;
    const std::vector<int> valueRows = {Form::kScreenFontRow, Form::kDecimalsRow, Form::kMruRow, Form::kHeaderFooterRow,
                                        Form::kContactRow,    Form::kUnitsRow,    Form::kBasisRow, Form::kMixesRow};
    // Value cells carry a back colour of their own, so a new grid colour alone would not reach
    // them; Reset has to repaint each one.
    for (const int row : valueRows) EXPECT_EQ(grid.CellBackColor(row, Form::kValueCol), RGB(255, 250, 230)) << row;
    EXPECT_EQ(grid.ForeColor(), RGB(40, 40, 90));

    // Cancelling the font dialog does not stop Reset: the colours below change all the same.
    ui.AnswerFont(std::nullopt);
    form.ResetClick();
    for (const int row : valueRows) EXPECT_EQ(grid.CellBackColor(row, Form::kValueCol), SysWindowBackground) << row;
    EXPECT_EQ(grid.ForeColor(), SysWindowText);
    EXPECT_EQ(grid.BackColorSel(), SysHighlight);
    EXPECT_EQ(grid.CellBackColor(Form::kContactRow, 1), SysButtonFace);
    EXPECT_EQ(grid.CellBackColor(8, Form::kValueCol), SysWindowBackground);  // the colour row's own colour
    EXPECT_EQ(grid.CellBackColor(7, Form::kValueCol), SysButtonFace);        // a group row
}

TEST_F(PrefTest, AFolderIsChosenAsTheFolderDialogAnswersAndACancelKeepsIt) {
    PrefForm& form = OpenPrefs();
    const std::string before = g::Prefs.FeedBanks();
    ui.AnswerText("/");
    ASSERT_NO_FATAL_FAILURE(ClickButton(form, Form::kSessionsRow));
    EXPECT_EQ(g::Prefs.Sessions(), "/");
    EXPECT_EQ(Shown(form, Form::kSessionsRow), "/");
    ASSERT_FALSE(ui.Log.empty());
    EXPECT_EQ(ui.Log.back().Kind, "folder");
    EXPECT_EQ(ui.Log.back().Title, "Default Folder for Sessions");

    // An empty text is the folder dialog's cancel.
    ui.AnswerText("");
    ASSERT_NO_FATAL_FAILURE(ClickButton(form, Form::kFeedBanksRow));
    EXPECT_EQ(g::Prefs.FeedBanks(), before);
    // The dialog starts from the folder now in force.
    EXPECT_EQ(ui.Log.back().Default, before);

    ui.AnswerText("/home/dana/Mixes");
    ASSERT_NO_FATAL_FAILURE(ClickButton(form, Form::kMixesRow));
    EXPECT_EQ(g::Prefs.Mixes(), "/home/dana/Mixes");
    EXPECT_TRUE(form.PrefsChanged());
}

TEST_F(PrefTest, AFontChosenIsShownAndACancelledFontDialogStillCountsAsAChange) {
    PrefForm& form = OpenPrefs();
    ui.AnswerFont(ui::FontChoice{"Tahoma", 12, true, false});
    ASSERT_NO_FATAL_FAILURE(ClickButton(form, Form::kReportFontRow));
    EXPECT_EQ(g::Prefs.RptFontName(), "Tahoma");
    EXPECT_EQ(g::Prefs.RptFontSize(), 12);
    EXPECT_EQ(g::Prefs.RptFontType(), "Bold");
    // The row shows the font's name only; size and style are kept in g::Prefs.
    EXPECT_EQ(Shown(form, Form::kReportFontRow), "Tahoma");
    form.CancelClick();

    // A newly opened dialog starts unchanged, so the flag checked below comes from the cancelled
    // font dialog alone.
    PrefForm& again = OpenPrefs();
    ui.AnswerFont(std::nullopt);
    ASSERT_NO_FATAL_FAILURE(ClickButton(again, Form::kScreenFontRow));
    EXPECT_EQ(g::Prefs.FontName(), "Verdana");
    EXPECT_TRUE(again.PrefsChanged());
}

TEST_F(PrefTest, ThePageSetUpRowStoresWhatIsConfirmedAndOkSavesIt) {
    PrefForm& form = OpenPrefs();
    ui.AnswerPageSetup(std::nullopt);
    ASSERT_NO_FATAL_FAILURE(ClickButton(form, Form::kPageSetupRow));
    EXPECT_EQ(ui.Log.back().Kind, "pagesetup");
    // A cancelled page set-up still counts as a change.
    EXPECT_TRUE(form.PrefsChanged());
    ui::PageSetupChoice choice;
    choice.Device = "Office Laser";
    // The dialog counts orientation from 1, the preference from 0, so this 2 is stored as 1.
    choice.Orientation = 2;
    choice.PaperSize = 9;
    choice.PaperBin = 7;
    choice.MarginLeft = "2cm";
    choice.MarginTop = "1in";
    choice.MarginRight = ".5in";
    choice.MarginBottom = ".5in";
    ui.AnswerPageSetup(choice);
    ASSERT_NO_FATAL_FAILURE(ClickButton(form, Form::kPageSetupRow));
    EXPECT_EQ(g::Prefs.Orientation(), 1);
    // Margins are kept as the text that was entered, unit included.
    EXPECT_EQ(g::Prefs.MarginLeft(), "2cm");
    // The row's text is fixed and does not follow the chosen device or paper.
    EXPECT_EQ(Shown(form, Form::kPageSetupRow), "Printer, Paper and Margins");
    form.OkClick();
    EXPECT_EQ(Stored("print", "MarginLeft"), "2cm");
    EXPECT_EQ(Stored("print", "Orientation"), "1");
}

TEST_F(PrefTest, BackgroundEqualToTextAndLabelBackgroundWarnsOnlyOfTheTwoBackgrounds) {
    g::Prefs.SetBackColor(RGB(200, 200, 200));
    g::Prefs.SetForeColor(RGB(200, 200, 200));
    g::Prefs.SetBackColorFixed(RGB(200, 200, 200));
    // The check runs while the dialog opens, so the answer must be ready before OpenPrefs.
    ui.AnswerMsgBox(ui::AnswerOK);
    OpenPrefs();
    // Rows 8 and 9 clash here as well as 8 and 10, but SameColorRows returns a single pair and
    // tests the two backgrounds first, hence one message.
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Prompt, "Background and Label Background must be different.");
    EXPECT_EQ(ui.Log[0].Title, "Warning");
    EXPECT_EQ(ui.Log[0].Style, ui::MsgOKOnly | ui::MsgExclamation);
}

TEST_F(PrefTest, TheHeaderAndFooterRowOpensTheEditorAndTheWindowCountsAsChanged) {
    PrefForm& form = OpenPrefs();
    ASSERT_NO_FATAL_FAILURE(ClickButton(form, Form::kHeaderFooterRow));
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->HeaderText, "Hillside Dairy");
    // Opening the editor is enough to count as a change; nothing has been edited in it yet.
    EXPECT_TRUE(form.PrefsChanged());
}

TEST_F(PrefTest, TheLayoutFitsTheColumnsAndTheMainWindowsHeight) {
    PrefForm& form = OpenPrefs();
    form.Around.MainInnerHeight = 9000;
    form.Around.BorderHeight = 300;
    // The surroundings are plain fields, so the new measures take effect only when the resize
    // command lays the dialog out again.
    form.PassCmd("resize");
    const PrefLayout& at = form.Placed;
    const Grid& grid = form.vsgPref;
    EXPECT_EQ(grid.ColWidth(0), 200);
    EXPECT_EQ(at.Window.Left, 50);
    EXPECT_EQ(at.Window.Top, 0);
    // The grid is as wide as its three columns plus the scroll bar, and the frame adds the grid's
    // left margin on both sides.
    EXPECT_EQ(at.Grid.Width, static_cast<int>(g::VScrollWidth) + grid.ColWidth(0) + grid.ColWidth(1) +
                                 grid.ColWidth(2));
    EXPECT_EQ(at.Frame.Width, at.Grid.Width + 2 * at.Grid.Left);
    EXPECT_EQ(at.Window.Width, 2 * at.Frame.Left + at.Frame.Width);
    // The buttons are measured in the window, like the frame, whereas the grid is measured inside
    // the frame. That is why the last check compares the grid's bottom with the frame's height and
    // not with its bottom.
    EXPECT_EQ(at.Cancel.Right(), at.Frame.Right());
    EXPECT_EQ(at.Ok.Right() + 100, at.Cancel.Left);
    EXPECT_EQ(at.Frame.Bottom() + at.StatusHeight, at.Window.Height);
    EXPECT_LT(at.Grid.Bottom(), at.Frame.Height);
}

TEST_F(PrefTest, StoredUnitsAndBasisThatNameNoChoiceReadAsTheDefaults) {
    // Units accept 0 to 2 and fall back to 1; the basis accepts 0 and 1 and falls back to 0. The
    // first two cases lie just outside or beyond those ranges, the last two on their ends.
    for (const auto& [units, basis, readUnits, readBasis] :
         {std::tuple{"5", "-1", 1, 0}, {"-1", "2", 1, 0}, {"0", "1", 0, 1}, {"2", "0", 2, 0}}) {
        Store("settings", "Units", units);
        Store("settings", "Basis", basis);
        CreatePreferences(g::Prefs);
        EXPECT_EQ(g::Prefs.Units(), readUnits) << units;
        EXPECT_EQ(g::Prefs.Basis(), readBasis) << basis;
    }
}

// ---- The rules without the window

TEST(PrefRules, DecimalsAndFormatsBothWays) {
    // Only the zeros after the point count, so "#,##0.0" gives 1; an empty format gives 0 and ten
    // places are cut to 8.
    for (const auto& [format, decimals] :
         {std::pair{"0", 0}, {"0.000", 3}, {"0.00000000", 8}, {"#,##0.0", 1}, {"", 0}, {"0.0000000000", 8}})
        EXPECT_EQ(DecimalsOfFormat(format), decimals) << format;
    // Numbers outside 0 to 8 are held at the nearer end: -1 gives "0" and 9 gives eight places.
    for (const auto& [decimals, format] : {std::pair{0, "0"}, {1, "0.0"}, {8, "0.00000000"}, {-1, "0"}, {9, "0.00000000"}})
        EXPECT_EQ(FormatOfDecimals(decimals), format) << decimals;
}

TEST(PrefRules, ChoicesAndValuesBothWaysWithAStoredValueOutOfRangeShownAsTheDefault) {
    // The order matters, since the rules find a choice by position: the units start at index 2 and
    // the basis at index 5.
    const PrefChoiceTexts choices{"Yes", "No", "English", "Metric (Mcal)", "Metric (MJ)", "As Fed", "Dry Matter"};
    EXPECT_EQ(ChoiceList(choices, 5, 2), "As Fed|Dry Matter");
    EXPECT_EQ(UnitsChoiceText(choices, 0), "English");
    EXPECT_EQ(UnitsChoiceText(choices, 5), "Metric (Mcal)");
    EXPECT_EQ(UnitsChoiceText(choices, -1), "Metric (Mcal)");
    EXPECT_EQ(BasisChoiceText(choices, 1), "Dry Matter");
    EXPECT_EQ(BasisChoiceText(choices, -1), "As Fed");
    EXPECT_EQ(BasisChoiceText(choices, 2), "As Fed");
    EXPECT_EQ(UnitsOfChoice(choices, "Metric (MJ)"), 2);
    // Each search stays within its own group. "As Fed" directly follows the three units, and a
    // search running past them would return 3, which is no unit.
    EXPECT_EQ(UnitsOfChoice(choices, "As Fed"), std::nullopt);
    EXPECT_EQ(BasisOfChoice(choices, "Dry Matter"), 1);
    EXPECT_EQ(BasisOfChoice(choices, "English"), std::nullopt);
}

TEST(PrefRules, TheClashingColourRows) {
    CPreferences p;
    p.SetBackColor(RGB(1, 1, 1));
    p.SetForeColor(RGB(2, 2, 2));
    p.SetBackColorFixed(RGB(3, 3, 3));
    p.SetForeColorFixed(RGB(4, 4, 4));
    p.SetBackColorSelect(RGB(5, 5, 5));
    p.SetForeColorSelect(RGB(6, 6, 6));
    EXPECT_EQ(SameColorRows(p), std::nullopt);
    // From here each step adds a clash while lower-ranking ones may remain, so the results show
    // the order of precedence and not just that a clash is found.
    p.SetForeColorSelect(RGB(5, 5, 5));
    EXPECT_EQ(SameColorRows(p), (std::pair{12, 13}));
    // Rows 12 and 13 are still equal, but the label pair comes before them.
    p.SetForeColorFixed(RGB(3, 3, 3));
    EXPECT_EQ(SameColorRows(p), (std::pair{10, 11}));
    p.SetForeColor(RGB(1, 1, 1));
    EXPECT_EQ(SameColorRows(p), (std::pair{8, 9}));
    // Rows 8, 9 and 10 now share one colour. The pair 8 and 9 still clashes, yet the two
    // backgrounds are reported first.
    p.SetBackColorFixed(RGB(1, 1, 1));
    EXPECT_EQ(SameColorRows(p), (std::pair{8, 10}));
}

}  // namespace
}  // namespace preftest
