// Spreading an edited feed's values to the same-named feeds of the user's other records: the
// general question, the question per feed and the check-list window, what each kind of target
// keeps, and that targets are found by their identity and the feed's name rather than by list
// positions stored before the lists changed.
#include "lifecycle_test_support.h"
#include "model/feed_lists.h"
#include "model/model_runs.h"
#include "store/databases.h"
#include "store/dictionary.h"
#include "store/dictionary_texts.h"
#include "store/feed_queries.h"
#include "store/session_lifecycle.h"

using namespace lifecycletest;

namespace {

// A feed of the shipped library (Feedbanks(2), feed 1: entry 1 is the template of a new feed), named
// here in other ways.
const char* const kLibraryName = "Corn silage, well processed";
const char* const kEditedName = "Corn Silage, Well  Processed";

FeedValues EditedValues() {
    FeedValues v = fixtures::AlfalfaHaylage(9);
    v.MinAmt = 0.5f;
    v.MaxAmt = 9;
    v.RelationType = 1;
    v.Selected = 0;
    return v;
}

FeedValues EditedSoybean() {
    FeedValues v = fixtures::CanolaMeal(4);
    v.MinAmt = 0.25f;
    return v;
}

// The target's values after a copy: the source's, but the kept elements as they were.
void ExpectCopied(const FeedValues& actual, const FeedValues& before, const FeedValues& source,
                  std::initializer_list<const char*> kept, const std::string& what) {
    for (int e = 0; e < 134; ++e) {
        bool keeps = false;
        for (const char* name : kept) keeps = keeps || std::string(name) == FeedValuesFields[e].Name;
        const FeedValues& expected = keeps ? before : source;
        EXPECT_EQ(VKTFieldValue(actual, FeedValuesFields, e), VKTFieldValue(expected, FeedValuesFields, e))
            << what << " " << FeedValuesFields[e].Name;
    }
}

void ExpectSameValues(const FeedValues& actual, const FeedValues& expected, const std::string& what) {
    ExpectCopied(actual, expected, expected, {}, what);
}

// The line that ends each offer: where the values come from ("feedbank Edited").
std::string FromRecord(const std::string& record) {
    return "\r\n\r\nThe values come from the " + record + ".";
}

class SpreadFeedEditTest : public LifecycleTest {
protected:
    void SetUp() override {
        LifecycleTest::SetUp();
        NewSession();
        g::CurrentSession.Name = "Spread";
        InitSessionRation();
        FeedBank ration = FeedList("RA", "Spread", {kLibraryName, "Soybean meal", "Premix"},
                                   {Feed(12, 2, 20), fixtures::SoybeanMeal(3), fixtures::GroundCorn(2)});
        ration.ID = g::RationBank.ID;
        g::RationBank = ration;
        SaveFeedBank(g::RationBank);

        FeedBank a = FeedList("FB", "Bank A", {"Soybean meal", "CORN SILAGE, WELL PROCESSED"},
                              {fixtures::SoybeanMeal(2), Feed(7)});
        a.ParentID = g::RationBank.ID;
        bankA = AddStored(a);
        mixB = AddStored(FeedList("MX", "Mix B", {"corn silage,well processed"}, {Feed(40)}));
        FeedBank premix =
            FeedList("IM", "Premix", {kLibraryName, "Soybean meal"}, {Feed(0), fixtures::SoybeanMeal(0)});
        premix.Feeds(1).Percent = 0.4f;
        premix.Feeds(2).Percent = 0.6f;
        premix.ParentID = g::RationBank.ID;
        premixIndex = AddStored(premix);

        edited = AddStored(FeedList("FB", "Edited", {kEditedName, "Unique feed", "Soybean Meal"},
                                    {EditedValues(), Feed(5), EditedSoybean()}));
        FeedBank& e = g::Feedbanks(edited);
        for (int f = 1; f <= 3; ++f) Typed(e, f);
        e.FeedChanged = kYes;
        windows.Calls.clear();
    }

