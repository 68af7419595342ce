// The offers to same-named feeds when edits are kept (the feed tables' OK and a save's question,
// the feed window's OK, the optimiser's Cancel keeping a price), with the real forms, dispatcher,
// optimiser, check-lists, feedbank and session writers and store. A feed whose typed edits have not
// yet been offered waits: a spread passes over it and copies nothing over it, and its record stays
// marked, until its own offer has been put to the user, found no feed of its name, or met the edits
// of a waiting feed (the spread of each passed over the other); from then on it takes later offers
// like any feed. Each offer names the record its values come from. The files a save writes are read
// back.
#include <string>
#include <vector>

#include "dialogs/dialog_form.h"
#include "dialogs/ingredient_mixing.h"
#include "dialogs/optimiser_grids.h"
#include "exit_test_support.h"

namespace feedstest {
namespace {

class SameNamedOffersTest : public ExitTestWithDialog {
protected:
    // File > New > Feedbank of that name, ration feeds 1 and 2 dragged into it.
    int16_t NewFeedbankOfTwoRationFeeds(const std::string& name) {
        ui.AnswerText(name);
        DoCommand(cmdkey::kNewFeedbank, -1);
        const int16_t k = static_cast<int16_t>(g::Feedbanks.UBound());
        EXPECT_EQ(g::Feedbanks(k).Name, name);
        DropRationFeeds(k, {1, 2});
        EXPECT_EQ(g::Feedbanks(k).NumberFeeds, 2);
        return k;
    }
    // Action > Optimize, Ingredients tab: the price of ration feed 1 typed, then Cancel, which keeps
    // it.
    void KeepPriceByOptimiserCancel(const std::string& price) {
        DoCommand(cmdkey::kOptimiser, -1);
        DialogForm* dialog = g::Forms.Find<DialogForm>(winkey::kDialog);
        ASSERT_NE(dialog, nullptr);
        for (size_t i = 0; i < dialog->Tabs.size(); ++i)
            if (dialog->Tabs[i].Key == optab::kIngredients) dialog->TabClick(static_cast<int>(i + 1));
        const float before = g::RationBank.Values(1).UnitPrice;
        EXPECT_TRUE(Type(dialog->vsgDialog[0], 1, 1, price));
        dialog->ButtonClick(DialogClick::Cancel);
        EXPECT_EQ(g::Forms.Find<DialogForm>(winkey::kDialog), nullptr);
        EXPECT_NE(g::RationBank.Values(1).UnitPrice, before) << "the price stays";
        EXPECT_EQ(g::RationBank.FeedChanged, kYes) << "and waits to be offered";
        EXPECT_EQ(g::RationBank.Feeds(1).Changed, kYes);
        EXPECT_TRUE(g::RationBank.Feeds(1).OfferWaiting);
    }
    // View > Feed Tables on that set (0 the ration, k Feedbanks(k)): CP typed for its feed `feed`,
    // without OK.
    TablesForm& TypeCpInFeedTables(int16_t set, int feed, const std::string& cp) {
        TablesForm& tables = ShowFeedTablesOn(set);
        Grid& table = tables.vsgTab[1];
        EXPECT_TRUE(Type(table, feed, CpColumnOf(table), cp));
        EXPECT_FLOAT_EQ(Set(set).Values(feed).CP, std::stof(cp));
        return tables;
    }
    static const FeedBank& Set(int16_t set) { return set == 0 ? g::RationBank : g::Feedbanks(set); }
    // Whether the feed's typed edits still wait for their own offer, and its record with it (the
    // records here have one feed edited at a time).
    static void ExpectWaiting(int16_t set, int feed, bool waiting, const std::string& what) {
        EXPECT_EQ(Set(set).Feeds(feed).OfferWaiting, waiting) << what;
        EXPECT_EQ(Set(set).FeedChanged, waiting ? kYes : kNo) << what;
    }
    static std::string SessionFeedbankQuestion(const std::string& name) {
        return g::FormMessages(34) + " " + name + "?";
    }
    FeedBank SessionRation() { return SavedFeeds(File("Herd.ssn"), "[Ration]", "RA"); }
    FeedBank FeedbankFile(const std::string& name) { return SavedFeeds(File(name), "", "FB"); }
    // File > Save As > Feedbank, the item of Feedbanks(k).
    static void SaveFeedbankFromMenu(int16_t k) {
        for (MenuItem* item : g::frmMain.Menus.Array("mnuSaveFB")) {
            if (item->Caption != g::Feedbanks(k).Name) continue;
            g::frmMain.MenuClick(*item);
            return;
        }
        ADD_FAILURE() << "no save item for " << g::Feedbanks(k).Name;
    }
};

// What else holds the two feeds when the feedbank is saved, whether the optimiser kept a price,
// and whether the feedbank's offer reaches the ration's feed.
struct OfferCase {
    const char* name;
    bool priceKept;       // the ration's feed 1 has a price of its own still to be offered
    bool mixToo;          // a mix holds ration feeds 1 and 2 as well
    bool feedbankOffers;  // the feedbank's offer comes, and its Yes reaches the ration
};

void PrintTo(const OfferCase& c, std::ostream* os) {
    *os << c.name;
}

class AFeedbankSavedWithTablesEdits : public SameNamedOffersTest,
                                      public ::testing::WithParamInterface<OfferCase> {};

TEST_P(AFeedbankSavedWithTablesEdits, KeepsTheTypedValueAndEachOfferNamesItsRecord) {
    const OfferCase& c = GetParam();
    const int16_t bank = NewFeedbankOfTwoRationFeeds("Bank1");
    const int16_t mix = c.mixToo ? NewMix("MixZ") : 0;
    if (c.mixToo) DropTwoRationFeeds(mix);
    const float amount = g::RationBank.Values(1).WeightFed;
    const float maximum = g::RationBank.Values(1).MaxAmt;
    const float cp = g::RationBank.Values(1).CP;
    const float price = g::RationBank.Values(1).UnitPrice;
    ASSERT_EQ(g::Feedbanks(bank).Values(1).UnitPrice, price);
    if (c.priceKept) KeepPriceByOptimiserCancel("291");
    TablesForm& tables = TypeCpInFeedTables(bank, 1, "42.37");
    const std::string tablesQuestion = tables.Messages(16).Msg;
    ui.Log.clear();

    // Yes to the tables' question and to every offer.
    std::vector<std::string> asked = {tablesQuestion};
    // The ration's offer comes only where it has a feed to go to: the feedbank's waits for its own.
    if (c.priceKept && c.mixToo) asked.push_back(SameNamedOffer(RationRecord()));
    if (c.feedbankOffers) asked.push_back(SameNamedOffer("feedbank Bank1"));
    for (size_t i = 0; i < asked.size(); ++i) ui.AnswerMsgBox(ui::AnswerYes);
    ui.AnswerText(File("Bank1.fdb"));
    SaveFeedbankFromMenu(bank);

    EXPECT_EQ(TakePrompts(), asked);
    EXPECT_FALSE(tables.ViewEdited());
    ASSERT_TRUE(g::FileSystem.FileExists(File("Bank1.fdb")));
    EXPECT_FLOAT_EQ(FeedbankFile("Bank1.fdb").Values(1).CP, 42.37f) << "the file keeps the typed CP";
    EXPECT_FLOAT_EQ(g::Feedbanks(bank).Values(1).CP, 42.37f) << "and so does memory";
    // The feedbank's offer took the typed CP, and its price, to every same-named feed, each keeping
    // what it keeps; a price the optimiser kept that was never offered stays, with the feed's CP.
    const float rationCp = c.feedbankOffers ? 42.37f : cp;
    const float rationPrice = c.priceKept && !c.feedbankOffers ? 291.0f : price;
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).CP, rationCp);
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).UnitPrice, rationPrice);
    EXPECT_FLOAT_EQ(Stored("CP", g::RationBank.ID).front(), rationCp) << "the ration as stored";
    EXPECT_FLOAT_EQ(Stored("UnitPrice", g::RationBank.ID).front(), rationPrice);
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).WeightFed, amount);
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).MaxAmt, maximum);
    if (c.mixToo) {
        EXPECT_FLOAT_EQ(g::Feedbanks(mix).Values(1).CP, 42.37f);
    }
    // Both feeds had their offers, or their edits met: neither waits any more.
    ExpectWaiting(bank, 1, false, "the feedbank's feed");
    ExpectWaiting(0, 1, false, "the ration's feed");

    // File > Save: the session's file holds what memory holds.
    SaveSession("Herd.ssn");
    EXPECT_FLOAT_EQ(SessionRation().Values(1).UnitPrice, rationPrice);
    EXPECT_FLOAT_EQ(SessionRation().Values(1).CP, rationCp);
}

