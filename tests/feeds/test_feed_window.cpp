// The feed window driven through its grids without a display: which record and feed it shows as
// the left pane points it, what an accepted, refused or unchanged edit does to the record, what the
// ration window changes meanwhile that stays, OK with its offer to same-named feeds and its store,
// Cancel and the close question, the arrow keys between the grids, and the print of a ration feed's
// tab beside the window.
#include <cmath>
#include <cstring>

#include "feed_window_test_support.h"
#include "model/model_runs.h"
#include "platform/numbers.h"
#include "records/feed_derivations.h"
#include "shell/feed_list_operations.h"
#include "store_test_support.h"

namespace feedstest {
namespace {

// ---------------------------------------------------------------------------------------------------
// The record and feed shown

TEST_F(FeedFormTest, TheLeftPanePointsTheWindowAtAFeedWhichItRedrawsOrLoads) {
    const int16_t bank = AddRecord("FB", "Forages", {{"Limestone", 0}, {"Grass hay, mid-maturity", 0}});
    struct Case {
        const char* what;
        int16_t set;
        int16_t feed;
        bool reloads;
        int16_t shown;
    };
    const Case cases[] = {
        {"the same feed of the same record", 0, 2, false, 2},
        {"another feed", 0, 3, true, 3},
        {"the same position of another record", bank, 2, true, 2},
        {"0", 0, 0, true, 1},
        {"beyond the last feed", 0, 99, true, 10},
    };
    for (const Case& c : cases) {
        FeedForm& feed = OpenOnRation(2);
        ASSERT_EQ(feed.PassFeedIndx(), 2);
        Grid& tab = feed.vsgFeed[1];
        // A load builds the tab again, which starts on its first value cell.
        tab.Select(3, 3);
        feed.SetPassFBIndx(c.set);
        feed.SetPassFeedIndx(c.feed);
        const FeedBank& record = c.set == 0 ? g::RationBank : g::Feedbanks(c.set);
        EXPECT_EQ(feed.PassFeedIndx(), c.shown) << c.what;
        EXPECT_EQ(feed.LoadedFBIndx(), c.set) << c.what;
        EXPECT_EQ(feed.vsgFeed[0].TextMatrix(1, 0), record.Feeds(c.shown).Name) << c.what;
        EXPECT_EQ(tab.Row() == 3 && tab.Col() == 3, !c.reloads) << c.what;
        EXPECT_EQ(feed.CurrentTabKey, "carb") << c.what;
        feed.OkClick();
        EXPECT_EQ(Shown(), nullptr) << c.what;
    }
    EXPECT_TRUE(ui.Log.empty());
}

TEST_F(FeedFormTest, ARecordWithoutFeedsHandsTheRightPaneBack) {
    const int16_t empty = AddRecord("FB", "Empty", {});
    FeedForm& feed = OpenOnRation(1);
    feed.SetPassFBIndx(empty);
    feed.SetPassFeedIndx(1);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(g::frmMain.ChildOnRight, "tab");

    // The Feed view of a ration without feeds shows the results.
    g::RationBank.ResizeFeeds(0);
    DoCommand(cmdkey::kFeed, -1);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(g::frmMain.ChildOnRight, "tab");
}

TEST_F(FeedFormTest, TheWindowFollowsTheRationAndTheListAndTheRecordOnARefresh) {
    FeedForm& feed = OpenOnRation(1);
    RationGrid().Select(4, 1);
    EXPECT_EQ(feed.PassFeedIndx(), 4);
    EXPECT_EQ(feed.vsgFeed[0].TextMatrix(1, 0), g::RationBank.Feeds(4).Name);

    // A rename in the ration window is shown at once.
    ASSERT_TRUE(Type(RationGrid(), 4, 1, "Rolled corn"));
    EXPECT_EQ(feed.vsgFeed[0].TextMatrix(1, 0), "Rolled corn");

    // The list window of a feedbank takes the selection over; removing the feedbank closes the
    // window at the next refresh, and before it no edit reaches another record.
    const int16_t first = AddRecord("FB", "First", {{"Limestone", 0}});
    const int16_t bank = AddRecord("FB", "Minerals", {{"Limestone", 0}, {"Trace mineral premix", 0}});
    FeedForm& onBank = OpenOnSet(bank, 2);
    EXPECT_EQ(onBank.LoadedFBIndx(), bank);
    EXPECT_EQ(onBank.vsgFeed[0].TextMatrix(1, 0), "Trace mineral premix");
    g::Forms.UnloadKey(winkey::kCopyFeed);
    // An earlier record goes: the window follows its record up the list.
    RemoveFeedbank(first);
    g::Forms.PassCmd(winkey::kFeed, "refresh");
    ASSERT_EQ(Shown(), &onBank);
    EXPECT_EQ(onBank.LoadedFBIndx(), bank - 1);
    RemoveFeedbank(static_cast<int16_t>(bank - 1));
    EXPECT_FALSE(Type(onBank.vsgFeed[1], 1, 2, "5")) << "the record is gone";
    g::Forms.PassCmd(winkey::kFeed, "refresh");
    EXPECT_EQ(Shown(), nullptr);
}

// ---------------------------------------------------------------------------------------------------
// Editing

TEST_F(FeedFormTest, AnAcceptedValueKeepsTheCellsDecimalsAndGoesIntoTheFeedAtOnce) {
    FeedForm& feed = OpenOnRation(5);
    ShowTab(feed, "protein");
    Grid& tab = feed.vsgFeed[1];
    ASSERT_EQ(CountDecimals(tab.TextMatrix(1, 1)), 3);
    g::CurrentSession.SessionChanged = kNo;

    // Enter on the number shown writes nothing.
    ASSERT_TRUE(Type(tab, 1, 1, tab.TextMatrix(1, 1)));
    EXPECT_FALSE(feed.EditsPending());
    EXPECT_EQ(g::RationBank.Feeds(5).Changed, kNo);

    ASSERT_TRUE(Type(tab, 1, 1, "12.3456"));
    EXPECT_EQ(tab.TextMatrix(1, 1), "12.346");
    EXPECT_FLOAT_EQ(g::RationBank.Values(5).CP, 12.346f);
    EXPECT_TRUE(feed.EditsPending());
    EXPECT_EQ(g::RationBank.Feeds(5).Changed, kYes);
    EXPECT_EQ(g::RationBank.Changed, kYes);
    EXPECT_EQ(g::RationBank.FeedChanged, kYes);
    // Nothing is stored or run before OK.
    EXPECT_NE(Stored("CP", g::RationBank.ID)[4], 12.346f);

    // A text that is no number, and one too large, keep the editor open.
    ui.AnswerMsgBox(ui::AnswerOK);
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_FALSE(Type(tab, 1, 1, "twelve"));
    tab.CancelEdit();
    EXPECT_FALSE(Type(tab, 1, 1, "1E+39"));
    tab.CancelEdit();
    EXPECT_EQ(TakeTitles(), (std::vector<std::string>{FeedTitle(0), FeedTitle(1)}));
    EXPECT_FLOAT_EQ(g::RationBank.Values(5).CP, 12.346f);

    // A value checked against the feed's others: Cancel refuses, OK takes the limit.
    const float ndip = g::RationBank.Values(5).NDIP;
    ui.AnswerMsgBox(ui::AnswerCancel);
    EXPECT_FALSE(Type(tab, 4, 2, FormatNumber(ndip + 5, "0.000")));
    tab.CancelEdit();
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_TRUE(Type(tab, 4, 2, FormatNumber(ndip + 5, "0.000")));
    EXPECT_EQ(TakeTitles(), (std::vector<std::string>{FeedTitle(6), FeedTitle(6)}));
    EXPECT_FLOAT_EQ(g::RationBank.Values(5).ADIP, ParseSingle(FormatNumber(ndip, "0.000")));
    feed.CancelClick();
}

TEST_F(FeedFormTest, TheHeaderTakesNamesPricesInTheSessionsUnitsAndTypesFromItsList) {
    g::CurrentSession.Metric = kNo;
    FeedForm& feed = OpenOnRation(4);
    Grid& header = feed.vsgFeed[0];

    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_FALSE(Type(header, 1, 0, ""));
    header.CancelEdit();
    EXPECT_EQ(TakeTitles(), std::vector<std::string>{FeedTitle(2)});

    ASSERT_TRUE(Type(header, 1, 1, "10"));
    EXPECT_EQ(header.TextMatrix(1, 1), "10.00");
    // The status line gives the cell's hint with the price unit of the session.
    EXPECT_FALSE(feed.StatusText.empty());
    EXPECT_EQ(feed.StatusText, FeedCellHint(header, 1, 1));
    EXPECT_EQ(feed.StatusText.back(), ')');
    EXPECT_FLOAT_EQ(g::RationBank.Values(4).UnitPrice, 11.025f);

    // The type cell opens the list of the three type names.
    header.Select(1, 4);
    ASSERT_TRUE(header.EditCell(1, 4));
    EXPECT_EQ(header.ComboList(), feed.TypeNames[0] + "|" + feed.TypeNames[1] + "|" + feed.TypeNames[2]);
    header.UserEditText(feed.TypeNames[1]);
    ASSERT_TRUE(header.CommitEdit());
    EXPECT_EQ(g::RationBank.Values(4).Forage, 100);
    EXPECT_EQ(g::RationBank.Values(4).Concentrate, 0);

    ASSERT_TRUE(Type(header, 1, 0, "Barley, rolled"));
    EXPECT_EQ(g::RationBank.Feeds(4).Name, "Barley, rolled");
    EXPECT_EQ(RationGrid().TextMatrix(4, 1), "Barley, rolled");
    feed.CancelClick();
    EXPECT_EQ(g::RationBank.Feeds(4).Name, "Corn grain, ground");
    EXPECT_EQ(RationGrid().TextMatrix(4, 1), "Corn grain, ground");
}

TEST_F(FeedFormTest, ANameIsTrimmedAsItIsEnteredSoTheWindowShowsWhatIsKept) {
    const int32_t ration = g::RationBank.ID;
    struct Case {
        const char* typed;
        const char* kept;
        bool pending;
    };
    const Case cases[] = {
        // The name there with blanks around it: nothing to write.
        {"  Grass hay, mid-maturity ", "Grass hay, mid-maturity", false},
        {" = ", "=", true},
        {"\xC2\xA0Oat hay, late\xC2\xA0 ", "Oat hay, late", true},
    };
    for (const Case& c : cases) {
        FeedForm& feed = OpenOnRation(3);
        Grid& header = feed.vsgFeed[0];
        ASSERT_TRUE(Type(header, 1, 0, c.typed)) << c.typed;
        EXPECT_EQ(header.TextMatrix(1, 0), c.kept);
        EXPECT_EQ(g::RationBank.Feeds(3).Name, c.kept);
        EXPECT_EQ(feed.EditsPending(), c.pending) << c.typed;
        feed.OkClick();
        EXPECT_TRUE(ui.Log.empty());
        EXPECT_EQ(StoredNames(ration)[2], c.kept);
    }
}

TEST_F(FeedFormTest, ANameTypedIsShownInTheRationGridAndGoesWithAnEscape) {
    FeedForm& feed = OpenOnRation(3);
    Grid& header = feed.vsgFeed[0];
    header.Select(1, 0);
    ASSERT_TRUE(header.EditCell(1, 0));
    header.UserEditText("Oat hay");
    EXPECT_EQ(RationGrid().TextMatrix(3, 1), "Oat hay");
    int key = KeyCodeEscape;
    ASSERT_EQ(header.EditKeyDown(key, 0), Grid::EditKeyAction::Cancel);
    header.CancelEdit();
    header.EditKeyUp(KeyCodeEscape, 0);
    EXPECT_EQ(RationGrid().TextMatrix(3, 1), "Grass hay, mid-maturity");
    EXPECT_FALSE(feed.EditsPending());

    // A name typed for the row after the last feed, given up, is not taken by the next new feed.
    FeedForm& last = OpenOnRation(10);
    last.vsgFeed[0].Select(1, 0);
    ASSERT_TRUE(last.vsgFeed[0].EditCell(1, 0));
    g::Forms.Find<RationForm>("ration")->PassFeedName(11, "Kept too long");
    last.vsgFeed[0].CancelEdit();
    g::Forms.PassCmd("ration", "refresh");
    g::Forms.PassCmd("ration", "addnew");
    EXPECT_NE(g::RationBank.Feeds(11).Name, "Kept too long");
    last.CancelClick();
}

TEST_F(FeedFormTest, AValueBeforeANewFeedsNameAsksForTheNameAndTheNameAddsTheFeed) {
    FeedForm& feed = OpenOnRation(10);
    // The feed shown has gone from the record before the window heard of it.
    g::RationBank.ResizeFeeds(9);
    feed.ShowTypedName("");
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_FALSE(Type(feed.vsgFeed[1], 1, 2, "40"));
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Title, "");
    EXPECT_EQ(ui.Log[0].Style & ui::MsgInformation, ui::MsgInformation);
    ui.Log.clear();
    EXPECT_EQ(feed.vsgFeed[0].Row(), 1);
    EXPECT_EQ(feed.vsgFeed[0].Col(), 0);

