// The tables window's events driven as the user drives them, through the grids' own user calls and
// the form's buttons and feed set box, with the real ration window, model and store: the constants
// view's edits, OK, Cancel and close question; the feed tables view's feed sets, edits, renames,
// drops and OK and Cancel; the two sheets' settings, Delete, drops and buttons.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <tuple>

#include "model/feed_lists.h"
#include "model/ingredient_mix.h"
#include "model/model_runs.h"
#include "name_cases.h"
#include "platform/text.h"
#include "records/feed_derivations.h"
#include "reports/diet_sheets.h"
#include "shell/command_dispatcher.h"
#include "shell/feed_list_operations.h"
#include "shell/ingredient_clipboard.h"
#include "shell/panes_and_menus.h"
#include "store/feed_library_records.h"
#include "store/model_constants.h"
#include "tables/feed_tables_view.h"
#include "tables_test_support.h"
#include "vktcalc_fields.h"

namespace {

using tablestest::TablesTest;

// Equality here is of raw bytes, not of values: 0.0 and -0.0 differ, while a NaN matches a NaN
// with the same bits. Two runs therefore count as the same only when they agree down to the last
// bit.
bool Same(const DietResult& a, const DietResult& b) {
    return std::memcmp(&a, &b, sizeof(DietResult)) == 0;
}

// Base fixture for the events. Commands the window sends land in the recorder's log, so a test can
// ask what was requested, while edits, model runs and storage work on the real global records.
class TablesEvents : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        // The recorder goes in after the base setup and stays until TearDown. Its log is how
        // HandedBack learns that the window gave up the pane.
        SetCommandDispatcher(&sent);
        // Cleared last, so a kYes found later can only come from what the test itself did.
        g::CurrentSession.SessionChanged = kNo;
    }
    void TearDown() override {
        // The global dispatcher pointer refers to a member of this fixture. It is withdrawn before
        // the rest is torn down, so that nothing can send a command through a dangling pointer
        // afterwards.
        SetCommandDispatcher(nullptr);
        TablesTest::TearDown();
    }

    // Tab and view are both set before the form is shown, so the first build already uses the
    // wanted pair. The reference belongs to the form registry and must not be used after
    // g::Forms.Clear().
    TablesForm& OpenView(const std::string& view, const std::string& tab) {
        auto& tables = g::Forms.Load<TablesForm>(TablesForm::kKey);
        tables.SetPassTabKey(tab);
        tables.SetPassViewKey(view);
        g::Forms.Show(tables);
        return tables;
    }

    // Types the text into the cell as the user does: the editor opens, takes the text and commits.
    // Answers whether the edit was taken (the editor closed).
    static bool Type(Grid& grid, int row, int col, const std::string& text) {
        // False has two meanings for the caller: the cell opened no editor at all, or the editor
        // refused the text. Tests that must tell them apart call EditCell and CommitEdit
        // themselves.
        if (!grid.EditCell(row, col)) return false;
        grid.UserEditText(text);
        const bool taken = grid.CommitEdit();
        // A refused commit leaves the editor open with the bad text in it. Cancelling it here lets
        // the next Type start from a closed editor.
        if (!taken) grid.CancelEdit();
        return taken;
    }

    // True once a "reports" command is anywhere in the log, whenever it was sent. A test that
    // checks several rounds has to clear sent.Log between them.
    bool HandedBack() const {
        for (const auto& s : sent.Log)
            if (s.Key == "reports") return true;
        return false;
    }

    RecordingDispatcher sent;
};

// ----- The constants view

TEST_F(TablesEvents, AConstantTypedInTheGridLandsInItsFieldAndOkSavesAndRecalculates) {
    TablesForm& tables = OpenView("constants", "meteff");
    Grid& table = tables.vsgTab[1];
    // A copy by value, because the model overwrites g::DietResult in place when it runs.
    const DietResult before = g::DietResult;
    // Guards the comparison further down: with no milk protein to begin with, a lower efficiency
    // could not show as a smaller MPMilk.
    ASSERT_GT(before.MPMilk, 0);
    // A lower efficiency of protein use for milk.
    ASSERT_TRUE(Type(table, 3, 1, "55"));
    EXPECT_EQ(g::UserParameters.LactationProteinFactor, 55.0f);
    EXPECT_EQ(table.TextMatrix(3, 1), "55.00");  // the decimals the cell showed
    EXPECT_TRUE(tables.ViewEdited());
    EXPECT_TRUE(Same(g::DietResult, before)) << "no model run before OK";

    tables.ButtonClick(0);
    EXPECT_TRUE(HandedBack());
    EXPECT_FALSE(tables.ViewEdited());
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
    EXPECT_LT(g::DietResult.MPMilk, before.MPMilk);
    const DietResult afterOk = g::DietResult;
    // Running the model again by hand with the same ration and constants must change no byte. This
    // shows that OK had already calculated with the edited value, not merely stored it.
    ASSERT_TRUE(DoCalc(g::RationBank));
    EXPECT_TRUE(Same(g::DietResult, afterOk));
    // Stored: the session's row reads back the edit.
    g::UserParameters.LactationProteinFactor = 0;
    // The field was set to 0 just above, so the 55 checked next can only have come from the
    // session's stored row and not from memory.
    LoadMetabolicEfficiency(g::CurrentSession.MetabolicEfficiencyID);
    EXPECT_EQ(g::UserParameters.LactationProteinFactor, 55.0f);
}

// Each refused text is committed directly rather than through Type, because the test also needs to
// see that the editor is still open before it is cancelled.
TEST_F(TablesEvents, ATypedConstantThatIsNoNumberShowsTheViewsMessageAndStaysOpen) {
    TablesForm& tables = OpenView("constants", "bactgrowth");
    Grid& table = tables.vsgTab[1];
    const UserParameters before = g::UserParameters;
    // The number is the index of the expected message. Text that is no number, with empty text and
    // "nan" among it, gives message 0; 1e400, which is beyond even a double's range of about
    // 1.8e308, gives message 1.
    for (const auto& [typed, message] : std::vector<std::pair<std::string, int>>{
             {"abc", 0}, {"", 0}, {"1e400", 1}, {"nan", 0}}) {
        SCOPED_TRACE(typed);
        // A refusal puts up a message box, so its answer has to be queued before the commit.
        ui.AnswerMsgBox(ui::AnswerOK);
        ASSERT_TRUE(table.EditCell(1, 1));
        table.UserEditText(typed);
        EXPECT_FALSE(table.CommitEdit());
        EXPECT_TRUE(table.IsEditing());
        table.CancelEdit();
        ASSERT_FALSE(ui.Log.empty());
        EXPECT_EQ(ui.Log.back().Prompt, tables.Messages(message).Msg);
    }
    // The whole record is compared, so a refused text that leaked into a neighbouring constant
    // would be caught too.
    EXPECT_EQ(std::memcmp(&before, &g::UserParameters, sizeof before), 0);
    // The growth protein factor is worked out by the model: its cell opens no editor.
    tables.TabClick(4);
    // Tabs are clicked by position. This confirms that position 4 is the tab meant before the cell
    // at row 5 is taken for the growth factor.
    ASSERT_EQ(tables.PassTabKey(), "meteff");
    EXPECT_FALSE(table.EditCell(5, 1));
}

TEST_F(TablesEvents, DeleteEmptiesAConstantsCellAndEscPutsTheTextBack) {
    TablesForm& tables = OpenView("constants", "bactdigest");
    Grid& table = tables.vsgTab[1];
    const float rate = g::UserParameters.BactTPRate;
    const std::string shown = table.TextMatrix(1, 1);
    table.Select(1, 1);
    table.UserKeyDown(KeyCodeDelete, 0);
    EXPECT_EQ(table.TextMatrix(1, 1), "");
    EXPECT_EQ(g::UserParameters.BactTPRate, rate);  // stored only by an edit

    // Delete left the cell empty, so the old text is put back by hand. Esc then has a real text to
    // restore in place of the typed 9.
    table.SetTextMatrix(1, 1, shown);
    ASSERT_TRUE(table.EditCell(1, 1));
    table.UserEditText("9");
    table.EditKeyUp(KeyCodeEscape, 0);
    // Esc restores the editor's text but is not what ends the edit here; the CancelEdit that
    // follows does that.
    EXPECT_EQ(table.EditText(), shown);
    table.CancelEdit();
}

