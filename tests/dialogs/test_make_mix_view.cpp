// Make Mixes through the dispatcher, the real dialog window and store, beside stand-in ration,
// feedbank and tables windows: the grid the view builds, dropped ingredients and their shares on
// both tabs, the press rule and the Delete key, renaming, OK, Cancel and the close prompt.
#include <limits>

#include "make_mix_test_support.h"
#include "model/ration_amounts.h"
#include "platform/numbers.h"
#include "shell/feed_list_operations.h"
#include "shell/main_form.h"

using namespace makemixtest;

namespace {

const std::string kUnbalanced =
    "The mixes to the right of this one cannot make up the change. The ingredient's shares or amounts in the "
    "four mixes must still add up to";
const Texts kDefaultNames = {"New Mix 1", "New Mix 2", "New Mix 3", "New Mix 4"};

TEST_F(MakeMixTest, OpeningCreatesFourStoredEmptyMixesAndTheirGrid) {
    DialogForm& dialog = Open({{"Corn", 10}, {"Soy", 4}});
    EXPECT_EQ(dialog.Caption(), "Make Mixes");
    EXPECT_EQ(dialog.IconNumber, 24);
    EXPECT_EQ(g::frmMain.ChildOnRight, "dialog");
    ASSERT_EQ(dialog.Tabs.size(), 2u);
    EXPECT_EQ(dialog.Tabs[0].Key, "percent");
    EXPECT_EQ(dialog.Tabs[1].Key, "amount");
    EXPECT_EQ(dialog.PassTabKey(), "percent");
    EXPECT_TRUE(dialog.TabsVisible);

    ASSERT_EQ(g::Feedbanks.UBound(), feedbanksBefore + 4);
    const std::vector<int16_t> mixes = dialog.MakeMixIndexes();
    ASSERT_EQ(mixes.size(), 4u);
    for (size_t c = 0; c < 4; ++c) {
        const FeedBank& mix = g::Feedbanks(mixes[c]);
        EXPECT_EQ(mix.Name, kDefaultNames[c]);
        EXPECT_EQ(mix.FBType, "MX");
        EXPECT_EQ(mix.ParentID, g::RationBank.ID);
        EXPECT_EQ(mix.NumberFeeds, 0);
        EXPECT_NE(mix.ID, 0) << "stored at once";
    }
    EXPECT_EQ(StoredRecords("MX"), 4);

    const Grid& grid = MixGrid();
    EXPECT_EQ(grid.Cols(), 5);
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.FrozenRows(), 1);
    EXPECT_EQ(grid.Tag(), std::to_string(mixes[0]));
    EXPECT_EQ(grid.TextMatrix(0, 0), "Ingredient");
    EXPECT_EQ(Row(0), kDefaultNames);
    EXPECT_TRUE(grid.CellFont(0, 3).Bold);
    // A new screen font leaves the heading row bold.
    MixGrid().SetCellFontBold(0, 0, 0, 4, false);
    dialog.PassCmd("resetfont");
    EXPECT_TRUE(grid.CellFont(0, 0).Bold);
    EXPECT_TRUE(grid.CellFont(0, 4).Bold);
    EXPECT_TRUE(grid.RowHidden(2)) << "the total row on the percent tab";
    // The hint of the column's heading, whatever the row.
    EXPECT_EQ(dialog.StatusText.substr(0, 14), "Type a share o");
    dialog.vsgDialog[0].Select(1, 0);
    EXPECT_EQ(dialog.StatusText.substr(0, 17), "Drag or paste ing");
    // Cut, copy and delete on; paste while the clipboard holds rows.
    for (const char* on : {"cut", "copy", "delete"}) EXPECT_TRUE(g::frmMain.Menus.Button(on)->Enabled) << on;
    for (const char* off : {"undo", "redo"}) EXPECT_FALSE(g::frmMain.Menus.Button(off)->Enabled) << off;
    EXPECT_TRUE(ui.Log.empty());
}

