// Pasting and dropping feeds: copies into the ration, feedbanks, mixes, the sheets and the make-mix
// grid, moves inside one list, a cut that removes exactly its rows from their source, the checks of
// every clipboard row against its source, and the refusals that leave everything as it was.
#include <cctype>
#include <cstring>

#include "clipboard_test_support.h"
#include "platform/numbers.h"
#include "shell/feed_list_operations.h"
#include "shell/paste_ingredients.h"

using namespace cliptest;

namespace {

using PasteTest = ClipboardTest;
using Names_ = std::vector<std::string>;

// One letter per row, so a feed's first letter still tells its original row after a move: 'C' -
// 'A' + 1 is 3.
const Names_ kFive = {"A", "B", "C", "D", "E"};

// The feeds go in front of the given row: rows 1 and 3 of the ration pasted at 3 land between F2
// and F3, as rows 3 and 4.
TEST_F(PasteTest, RationFeedsCopiedIntoAFeedbankComeWithoutAmountAndTheFeedbankIsStored) {
    StartSession({"Corn silage", "Haylage", "Ground corn"});
    const int16_t k = AddList("FB", "My feeds", {"F1", "F2", "F3", "F4", "F5"});
    Take("copy", "ration", {1, 3});
    ShowList(k);

    // The result is 1 when feeds were pasted and 2 when the paste was refused with a message box.
    EXPECT_EQ(PasteAt("copyfeed", 3), 1);
    const FeedBank& bank = g::Feedbanks(k);
    EXPECT_EQ(Names(bank), (Names_{"F1", "F2", "Corn silage", "Ground corn", "F3", "F4", "F5"}));
    // Row ids follow the position and are renumbered after an insertion, so they do not identify a
    // feed across a paste.
    EXPECT_EQ(RowIds(bank), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(bank.Values(3).WeightFed, 0);
    EXPECT_EQ(bank.Values(4).WeightFed, 0);
    // Row 4 came from ration feed 3. Only the amount is cleared; the feed's other values must come
    // along.
    EXPECT_EQ(bank.Values(4).CP, g::RationBank.Values(3).CP);
    EXPECT_EQ(bank.Changed, kYes);
    // The feed rows and the count held in the parent record are stored separately and must agree:
    // 5 + 2 = 7.
    EXPECT_EQ(Scalar("SELECT count(*) FROM tblFeeds WHERE ParentID = " + std::to_string(bank.ID)), 7);
    EXPECT_EQ(Scalar("SELECT NumberFeeds FROM tblFeedsParent WHERE ID = " + std::to_string(bank.ID)), 7);
    EXPECT_NE(std::find(windows.begin(), windows.end(), "copyfeed PassFBIndx " + std::to_string(k)),
              windows.end());
    // A feedbank is stored by the paste itself, and the session stays unmarked. A paste into the
    // ration does mark it.
    EXPECT_EQ(g::CurrentSession.SessionChanged, kNo);
    EXPECT_EQ(g::DragBuffer, "");
    EXPECT_EQ(g::RationBank.NumberFeeds, 3) << "a copy leaves its source";
    EXPECT_TRUE(ui.Log.empty());

    // Once pasted, the clipboard is empty.
    AnswerOK();
    // A successful paste empties the buffer even after a copy, so a second paste needs a new copy.
    EXPECT_EQ(PasteAt("copyfeed", 1), 2);
    EXPECT_EQ(TakeBoxes(), (Names_{"There are no feeds to paste. Copy or cut feeds first."}));
}

// The ration window shows a long name cut to its first 25 characters: its rows still copy.
TEST_F(PasteTest, RationRowsOfLongNamesShownCutCopyAsThemselves) {
    StartSession({"Corn silage, well processed", "Alfalfa haylage, mid-bloom", "Haylage"});
    const int16_t k = AddList("FB", "My feeds", {"F1"});
    Grid& shown = Ration().grid;
    for (int i = 1; i <= 2; ++i) shown.SetTextMatrix(i, 1, g::RationBank.Feeds(i).Name.substr(0, 25));
    Take("copy", "ration", {1, 2});
    ShowList(k);

    // The two names have 27 and 26 characters, so the grid shows both without their end, the first
    // as "Corn silage, well process". The pasted names must be the ration's full ones, not the
    // grid's text.
    EXPECT_EQ(PasteAt("copyfeed", 2), 1);
    EXPECT_EQ(Names(g::Feedbanks(k)), (Names_{"F1", "Corn silage, well processed", "Alfalfa haylage, mid-bloom"}));
    EXPECT_TRUE(ui.Log.empty());
}

TEST_F(PasteTest, ACutPastedIntoAMixRemovesExactlyTheCutRowsFromTheRation) {
    StartSession({"Corn silage", "Haylage", "Ground corn", "Soybean meal"});
    const int16_t mix = AddList("MX", "Topping", {"M1", "M2"});
    Take("cut", "ration", {2, 4});
    // The user clicks elsewhere in the ration before pasting: only the cut rows may go.
    SelectRows(Ration().grid, {1});
    ShowList(mix);
    // Started after the cut, so the counts below belong to the paste alone.
    CountRunsAndStores();

    EXPECT_EQ(PasteAt("copyfeed", 1), 1);
    EXPECT_EQ(Names(g::Feedbanks(mix)), (Names_{"Haylage", "Soybean meal", "M1", "M2"}));
    // A feed new to a mix starts with no share, whatever it weighed in the ration.
    EXPECT_EQ(g::Feedbanks(mix).Feeds(1).Percent, 0);
    EXPECT_EQ(g::Feedbanks(mix).Feeds(2).Percent, 0);
    EXPECT_EQ(Names(g::RationBank), (Names_{"Corn silage", "Ground corn"}));
    EXPECT_EQ(StoredRation(), (Names_{"Corn silage", "Ground corn"}));
    EXPECT_TRUE(HeldResultsAreRation());
    // Two rows leave the ration, yet it is run and stored once: the removal has to be finished
    // before the results are made again.
    EXPECT_EQ(Counted("run"), 1);
    EXPECT_EQ(Counted("store"), 1);
    EXPECT_EQ(g::Forms.ActiveChildKey(), "ration");
    EXPECT_EQ(g::DragBuffer, "");
}

// A block from above the target row goes behind it, one from below goes in front: rows 2 and 3 to
// 5 give A D E B C, rows 4 and 5 to 1 give D E A B C. Rows taken from both sides stay together in
// their own order, so 1 and 5 to 3 give B C A E D. When the target lies inside an adjoining block,
// as with 2 and 3 to 3, nothing moves.
TEST_F(PasteTest, FeedsMovedInsideOneListKeepTheirOrderAroundTheRowTheyGoTo) {
    const struct {
        std::vector<int> rows;
        int16_t position;
        Names_ order;
    } cases[] = {
        {{2, 3}, 5, {"A", "D", "E", "B", "C"}}, {{4, 5}, 1, {"D", "E", "A", "B", "C"}},
        {{1, 5}, 3, {"B", "C", "A", "E", "D"}}, {{1, 2, 4}, 1, {"A", "B", "D", "C", "E"}},
        {{2, 3}, 2, {"A", "B", "C", "D", "E"}}, {{2, 3}, 3, {"A", "B", "C", "D", "E"}},
        {{5}, 1, {"E", "A", "B", "C", "D"}},    {{1}, 5, {"B", "C", "D", "E", "A"}},
    };
    for (const auto& c : cases) {
        FeedBank list = Feeds("BM", "Sheet", kFive);
        // Builds the clipboard rows without their count line: name, amount and source row parted
        // by tabs, with a carriage return between rows. For rows 2 and 3 that is B, 0.000, 2, then
        // C, 0.000, 3.
        std::string rows;
        for (int x : c.rows)
            rows += (rows.empty() ? "" : "\r") + kFive[size_t(x - 1)] + "\t0.000\t" + std::to_string(x);
        InsertClipboardFeeds(list, rows, c.position, 1, 1);
        EXPECT_EQ(Names(list), c.order) << rows << " to " << c.position;
        // The ids run from 1 to 5 again after the move, while the amounts checked below must have
        // travelled with their feeds.
        EXPECT_EQ(RowIds(list), (std::vector<int32_t>{1, 2, 3, 4, 5}));
        // Feed "A" was made with 2 kg, "B" with 4 kg ...: the values went with their feed.
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(list.Values(i).WeightFed, 2.0f * float(list.Feeds(i).Name[0] - 'A' + 1)) << rows;
    }
}

// A copy may repeat a feed in the ration, unlike on a sheet: A copied to row 3 gives A B A C D,
// with the new A in front of C.
TEST_F(PasteTest, InsideTheRationACutMovesAndACopyDuplicatesAtTheCurrentRow) {
    const struct {
        const char* command;
        std::vector<int> rows;
        int row;
        Names_ order;
    } cases[] = {
        {"cut", {2, 3}, 5, {"A", "D", "B", "C"}},             // row 5 of 4 feeds: moved to position 4
        {"copy", {2, 3}, 7, {"A", "B", "C", "D", "B", "C"}},  // below the last: appended at 5
        {"copy", {1}, 3, {"A", "B", "A", "C", "D"}},
        {"cut", {4}, 1, {"D", "A", "B", "C"}},
    };
    for (const auto& c : cases) {
        // Each case changes the ration, so each one starts from a fresh session.
        StartSession({"A", "B", "C", "D"});
        Take(c.command, "ration", c.rows);
        EXPECT_EQ(PasteAt("ration", c.row), 1) << c.command << " to " << c.row;
        EXPECT_EQ(Names(g::RationBank), c.order) << c.command << " to " << c.row;
        EXPECT_EQ(StoredRation(), c.order);
        EXPECT_EQ(g::RationBank.Changed, kYes);
        EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
        EXPECT_TRUE(HeldResultsAreRation());
        // The results hold one entry for each ration feed, so their upper bound must follow the
        // new length: 4 after a cut, 6 after copying two feeds.
        EXPECT_EQ(g::FeedResults.UBound(), int(c.order.size()));
    }
}

// A sheet entry refers to its feed by the position in the ration, here 3 for Ground corn, and a
// feed may stand on a sheet once only.
TEST_F(PasteTest, TheSheetsTakeEachRationFeedOnceByItsRationPosition) {
    StartSession({"Corn silage", "Haylage", "Ground corn"});
    g::Prefs.SetFormatFeeds("0.00");
    Take("copy", "ration", {3});
    FakeTablesWindow& tables = ShowTable("batchmix");
    ASSERT_EQ(PasteAt("tab", 1), 1);
    ASSERT_EQ(g::BatchMixSheet.Count, 1);
    EXPECT_EQ(g::BatchMixSheet.Entries(1),
              (SheetEntry{"Ground corn", 20, g::RationBank.Values(3).WeightFed, int16_t(3)}));
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
    EXPECT_NE(std::find(windows.begin(), windows.end(), "tab ShowReportInTab 9"), windows.end());

    // The same feed again: message 18, nothing changes.
    Take("copy", "ration", {3});
    // Kept to show that a refusal leaves the buffer alone, where a finished paste would empty it.
    const std::string buffer = g::DragBuffer;
    AnswerOK();
    EXPECT_EQ(PasteAt("tab", 1), 2);
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Prompt, "The feed is already in the list and was not pasted.");
    EXPECT_EQ(ui.Log[0].Style, ui::MsgExclamation);
    ui.Log.clear();
    EXPECT_EQ(g::BatchMixSheet.Count, 1);
    EXPECT_EQ(g::DragBuffer, buffer);

    // Two, one of them listed: message 17.
    Take("copy", "ration", {1, 3});
    AnswerOK();
    // Feed 1 is not on the sheet yet, but one listed feed among those taken is enough for the
    // result to be 2.
    EXPECT_EQ(PasteAt("tab", 1), 2);
    EXPECT_EQ(TakeBoxes(), (Names_{"Some of the feeds are already in the list and were not pasted."}));

    // The empty feeding sheet, with its two heading rows: a drop on grid row 2 gives its first
    // entries, shown from grid row 2 on.
    tables.SetPassTabKey("feeding");
    // Selected as 2, 1 but expected as 1, 2: the rows are pasted in ration order, not in the order
    // of selection.
    Take("copy", "ration", {2, 1});
    // A drop goes by the cell under the mouse, so that is set here instead of a current row.
    tables.grid.SetMouseCell(2, 1);
    int effect = DropEffectCopy;
    EXPECT_EQ(DropIngredients(tables.grid, "tab", effect), 1);
    EXPECT_EQ(SheetNames(g::FeedingSheet), (Names_{"Corn silage", "Haylage"}));
    EXPECT_EQ(g::FeedingSheet.Entries(1).FeedIndex, 1);
    EXPECT_EQ(g::FeedingSheet.Entries(2).FeedIndex, 2);
    EXPECT_EQ(tables.grid.Row(), 2) << "the first pasted entry, one row below its entry number";
}

TEST_F(PasteTest, ASheetRowDraggedWithinItsSheetMovesButIsNeverCopiedIntoIt) {
    StartSession({"Corn silage", "Haylage", "Ground corn"});
    // The sheet is filled by hand, so the count, the size of the array and the feed index of each
    // entry have to agree with the ration set up above.
    g::BatchMixSheet.Count = 3;
    g::BatchMixSheet.Entries.ReDim(3);
    for (int j = 1; j <= 3; ++j)
        g::BatchMixSheet.Entries(j) = {g::RationBank.Feeds(j).Name, 30, 1.0f * j, int16_t(j)};
    FakeTablesWindow& tables = ShowTable("batchmix");
    InstallIngredientDragHandlers(tables.grid, "tab");
    SelectRows(tables.grid, {3});
    // The drag must offer both effects, since the drop below asks for a move.
    ASSERT_EQ(tables.grid.OLEDrag(), DropEffectCopy | DropEffectMove);
    EXPECT_EQ(tables.grid.UserDragDrop(MouseLeft, 0, 0, 0, 1, 1, DropEffectMove), DropEffectMove);
    EXPECT_EQ(SheetNames(g::BatchMixSheet), (Names_{"Ground corn", "Corn silage", "Haylage"}));
    EXPECT_EQ(g::BatchMixSheet.Entries(1).FeedIndex, 3) << "the entry keeps its ration feed";

    Take("copy", "tab", {1});
    const std::string buffer = g::DragBuffer;
    AnswerOK();
    // A copy would list Ground corn twice, so it is refused and the buffer kept. The move above
    // was allowed because it leaves one entry for each feed.
    EXPECT_EQ(PasteAt("tab", 2), 2);
    EXPECT_EQ(TakeBoxes(), (Names_{"A sheet lists each feed once, so its rows cannot be copied into the same "
                                   "sheet. Drag a row to move it."}));
    EXPECT_EQ(g::BatchMixSheet.Count, 3);
    EXPECT_EQ(g::DragBuffer, buffer);
}

TEST_F(PasteTest, FeedsDroppedIntoTheMakeMixGridGoIntoEveryMixWithNoShare) {
    StartSession({"Corn silage", "Haylage", "Ground corn", "Barley"});
    int16_t first = 0;
    for (const char* name : {"Mix 1", "Mix 2", "Mix 3", "Mix 4"}) {
        const int16_t k = AddList("MX", name, {"Corn silage", "Minerals"});
        // Keeps the index of the first mix. The loop below reaches the other three as first + 1 to
        // first + 3, so the mixes must be added one after another with no other list between them.
        if (!first) first = k;
    }
    FakeDialogWindow& dialog = ShowMakeMix(first);
    Take("copy", "ration", {2, 3});
    // Row 2 holds Minerals, so the two feeds go between Corn silage and Minerals in all four
    // mixes.
    dialog.grid.SetMouseCell(2, 1);
    int effect = DropEffectCopy;
    ASSERT_EQ(DropIngredients(dialog.grid, "dialog", effect), 1);
    for (int m = first; m < first + 4; ++m) {
        EXPECT_EQ(Names(g::Feedbanks(m)), (Names_{"Corn silage", "Haylage", "Ground corn", "Minerals"}));
        EXPECT_EQ(g::Feedbanks(m).Feeds(2).Percent, 0);
        EXPECT_EQ(g::Feedbanks(m).Feeds(3).Percent, 0);
        EXPECT_EQ(g::Feedbanks(m).Changed, kYes);
    }
    EXPECT_NE(std::find(windows.begin(), windows.end(), "dialog PassUpdate makemix"), windows.end());
    EXPECT_EQ(g::CurrentSession.SessionChanged, kNo);

    // A ration feed listed already: message 18.
    Take("copy", "ration", {1});
    AnswerOK();
    EXPECT_EQ(PasteAt("dialog", 1), 2);
    EXPECT_EQ(TakeBoxes(), (Names_{"The feed is already in the list and was not pasted."}));

    // A heading that names another record still stands for the view's own mix.
    const int16_t other = AddList("MX", "Other mix", {"Straw"});
    // Column 3 belongs to the third mix, index first + 2. Its heading now names a list that
    // exists, so a search by heading would put Barley in with the straw.
    dialog.grid.SetTextMatrix(0, 3, "Other mix");
    Take("copy", "ration", {4});
    EXPECT_EQ(PasteAt("dialog", 1), 1);
    EXPECT_EQ(Names(g::Feedbanks(first + 2)).front(), "Barley");
    EXPECT_EQ(Names(g::Feedbanks(other)), (Names_{"Straw"}));

    // A column whose mix is gone: refused, not taken for the ration.
    dialog.MixGone = 3;
    // Haylage is in the mixes since the drop above, so this also shows that the missing mix is
    // reported ahead of the feed already listed.
    Take("copy", "ration", {2});
    const size_t mixesBefore = size_t(g::Feedbanks(first + 2).NumberFeeds);
    AnswerOK();
    EXPECT_EQ(PasteAt("dialog", 1), 2);
    EXPECT_EQ(TakeBoxes(), (Names_{"The mix of a column of this table was not found among your mixes."}));
    EXPECT_EQ(size_t(g::Feedbanks(first + 2).NumberFeeds), mixesBefore);
    EXPECT_EQ(g::RationBank.NumberFeeds, 4);
    EXPECT_EQ(Names(g::Feedbanks(other)), (Names_{"Straw"}));
}

TEST_F(PasteTest, APasteWithoutARowOrFeedsToPasteSaysSoAndChangesNothing) {
    StartSession({"Corn silage", "Haylage"});
    const int16_t k = AddList("FB", "My feeds", {"F1"});
    FakeCopyFeedWindow& list = ShowList(k);
    // The first case has a well-formed buffer but a grid with nothing below its heading. The other
    // two have rows in the grid but no feeds: an empty buffer, and one whose count is 0.
    const struct {
        const char* buffer;
        int rows;  // rows of the target grid
        const char* prompt;
    } cases[] = {
        {"r0\t1\rHaylage\t4.000\t2", 1, "Select the row where the feeds should go first."},
        {"", 5, "There are no feeds to paste. Copy or cut feeds first."},
        {"r0\t0", 5, "There is nothing to paste."},
    };
    for (const auto& c : cases) {
        list.Fill();
        list.grid.SetRows(c.rows);
        list.grid.SetRow(0);
        g::DragBuffer = c.buffer;
        AnswerOK();
        // Called directly, so that the row count and current row set above are the ones the paste
        // meets.
        EXPECT_EQ(PasteIngredients("copyfeed", "paste"), 2) << c.prompt;
        EXPECT_EQ(TakeBoxes(), (Names_{c.prompt}));
        EXPECT_EQ(g::DragBuffer, c.buffer);
        EXPECT_EQ(Names(g::Feedbanks(k)), (Names_{"F1"}));
    }
}

// Each refusal: the box, the buffer and every list as they were, nothing stored.
struct Refusal {
    // Also becomes the test's name once everything but letters and digits is dropped, so two cases
    // must differ in those characters.
    const char* what;
    std::function<void(ClipboardTest& t, int16_t bank, int16_t other)> arrange;  // takes rows, changes things
    // The key of the window pasted into. For "copyfeed" the test itself shows the first feedbank
    // after the arrangement; other windows must be ready by then.
    const char* target;
    std::string prompt;
};

// Both texts are copied into kRefusals when it is initialized, so they have to stay above it in
// the file.
const std::string kChanged =
    "The feeds on the clipboard are no longer where they were copied from: the ration, feedbank or mix "
    "has changed since. Copy the feeds again.";
const std::string kClosed =
    "The window the feeds were cut from is closed or shows another list now, so the feeds cannot be "
    "moved. Cut them again.";

// The arrangements are plain lambdas and cannot reach protected helpers, hence the using
// declarations. They receive a ClipboardTest and cast it down, which holds because the test body
// passes itself.
class RefusedPasteTest : public ClipboardTest, public ::testing::WithParamInterface<Refusal> {
public:
    // Public for the cases' arrangements.
    using ClipboardTest::ShowList;
    using ClipboardTest::ShowTable;
    using ClipboardTest::Take;
};

const Refusal kRefusals[] = {
    {"a ration feed removed since the copy",
     [](ClipboardTest& t, int16_t, int16_t) {
         // With feed 1 gone, the clipboard's Haylage at position 2 meets Ground corn there, and
         // position 3 lies past the end.
         static_cast<RefusedPasteTest&>(t).Take("copy", "ration", {2, 3});
         RemoveFeedFromRecord(g::RationBank, 1, "");
     },
     "copyfeed", kChanged},
    {"ration feeds sorted since the copy",
     [](ClipboardTest& t, int16_t, int16_t) {
         // Position 3 still exists after the swap but holds Corn silage, so only comparing the
         // name reveals the change.
         static_cast<RefusedPasteTest&>(t).Take("copy", "ration", {3});
         std::swap(g::RationBank.Feeds(1), g::RationBank.Feeds(3));
     },
     "copyfeed", kChanged},
    {"a position past the ration's end",
     [](ClipboardTest&, int16_t, int16_t) { g::DragBuffer = "r0\t1\rHaylage\t4.000\t9"; }, "copyfeed",
     kChanged},
    {"fewer rows than the count says",
     [](ClipboardTest&, int16_t, int16_t) { g::DragBuffer = "r0\t2\rHaylage\t4.000\t2"; }, "copyfeed",
     kChanged},
    {"the same feed twice",
     [](ClipboardTest&, int16_t, int16_t) { g::DragBuffer = "r0\t2\rHaylage\t4.000\t2\rHaylage\t4.000\t2"; },
     "ration", kChanged},
    {"the feedbank of a cut shows another one now",
     [](ClipboardTest& t, int16_t bank, int16_t other) {
         auto& r = static_cast<RefusedPasteTest&>(t);
         r.ShowList(bank);
         r.Take("cut", "copyfeed", {1});
         // The same window now shows another list. Removing cut row 1 from what it shows would
         // take O1 instead of B1.
         r.ShowList(other);
     },
     "ration", kClosed},
    {"the feedbank of a cut closed",
     [](ClipboardTest& t, int16_t bank, int16_t) {
         auto& r = static_cast<RefusedPasteTest&>(t);
         r.ShowList(bank);
         r.Take("cut", "copyfeed", {1});
         g::Forms.UnloadKey("copyfeed");
     },
     "ration", kClosed},
    {"a feedbank removed since the copy",
     [](ClipboardTest& t, int16_t, int16_t other) {
         // Uses the list added last, so that removing it leaves the index of the bank, which the
         // test body reads afterwards, as it was.
         auto& r = static_cast<RefusedPasteTest&>(t);
         r.ShowList(other);
         r.Take("copy", "copyfeed", {1});
         g::Forms.UnloadKey("copyfeed");
         RemoveFeedbank(other);
     },
     "ration", kChanged},
    {"feedbank feeds onto a sheet",
     [](ClipboardTest& t, int16_t bank, int16_t) {
         auto& r = static_cast<RefusedPasteTest&>(t);
         r.ShowList(bank);
         r.Take("copy", "copyfeed", {1});
         r.ShowTable("batchmix");
     },
     "tab", "A sheet lists feeds of the ration only. Copy the feeds from the ration."},
    {"ration feeds cut onto a sheet",
     [](ClipboardTest& t, int16_t, int16_t) {
         auto& r = static_cast<RefusedPasteTest&>(t);
         r.Take("cut", "ration", {1});
         r.ShowTable("feeding");
     },
     "tab",
     "Feeds cut from the ration cannot go onto a sheet: a sheet lists feeds that stay in the ration. Copy "
     "them instead."},
    {"a view that is not a feed table",
     [](ClipboardTest& t, int16_t, int16_t) {
         auto& r = static_cast<RefusedPasteTest&>(t);
         r.Take("copy", "ration", {1});
         // Only the tag differs from a batch mix table that takes feeds, so the refusal must come
         // from the tag.
         r.ShowTable("batchmix").grid.SetTag("znrpt");
     },
     "tab", "This table does not take feeds. Paste the feeds into the ration, a feedbank, a mix or a sheet."},
};

TEST_P(RefusedPasteTest, LeavesTheBufferAndEveryListAsTheyWere) {
    const Refusal& c = GetParam();
    StartSession({"Corn silage", "Haylage", "Ground corn"});
    const int16_t bank = AddList("FB", "Bank", {"B1", "B2"});
    const int16_t other = AddList("FB", "Other", {"O1", "O2", "O3"});
    // Runs before the snapshots below, so what an arrangement itself changes, such as a removed
    // feed, counts as the state to be kept.
    c.arrange(*this, bank, other);
    if (std::string(c.target) == "copyfeed") ShowList(bank);
    const std::string buffer = g::DragBuffer;
    const Names_ ration = Names(g::RationBank);
    const Names_ stored = StoredRation();
    const int feedbanks = g::Feedbanks.UBound();
    const Names_ bankBefore = Names(g::Feedbanks(bank));
    const int storedBank =
        Scalar("SELECT count(*) FROM tblFeeds WHERE ParentID = " + std::to_string(g::Feedbanks(bank).ID));

    AnswerOK();
    EXPECT_EQ(PasteAt(c.target, 1), 2);
    EXPECT_EQ(TakeBoxes(), (Names_{c.prompt}));
    EXPECT_EQ(g::DragBuffer, buffer);
    EXPECT_EQ(Names(g::RationBank), ration);
    EXPECT_EQ(StoredRation(), stored);
    EXPECT_EQ(g::Feedbanks.UBound(), feedbanks);
    EXPECT_EQ(Names(g::Feedbanks(bank)), bankBefore);
    EXPECT_EQ(
        Scalar("SELECT count(*) FROM tblFeeds WHERE ParentID = " + std::to_string(g::Feedbanks(bank).ID)),
        storedBank);
    EXPECT_EQ(g::BatchMixSheet.Count, 0);
    EXPECT_EQ(g::FeedingSheet.Count, 0);
    EXPECT_EQ(g::CurrentSession.SessionChanged, kNo);
}

INSTANTIATE_TEST_SUITE_P(Paste, RefusedPasteTest, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so "the same feed twice" becomes
                             // "thesamefeedtwice".
                             std::string name;
                             for (char ch : std::string(info.param.what))
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             return name;
                         });

