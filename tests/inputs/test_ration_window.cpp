// The ration window driven through its grids without a display: what it shows, what typing, Insert
// and Delete change in the ration, the ingredient mixes that follow their feeds, the feed window that
// follows the current row, and the recalculation and refresh of the other windows after every
// accepted change.
#include <cmath>
#include <cstring>
#include <functional>
#include <map>

#include "documents/doc_stream.h"
#include "documents/session_file.h"
#include "model/ration_amounts.h"
#include "model/ration_changes.h"
#include "name_cases.h"
#include "platform/numbers.h"
#include "ration_test_support.h"
#include "records/feed_derivations.h"
#include "shell/ingredient_clipboard.h"
#include "shell/main_module.h"
#include "shell/menu_state.h"
#include "store/feed_queries.h"

namespace rationtest {
namespace {

TEST_F(RationWindowTest, ShowsTheFeedsInRecordOrderWithTheirAmountsAndABlankRowBelow) {
    UseRation({{"Corn silage, well processed", 20},
               {"Distillers dried grains with solubles", 2.25f},
               {"Limestone", 0.2f}});
    RationForm& window = Window();
    Grid& grid = window.vsgRation[0];

    EXPECT_EQ(window.Caption(), "Session: Test Session");
    EXPECT_EQ(g::frmMain.ChildOnLeft, "ration");
    EXPECT_EQ(grid.Tag(), "0");
    EXPECT_EQ(grid.Rows(), 201);
    EXPECT_TRUE(grid.ColHidden(0));
    EXPECT_EQ(grid.TextMatrix(0, 1), "Feed");
    EXPECT_EQ(grid.TextMatrix(0, 2), "Amount");
    EXPECT_FALSE(grid.CellData(0, 2).empty()) << "the heading's status-bar hint";
    const std::vector<std::vector<std::string>> rows = {
        {"1", "Corn silage, well process", "20.000"},
        {"2", "Distillers dried grains w", "2.250"},
        {"3", "Limestone", "0.200"},
        {"", "", ""},
    };
    for (int r = 1; r <= 4; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(grid.TextMatrix(r, c), rows[size_t(r - 1)][size_t(c)]) << r << "," << c;
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);

    // The units and the basis of the session, the pattern of the preferences.
    g::CurrentSession.Metric = kNo;
    g::CurrentSession.AsFed = kNo;
    g::Prefs.SetFormatFeeds("0.00");
    window.PassCmd("refresh");
    const float dryMatter = g::RationBank.Values(1).DryMatter;
    EXPECT_EQ(grid.TextMatrix(1, 2), FormatNumber(20 * 2.205f * dryMatter / 100, "0.00"));
    EXPECT_EQ(grid.TextMatrix(3, 2), FormatNumber(0.2f * 2.205f, "0.00"));

    // The copy command is on while the window is there.
    ASSERT_TRUE(g::frmMain.Menus.Button("copy"));
    EXPECT_TRUE(g::frmMain.Menus.Button("copy")->Enabled);
    EXPECT_TRUE(g::frmMain.Menus.Item("mnuEdit", 3).Enabled);
    g::Forms.Unload(window);
    EXPECT_EQ(g::frmMain.ChildOnLeft, "");
}

// ---------------------------------------------------------------------------------------------------
// Typing

class RationWithMix : public RationWindowTest {
protected:
    void SetUp() override {
        RationWindowTest::SetUp();
        UseRation({{"Corn silage, well processed", 20},
                   {"Soybean meal, 48% CP", 2.5f},
                   {"Trace mineral premix", 10},
                   {"Limestone", 0}});
        // Feed 3 stands for an ingredient mix of the ration; a feedbank has a mix of the same name.
        g::RationBank.Feeds(3).Name = "Mineral Mix";
        g::IngMixBanks.ReDim(2);
        for (int m : {1, 2}) {
            FeedBank& mix = g::IngMixBanks(m);
            mix.FBType = "IM";
            mix.Name = m == 1 ? "  Mineral Mix " : "Mineral Mix";
            mix.ParentID = m == 1 ? g::RationBank.ID : g::RationBank.ID + 1000;
            mix.ResizeFeeds(2);
            mix.Values(1).WeightFed = 4;
            mix.Values(2).WeightFed = 6;
        }
        Window();
        EXPECT_EQ(g::RationBank.Feeds(3).IsIngredientMix, kYes);
        g::CurrentSession.SessionChanged = kNo;
        g::RationBank.Changed = kNo;
    }
    float Ingredient(int mix, int i) const { return g::IngMixBanks(mix).Values(i).WeightFed; }
};

TEST_F(RationWithMix, TypingTheSameTextChangesNothing) {
    const FeedBank before = g::RationBank;
    EXPECT_TRUE(Type(RationGrid(), 1, 2, "20.000"));
    EXPECT_TRUE(Type(RationGrid(), 2, 1, "Soybean meal, 48% CP"));
    EXPECT_EQ(g::RationBank.Values(1).WeightFed, before.Values(1).WeightFed);
    EXPECT_EQ(g::RationBank.Feeds(2).Name, before.Feeds(2).Name);
    EXPECT_EQ(g::CurrentSession.SessionChanged, kNo);
    EXPECT_EQ(g::RationBank.Changed, kNo);
}

TEST_F(RationWithMix, ARenameRenamesTheRationsIngredientMixOnly) {
    // Found whatever its letter case.
    g::IngMixBanks(1).Name = "MINERAL MIX";
    EXPECT_TRUE(Type(RationGrid(), 3, 1, "  Minerals, dry cows "));
    EXPECT_EQ(g::RationBank.Feeds(3).Name, "Minerals, dry cows");
    EXPECT_EQ(g::IngMixBanks(1).Name, "Minerals, dry cows");
    EXPECT_EQ(g::IngMixBanks(2).Name, "Mineral Mix") << "a feedbank's mix of that name stays";
    EXPECT_EQ(RationGrid().TextMatrix(3, 1), "Minerals, dry cows");
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
    EXPECT_EQ(g::RationBank.Changed, kYes);
    EXPECT_EQ(StoredNames()[2], "Minerals, dry cows") << "stored at once, as every change of the ration";
}

TEST_F(RationWithMix, AnAmountScalesTheIngredientsOfItsMixAndIsRecalculated) {
    const struct {
        int row;
        const char* typed;
        float amount, ingredient1, ingredient2;
    } cases[] = {
        // 10 to 15: the mix's ingredients × 1.5.
        {3, "15", 15, 6, 9},
        // 15 to 0: ratio 0, the ingredients stay.
        {3, "0", 0, 6, 9},
        // From 0: nothing to scale by.
        {3, "5", 5, 6, 9},
        // Another feed leaves the mix alone.
        {1, "22.5", 22.5f, 6, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(Type(RationGrid(), c.row, 2, c.typed));
        EXPECT_EQ(g::RationBank.Values(c.row).WeightFed, c.amount);
        EXPECT_FLOAT_EQ(Ingredient(1, 1), c.ingredient1);
        EXPECT_FLOAT_EQ(Ingredient(1, 2), c.ingredient2);
        EXPECT_EQ(Ingredient(2, 1), 4) << "the feedbank's mix";
        float total = 0;
        for (float a : Amounts()) total += a;
        EXPECT_FLOAT_EQ(g::DietResult.SumOfWeightFed, total) << "the ration was run again";
        EXPECT_TRUE(HeldResultsAreRation());
    }
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
}

TEST_F(RationWithMix, ATypedAmountShowsWithTheCellsDecimalsAndIsStoredAsTyped) {
    g::Prefs.SetFormatFeeds("0.0");
    Window().PassCmd("refresh");
    Grid& grid = RationGrid();
    // The cell showed 2.500 before the pattern changed; the edit keeps the decimals it shows.
    grid.SetTextMatrix(2, 2, "2.500");
    std::string shownWhenClosed;
    auto after = grid.AfterEdit;
    grid.AfterEdit = [&](int row, int col) {
        shownWhenClosed = grid.TextMatrix(row, col);
        after(row, col);
    };
    ASSERT_TRUE(Type(grid, 2, 2, "12.3456"));
    EXPECT_EQ(shownWhenClosed, "12.346");
    EXPECT_EQ(g::RationBank.Values(2).WeightFed, 12.3456f);
    EXPECT_EQ(grid.TextMatrix(2, 2), "12.3") << "the refresh after it shows the stored amount";
    EXPECT_EQ(grid.CellData(2, 2), "") << "the typed text is not kept once used";
    EXPECT_EQ(storetest::Rows(g::DataFolder + "VKTData.mdb",
                              "SELECT WeightFed FROM tblFeeds WHERE rowID = 2 AND ParentID = " +
                                  std::to_string(g::RationBank.ID)),
              std::vector<std::string>{"12.3456001281738"})
        << "stored in the working database at once";

    // In pounds on the dry-matter basis the typed amount is converted back.
    g::CurrentSession.Metric = kNo;
    g::CurrentSession.AsFed = kNo;
    ASSERT_TRUE(Type(grid, 1, 2, "15"));
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).WeightFed,
                    ToPercentBasis(15 * 0.45351472f, g::RationBank.Values(1).DryMatter));
}

TEST_F(RationWithMix, ABadEntryIsRefusedWithItsMessageAndTheEditStaysOpen) {
    const struct {
        int col;
        const char* typed;
        const char* title;
    } cases[] = {
        {2, "abc", "Invalid Number"}, {2, "1e39", "Number Too Large"},
        {2, "-1", "Amount"},          {2, "-0.001", "Amount"},
        {1, "", "Feed Name"},         {1, "Corn silage\t20\r\nGARBAGE", "Feed Name"},
        {1, "Hay\x7F", "Feed Name"},  {1, "    ", "Feed Name"},
    };
    Grid& grid = RationGrid();
    const FeedBank before = g::RationBank;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.AnswerMsgBox(ui::AnswerOK);
        grid.Select(2, c.col);
        const std::string typed = c.typed;
        ASSERT_TRUE(grid.EditCell(2, c.col, &typed));
        EXPECT_FALSE(grid.CommitEdit());
        EXPECT_TRUE(grid.IsEditing());
        ASSERT_EQ(ui.Log.size(), 1u);
        EXPECT_EQ(ui.Log[0].Title, c.title);
        EXPECT_EQ(ui.Log[0].Style, ui::MsgExclamation);
        ui.Log.clear();
        // Esc gives the edit up: the feed keeps its name and amount.
        grid.CancelEdit();
        EXPECT_EQ(grid.TextMatrix(2, 1), "Soybean meal, 48% CP");
        EXPECT_EQ(g::RationBank.Feeds(2).Name, before.Feeds(2).Name);
        EXPECT_EQ(g::RationBank.Values(2).WeightFed, before.Values(2).WeightFed);
    }
    EXPECT_EQ(g::CurrentSession.SessionChanged, kNo);