    ASSERT_TRUE(Type(feed.vsgFeed[0], 1, 0, "Barley, rolled"));
    ASSERT_EQ(g::RationBank.NumberFeeds, 10);
    EXPECT_EQ(g::RationBank.Feeds(10).Name, "Barley, rolled");
    feed.OkClick();
}

TEST_F(FeedFormTest, AnIngredientMixFeedAsksFirstAndCancelWritesNothing) {
    FeedForm& feed = OpenOnRation(9);
    g::RationBank.Feeds(9).IsIngredientMix = kYes;
    feed.SetPassFeedIndx(9);
    ShowTab(feed, "protein");
    Grid& tab = feed.vsgFeed[1];
    const FeedBank before = g::RationBank;
    const std::string shown = tab.TextMatrix(1, 1);

    ui.AnswerMsgBox(ui::AnswerCancel);
    EXPECT_TRUE(Type(tab, 1, 1, "30"));
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Title, FeedTitle(17));
    EXPECT_EQ(ui.Log[0].Style, ui::MsgOKCancel | ui::MsgDefaultButton2);
    ui.Log.clear();
    EXPECT_EQ(tab.TextMatrix(1, 1), shown);
    EXPECT_FALSE(feed.EditsPending());
    EXPECT_EQ(g::RationBank.Feeds(9).Changed, before.Feeds(9).Changed);
    EXPECT_EQ(g::RationBank.FeedChanged, before.FeedChanged);
    EXPECT_EQ(g::RationBank.Values(9).CP, before.Values(9).CP);

    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_TRUE(Type(tab, 1, 1, "30"));
    ui.Log.clear();
    EXPECT_FLOAT_EQ(g::RationBank.Values(9).CP, 30);
    feed.CancelClick();
}

