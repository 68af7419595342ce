// The feed-list operations that reach the windows: deleting the selected feeds of a window, deleting
// sheet rows, removing a feedbank or mix, reordering to a grid, adding a feedbank, and the
// recalculation of a ration left without feeds.
#include <cstring>

#include "clipboard_test_support.h"
#include "platform/run_time_error.h"
#include "platform/text.h"
#include "shell/feed_list_operations.h"

using namespace cliptest;

namespace {

using FeedListOperationsTest = ClipboardTest;
using Names_ = std::vector<std::string>;

// The expected row follows from the first deleted row, limited to the number of feeds left and
// never below 1. Deleting rows 2 and 3 of three leaves one feed, so row 1 is selected; deleting
// row 2 leaves two, so row 2 stays selected and now shows F3.
TEST_F(FeedListOperationsTest, DeletingSelectedFeedsOfAFeedbankLeavesTheRestAndSelectsARowThatIsLeft) {
    const struct {
        // Grid rows count from 1 here, so row 1 is the first feed of the bank.
        std::vector<int> rows;
        Names_ left;
        // Row 1 is expected even when the list has become empty.
        int selected;
    } cases[] = {
        {{2, 3}, {"F1"}, 1},
        {{1}, {}, 1},
        {{1, 3}, {"F2"}, 1},
        {{2}, {"F1", "F3"}, 2},
    };
    StartSession({"Corn silage"});
    for (const auto& c : cases) {
        // The case that deletes just row 1 starts from a bank of one feed, so it covers a list
        // that becomes empty. The other cases start from three feeds.
        const int16_t k =
            AddList("FB", "Bank", c.rows == std::vector<int>{1} ? Names_{"F1"} : Names_{"F1", "F2", "F3"});
        FakeCopyFeedWindow& list = ShowList(k);
        SelectRows(list.grid, c.rows);
        // Messages logged while the window was set up are dropped, so the comparison below sees
        // what the deletion alone sends.
        windows.clear();
        DeleteSelectedIngredients(std::to_string(k), "copyfeed", "");
        const FeedBank& bank = g::Feedbanks(k);
        EXPECT_EQ(Names(bank), c.left);
        EXPECT_EQ(bank.Feeds.Count(), int(c.left.size()));
        EXPECT_EQ(bank.Values.Count(), int(c.left.size()));
        // The feeds left are numbered again without gaps: with row 2 deleted, F3 stands second and
        // must carry rowID 2.
        for (int i = 1; i <= bank.NumberFeeds; ++i) EXPECT_EQ(bank.Feeds(i).rowID, i);
        EXPECT_EQ(bank.Changed, kYes);
        EXPECT_EQ(list.grid.Row(), c.selected);
        EXPECT_EQ(list.grid.SelectedRowList(), (std::vector<int>{c.selected}));
        // The list shows the record left; every other window draws it again.
        EXPECT_EQ(windows, (Log{"copyfeed PassFBIndx " + std::to_string(k), "ration refresh"}));
        // In memory only, until the feedbank is saved.
        EXPECT_EQ(Scalar("SELECT NumberFeeds FROM tblFeedsParent WHERE ID = " + std::to_string(bank.ID)),
                  c.rows == std::vector<int>{1} ? 1 : 3);
    }
    // Editing a feedbank marks that bank as changed and leaves the session's own flag alone. No
    // message box may appear on the way either.
    EXPECT_EQ(g::CurrentSession.SessionChanged, kNo);
    EXPECT_TRUE(ui.Log.empty());
}

// Two refusals are covered: a record whose Custom is kNo, and a window with no row selected. Each
// must give one message and leave the feeds as they were.
TEST_F(FeedListOperationsTest, ALibraryRecordOrNoSelectionIsRefusedWithAMessage) {
    StartSession({"Corn silage"});
    // Zero stands for "none found" and keeps the search running; the first record with Custom kNo
    // and more than one feed ends it.
    int16_t library = 0;
    for (int k = g::Feedbanks.LBound(); k <= g::Feedbanks.UBound() && !library; ++k)
        if (g::Feedbanks(k).Custom == kNo && g::Feedbanks(k).NumberFeeds > 1) library = int16_t(k);
    // This has to stop the test, because the index is used for the record and its window from here
    // on.
    ASSERT_GT(library, 0) << "the shipped feed library";
    const Names_ before = Names(g::Feedbanks(library));
    FakeCopyFeedWindow& list = ShowList(library);
    SelectRows(list.grid, {1});
    // The answer is prepared before the call, since the message box comes up while the deletion
    // runs.
    AnswerOK();
    DeleteSelectedIngredients(std::to_string(library), "copyfeed", "");
    // The count is asserted first because the next lines index the log.
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Prompt,
              TrimBlanks(g::Feedbanks(library).Name) +
                  "\r\nThis record belongs to the feed library and cannot be changed. Copy its "
                  "feeds into a feedbank of your own to change them.");
    EXPECT_EQ(ui.Log[0].Style, ui::MsgInformation);
    // The first message is taken out so that the second half finds its own message alone.
    ui.Log.clear();
    EXPECT_EQ(Names(g::Feedbanks(library)), before);