    // On the dry-matter basis a feed with hardly any dry matter turns a large amount into more
    // kilograms as fed than a float holds.
    g::CurrentSession.AsFed = kNo;
    g::RationBank.Values(2).DryMatter = 0.001f;
    ui.AnswerMsgBox(ui::AnswerOK);
    grid.Select(2, 2);
    const std::string large = "1e37";
    ASSERT_TRUE(grid.EditCell(2, 2, &large));
    EXPECT_FALSE(grid.CommitEdit());
    EXPECT_EQ(TakeBoxes(),
              std::vector<std::string>{"Number Too Large: " + Window().Messages(kRationMsgOverflow).Msg});
    grid.CancelEdit();
    EXPECT_EQ(g::RationBank.Values(2).WeightFed, before.Values(2).WeightFed);
}

TEST_F(RationWithMix, ANamePastedWithTabsAndLineBreaksIsRefusedAndTheSavedSessionReadsBack) {
    RationForm& window = Window();
    Grid& grid = window.vsgRation[0];
    ui.AnswerMsgBox(ui::AnswerOK);
    grid.Select(1, 1);
    ASSERT_TRUE(grid.EditCell(1, 1));
    // What the editor hands on when text from the system clipboard is pasted or dropped into it.
    grid.UserEditText("Corn silage\t20\r\nGARBAGE");
    EXPECT_FALSE(grid.CommitEdit());
    EXPECT_EQ(TakeBoxes(),
              std::vector<std::string>{"Feed Name: " + window.Messages(kRationMsgControlCharacters).Msg});
    grid.CancelEdit();
    EXPECT_EQ(g::CurrentSession.SessionChanged, kNo);

    const std::vector<std::string> names = Names();
    const std::string path = folder + "Pasted.ssn";
    ui.AnswerFile(path, 0);
    std::string mode = "SaveAs";
    ASSERT_EQ(SaveSessionAs(mode), SaveAnswer::Saved);
    g::DocStream.OpenForReading(path);
    ASSERT_EQ(ReadSessionFile(0), 1);
    g::DocStream.Close();
    EXPECT_EQ(Names(), names);
    EXPECT_EQ(Names()[0], "Corn silage, well processed");
    EXPECT_EQ(Amounts()[0], 20);
}