TEST_F(FeedFormTest, ALipolysisRateTypedForAnIngredientMixFeedIsRefusedWithAWordWhileItsMixIsThere) {
    // Feed 10 stands for an ingredient mix of the ration, of limestone and soybean meal.
    rationtest::OnlyIngredientMix(g::RationBank.Feeds(10).Name, g::RationBank.ID);
    FeedForm& feed = OpenOnRation(10);
    g::RationBank.Feeds(10).IsIngredientMix = kYes;
    feed.SetPassFeedIndx(10);
    ShowTab(feed, "fat");
    const FeedBank before = g::RationBank;
    ASSERT_NE(before.Values(10).LipolysisRate, 12.0f);

    // Its mix decides the feed's lipolysis: no offer to edit it all the same, but a word why the
    // rate typed is not kept; the feed stays as it was, and the cell shows it.
    ui.AnswerMsgBox(ui::AnswerOK);
    ASSERT_TRUE(Type(feed.vsgFeed[1], 1, 5, "12"));
    ASSERT_EQ(ui.Log.size(), 1u);
    const MessageText word = DictionaryMessages({0, 11, kFeedLaterMessages})(18);
    EXPECT_EQ(ui.Log[0].Prompt, word.Msg);
    EXPECT_EQ(ui.Log[0].Title, word.Title);
    EXPECT_EQ(ui.Log[0].Style, ui::MsgExclamation);
    ui.Log.clear();
    EXPECT_EQ(g::RationBank.Feeds(10), before.Feeds(10));
    EXPECT_EQ(std::memcmp(&g::RationBank.Values(10), &before.Values(10), sizeof(FeedValues)), 0);
    EXPECT_FALSE(feed.EditsPending());
    EXPECT_EQ(g::RationBank.Changed, before.Changed);
    EXPECT_EQ(g::RationBank.FeedChanged, before.FeedChanged);
    EXPECT_EQ(feed.vsgFeed[1].TextMatrix(1, 5), FormatNumber(before.Values(10).LipolysisRate, "0.000"));

    // Without its mix the feed takes the rate typed, once the user chose to edit it all the same,
    // and the edit is pending.
    g::IngMixBanks.Clear();
    ui.AnswerMsgBox(ui::AnswerOK);
    ASSERT_TRUE(Type(feed.vsgFeed[1], 1, 5, "12"));
    EXPECT_EQ(TakeTitles(), std::vector<std::string>{FeedTitle(17)});
    EXPECT_FLOAT_EQ(g::RationBank.Values(10).LipolysisRate, 12);
    EXPECT_TRUE(feed.EditsPending());
    EXPECT_EQ(g::RationBank.Feeds(10).Changed, kYes);
    feed.CancelClick();
    EXPECT_FLOAT_EQ(g::RationBank.Values(10).LipolysisRate, before.Values(10).LipolysisRate);
}