TEST_F(PasteTest, SheetRowsBringTheRationFeedTheirEntryNames) {
    StartSession({"Corn silage", "Haylage", "Ground corn"});
    const int16_t k = AddList("FB", "My feeds", {"F1"});
    // The feeding sheet lists ration feeds 3 and 1, as entries 1 and 2.
    g::FeedingSheet.Count = 2;
    g::FeedingSheet.Entries.ReDim(2);
    // The last number is the position in the ration, which here differs from the entry number:
    // entry 1 is feed 3, entry 2 is feed 1.
    g::FeedingSheet.Entries(1) = {"Ground corn", 30, 6, 3};
    g::FeedingSheet.Entries(2) = {"Corn silage", 30, 2, 1};
    ShowTable("feeding");
    Take("copy", "tab", {3});  // grid row 3: entry 2
    ShowList(k);
    ASSERT_EQ(PasteAt("copyfeed", 2), 1);
    EXPECT_EQ(Names(g::Feedbanks(k)), (Names_{"F1", "Corn silage"}));
    // Entry 2 leads to ration feed 1, whose values are copied. Taking the entry number for the
    // position would give those of Haylage.
    EXPECT_EQ(g::Feedbanks(k).Values(2).DryMatter, g::RationBank.Values(1).DryMatter);
    EXPECT_EQ(g::Feedbanks(k).Values(2).WeightFed, 0);
    EXPECT_EQ(g::FeedingSheet.Count, 2) << "a copy leaves the sheet";
}