// Names no saved session can carry, typed or pasted: refused with the window's name message, the
// feed as it was; white space around a name, no-break spaces too, is trimmed.
TEST_F(RationWithMix, NamesNoSessionCanCarryAreRefusedAndOthersTrimmed) {
    RationForm& window = Window();
    Grid& grid = window.vsgRation[0];
    for (const fixtures::NameCase& c : fixtures::UnfitNames()) {
        SCOPED_TRACE(c.what);
        ui.AnswerMsgBox(ui::AnswerOK);
        grid.Select(2, 1);
        ASSERT_TRUE(grid.EditCell(2, 1));
        grid.UserEditText(c.name);
        EXPECT_FALSE(grid.CommitEdit());
        const int message = c.fault == NameFault::Blank ? kRationMsgEmptyName : kRationMsgControlCharacters;
        EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"Feed Name: " + window.Messages(message).Msg});
        grid.CancelEdit();
        EXPECT_EQ(g::RationBank.Feeds(2).Name, "Soybean meal, 48% CP");
        EXPECT_THROW(RenameRationFeed(2, c.name), RunTimeError);
    }
    EXPECT_EQ(g::CurrentSession.SessionChanged, kNo);
    ASSERT_TRUE(Type(grid, 2, 1, fixtures::kNameWithSpacesAround));
    EXPECT_EQ(g::RationBank.Feeds(2).Name, fixtures::kNameTrimmed);
}

TEST_F(RationWithMix, EscInsideTheEditorPutsTheCellsTextBack) {
    Grid& grid = RationGrid();
    grid.Select(1, 1);
    const std::string typed = "Corn s";
    ASSERT_TRUE(grid.EditCell(1, 1, &typed));
    grid.EditKeyUp(KeyCodeEscape, 0);
    EXPECT_EQ(grid.EditText(), "Corn silage, well process");
}

// ---------------------------------------------------------------------------------------------------
// Insert and Delete

TEST_F(RationWindowTest, InsertCopiesTheTemplateFeedWithNoAmountAndKeepsItsName) {
    UseNumberedRation(5);
    RationForm& window = Window();
    Grid& grid = window.vsgRation[0];
    const FeedValues templateValues = g::Feedbanks(1).Values(1);

    grid.Select(3, 1);
    Key(grid, KeyCodeInsert);
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"Feed 1", "Feed 2", "New Feed", "Feed 3", "Feed 4", "Feed 5"}));
    FeedValues inserted = g::RationBank.Values(3);
    EXPECT_EQ(inserted.WeightFed, 0);
    inserted.WeightFed = templateValues.WeightFed;
    EXPECT_EQ(std::memcmp(&inserted, &templateValues, sizeof inserted), 0)
        << "a copy of the template's values";
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(g::RationBank.Feeds(i).rowID, i);
    EXPECT_EQ(grid.TextMatrix(3, 1), "New Feed");
    EXPECT_EQ(grid.TextMatrix(3, 2), "0.000");
    EXPECT_EQ(grid.TextMatrix(4, 0), "4");
    EXPECT_EQ(StoredNames()[2], "New Feed") << "stored at once";
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
    EXPECT_EQ(g::Feedbanks(1).NumberFeeds, 1) << "the template stays";

    // On the blank row, and further down: the new feed comes last.
    grid.Select(7, 1);
    Key(grid, KeyCodeInsert);
    grid.Select(150, 1);
    Key(grid, KeyCodeInsert);
    EXPECT_EQ(g::RationBank.NumberFeeds, 8);
    EXPECT_EQ(g::RationBank.Feeds(8).Name, "New Feed");
    EXPECT_EQ(grid.Row(), 8) << "the current row moved to the new feed";
}

TEST_F(RationWindowTest, TheFeedWindowNamesTheFeedThatAddNewInserts) {
    UseNumberedRation(2);
    RationForm& window = Window();
    window.PassCmd("addnew");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Feed 1", "Feed 2", "New Feed"}));

    // A name the feed window gave a row before the insert names the feed there; a refresh drops it.
    window.PassFeedName(4, "  Rolled barley ");
    window.PassCmd("addnew");
    EXPECT_EQ(g::RationBank.Feeds(4).Name, "Rolled barley");
    window.PassFeedName(5, "Oats");
    window.PassCmd("refresh");
    window.PassCmd("addnew");
    EXPECT_EQ(g::RationBank.Feeds(5).Name, "New Feed");
}