// ---------------------------------------------------------------------------------------------------
// What the ration window changes meanwhile

TEST_F(FeedFormTest, AmountsTypedInTheRationStayThroughAnEditAndItsCancel) {
    const int32_t ration = g::RationBank.ID;
    const float cp = g::RationBank.Values(1).CP;
    FeedForm& feed = OpenOnRation(1);
    ASSERT_TRUE(Type(RationGrid(), 2, 2, "12"));
    RationGrid().Select(1, 1);
    ASSERT_EQ(feed.PassFeedIndx(), 1);
    ShowTab(feed, "protein");
    ASSERT_TRUE(Type(feed.vsgFeed[1], 1, 1, "9.5"));
    EXPECT_FLOAT_EQ(g::RationBank.Values(2).WeightFed, 12);
    // The feed edited itself gets a new amount after the edit.
    ASSERT_TRUE(Type(RationGrid(), 1, 2, "18"));
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).CP, 9.5f);

    feed.CancelClick();
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(g::frmMain.ChildOnRight, "tab");
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).CP, cp);
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).WeightFed, 18);
    EXPECT_FLOAT_EQ(g::RationBank.Values(2).WeightFed, 12);
    EXPECT_FLOAT_EQ(Stored("CP", ration)[0], cp);
    EXPECT_FLOAT_EQ(Stored("WeightFed", ration)[0], 18);
    EXPECT_FLOAT_EQ(Stored("WeightFed", ration)[1], 12);
}