const OfferCase kOfferCases[] = {
    // The price kept by the optimiser's Cancel and the CP typed in the tables meet: no offer comes,
    // and each feed keeps its own value.
    {"PriceKeptByTheOptimiser", true, false, false},
    // The ration's offer goes to the mix, passing over the feedbank's feed; then the feedbank's goes
    // to the ration and the mix: two offers, told apart by the record each names.
    {"PriceKeptAndAMixHoldingTheFeeds", true, true, true},
    // Nothing else waits: the feedbank's one offer copies as it always did.
    {"NothingElseWaiting", false, false, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, AFeedbankSavedWithTablesEdits, ::testing::ValuesIn(kOfferCases),
                         [](const auto& info) { return std::string(info.param.name); });

// CP typed for the ration's feed 1 and for the feedbank's feed of that name in one visit of the
// feed tables, then OK: the ration's spread passes over the feedbank's waiting feed, whose spread
// then passes over the ration's: the two edits meet, so no offer comes, each keeps its own value, in
// memory and in its file, and neither waits any more.
TEST_F(SameNamedOffersTest, SameNamedFeedsTypedInOneTablesVisitKeepTheirOwnValues) {
    const int16_t bank = NewFeedbankOfTwoRationFeeds("Bank1");
    TypeCpInFeedTables(0, 1, "30");
    TablesForm& tables = TypeCpInFeedTables(bank, 1, "40");
    ui.Log.clear();

    tables.ButtonClick(0);

    EXPECT_EQ(TakePrompts(), std::vector<std::string>{}) << "no offer comes";
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).CP, 30);
    EXPECT_FLOAT_EQ(g::Feedbanks(bank).Values(1).CP, 40);
    EXPECT_FLOAT_EQ(Stored("CP", g::RationBank.ID).front(), 30);
    EXPECT_FLOAT_EQ(Stored("CP", g::Feedbanks(bank).ID).front(), 40);
    ExpectWaiting(0, 1, false, "the ration's feed");
    ExpectWaiting(bank, 1, false, "the feedbank's feed");

    ui.AnswerText(File("Bank1.fdb"));
    SaveFeedbankFromMenu(bank);
    SaveSession("Herd.ssn");
    EXPECT_FLOAT_EQ(FeedbankFile("Bank1.fdb").Values(1).CP, 40);
    EXPECT_FLOAT_EQ(SessionRation().Values(1).CP, 30);
}