    SelectRows(Ration().grid, {});
    AnswerOK();
    DeleteSelectedIngredients("0", "ration", "");
    EXPECT_EQ(TakeBoxes(), (Names_{"Select the feeds to delete first."}));
    EXPECT_EQ(g::RationBank.NumberFeeds, 1);
}

// Deleting the last feeds leaves nothing to calculate from, so the old totals and per-feed results
// have to be reset explicitly. Otherwise the windows would go on showing figures of feeds that are
// gone.
TEST_F(FeedListOperationsTest, ARationLeftWithoutFeedsShowsNoResultsOfTheFeedsItHad) {
    StartSession({"Corn silage", "Haylage"});
    // Without a total above zero beforehand, the zeros checked below would prove nothing.
    ASSERT_GT(g::DietResult.SumOfWeightFed, 0);
    SelectRows(Ration().grid, {1, 2});
    DeleteSelectedIngredients("0", "ration", "");
    EXPECT_EQ(g::RationBank.NumberFeeds, 0);
    EXPECT_TRUE(g::RationBank.Feeds.Empty());
    EXPECT_EQ(StoredRation(), Names_{});
    // Bounds of 0 to 0 mean that no result for feed 1 or 2 is left behind.
    EXPECT_EQ(g::FeedResults.LBound(), 0);
    EXPECT_EQ(g::FeedResults.UBound(), 0);
    EXPECT_EQ(g::DietResult.SumOfWeightFed, 0);
    EXPECT_EQ(g::DietResult.SumOfDryMatter, 0);
    EXPECT_EQ(g::DietResult.AAIndx, -2);
    EXPECT_NE(std::find(windows.begin(), windows.end(), "ration refresh"), windows.end());
}