// ---------------------------------------------------------------------------------------------------
// OK, Cancel and the close

TEST_F(FeedFormTest, OkRunsTheRationOffersTheFeedToSameNamedFeedsAndStoresIt) {
    const int16_t bank = AddRecord("FB", "Proteins", {{"Limestone", 0}, {"Soybean meal, 48% CP", 0}});
    const float shareBefore = g::DietResult.RationCP;
    FeedForm& feed = OpenOnRation(5);
    ShowTab(feed, "protein");
    ASSERT_TRUE(Type(feed.vsgFeed[1], 1, 1, "60"));
    g::CurrentSession.SessionChanged = kNo;

    // No to the offer: the ration alone takes the new value.
    ui.AnswerMsgBox(ui::AnswerNo);
    feed.OkClick();
    EXPECT_EQ(ui.Log.size(), 1u);
    ui.Log.clear();
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_GT(g::DietResult.RationCP, shareBefore);
    EXPECT_FLOAT_EQ(Stored("CP", g::RationBank.ID)[4], 60);
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
    EXPECT_NE(g::Feedbanks(bank).Values(2).CP, 60);

    // Yes: the check-list window offers the feedbank's feed of that name, and takes the value there.
    FeedForm& again = OpenOnRation(5);
    ShowTab(again, "protein");
    ASSERT_TRUE(Type(again.vsgFeed[1], 1, 1, "61"));
    g::Forms.Host = &host;
    std::vector<std::string> offered;
    host.User = [&](SelectForm& form) {
        Grid& grid = form.vsgSelect;
        for (int r = 0; r < grid.Rows(); ++r)
            if (!grid.RowHidden(r)) offered.push_back(grid.TextMatrix(r, 0));
        // The ration's row, the ingredient mixes' rows, then the feedbanks'.
        const int row = g::IngMixBanks.Count() + bank;
        grid.UserMouseDown(MouseLeft, 0, 10, 10, row, 0);
        grid.UserMouseUp(MouseLeft, 0, 10, 10);
        // Taking the values leaves no row, and the window closes.
        form.RemoveClick();
    };
    ui.AnswerMsgBox(ui::AnswerYes);
    again.OkClick();
    ui.Log.clear();
    EXPECT_EQ(offered, std::vector<std::string>{"Proteins"});
    EXPECT_FLOAT_EQ(g::Feedbanks(bank).Values(2).CP, 61);
    EXPECT_FLOAT_EQ(Stored("CP", g::Feedbanks(bank).ID)[1], 61);
    EXPECT_FLOAT_EQ(Stored("CP", g::RationBank.ID)[4], 61);
}