// Choosing a milk set changes two separate places, the ten factors in the user parameters and the
// switch in the session. Cancel has to put back both, so both are noted before the edit.
TEST_F(TablesEvents, TheMilkSetListSwitchesTheSetAndCancelPutsBackBoth) {
    TablesForm& tables = OpenView("constants", "aaeff");
    Grid& table = tables.vsgTab[1];
    const UserParameters before = g::UserParameters;
    const int16_t switchBefore = g::CurrentSession.MilkZNRPTSwitch;
    // Row 0 is a heading row, yet this one cell opens an editor, with the two set names as a list
    // parted by "|".
    ASSERT_TRUE(table.EditCell(0, 4));
    EXPECT_EQ(table.ComboList(), tables.Texts.Type1 + "|" + tables.Texts.Type2);
    table.UserEditText(tables.Texts.Type2);
    ASSERT_TRUE(table.CommitEdit());
    // The set is indexed from 1 and the parameters from 0. The factors are expected as the cell
    // shows them, at four decimals: a set value of 0.45678 would be stored as 0.4568, so a plain
    // comparison with the set could fail.
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(g::UserParameters.LactationEffFactor[i - 1],
                  ParseSingle(FormatNumber(g::MilkEfficiencySets.MilkOvarel[i], "0.0000")))
            << i;
    EXPECT_EQ(g::CurrentSession.MilkZNRPTSwitch, kNo);
    EXPECT_TRUE(tables.ViewEdited());
    // The heading cells beside it open nothing.
    EXPECT_FALSE(table.EditCell(0, 2));

    tables.ButtonClick(1);
    EXPECT_TRUE(HandedBack());
    EXPECT_EQ(std::memcmp(&before, &g::UserParameters, sizeof before), 0);
    EXPECT_EQ(g::CurrentSession.MilkZNRPTSwitch, switchBefore);
}

TEST_F(TablesEvents, TheCloseQuestionKeepsPutsBackOrStays) {
    // closes says whether the window may go; kept says whether the edit survives a close. For
    // Cancel the window stays, so kept has no say in what the field should hold.
    struct Case {
        int answer;
        bool closes, kept;
    };
    for (const Case c : {Case{ui::AnswerYes, true, true}, Case{ui::AnswerNo, true, false},
                         Case{ui::AnswerCancel, false, false}}) {
        SCOPED_TRACE(c.answer);
        // Every round needs a freshly opened view, whose idea of the values to put back is taken
        // from the field as it is now.
        g::Forms.Clear();
        sent.Log.clear();
        const float found = g::UserParameters.BactTPRate;
        TablesForm& tables = OpenView("constants", "bactdigest");
        ASSERT_TRUE(Type(tables.vsgTab[1], 1, 1, "0.25"));
        ui.AnswerMsgBox(c.answer);
        EXPECT_EQ(tables.QueryUnload(CloseReason::CloseBox),
                  c.closes ? UnloadAnswer::Close : UnloadAnswer::Stay);
        EXPECT_EQ(ui.Log.back().Prompt, tables.Messages(2).Msg);
        // Yes leaves 0.25, No brings back the value found at opening, and Cancel also leaves 0.25
        // because the edit is still in progress.
        EXPECT_FLOAT_EQ(g::UserParameters.BactTPRate, c.closes && !c.kept ? found : 0.25f);
        if (c.closes) {
            EXPECT_FALSE(tables.ViewEdited());
        } else {
            EXPECT_TRUE(tables.ViewEdited());
        }
        // Without this, the field would still be 0.25 after the Yes round. The No round would then
        // find 0.25 and type 0.25, and could not tell a value put back from one kept.
        g::UserParameters.BactTPRate = found;
    }
}

// Two cells are changed first, so that the button has something to overwrite. It loads the
// template's values into the open view and leaves the window open, so the change still waits for
// OK or Cancel.
TEST_F(TablesEvents, TheDefaultsButtonReadsTheTemplatesGroupAndMarksTheViewChanged) {
    TablesForm& tables = OpenView("constants", "bactgrowth");
    Grid& table = tables.vsgTab[1];
    const UserParameters found = g::UserParameters;
    ASSERT_TRUE(Type(table, 1, 1, "0.99"));
    ASSERT_TRUE(Type(table, 2, 1, "0.77"));
    tables.ButtonClick(2);
    EXPECT_FALSE(HandedBack());
    EXPECT_TRUE(tables.ViewEdited());
    // Reads the template's group straight into g::UserParameters to get the expected values. The
    // grid was filled earlier by the button, so the text comparison below still judges the
    // button's own work.
    LoadBacterialConstants(g::TemplateSession.BacterialConstantsID, "bactgrowth");
    const UserParameters templated = g::UserParameters;
    EXPECT_FLOAT_EQ(templated.FCBacteriaMaintRate, found.FCBacteriaMaintRate);
    EXPECT_EQ(table.TextMatrix(1, 1), FormatNumber(templated.FCBacteriaMaintRate, "0.00"));
}

// ----- The sheets

class SheetEvents : public TablesEvents {
protected:
    // The sheet of the tab, listing the ration's first three feeds, shown.
    TablesForm& OpenFilledSheet(const std::string& tab) {
        // The sheet is filled before the view opens, because the report grids are built from it
        // when they are shown.
        FillSheet(tab == "feeding" ? g::FeedingSheet : g::BatchMixSheet);
        return OpenResults(tab);
    }
    static void FillSheet(BatchSheet& sheet) {
        sheet.Count = 3;
        // Slots 0 to 3 are made and 1 to 3 are used, as the sheets, feeds and values here count
        // from 1. Count and the upper bound have to stay in step.
        sheet.Entries.ReDim(0, 3);
        for (int i = 1; i <= 3; ++i) {
            SheetEntry& entry = sheet.Entries(i);
            entry.Name = g::RationBank.Feeds(i).Name;
            // Ties the entry to its feed in the ration by position, so the entries are valid only
            // while the ration keeps its order.
            entry.FeedIndex = static_cast<int16_t>(i);
            entry.Amount = g::RationBank.Values(i).WeightFed;
            entry.Decimals = 10;
        }
    }
};

// All refusals come first and are checked together against a copy of the sheet; the accepted edits
// follow. One setting taken wrongly would show both in the sheet and in the session's mark.
TEST_F(SheetEvents, ATypedFeedingSettingIsCheckedStoredAndMarksTheSession) {
    TablesForm& tables = OpenFilledSheet("feeding");
    Grid& head = tables.vsgTab[0];
    const BatchSheet found = g::FeedingSheet;
    struct Refused {
        int col;
        const char* typed;
    };
    // Column 5 is the number of steps: 0.4, 51 and abc are refused there, while 10 is taken below.
    // Zero and negative entries are refused in the other columns, as is 1e400, which no double can
    // hold.
    for (const Refused r : {Refused{1, "0"}, Refused{2, "-5"}, Refused{4, "0"}, Refused{5, "0.4"},
                            Refused{5, "51"}, Refused{5, "abc"}, Refused{1, "1e400"}}) {
        SCOPED_TRACE(std::to_string(r.col) + " " + r.typed);
        ui.AnswerMsgBox(ui::AnswerOK);
        EXPECT_FALSE(Type(head, 1, r.col, r.typed));
        EXPECT_FALSE(ui.Log.back().Prompt.empty());
    }
    // Five settings are compared, not just those typed at, so a value written to the wrong field
    // is noticed as well.
    EXPECT_EQ(g::FeedingSheet.NumCows, found.NumCows);
    EXPECT_EQ(g::FeedingSheet.Percent, found.Percent);
    EXPECT_EQ(g::FeedingSheet.Step, found.Step);
    EXPECT_EQ(g::FeedingSheet.NumSteps, found.NumSteps);
    EXPECT_EQ(g::FeedingSheet.TotAmt, found.TotAmt);
    EXPECT_EQ(g::CurrentSession.SessionChanged, kNo);

    ASSERT_TRUE(Type(head, 1, 5, "10"));
    EXPECT_EQ(g::FeedingSheet.NumSteps, 10);
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
    // The sheet was built again with ten steps.
    EXPECT_EQ(head.TextMatrix(1, 5), "10");
    // A whole number is shown and stored as the cell shows whole numbers.
    ASSERT_TRUE(Type(head, 1, 4, "4.4"));
    // What is kept must equal what is shown: 4.4 appears as "4", and the sheet holds 4 rather than
    // a hidden 4.4.
    EXPECT_EQ(head.TextMatrix(1, 4), "4");
    EXPECT_EQ(g::FeedingSheet.Step, 4);
    // The basis is a list of the two basis texts; headings open nothing.
    ASSERT_TRUE(head.EditCell(1, 0));
    EXPECT_EQ(head.ComboList(), tables.Texts.Type1 + "|" + tables.Texts.Type2);
    head.UserEditText(tables.Texts.Type2);
    ASSERT_TRUE(head.CommitEdit());
    // The sheet stores the chosen text itself and not its place in the list, so the basis depends
    // on the window's own wording.
    EXPECT_EQ(g::FeedingSheet.RptBy, tables.Texts.Type2);
    EXPECT_FALSE(head.EditCell(0, 1));
}