TEST_F(MakeMixTest, ADroppedIngredientGoesWholeToTheFirstMix) {
    DialogForm& dialog = Open({{"Corn", 10}, {"Soy", 4}, {"Hay", 6}});
    ASSERT_EQ(DropRationRows({1, 3}, 1), DropEffectCopy);
    EXPECT_TRUE(dialog.ViewChanged());
    Grid& grid = MixGrid();
    ASSERT_EQ(grid.Rows(), 5);
    EXPECT_EQ(grid.TextMatrix(1, 0), "Corn");
    EXPECT_EQ(grid.TextMatrix(2, 0), "Hay");
    EXPECT_EQ(Row(1), (Texts{"100.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(Row(2), (Texts{"100.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(Shares(1), (std::vector<float>{100, 0, 0, 0}));
    for (int16_t k : dialog.MakeMixIndexes()) EXPECT_EQ(Names(g::Feedbanks(k)), (Names_{"Corn", "Hay"}));

    // Rows of this grid dropped on their own row change nothing.
    SelectRows(grid, {1});
    grid.SetRow(1);
    int effects = 0;
    StartIngredientDrag(grid, "dialog", effects);
    EXPECT_EQ(g::DragBuffer.substr(0, 1), "d");
    EXPECT_EQ(grid.UserDragDrop(MouseLeft, 0, 0, 0, 1, 0, DropEffectMove), DropEffectNone);
    EXPECT_EQ(grid.TextMatrix(1, 0), "Corn");
    // Dropped on the other row, they move there in every mix.
    EXPECT_EQ(grid.UserDragDrop(MouseLeft, 0, 0, 0, 2, 0, DropEffectMove), DropEffectMove);
    for (int16_t k : dialog.MakeMixIndexes()) EXPECT_EQ(Names(g::Feedbanks(k)), (Names_{"Hay", "Corn"}));
    EXPECT_EQ(grid.TextMatrix(1, 0), "Hay");

    // A ration feed the view holds already is refused.
    ui.AnswerMsgBox(ui::AnswerOK);
    DropRationRows({3}, 1);
    EXPECT_EQ(Boxes(), Texts{"The feed is already in the list and was not pasted."});
    EXPECT_EQ(Names(g::Feedbanks(dialog.MakeMixIndexes()[3])), (Names_{"Hay", "Corn"}));
}

TEST_F(MakeMixTest, OnThePercentTabAnEditIsSharedOutOverTheMixesToItsRight) {
    Open({{"Corn", 10}, {"Soy", 4}});
    DropRationRows({1, 2}, 1);

    EXPECT_TRUE(Type(1, 1, "60"));
    EXPECT_EQ(Row(1), (Texts{"60.00", "40.00", "0.00", "0.00"}));
    EXPECT_EQ(Shares(1), (std::vector<float>{60, 40, 0, 0}));

    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_FALSE(Type(1, 2, "100"));
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Prompt, kUnbalanced + " 100.");
    EXPECT_EQ(ui.Log[0].Style, ui::MsgExclamation);
    ui.Log.clear();
    EXPECT_EQ(Row(1), (Texts{"60.00", "40.00", "0.00", "0.00"}));

    // 10, 20, 30, 40, then 50 in mix 1: 20 from mix 2, 20 from mix 3.
    EXPECT_TRUE(Type(2, 1, "10"));
    EXPECT_TRUE(Type(2, 2, "20"));
    EXPECT_TRUE(Type(2, 3, "30"));
    EXPECT_EQ(Row(2), (Texts{"10.00", "20.00", "30.00", "40.00"}));
    EXPECT_TRUE(Type(2, 1, "50"));
    EXPECT_EQ(Row(2), (Texts{"50.00", "0.00", "10.00", "40.00"}));
    EXPECT_EQ(Shares(2), (std::vector<float>{50, 0, 10, 40}));
    // A lower value in mix 2 goes to mix 3 only.
    EXPECT_TRUE(Type(1, 2, "15"));
    EXPECT_EQ(Row(1), (Texts{"60.00", "15.00", "25.00", "0.00"}));

    const struct {
        int col;
        const char* typed;
        std::string prompt;
    } refused[] = {
        {4, "39", kUnbalanced + " 100."},  // mix 4 changes only through the mixes to its left
        {4, "41", kUnbalanced + " 100."},
        {2, "-1", Message(10)},
        {3, "abc", Message(0)},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.typed);
        ui.AnswerMsgBox(ui::AnswerOK);
        EXPECT_FALSE(Type(2, r.col, r.typed));
        EXPECT_EQ(Boxes(), Texts{r.prompt});
        EXPECT_EQ(Row(2), (Texts{"50.00", "0.00", "10.00", "40.00"}));
        EXPECT_EQ(Shares(2), (std::vector<float>{50, 0, 10, 40}));
    }
    // Neither the ingredient column, the blank row nor the total row takes an edit.
    for (const auto& [row, col] : {std::pair{1, 0}, {0, 0}, {3, 1}, {4, 2}}) EXPECT_FALSE(MixGrid().EditCell(row, col));
}

TEST_F(MakeMixTest, OnTheAmountTabTheRowsAmountIsKeptAndSharesFollowTheAmounts) {
    DialogForm& dialog = Open({{"Corn", 10}, {"Water", 0}});
    DropRationRows({1, 2}, 1);
    dialog.TabClick(2);
    EXPECT_EQ(dialog.PassTabKey(), "amount");
    Grid& grid = MixGrid();
    EXPECT_FALSE(grid.RowHidden(4));
    EXPECT_EQ(grid.TextMatrix(4, 0), "Total");
    EXPECT_EQ(Row(1), (Texts{"10.000", "0.000", "0.000", "0.000"}));
    EXPECT_EQ(Row(4), (Texts{"10.000", "0.000", "0.000", "0.000"}));

    EXPECT_TRUE(Type(1, 1, "7.5"));
    EXPECT_EQ(Row(1), (Texts{"7.500", "2.500", "0.000", "0.000"}));
    EXPECT_EQ(Shares(1), (std::vector<float>{75, 25, 0, 0}));
    EXPECT_EQ(Row(4), (Texts{"7.500", "2.500", "0.000", "0.000"}));
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_FALSE(Type(1, 2, "10.5"));
    EXPECT_EQ(Boxes(), Texts{kUnbalanced + " 10."});
    EXPECT_EQ(Row(1), (Texts{"7.500", "2.500", "0.000", "0.000"}));

    // An ingredient of amount 0 refuses every raise, quoting 0; its row stores 100 for mix 1.
    EXPECT_EQ(Row(2), (Texts{"0.000", "0.000", "0.000", "0.000"}));
    for (int col : {1, 2, 3}) {
        ui.AnswerMsgBox(ui::AnswerOK);
        EXPECT_FALSE(Type(2, col, "0.001"));
        EXPECT_EQ(Boxes(), Texts{kUnbalanced + " 0."});
    }
    EXPECT_TRUE(Type(2, 2, "0"));
    EXPECT_EQ(Shares(2), (std::vector<float>{100, 0, 0, 0}));
    // Its shares change on the percent tab.
    dialog.TabClick(1);
    EXPECT_TRUE(Type(2, 1, "30"));
    EXPECT_EQ(Shares(2), (std::vector<float>{30, 70, 0, 0}));
    EXPECT_EQ(Row(1), (Texts{"75.00", "25.00", "0.00", "0.00"}));
}

TEST_F(MakeMixTest, AmountsShowInTheSessionsUnitsAndBasis) {
    DialogForm& dialog = Open({{"Corn", 10}});
    DropRationRows({1}, 1);
    const int16_t first = dialog.MakeMixIndexes()[0];
    const float dryMatter = g::Feedbanks(first).Values(1).DryMatter;
    g::CurrentSession.Metric = kNo;
    dialog.TabClick(2);
    EXPECT_EQ(Row(1)[0], "22.050");
    g::CurrentSession.AsFed = kNo;
    dialog.PassCmd("refresh");
    EXPECT_EQ(Row(1)[0], FormatNumber(22.05f * dryMatter / 100, "0.000"));
    EXPECT_EQ(dialog.PassTabKey(), "amount") << "a refresh rebuilds the tab shown";
}

// The ration takes any amount a single holds in kilograms; its shares on the amount tab, the totals
// and OK must not lose such an ingredient. Hay's amount is set on the ration line before the drop.
TEST_F(MakeMixTest, HugeAmountsStayNumbersOnTheAmountTabAndOkKeepsThem) {
    const float largest = std::numeric_limits<float>::max();
    const struct {
        const char* what;
        float kg;
        bool metric, asFed;
        bool singleRow;  // the row's amounts fit singles, so an amount can be typed into it
    } cases[] = {
        {"3.5e36 kg: times a share of 100 beyond a single", 3.5e36f, true, true, true},
        {"1e37 kg", 1e37f, true, true, true},
        {"the largest single in kg", largest, true, true, true},
        {"1e38 kg shown in pounds", 1e38f, false, true, true},
        {"3e38 kg of dry matter", 3e38f, true, false, true},
        {"2e38 kg: no single holds it in pounds", 2e38f, false, true, false},
    };
    const auto number = [](const std::string& text) {
        EXPECT_TRUE(IsNumeric(text)) << "'" << text << "'";
        return IsNumeric(text) ? ParseNumber(text) : 0.0;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Start({{"Hay", 10}, {"Corn", 2}});
        g::CurrentSession.Metric = c.metric ? kYes : kNo;
        g::CurrentSession.AsFed = c.asFed ? kYes : kNo;
        g::RationBank.Values(1).WeightFed = c.kg;
        DialogForm& dialog = OpenView();
        ASSERT_EQ(DropRationRows({1, 2}, 1), DropEffectCopy);
        double shown = c.kg;
        if (!c.metric) shown *= double(kKgToLb);
        if (!c.asFed) shown = shown * g::RationBank.Values(1).DryMatter / 100;

        dialog.TabClick(2);
        EXPECT_NEAR(number(Row(1)[0]) / shown, 1, 1e-6);
        EXPECT_EQ(Row(1)[1], "0.000");
        EXPECT_NEAR(number(Row(4)[0]) / shown, 1, 1e-6) << "the total counts it";
        for (const std::string& text : Row(4)) number(text);

        // Half of it to mix 2: as an amount where the row's amounts fit singles, else as a share
        // (an amount typed into such a row is refused as too large).
        if (c.singleRow) {
            EXPECT_TRUE(Type(1, 1, FormatNumber(static_cast<float>(shown / 2), "0")));
        } else {
            ui.AnswerMsgBox(ui::AnswerOK);
            EXPECT_FALSE(Type(1, 1, "1"));
            EXPECT_EQ(Boxes(), Texts{Message(1)});
            dialog.TabClick(1);
            EXPECT_TRUE(Type(1, 1, "50"));
            dialog.TabClick(2);
        }
        EXPECT_NEAR(Shares(1)[0], 50, 1e-3);
        EXPECT_NEAR(Shares(1)[1], 50, 1e-3);
        for (int col : {0, 1}) {
            EXPECT_NEAR(number(Row(1)[size_t(col)]) / shown, 0.5, 1e-6) << "mix " << col + 1;
            EXPECT_NEAR(number(Row(4)[size_t(col)]) / shown, 0.5, 1e-6) << "total of mix " << col + 1;
        }

        EXPECT_TRUE(Type(0, 1, "Heifer mix"));
        EXPECT_TRUE(Type(0, 2, "Cow mix"));
        dialog.ButtonClick(DialogClick::OK);
        EXPECT_TRUE(ui.Log.empty());
        ASSERT_EQ(Dialog(), nullptr);
        ASSERT_EQ(g::Feedbanks.UBound(), feedbanksBefore + 2);
        const FeedBank& heifer = g::Feedbanks(feedbanksBefore + 1);
        const FeedBank& cow = g::Feedbanks(feedbanksBefore + 2);
        EXPECT_EQ(Names(heifer), (Names_{"Hay", "Corn"}));
        EXPECT_EQ(Names(cow), (Names_{"Hay"})) << "kept, not dropped as a 0";
        for (const FeedBank* mix : {&heifer, &cow}) {
            ASSERT_GE(mix->NumberFeeds, 1);
            EXPECT_NEAR(mix->Values(1).WeightFed / c.kg, 0.5, 1e-5);
        }
        while (g::Feedbanks.UBound() > feedbanksBefore) RemoveFeedbank(int16_t(g::Feedbanks.UBound()));
        ui.Log.clear();
    }
}

TEST_F(MakeMixTest, PressesAndDeleteActOnIngredientRowsOnly) {
    DialogForm& dialog = Open({{"Corn", 10}, {"Soy", 4}, {"Hay", 6}});
    Grid& grid = MixGrid();
    // Delete with the first mix empty deletes nothing (and asks nothing).
    grid.Select(1, 0);
    grid.UserKeyDown(KeyCodeDelete, 0);
    EXPECT_TRUE(ui.Log.empty());

    DropRationRows({1, 2, 3}, 1);
    dialog.TabClick(2);
    // A press on a name, on the blank row or on the total row does nothing.
    grid.Select(2, 0);
    for (const auto& [row, col] : {std::pair{0, 1}, {4, 0}, {5, 0}, {5, 2}}) {
        SCOPED_TRACE(row);
        grid.UserMouseDown(MouseLeft, 0, 0, 0, row, col);
        EXPECT_EQ(grid.Row(), 2);
        EXPECT_EQ(grid.Col(), 0);
    }
    // A press on an ingredient selects it.
    grid.UserMouseDown(MouseLeft, 0, 0, 0, 3, 1);
    EXPECT_EQ(grid.Row(), 3);

    // Delete on the name row and on the last two rows deletes nothing.
    for (int row : {0, 4, 5}) {
        SCOPED_TRACE(row);
        grid.Select(row, 0);
        SelectRows(grid, {row});
        grid.SetRow(row);
        grid.UserKeyDown(KeyCodeDelete, 0);
        for (int16_t k : dialog.MakeMixIndexes()) EXPECT_EQ(g::Feedbanks(k).NumberFeeds, 3);
    }
    // On an ingredient row, the selected ingredients go from every mix.
    SelectRows(grid, {2});
    grid.SetRow(2);
    grid.UserKeyDown(KeyCodeDelete, 0);
    for (int16_t k : dialog.MakeMixIndexes()) EXPECT_EQ(Names(g::Feedbanks(k)), (Names_{"Corn", "Hay"}));
    EXPECT_EQ(grid.Rows(), 5);
    EXPECT_EQ(grid.TextMatrix(2, 0), "Hay");
    EXPECT_EQ(Row(4), (Texts{"16.000", "0.000", "0.000", "0.000"})) << "the amount tab redrawn";
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
    EXPECT_TRUE(ui.Log.empty());
}

TEST_F(MakeMixTest, TheMixesAreFoundByIdentityWhenRecordsBeforeThemGo) {
    Start({{"Corn", 10}, {"Soy", 4}, {"Hay", 6}});
    const int16_t forages = AddList("FB", "Forages", {"Hay", "Straw"});
    DialogForm& dialog = OpenView();
    DropRationRows({1, 2, 3}, 1);
    const std::vector<int16_t> before = dialog.MakeMixIndexes();
    // Taken out elsewhere while the view is open: the four move up one place.
    RemoveFeedbank(forages);
    std::vector<int16_t> after = before;
    for (int16_t& k : after) --k;
    EXPECT_EQ(dialog.MakeMixIndexes(), after);

    Grid& grid = MixGrid();
    SelectRows(grid, {1});
    grid.SetRow(1);
    grid.UserKeyDown(KeyCodeDelete, 0);
    for (int16_t k : after) EXPECT_EQ(Names(g::Feedbanks(k)), (Names_{"Soy", "Hay"})) << k;
    EXPECT_EQ(grid.Tag(), std::to_string(after.front())) << "the grid's Tag follows its first mix";
    // Select All marks the rows of the first mix's ingredients.
    g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuGrid", 6));
    EXPECT_EQ(grid.SelectedRowList(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(ui.Log.empty());
}

}  // namespace