TEST_F(FeedFormTest, OkOrCancelWithoutAnEditClosesWithoutRunningOrStoring) {
    const int runs = ModelRunCount();
    FeedForm& feed = OpenOnRation(2);
    // The window has no use for the edit commands.
    feed.Activated();
    for (const char* command : {"undo", "redo", "cut", "copy", "paste", "delete"})
        EXPECT_FALSE(g::frmMain.Menus.Button(command)->Enabled) << command;
    feed.OkClick();
    EXPECT_EQ(Shown(), nullptr);
    FeedForm& again = OpenOnRation(2);
    again.CancelClick();
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(ModelRunCount(), runs);
    EXPECT_EQ(g::CurrentSession.SessionChanged, kNo);
}

TEST_F(FeedFormTest, TheCloseAsksAboutEditsAndItsCancelKeepsTheWindowAndThem) {
    const int32_t ration = g::RationBank.ID;
    const float cp = g::RationBank.Values(3).CP;
    FeedForm& feed = OpenOnRation(3);
    ShowTab(feed, "protein");
    ASSERT_TRUE(Type(feed.vsgFeed[1], 1, 1, "14"));

    ui.AnswerMsgBox(ui::AnswerCancel);
    EXPECT_FALSE(g::Forms.Unload(feed, CloseReason::CloseBox));
    ASSERT_EQ(Shown(), &feed);
    EXPECT_TRUE(feed.EditsPending());
    EXPECT_FLOAT_EQ(g::RationBank.Values(3).CP, 14);
    EXPECT_EQ(TakeTitles(), std::vector<std::string>{FeedTitle(16)});

    // The dispatcher stops when the window stays.
    ui.AnswerMsgBox(ui::AnswerCancel);
    DoCommand(cmdkey::kReports, -1);
    EXPECT_EQ(Shown(), &feed);
    ui.Log.clear();

    ui.AnswerMsgBox(ui::AnswerNo);
    EXPECT_TRUE(g::Forms.Unload(feed, CloseReason::CloseBox));
    ui.Log.clear();
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(g::frmMain.ChildOnRight, "tab");
    EXPECT_FLOAT_EQ(g::RationBank.Values(3).CP, cp);
    EXPECT_FLOAT_EQ(Stored("CP", ration)[2], cp);

    FeedForm& again = OpenOnRation(3);
    ShowTab(again, "protein");
    ASSERT_TRUE(Type(again.vsgFeed[1], 1, 1, "15"));
    ui.AnswerMsgBox(ui::AnswerYes);
    EXPECT_TRUE(g::Forms.Unload(again, CloseReason::CloseBox));
    ui.Log.clear();
    EXPECT_FLOAT_EQ(Stored("CP", ration)[2], 15);
}