// One row of this grid stands for the same ingredient in all four mixes, so a deletion must change
// the four records alike. The test then checks how the mixes are identified, and that a missing
// one stops the whole operation.
TEST_F(FeedListOperationsTest, DeletingIngredientRowsInTheMakeMixGridTakesThemFromEveryMix) {
    StartSession({"Corn silage"});
    // The index of the first mix. The loops below rely on the four being added one after another,
    // at first to first + 3.
    int16_t first = 0;
    for (const char* name : {"Mix 1", "Mix 2", "Mix 3", "Mix 4"}) {
        const int16_t k = AddList("MX", name, {"Corn", "Soy", "Hay", "Minerals"});
        if (!first) first = k;
    }
    FakeDialogWindow& dialog = ShowMakeMix(first);
    SelectRows(dialog.grid, {0, 2, 3});  // the heading row is never an ingredient
    windows.clear();
    DeleteSelectedIngredients(std::to_string(first), "dialog", "");
    // Rows 2 and 3 are Soy and Hay, so Corn and Minerals stay. Had row 0 counted as an ingredient,
    // a further feed could have been lost.
    for (int m = first; m < first + 4; ++m) {
        EXPECT_EQ(Names(g::Feedbanks(m)), (Names_{"Corn", "Minerals"})) << g::Feedbanks(m).Name;
        EXPECT_EQ(g::Feedbanks(m).Changed, kYes);
    }
    EXPECT_EQ(windows, (Log{"dialog PassUpdate makemix"}));
    // The first ingredient deleted was in row 2 and two rows are left, so row 2 can stay current.
    EXPECT_EQ(dialog.grid.Row(), 2);

    // A heading that names another record: the view's own mix loses the row, the record keeps it.
    const int16_t other = AddList("MX", "Other mix", {"Corn", "Minerals"});
    // The heading differs from "Other mix" just in case, so a lookup by heading that ignores case
    // would hit that record instead of the fourth mix.
    dialog.grid.SetTextMatrix(0, 4, "other MIX");
    SelectRows(dialog.grid, {2});
    DeleteSelectedIngredients(std::to_string(first), "dialog", "");
    for (int m = first; m < first + 4; ++m) EXPECT_EQ(Names(g::Feedbanks(m)), (Names_{"Corn"}));
    EXPECT_EQ(Names(g::Feedbanks(other)), (Names_{"Corn", "Minerals"}));

    // A mix gone meanwhile: refused before anything goes.
    dialog.MixGone = 4;
    // Row 1 is a valid selection, so the refusal can come from the missing mix alone.
    SelectRows(dialog.grid, {1});
    AnswerOK();
    DeleteSelectedIngredients(std::to_string(first), "dialog", "");
    EXPECT_EQ(TakeBoxes(), (Names_{"The mix of a column of this table was not found among your mixes."}));
    // All four mixes still hold Corn, which shows that the columns before the missing one were not
    // cut before the refusal.
    for (int m = first; m < first + 4; ++m) EXPECT_EQ(g::Feedbanks(m).NumberFeeds, 1);
    EXPECT_EQ(g::RationBank.NumberFeeds, 1);
}

// The two sheets map rows to entries differently. In the batch mix sheet row 3 is entry 3,
// Minerals; in the feeding sheet row 3 is entry 2, Soy. Rows 1 and 2 of the feeding sheet
// therefore delete Corn alone, as row 1 shows no entry.
TEST_F(FeedListOperationsTest, SheetRowsDeleteTheEntriesTheyShow) {
    const struct {
        const char* tag;
        std::vector<int> rows;
        Names_ left;
    } cases[] = {
        {"feeding", {3}, {"Corn", "Minerals"}},  // row 3 of the feeding sheet is entry 2
        {"batchmix", {3}, {"Corn", "Soy"}},
        {"batchmix", {1, 2, 3}, {}},
        {"feeding", {1, 2}, {"Soy", "Minerals"}},  // heading rows are not entries
    };
    for (const auto& c : cases) {
        // Each case starts a new session, so neither entries nor marks of the case before can
        // carry over.
        StartSession({"Corn"});
        // A reference, because the deletion works on the global sheet and the checks must read
        // that same object.
        BatchSheet& sheet = std::string(c.tag) == "batchmix" ? g::BatchMixSheet : g::FeedingSheet;
        sheet.Count = 3;
        sheet.Entries.ReDim(3);
        sheet.Entries(1).Name = "Corn";
        sheet.Entries(2).Name = "Soy";
        sheet.Entries(3).Name = "Minerals";
        FakeTablesWindow& tables = ShowTable(c.tag);
        SelectRows(tables.grid, c.rows);
        windows.clear();
        DeleteSelectedIngredients(c.tag, "tab", "");
        EXPECT_EQ(SheetNames(sheet), c.left) << c.tag;
        // The array must shrink with the count, down to an upper bound of 0 when all three entries
        // go.
        EXPECT_EQ(sheet.Entries.UBound(), sheet.Count) << c.tag;
        EXPECT_EQ(windows, (Log{"tab ShowReportInTab 9"})) << c.tag;
        EXPECT_EQ(g::CurrentSession.SessionChanged, kYes) << c.tag;
    }
}