TEST_F(PasteTest, AFullListTakesNothingAndAnAlmostFullOneOnlyWhatFits) {
    std::vector<std::string> many;
    // Two short of the limit of 200, so that only part of the five cut feeds fits.
    for (int i = 1; i <= 198; ++i) many.push_back("Feed " + std::to_string(i));
    StartSession(many);
    const int16_t k = AddList("FB", "Bank", {"B1", "B2", "B3", "B4", "B5"});

    // 198 + 5 cut: 2 go into the ration and only those 2 leave the feedbank.
    ShowList(k);
    Take("cut", "copyfeed", {1, 2, 3, 4, 5});
    AnswerOK();
    // Counts as a finished paste although a box reports the rest: 198 + 2 = 200, and 5 - 2 = 3
    // stay behind.
    EXPECT_EQ(PasteAt("ration", 199), 1);
    EXPECT_EQ(TakeBoxes(), (Names_{"A ration can hold at most 200 feeds.\r\n3 feeds were not pasted."}));
    EXPECT_EQ(g::RationBank.NumberFeeds, 200);
    EXPECT_EQ(g::RationBank.Feeds(199).Name, "B1");
    EXPECT_EQ(g::RationBank.Feeds(200).Name, "B2");
    EXPECT_EQ(Names(g::Feedbanks(k)), (Names_{"B3", "B4", "B5"}));
    // The buffer is emptied after a partial paste too, so B3 to B5 have to be cut again before
    // another attempt.
    EXPECT_EQ(g::DragBuffer, "");

    // 200 + 1: refused, the buffer kept, the cut row stays in its feedbank.
    ShowList(k);
    Take("cut", "copyfeed", {1});
    const std::string buffer = g::DragBuffer;
    AnswerOK();
    EXPECT_EQ(PasteAt("ration", 12), 2);
    EXPECT_EQ(TakeBoxes(), (Names_{"A ration can hold at most 200 feeds.\r\nOne feed was not pasted."}));
    EXPECT_EQ(g::RationBank.NumberFeeds, 200);
    EXPECT_EQ(Names(g::Feedbanks(k)), (Names_{"B3", "B4", "B5"}));
    EXPECT_EQ(g::DragBuffer, buffer);
}