// A price kept by the optimiser's Cancel, then CP typed in the feed window on the feedbank's feed of
// that name and OK: the ration's feed waits, so no offer comes and the feedbank's feed waits too.
// The feed tables then change the ration's feed 2 and OK: the ration's spread passes over the
// feedbank's waiting feed 1, which had passed over the ration's, so the two meet and neither is
// copied; the one offer takes feed 2 to the feedbank, and the exit's save writes feed 1's CP as
// typed.
TEST_F(SameNamedOffersTest, AValueWaitingForItsOwnOfferIsNotCopiedOverByALaterOffer) {
    const int16_t bank = NewFeedbankOfTwoRationFeeds("Bank1");
    const float rationCp = g::RationBank.Values(1).CP;
    KeepPriceByOptimiserCancel("291");
    FeedForm& feed = OpenOnSet(bank, 1);
    ShowTab(feed, "protein");
    ASSERT_TRUE(Type(feed.vsgFeed[1], 1, 1, "42.4"));
    ui.Log.clear();
    feed.OkClick();
    EXPECT_EQ(TakePrompts(), std::vector<std::string>{}) << "the ration's feed waits: no offer";
    ExpectWaiting(bank, 1, true, "the feedbank's feed after the feed window's OK");
    ui.AnswerText(File("Bank1.fdb"));
    SaveFeedbankFromMenu(bank);
    EXPECT_FLOAT_EQ(FeedbankFile("Bank1.fdb").Values(1).CP, 42.4f);

    TablesForm& tables = TypeCpInFeedTables(0, 2, "19");
    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerYes);
    tables.ButtonClick(0);
    EXPECT_EQ(TakePrompts(), std::vector<std::string>{SameNamedOffer(RationRecord())});
    EXPECT_FLOAT_EQ(g::Feedbanks(bank).Values(2).CP, 19) << "the offered feed";
    EXPECT_FLOAT_EQ(g::Feedbanks(bank).Values(1).CP, 42.4f) << "the waiting feed";
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).CP, rationCp);
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).UnitPrice, 291);
    EXPECT_EQ(g::RationBank.Feeds(2).Changed, kNo) << "feed 2 had its offer";
    EXPECT_EQ(g::RationBank.Feeds(1).Changed, kNo) << "feed 1's offer counts as done";
    ExpectWaiting(0, 1, false, "the ration's feed 1");
    ExpectWaiting(bank, 1, false, "the feedbank's feed 1");

    // File > Exit, Yes to every save.
    ui.AnswerMsgBox(ui::AnswerYes);  // exit
    ui.AnswerMsgBox(ui::AnswerYes);  // the session's
    ui.AnswerText(File("Herd.ssn"));
    ui.AnswerMsgBox(ui::AnswerYes);  // the session's feedbank's
    ui.AnswerText(File("Bank1.fdb"));
    EXPECT_EQ(Exit(), UnloadAnswer::Close);
    EXPECT_EQ(TakePrompts(), (std::vector<std::string>{ExitQuestion(), SessionQuestion(),
                                                       SessionFeedbankQuestion("Bank1")}));
    const FeedBank saved = FeedbankFile("Bank1.fdb");
    EXPECT_FLOAT_EQ(saved.Values(1).CP, 42.4f);
    EXPECT_FLOAT_EQ(saved.Values(2).CP, 19);
    const FeedBank ration = SessionRation();
    EXPECT_FLOAT_EQ(ration.Values(1).CP, rationCp);
    EXPECT_FLOAT_EQ(ration.Values(1).UnitPrice, 291);
    EXPECT_FLOAT_EQ(ration.Values(2).CP, 19);
}