TEST_F(RationWindowTest, TypingIntoTheBlankRowIsRefusedAndLeavesTheRationAsItWas) {
    UseNumberedRation(2);
    RationForm& window = Window();
    Grid& grid = window.vsgRation[0];
    g::CurrentSession.SessionChanged = kNo;
    const std::vector<std::string> stored = StoredNames();
    // A name in the name column, a feed name or a number in the amount column.
    const struct {
        int col;
        const char* typed;
    } cases[] = {{1, "Beet pulp, home-grown"}, {2, "Beet pulp"}, {2, "3.5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.AnswerMsgBox(ui::AnswerOK);
        grid.Select(3, c.col);
        const std::string typed = c.typed;
        ASSERT_TRUE(grid.EditCell(3, c.col, &typed));
        EXPECT_EQ(g::RationBank.NumberFeeds, 2) << "no feed while the edit is open";
        EXPECT_FALSE(grid.CommitEdit());
        EXPECT_EQ(TakeBoxes(),
                  std::vector<std::string>{"No Feed: " + window.Messages(kRationMsgNoFeedInRow).Msg});
        EXPECT_TRUE(grid.IsEditing()) << "the edit stays open";
        // Esc.
        grid.EditKeyUp(KeyCodeEscape, 0);
        grid.CancelEdit();
        EXPECT_EQ(Names(), (std::vector<std::string>{"Feed 1", "Feed 2"}));
        EXPECT_EQ(Amounts(), (std::vector<float>{1, 1}));
        EXPECT_EQ(grid.TextMatrix(3, 1), "");
        EXPECT_EQ(grid.TextMatrix(3, 2), "");
    }
    EXPECT_EQ(StoredNames(), stored);
    EXPECT_EQ(g::CurrentSession.SessionChanged, kNo);

    // Rows below the blank row cannot be edited at all.
    grid.Select(9, 1);
    const std::string typed = "x";
    EXPECT_FALSE(grid.EditCell(9, 1, &typed));
    EXPECT_EQ(g::RationBank.NumberFeeds, 2);
    EXPECT_EQ(ui.Log.size(), 0u);
}

TEST_F(RationWindowTest, ANameTheFeedWindowGaveTheBlankRowAddsThatFeed) {
    UseNumberedRation(2);
    RationForm& window = Window();
    Grid& grid = window.vsgRation[0];
    window.PassFeedName(3, "Beet pulp, home-grown");
    EXPECT_TRUE(Type(grid, 3, 2, "3.5"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Feed 1", "Feed 2", "Beet pulp, home-grown"}));
    EXPECT_EQ(Amounts()[2], 3.5f);
    // A control character in such a name never reaches the ration.
    window.PassFeedName(4, "Oat\r\nhay");
    EXPECT_TRUE(Type(grid, 4, 2, "1"));
    EXPECT_EQ(g::RationBank.Feeds(4).Name, "Oat  hay");
}

TEST_F(RationWindowTest, AnEmptyRationTakesInsertButNoTyping) {
    Grid& grid = RationGrid();
    const std::string typed = "Hay";
    grid.Select(1, 1);
    EXPECT_FALSE(grid.EditCell(1, 1, &typed));
    EXPECT_EQ(g::RationBank.NumberFeeds, 0);
    Key(grid, KeyCodeInsert);
    EXPECT_EQ(Names(), std::vector<std::string>{"New Feed"});
    EXPECT_TRUE(HeldResultsAreRation()) << "run with its one feed";
}

TEST_F(RationWindowTest, AFullRationRefusesEveryNewFeedWithTheCapacityMessage) {
    UseNumberedRation(199);
    RationForm& window = Window();
    Grid& grid = window.vsgRation[0];
    // The blank row of 199 feeds is the 200th.
    grid.Select(200, 1);
    Key(grid, KeyCodeInsert);
    EXPECT_TRUE(Type(grid, 200, 1, "The last one"));
    ASSERT_EQ(g::RationBank.NumberFeeds, 200);
    const FeedBank full = g::RationBank;

    grid.Select(200, 1);
    ui.AnswerMsgBox(ui::AnswerOK);
    Key(grid, KeyCodeInsert);
    ui.AnswerMsgBox(ui::AnswerOK);
    window.PassCmd("addnew");
    ui.AnswerMsgBox(ui::AnswerOK);
    grid.Select(5, 1);
    Key(grid, KeyCodeInsert);
    EXPECT_EQ(TakeBoxes(),
              std::vector<std::string>(3, "Ration Full: " + window.Messages(kRationMsgFull).Msg));
    EXPECT_EQ(g::RationBank.NumberFeeds, 200);
    EXPECT_EQ(g::RationBank.Feeds(200).Name, "The last one");
    EXPECT_EQ(g::RationBank.Feeds(5).Name, full.Feeds(5).Name);
}

TEST_F(RationWindowTest, WithoutATemplateNoFeedIsInserted) {
    UseNumberedRation(2);
    RationForm& window = Window();
    const struct {
        const char* what;
        void (*library)();
    } cases[] = {
        {"a template without feeds", [] { g::Feedbanks(1).ResizeFeeds(0); }},
        {"no feed library at all", [] { g::Feedbanks.Clear(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.library();
        ui.AnswerMsgBox(ui::AnswerOK);
        window.vsgRation[0].Select(1, 1);
        Key(window.vsgRation[0], KeyCodeInsert);
        EXPECT_EQ(TakeBoxes(),
                  std::vector<std::string>{"New Feed: " + window.Messages(kRationMsgNoTemplate).Msg});
        EXPECT_EQ(Names(), (std::vector<std::string>{"Feed 1", "Feed 2"}));
    }
}

TEST_F(RationWindowTest, DeleteOnTheBlankRowDoesNothing) {
    UseNumberedRation(3);
    Grid& grid = RationGrid();
    grid.Select(4, 1);
    g::CurrentSession.SessionChanged = kNo;
    // The deletion itself would answer with a box here; none comes.
    Key(grid, KeyCodeDelete);
    EXPECT_EQ(g::RationBank.NumberFeeds, 3);
    EXPECT_EQ(g::CurrentSession.SessionChanged, kNo);
}

TEST_F(RationWindowTest, DeleteTakesTheSelectedFeedsOutAndTheFeedWindowFollows) {
    UseNumberedRation(5);
    Grid& grid = RationGrid();
    auto& feed = g::Forms.Load<RecordingFeedWindow>("feed");
    g::frmMain.ChildOnRight = "feed";
    g::BatchMixSheet.Count = 1;
    g::BatchMixSheet.Entries.ReDim(1);
    grid.UserMouseDown(MouseLeft, 0, 0, 0, 2, 1);
    grid.UserMouseDown(MouseLeft, CtrlMask, 0, 0, 4, 1);
    feed.Calls.clear();
    Key(grid, KeyCodeDelete);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Feed 1", "Feed 3", "Feed 5"}));
    EXPECT_EQ(StoredNames(), Names());
    EXPECT_EQ(g::BatchMixSheet.Count, 0) << "every edit of the ration empties the sheets";
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
    EXPECT_EQ(grid.TextMatrix(2, 1), "Feed 3");
    EXPECT_EQ(grid.TextMatrix(4, 1), "");
    EXPECT_TRUE(HeldResultsAreRation());
    ASSERT_FALSE(feed.Calls.empty());
    EXPECT_EQ(feed.Calls.back(), "feed " + std::to_string(grid.Row()));
}

TEST_F(RationWindowTest, SortingByAHeadingPutsTheFeedsAndTheirResultsInTheGridsOrder) {
    UseRation({{"Soybean meal, 48% CP", 2.5f}, {"Corn silage, well processed", 20}, {"Limestone", 0.2f}});
    auto& tables = g::Forms.Load<RecordingTablesWindow>("tab");
    Grid& grid = RationGrid();
    std::map<std::string, float> dryMatterOf;
    for (int i = 1; i <= 3; ++i) dryMatterOf[g::RationBank.Feeds(i).Name] = g::FeedResults(i).DryMatter;
    g::CurrentSession.SessionChanged = kNo;

    grid.UserMouseDown(MouseLeft, 0, 0, 0, 0, 1);
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"Corn silage, well processed", "Limestone", "Soybean meal, 48% CP"}));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(g::RationBank.Feeds(i).rowID, i);
        EXPECT_EQ(g::FeedResults(i).DryMatter, dryMatterOf[g::RationBank.Feeds(i).Name]) << i;
        EXPECT_EQ(grid.TextMatrix(i, 0), std::to_string(i));
    }
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
    EXPECT_EQ(tables.Words, std::vector<std::string>{"refresh"});

    // By amount, largest first at the second click.
    grid.UserMouseDown(MouseLeft, 0, 0, 0, 0, 2);
    grid.UserMouseDown(MouseLeft, 0, 0, 0, 0, 2);
    EXPECT_EQ(Amounts(), (std::vector<float>{20, 2.5f, 0.2f}));
    EXPECT_EQ(g::FeedResults(3).DryMatter, dryMatterOf["Limestone"]);
}

TEST_F(RationWindowTest, RowsDraggedWithinTheRationMoveWhereTheyAreDropped) {
    UseNumberedRation(4);
    Grid& grid = RationGrid();
    // Nothing selected: no drag starts.
    grid.Select(1, 1);
    EXPECT_EQ(grid.OLEDrag(), DropEffectNone);
    // Rows 1 and 2 selected (and painted, as the window does on a change of selection), the drag
    // started from row 1.
    grid.SetIsSelected(1, true);
    grid.SetIsSelected(2, true);
    grid.SelChange();
    EXPECT_TRUE(grid.IsRowPainted(2));
    EXPECT_EQ(grid.OLEDrag(), DropEffectCopy | DropEffectMove);
    EXPECT_EQ(g::DragBuffer.substr(0, 1), "r");
    // Dropped on the row they came from: nothing.
    EXPECT_EQ(grid.UserDragDrop(MouseLeft, 0, 0, 0, 1, 1, DropEffectMove), DropEffectNone);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Feed 1", "Feed 2", "Feed 3", "Feed 4"}));
    // Dropped on feed 4: they take its place, the feeds between moving up.
    g::CurrentSession.SessionChanged = kNo;
    grid.UserDragDrop(MouseLeft, 0, 0, 0, 4, 1, DropEffectMove);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Feed 3", "Feed 4", "Feed 1", "Feed 2"}));
    EXPECT_EQ(grid.TextMatrix(1, 1), "Feed 3");
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
}

// A click on the amount of a feed whose row shows chosen (the name current) makes the amount the
// current cell, as every click does, and the amount typed next is taken there; the click takes
// nothing into the ingredient clipboard that Paste pastes from.
TEST_F(RationWindowTest, AClickOnTheAmountOfARowShownChosenTakesTheAmountTyped) {
    UseRation({{"Corn silage, well processed", 20}, {"Soybean meal, 48% CP", 2.5f}, {"Limestone", 0}});
    Grid& grid = RationGrid();
    grid.Select(3, 1);
    grid.SetIsSelected(3, true);
    grid.PaintCells(3, 1, 3, 2, CellRole::Selected);
    g::DragBuffer = "t1\tHay\t0\t1";
    grid.UserMouseDown(MouseLeft, 0, 0, 0, 3, 2);
    grid.UserMouseUp(MouseLeft, 0, 0, 0);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 2) << "the click left the name current";
    EXPECT_EQ(g::DragBuffer, "t1\tHay\t0\t1") << "the click took the row into the clipboard";
    grid.UserKeyPress("5");
    ASSERT_TRUE(grid.IsEditing());
    ASSERT_TRUE(grid.CommitEdit());
    EXPECT_FLOAT_EQ(g::RationBank.Values(3).WeightFed, 5);
    EXPECT_EQ(g::RationBank.Feeds(3).Name, "Limestone");
    EXPECT_EQ(grid.TextMatrix(3, 1), "Limestone");
}

TEST_F(RationWindowTest, TheTemplateOfANewFeedIsNoFeedbankOfTheUsers) {
    // Entry 1 of the library, not the user's own: no save menu offers it, and the same-named feed
    // updates and the library synchronisation, which walk the user's own records, never see it.
    ASSERT_EQ(g::Feedbanks(1).Name, "New Feed Template");
    RebuildSaveMenus("fdb");
    RebuildSaveMenus("mix");
    for (const char* list : {"mnuSaveFB", "mnuSaveMix", "mnuSaveBtnFB", "mnuSaveBtnMix"})
        for (const MenuItem* item : g::frmMain.Menus.Array(list))
            EXPECT_NE(item->Caption, "New Feed Template");
    UseNumberedRation(2);
    std::vector<int32_t> own;
    OpenSharedRecordset("data", CustomFeedBanksQuery());
    for (g::rsData->MoveFirst(); !g::rsData->Eof(); g::rsData->MoveNext())
        own.push_back(g::rsData->Fields("ID").AsLong());
    CloseSharedRecordset("data");
    EXPECT_EQ(own, std::vector<int32_t>{g::RationBank.ID});
}

// ---------------------------------------------------------------------------------------------------
// Ingredient mixes, the feed window, drops

TEST_F(RationWithMix, IngredientMixFeedsAreMarkedWhileTheyAreShownUnlessSelected) {
    Grid& grid = RationGrid();
    const struct {
        int16_t showMixes;
        CellRole mixRow;
    } cases[] = {{kYes, CellRole::Marked}, {kNo, CellRole::Normal}, {0, CellRole::Normal}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.showMixes);
        g::Prefs.SetShowMixes(c.showMixes);
        Window().PassCmd("showmixes");
        EXPECT_EQ(grid.Role(3, 1), c.mixRow);
        EXPECT_EQ(grid.Role(1, 1), CellRole::Normal);
        EXPECT_EQ(grid.Role(3, 2), CellRole::Normal) << "only the name is marked";
    }
    // A selected mix row keeps its selection colours.
    g::Prefs.SetShowMixes(kYes);
    grid.PaintCells(3, 1, 3, 2, CellRole::Selected);
    Window().PassCmd("showmixes");
    EXPECT_EQ(grid.Role(3, 1), CellRole::Selected);
    // A mix row that moves away leaves no mark behind.
    grid.PaintCells(3, 1, 3, 2, CellRole::Normal);
    std::swap(g::RationBank.Feeds(3), g::RationBank.Feeds(4));
    Window().PassCmd("refresh");
    EXPECT_EQ(grid.Role(3, 1), CellRole::Normal);
    EXPECT_EQ(grid.Role(4, 1), CellRole::Marked);
}

