// Matching a document's feeds with the user's own library: which records make the library, the
// questions and what each answer does, the values a feed keeps, and the newest record deciding.
#include <stdlib.h>

#include <cstring>
#include <optional>

#include "documents/library_sync.h"
#include "lifecycle_test_support.h"
#include "model/ingredient_mix_upkeep.h"
#include "model/library_sync.h"
#include "model/model_runs.h"
#include "platform/date_time.h"
#include "platform/run_time_error.h"
#include "store/dictionary.h"
#include "store/session_lifecycle.h"

using namespace lifecycletest;

namespace {

// 28 Feb 2025 10:30 and 3 Mar 2025 14:15.
constexpr double kLibraryDate = 45716.4375;
// Whole days are counted before the point and the time of day after it: 0.4375 * 24 = 10.5 hours
// is 10:30, and 0.59375 * 24 = 14.25 hours is 14:15. The three days between the dates are 45719 -
// 45716.
constexpr double kDocumentDate = 45719.59375;

const std::string kUpdateAll = "Update Feeds from the Library";
const std::string kKeepAll = "Keep Your Values";

// The same feed with some of its values changed, as a copy that went its own way.
FeedValues Changed(FeedValues feed, float moreProtein = 2) {
    // The protein step is a parameter so that several copies can differ from one another as well
    // as from the original. Fibre and price shift by the same step for every copy.
    feed.CP += moreProtein;
    feed.NDF -= 1;
    feed.UnitPrice += 10;
    return feed;
}

// Fixture with a session that has no changes and a fixed locale. A test stores a library, queues
// the answers, synchronises a document and reads the boxes from ui.Log.
class LibrarySyncTest : public LifecycleTest {
protected:
    void SetUp() override {
        LifecycleTest::SetUp();
        // An unset variable leaves savedLocale empty, which lets TearDown tell it from one that
        // was set to an empty text.
        if (const char* old = getenv("LC_ALL")) savedLocale = old;
        setenv("LC_ALL", "C", 1);  // the dates of the questions as the C locale writes them
        NewSession();
        // Cleared after the session is made, so that a kYes later on comes from the
        // synchronisation.
        g::CurrentSession.SessionChanged = kNo;
    }
    // The environment belongs to the whole process, so the locale is put back for the tests that
    // follow, or removed if there was none.
    void TearDown() override {
        if (savedLocale)
            setenv("LC_ALL", savedLocale->c_str(), 1);
        else
            unsetenv("LC_ALL");
        LifecycleTest::TearDown();
    }

    // A feedbank of the user's own, stored as the library.
    int StoreLibrary(const std::string& name, const std::vector<std::string>& feeds,
                     const std::vector<FeedValues>& values, const std::string& type = "FB") {
        FeedBank b = FeedList(type, name, feeds, values);
        // Set before storing, as this is the date the questions quote.
        b.LastModified = kLibraryDate;
        return AddStored(b);
    }
    // The three feeds of "Own feeds" and a feedbank file's copies of them with other values, named
    // in other cases and blanks. The store sorts "alfalfa" before "Barley", as names compare.
    void StoreOwnFeeds() {
        // The names are given in the order the store sorts them, so that position i is the same
        // feed in the library, in libraryValues and in the document.
        library = StoreLibrary("Own feeds", {"alfalfa hay", "Barley grain", "Corn silage"}, libraryValues);
    }
    // Every feed differs from its library twin in protein, fibre and price, so each one gives rise
    // to a question unless it is marked as edited.
    FeedBank Document(const std::vector<std::string>& names = {"ALFALFA HAY", "barley  grain",
                                                               " cornsilage"}) {
        std::vector<FeedValues> values;
        for (const FeedValues& v : libraryValues) values.push_back(Changed(v));
        FeedBank doc = FeedList("FB", "Grains", names, values);
        doc.LastModified = kDocumentDate;
        return doc;
    }
    std::vector<std::string> Titles() {
        std::vector<std::string> titles;
        for (const auto& box : ui.Log) titles.push_back(box.Title);
        return titles;
    }
    // Answers are used up in the order in which the boxes appear, so a list must follow the flow
    // of questions exactly.
    void Answer(const std::vector<ui::MsgResult>& answers) {
        for (ui::MsgResult a : answers) ui.AnswerMsgBox(a);
    }