// Edits that met leave no wait behind: CP 30 for the ration's corn silage and 40 for Bank1's in one
// visit of the tables, OK; then Bank2 made of the same two feeds, 50 for its corn silage, OK: its
// offer comes, and No to it leaves the three values; then 35 for the ration's, OK: its offer comes,
// and Yes takes 35 to both feedbanks, in memory and in the working database.
TEST_F(SameNamedOffersTest, EditsThatMetLeaveTheLaterOffersOfTheirNameComing) {
    const int16_t bank1 = NewFeedbankOfTwoRationFeeds("Bank1");
    TypeCpInFeedTables(0, 1, "30");
    TypeCpInFeedTables(bank1, 1, "40").ButtonClick(0);
    EXPECT_EQ(TakePrompts(), std::vector<std::string>{}) << "the two edits met";

    const int16_t bank2 = NewFeedbankOfTwoRationFeeds("Bank2");
    TablesForm& second = TypeCpInFeedTables(bank2, 1, "50");
    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerNo);  // every same-named feed?
    ui.AnswerMsgBox(ui::AnswerNo);  // this feed?
    second.ButtonClick(0);
    const std::vector<std::string> asked = TakePrompts();
    ASSERT_EQ(asked.size(), 2u) << "Bank2's offer comes";
    EXPECT_EQ(asked[0], SameNamedOffer("feedbank Bank2"));
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).CP, 30);
    EXPECT_FLOAT_EQ(g::Feedbanks(bank1).Values(1).CP, 40);
    EXPECT_FLOAT_EQ(g::Feedbanks(bank2).Values(1).CP, 50);
    ExpectWaiting(bank2, 1, false, "Bank2's offer was put");

    TablesForm& third = TypeCpInFeedTables(0, 1, "35");
    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerYes);
    third.ButtonClick(0);
    EXPECT_EQ(TakePrompts(), std::vector<std::string>{SameNamedOffer(RationRecord())});
    for (const int16_t bank : {bank1, bank2}) {
        EXPECT_FLOAT_EQ(g::Feedbanks(bank).Values(1).CP, 35) << g::Feedbanks(bank).Name;
        EXPECT_FLOAT_EQ(Stored("CP", g::Feedbanks(bank).ID).front(), 35) << g::Feedbanks(bank).Name;
    }
    ExpectWaiting(0, 1, false, "the ration's offer was put");
}