// The head cell shows a converted and rounded total. Leaving its editor untouched must not read
// that text back, or merely looking at the cell would alter the sheet.
TEST_F(SheetEvents, AClickInTheHeadGridIsNoEdit) {
    FillSheet(g::BatchMixSheet);
    g::BatchMixSheet.TotAmt = 1000;
    g::CurrentSession.Metric = kNo;
    TablesForm& tables = OpenResults("batchmix");
    Grid& head = tables.vsgTab[0];
    const std::string shown = head.TextMatrix(1, 3);
    // The sheet holds 1000 but the cell reads 2000. At the 2.205 pounds to the kilogram seen
    // below, storing the shown text would turn 1000 into about 907.
    ASSERT_EQ(ParseNumber(shown), 2000);
    // Opened and left without typing, or the shown text typed again: nothing stored.
    ASSERT_TRUE(head.EditCell(1, 3));
    ASSERT_TRUE(head.CommitEdit());
    EXPECT_TRUE(Type(head, 1, 3, shown));
    EXPECT_EQ(g::BatchMixSheet.TotAmt, 1000.0f);
    EXPECT_EQ(g::CurrentSession.SessionChanged, kNo);
    // A view check toggles without any question, and changes no setting.
    head.UserMouseDown(MouseLeft, 0, 0, 0, 1, 8);
    EXPECT_EQ(g::ReportDefs(Index("batchmix")).view, 3);
    EXPECT_EQ(g::BatchMixSheet.TotAmt, 1000.0f);
    EXPECT_EQ(g::CurrentSession.SessionChanged, kNo);
    // A typed total is taken as pounds.
    ASSERT_TRUE(Type(head, 1, 3, "1000"));
    // 1000 pounds divided by 2.205 gives 453.5147 kilograms. The sheet keeps the metric amount
    // whatever units are shown.
    EXPECT_FLOAT_EQ(g::BatchMixSheet.TotAmt, 453.51472f);
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
    // A total typed while the sheet has no entries is not stored.
    g::BatchMixSheet.Count = 0;
    g::BatchMixSheet.Entries.ReDim(0, 0);
    tables.Results().ShowReportTab();
    const std::string held = head.TextMatrix(1, 3);
    // Whether the editor accepts the text is left open here. What matters is that the stored total
    // and the shown cell are both as they were.
    Type(head, 1, 3, "500");
    EXPECT_FLOAT_EQ(g::BatchMixSheet.TotAmt, 453.51472f);
    // ... and the cell shows again what the sheet holds, not the total it did not take.
    EXPECT_EQ(head.TextMatrix(1, 3), held);
}

TEST_F(SheetEvents, ClearingASheetAsksFirstAndMarksTheSession) {
    TablesForm& tables = OpenFilledSheet("batchmix");
    ui.AnswerMsgBox(ui::AnswerNo);
    // The button indexes depend on the view: in the results view button 1 clears the sheet, while
    // in the constants and feed tables views it is Cancel.
    tables.ButtonClick(1);
    EXPECT_EQ(ui.Log.back().Prompt, tables.Messages(4).Msg);
    EXPECT_EQ(g::BatchMixSheet.Count, 3);
    // Answering No must leave the session unmarked as well as the sheet full, or its close would
    // ask to save nothing.
    EXPECT_EQ(g::CurrentSession.SessionChanged, kNo);
    ui.AnswerMsgBox(ui::AnswerYes);
    tables.ButtonClick(1);
    EXPECT_EQ(g::BatchMixSheet.Count, 0);
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
}

// Row 2 holds entry 2, below one heading row. Removing it closes the gap, so feeds 1 and 3 become
// entries 1 and 2.
TEST_F(SheetEvents, DeleteRemovesTheSelectedSheetRowsAndNothingOnAnotherReport) {
    TablesForm& tables = OpenFilledSheet("batchmix");
    Grid& table = tables.vsgTab[1];
    table.SetIsSelected(2, true);
    table.UserKeyDown(KeyCodeDelete, 0);
    ASSERT_EQ(g::BatchMixSheet.Count, 2);
    EXPECT_EQ(g::BatchMixSheet.Entries(1).Name, g::RationBank.Feeds(1).Name);
    EXPECT_EQ(g::BatchMixSheet.Entries(2).Name, g::RationBank.Feeds(3).Name);

    // On a report that is not a sheet, Delete deletes no ration feed.
    const int feeds = g::RationBank.NumberFeeds;
    // The same grid object serves the next report too, so Delete has to look at which report is
    // shown and not just at the selected rows.
    tables.TabClick(1);
    table.SetIsSelected(table.FixedRows(), true);
    table.UserKeyDown(KeyCodeDelete, 0);
    EXPECT_EQ(g::RationBank.NumberFeeds, feeds);
}

// A move inside one sheet is a reorder: the third entry dropped on row 1 becomes the first, and
// the count stays 3 because the dragged row is taken out of its old place.
TEST_F(SheetEvents, RowsDroppedWithinASheetMoveThere) {
    TablesForm& tables = OpenFilledSheet("batchmix");
    Grid& table = tables.vsgTab[1];
    const std::string third = g::BatchMixSheet.Entries(3).Name;
    table.Select(3, 1);
    table.SetIsSelected(3, true);
    ASSERT_NE(table.OLEDrag(), 0);
    // Starts-with test: the drag text carries a "t" and the tab's key at its head, which tells the
    // receiver where the rows came from.
    EXPECT_EQ(g::DragBuffer.rfind("tbatchmix", 0), 0u);
    table.UserDragDrop(MouseLeft, 0, 0, 0, 1, 1, DropEffectMove);
    ASSERT_EQ(g::BatchMixSheet.Count, 3);
    EXPECT_EQ(g::BatchMixSheet.Entries(1).Name, third);
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
}

TEST_F(SheetEvents, TheRoundingDialogsCodeReachesTheSelectedRows) {
    TablesForm& tables = OpenFilledSheet("batchmix");
    Grid& table = tables.vsgTab[1];
    table.SetIsSelected(2, true);
    tables.ButtonClick(2);
    auto* dialog = g::Forms.Find<OptionsForm>(OptionsForm::kKey);
    ASSERT_NE(dialog, nullptr);
    // The dialog opens with the code the selected entry already has, the 10 given by FillSheet.
    EXPECT_EQ(dialog->PassOption(), 10);
    dialog->ChooseOption(1);
    dialog->ChooseUnit(0);
    // Read before OK, since the dialog may no longer be there afterwards.
    const int16_t code = dialog->ChosenCode();
    // The row is selected again just before OK, so that entry 2 is plainly the one to receive the
    // code and entry 1 must keep its 10.
    table.SetIsSelected(2, true);
    dialog->OkClick();
    EXPECT_EQ(tables.PassDecimals(), code);
    EXPECT_EQ(g::BatchMixSheet.Entries(2).Decimals, code);
    EXPECT_EQ(g::BatchMixSheet.Entries(1).Decimals, 10);
}

// ----- The feed tables view

class FeedTablesEvents : public TablesEvents {
protected:
    // A user's feedbank of the named library feeds, stored.
    static int16_t UserFeedbank(const std::string& name, const std::vector<std::string>& feeds) {
        // Callers get the set's position, not a reference. That position is good only until an
        // earlier set is removed: every later set then moves down by one.
        const int16_t index = AddFeedbankRecord(name, fbtype::kFeedbank);
        FeedBank& set = g::Feedbanks(index);
        set.ResizeFeeds(static_cast<int>(feeds.size()));
        for (int i = 1; i <= set.NumberFeeds; ++i) {
            // The names passed in count from 0 and the set's feeds from 1, hence the i - 1.
            auto [header, values] = rationtest::LibraryFeed(feeds[size_t(i - 1)]);
            // Row numbers follow the feeds' order, the order in which stored feeds are read back.
            header.rowID = i;
            set.Feeds(i) = header;
            set.Values(i) = values;
        }
        // Marks the set as the user's own. Without it the view would treat the set as a library
        // one, whose name cannot be typed over.
        set.Custom = kYes;
        // Stored at once, so that the tests can later reload the set and compare it with what is
        // in memory.
        SaveFeedBank(set);
        return index;
    }
    static int ColumnOf(const std::string& tab, const std::string& field) {
        // Looks the column up by its field name, so the tests do not depend on where a tab places
        // it. The tab key must have a layout, since the result is used without a check.
        for (const FeedTableColumn& c : FeedTableLayoutFor(tab)->Columns)
            if (std::string(c.Field) == field) return c.Col;
        // This marks the test as failed but does not stop it; the caller goes on with column 0.
        ADD_FAILURE() << field;
        return 0;
    }
};

TEST_F(FeedTablesEvents, TheMainRoadAnEditOfTheRationAfterOkIsStoredAndCalculated) {
    TablesForm& tables = OpenView("dict", "protein");
    Grid& table = tables.vsgTab[1];
    EXPECT_EQ(tables.ShownFeedBank, 0);
    ASSERT_GE(tables.ComboItems.size(), 2u);
    EXPECT_EQ(tables.ComboText, "Ration");
    // A library feedbank, then the ration again.
    tables.ComboClick(1);
    // ComboFeedSets runs parallel to the box's items and maps an item to a feed set's index, with
    // 0 standing for the ration.
    EXPECT_EQ(tables.ShownFeedBank, tables.ComboFeedSets[1]);
    // The grid's tag records which set its rows were filled from, apart from the set the form says
    // it is showing. Edits rely on the two agreeing.
    EXPECT_EQ(table.Tag(), std::to_string(tables.ShownFeedBank));
    EXPECT_EQ(table.TextMatrix(1, 1), TrimBlanks(g::Feedbanks(tables.ShownFeedBank).Feeds(1).Name));
    tables.ComboClick(0);
    ASSERT_EQ(tables.ShownFeedBank, 0);

    const int cp = ColumnOf("protein", "CP");
    // Copied before the edit, so that the same change can be made to it by hand and run for
    // comparison.
    FeedBank expected = g::RationBank;
    ASSERT_TRUE(Type(table, 1, cp, "12.5"));
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).CP, 12.5f);
    tables.ButtonClick(0);
    EXPECT_TRUE(HandedBack());
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
    // The same change made straight in the records gives the same results.
    const DietResult afterOk = g::DietResult;
    expected.Values(1).CP = 12.5f;
    // Other fields are worked out from the typed one. Setting CP alone would leave them stale, and
    // the comparison run would not match the one OK made.
    DeriveFeedComposition(expected.Values(1));
    ASSERT_TRUE(DoCalc(expected));
    EXPECT_TRUE(Same(g::DietResult, afterOk));
    // Stored.
    FeedBank stored = g::RationBank;
    // Zeroed in the copy first, so the 12.5 must come from the store. The copy also keeps the
    // ration's identity, which the load needs to find its rows.
    stored.Values(1).CP = 0;
    LoadFeedBank(stored);
    EXPECT_FLOAT_EQ(stored.Values(1).CP, 12.5f);
}