TEST_F(RationWindowTest, TheFeedWindowFollowsTheCurrentRowAndTheTypedName) {
    UseNumberedRation(4);
    Grid& grid = RationGrid();
    auto& feed = g::Forms.Load<RecordingFeedWindow>("feed");
    g::frmMain.ChildOnRight = "feed";
    grid.Select(2, 1);
    EXPECT_EQ(feed.Calls, (std::vector<std::string>{"fb 0", "feed 2"}));
    feed.Calls.clear();
    // Down: the row the key left is shown already; the row it reaches is shown next.
    Key(grid, KeyCodeDown);
    EXPECT_EQ(feed.Calls, (std::vector<std::string>{"fb 0", "feed 3"}));
    feed.Calls.clear();
    const std::string typed = "Ha";
    ASSERT_TRUE(grid.EditCell(3, 1, &typed));
    grid.UserEditText("Hay");
    EXPECT_EQ(feed.Calls, (std::vector<std::string>{"name Ha", "name Hay"}));
    grid.CancelEdit();

    // Not while another window holds the right pane.
    g::frmMain.ChildOnRight = "tab";
    feed.Calls.clear();
    grid.Select(1, 1);
    EXPECT_TRUE(feed.Calls.empty());
}

TEST_F(RationWindowTest, RowsOfASheetAreNeverDroppedOnTheRation) {
    UseNumberedRation(2);
    Grid& grid = RationGrid();
    for (const char* buffer : {"tbatchmix\t1\rCorn\t1.000\t1", "tfeeding\t1\rCorn\t1.000\t2"}) {
        SCOPED_TRACE(buffer);
        g::DragBuffer = buffer;
        EXPECT_EQ(grid.UserDragOver(DragOverState, MouseLeft, 0, 0, 0, 2, 1, DropEffectCopy | DropEffectMove),
                  DropEffectNone);
        EXPECT_EQ(grid.MousePointer(), PointerNoDrop);
        EXPECT_EQ(grid.UserDragDrop(MouseLeft, 0, 0, 0, 2, 1, DropEffectCopy), DropEffectNone);
        EXPECT_EQ(g::RationBank.NumberFeeds, 2);
    }
    // Feeds from elsewhere may come: a copy as they enter, a move as they go over.
    g::DragBuffer = "c2\t1\rCorn\t1.000\t1";
    EXPECT_EQ(grid.UserDragOver(DragEnter, MouseLeft, 0, 0, 0, 2, 1, DropEffectCopy | DropEffectMove),
              DropEffectCopy | DropEffectScroll);
    EXPECT_EQ(grid.UserDragOver(DragOverState, MouseLeft, 0, 0, 0, 2, 1, DropEffectCopy | DropEffectMove),
              DropEffectMove | DropEffectScroll);
}