// A feedbank holding the ration's corn silage twice, with another feed between them that the tables
// delete before the ration's corn silage is typed and kept: the feedbank's rows are stored after the
// spread, so its stored rows still hold the deleted feed. Yes to the offer reaches both corn
// silages, each once; one with edits of its own waiting keeps them, and the other still takes the
// values, whose offer then ends the edited feed's wait.
struct TwiceHeldCase {
    const char* name;
    bool firstWaits;  // Bank6's first corn silage has a CP typed in the same visit
};

void PrintTo(const TwiceHeldCase& c, std::ostream* os) {
    *os << c.name;
}

class AFeedHeldTwiceBehindADelete : public SameNamedOffersTest,
                                    public ::testing::WithParamInterface<TwiceHeldCase> {};

TEST_P(AFeedHeldTwiceBehindADelete, TakesTheOfferInBothPlaces) {
    const TwiceHeldCase& c = GetParam();
    ui.AnswerText("Bank6");
    DoCommand(cmdkey::kNewFeedbank, -1);
    const int16_t bank = static_cast<int16_t>(g::Feedbanks.UBound());
    for (const int feed : {1, 2, 1}) DropRationFeeds(bank, {feed});
    const std::string corn = TrimBlanks(g::RationBank.Feeds(1).Name);
    ASSERT_EQ(g::Feedbanks(bank).NumberFeeds, 3);
    ASSERT_EQ(TrimBlanks(g::Feedbanks(bank).Feeds(1).Name), corn);
    ASSERT_EQ(TrimBlanks(g::Feedbanks(bank).Feeds(3).Name), corn);
    const float cornCp = g::Feedbanks(bank).Values(1).CP;

    TablesForm& tables = ShowFeedTablesOn(bank);
    Grid& table = tables.vsgTab[1];
    ChooseRowsIn(tables, table, {2});
    g::frmMain.ToolbarClick("delete", 0, 0);
    ASSERT_EQ(g::Feedbanks(bank).NumberFeeds, 2);
    ASSERT_EQ(Stored("CP", g::Feedbanks(bank).ID).size(), 3u) << "the delete is not stored yet";
    if (c.firstWaits) TypeCpInFeedTables(bank, 1, "25");
    TypeCpInFeedTables(0, 1, "20");
    ui.Log.clear();
    std::vector<std::string> expected = {SameNamedOffer(RationRecord())};
    if (c.firstWaits) expected.push_back(SameNamedOffer("feedbank Bank6"));
    for (size_t i = 0; i < expected.size(); ++i) ui.AnswerMsgBox(ui::AnswerYes);
    tables.ButtonClick(0);

    EXPECT_EQ(TakePrompts(), expected);
    const FeedBank& held = g::Feedbanks(bank);
    EXPECT_FLOAT_EQ(held.Values(1).CP, c.firstWaits ? 25 : 20) << "the first corn silage";
    EXPECT_FLOAT_EQ(held.Values(2).CP, 20) << "the second corn silage";
    EXPECT_NE(cornCp, 20);
    EXPECT_EQ(Stored("CP", held.ID), (std::vector<float>{held.Values(1).CP, 20}));
    // The feedbank's own offer, when it had one, went to the ration.
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).CP, c.firstWaits ? 25 : 20);
    ExpectWaiting(0, 1, false, "the ration's offer was put");
    ExpectWaiting(bank, 1, false, "the feedbank's first corn silage");
}