TEST_F(FeedTablesEvents, LibraryFeedsDraggedFromTheViewIntoTheRationBringTheirValues) {
    auto& ration = g::Forms.Load<RationForm>("ration");
    g::Forms.Show(ration);
    TablesForm& tables = OpenView("dict", "protein");
    // The shipped library's first feedbank of some size.
    size_t item = 1;
    while (item + 1 < tables.ComboFeedSets.size() && g::Feedbanks(tables.ComboFeedSets[item]).NumberFeeds < 3) ++item;
    tables.ComboClick(static_cast<int>(item));
    const FeedBank& library = g::Feedbanks(tables.ShownFeedBank);
    // Makes sure that a shipped set is dragged and not one of the user's.
    ASSERT_NE(library.Custom, kYes);
    ASSERT_GE(library.NumberFeeds, 3);
    const int before = g::RationBank.NumberFeeds;
    Grid& table = tables.vsgTab[1];
    table.Select(1, 1);
    for (int r = 1; r <= 3; ++r) table.SetIsSelected(r, true);
    table.SelChange();  // as the grid's view reports the user's selection
    ASSERT_NE(table.OLEDrag(), 0);
    // The drop is on the row after the last feed, so the three feeds are appended at before + 1 to
    // before + 3. The copy effect leaves the library as it was.
    ration.vsgRation[0].UserDragDrop(MouseLeft, 0, 0, 0, before + 1, 0, DropEffectCopy);
    ASSERT_EQ(g::RationBank.NumberFeeds, before + 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(g::RationBank.Feeds(before + i).Name, library.Feeds(i).Name);
        EXPECT_EQ(g::RationBank.Values(before + i).CP, library.Values(i).CP);
        // Only the first ten characters are compared, as the ration grid may show a long name
        // shortened.
        EXPECT_EQ(TrimBlanks(ration.vsgRation[0].TextMatrix(before + i, 1)).substr(0, 10),
                  TrimBlanks(library.Feeds(i).Name).substr(0, 10));
    }
    // The ration was calculated with them: each has its own results.
    EXPECT_EQ(g::FeedResults.UBound(), before + 3);
}

// The mouse in the feed tables view as the user uses it: a click and a Shift-click choose rows, a
// press on a chosen row of the name column drags them, Ctrl or Shift on a chosen row lets it go.
class FeedTablesMouse : public FeedTablesEvents {
protected:
    void SetUp() override {
        FeedTablesEvents::SetUp();
        ration = &g::Forms.Load<RationForm>("ration");
        g::Forms.Show(*ration);
        tables = &OpenView("dict", "protein");
        // Item 0 is the ration, so the search starts at 1. It stops at the last item even if that
        // set is too small, which the assertion below then reports.
        size_t item = 1;
        while (item + 1 < tables->ComboFeedSets.size() && g::Feedbanks(tables->ComboFeedSets[item]).NumberFeeds < 4)
            ++item;
        tables->ComboClick(static_cast<int>(item));
        ASSERT_GE(g::Feedbanks(tables->ShownFeedBank).NumberFeeds, 4);
        // An empty buffer is the tests' sign that no drag has started, so anything left from the
        // setup has to go.
        g::DragBuffer.clear();
    }
    Grid& Table() { return tables->vsgTab[1]; }
    // Sends the button press alone. A drag also needs UserDragMotion after it, and a test that
    // wants the release sends UserMouseUp itself.
    void Press(int row, int col, int shift = 0) { Table().UserMouseDown(MouseLeft, shift, 0, 0, row, col); }
    // Rows 1 to 3 chosen as the user chooses them: a click on the first name, Shift and a click on
    // the third.
    void ChooseFirstThree() {
        // Rows still chosen from an earlier case are let go first. Otherwise the press on row 1
        // would be a press on a chosen name, which prepares a drag instead of making a new choice.
        for (int r : Table().SelectedRowList()) Table().SetIsSelected(r, false);
        g::DragBuffer.clear();
        Press(1, 1);
        Press(3, 1, ShiftMask);
        ASSERT_EQ(Table().SelectedRowList(), (std::vector<int>{1, 2, 3}));
        ASSERT_TRUE(g::DragBuffer.empty()) << "choosing rows started a drag";
        // Being selected and being drawn as selected are checked apart, since a row could be in
        // the list and still look unchosen.
        for (int r = 1; r <= 3; ++r) ASSERT_TRUE(Table().IsRowPainted(r)) << r;
    }
    // Both forms are owned by the form registry; these pointers are borrowed and are set anew for
    // each test.
    RationForm* ration = nullptr;
    TablesForm* tables = nullptr;
};

TEST_F(FeedTablesMouse, APressOnAChosenNameDragsTheChosenRowsIntoTheRation) {
    ChooseFirstThree();
    const FeedBank& library = g::Feedbanks(tables->ShownFeedBank);
    const int before = g::RationBank.NumberFeeds;
    const int current = Table().Row();
    // On a chosen name the press only prepares the drag. The buffer must stay empty until the
    // pointer moves, so that a plain click never drags.
    Press(2, 1);
    EXPECT_TRUE(g::DragBuffer.empty()) << "the press dragged before the pointer moved";
    Table().UserDragMotion();
    // The press started the drag of the three rows and was not taken as a click.
    ASSERT_EQ(g::DragBuffer.rfind("t", 0), 0u) << "no drag started";
    EXPECT_NE(Table().DragAllowedEffects(), DropEffectNone);
    EXPECT_EQ(Table().SelectedRowList(), (std::vector<int>{1, 2, 3}));
    // An ordinary click would have moved the current row to 2 and left one row chosen. Neither may
    // happen when the press turns into a drag.
    EXPECT_EQ(Table().Row(), current);
    ration->vsgRation[0].UserDragDrop(MouseLeft, 0, 0, 0, before + 1, 0, DropEffectCopy);
    ASSERT_EQ(g::RationBank.NumberFeeds, before + 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(g::RationBank.Feeds(before + i).Name, library.Feeds(i).Name);
        EXPECT_EQ(g::RationBank.Values(before + i).NDF, library.Values(i).NDF);
    }
}