TEST_F(FeedFormTest, AStoreThatFailsAtOkKeepsTheWindowAndItsEdits) {
    const float cp = g::RationBank.Values(3).CP;
    FeedForm& feed = OpenOnRation(3);
    ShowTab(feed, "protein");
    ASSERT_TRUE(Type(feed.vsgFeed[1], 1, 1, "14"));
    storetest::Sql(g::DataFolder + "VKTData.mdb", "DROP TABLE tblFeeds");
    // Boxes of errors get their OK.
    ui.OnUnanswered = nullptr;
    feed.OkClick();
    ASSERT_FALSE(ui.Log.empty());
    EXPECT_EQ(ui.Log.back().Style & ui::MsgCritical, ui::MsgCritical);
    EXPECT_EQ(ui.Log.back().Title, feed.Caption());
    EXPECT_NE(ui.Log.back().Prompt.find(" - "), std::string::npos) << ui.Log.back().Prompt;
    ui.Log.clear();
    ASSERT_EQ(Shown(), &feed);
    EXPECT_TRUE(feed.EditsPending());
    EXPECT_FLOAT_EQ(g::RationBank.Values(3).CP, 14);
    // Its close asks again; No takes the edit back in memory, whatever the store does.
    ui.AnswerMsgBox(ui::AnswerNo);
    g::Forms.Unload(feed, CloseReason::Code);
    ASSERT_FALSE(ui.Log.empty());
    EXPECT_EQ(ui.Log[0].Title, FeedTitle(16));
    ui.Log.clear();
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_FLOAT_EQ(g::RationBank.Values(3).CP, cp);
}

// ---------------------------------------------------------------------------------------------------
// Keys and printing

TEST_F(FeedFormTest, ArrowKeysAtTheLastCellWrapToTheOtherGrid) {
    FeedForm& feed = OpenOnRation(1);
    Grid& header = feed.vsgFeed[0];
    Grid& tab = feed.vsgFeed[1];
    header.Select(1, 4);
    Key(header, KeyCodeRight);
    Key(header, KeyCodeRight);
    EXPECT_EQ(tab.Row(), 1);
    EXPECT_EQ(tab.Col(), tab.FixedCols());
    EXPECT_EQ(header.Col(), 4);

    tab.Select(tab.Rows() - 1, tab.Cols() - 1);
    Key(tab, KeyCodeDown);
    Key(tab, KeyCodeDown);
    EXPECT_EQ(header.Row(), 1);
    EXPECT_EQ(header.Col(), 0);
    EXPECT_EQ(tab.Row(), tab.Rows() - 1);
    feed.CancelClick();
}

TEST_F(FeedFormTest, PrintingARationFeedsTabLeavesTheWindowAsItWas) {
    const int16_t bank = AddRecord("FB", "Minerals", {{"Limestone", 0}, {"Trace mineral premix", 0}});
    FeedForm& feed = OpenOnSet(bank, 2);
    ASSERT_TRUE(Type(feed.vsgFeed[1], 7, 2, "3"));
    const std::string headerText = feed.vsgFeed[0].TabText(true);
    const std::string tabText = feed.vsgFeed[1].TabText(true);
    const FeedValues shown = feed.WorkValues;

    Grid header, tab;
    header.SetTag("print");
    tab.SetTag("print");
    g::Prefs.SetRptFontName(g::Prefs.FontName() == "Courier New" ? "Arial" : "Courier New");
    FeedTypeNames names;
    DrawFeedTabForPrint(header, tab, "fat", 3, names);
    EXPECT_EQ(header.TextMatrix(1, 0), g::RationBank.Feeds(3).Name);
    EXPECT_EQ(tab.Rows(), 17);
    EXPECT_EQ(tab.Font().Name, g::Prefs.RptFontName());
    EXPECT_NE(feed.vsgFeed[1].Font().Name, g::Prefs.RptFontName());
    EXPECT_EQ(names[0], feed.TypeNames[0]);
    EXPECT_THROW(DrawFeedTabForPrint(header, tab, "fat", 11, names), RunTimeError);

    EXPECT_EQ(feed.vsgFeed[0].TabText(true), headerText);
    EXPECT_EQ(feed.vsgFeed[1].TabText(true), tabText);
    EXPECT_EQ(feed.CurrentTabKey, "carb");
    EXPECT_EQ(feed.LoadedFBIndx(), bank);
    EXPECT_EQ(feed.PassFeedIndx(), 2);
    EXPECT_TRUE(feed.EditsPending());
    EXPECT_EQ(feed.WorkValues.Ash, shown.Ash);
    feed.CancelClick();
    EXPECT_NE(g::Feedbanks(bank).Values(2).Ash, 3.0f);
}

}  // namespace
}  // namespace feedstest