    // Feed f of the set as a typed edit leaves it: marked changed, its offer still to come.
    static void Typed(FeedBank& set, int f) {
        set.Feeds(f).Changed = kYes;
        set.Feeds(f).OfferWaiting = true;
    }
    static void NotTyped(FeedBank& set, int f) {
        set.Feeds(f).Changed = kNo;
        set.Feeds(f).OfferWaiting = false;
    }
    std::vector<bool> EditedWaiting() {
        std::vector<bool> waiting;
        for (int f = 1; f <= g::Feedbanks(edited).NumberFeeds; ++f)
            waiting.push_back(g::Feedbanks(edited).Feeds(f).OfferWaiting);
        return waiting;
    }
    int16_t Spread(int16_t ask) {
        return SpreadFeedEdit(g::Feedbanks(edited), static_cast<int16_t>(edited), ask);
    }
    std::vector<int16_t> EditedFlags() {
        std::vector<int16_t> flags;
        for (int f = 1; f <= g::Feedbanks(edited).NumberFeeds; ++f)
            flags.push_back(g::Feedbanks(edited).Feeds(f).Changed);
        return flags;
    }
    std::string StoredCP(int32_t parent, int row) {
        return Scalar("SELECT CP FROM tblFeeds WHERE ParentID = " + std::to_string(parent) +
                      " AND rowID = " + std::to_string(row));
    }