TEST_F(FeedTablesMouse, PressesThatDoNotDrag) {
    struct Case {
        const char* what;
        int row, col, shift;
        std::vector<int> selectedAfter;
    };
    const std::vector<Case> cases = {
        {"Ctrl on a chosen row lets it go", 2, 1, CtrlMask, {1, 3}},
        {"Shift on a chosen row lets it go", 3, 1, ShiftMask, {1, 2}},
        {"Ctrl on a chosen row's value lets it go", 2, 4, CtrlMask, {1, 3}},
        {"Ctrl on another row adds it", 4, 1, CtrlMask, {1, 2, 3, 4}},
        {"a press on another row chooses it alone", 4, 1, 0, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChooseFirstThree();
        Press(c.row, c.col, c.shift);
        EXPECT_TRUE(g::DragBuffer.empty()) << "a drag started";
        EXPECT_EQ(Table().SelectedRowList(), c.selectedAfter);
        // Picks out the cases where a modifier lets a row go, such as Ctrl on row 2 leaving rows 1
        // and 3. Ctrl adding row 4 leaves four rows, and the plain press has no modifier, so in
        // both the pressed row rightly stays painted.
        if (c.selectedAfter.size() < 4 && c.shift != 0) {
            EXPECT_FALSE(Table().IsRowPainted(c.row));
        }
    }
    // Away from the name column the chosen rows are not dragged: the press is a click.
    ChooseFirstThree();
    // The current cell is moved to a value column, then rows 1 and 3 are added again, so that the
    // press falls on a chosen row but outside the name column.
    Table().Select(2, 4);
    Table().SetIsSelected(1, true);
    Table().SetIsSelected(3, true);
    Press(2, 4);
    EXPECT_TRUE(g::DragBuffer.empty()) << "a drag started away from the names";
    // One row: the first press chooses it, the second drags it.
    ChooseFirstThree();
    Press(4, 1);
    EXPECT_TRUE(g::DragBuffer.empty());
    Press(4, 1);
    Table().UserDragMotion();
    const std::string name = TrimBlanks(g::Feedbanks(tables->ShownFeedBank).Feeds(4).Name);
    EXPECT_NE(g::DragBuffer.find(name), std::string::npos) << "the chosen row was not dragged";
}

// The table opens with its first feed's name current: the first press there and a move of the
// pointer drag that feed, and no editor opens.
TEST_F(FeedTablesMouse, TheFirstPressOnTheFirstFeedDragsItAndOpensNoEditor) {
    // The case needs this starting point: a click on the current cell would normally open its
    // editor, and here the same press must become a drag instead.
    ASSERT_EQ(Table().Row(), 1);
    ASSERT_EQ(Table().Col(), 1);
    Press(1, 1);
    Table().UserDragMotion();
    Table().UserMouseUp(MouseLeft, 0, 0, 0);
    EXPECT_FALSE(Table().IsEditing()) << "the press opened the name editor";
    const std::string name = TrimBlanks(g::Feedbanks(tables->ShownFeedBank).Feeds(1).Name);
    EXPECT_NE(g::DragBuffer.find(name), std::string::npos) << "the first feed was not dragged";
}

TEST_F(FeedTablesMouse, AnEditorLeftAsItWasMarksNothing) {
    // A click on the current cell opens its editor; leaving it with its text as it was is no edit.
    FeedBank& library = g::Feedbanks(tables->ShownFeedBank);
    // The stored numbers may be finer than the text the cell shows. Comparing the bytes later
    // reveals whether leaving the editor wrote the rounded text back.
    const FeedValues values = library.Values(1);
    for (const int col : {1, 4}) {
        ASSERT_TRUE(Table().EditCell(1, col));
        ASSERT_TRUE(Table().CommitEdit());
    }
    // An edit leaves marks at several levels, on the set and on the feed, and any one of them
    // could cause a needless save. All are checked after an edit that changed nothing.
    EXPECT_NE(library.FeedChanged, kYes);
    EXPECT_NE(library.Changed, kYes);
    EXPECT_NE(library.Feeds(1).Changed, kYes);
    EXPECT_EQ(std::memcmp(&library.Values(1), &values, sizeof(FeedValues)), 0);
    // A typed change still counts.
    ASSERT_TRUE(Type(Table(), 1, 4, "9.5"));
    EXPECT_EQ(library.FeedChanged, kYes);
    EXPECT_TRUE(tables->ViewEdited());
}

TEST_F(FeedTablesEvents, AValueTypedBeforeATabIsChosenIsKeptOrKeepsTheTab) {
    TablesForm& tables = OpenView("dict", "protein");
    Grid& table = tables.vsgTab[1];
    // TabClick counts tabs from 1 and the vector from 0, so a key found at index 0 answers 1.
    const auto position = [&](const std::string& key) {
        for (size_t i = 0; i < tables.Tabs.size(); ++i)
            if (tables.Tabs[i].Key == key) return static_cast<int>(i) + 1;
        ADD_FAILURE() << key;
        return 1;
    };
    const int cp = ColumnOf("protein", "CP");
    ASSERT_TRUE(table.EditCell(1, cp));
    table.UserEditText("12.5");
    // The editor is still open with uncommitted text. Choosing a tab has to commit that text
    // before the grid is refilled, or the edit would vanish.
    tables.TabClick(position("fat"));
    EXPECT_EQ(tables.PassTabKey(), "fat");
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).CP, 12.5f) << "the typed value was lost with the tab";
    EXPECT_TRUE(tables.ViewEdited());
    // Text that is no number: the message, and the tab stays with its editor open.
    tables.TabClick(position("protein"));
    ASSERT_TRUE(table.EditCell(1, cp));
    table.UserEditText("abc");
    ui.AnswerMsgBox(ui::AnswerOK);
    tables.TabClick(position("fat"));
    EXPECT_EQ(tables.PassTabKey(), "protein");
    // The refused commit must also stop the tab change: the grid keeps the tab it had, and the
    // user can correct the text in place.
    EXPECT_TRUE(table.IsEditing());
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).CP, 12.5f);
    table.CancelEdit();
}

// The price column's hint on the status line names the price's unit once, in the units shown.
TEST_F(FeedTablesEvents, ThePriceHintNamesItsUnitOnceInTheUnitsShown) {
    TablesForm& tables = OpenView("dict", "protein");
    Grid& table = tables.vsgTab[1];
    const std::vector<std::pair<int16_t, std::string>> units = {{kYes, "$/t"}, {kNo, "$/ton"}};
    for (const auto& [metric, unit] : units) {
        SCOPED_TRACE(unit);
        g::CurrentSession.Metric = metric;
        // Selecting another column first makes the move to column 2 a real change of cell. In the
        // second round column 2 is already current, and the hint might otherwise not be made again
        // in the new units.
        table.Select(1, 1);
        table.Select(1, 2);
        const std::string& hint = tables.StatusText;
        EXPECT_TRUE(hint.ends_with(" (" + unit + ")")) << hint;
        // Together with the ending checked above, one opening and one closing bracket prove that
        // the unit is not also present in the hint's own text.
        EXPECT_EQ(std::count(hint.begin(), hint.end(), '('), 1) << hint;
        EXPECT_EQ(std::count(hint.begin(), hint.end(), ')'), 1) << hint;
    }
}

// Two sets share a name and a third is called like the ration's item, so a lookup by text would
// find the wrong one. Each set starts with a different feed, which lets the first row tell them
// apart.
TEST_F(FeedTablesEvents, FeedSetsOfOneNameAreChosenEachAsItself) {
    const int16_t first = UserFeedbank("Mine", {"Limestone"});
    const int16_t second = UserFeedbank("Mine", {"Corn grain, ground", "Soybean meal, 48% CP"});
    const int16_t ration = UserFeedbank("Ration", {"Whole cottonseed"});
    TablesForm& tables = OpenView("dict", "protein");
    Grid& table = tables.vsgTab[1];
    for (const int16_t set : {second, first, ration}) {
        tables.ComboClick(ItemOf(tables, set));
        EXPECT_EQ(tables.ShownFeedBank, set);
        EXPECT_EQ(table.Tag(), std::to_string(set));
        EXPECT_EQ(table.TextMatrix(1, 1), TrimBlanks(g::Feedbanks(set).Feeds(1).Name));
    }
}