TEST_F(RationWindowTest, ThePasteStaysOffWhileSheetRowsAreInTheClipboard) {
    UseNumberedRation(2);
    RationForm& window = Window();
    g::DragBuffer = "tbatchmix\t1\rCorn\t1.000\t1";
    SetEditButtons({EditCommand::On, EditCommand::On, EditCommand::On, EditCommand::On, EditCommand::On,
                    EditCommand::On});
    window.Activated();
    EXPECT_FALSE(g::frmMain.Menus.Button("paste")->Enabled);
    EXPECT_FALSE(g::frmMain.Menus.Button("undo")->Enabled);
    EXPECT_TRUE(g::frmMain.Menus.Button("cut")->Enabled);
    EXPECT_TRUE(g::frmMain.Menus.Button("delete")->Enabled);
    g::DragBuffer = "r0\t1\rFeed 1\t1.000\t1";
    window.Activated();
    EXPECT_TRUE(g::frmMain.Menus.Button("paste")->Enabled);
}

// ---------------------------------------------------------------------------------------------------
// Two windows open: every accepted change runs the model and redraws the other window.

TEST_F(RationWindowTest, AnAcceptedChangeRecalculatesWithTheModelAndRefreshesTheOtherWindow) {
    UseRation(LactatingCowRation());
    auto& tables = g::Forms.Load<RecordingTablesWindow>("tab");
    Window();
    const DietResult before = g::DietResult;

    // Two more kilograms of corn grain.
    ASSERT_TRUE(Type(RationGrid(), 4, 2, "8.5"));
    ASSERT_EQ(tables.Words, (std::vector<std::string>{"refresh", "resize"}));
    const DietResult seen = tables.ResultsAtRefresh.at(0);
    // What the other window drew from is the model's answer for the ration as it is now: the same
    // feeds run again on their own give the same results.
    FeedBank copy = g::RationBank;
    copy.FBType = "FB";
    copy.ID = 0;
    ASSERT_TRUE(DoCalc(copy));
    EXPECT_EQ(seen.SumOfDryMatter, g::DietResult.SumOfDryMatter);
    EXPECT_EQ(seen.SumOfME, g::DietResult.SumOfME);
    EXPECT_EQ(seen.SumOfMP, g::DietResult.SumOfMP);
    const float cornDryMatter = g::RationBank.Values(4).DryMatter;
    EXPECT_NEAR(seen.SumOfDryMatter - before.SumOfDryMatter, 2 * cornDryMatter * 10, 1) << "grams";
    EXPECT_GT(seen.SumOfME, before.SumOfME);

    // A rename, an insert and a relative intake are accepted changes as well.
    tables.Words.clear();
    ASSERT_TRUE(Type(RationGrid(), 1, 1, "Corn silage, farm"));
    EXPECT_EQ(tables.Words, (std::vector<std::string>{"refresh", "resize"}));
    tables.Words.clear();
    RationGrid().Select(2, 1);
    Key(RationGrid(), KeyCodeInsert);
    EXPECT_EQ(tables.Words, std::vector<std::string>{"refresh"});
    tables.Words.clear();
    ASSERT_TRUE(Type(IntakeGrid(), 0, 0, "90"));
    Window().ApplyRelativeIntake();
    EXPECT_EQ(tables.Words, (std::vector<std::string>{"refresh", "resize"}));
    EXPECT_NEAR(g::DietResult.SumOfDryMatter, 0.9 * seen.SumOfDryMatter, 1);
}

