// The feed-update window driven without a display: the row map, the filling and the filter, the
// matching against the stored library, the checks of typed and taken values, moving from feed to
// feed, the answer to the readers (OK, Cancel, the close box), and old documents read end to end.
#include <cmath>

#include "documents/doc_stream.h"
#include "documents/feedbank_file.h"
#include "documents/session_file.h"
#include "records/feed_derivations.h"
#include "store/feed_library_records.h"
#include "upd_feeds_test_support.h"
#include "vktcalc_fields.h"

namespace feedstest {
namespace {

// ---- The row map: every key against its field, as one table.

TEST(UpdFeedsRowMap, EveryKeyStandsForItsField) {
    // The position in this list is the row key less one, so the order is the thing under test. The
    // first 21 names take keys 1 to 21: ChoA1 is key 4, CP key 13 and TFAee key 21. Inserting or
    // moving a name shifts the expected field of every key after it.
    std::vector<std::string> fields = {"Concentrate", "Forage", "DryMatter", "ChoA1", "ChoA2",  "ChoB1",
                                       "ChoB2",       "ADF",    "NDF",       "peNDF", "Lignin", "Ash",
                                       "CP",          "SP",     "NPN",       "ADIP",  "NDIP",   "FatType",
                                       "EE",          "TFAdm",  "TFAee"};
    // Keys 22 to 30. The share called Other has no row in this block because the window works it
    // out from these nine.
    for (const char* acid :
         {"C12_0", "C14_0", "C16_0", "C16_1", "C18_0", "C18_1T", "C18_1C", "C18_2", "C18_3"})
        fields.push_back(acid);
    // Keys 31 to 50: ten rates of DigRF, then ten of DigRN. Here Other does have a row of its own
    // in each group.
    for (const char* group : {"DigRF", "DigRN"})
        for (const char* acid :
             {"C12_0", "C14_0", "C16_0", "C16_1", "C18_0", "C18_1T", "C18_1C", "C18_2", "C18_3", "Other"})
            fields.push_back(std::string(group) + acid);
    for (const char* mineral :
         {"Ca", "P", "Mg", "K", "S", "Na", "Cl", "Fe", "Zn", "Cu", "Mn", "Se", "Co", "I"}) {
        fields.push_back(mineral);
        fields.push_back(std::string(mineral) + "Avail");
    }
    // Keys 79 to 113, from VitaminA to ProCDig, which brings the total to 21 + 9 + 20 + 28 + 35 =
    // 113.
    for (const char* name :
         {"VitaminA",  "VitaminD",      "VitaminE",  "Met",       "Lys",      "Arg",       "Thr",
          "Leu",       "Ile",           "Val",       "His",       "Phe",      "Trp",       "ChoA1Rate",
          "ChoA2Rate", "ChoB1Rate",     "ChoB2Rate", "ChoB3Rate", "ProARate", "ProB1Rate", "ProB2Rate",
          "ProB3Rate", "LipolysisRate", "AdjFactor", "ChoA1Dig",  "ChoA2Dig", "ChoB1Dig",  "ChoB2Dig",
          "ChoB3Dig",  "ChoCDig",       "ProADig",   "ProB1Dig",  "ProB2Dig", "ProB3Dig",  "ProCDig"})
        fields.push_back(name);
    // Fatal on purpose: the loop below indexes the list by key and would run past its end if a
    // name were lacking.
    ASSERT_EQ(fields.size(), size_t(kUpdRows));
    for (int key = 1; key <= kUpdRows; ++key) {
        const int field = UpdRowField(key);
        // Also fatal, since a negative field would be used as an index on the next line.
        ASSERT_GE(field, 0) << key;
        EXPECT_EQ(FeedValuesFields[field].Name, fields[size_t(key - 1)]) << "key " << key;
        // The fill and the write-back go through the same field.
        FeedValues feed{};
        // The number differs for each key and is exact in a float (key 13 writes 14.5), so plain
        // equality holds. It is read back by row key and once more by field index, so a getter and
        // setter that share the same wrong field are still caught.
        SetUpdRowValue(feed, key, 1.5f + float(key));
        EXPECT_EQ(UpdRowValue(feed, key), 1.5f + float(key));
        EXPECT_EQ(VKTSlot<float>(feed, field), 1.5f + float(key));
    }
    EXPECT_EQ(std::string(FeedValuesFields[UpdRowField(98)].Name), "ProB1Rate");
    EXPECT_EQ(std::string(FeedValuesFields[UpdRowField(110)].Name), "ProB1Dig");
    // Keys run from 1 to 113. Those just outside and a negative one answer -1, which callers must
    // test before using it as an index.
    for (int key : {0, 114, -1}) EXPECT_EQ(UpdRowField(key), -1);
    FeedValues untouched{};
    // A key without a field must write nothing. WeightFed, which has no row in the window, is the
    // field looked at here.
    SetUpdRowValue(untouched, 0, 9);
    EXPECT_EQ(untouched.WeightFed, 0);
}

class UpdFeedsWindow : public UpdFeedsTest {};

// SetUpdatedValue is called directly, so the limit checks and message boxes of a typed edit play
// no part. Only the storing of the value and the recalculation of what depends on it are tested.
TEST_F(UpdFeedsWindow, AKeptValueSetsItsFieldAndTheValuesDerivedFromIt) {
    FeedBank record = Record("RA", {"Corn silage, well processed"});
    UpdFeedsForm& form = Start(record);
    FeedValues& feed = form.WorkBank.Values(1);
    Grid& compare = Compare(form);

    // With ChoA2 and ChoB1 at 30 each, a ChoA1 of 20 leaves 100 - 20 - 30 - 30 = 20 for ChoB2,
    // which row 7 must then show without being edited.
    feed.ChoA2 = 30;
    feed.ChoB1 = 30;
    form.SetUpdatedValue(4, 20);
    EXPECT_EQ(feed.ChoA1, 20);
    EXPECT_FLOAT_EQ(feed.ChoB2, 20);
    EXPECT_EQ(compare.TextMatrix(7, UpdFeedsForm::kKeepCol), "20");
    EXPECT_FLOAT_EQ(feed.NFC, CalcNFC(feed));

    // Halves go to the even whole number: 2.5 becomes 2, and 1.5 also becomes 2. Rounding halves
    // upward would give 3 for the first.
    for (auto [typed, kept] : {std::pair{2.5f, 2.0f}, {1.5f, 2.0f}, {3.0f, 3.0f}}) {
        form.SetUpdatedValue(18, typed);
        EXPECT_EQ(feed.FatType, kept) << typed;
    }

    // TFAdm is EE times TFAee in percent: 5 * 60 / 100 = 3. The text 1.23 is planted in row 20
    // beforehand, so the 3.00 found there can only have been written by this call.
    feed.TFAee = 60;
    compare.SetTextMatrix(20, UpdFeedsForm::kKeepCol, "1.23");
    form.SetUpdatedValue(19, 5);
    EXPECT_FLOAT_EQ(feed.TFAdm, 3);
    EXPECT_EQ(compare.TextMatrix(20, UpdFeedsForm::kKeepCol), "3.00");

    // Raising one fatty acid by 1 lowers Other by 1, as Other takes up what the named acids leave.
    // The tolerance allows for float subtraction.
    const float before = feed.Other;
    form.SetUpdatedValue(22, feed.C12_0 + 1);
    EXPECT_NEAR(feed.Other, before - 1, 1e-4);

    // The lipolysis rate is what every fatty acid's rate follows.
    form.SetUpdatedValue(101, 7.5f);
    EXPECT_EQ(feed.LipolysisRate, 7.5f);
    for (float rate : feed.Lip) EXPECT_EQ(rate, 7.5f);

    // Both the record and the single feed are marked as changed in the working copy.
    EXPECT_EQ(form.WorkBank.FeedChanged, kYes);
    EXPECT_EQ(form.WorkBank.Feeds(1).Changed, kYes);
    // The record handed in is not touched before OK.
    EXPECT_EQ(record.Values(1).LipolysisRate,
              rationtest::LibraryFeed("Corn silage, well processed").second.LipolysisRate);
}

// ---- Filling the rows and the filter

TEST_F(UpdFeedsWindow, APendingFeedKeepsTheLibrarysValuesADoneFeedItsOwn) {
    // Two feeds are needed so that finishing the first has somewhere to move on to, which the last
    // part of the test relies on.
    FeedBank record = Record("FB", {"Corn grain, ground", "Limestone"});
    // The file's values differ from the library's; one row by less than the shown decimals.
    record.Values(1).CP = 12.34567f;
    // Had the file's value leaked into the working feed, this 99 would show up in the comparison
    // with the library's values below.
    record.Values(1).ChoB2 = 99;  // not the rest of the other three
    const FeedValues library = rationtest::LibraryFeed("Corn grain, ground").second;
    UpdFeedsForm& form = Start(record);
    Grid& compare = Compare(form);
    ASSERT_EQ(form.LibraryFeedName(), "Corn grain, ground");

    // Pending: the library's values everywhere, row 7 the rest of the fractions.
    EXPECT_TRUE(SameValues(form.WorkBank.Values(1), library));
    // Row 7 is left out because its keep text is calculated from the other three fractions and may
    // differ from the number stored in the library. It is checked separately below.
    for (int r = 1; r <= kUpdRows; ++r) {
        if (r == 7) continue;
        EXPECT_EQ(compare.TextMatrix(r, UpdFeedsForm::kKeepCol),
                  compare.TextMatrix(r, UpdFeedsForm::kLibraryCol))
            << r;
    }
    FeedValues rest = library;
    SetChoB2ByDifference(rest);
    EXPECT_EQ(compare.TextMatrix(7, UpdFeedsForm::kKeepCol), FormatGeneral(rest.ChoB2));
    EXPECT_EQ(compare.TextMatrix(13, UpdFeedsForm::kFileCol), "12.34567");

    // The filter: rows of equal texts go, 12.34567 against the library's CP stays.
    compare.SetTextMatrix(13, UpdFeedsForm::kLibraryCol, "12.3457");
    form.ToggleClick();
    EXPECT_TRUE(form.ShowDifferences);
    EXPECT_EQ(form.ToggleCaption, form.Texts.Fra3);
    EXPECT_FALSE(compare.RowHidden(13));
    int hidden = 0;
    for (int r = 1; r <= kUpdRows; ++r) {
        const bool same = compare.TextMatrix(r, 2) == compare.TextMatrix(r, 4);
        EXPECT_EQ(compare.RowHidden(r), same) << r;
        hidden += same;
    }
    // Without at least one hidden row the loop above could pass with a filter that does nothing.
    EXPECT_GT(hidden, 0);
    form.ToggleClick();
    EXPECT_EQ(form.ToggleCaption, form.Texts.Type1);
    for (int r = 1; r <= kUpdRows; ++r) EXPECT_FALSE(compare.RowHidden(r)) << r;

    // Done with a value of its own: shown again, whatever library feed is beside it.
    compare.SetTextMatrix(13, UpdFeedsForm::kKeepCol, "9.5");
    // Finishing feed 1 stores the keep column, 9.5 included, in the working record and moves on to
    // feed 2, the next one pending.
    form.KeepCurrentValuesClick();
    ASSERT_EQ(form.CurrentFeed, 2);
    // PickFeed counts from 0 while CurrentFeed counts from 1, so this returns to the first feed.
    form.PickFeed(0);
    ASSERT_EQ(form.CurrentFeed, 1);
    EXPECT_EQ(Keep(form, 13), "9.5");
    // Pointing at another library feed and refilling the rows would replace the values of a
    // pending feed. This one is done, so its keep column comes from the working record and stays
    // at 9.5.
    form.LibraryFeed = 2;
    form.ShowUpdateRows();
    EXPECT_EQ(Keep(form, 13), "9.5");
    EXPECT_EQ(form.WorkBank.Values(1).CP, 9.5f);
}

TEST_F(UpdFeedsWindow, ATypedValueOfAPendingFeedLastsUntilItsRowsAreFilledAgain) {
    FeedBank record = Record("MX", {"Corn grain, ground", "Limestone"});
    UpdFeedsForm& form = Start(record);
    const std::string libraryCP = Keep(form, 13);
    // An edit that leaves no 0 in the keep column finishes the feed and may move on. This 0 holds
    // feed 1 on screen for the next edit.
    ASSERT_TRUE(Type(Compare(form), 3, UpdFeedsForm::kKeepCol, "0"));  // a 0: the feed stays pending
    EXPECT_EQ(form.CurrentFeed, 1);
    ASSERT_TRUE(Type(Compare(form), 13, UpdFeedsForm::kKeepCol, "33"));
    EXPECT_EQ(form.CurrentFeed, 1);
    EXPECT_EQ(Compare(form).Row(), 13) << "the edited cell is current again";
    // Going to the other feed and back fills the rows afresh. As feed 1 is still pending, the
    // library's value replaces the typed 33.
    form.PickFeed(1);
    form.PickFeed(0);
    EXPECT_EQ(Keep(form, 13), libraryCP);
    EXPECT_FALSE(form.FeedsToUpdate[0].Done);
}

TEST_F(UpdFeedsWindow, TheFileHeadingNamesTheRecordAndTheNumbersShowFourDecimalsAtLeast) {
    // Each case gives the record type, the label entry for the heading (0 for none), the preferred
    // format and the format expected. Fewer than four decimals are raised to four, so 0.00 becomes
    // 0.0000, while six decimals stay six.
    const std::vector<std::tuple<std::string, int, std::string, std::string>> cases = {
        {"RA", 1, "0.00", "0.0000"},
        {"FB", 2, "0", "0.0000"},
        {"MX", 3, "0.000000", "0.000000"},
        {"IM", 0, "0.0000", "0.0000"}};
    const TextList<LabelText> labels = DictionaryUpdFeedsLabels();
    for (const auto& [type, entry, preferred, shown] : cases) {
        // The preference is set before the window starts, so the new window already formats its
        // columns by it.
        g::Prefs.SetFormatFeeds(preferred);
        FeedBank record = Record(type, {"Limestone"});
        UpdFeedsForm& form = Start(record);
        EXPECT_EQ(Header(form).TextMatrix(0, 2), entry ? labels(entry).GrdLbl : "") << type;
        EXPECT_EQ(Header(form).TextMatrix(1, 2), "Old " + type);
        Grid& compare = Compare(form);
        for (int c = 1; c <= 5; ++c) EXPECT_EQ(compare.ColFormat(c), shown) << type;
        compare.SetTextMatrix(3, 2, "12.34567");
        // The format affects only what is displayed. The cell keeps its full text, which is what
        // the filter and the write-back depend on.
        EXPECT_EQ(compare.ShownText(3, 2), FormatNumber(12.34567, shown));
        EXPECT_EQ(compare.TextMatrix(3, 2), "12.34567");
        form.CancelClick();
        EXPECT_EQ(Loaded(), nullptr);
    }
    // If this label were empty, the RA heading above would match even when the window had filled
    // in nothing.
    EXPECT_FALSE(labels(1).GrdLbl.empty());
}

// ---- Matching by name against the stored library

class UpdFeedsMatching : public UpdFeedsTest {
protected:
    void SetUp() override {
        // The base set-up comes first, since the records added here join the library it provides.
        UpdFeedsTest::SetUp();
        // Mixed-case names of the user's own, sorting after every shipped name.
        first = AddRecord("FB", "First",
                          {{"Limestone", 0}, {"Limestone", 0}, {"Limestone", 0}, {"Limestone", 0}});
        Rename(first, {"zzApple", "ZZ cherry", "zzDuplicate", "zzEnd"});
        second = AddRecord("FB", "Second", {{"Limestone", 0}});
        // Apart from case this equals the third feed of the first record, which gives the matching
        // tests one name held by two records.
        Rename(second, {"ZZDUPLICATE"});
    }
    // Names are changed in the loaded record and then saved, because matching looks the names up
    // in the stored rows. Feeds count from 1, the list of names from 0.
    void Rename(int16_t k, const std::vector<std::string>& names) {
        for (int i = 1; i <= int(names.size()); ++i) g::Feedbanks(k).Feeds(i).Name = names[size_t(i - 1)];
        SaveFeedBank(g::Feedbanks(k));
    }
    // A new snapshot is taken for each search, so changes a test makes between two searches are
    // seen.
    std::optional<LibraryFeedAt> Find(const std::string& name) { return LibrarySnapshot::Take().Find(name); }
    int16_t first = 0, second = 0;
};

TEST_F(UpdFeedsMatching, ANameFindsItsOwnOrTheNearestEarlierFeedOfTheLoadedLibrary) {
    // The cases with equal names expect the lower or the higher record, which means first and
    // second only while the IDs stand in this order.
    ASSERT_LT(g::Feedbanks(first).ID, g::Feedbanks(second).ID);
    // The smallest stored match name, leaving out IM records and rows numbered 0, is the feed that
    // a name sorting before all others should get.
    const std::string firstStored = storetest::Scalar(
        g::DataFolder + "VKTData.mdb",
        "SELECT tblFeeds.MatchName FROM tblFeeds JOIN tblFeedsParent ON tblFeeds.ParentID = "
        "tblFeedsParent.ID WHERE tblFeeds.rowID > 0 AND tblFeedsParent.FBType <> 'IM' "
        "ORDER BY tblFeeds.MatchName, tblFeeds.ParentID LIMIT 1");
    const std::optional<LibraryFeedAt> before = Find("!");
    ASSERT_TRUE(before);
    std::string squeezed = g::Feedbanks(before->Bank).Feeds(before->Feed).Name;
    SqueezeName(squeezed);
    EXPECT_TRUE(EqualNoCase(squeezed, firstStored)) << "before every name: the first";

    // The two ends differ: a name before all others gets the first feed, but one after all others
    // gets no match, even though an earlier feed exists. In between, zzBanana falls after zzApple
    // and before zzcherry and so takes zzApple.
    const std::vector<std::tuple<std::string, std::optional<LibraryFeedAt>>> cases = {
        {" zz  APPLE ", LibraryFeedAt{first, 1}},    // blanks and case aside
        {"zzcherry", LibraryFeedAt{first, 2}},       // the stored "ZZ cherry"
        {"zzBanana", LibraryFeedAt{first, 1}},       // between two: the earlier
        {"zzduplicate", LibraryFeedAt{first, 3}},    // equal in two records: the lower record
        {"zzDuplicateX", LibraryFeedAt{second, 1}},  // nearest before equal names: the higher record
        {"~after everything", std::nullopt},         // after all: no match
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(Find(name), expected) << name;
}

TEST_F(UpdFeedsMatching, FeedsOfRecordsNotLoadedAreNeverMatched) {
    // zzHorse sorts after zzGhost and stays loaded. Without it, zzGhost would come after every
    // remaining name once its own record is gone and would find no match instead of zzEnd.
    const int16_t later = AddRecord("FB", "Later", {{"Limestone", 0}});
    Rename(later, {"zzHorse"});
    // Added last, because shortening the list further down can only drop records from its end.
    const int16_t ghost = AddRecord("FB", "Ghost", {{"Limestone", 0}});
    Rename(ghost, {"zzGhost"});
    EXPECT_EQ(Find("zzGhost"), (LibraryFeedAt{ghost, 1}));
    // Taken out of the loaded list but still stored, as a removed record or a former session's
    // ration is: its rows are passed over.
    g::Feedbanks.ReDimPreserve(ghost - 1);
    EXPECT_EQ(Find("zzGhost"), (LibraryFeedAt{first, 4}));
    // A stored FBIndex naming another record is not believed: the loaded record of that ID is.
    g::Feedbanks(first).FBIndex = 2;
    EXPECT_EQ(Find("zzEnd"), (LibraryFeedAt{first, 4}));
}

TEST_F(UpdFeedsMatching, WithoutAMatchTheFeedIsComparedWithNothingAndKeepsItsOwnValues) {
    FeedBank record = Record("FB", {"Limestone", "Limestone"});
    // The tilde puts this name after every library name, the one position that yields no match.
    record.Feeds(1).Name = "~Unknown feed";
    record.Values(1).CP = 7.25f;
    UpdFeedsForm& form = Start(record);
    Grid& compare = Compare(form);
    EXPECT_EQ(form.LibraryBank, 0);
    EXPECT_EQ(Header(form).TextMatrix(1, 0), "");
    EXPECT_EQ(Header(form).TextMatrix(2, 0), "");
    for (int r = 1; r <= kUpdRows; ++r) EXPECT_EQ(compare.TextMatrix(r, UpdFeedsForm::kLibraryCol), "") << r;
    EXPECT_EQ(Keep(form, 13), "7.25");
    EXPECT_EQ(compare.TextMatrix(13, UpdFeedsForm::kFileCol), "7.25");
    // Queued for the box that appears when the second click finishes the last feed. The first
    // click asks nothing and only moves on to feed 2.
    ui.AnswerMsgBox(ui::AnswerOK);  // every feed done
    form.KeepCurrentValuesClick();
    form.KeepCurrentValuesClick();
    EXPECT_EQ(form.WorkBank.Values(1).CP, 7.25f) << "not the values of the feed shown before";
    ASSERT_EQ(form.WorkBank.Values(2).CP, rationtest::LibraryFeed("Limestone").second.CP);
}

TEST_F(UpdFeedsMatching, ALibraryFeedbankChosenInTheHeaderIsSearchedAlone) {
    FeedBank record = Record("FB", {"Limestone"});
    // Over the whole library this name falls just after zzApple, so the search starts out in the
    // first record.
    record.Feeds(1).Name = "zz Banana";
    UpdFeedsForm& form = Start(record);
    Grid& head = Header(form);
    EXPECT_EQ(form.LibraryBank, first);

    // The list of feedbanks opens as its cell becomes current: never the template of new feeds.
    head.Select(2, 3);
    // The list opens when the cell becomes current, hence the move to another cell just before.
    head.Select(1, 0);
    ASSERT_TRUE(head.IsEditing());
    EXPECT_EQ(head.ComboList().find(g::Feedbanks(1).Name), std::string::npos);
    EXPECT_NE(head.ComboList().find("Second"), std::string::npos);
    // The choice takes effect while the cell is still being edited: the match is renewed without a
    // commit, and the later CancelEdit only closes the editor.
    head.UserEditText("Second");
    EXPECT_EQ(form.LibraryBank, second);
    EXPECT_EQ(form.LibraryFeed, 1) << "sorts after its only feed: its first";
    EXPECT_EQ(head.TextMatrix(2, 0), "ZZDUPLICATE");
    head.CancelEdit();

    // An empty feedbank: message 18, nothing to compare with.
    const int16_t empty = AddFeedbankRecord("Empty", "FB");
    g::Feedbanks(empty).Name = "Empty";
    head.Select(2, 2);
    head.Select(1, 0);
    ASSERT_TRUE(head.IsEditing());
    ui.AnswerMsgBox(ui::AnswerOK);
    head.UserEditText("Empty");
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Prompt, Message(18));
    EXPECT_EQ(ui.Log[0].Title, MessageTitle(18));
    // The empty feedbank stays chosen. The library column goes blank, yet the keep column still
    // holds values, so the feed can still be finished.
    EXPECT_EQ(form.LibraryBank, empty);
    EXPECT_EQ(Compare(form).TextMatrix(13, UpdFeedsForm::kLibraryCol), "");
    EXPECT_FALSE(Keep(form, 13).empty());
}

// ---- Typed values: the checks with their messages and clamps, scripted as one table.

struct EditCase {
    std::string Label;
    // Changes the working feed before the edit; null leaves the library's values as they are.
    std::function<void(FeedValues&)> Prepare;
    int Row;
    std::string Typed;
    // Queued in advance, one for each box. An empty list means the value is adjusted or accepted
    // without asking.
    std::vector<int> Answers;   // the boxes' answers, in order
    std::vector<int> Messages;  // the messages shown
    // False means the editor stays open and the working feed is unchanged. Expect is then not
    // called and may be null.
    bool Committed;
    std::function<void(const UpdFeedsForm&)> Expect;
};

TEST_F(UpdFeedsWindow, TypedValuesAreCheckedClampedOrRefused) {
    // These two take 60 of the 100, so ChoA1 can be 40 at most.
    auto fractions = [](FeedValues& f) {
        f.ChoA2 = 30;
        f.ChoB1 = 30;
    };
    auto fat = [](float tfaee) {
        return [tfaee](FeedValues& f) {
            f.TFAee = tfaee;
            f.EE = 4;
        };
    };
    // Limits worked through: FatType is held within 1 to 3 without a message, so 0 gives 1 and 4.7
    // gives 3. SP may reach 100 - NDIP, so 80 beside an NDIP of 30 becomes 70. ADIP may not exceed
    // NDIP, so 20 beside 12 becomes 12.
    const std::vector<EditCase> cases = {
        {"ChoA1 OK",
         fractions,
         4,
         "50",
         {ui::AnswerOK},
         {11},
         true,
         [](const UpdFeedsForm& f) {
             // 50 was typed, but 100 - 30 - 30 leaves 40. Taking the limit uses up the remainder,
             // so ChoB2 drops to 0.
             EXPECT_EQ(f.WorkBank.Values(1).ChoA1, 40);
             EXPECT_EQ(f.WorkBank.Values(1).ChoB2, 0);
         }},
        {"ChoA1 Cancel", fractions, 4, "50", {ui::AnswerCancel}, {11}, false, nullptr},
        {"FatType 0",
         nullptr,
         18,
         "0",
         {},
         {},
         true,
         [](const UpdFeedsForm& f) { EXPECT_EQ(f.WorkBank.Values(1).FatType, 1); }},
        {"FatType 4.7",
         nullptr,
         18,
         "4.7",
         {},
         {},
         true,
         [](const UpdFeedsForm& f) { EXPECT_EQ(f.WorkBank.Values(1).FatType, 3); }},
        {"FatType 2.5",
         nullptr,
         18,
         "2.5",
         {},
         {},
         true,
         [](const UpdFeedsForm& f) { EXPECT_EQ(f.WorkBank.Values(1).FatType, 2); }},
        {"FatType 1.5",
         nullptr,
         18,
         "1.5",
         {},
         {},
         true,
         [](const UpdFeedsForm& f) { EXPECT_EQ(f.WorkBank.Values(1).FatType, 2); }},
        {"SP",
         [](FeedValues& f) { f.NDIP = 30; },
         14,
         "80",
         {ui::AnswerOK},
         {5},
         true,
         [](const UpdFeedsForm& f) { EXPECT_EQ(f.WorkBank.Values(1).SP, 70); }},
        {"ADIP",
         [](FeedValues& f) { f.NDIP = 12; },
         16,
         "20",
         {ui::AnswerOK},
         {6},
         true,
         [](const UpdFeedsForm& f) { EXPECT_EQ(f.WorkBank.Values(1).ADIP, 12); }},
        {"fatty acid",
         [](FeedValues& f) {
             // The nine acids add up to 90 and Other is 10. Without C12_0 the rest make 88, so a
             // typed 20 is cut to 12 and nothing is left for Other.
             f.C12_0 = 2;
             f.C14_0 = 3;
             f.C16_0 = 20;
             f.C16_1 = 1;
             f.C18_0 = 4;
             f.C18_1T = 1;
             f.C18_1C = 20;
             f.C18_2 = 30;
             f.C18_3 = 9;
             f.Other = 10;
         },
         22,
         "20",
         {ui::AnswerOK},
         {15},
         true,
         [](const UpdFeedsForm& f) {
             EXPECT_NEAR(f.WorkBank.Values(1).C12_0, 12, 1e-4);
             EXPECT_NEAR(f.WorkBank.Values(1).Other, 0, 1e-4);
         }},
        {"EE at 60",
         fat(60),
         19,
         "5",
         {},
         {},
         true,
         [](const UpdFeedsForm& f) {
             // Of an EE of 5, fatty acids take 3. The other 2 are split into about 0.33 glycerol
             // and 1.67 pigment.
             EXPECT_FLOAT_EQ(f.WorkBank.Values(1).TFAdm, 3);
             EXPECT_NEAR(f.WorkBank.Values(1).Glycerol, 0.33, 0.005);
             EXPECT_NEAR(f.WorkBank.Values(1).Pigment, 1.67, 0.005);
         }},
        {"EE at 95",
         fat(95),
         19,
         "5",
         {},
         {},
         true,
         [](const UpdFeedsForm& f) {
             // Now fatty acids take 4.75 and only 0.25 remains. Glycerol gets all of it and
             // pigment ends at 0 rather than below.
             EXPECT_FLOAT_EQ(f.WorkBank.Values(1).TFAdm, 4.75f);
             EXPECT_NEAR(f.WorkBank.Values(1).Glycerol, 0.25, 0.005);
             EXPECT_NEAR(f.WorkBank.Values(1).Pigment, 0, 0.005);
         }},
        {"abc", nullptr, 13, "abc", {ui::AnswerOK}, {0}, false, nullptr},
        {"overflow", nullptr, 13, "1e99", {ui::AnswerOK}, {1}, false, nullptr},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.Label);
        FeedBank record = Record("RA", {"Whole cottonseed"});
        UpdFeedsForm& form = Start(record);
        if (c.Prepare) {
            c.Prepare(form.WorkBank.Values(1));
            // Prepare writes to the working feed behind the grid's back, so the keep column has to
            // be shown again before its texts are relied on.
            ShowKeepValues(form);
        }
        // A 0 left elsewhere keeps the feed pending, so no edit here finishes it.
        Compare(form).SetTextMatrix(81, UpdFeedsForm::kKeepCol, "0");
        const FeedValues before = form.WorkBank.Values(1);
        const std::string shown = Keep(form, c.Row);
        for (int answer : c.Answers) ui.AnswerMsgBox(answer);
        // Drops the log of earlier cases, so that the boxes counted below belong to this edit
        // alone.
        ui.Log.clear();
        Grid& compare = Compare(form);
        compare.Select(c.Row, UpdFeedsForm::kKeepCol);
        ASSERT_TRUE(compare.EditCell(c.Row, UpdFeedsForm::kKeepCol, &c.Typed));
        EXPECT_EQ(compare.CommitEdit(), c.Committed);
        std::vector<std::string> prompts;
        for (const auto& asked : ui.Log) prompts.push_back(asked.Prompt);
        // Fatal, because the loop below uses the same index for both lists.
        ASSERT_EQ(prompts.size(), c.Messages.size());
        for (size_t i = 0; i < prompts.size(); ++i)
            EXPECT_NE(prompts[i].find(Message(c.Messages[i])), std::string::npos);
        if (c.Committed) {
            c.Expect(form);
        } else {
            EXPECT_TRUE(compare.IsEditing()) << "the editor stays open";
            EXPECT_TRUE(SameValues(form.WorkBank.Values(1), before));
            // Esc puts the cell's own text back.
            compare.CancelEdit();
            EXPECT_EQ(Keep(form, c.Row), shown);
        }
        // Closes the window so that the next case starts from a fresh one.
        form.CancelClick();
    }
}

}  // namespace
}  // namespace feedstest