TEST_F(FeedTablesEvents, ARenameRefusesEmptyRationAndTakenNamesAndStoresTheTrimmedName) {
    const int16_t mine = UserFeedbank("Mine", {"Limestone"});
    UserFeedbank("Theirs", {"Limestone"});
    TablesForm& tables = OpenView("dict", "protein");
    tables.ComboClick(ItemOf(tables, mine));
    struct Case {
        const char* typed;
        int message;
    };
    // Names are compared after trimming and without regard to case: " ration " counts as Ration,
    // and "THEIRS" clashes with the set named Theirs.
    for (const Case c : {Case{"   ", kFeedSetNameEmpty}, Case{" ration ", kFeedSetNameRation},
                         Case{"THEIRS", kFeedSetNameTaken}}) {
        SCOPED_TRACE(c.typed);
        ui.AnswerMsgBox(ui::AnswerOK);
        tables.ComboChange(c.typed);
        tables.ComboKeyUp(KeyCodeReturn);
        EXPECT_EQ(ui.Log.back().Prompt, tables.FeedTables().OwnMessage(c.message).Msg);
        EXPECT_EQ(g::Feedbanks(mine).Name, "Mine");
        EXPECT_EQ(tables.ComboText, "Mine");
    }
    EXPECT_FALSE(tables.ViewEdited());
    tables.ComboChange("  Hay and grain  ");
    // Starts as true so that the false expected below must have been set by ComboValidate. Leaving
    // the box commits the name just as Return does.
    bool cancel = true;
    tables.ComboValidate(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(g::Feedbanks(mine).Name, "Hay and grain");
    EXPECT_EQ(tables.ComboItems[size_t(ItemOf(tables, mine))], "Hay and grain");
    EXPECT_TRUE(tables.ViewEdited());

    // The ration's item and a library's name cannot be typed over.
    tables.ComboClick(0);
    tables.ComboChange("Other");
    EXPECT_EQ(tables.ComboText, tables.Texts.Type1);
    tables.ComboClick(1);
    ASSERT_NE(g::Feedbanks(tables.ShownFeedBank).Custom, kYes);
    tables.ComboChange("Other");
    // The box's tag holds the name that belongs there, and text typed over a library's name is
    // replaced by it at once.
    EXPECT_EQ(tables.ComboText, tables.ComboTag);
}

TEST_F(FeedTablesEvents, OkStoresTheSetsTheViewChangedAndCancelPutsBackOnlyThose) {
    const int16_t mine = UserFeedbank("Mine", {"Limestone"});
    const int16_t other = UserFeedbank("Other", {"Limestone"});
    TablesForm& tables = OpenView("dict", "protein");
    tables.ComboClick(ItemOf(tables, mine));
    tables.ComboChange("Renamed");
    tables.ComboKeyUp(KeyCodeReturn);
    tables.ButtonClick(0);
    FeedBank stored = g::Feedbanks(mine);
    stored.Name.clear();
    LoadFeedBank(stored);
    EXPECT_EQ(stored.Name, "Renamed");

    // Changed elsewhere meanwhile: a later Cancel leaves that set and the kept rename alone.
    g::Feedbanks(other).Values(1).CP = 3;
    g::Forms.Clear();
    TablesForm& again = OpenView("dict", "protein");
    again.ComboClick(ItemOf(again, mine));
    ASSERT_TRUE(Type(again.vsgTab[1], 1, ColumnOf("protein", "CP"), "7"));
    again.ButtonClick(1);
    // The rename was settled by the earlier OK. The second view found the set under that name, so
    // its Cancel goes back no further.
    EXPECT_EQ(g::Feedbanks(mine).Name, "Renamed");
    EXPECT_NE(g::Feedbanks(mine).Values(1).CP, 7.0f);
    EXPECT_EQ(g::Feedbanks(other).Values(1).CP, 3.0f);
}

// Cancel has to return to the ration as it was in memory when the view opened. Reading it back
// from the store would lose the 33 typed here, which has not been saved.
TEST_F(FeedTablesEvents, CancelPutsBackTheRationAsTheViewFoundIt) {
    // An amount typed in the ration window, not stored until the session is.
    g::RationBank.Values(1).WeightFed = 33;
    ReCalcRation();
    const FeedBank found = g::RationBank;
    const DietResult results = g::DietResult;
    TablesForm& tables = OpenView("dict", "protein");
    ASSERT_TRUE(Type(tables.vsgTab[1], 1, ColumnOf("protein", "CP"), "30"));
    tables.ButtonClick(1);
    EXPECT_EQ(g::RationBank.Values(1).WeightFed, 33.0f);
    EXPECT_EQ(g::RationBank.Values(1).CP, found.Values(1).CP);
    EXPECT_TRUE(Same(g::DietResult, results));
}

// Sets are known by position, and a removal shifts those behind it. The view must keep following
// the set itself: B moves from b to b - 1 when A goes.
TEST_F(FeedTablesEvents, TheShownSetFollowsARemoval) {
    const int16_t a = UserFeedbank("A", {"Limestone"});
    const int16_t b = UserFeedbank("B", {"Corn grain, ground"});
    TablesForm& tables = OpenView("dict", "protein");
    tables.ComboClick(ItemOf(tables, b));
    RemoveFeedbank(a);
    tables.PassCmd("refresh");
    EXPECT_EQ(tables.ShownFeedBank, b - 1);
    EXPECT_EQ(g::Feedbanks(tables.ShownFeedBank).Name, "B");
    EXPECT_EQ(tables.ComboText, "B");
    EXPECT_EQ(tables.vsgTab[1].Tag(), std::to_string(b - 1));
    // An edit goes to B, where it is now.
    ASSERT_TRUE(Type(tables.vsgTab[1], 1, ColumnOf("protein", "CP"), "9"));
    EXPECT_EQ(g::Feedbanks(b - 1).Values(1).CP, 9.0f);
    // The shown set removed: the ration is shown.
    RemoveFeedbank(tables.ShownFeedBank);
    tables.PassCmd("refresh");
    EXPECT_EQ(tables.ShownFeedBank, 0);
    EXPECT_EQ(tables.ComboText, "Ration");
}

TEST_F(FeedTablesEvents, AnEditOnRowsOfASetThatMovedGoesToNoOtherSet) {
    const int16_t a = UserFeedbank("A", {"Limestone"});
    const int16_t b = UserFeedbank("B", {"Limestone"});
    UserFeedbank("C", {"Limestone"});
    TablesForm& tables = OpenView("dict", "protein");
    tables.ComboClick(ItemOf(tables, b));
    const float cp = g::Feedbanks(b).Values(1).CP;
    // Removed while the view shows B's rows, before any refresh: C is where B was.
    RemoveFeedbank(a);
    // The grid's rows still carry the old index b, where C now is. The edit must reach neither
    // set, and instead the view catches up with B at b - 1.
    Type(tables.vsgTab[1], 1, ColumnOf("protein", "CP"), "9");
    EXPECT_EQ(g::Feedbanks(b - 1).Values(1).CP, cp);
    // B and C both hold the same library feed, so the one value noted beforehand serves as the
    // expected CP of both.
    EXPECT_EQ(g::Feedbanks(b).Values(1).CP, cp);
    EXPECT_EQ(tables.ShownFeedBank, b - 1);
    EXPECT_EQ(tables.vsgTab[1].Tag(), std::to_string(b - 1));
}

TEST_F(FeedTablesEvents, SortingTheRationByAHeadingPutsItsFeedsInThatOrder) {
    TablesForm& tables = OpenView("dict", "protein");
    Grid& table = tables.vsgTab[1];
    std::vector<std::string> names;
    for (int i = 1; i <= g::RationBank.NumberFeeds; ++i) names.push_back(TrimBlanks(g::RationBank.Feeds(i).Name));
    std::sort(names.begin(), names.end());
    table.UserSortByColumn(1);
    for (int i = 1; i <= g::RationBank.NumberFeeds; ++i) {
        EXPECT_EQ(TrimBlanks(g::RationBank.Feeds(i).Name), names[size_t(i - 1)]);
        // The sort reorders the ration's records and not just the grid's rows, so the row numbers
        // must be given out again from 1.
        EXPECT_EQ(g::RationBank.Feeds(i).rowID, i);
    }
    EXPECT_TRUE(tables.ViewEdited());
}

// The feed list window of the left pane: which set it was told to show.
class RecordingFeedList : public CopyFeedWindow {
public:
    void SetPassFBIndx(int16_t index) override {
        shown_ = index;
        // Every call is kept, even one that repeats the set already shown, because a refresh
        // consists of exactly such a repeat.
        Told.push_back(index);
    }
    int16_t PassFBIndx() const override { return shown_; }
    std::vector<int16_t> Told;

private:
    int16_t shown_ = 0;
};

// Cut, Copy and Delete need rows to act on: over a set without feeds they are off, Paste stays.
TEST_F(FeedTablesEvents, CutCopyAndDeleteAreOffOverASetWithoutFeeds) {
    const int16_t empty = UserFeedbank("Empty", {});
    // Reads the button's state from the main window afresh at each call. The tests call
    // Activated() before asking, so that the state fits what the view shows now.
    const auto on = [](const char* key) { return g::frmMain.Menus.Button(key)->Enabled; };
    TablesForm& tables = OpenView("dict", "protein");
    g::Forms.Activate(&tables);
    tables.Activated();
    EXPECT_TRUE(on("cut") && on("copy") && on("delete")) << "the ration has feeds";
    tables.ComboClick(ItemOf(tables, empty));
    tables.Activated();
    EXPECT_FALSE(on("cut") || on("copy") || on("delete")) << "a user's set without feeds";

    tables.ComboClick(0);
    g::RationBank.ResizeFeeds(0);
    tables.PassCmd("refresh");
    tables.Activated();
    EXPECT_FALSE(on("cut") || on("copy") || on("delete")) << "an empty ration";
}

TEST_F(FeedTablesEvents, ARenameRefreshesTheFeedListWindowOnlyWhenItShowsThatSet) {
    // The maker for the left pane's list is replaced before anything loads it, so the window under
    // test finds the recorder in its place.
    g::Forms.SetMakers({{"tab", [] { return std::make_unique<TablesForm>(); }},
                        {"copyfeed", [] { return std::make_unique<RecordingFeedList>(); }}});
    const int16_t mine = UserFeedbank("Mine", {"Limestone"});
    const int16_t other = UserFeedbank("Other", {"Limestone"});
    auto& list = g::Forms.Load<RecordingFeedList>("copyfeed");
    g::MainPanes().ChildOnLeft = winkey::kCopyFeed;
    TablesForm& tables = OpenView("dict", "protein");
    for (const auto& [shown, renamed, told] :
         std::vector<std::tuple<int16_t, std::string, bool>>{{other, "Renamed", false}, {mine, "Renamed", true}}) {
        list.SetPassFBIndx(shown);
        // Setting the shown set is itself recorded, so the log is emptied before the rename whose
        // effect is to be seen.
        list.Told.clear();
        tables.ComboClick(ItemOf(tables, mine));
        // In the second round the set is already called "Renamed". The added word makes it a real
        // change, without which there would be no rename to report.
        tables.ComboChange(renamed + (told ? " again" : ""));
        tables.ComboKeyUp(KeyCodeReturn);
        EXPECT_EQ(!list.Told.empty(), told);
        if (told) {
            EXPECT_EQ(list.Told.back(), mine);
        }
    }
}

TEST_F(FeedTablesEvents, AnEmptyFeedNameIsRefusedWhereItIsTyped) {
    TablesForm& tables = OpenView("dict", "protein");
    const std::string name = g::RationBank.Feeds(1).Name;
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_FALSE(Type(tables.vsgTab[1], 1, 1, "   "));
    EXPECT_EQ(ui.Log.back().Prompt, tables.FeedTables().OwnMessage(kFeedNameEmpty).Msg);
    EXPECT_EQ(g::RationBank.Feeds(1).Name, name);
}

TEST_F(FeedTablesEvents, ALipolysisRateOfAMixFeedWithoutItsMixGoesToTheFeedItself) {
    const int16_t mine = UserFeedbank("Mine", {"Corn grain, ground"});
    g::Feedbanks(mine).Feeds(1).IsIngredientMix = kYes;  // its mix is not there
    TablesForm& tables = OpenView("dict", "rates");
    tables.ComboClick(ItemOf(tables, mine));
    ui.AnswerMsgBox(ui::AnswerOK);  // the ingredient-mix question
    ASSERT_TRUE(Type(tables.vsgTab[1], 1, 13, "4"));
    EXPECT_EQ(g::Feedbanks(mine).Values(1).LipolysisRate, 4.0f);
    // One typed rate stands for the whole group: each element of Lip has to take the same 4.
    for (float rate : g::Feedbanks(mine).Values(1).Lip) EXPECT_EQ(rate, 4.0f);
}

// Its mix decides the lipolysis of a feed that stands for an ingredient mix: a rate typed is not
// offered to be kept all the same and then dropped, but refused with a word, the feed as it was.
TEST_F(FeedTablesEvents, ALipolysisRateOfAMixFeedWithItsMixIsRefusedWithAWord) {
    const int16_t mine = UserFeedbank("Mine", {"Corn grain, ground"});
    FeedBank& set = g::Feedbanks(mine);
    set.Feeds(1).IsIngredientMix = kYes;
    // Gives the feed the mix that the test before this one left out, which turns an accepted rate
    // into a refused one.
    rationtest::OnlyIngredientMix(set.Feeds(1).Name, set.ID);
    TablesForm& tables = OpenView("dict", "rates");
    tables.ComboClick(ItemOf(tables, mine));
    const FeedValues before = g::Feedbanks(mine).Values(1);
    // If the rate were 4 already, typing 4 would be no edit and the refusal could not be seen.
    ASSERT_NE(before.LipolysisRate, 4.0f);
    const std::string shown = tables.vsgTab[1].TextMatrix(1, 13);

    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerOK);
    Type(tables.vsgTab[1], 1, 13, "4");
    // Exactly one box: asking whether to keep the rate and then refusing it would make two.
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Prompt, IngredientMixDecidesLipolysisMessage().Msg);
    EXPECT_EQ(ui.Log[0].Style, ui::MsgExclamation);
    EXPECT_EQ(std::memcmp(&g::Feedbanks(mine).Values(1), &before, sizeof(FeedValues)), 0);
    EXPECT_EQ(tables.vsgTab[1].TextMatrix(1, 13), shown);
}