// A typed amount and an Insert in the window each end as their procedure of model/ration_changes.h
// says: the working database holds the ration as it is in memory, the ration and the session are
// marked changed, and the results held and stored are those of the ration as it is now.
TEST_F(RationWindowTest, ATypedAmountAndAnInsertLeaveTheStoredRationTheMarksAndTheResultsAsTheirProcedure) {
    UseRation(LactatingCowRation());
    Window();
    const auto inMemory = [] {
        std::vector<std::string> feeds;
        for (int i = 1; i <= g::RationBank.NumberFeeds; ++i)
            feeds.push_back(g::RationBank.Feeds(i).Name + "|" +
                            std::to_string(g::RationBank.Values(i).WeightFed));
        return feeds;
    };
    const auto stored = [] {
        std::vector<std::string> feeds;
        const std::string id = std::to_string(g::RationBank.ID);
        const std::string database = g::DataFolder + "VKTData.mdb";
        const auto names =
            storetest::Rows(database, "SELECT Name FROM tblFeeds WHERE ParentID = " + id + " ORDER BY rowID");
        const auto amounts = storetest::Rows(
            database, "SELECT WeightFed FROM tblFeeds WHERE ParentID = " + id + " ORDER BY rowID");
        for (size_t i = 0; i < names.size() && i < amounts.size(); ++i)
            feeds.push_back(names[i] + "|" + std::to_string(std::stof(amounts[i])));
        return feeds;
    };
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"typed amount", [this] { ASSERT_TRUE(Type(RationGrid(), 4, 2, "8.5")); }},
        {"insert",
         [this] {
             RationGrid().Select(2, 1);
             Key(RationGrid(), KeyCodeInsert);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g::CurrentSession.SessionChanged = kNo;
        g::RationBank.Changed = kNo;
        const std::vector<std::string> before = stored();
        c.change();
        EXPECT_NE(stored(), before);
        EXPECT_EQ(stored(), inMemory()) << "stored at once";
        EXPECT_EQ(g::RationBank.Changed, kYes);
        EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
        EXPECT_TRUE(HeldResultsAreRation());
        float total = 0;
        for (float amount : Amounts()) total += amount;
        EXPECT_FLOAT_EQ(g::DietResult.SumOfWeightFed, total) << "the results are the ration's as it is now";
        const auto sums =
            storetest::Rows(g::DataFolder + "VKTData.mdb", "SELECT SumOfWeightFed FROM tblCalcSum");
        ASSERT_EQ(sums.size(), 1u);
        EXPECT_FLOAT_EQ(std::stof(sums[0]), total) << "and so are the stored results";
    }
    EXPECT_EQ(g::RationBank.Values(5).WeightFed, 8.5f) << "the typed amount, moved down by the insert";
}