// A, B and C get consecutive indexes, so each removal moves the later records down by one. The
// window shows B throughout, which lets the test tell a refused close, a shift and a real close
// apart.
TEST_F(FeedListOperationsTest, RemovingAFeedbankClosesItsWindowFirstAndTheOtherWindowFollowsItsRecord) {
    StartSession({"Corn silage"});
    const int16_t a = AddList("FB", "A", {"A1"});
    const int16_t b = AddList("MX", "B", {"B1", "B2"});
    const int16_t c = AddList("FB", "C", {"C1"});
    // The database ID is kept aside because the index of B changes, and the record cannot be read
    // once it is removed.
    const int32_t bId = g::Feedbanks(b).ID;
    FeedBank own = Feeds("IM", "B1", {"Corn", "Soy"});
    // The link from an ingredient mix to its owner goes by database ID, so it still holds when B
    // moves to another index.
    own.ParentID = bId;
    g::IngMixBanks.ReDimPreserve(1);
    g::IngMixBanks(1) = own;
    SaveFeedBank(g::IngMixBanks(1));

    // The window refuses to close: nothing goes, and it still shows the record.
    FakeCopyFeedWindow& shown = ShowList(b);
    shown.RefuseUnload = true;
    RemoveFeedbank(b);
    // The tag holds the feedbank index as text and is the window's link to its record.
    EXPECT_EQ(shown.grid.Tag(), std::to_string(b));
    EXPECT_EQ(g::Feedbanks(b).Name, "B");
    EXPECT_EQ(g::IngMixBanks.Count(), 1);
    EXPECT_EQ(Scalar("SELECT count(*) FROM tblFeedsParent WHERE ID = " + std::to_string(bId)), 1);
    EXPECT_EQ(Scalar("SELECT count(*) FROM tblFeeds WHERE ParentID = " + std::to_string(bId)), 2);

    // An earlier record goes: the window stays and follows its record down.
    RemoveFeedbank(a);
    // The window still refuses to close at this point, so A can go just because its removal does
    // not ask a window showing B to close. The test stops here if the window is gone, since its
    // grid is read next.
    ASSERT_NE(g::Forms.Find("copyfeed"), nullptr);
    EXPECT_EQ(shown.grid.Tag(), std::to_string(b - 1));
    EXPECT_EQ(g::Feedbanks(b - 1).Name, "B");
    // The index stored in the record has to move with its position, or it would point at C.
    EXPECT_EQ(g::Feedbanks(b - 1).FBIndex, b - 1);
    EXPECT_EQ(g::Feedbanks(c - 1).Name, "C");
    EXPECT_EQ(g::Feedbanks.UBound(), c - 1);

    // The shown record goes: its window first, then its rows and its ingredient mix.
    shown.RefuseUnload = false;
    // B now sits at b - 1. Once it is gone C moves into that place, which the name check below
    // confirms.
    RemoveFeedbank(int16_t(b - 1));
    EXPECT_EQ(g::Forms.Find("copyfeed"), nullptr);
    EXPECT_EQ(g::frmMain.ChildOnLeft, "ration");
    EXPECT_EQ(g::Feedbanks(b - 1).Name, "C");
    EXPECT_TRUE(g::IngMixBanks.Empty());
    EXPECT_EQ(Scalar("SELECT count(*) FROM tblFeedsParent WHERE ID = " + std::to_string(bId)), 0);
    EXPECT_EQ(Scalar("SELECT count(*) FROM tblFeeds WHERE ParentID = " + std::to_string(bId)), 0);
}