TEST_F(FeedTablesEvents, RationRowsDroppedOnAUsersSetGoIntoTheShownSet) {
    const int16_t mine = UserFeedbank("Mine", {"Limestone"});
    auto& ration = g::Forms.Load<RationForm>("ration");
    g::Forms.Show(ration);
    TablesForm& tables = OpenView("dict", "protein");
    tables.ComboClick(ItemOf(tables, mine));
    Grid& rationGrid = ration.vsgRation[0];
    // Corn grain: a name the ration grid shows whole.
    rationGrid.Select(4, 0);
    rationGrid.SetIsSelected(4, true);
    ASSERT_NE(rationGrid.OLEDrag(), 0);
    // Dropped on row 1, the ration's feed goes in ahead of Limestone, which becomes the second
    // feed.
    tables.vsgTab[1].UserDragDrop(MouseLeft, 0, 0, 0, 1, 1, DropEffectCopy);
    ASSERT_EQ(g::Feedbanks(mine).NumberFeeds, 2);
    EXPECT_EQ(TrimBlanks(g::Feedbanks(mine).Feeds(1).Name), TrimBlanks(g::RationBank.Feeds(4).Name));
    EXPECT_EQ(tables.vsgTab[1].Rows(), tables.vsgTab[1].FixedRows() + 2);
    EXPECT_TRUE(tables.ViewEdited());
}

// A feed-tables edit waits in memory, marked; OK keeps it (run and stored) and Cancel undoes it
// (the ration as the view found it, run and stored again): each time the working database's
// ration, the changed marks and the report the results view builds are as the model's procedures
// say.
TEST_F(FeedTablesEvents, AnEditWaitsMarkedUntilOkKeepsItOrCancelUndoesIt) {
    // Asks the database directly, past the program's own records, so it shows what is stored and
    // not what is in memory. The rows come in feed order and can be compared by position.
    const auto storedDryMatter = [] {
        std::vector<float> dm;
        for (const std::string& row :
             storetest::Rows(g::DataFolder + "VKTData.mdb", "SELECT DryMatter FROM tblFeeds WHERE ParentID = " +
                                                                std::to_string(g::RationBank.ID) + " ORDER BY rowID"))
            dm.push_back(std::stof(row));
        return dm;
    };
    const auto dryMatter = [] {
        std::vector<float> dm;
        for (int i = 1; i <= g::RationBank.NumberFeeds; ++i) dm.push_back(g::RationBank.Values(i).DryMatter);
        return dm;
    };
    // Memory and store are made equal and the results brought up to date first; the loop then
    // checks at each start that they still agree.
    SaveFeedBank(g::RationBank);
    ReCalcRation();
    struct Case {
        const char* button;
        int index;
        bool kept;
    };
    for (const Case c : {Case{"OK", 0, true}, Case{"Cancel", 1, false}}) {
        SCOPED_TRACE(c.button);
        g::Forms.Clear();
        g::CurrentSession.SessionChanged = kNo;
        g::RationBank.Changed = kNo;
        const std::vector<float> stored = storedDryMatter();
        ASSERT_EQ(stored, dryMatter());
        const std::string report = FreshBuild(Index("znrpt"));
        const DietResult results = g::DietResult;
        const float dm = g::RationBank.Values(1).DryMatter;
        TablesForm& tables = OpenView("dict", "protein");
        // A rise of 5 is large enough to show in the results and in the report. The second round
        // starts from the value that OK kept in the first.
        ASSERT_TRUE(Type(tables.vsgTab[1], 1, 3, FormatNumber(dm + 5, "0.00")));
        EXPECT_FLOAT_EQ(g::RationBank.Values(1).DryMatter, dm + 5);
        EXPECT_EQ(g::RationBank.Changed, kYes);
        EXPECT_EQ(g::RationBank.Feeds(1).Changed, kYes);
        // The ration and its feed are marked at once, but the session only when a button settles
        // the edit.
        EXPECT_EQ(g::CurrentSession.SessionChanged, kNo) << "not before OK";
        EXPECT_EQ(storedDryMatter(), stored) << "stored before OK";
        EXPECT_TRUE(Same(g::DietResult, results)) << "run before OK";

        tables.ButtonClick(c.index);
        EXPECT_TRUE(HandedBack());
        EXPECT_FALSE(tables.ViewEdited());
        EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
        EXPECT_EQ(storedDryMatter(), dryMatter()) << "the ration stored as it is now";
        if (c.kept) {
            EXPECT_FLOAT_EQ(g::RationBank.Values(1).DryMatter, dm + 5);
            EXPECT_GT(g::DietResult.SumOfDryMatter, results.SumOfDryMatter) << "the edited ration run";
            EXPECT_NE(FreshBuild(Index("znrpt")), report);
        } else {
            EXPECT_FLOAT_EQ(g::RationBank.Values(1).DryMatter, dm);
            EXPECT_TRUE(Same(g::DietResult, results)) << "the ration as it was run";
            EXPECT_EQ(FreshBuild(Index("znrpt")), report);
        }
    }
}

// The view's own refusals each show a text of the tables window's own (not the feed window's
// message that has the same place in its list), and no two the same.
TEST_F(FeedTablesEvents, EachOfTheViewsRefusalsShowsItsOwnText) {
    // Two message lists are read: the window's own and the one of the feed window. The same index
    // may exist in both, so a message taken from the wrong list would still look plausible.
    const TextList<MessageText> own = DictionaryMessages({0, TablesForm::FormIndex(TablesForm::kDict)});
    const TextList<MessageText> feedWindow = DictionaryMessages({0, TablesForm::MessageFormIndex(TablesForm::kDict)});
    const int16_t mine = UserFeedbank("Mine", {"Limestone"});
    UserFeedbank("Theirs", {"Limestone"});
    TablesForm& tables = OpenView("dict", "protein");
    tables.ComboClick(ItemOf(tables, mine));
    const auto rename = [&](const std::string& typed) {
        tables.ComboChange(typed);
        tables.ComboKeyUp(KeyCodeReturn);
    };
    struct Case {
        const char* what;
        int message;
        std::function<void()> refused;
    };
    const Case cases[] = {
        {"a set's empty name", kFeedSetNameEmpty, [&] { rename("   "); }},
        {"a set named Ration", kFeedSetNameRation, [&] { rename(" ration "); }},
        {"another set's name", kFeedSetNameTaken, [&] { rename("THEIRS"); }},
        {"a feed's empty name", kFeedNameEmpty, [&] { EXPECT_FALSE(Type(tables.vsgTab[1], 1, 1, "   ")); }},
        {"a set's name with a tab", kFeedSetNameUnstorable, [&] { rename("Mine\tyard"); }},
        {"a feed's name over two lines", kFeedNameUnstorable,
         [&] { EXPECT_FALSE(Type(tables.vsgTab[1], 1, 1, "Lime\nstone")); }},
    };
    std::set<std::string> shown;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.AnswerMsgBox(ui::AnswerOK);
        const size_t before = ui.Log.size();
        c.refused();
        ASSERT_EQ(ui.Log.size(), before + 1);
        ASSERT_LE(c.message, own.UBound());
        EXPECT_FALSE(own(c.message).Msg.empty());
        EXPECT_EQ(ui.Log.back().Prompt, own(c.message).Msg);
        EXPECT_EQ(ui.Log.back().Title, own(c.message).Title);
        // The feed window's list may be shorter, and an index past its end must not be read.
        if (c.message <= feedWindow.UBound()) {
            EXPECT_NE(ui.Log.back().Prompt, feedWindow(c.message).Msg);
        }
        shown.insert(ui.Log.back().Prompt);
    }
    // The texts are collected in a set, so two refusals sharing one text would leave fewer texts
    // than cases.
    EXPECT_EQ(shown.size(), std::size(cases));
    EXPECT_EQ(g::Feedbanks(mine).Name, "Mine");
}