const TwiceHeldCase kTwiceHeldCases[] = {
    {"NeitherWaits", false},
    {"TheFirstWaits", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, AFeedHeldTwiceBehindADelete, ::testing::ValuesIn(kTwiceHeldCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An offer that found no feed of its name ends the feed's wait, though the feed keeps its Changed
// mark: a feed dragged into a feedbank after it is a copy with nothing of its own to offer, the next
// edit of the ration's feed is offered to it, and its Yes reaches it, in memory and in the
// feedbank's file.
TEST_F(SameNamedOffersTest, ACopyOfAFeedWhoseOfferWentNowhereTakesItsNextOffer) {
    TypeCpInFeedTables(0, 1, "30").ButtonClick(0);
    EXPECT_EQ(TakePrompts(), std::vector<std::string>{}) << "no feed of its name";
    ExpectWaiting(0, 1, false, "no same-named feed took the ration's CP");
    EXPECT_EQ(g::RationBank.Feeds(1).Changed, kYes) << "the feed keeps its mark";
    const int16_t bank = NewFeedbankOfTwoRationFeeds("Bank1");
    EXPECT_FLOAT_EQ(g::Feedbanks(bank).Values(1).CP, 30);
    EXPECT_EQ(g::Feedbanks(bank).Feeds(1).Changed, kNo) << "the copy has no edits of its own to offer";
    EXPECT_FALSE(g::Feedbanks(bank).Feeds(1).OfferWaiting);

    TablesForm& tables = TypeCpInFeedTables(0, 1, "31");
    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerYes);
    tables.ButtonClick(0);

    EXPECT_EQ(TakePrompts(), std::vector<std::string>{SameNamedOffer(RationRecord())});
    EXPECT_FLOAT_EQ(g::Feedbanks(bank).Values(1).CP, 31);
    ExpectWaiting(0, 1, false, "the ration's CP went out");
    ui.AnswerText(File("Bank1.fdb"));
    SaveFeedbankFromMenu(bank);
    EXPECT_FLOAT_EQ(FeedbankFile("Bank1.fdb").Values(1).CP, 31);
}

// The other way round: the ration's corn silage typed and kept with no feed of its name to go to,
// then a mix made of ration feeds 1 and 2 and its corn silage typed in the tables on the mix. The
// ration's feed no longer waits, so the mix's offer comes, names the mix, and its Yes gives the
// ration the value, in memory and in the session's file; later offers keep coming, either way.
TEST_F(SameNamedOffersTest, AFeedWhoseOfferFoundNoFeedTakesTheOffersThatComeAfter) {
    ASSERT_EQ(TrimBlanks(g::RationBank.Feeds(1).Name), "Corn silage, well processed");
    TypeCpInFeedTables(0, 1, "23").ButtonClick(0);
    EXPECT_EQ(TakePrompts(), std::vector<std::string>{});
    const int16_t mix = NewMix("MixZ");
    DropTwoRationFeeds(mix);

    TablesForm& tables = TypeCpInFeedTables(mix, 1, "31");
    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerYes);
    tables.ButtonClick(0);
    EXPECT_EQ(TakePrompts(), std::vector<std::string>{SameNamedOffer("mix MixZ")});
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).CP, 31);
    EXPECT_FLOAT_EQ(Stored("CP", g::RationBank.ID).front(), 31);
    ExpectWaiting(mix, 1, false, "the mix's offer was put");

    // And back: the ration's next edit is offered to the mix, whose No leaves the mix as it is; the
    // one after that is still offered.
    TablesForm& again = TypeCpInFeedTables(0, 1, "24");
    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerNo);  // the general question
    ui.AnswerMsgBox(ui::AnswerNo);  // the feed's own
    again.ButtonClick(0);
    EXPECT_EQ(TakePrompts().size(), 2u) << "the ration's offer came";
    EXPECT_FLOAT_EQ(g::Feedbanks(mix).Values(1).CP, 31);
    ExpectWaiting(0, 1, false, "its offer was put, answered No");
    TablesForm& third = TypeCpInFeedTables(mix, 1, "32");
    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerYes);
    third.ButtonClick(0);
    EXPECT_EQ(TakePrompts(), std::vector<std::string>{SameNamedOffer("mix MixZ")});
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).CP, 32);

    SaveSession("Herd.ssn");
    EXPECT_FLOAT_EQ(SessionRation().Values(1).CP, 32);
}