    std::vector<FeedValues> libraryValues = {fixtures::GrassHay(0), fixtures::BarleyGrain(0),
                                             fixtures::CornSilage(0)};
    int library = 0;
    std::optional<std::string> savedLocale;
};

TEST_F(LibrarySyncTest, TheAnswersCoverEveryFeedOrNoneOrOneAtATime) {
    StoreOwnFeeds();
    const struct {
        const char* what;
        std::vector<ui::MsgResult> answers;
        std::vector<std::string> titles;
        std::vector<bool> updated;
    } flows[] = {
        {"Yes to all", {ui::AnswerYes}, {kUpdateAll}, {true, true, true}},
        {"No, then keep all", {ui::AnswerNo, ui::AnswerYes}, {kUpdateAll, kKeepAll}, {false, false, false}},
        {"feed by feed",
         {ui::AnswerNo, ui::AnswerNo, ui::AnswerYes, ui::AnswerNo, ui::AnswerYes},
         {kUpdateAll, kKeepAll, "Update alfalfa hay?", "Update Barley grain?", "Update Corn silage?"},
         {true, false, true}},
        {"feed by feed, none taken",
         {ui::AnswerNo, ui::AnswerNo, ui::AnswerNo, ui::AnswerNo, ui::AnswerNo},
         {kUpdateAll, kKeepAll, "Update alfalfa hay?", "Update Barley grain?", "Update Corn silage?"},
         {false, false, false}},
    };
    for (const auto& flow : flows) {
        // Reset for each flow, because the flows that update something set it and the others must
        // be seen to leave it alone.
        g::CurrentSession.SessionChanged = kNo;
        FeedBank doc = Document();
        const FeedBank before = doc;
        Answer(flow.answers);

        SyncFeedsWithLibrary(doc, 7);

        EXPECT_EQ(Titles(), flow.titles) << flow.what;
        ui.Log.clear();
        bool any = false;
        for (int i = 1; i <= 3; ++i) {
            const bool updated = flow.updated[size_t(i - 1)];
            any = any || updated;
            // A feed that was taken must match the library, and one that was declined must match
            // the document as it was.
            const FeedValues& expected = updated ? g::Feedbanks(library).Values(i) : before.Values(i);
            EXPECT_EQ(doc.Values(i).CP, expected.CP) << flow.what << " feed " << i;
            EXPECT_EQ(doc.Values(i).UnitPrice, expected.UnitPrice) << flow.what << " feed " << i;
            // The mark on a feed is used while the questions run and cleared at the end. What
            // remains of an update is the mark on the record and on the session.
            EXPECT_EQ(doc.Feeds(i).Changed, kNo) << flow.what << ": every feed open again";
            EXPECT_EQ(doc.Feeds(i).Name, before.Feeds(i).Name) << flow.what;
        }
        EXPECT_EQ(doc.Changed, any ? kYes : kNo) << flow.what;
        EXPECT_EQ(g::CurrentSession.SessionChanged, any ? kYes : kNo) << flow.what;
    }
}

TEST_F(LibrarySyncTest, TheQuestionsNameBothRecordsWithTheirDates) {
    StoreOwnFeeds();
    FeedBank doc = Document();
    // Refusing both general questions and each of the three feeds brings up every kind of prompt.
    Answer({ui::AnswerNo, ui::AnswerNo, ui::AnswerNo, ui::AnswerNo, ui::AnswerNo});

    SyncFeedsWithLibrary(doc, 7);

    ASSERT_EQ(ui.Log.size(), 5u);
    const std::string document =
        "feedbank \r\n\r\nGrains - last changed Monday, March 3, 2025, 02:15 PM\r\n\r\n\r\n";
    const std::string fromLibrary =
        "feedbank\r\n\r\nOwn feeds - last changed Friday, February 28, 2025, 10:30 AM?";
    EXPECT_EQ(ui.Log[0].Prompt,
              "Do you want every feed of the " + document +
                  "that differs from the library to take the values of the same-named feed of the " +
                  fromLibrary);
    EXPECT_EQ(
        ui.Log[1].Prompt,
        "Do you want to keep your own values, without a question for each feed, for every feed of the " +
            document + "that differs from the same-named feed of the " + fromLibrary);
    // The first question for a single feed. Which feed is meant stands in the title, so the prompt
    // names only the records.
    EXPECT_EQ(ui.Log[2].Prompt, "Do you want this feed of the " + document +
                                    "to take the values of the same-named feed of the " + fromLibrary);
    for (const auto& box : ui.Log) EXPECT_EQ(box.Style, ui::MsgYesNo | ui::MsgQuestion);
}

TEST_F(LibrarySyncTest, ALibraryFeedEditedSinceShowsThePresentDate) {
    StoreOwnFeeds();
    // Marks row 3, the corn silage, in the database alone. The record's own date stays as it was,
    // so the other two feeds are still shown with it.
    Sql("UPDATE tblFeeds SET Changed = 6 WHERE ParentID = " + std::to_string(g::Feedbanks(library).ID) +
        " AND rowID = 3");
    FeedBank doc = Document();
    Answer({ui::AnswerNo, ui::AnswerNo, ui::AnswerNo, ui::AnswerNo, ui::AnswerNo});
    // Taken before the call and compared again with a later reading, since the minute may turn
    // while the questions are shown.
    const std::string today = LongDateText(Now());

    SyncFeedsWithLibrary(doc, 7);

    ASSERT_EQ(ui.Log.size(), 5u);
    // Box 3 is the barley, row 2, which was not marked. Box 4 is the corn silage.
    EXPECT_NE(ui.Log[3].Prompt.find("Own feeds - last changed Friday, February 28, 2025"), std::string::npos);
    const std::string& edited = ui.Log[4].Prompt;
    EXPECT_EQ(edited.find("February 28, 2025"), std::string::npos) << edited;
    EXPECT_TRUE(edited.find("Own feeds - last changed " + today) != std::string::npos ||
                edited.find("Own feeds - last changed " + LongDateText(Now())) != std::string::npos)
        << edited;
}

TEST_F(LibrarySyncTest, AnUpdatedFeedKeepsItsAmountLimitsRelationAndSelection) {
    StoreOwnFeeds();
    FeedBank doc = Document();
    FeedValues& own = doc.Values(3);
    // These five fields describe how the feed is used in its list, not what it is made of, so an
    // update must leave them alone.
    own.WeightFed = 17;
    own.MinAmt = 4;
    own.MaxAmt = 21;
    own.RelationType = 1;
    own.Selected = 1;
    const FeedValues before = own;
    Answer({ui::AnswerYes});

    SyncFeedsWithLibrary(doc, 7);

    // The library's feed as the store gives it back.
    FeedBank stored;
    // Loaded again by identity instead of read from the list in memory, so the expectation is
    // built from what was stored.
    stored.ID = g::Feedbanks(library).ID;
    LoadFeedBank(stored);
    // All fields come from the library, and then the five that belong to the document are put
    // back. Comparing every field also covers those the other tests do not look at.
    FeedValues expected = stored.Values(3);
    expected.WeightFed = before.WeightFed;
    expected.MinAmt = before.MinAmt;
    expected.MaxAmt = before.MaxAmt;
    expected.RelationType = before.RelationType;
    expected.Selected = before.Selected;
    recordstest::ExpectSameElements(expected, doc.Values(3), FeedValuesFields, "corn silage");
}

TEST_F(LibrarySyncTest, TheNewestLibraryRecordHoldingTheFeedDecides) {
    const FeedValues older = Changed(fixtures::CornSilage(0), 1);
    const FeedValues newer = Changed(fixtures::CornSilage(0), 3);
    const struct {
        const char* what;
        FeedValues documentFeed;
        std::vector<std::string> titles;
        float cp;
    } cases[] = {
        {"differs from both", fixtures::CornSilage(0), {kUpdateAll}, newer.CP},
        {"equals the newer", newer, {}, newer.CP},
        {"equals the older", older, {kUpdateAll}, newer.CP},
    };
    // Both records carry the same date, so it is the order of storing that makes the second one
    // the newest.
    StoreLibrary("Older", {"Corn silage"}, {older});
    // The feed stands at position 2 here and at position 1 in the other record, so it has to be
    // matched by name.
    StoreLibrary("Newer", {"Hay", "Corn silage"}, {fixtures::GrassHay(0), newer});
    for (const auto& c : cases) {
        // In the second case the feed agrees with the newest record and is settled without a
        // question, although the older record differs. In the third it agrees with the older one
        // and is asked about all the same.
        FeedBank doc = FeedList("FB", "Grains", {"Corn silage"}, {c.documentFeed});
        // Yes to the newer record's question; the older one asks nothing about a settled feed.
        for (size_t i = 0; i < c.titles.size(); ++i) ui.AnswerMsgBox(ui::AnswerYes);
        SyncFeedsWithLibrary(doc, 7);
        EXPECT_EQ(Titles(), c.titles) << c.what;
        ui.Log.clear();
        EXPECT_EQ(doc.Values(1).CP, c.cp) << c.what;
    }
}

TEST_F(LibrarySyncTest, OnlyTheUsersFeedbanksAndRationMakeTheLibrary) {
    // A custom mix and ingredient mix, and the shipped library, hold the feed with other values.
    StoreLibrary("Own mix", {"Corn silage, mature"}, {Changed(fixtures::CornSilage(0), 5)}, "MX");
    StoreLibrary("Own premix", {"Corn silage, mature"}, {Changed(fixtures::CornSilage(0), 6)}, "IM");
    // Its protein differs from both mixes, so silence can only mean that they were not consulted.
    FeedBank doc = FeedList("FB", "Grains", {"Corn silage, mature"}, {Changed(fixtures::CornSilage(0), 4)});
    const FeedBank before = doc;

    SyncFeedsWithLibrary(doc, 7);
    EXPECT_TRUE(ui.Log.empty());
    EXPECT_EQ(doc.Values(1).CP, before.Values(1).CP);
    EXPECT_EQ(doc.Changed, before.Changed);

    // The session's ration is the user's own and counts.
    g::RationBank = FeedList("RA", "Herd", {"Corn silage, mature"}, {fixtures::CornSilage(20)});
    g::RationBank.LastModified = kLibraryDate;
    // Saving puts the ration in the store, where the library's records are found.
    SaveFeedBank(g::RationBank);
    Answer({ui::AnswerYes});
    SyncFeedsWithLibrary(doc, 7);
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_NE(ui.Log[0].Prompt.find("of the ration\r\n\r\nHerd - last changed"), std::string::npos)
        << ui.Log[0].Prompt;
    EXPECT_EQ(doc.Values(1).CP, fixtures::CornSilage(0).CP);
    // The ration feeds 20 of this silage, but an amount is never taken over.
    EXPECT_EQ(doc.Values(1).WeightFed, before.Values(1).WeightFed);
}

TEST_F(LibrarySyncTest, AFeedTheUserHasEditedIsNotCompared) {
    StoreOwnFeeds();
    FeedBank doc = Document();
    // The mark says that the user's values are to stand, so these feeds are left out of the
    // comparison although they differ.
    doc.Feeds(1).Changed = kYes;
    doc.Feeds(2).Changed = kYes;
    const FeedBank before = doc;
    Answer({ui::AnswerYes});

    SyncFeedsWithLibrary(doc, 7);

    EXPECT_EQ(Titles(), std::vector<std::string>{kUpdateAll}) << "asked about the corn silage only";
    EXPECT_EQ(doc.Values(1).CP, before.Values(1).CP);
    EXPECT_EQ(doc.Values(2).CP, before.Values(2).CP);
    EXPECT_EQ(doc.Values(3).CP, g::Feedbanks(library).Values(3).CP);
    // The marks are cleared on the edited feeds too, so the next synchronisation compares them
    // again.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(doc.Feeds(i).Changed, kNo) << i;
}

TEST_F(LibrarySyncTest, TheValuesComeFromTheRowComparedNotFromAMovedList) {
    StoreOwnFeeds();
    // The list in memory has moved on since the library was stored: the entry at the stored
    // position now holds another feedbank with other corn silage.
    const FeedValues stored = g::Feedbanks(library).Values(3);
    // Replaces the entry in memory without saving. Its corn silage has 9 more protein, so values
    // taken from the list by position would show at once.
    g::Feedbanks(library) = FeedList("FB", "Another", {"x", "y", "Corn silage"},
                                     {Feed(1), Feed(1), Changed(fixtures::CornSilage(0), 9)});
    FeedBank doc = Document();
    Answer({ui::AnswerYes});

    SyncFeedsWithLibrary(doc, 7);

    // The stored row was the one compared and asked about, so its values are the ones to take.
    EXPECT_EQ(doc.Values(3).CP, stored.CP);
    EXPECT_EQ(doc.Values(3).NDF, stored.NDF);
    EXPECT_EQ(doc.Values(1).CP, libraryValues[0].CP);
}

TEST_F(LibrarySyncTest, ALibraryRowThatCannotBeReadLeavesTheFeedAndReopensEveryFeed) {
    StoreOwnFeeds();
    // DigFat is not compared, but it is taken over.
    Sql("UPDATE tblFeeds SET DigFat = NULL WHERE ParentID = " + std::to_string(g::Feedbanks(library).ID) +
        " AND rowID = 1");
    FeedBank doc = Document();
    const FeedBank before = doc;
    Answer({ui::AnswerYes});

    EXPECT_THROW(SyncFeedsWithLibrary(doc, 7), RunTimeError);

    // The row must be read completely before anything is written to the feed, or it would hold a
    // mixture of old and new values.
    EXPECT_EQ(std::memcmp(&doc.Values(1), &before.Values(1), sizeof(FeedValues)), 0);
    // The marks have to be cleared when an error leaves the function as well, or these feeds would
    // be skipped next time.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(doc.Feeds(i).Changed, kNo) << i;
}

TEST_F(LibrarySyncTest, AnUpdatedIngredientMixHasItsFeedRecomputedInMode7Only) {
    g::RationBank = FeedList("RA", "Herd", {"Corn silage", "Premix"},
                             {fixtures::CornSilage(20), fixtures::GroundCorn(3)});
    SaveFeedBank(g::RationBank);
    // Of the premix's two ingredients the library holds only the soybean meal, so there is one
    // feed to ask about and one answer is enough.
    library = StoreLibrary("Own feeds", {"Soybean meal"}, {fixtures::SoybeanMeal(0)});
    // Mode 6 comes first and must not touch the ration, so mode 7 starts from the same feed.
    for (int16_t mode : {6, 7}) {
        // Emptied for each mode so that the new premix is at position 1, which its FBIndex and the
        // calls below rely on.
        g::IngMixBanks.Clear();
        FeedBank premix = FeedList("IM", "Premix", {"Ground corn", "Soybean meal"},
                                   {fixtures::GroundCorn(0), Changed(fixtures::SoybeanMeal(0), 8)});
        premix.Feeds(1).Percent = 0.25f;
        premix.Feeds(2).Percent = 0.75f;
        premix.ParentID = g::RationBank.ID;
        premix.FBIndex = 1;
        g::IngMixBanks.Add(premix);
        // The feed as the premix with the library's soybean meal makes it.
        FeedBank check = g::RationBank;
        g::IngMixBanks(1).Values(2) = fixtures::SoybeanMeal(0);
        ASSERT_TRUE(ReCalcIM(check, 1, 2));
        g::IngMixBanks(1).Values(2) = premix.Values(2);
        const FeedValues before = g::RationBank.Values(2);
        // Cleared so that the mark seen afterwards tells whether this synchronisation changed the
        // ration.
        g::RationBank.Changed = kNo;
        Answer({ui::AnswerYes});

        SyncFeedsWithLibrary(g::IngMixBanks(1), mode);

        EXPECT_EQ(g::IngMixBanks(1).Values(2).CP, fixtures::SoybeanMeal(0).CP) << mode;
        EXPECT_EQ(g::IngMixBanks(1).Changed, kYes) << mode;
        // In both modes the mix itself is updated. Mode 7 also carries the change on to the feed
        // that stands for the mix in the ration and runs the ration again.
        if (mode == 7) {
            EXPECT_FLOAT_EQ(g::RationBank.Values(2).CP, check.Values(2).CP);
            EXPECT_EQ(g::RationBank.Values(2).WeightFed, before.WeightFed);
            EXPECT_EQ(g::RationBank.Changed, kYes);
            EXPECT_TRUE(HeldResultsAreRation());
        } else {
            EXPECT_EQ(std::memcmp(&g::RationBank.Values(2), &before, sizeof before), 0);
            EXPECT_EQ(g::RationBank.Changed, kNo);
        }
        ui.Log.clear();
    }
}

TEST_F(LibrarySyncTest, TheDocumentsReachTheModelsSynchronisation) {
    StoreOwnFeeds();
    FeedBank doc = Document();
    Answer({ui::AnswerYes});

    // Goes through the class the documents use instead of the model's function, to show that the
    // call and its result reach the caller's record.
    LibrarySync().SyncFeedsWithLibrary(doc, 7);

    EXPECT_EQ(Titles(), std::vector<std::string>{kUpdateAll});
    EXPECT_EQ(doc.Values(2).CP, libraryValues[1].CP);
}

// A plain test without the fixture, so it resets the globals itself, before to start empty and
// after to leave no texts behind.
TEST(RecordKinds, EachKindOfRecordIsNamedInTheQuestions) {
    ResetGlobals();
    // Each entry gets a text that names its own list and number, so a label read from the wrong
    // place is recognisable.
    for (int i = 13; i <= 15; ++i) {
        g::FormMessages(i) = "message " + std::to_string(i);
        g::FormTitles(i) = "title " + std::to_string(i);
    }
    // The custom mix takes its label from the titles and the other three from the messages. A type
    // without a label, or an empty one, gives an empty text.
    const struct {
        const char* type;
        const char* label;
    } kinds[] = {{"RA", "message 13"}, {"FB", "message 14"}, {"MX", "title 14"},
                 {"IM", "message 15"}, {"BM", ""},           {"", ""}};
    for (const auto& k : kinds) EXPECT_EQ(RecordKindLabel(k.type), k.label) << k.type;
    ResetGlobals();
}

}  // namespace