TEST_F(FeedTablesEvents, TheFeedSetBoxTakesTheStyleOfTheFeedTablesCells) {
    for (const auto& [style, bold, italic] : std::vector<std::tuple<std::string, bool, bool>>{
             {"BoldItalic", true, true}, {"Italic", false, true}, {"", false, false}}) {
        SCOPED_TRACE(style);
        g::Prefs.SetFontType(style);
        // The form is opened anew after the preference changes, so that both the box and the cells
        // take up the style.
        g::Forms.Clear();
        TablesForm& tables = OpenView("dict", "protein");
        EXPECT_EQ(tables.ComboBold, bold);
        EXPECT_EQ(tables.ComboItalic, italic);
        EXPECT_EQ(tables.vsgTab[1].CellFont(1, 1).Bold, bold) << "the cells' own style";
    }
}

TEST_F(FeedTablesEvents, AFatValueWhoseLinkedFieldsOverflowIsRefusedAndTheFeedKeptAsItWas) {
    // Walks the record's field table and reads each float slot by its number, so linked fields are
    // covered without naming them. Fields of other types are skipped.
    const auto allFinite = [](const FeedValues& v) {
        for (int i = 0; i < static_cast<int>(std::size(FeedValuesFields)); ++i)
            if (FeedValuesFields[i].Type == VKTFieldType::Float && !std::isfinite(VKTSlot<float>(v, i))) return false;
        return true;
    };
    struct Case {
        const char* tab;
        int col;
        const char* what;
    };
    const Case linked[] = {{"fat", 5, "EE"}, {"fat", 6, "TFAdm"}, {"fat", 7, "TFAee"}, {"quick", 14, "EE"}};
    ui.OnUnanswered = nullptr;  // each refusal's message is checked below; OK's questions take their first button
    int refused = 0;
    // 3.4e38 still fits a float, whose limit is about 3.4028e38, so the typed value alone is
    // acceptable. It is the fields worked out from it that can overflow.
    for (const char* typed : {"3.4e38", "-3.4e38", "1e30"}) {
        for (const Case& c : linked) {
            SCOPED_TRACE(std::string(c.tab) + " " + c.what + " " + typed);
            g::Forms.Clear();
            TablesForm& tables = OpenView("dict", c.tab);
            Grid& table = tables.vsgTab[1];
            // Each value on top of the earlier ones, as typed one after another: 1e30 as EE is a number,
            // then 1e30 as TFAee makes TFAdm none.
            const FeedValues before = g::RationBank.Values(1);
            ASSERT_TRUE(allFinite(before));
            const size_t told = ui.Log.size();
            if (!Type(table, std::max(1, table.FixedRows()), c.col, typed)) {
                ++refused;
                ASSERT_EQ(ui.Log.size(), told + 1);
                EXPECT_EQ(ui.Log.back().Prompt, tables.Messages(kConstantsMsgTooLarge).Msg);
                // The linked fields are worked out from the typed one, so a refusal must undo all
                // of them. The byte comparison would show a record left half changed.
                EXPECT_EQ(std::memcmp(&before, &g::RationBank.Values(1), sizeof before), 0);
            } else {
                EXPECT_TRUE(allFinite(g::RationBank.Values(1)));
            }
            tables.ButtonClick(0);  // OK keeps what was taken
        }
    }
    // Twelve entries are tried, three texts in four columns, and either outcome passes above. This
    // makes sure that the refusing branch really ran.
    EXPECT_GE(refused, 3);
}

TEST_F(SheetEvents, ASettingThatRoundsToNothingAtItsCellsDecimalsIsRefused) {
    g::CurrentSession.Metric = kNo;
    TablesForm& tables = OpenFilledSheet("feeding");
    Grid& head = tables.vsgTab[0];
    const BatchSheet found = g::FeedingSheet;
    // Just under half the cell's last decimal: above 0 as typed, 0 as the cell keeps it.
    const auto underHalf = [&](int col) {
        const std::string shown = head.TextMatrix(1, col);
        const size_t point = shown.find_first_of(".,");
        const size_t decimals = point == std::string::npos ? 0 : shown.size() - point - 1;
        // A cell showing "12.50" has two decimals and gives "0.004"; one without decimals gives
        // "0.4". Both are above zero as typed and become zero when rounded to the cell.
        return decimals == 0 ? std::string("0.4") : "0." + std::string(decimals, '0') + "4";
    };
    const auto refused = [&](int col, const std::string& typed) {
        SCOPED_TRACE(std::to_string(col) + " " + typed);
        ui.AnswerMsgBox(ui::AnswerOK);
        const size_t told = ui.Log.size();
        EXPECT_FALSE(Type(head, 1, col, typed));
        ASSERT_EQ(ui.Log.size(), told + 1);
        EXPECT_FALSE(ui.Log.back().Prompt.empty());
    };
    // Per cow: the percent and the step.
    refused(2, underHalf(2));
    refused(4, underHalf(4));
    EXPECT_EQ(g::FeedingSheet.Percent, found.Percent);
    EXPECT_EQ(g::FeedingSheet.Step, found.Step);
    EXPECT_EQ(g::CurrentSession.SessionChanged, kNo);
    // By total: a speck of a pound is no kilogram at all.
    ASSERT_TRUE(head.EditCell(1, 0));
    head.UserEditText(tables.Texts.Type2);
    ASSERT_TRUE(head.CommitEdit());
    // 1e-45 pounds divided by 2.205 is about 4.5e-46 kilograms, less than half the smallest
    // positive float of about 1.4e-45, so it would be stored as 0.
    refused(3, "1e-45");
    EXPECT_EQ(g::FeedingSheet.TotAmt, found.TotAmt);
}

TEST_F(FeedTablesEvents, NamesNoSavedFileCanKeepAreRefusedInTheNameColumnAndTheFeedSetBox) {
    const int16_t mine = UserFeedbank("Mine", {"Limestone"});
    TablesForm& tables = OpenView("dict", "protein");
    tables.ComboClick(ItemOf(tables, mine));
    Grid& table = tables.vsgTab[1];
    const std::string feedName = g::Feedbanks(mine).Feeds(1).Name;
    // The same names go through both entries, the name column and the feed set box, so the two
    // cannot come to differ in what they refuse.
    for (const fixtures::NameCase& c : fixtures::UnfitNames()) {
        SCOPED_TRACE(c.what);
        // A blank name has its own message; the other faults share the one for names that cannot
        // be stored.
        const bool blank = c.fault == NameFault::Blank;
        ui.AnswerMsgBox(ui::AnswerOK);
        EXPECT_FALSE(Type(table, 1, 1, c.name));
        EXPECT_EQ(ui.Log.back().Prompt,
                  tables.FeedTables().OwnMessage(blank ? kFeedNameEmpty : kFeedNameUnstorable).Msg);
        EXPECT_EQ(g::Feedbanks(mine).Feeds(1).Name, feedName);

        ui.AnswerMsgBox(ui::AnswerOK);
        tables.ComboChange(c.name);
        tables.ComboKeyUp(KeyCodeReturn);
        EXPECT_EQ(ui.Log.back().Prompt,
                  tables.FeedTables().OwnMessage(blank ? kFeedSetNameEmpty : kFeedSetNameUnstorable).Msg);
        EXPECT_EQ(g::Feedbanks(mine).Name, "Mine");
        EXPECT_EQ(tables.ComboText, "Mine");
    }
    // Blanks and no-break spaces around a name are trimmed alike in both.
    ASSERT_TRUE(Type(table, 1, 1, fixtures::kNameWithSpacesAround));
    // The check is on the stored name and not on the cell, so the trimming must happen before the
    // name reaches the record.
    EXPECT_EQ(g::Feedbanks(mine).Feeds(1).Name, fixtures::kNameTrimmed);
    tables.ComboChange(fixtures::kNameWithSpacesAround);
    bool cancel = true;
    tables.ComboValidate(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(g::Feedbanks(mine).Name, fixtures::kNameTrimmed);
}

}  // namespace