TEST_F(PasteTest, ADragAfterACutCopiesTheDraggedFeedsAndLeavesTheirFeedbankWhole) {
    StartSession({"Corn silage", "Haylage"});
    const int16_t k = AddList("FB", "Bank", {"B1", "B2"});
    // Leaves a pending cut behind. The drag below must replace it, or the drop could remove feeds
    // that were only to be copied.
    Take("cut", "ration", {1});
    FakeCopyFeedWindow& list = ShowList(k);
    InstallIngredientDragHandlers(list.grid, "copyfeed");
    SelectRows(list.grid, {2});
    ASSERT_NE(list.grid.OLEDrag(), DropEffectNone);
    InstallIngredientDragHandlers(Ration().grid, "ration");
    // Row 3 lies below the two ration feeds, so B2 is appended.
    EXPECT_EQ(Ration().grid.UserDragDrop(MouseLeft, 0, 0, 0, 3, 1, DropEffectCopy), DropEffectCopy);
    EXPECT_EQ(Names(g::RationBank), (Names_{"Corn silage", "Haylage", "B2"}));
    EXPECT_EQ(Names(g::Feedbanks(k)), (Names_{"B1", "B2"}));
}

// The table shows the ration itself, so source and target are one record reached through two
// windows. A goes in front of D at row 4, and its old row must go without a second run or store.
TEST_F(PasteTest, ACutFromTheRationsOwnTableIntoTheRationMovesItsFeedsOnce) {
    StartSession({"A", "B", "C", "D"});
    ShowTable("0");
    Take("cut", "tab", {1});
    CountRunsAndStores();
    EXPECT_EQ(PasteAt("ration", 4), 1);
    EXPECT_EQ(Names(g::RationBank), (Names_{"B", "C", "A", "D"}));
    EXPECT_EQ(StoredRation(), (Names_{"B", "C", "A", "D"}));
    EXPECT_EQ(Counted("run"), 1);
    EXPECT_EQ(Counted("store"), 1);
}