    int bankA = 0, mixB = 0, premixIndex = 0, edited = 0;
};

TEST_F(SpreadFeedEditTest, ARecordWithoutEditedFeedsIsLeftAtOnce) {
    g::Feedbanks(edited).FeedChanged = kNo;
    const FeedBank ration = g::RationBank;
    EXPECT_EQ(Spread(kYes), 1);
    EXPECT_TRUE(ui.Log.empty());
    EXPECT_EQ(EditedFlags(), (std::vector<int16_t>{kYes, kYes, kYes}));
    EXPECT_EQ(g::Feedbanks(edited).FeedChanged, kNo);
    ExpectSameValues(g::RationBank.Values(1), ration.Values(1), "ration");
    EXPECT_FALSE(g::rsData);
}

TEST_F(SpreadFeedEditTest, YesToTheGeneralQuestionUpdatesEverySameNamedFeedOfTheUsersOtherRecords) {
    const FeedBank ration = g::RationBank;
    const FeedBank a = g::Feedbanks(bankA);
    const FeedBank b = g::Feedbanks(mixB);
    const FeedBank premix = g::IngMixBanks(premixIndex);
    const FeedBank library = g::Feedbanks(2);
    const std::string libraryCP = StoredCP(2, 1);
    const FeedValues corn = EditedValues();
    const FeedValues soy = EditedSoybean();

    ui.AnswerMsgBox(ui::AnswerYes);
    EXPECT_EQ(Spread(kYes), 1);

    ASSERT_EQ(ui.Log.size(), 1u) << "one question for all";
    EXPECT_EQ(ui.Log[0].Prompt, g::FormMessages(31) + FromRecord("feedbank Edited"));
    EXPECT_EQ(ui.Log[0].Title, g::FormTitles(31));
    EXPECT_EQ(ui.Log[0].Style, ui::MsgYesNo);
    EXPECT_NE(g::FormMessages(31), "");

    // The ration keeps its amounts and optimiser limits, and is stored.
    const std::initializer_list<const char*> rationKeeps = {"WeightFed", "MinAmt", "MaxAmt", "RelationType",
                                                            "Selected"};
    ExpectCopied(g::RationBank.Values(1), ration.Values(1), corn, rationKeeps, "ration corn");
    ExpectCopied(g::RationBank.Values(2), ration.Values(2), soy, rationKeeps, "ration soybean");
    EXPECT_EQ(std::stof(StoredCP(g::RationBank.ID, 1)), corn.CP);
    EXPECT_EQ(g::RationBank.Feeds(1), ration.Feeds(1)) << "the header is not touched";
    EXPECT_EQ(g::RationBank.Changed, kYes);
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
    EXPECT_TRUE(HeldResultsAreRation());

    // Feedbanks and mixes keep their amounts only, and are stored.
    ExpectCopied(g::Feedbanks(bankA).Values(2), a.Values(2), corn, {"WeightFed"}, "bank corn");
    ExpectCopied(g::Feedbanks(bankA).Values(1), a.Values(1), soy, {"WeightFed"}, "bank soybean");
    ExpectCopied(g::Feedbanks(mixB).Values(1), b.Values(1), corn, {"WeightFed"}, "mix corn");
    EXPECT_EQ(std::stof(StoredCP(g::Feedbanks(bankA).ID, 2)), corn.CP);
    EXPECT_EQ(std::stof(StoredCP(g::Feedbanks(mixB).ID, 1)), corn.CP);
    EXPECT_EQ(g::Feedbanks(bankA).Changed, kYes);
    EXPECT_EQ(g::Feedbanks(mixB).Changed, kYes);

    // The ingredient mix keeps its amounts, and its feed in the ration is made again.
    ExpectCopied(g::IngMixBanks(premixIndex).Values(1), premix.Values(1), corn, {"WeightFed"}, "premix corn");
    ExpectCopied(g::IngMixBanks(premixIndex).Values(2), premix.Values(2), soy, {"WeightFed"},
                 "premix soybean");
    EXPECT_EQ(g::IngMixBanks(premixIndex).Changed, kYes);
    EXPECT_NE(g::RationBank.Values(3).CP, ration.Values(3).CP);
    EXPECT_EQ(g::RationBank.Values(3).WeightFed, ration.Values(3).WeightFed);

    // The shipped library is never touched.
    ExpectSameValues(g::Feedbanks(2).Values(1), library.Values(1), "library");
    EXPECT_EQ(StoredCP(2, 1), libraryCP);

    // The feeds that went out are no longer marked; the one without a same-named feed still is, but
    // no longer waits, nor does its record: nothing of it is left to offer.
    EXPECT_EQ(EditedFlags(), (std::vector<int16_t>{kNo, kYes, kNo}));
    EXPECT_EQ(EditedWaiting(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(g::Feedbanks(edited).FeedChanged, kNo);
    ExpectSameValues(g::Feedbanks(edited).Values(1), corn, "the edited record itself");

    EXPECT_NE(std::find(windows.Calls.begin(), windows.Calls.end(), "ration refresh"), windows.Calls.end());
    EXPECT_NE(std::find(windows.Calls.begin(), windows.Calls.end(), "refresh main"), windows.Calls.end());
    EXPECT_EQ(select.Shown, 0);
    EXPECT_FALSE(g::rsData);
}

// The ration window, refreshed while the names are walked, reads its texts from the dictionary,
// while another window is still walking its query of the shared dictionary recordset.
TEST_F(SpreadFeedEditTest, AWindowRefreshedInsideTheWalkReadsItsTextsRightAndTheWalkGoesOn) {
    OpenSharedRecordset("dict", "Select * from tblMessages where FrmIndx = 0 order by ID");
    g::rsDict->MoveFirst();
    const store::RecordsetRef walked = g::rsDict;
    std::vector<std::string> read;
    windows.OnPassCmd = [&](const std::string& key, const std::string& command) {
        if (key != "ration" || command != "refresh") return;
        const TextList<MessageText> messages = DictionaryMessages({0, 200});
        read.push_back(messages(1).Title + " | " + messages(2).Msg + " | " + messages(37).Title);
    };
    const FeedValues corn = EditedValues();
    ui.AnswerMsgBox(ui::AnswerYes);

    EXPECT_EQ(Spread(kYes), 1);

    ASSERT_FALSE(read.empty());
    for (const std::string& texts : read)
        EXPECT_EQ(texts, "Number Too Large | You have changed the values of the feed | Save Session");
    // Every same-named feed was reached.
    EXPECT_EQ(g::Feedbanks(bankA).Values(2).CP, corn.CP);
    EXPECT_EQ(g::Feedbanks(mixB).Values(1).CP, corn.CP);
    EXPECT_EQ(g::IngMixBanks(premixIndex).Values(1).CP, corn.CP);
    EXPECT_EQ(EditedFlags(), (std::vector<int16_t>{kNo, kYes, kNo}));
    // The shared recordset is where its reader left it.
    EXPECT_TRUE(g::rsDict == walked);
    g::rsDict->MoveNext();
    EXPECT_EQ(g::rsDict->Fields("Title").AsText(), "Number Too Large");
    CloseSharedRecordset("dict");
}

// A window that queries the shared recordset while another reader still walks it is refused: the
// error reaches the procedure that sent the refresh instead of a window reading the wrong rows.
TEST_F(SpreadFeedEditTest, AWindowQueryingTheSharedRecordsetInsideAnotherWalkFailsVisibly) {
    OpenSharedRecordset("dict", "Select * from tblMessages where FrmIndx = 0 order by ID");
    g::rsDict->MoveFirst();
    windows.OnPassCmd = [&](const std::string& key, const std::string& command) {
        if (key == "ration" && command == "refresh")
            OpenSharedRecordset("dict", "Select * from tblLabels where FrmIndx = 6 order by GrdIndx, ID");
    };
    ui.AnswerMsgBox(ui::AnswerYes);

    int number = 0;
    try {
        Spread(kYes);
    } catch (const RunTimeError& error) {
        number = error.Number;
    }

    EXPECT_EQ(number, errRecordsetInUse);
    EXPECT_EQ(g::rsDict->Fields("Msg").AsText(),
              "The value you typed is not a number. Please type a number.");
    CloseSharedRecordset("dict");
}

TEST_F(SpreadFeedEditTest, NoToTheGeneralQuestionOffersEachFeedAndYesOpensTheCheckList) {
    const FeedBank ration = g::RationBank;
    const FeedBank a = g::Feedbanks(bankA);
    const FeedBank b = g::Feedbanks(mixB);
    // The user checks the mix only.
    select.OnShow = [&](const ScriptedSelectWindow::View& view) {
        CopyFeedValuesToTarget("MX", mixB, 1, g::Feedbanks(view.FBIndex).Values(view.FeedIndex));
    };
    ui.AnswerMsgBox(ui::AnswerNo);   // every same-named feed?
    ui.AnswerMsgBox(ui::AnswerYes);  // this feed: choose
    ui.AnswerMsgBox(ui::AnswerNo);   // the next one: no more

    EXPECT_EQ(Spread(kYes), 1);

    ASSERT_EQ(ui.Log.size(), 3u);
    EXPECT_EQ(ui.Log[1].Prompt, g::FormMessages(0) + " " + kEditedName + ".\r\n" + g::FormMessages(1) +
                                    FromRecord("feedbank Edited"));
    EXPECT_EQ(ui.Log[1].Title, g::FormTitles(0));
    EXPECT_EQ(ui.Log[1].Style, ui::MsgYesNo);
    EXPECT_EQ(ui.Log[2].Prompt,
              g::FormMessages(0) + " Soybean Meal.\r\n" + g::FormMessages(1) + FromRecord("feedbank Edited"));
    ASSERT_EQ(select.Shown, 1);
    EXPECT_EQ(select.Views[0], (ScriptedSelectWindow::View{"FB", int16_t(edited), kEditedName, 1, "EDIT"}));

    ExpectCopied(g::Feedbanks(mixB).Values(1), b.Values(1), EditedValues(), {"WeightFed"}, "the checked mix");
    ExpectSameValues(g::Feedbanks(bankA).Values(2), a.Values(2), "the unchecked feedbank");
    ExpectSameValues(g::RationBank.Values(1), ration.Values(1), "the unchecked ration");
    ExpectSameValues(g::RationBank.Values(2), ration.Values(2), "the feed answered No");
    EXPECT_EQ(EditedFlags(), (std::vector<int16_t>{kNo, kYes, kNo}));
    // Each offer was put, or found no feed: nothing waits.
    EXPECT_EQ(EditedWaiting(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(g::Feedbanks(edited).FeedChanged, kNo);
}

TEST_F(SpreadFeedEditTest, WithoutTheGeneralQuestionNoToOneFeedStopsTheOffering) {
    const FeedBank ration = g::RationBank;
    ui.AnswerMsgBox(ui::AnswerNo);
    EXPECT_EQ(Spread(kNo), 1);
    ASSERT_EQ(ui.Log.size(), 1u) << "no general question, and no question after the No";
    EXPECT_EQ(ui.Log[0].Title, g::FormTitles(0));
    EXPECT_EQ(select.Shown, 0);
    EXPECT_EQ(EditedFlags(), (std::vector<int16_t>{kNo, kYes, kYes}));
    EXPECT_EQ(EditedWaiting(), (std::vector<bool>{false, true, true})) << "the feeds not offered wait";
    EXPECT_EQ(g::Feedbanks(edited).FeedChanged, kYes);
    ExpectSameValues(g::RationBank.Values(2), ration.Values(2), "not offered");
}

// Two records with edits of the same feed still to offer, spread one after the other as the feed
// tables' OK spreads them: the first passes over the second's feed, whose own offer then comes and
// goes everywhere, the first record included. A feed left marked by an offer of its own that found
// no feed no longer waits: it takes the values.
TEST_F(SpreadFeedEditTest, AFeedWithItsOwnEditsWaitingIsPassedOverAndItsOwnOfferComesAfter) {
    FeedBank& a = g::Feedbanks(bankA);
    a.Values(2).CP = 42.37f;
    Typed(a, 2);
    a.FeedChanged = kYes;
    const FeedValues aCorn = a.Values(2);
    g::Feedbanks(mixB).Feeds(1).Changed = kYes;  // left from an offer that found no feed
    const FeedValues corn = EditedValues();

    ui.AnswerMsgBox(ui::AnswerYes);
    Spread(kYes);
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Prompt, g::FormMessages(31) + FromRecord("feedbank Edited"));
    ExpectSameValues(g::Feedbanks(bankA).Values(2), aCorn, "the waiting feed");
    EXPECT_NE(std::stof(StoredCP(g::Feedbanks(bankA).ID, 2)), corn.CP) << "nor stored over";
    EXPECT_EQ(g::Feedbanks(bankA).Feeds(2).Changed, kYes) << "still to be offered";
    EXPECT_TRUE(g::Feedbanks(bankA).Feeds(2).OfferWaiting);
    EXPECT_EQ(g::Feedbanks(bankA).FeedChanged, kYes);
    EXPECT_EQ(g::Feedbanks(bankA).Values(1).CP, EditedSoybean().CP) << "its other feed takes the values";
    EXPECT_EQ(g::Feedbanks(mixB).Values(1).CP, corn.CP);
    EXPECT_EQ(g::RationBank.Values(1).CP, corn.CP);

    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerYes);
    SpreadFeedEdit(g::Feedbanks(bankA), static_cast<int16_t>(bankA), kYes);
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Prompt, g::FormMessages(31) + FromRecord("feedbank Bank A"));
    EXPECT_FLOAT_EQ(g::Feedbanks(edited).Values(1).CP, 42.37f) << "the first record, offered already";
    EXPECT_FLOAT_EQ(g::Feedbanks(mixB).Values(1).CP, 42.37f);
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).CP, 42.37f);
    EXPECT_FLOAT_EQ(g::IngMixBanks(premixIndex).Values(1).CP, 42.37f);
    EXPECT_FLOAT_EQ(std::stof(StoredCP(g::RationBank.ID, 1)), 42.37f);
    EXPECT_EQ(g::Feedbanks(bankA).Feeds(2).Changed, kNo);
    EXPECT_FALSE(g::Feedbanks(bankA).Feeds(2).OfferWaiting);
    EXPECT_EQ(g::Feedbanks(bankA).FeedChanged, kNo);
}