// A line made by Mix Ingredients bears the Changed mark though nobody typed anything: that is no
// wait, and a later offer of its name still reaches it.
TEST_F(SameNamedOffersTest, ALineMadeByMixIngredientsTakesTheOffersOfItsName) {
    const int16_t bank = NewFeedbankOfTwoRationFeeds("Bank1");
    ASSERT_TRUE(MixSelectedIngredients({0, {1, 2}}, "Blend"));
    ASSERT_EQ(g::RationBank.Feeds(1).Name, "Blend");
    EXPECT_FALSE(g::RationBank.Feeds(1).OfferWaiting);
    // The feedbank's first feed renamed Blend in the tables, its CP typed, OK.
    TablesForm& tables = ShowFeedTablesOn(bank);
    Grid& table = tables.vsgTab[1];
    ASSERT_TRUE(Type(table, 1, 1, "Blend"));
    ASSERT_TRUE(Type(table, 1, CpColumnOf(table), "27"));
    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerYes);
    tables.ButtonClick(0);
    EXPECT_EQ(TakePrompts(), std::vector<std::string>{SameNamedOffer("feedbank Bank1")});
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).CP, 27);
}

// The ration is named in an offer by the session's name at the time of asking: Save As gave the
// session a new name.
TEST_F(SameNamedOffersTest, AnOfferNamesTheRationByTheSessionsNameAfterASaveAs) {
    const int16_t bank = NewFeedbankOfTwoRationFeeds("Bank1");
    ui.AnswerText(File("Renamed.ssn"));
    g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuSaveAs", 0));
    ASSERT_EQ(g::CurrentSession.Name, "Renamed");
    TablesForm& tables = TypeCpInFeedTables(0, 1, "33");
    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerYes);
    tables.ButtonClick(0);
    EXPECT_EQ(TakePrompts(), std::vector<std::string>{SameNamedOffer("ration Renamed")});
    EXPECT_FLOAT_EQ(g::Feedbanks(bank).Values(1).CP, 33);
}

}  // namespace
}  // namespace feedstest