TEST_F(PasteTest, ARationEditedByPasteDeleteAndReorderIsRunAndStoredOnceEachTime) {
    StartSession({"Corn silage", "Haylage", "Ground corn"});
    const int16_t k = AddList("FB", "Bank", {"Soybean meal", "Minerals"});
    ShowList(k);
    Take("copy", "copyfeed", {1, 2});
    g::Forms.Activate(&Ration());
    // The counts are never reset below, so they add up: 1 after the paste, 2 after the deletion
    // and still 2 after the reordering.
    CountRunsAndStores();

    ASSERT_EQ(PasteAt("ration", 2), 1);
    EXPECT_EQ(Names(g::RationBank),
              (Names_{"Corn silage", "Soybean meal", "Minerals", "Haylage", "Ground corn"}));
    EXPECT_EQ(Counted("run"), 1);
    EXPECT_EQ(Counted("store"), 1);
    EXPECT_NE(std::find(windows.begin(), windows.end(), "ration refresh"), windows.end());

    // Rows 1 and 4 are Corn silage and Haylage. They do not adjoin, so removing the first must not
    // shift the second out of reach.
    SelectRows(Ration().grid, {1, 4});
    DeleteSelectedIngredients("0", "ration", "");
    EXPECT_EQ(Names(g::RationBank), (Names_{"Soybean meal", "Minerals", "Ground corn"}));
    EXPECT_EQ(StoredRation(), (Names_{"Soybean meal", "Minerals", "Ground corn"}));
    EXPECT_EQ(Counted("run"), 2);
    EXPECT_EQ(Counted("store"), 2);

    // Sorted by name in the grid: the results follow their feeds without a run.
    const BoundedArray<FeedResult> before = g::FeedResults;
    const DietResult diet = g::DietResult;
    Grid& grid = Ration().grid;
    grid.Sort(1, SortAscending);
    ReorderFeedsFromGrid(grid, g::RationBank);
    EXPECT_EQ(Names(g::RationBank), (Names_{"Ground corn", "Minerals", "Soybean meal"}));
    EXPECT_EQ(Counted("run"), 2);
    EXPECT_EQ(Counted("store"), 2);
    // The position each feed had before sorting: Ground corn was third, Minerals second, Soybean
    // meal first. The results are compared byte by byte with those entries.
    const int was[] = {3, 2, 1};
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(std::memcmp(&g::FeedResults(i), &before(was[i - 1]), sizeof(FeedResult)), 0)
            << "feed " << i;
    EXPECT_EQ(std::memcmp(&diet, &g::DietResult, sizeof(DietResult)), 0);
}