// An edited feed whose every same-named feed waits for its own offer is offered nowhere: no
// question, no list, and it stays marked, as a feed with no same-named feed does, and so does its
// record, so that no later spread copies over it.
TEST_F(SpreadFeedEditTest, NoQuestionComesWhenEverySameNamedFeedWaits) {
    FeedBank& e = g::Feedbanks(edited);
    NotTyped(e, 1);
    NotTyped(e, 3);
    const int z = AddStored(FeedList("FB", "Bank Z", {"unique feed"}, {Feed(3)}));
    Typed(g::Feedbanks(z), 1);
    g::Feedbanks(z).FeedChanged = kYes;
    const FeedValues waiting = g::Feedbanks(z).Values(1);
    for (const int16_t ask : {kYes, kNo}) {
        SCOPED_TRACE(ask);
        g::Feedbanks(edited).FeedChanged = kYes;
        Typed(g::Feedbanks(edited), 2);
        Spread(ask);
        EXPECT_TRUE(ui.Log.empty());
        EXPECT_EQ(select.Shown, 0);
        ExpectSameValues(g::Feedbanks(z).Values(1), waiting, "Bank Z");
        EXPECT_EQ(EditedFlags(), (std::vector<int16_t>{kNo, kYes, kNo}));
        EXPECT_EQ(EditedWaiting(), (std::vector<bool>{false, true, false}));
        EXPECT_EQ(g::Feedbanks(edited).FeedChanged, kYes);
    }
}