// ---------------------------------------------------------------------------------------------------
// Layout and the pop-up menu

class MeasuringView : public RationView {
public:
    void FormGone() override {}
    RationSurroundings Surroundings() const override { return Around; }
    void GrowMainWindow(int twips) override { Grown.push_back(twips); }
    void FormChanged() override { ++Changes; }
    void ShowStatus(const std::string& text) override { Status = text; }
    RationSurroundings Around;
    std::vector<int> Grown;
    int Changes = 0;
    std::string Status;
};

TEST_F(RationWindowTest, TheFrameSitsBelowTheGridAndTheMainWindowGrowsToHoldIt) {
    UseRation(LactatingCowRation());
    g::CaptionHeight = 300;
    g::HScrollHeight = 255;
    g::VScrollWidth = 255;
    RationForm& window = Window();
    MeasuringView view;
    view.Around.MainInnerHeight = 9000;
    view.Around.ButtonWidth = 900;
    window.View = &view;
    window.PassCmd("resize");
    const RationLayout& at = window.Placed;
    const Grid& grid = window.vsgRation[0];
    const Grid& intake = window.vsgRation[1];

    // The ration grid: its two shown columns, a grid line and a scroll bar wide, down to the frame.
    EXPECT_EQ(at.RationGrid.Left, 0);
    EXPECT_EQ(at.RationGrid.Top, 0);
    EXPECT_EQ(at.RationGrid.Width, grid.ColWidth(1) + grid.ColWidth(2) + 15 + 255);
    EXPECT_EQ(at.RationGrid.Height, 9000 - 300 - at.Frame.Height - 255);
    EXPECT_EQ(at.Frame.Top, at.RationGrid.Bottom());
    EXPECT_EQ(at.Frame.Width, at.RationGrid.Width);
    EXPECT_EQ(at.Window.Width, at.RationGrid.Width);
    EXPECT_EQ(at.Window.Height, 9000 - 255);
    // The relative intake: two rows of its first row's height, the button over its third column.
    EXPECT_EQ(at.IntakeGrid.Left, 50);
    EXPECT_EQ(at.IntakeGrid.Top, 200);
    EXPECT_EQ(at.IntakeGrid.Width, at.Frame.Width - 100);
    EXPECT_EQ(at.IntakeGrid.Height, 2 * intake.RowHeight(0));
    EXPECT_EQ(at.Frame.Height, at.IntakeGrid.Bottom() + 100);
    EXPECT_EQ(intake.ColWidth(2), 900);
    EXPECT_EQ(at.Button.Left, 50 + intake.ColPos(2));
    EXPECT_EQ(at.Button.Width, 900);
    EXPECT_EQ(at.Button.Top, 200 + intake.RowPos(0));
    EXPECT_TRUE(view.Grown.empty());
    EXPECT_GT(view.Changes, 0);

    // Too short a main window grows to hold twice the frame, a caption and a scroll bar.
    view.Around.MainInnerHeight = 1000;
    window.PassCmd("resize");
    const int needed = 2 * at.Frame.Height + 300 + 255;
    EXPECT_EQ(view.Grown, std::vector<int>{needed - 1000});
    EXPECT_EQ(at.Window.Height, needed - 255);

    // A narrow ration grid is widened to the frame, its amount column taking the difference.
    view.Around.MainInnerHeight = 9000;
    view.Around.ButtonWidth = 9000;
    window.PassCmd("resize");
    EXPECT_EQ(at.RationGrid.Width, at.Frame.Width);
    EXPECT_EQ(at.RationGrid.Width, grid.ColWidth(1) + grid.ColWidth(2) + 15 + 255);
    window.View = nullptr;
}

class PopUpRecorder : public MainView {
public:
    void SizeToScreenAndMaximise() override {}
    void FormChanged() override {}
    void FormGone() override {}
    void EndProgram() override {}
    void PopUpMenu(MenuItem& menu, int x, int y) override {
        Shown.push_back({x, y});
        EXPECT_TRUE(menu.Enabled);
    }
    void PrintWindowImage(ChildWindow&) override {}
    bool OpenWebPage(const std::string&) override { return true; }
    void RequestClose() override {}
    std::vector<std::pair<int, int>> Shown;
};

TEST_F(RationWindowTest, ARightClickOnAFeedOpensTheGridMenuWhereTheMouseIs) {
    UseNumberedRation(3);
    PopUpRecorder main;
    g::frmMain.View = &main;
    RationForm& window = Window();
    window.Around.GridLeft = 120;
    window.Around.GridTop = 900;
    Grid& grid = window.vsgRation[0];
    grid.UserMouseDown(MouseRight, 0, 400, 600, 2, 1);
    grid.UserMouseDown(MouseRight, 0, 400, 10, 0, 1);
    EXPECT_EQ(main.Shown, (std::vector<std::pair<int, int>>{{520, 1500}})) << "not on the headings";
    EXPECT_FALSE(g::frmMain.Menus.Item("mnuGridPopUp").Enabled) << "hidden again once closed";
    g::frmMain.View = nullptr;
}

}  // namespace
}  // namespace rationtest