TEST_F(PasteTest, AFeedStandingForAnIngredientMixIsMixedAgainInTheRationItWasPastedInto) {
    StartSession({"Corn silage", "Haylage"});
    const int16_t k = AddList("FB", "Bank", {"Premix", "Hay"});
    g::Feedbanks(k).Values(1).CP = 99;  // not what its ingredients give
    FeedBank premix;
    premix.FBType = "IM";
    premix.Name = "Premix";
    // The parent id ties the ingredient mix to the feedbank, and its name is that of the feed it
    // stands for.
    premix.ParentID = g::Feedbanks(k).ID;
    premix.Custom = kYes;
    premix.ResizeFeeds(2);
    premix.Feeds(1) = {1, "Ground corn", "", 0.5f, 0, 0};
    premix.Feeds(2) = {2, "Soybean meal", "", 0.5f, 0, 0};
    premix.Values(1) = fixtures::GroundCorn(0);
    premix.Values(2) = fixtures::SoybeanMeal(0);
    g::IngMixBanks.ReDimPreserve(1);
    g::IngMixBanks(1) = premix;
    SaveFeedBank(g::IngMixBanks(1));

    ShowList(k);
    Take("copy", "copyfeed", {1});
    ASSERT_EQ(PasteAt("ration", 2), 1);
    EXPECT_EQ(Names(g::RationBank), (Names_{"Corn silage", "Premix", "Haylage"}));
    // The paste adds a second mix record owned by the ration and leaves the first in place, so
    // each list has its own ingredients.
    ASSERT_EQ(g::IngMixBanks.Count(), 2);
    EXPECT_EQ(g::IngMixBanks(1).ParentID, g::Feedbanks(k).ID) << "the feedbank keeps its own";
    EXPECT_EQ(g::IngMixBanks(2).Name, "Premix");
    EXPECT_EQ(g::IngMixBanks(2).ParentID, g::RationBank.ID);
    const FeedValues& pasted = g::RationBank.Values(2);
    EXPECT_EQ(pasted.WeightFed, g::Feedbanks(k).Values(1).WeightFed) << "the amount it had";
    const float corn = fixtures::GroundCorn(0).CP, soy = fixtures::SoybeanMeal(0).CP;
    // Half of each ingredient gives a CP strictly between the two, so the value must be mixed anew
    // and not be the 99 set above.
    EXPECT_GT(pasted.CP, std::min(corn, soy));
    EXPECT_LT(pasted.CP, std::max(corn, soy));
    EXPECT_TRUE(HeldResultsAreRation());
}

}  // namespace
