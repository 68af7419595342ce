// The ingredient clipboard: the text a copy makes of a grid's painted selection, the 200-feed rule
// with its messages, and the grids' drag start and drop handlers.
#include "clipboard_test_support.h"
#include "shell/paste_ingredients.h"

using namespace cliptest;

namespace {

using IngredientClipboardTest = ClipboardTest;

// The copied text is one head and then one part per row, each part opened by a carriage return.
// The head is the key's first letter, the grid's tag, a tab and the row count; a row is name,
// amount and position parted by tabs. The key "ration" with tag "0" and three rows gives "r0", a
// tab and "3".
TEST(IngredientClipboardText, NamesEachSelectedRowByItsPositionWithTheAmountOnlyFromTheRation) {
    FeedBank list = Feeds("RA", "Herd", {"Corn silage", "Haylage", " Ground corn  ", "Soybean meal"});
    struct Case {
        const char* what;
        std::string key;
        std::function<void(Grid&)> fill;
        std::vector<int> rows;
        std::string text;
    } cases[] = {
        {"ration rows",
         "ration",
         [&](Grid& g) { FillFeedGrid(g, list, "0", true, 10); },
         {1, 3, 4},
         "r0\t3\rCorn silage\t2.000\t1\rGround corn\t6.000\t3\rSoybean meal\t8.000\t4"},
        // The hidden column is the feed's position even where it differs from the row.
        {"hidden positions",
         "ration",
         [&](Grid& g) {
             // Positions 2 and 4 are swapped in the hidden column, so text built from the grid's
             // row numbers would fail here.
             FillFeedGrid(g, list, "0", true, 10);
             g.SetTextMatrix(2, 0, "4");
             g.SetTextMatrix(4, 0, "2");
         },
         {2, 4},
         "r0\t2\rHaylage\t4.000\t4\rSoybean meal\t8.000\t2"},
        {"feedbank rows",
         "copyfeed",
         [&](Grid& g) {
             FillFeedGrid(g, list, "7", true, 10);  // an amount shown is not copied
         },
         {2},
         "c7\t1\rHaylage\t0.000\t2"},
        {"make-mix rows",
         "dialog",
         [&](Grid& g) {
             g.SetCols(3);
             g.SetRows(4);
             g.SetFixedRows(1);
             g.SetTag("5");
             g.SetTextMatrix(1, 0, "Corn");
             // The blanks around the name have to be gone from the copied text.
             g.SetTextMatrix(2, 0, " Soy ");
             // Filled in to show that an amount in a make-mix grid is ignored: the copy still says
             // 0.000.
             g.SetTextMatrix(2, 1, "12.5");
         },
         {2},
         "d5\t1\rSoy\t0.000\t2"},
        {"feeding sheet rows",
         "tab",
         [&](Grid& g) {
             // Entries count from 1, and a sheet row lies one below its entry's number: selected
             // row 3 is entry 2, Corn, so the copied position is 2.
             g::FeedingSheet.Count = 2;
             g::FeedingSheet.Entries.ReDim(2);
             g::FeedingSheet.Entries(1).Name = "Hay";
             g::FeedingSheet.Entries(2).Name = "Corn";
             FillSheetGrid(g, "feeding");
         },
         {3},
         "tfeeding\t1\rCorn\t0.000\t2"},
        {"no selection", "ration", [&](Grid& g) { FillFeedGrid(g, list, "0", true, 10); }, {}, "r0\t0"},
    };
    for (const Case& c : cases) {
        // A new grid for each case keeps the tag, texts and colours of one case out of the next.
        Grid grid;
        c.fill(grid);
        grid.SetSelectionMode(SelectionListBox);
        SelectRows(grid, c.rows);
        CopyIngredientsToClipboard(grid, c.key);
        EXPECT_EQ(g::DragBuffer, c.text) << c.what;
        // Copying must leave the selection as it was, in the same order.
        EXPECT_EQ(grid.SelectedRowList(), c.rows) << c.what;
    }
}

TEST(IngredientClipboardText, OnlyRowsPaintedSelectedCountWhenSeveralAreSelected) {
    FeedBank list = Feeds("RA", "Herd", {"Corn silage", "Haylage", "Ground corn"});
    Grid grid;
    FillFeedGrid(grid, list, "0", true, 10);
    SelectRows(grid, {1, 3});
    // Only column 1 of row 3 is repainted. That is enough to drop the row, both from the text and
    // from the grid's own selection.
    grid.PaintCells(3, 1, 3, 1, CellRole::Normal);  // row 3 lost its colour in one cell
    // The text starts with the tag "0" alone; the window's letter is put in front by
    // CopyIngredientsToClipboard.
    EXPECT_EQ(CopySelectionToClipboardText(grid), "0\t1\rCorn silage\t2.000\t1");
    EXPECT_EQ(grid.SelectedRowList(), (std::vector<int>{1}));

    // One selected row counts whatever its colour.
    SelectRows(grid, {2}, false);
    // SelectRows was told not to paint this time, so row 2 is selected in the normal colour and
    // still counts.
    EXPECT_EQ(CopySelectionToClipboardText(grid), "0\t1\rHaylage\t4.000\t2");
    EXPECT_EQ(grid.SelectedRowList(), (std::vector<int>{2}));
}

// Parsing takes the first character as the letter and the rest up to the first tab as the tag.
// Here that gives 't' and "batchmix", then the count 2 and two rows whose positions, 3 and 1, keep
// the order of the text.
TEST(IngredientClipboardText, ReadsBackWhatItWrites) {
    const ClipboardText clip = ParseClipboardText("tbatchmix\t2\rHay\t0.000\t3\rCorn\t0.000\t1");
    EXPECT_TRUE(clip.Valid);
    EXPECT_EQ(clip.Letter, 't');
    EXPECT_EQ(clip.Tag, "batchmix");
    EXPECT_EQ(clip.Count, 2);
    ASSERT_EQ(clip.Rows.size(), 2u);
    EXPECT_EQ(clip.Rows[0].Name, "Hay");
    EXPECT_EQ(clip.Rows[0].Index, 3);
    EXPECT_EQ(clip.Rows[1].Index, 1);

    // A head needs a count that is not negative, so "r0" alone and a count of -2 are invalid,
    // while a count of 0 is valid. A count larger than the rows present is no error: with 3
    // announced and one row given, that one row is read.
    const struct {
        const char* text;
        bool valid;
        size_t rows;
    } others[] = {
        {"r0\t0", true, 0}, {"r0", false, 0}, {"r0\t-2", false, 0}, {"r0\t3\rHay\t1\t1", true, 1},
        {"", false, 0},
    };
    for (const auto& o : others) {
        const ClipboardText parsed = ParseClipboardText(o.text);
        EXPECT_EQ(parsed.Valid, o.valid) << o.text;
        EXPECT_EQ(parsed.Rows.size(), o.rows) << o.text;
    }
    // An index that is not a whole number reads as none.
    EXPECT_EQ(ParseClipboardRows("Hay\t0.000\t2a", 1).at(0).Index, 0);
}

// With k feeds to add to n held, the result is the room left up to 200, not below 0 and not above
// k. The message counts k + n - 200: 5 onto 198 lets 2 in and reports 3, and 1 onto 205 lets none
// in and reports 6.
TEST_F(IngredientClipboardTest, ARecordTakesAtMost200FeedsAndSaysHowManyDidNotFit) {
    const struct {
        int16_t k;
        int32_t n;
        bool ration;
        int16_t fit;
        const char* prompt;
        const char* title;
    } cases[] = {
        {5, 198, true, 2, "A ration can hold at most 200 feeds.\r\n3 feeds were not pasted.", "Ration Full"},
        {3, 198, true, 2, "A ration can hold at most 200 feeds.\r\nOne feed was not pasted.", "Ration Full"},
        {4, 200, false, 0, "A feedbank or mix can hold at most 200 feeds.\r\n4 feeds were not pasted.",
         "Feedbank or Mix Full"},
        {1, 205, true, 0, "A ration can hold at most 200 feeds.\r\n6 feeds were not pasted.", "Ration Full"},
        {2, 198, true, 2, nullptr, nullptr},
        {200, 0, false, 200, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // An answer is queued only where a message is due, and it has to be there before the rule
        // is applied.
        if (c.prompt) AnswerOK();
        EXPECT_EQ(ApplyFeedCapacityRule(c.k, c.n, c.ration), c.fit) << c.k << " + " << c.n;
        if (!c.prompt) {
            EXPECT_TRUE(ui.Log.empty()) << c.k << " + " << c.n;
            continue;
        }
        ASSERT_EQ(ui.Log.size(), 1u);
        EXPECT_EQ(ui.Log[0].Prompt, c.prompt);
        EXPECT_EQ(ui.Log[0].Title, c.title);
        EXPECT_EQ(ui.Log[0].Style, ui::MsgOKOnly) << "no icon";
        // The log is emptied so that the next case can count its own message from zero.
        ui.Log.clear();
    }
}

TEST_F(IngredientClipboardTest, ADragStartsOnlyFromSelectedRowsAndADropOnItsOwnRowDoesNothing) {
    StartSession({"Corn silage", "Haylage", "Ground corn"});
    Grid& grid = Ration().grid;
    InstallIngredientDragHandlers(grid, "ration");
    // A marker text: it shows whether a refused drag wrote to the buffer.
    g::DragBuffer = "earlier";

    SelectRows(grid, {});
    // With no row selected the drag offers no effect and leaves the buffer alone.
    EXPECT_EQ(grid.OLEDrag(), DropEffectNone);
    EXPECT_EQ(g::DragBuffer, "earlier");

    SelectRows(grid, {2});
    EXPECT_EQ(grid.OLEDrag(), DropEffectCopy | DropEffectMove);
    EXPECT_EQ(g::DragBuffer, "r0\t1\rHaylage\t4.000\t2");

    // Back onto row 2, the current row: nothing moves, the buffer stays.
    EXPECT_EQ(grid.UserDragDrop(MouseLeft, 0, 0, 0, 2, 1, DropEffectMove), DropEffectNone);
    EXPECT_EQ(Names(g::RationBank), (std::vector<std::string>{"Corn silage", "Haylage", "Ground corn"}));
    EXPECT_EQ(g::DragBuffer, "r0\t1\rHaylage\t4.000\t2");

    // Onto row 1 it moves, even after a copy.
    g::LastCommand = "copy";
    int16_t answered = 0;
    // Installing the handlers again adds a callback that receives the paste's result, 1 for the
    // one feed moved.
    InstallIngredientDragHandlers(grid, "ration", [&](int16_t result) { answered = result; });
    EXPECT_EQ(grid.UserDragDrop(MouseLeft, 0, 0, 0, 1, 1, DropEffectMove), DropEffectMove);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(Names(g::RationBank), (std::vector<std::string>{"Haylage", "Corn silage", "Ground corn"}));
    // A finished move empties the buffer, so the same rows cannot be dropped a second time.
    EXPECT_EQ(g::DragBuffer, "");
}

// The letter 't' at the head marks rows from a sheet. The drop answers with no effect, keeps the
// buffer for another target and shows no message.
TEST_F(IngredientClipboardTest, TheRationRefusesSheetRowsDroppedOnItWithoutAWord) {
    StartSession({"Corn silage", "Haylage"});
    Grid& grid = Ration().grid;
    InstallIngredientDragHandlers(grid, "ration");
    for (const char* buffer : {"tfeeding\t1\rHaylage\t0.000\t1", "tbatchmix\t1\rHaylage\t0.000\t1"}) {
        g::DragBuffer = buffer;
        EXPECT_TRUE(ClipboardHoldsSheetRows());
        EXPECT_EQ(grid.UserDragDrop(MouseLeft, 0, 0, 0, 1, 1, DropEffectCopy), DropEffectNone);
        EXPECT_EQ(g::DragBuffer, buffer);
    }
    EXPECT_EQ(g::RationBank.NumberFeeds, 2);
    EXPECT_TRUE(ui.Log.empty());
}

}  // namespace