// The edited record's "Unique feed" and Bank Z's feed of that name both wait, so the first spread
// passes over Bank Z's and asks nothing. Bank Z's spread then passes over the edited feed, which had
// passed over it: the two edits meet. Neither is copied over the other, and both offers count as
// done (no wait, no Changed mark, neither record marked), while Bank Z's offer still goes to a feed
// of the name that does not wait. A later edit of the met feed is offered to Bank Z like any.
TEST_F(SpreadFeedEditTest, TwoWaitsWhoseSpreadsPassOverEachOtherMeet) {
    NotTyped(g::Feedbanks(edited), 1);
    NotTyped(g::Feedbanks(edited), 3);
    g::Feedbanks(edited).Values(2).CP = 11;
    const int z = AddStored(FeedList("FB", "Bank Z", {"unique feed"}, {Feed(3)}));
    g::Feedbanks(z).Values(1).CP = 22;
    Typed(g::Feedbanks(z), 1);
    g::Feedbanks(z).FeedChanged = kYes;
    const auto spreadZ = [&] { SpreadFeedEdit(g::Feedbanks(z), static_cast<int16_t>(z), kYes); };

    Spread(kYes);
    EXPECT_TRUE(ui.Log.empty());
    EXPECT_EQ(EditedWaiting(), (std::vector<bool>{false, true, false}));

    const int u = AddStored(FeedList("MX", "Mix U", {"Unique  Feed"}, {Feed(1)}));
    ui.AnswerMsgBox(ui::AnswerYes);
    spreadZ();
    ASSERT_EQ(ui.Log.size(), 1u) << "Bank Z's offer, for Mix U";
    EXPECT_EQ(ui.Log[0].Prompt, g::FormMessages(31) + FromRecord("feedbank Bank Z"));
    EXPECT_FLOAT_EQ(g::Feedbanks(u).Values(1).CP, 22);
    EXPECT_FLOAT_EQ(g::Feedbanks(edited).Values(2).CP, 11) << "the met feed keeps its own value";
    EXPECT_FLOAT_EQ(g::Feedbanks(z).Values(1).CP, 22);
    EXPECT_EQ(EditedWaiting(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(EditedFlags(), (std::vector<int16_t>{kNo, kNo, kNo})) << "its offer counts as done";
    EXPECT_EQ(g::Feedbanks(edited).FeedChanged, kNo);
    EXPECT_FALSE(g::Feedbanks(z).Feeds(1).OfferWaiting);
    EXPECT_EQ(g::Feedbanks(z).Feeds(1).Changed, kNo);
    EXPECT_EQ(g::Feedbanks(z).FeedChanged, kNo);

    ui.Log.clear();
    g::Feedbanks(edited).Values(2).CP = 12;
    Typed(g::Feedbanks(edited), 2);
    g::Feedbanks(edited).FeedChanged = kYes;
    ui.AnswerMsgBox(ui::AnswerYes);
    Spread(kYes);
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_FLOAT_EQ(g::Feedbanks(z).Values(1).CP, 12);
    EXPECT_FLOAT_EQ(g::Feedbanks(u).Values(1).CP, 12);
}

// A passing counts only while both waits it passed between go on: a wait that ended since (a window
// put the feed back) and a new edit's wait start afresh. Bank Z's spread then passes over the new
// edit without meeting it, so the new edit keeps waiting, and its own offer comes at its record's
// next spread and reaches Mix U, which it would never reach had the old passing counted.
TEST_F(SpreadFeedEditTest, APassingOfAnEndedWaitCountsForNoLaterWait) {
    NotTyped(g::Feedbanks(edited), 1);
    NotTyped(g::Feedbanks(edited), 3);
    const int z = AddStored(FeedList("FB", "Bank Z", {"unique feed"}, {Feed(3)}));
    g::Feedbanks(z).Values(1).CP = 22;
    Typed(g::Feedbanks(z), 1);
    g::Feedbanks(z).FeedChanged = kYes;
    Spread(kYes);
    ASSERT_TRUE(ui.Log.empty());
    ASSERT_EQ(EditedWaiting(), (std::vector<bool>{false, true, false}));

    // Put back; another record's spread comes between; then typed anew.
    NotTyped(g::Feedbanks(edited), 2);
    g::Feedbanks(edited).FeedChanged = kNo;
    g::Feedbanks(bankA).FeedChanged = kYes;
    SpreadFeedEdit(g::Feedbanks(bankA), static_cast<int16_t>(bankA), kYes);
    ASSERT_TRUE(ui.Log.empty());
    g::Feedbanks(edited).Values(2).CP = 13;
    Typed(g::Feedbanks(edited), 2);
    g::Feedbanks(edited).FeedChanged = kYes;
    const int u = AddStored(FeedList("MX", "Mix U", {"Unique Feed"}, {Feed(1)}));

    ui.AnswerMsgBox(ui::AnswerYes);
    SpreadFeedEdit(g::Feedbanks(z), static_cast<int16_t>(z), kYes);
    EXPECT_FLOAT_EQ(g::Feedbanks(u).Values(1).CP, 22);
    EXPECT_FLOAT_EQ(g::Feedbanks(edited).Values(2).CP, 13);
    EXPECT_EQ(EditedWaiting(), (std::vector<bool>{false, true, false})) << "the new edit still waits";
    EXPECT_EQ(g::Feedbanks(edited).FeedChanged, kYes);

    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerYes);
    Spread(kYes);
    ASSERT_EQ(ui.Log.size(), 1u) << "the new edit's own offer";
    EXPECT_FLOAT_EQ(g::Feedbanks(u).Values(1).CP, 13);
    EXPECT_FLOAT_EQ(g::Feedbanks(z).Values(1).CP, 13);
}

TEST_F(SpreadFeedEditTest, TargetsAreFoundByTheirIdentityAndTheFeedsName) {
    // Bank A leaves the list (its rows stay behind, as for a record that is no longer loaded), so
    // every later feedbank now stands one place lower than its stored FBIndex says.
    const int32_t aId = g::Feedbanks(bankA).ID;
    const std::string aCP = StoredCP(aId, 2);
    for (int k = bankA; k < g::Feedbanks.UBound(); ++k) g::Feedbanks(k) = g::Feedbanks(k + 1);
    g::Feedbanks.ReDimPreserve(g::Feedbanks.UBound() - 1);
    mixB -= 1;
    edited -= 1;
    // A feedbank added now takes the position, and so the FBIndex, that the edited record was
    // stored with.
    const int c =
        AddStored(FeedList("FB", "Bank C", {"Hay", "corn silage, well processed"}, {Feed(3), Feed(4)}));
    ASSERT_EQ(g::Feedbanks(c).FBIndex, g::Feedbanks(edited).FBIndex);
    // Bank C loses its first feed in memory, not yet stored: its corn silage is stored at row 2.
    FeedBank& bankC = g::Feedbanks(c);
    RemoveFeedFromRecord(bankC, 1, "");
    bankC.NumberFeeds = 1;
    bankC.Feeds.ReDimPreserve(1);
    bankC.Values.ReDimPreserve(1);
    const FeedBank before = bankC;
    const FeedBank mix = g::Feedbanks(mixB);

    ui.AnswerMsgBox(ui::AnswerYes);
    EXPECT_EQ(Spread(kYes), 1);

    ExpectCopied(g::Feedbanks(c).Values(1), before.Values(1), EditedValues(), {"WeightFed"},
                 "Bank C's corn silage");
    EXPECT_EQ(g::Feedbanks(c).Feeds(1).Name, "corn silage, well processed");
    ExpectCopied(g::Feedbanks(mixB).Values(1), mix.Values(1), EditedValues(), {"WeightFed"}, "Mix B");
    ExpectSameValues(g::Feedbanks(edited).Values(1), EditedValues(), "the edited record itself");
    EXPECT_EQ(StoredCP(aId, 2), aCP) << "a record that is not loaded is passed over";
}

}  // namespace