// Column 0 of a row names the old position of the feed that belongs there. With 3, 2, 1 down the
// column, Soy, Corn, Hay become Hay, Corn, Soy.
TEST_F(FeedListOperationsTest, ReorderingFollowsTheGridAndRefusesAGridOutOfStep) {
    StartSession({"Soy", "Corn", "Hay"});
    Grid& grid = Ration().grid;
    grid.SetTextMatrix(1, 0, "3");
    grid.SetTextMatrix(3, 0, "1");
    // A copy and not a reference, because slot 3 holds another feed's result after the reordering.
    const FeedResult hayResult = g::FeedResults(3);
    ReorderFeedsFromGrid(grid, g::RationBank);
    EXPECT_EQ(Names(g::RationBank), (Names_{"Hay", "Corn", "Soy"}));
    // The rowIDs stay 1, 2, 3 by position and do not travel with the feeds.
    EXPECT_EQ(RowIds(g::RationBank), (std::vector<int32_t>{1, 2, 3}));
    // Column 0 is numbered again to match the new order; with the old numbers left in, a second
    // call would swap the feeds back.
    EXPECT_EQ(grid.TextMatrix(1, 0), "1");
    EXPECT_EQ(grid.TextMatrix(3, 0), "3");
    // The result moves along with its feed: what stood third is now first, byte for byte.
    EXPECT_EQ(std::memcmp(&g::FeedResults(1), &hayResult, sizeof(FeedResult)), 0);
    EXPECT_EQ(g::RationBank.Changed, kYes);

    // A list of the library is reordered but not marked.
    FeedBank library = Feeds("FB", "Library", {"X", "Y"});
    library.Custom = kNo;
    Grid small;
    FillFeedGrid(small, library, "1", false, 4);
    small.SetTextMatrix(1, 0, "2");
    small.SetTextMatrix(2, 0, "1");
    ReorderFeedsFromGrid(small, library);
    EXPECT_EQ(Names(library), (Names_{"Y", "X"}));
    EXPECT_EQ(library.Changed, kNo);

    // Column 0 naming a feed twice would lose one: error 9, nothing changed.
    for (const char* bad : {"2", "9", "x"}) {
        // Rows 1 and 2 are in order, so the third alone is wrong: "2" repeats a feed, "9" lies
        // beyond the three feeds and "x" is no number.
        grid.SetTextMatrix(1, 0, "1");
        grid.SetTextMatrix(2, 0, "2");
        grid.SetTextMatrix(3, 0, bad);
        const FeedBank before = g::RationBank;
        try {
            ReorderFeedsFromGrid(grid, g::RationBank);
            // Reached when no error was raised, which would otherwise let the case pass unnoticed.
            ADD_FAILURE() << bad << " was taken";
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.Number, errSubscriptOutOfRange);
        }
        EXPECT_EQ(Names(g::RationBank), Names(before)) << bad;
        // The grid must keep its numbers as well, so the refusal has to come before either side is
        // written.
        EXPECT_EQ(grid.TextMatrix(1, 0), "1") << bad;
    }
}

TEST_F(FeedListOperationsTest, ANewFeedbankOrMixIsAnEmptyListOfTheUsersOwnStoredAtOnce) {
    StartSession({"Corn silage"});
    const int before = g::Feedbanks.UBound();
    const int16_t k = AddFeedbankRecord("Spring mix", "MX");
    // The record is added at the end, so the indexes of the others stay valid. The test stops here
    // if not, because k is used to read the record.
    ASSERT_EQ(k, before + 1);
    const FeedBank& mix = g::Feedbanks(k);
    EXPECT_EQ(mix.Name, "Spring mix");
    EXPECT_EQ(mix.FBType, "MX");
    EXPECT_EQ(mix.FBIndex, k);
    EXPECT_EQ(mix.Custom, kYes);
    // Both change flags are off because the new record is already in the database, as the query at
    // the end shows.
    EXPECT_EQ(mix.Changed, kNo);
    EXPECT_EQ(mix.FeedChanged, kNo);
    EXPECT_EQ(mix.ParentID, g::RationBank.ID);
    EXPECT_EQ(mix.NumberFeeds, 0);
    EXPECT_GT(mix.LastModified, 0);
    EXPECT_GT(mix.ID, 0);
    EXPECT_EQ(Scalar("SELECT count(*) FROM tblFeedsParent WHERE ID = " + std::to_string(mix.ID) +
                     " AND FBType = 'MX' AND Name = 'Spring mix'"),
              1);
}

}  // namespace
