// The feed library records: the shipped library as the bulk load gives it, feedbanks and the
// ration stored and read back, the rewrite of a record's feed rows, names and match keys, the
// ration's limits, deletion, and what damaged rows and failed saves leave behind.
#include <cmath>
#include <functional>
#include <map>

#include "platform/text.h"
#include "records/feed_derivations.h"
#include "records/globals.h"
#include "records_test_support.h"
#include "store/feed_library_records.h"

using recordstest::ExpectSameElements;

namespace {

// Both helpers read the tables directly, so a test can compare what is stored with what a load
// returns. StoredRow goes through the shared recordset g::rsData and closes it again, because the
// tests expect that pointer to be empty between operations.
class FeedLibraryTest : public recordstest::RecordsTest {
protected:
    // The stored columns of a query's first row, by name.
    std::map<std::string, store::Value> StoredRow(const std::string& query) {
        std::map<std::string, store::Value> row;
        OpenSharedRecordset("data", query);
        // A query without rows leaves the map empty, and asking the result for a column then gives
        // a default Value.
        if (!g::rsData->Eof()) {
            g::rsData->MoveFirst();
            for (int i = 0; i < g::rsData->FieldCount(); ++i)
                row[g::rsData->Fields(i).Name()] = g::rsData->Fields(i).Get();
        }
        CloseSharedRecordset("data");
        return row;
    }
    // Rows come in order of their identity, ID, not of rowID, so the result also shows which rows
    // an edit kept and which it added.
    std::vector<std::string> FeedRows(int32_t parent, const std::string& columns) {
        return Rows("SELECT " + columns + " FROM tblFeeds WHERE ParentID = " + std::to_string(parent) +
                    " ORDER BY ID");
    }
};

// A feed whose every value differs from the others', with derived values that no derivation gives.
FeedValues MakeValues(int n) {
    FeedValues v{};
    float* f = reinterpret_cast<float*>(&v);
    // The struct is filled as 134 slots of four bytes. Slot i gets n + 0.001 * (i + 1), so feed 2
    // runs from 2.001 to 2.134; the range stays below the next whole number, so two feeds never
    // share a value. A new element in FeedValues means changing this count here and in the other
    // loops.
    for (int i = 0; i < 134; ++i) f[i] = float(n) + 0.001f * float(i + 1);
    // These two slots hold integers, so they are set after the loop, which left the bit pattern of
    // a float in them.
    v.RelationType = n % 3;
    v.Selected = n % 2;
    // A loaded feed that still shows -55 in one of these was not derived again.
    v.NFC = v.ChoB2 = v.Glycerol = v.Pigment = v.Other = -55;
    return v;
}

// Element e of a feed as its column stores it.
void SetElement(FeedValues& v, int e, const store::Value& stored) {
    // Elements lie four bytes apart in the order of FeedValuesFields, so element 3 starts at byte
    // 12. The bytes are copied by the field's type, since an integer written as a float would read
    // back as another number.
    unsigned char* slot = reinterpret_cast<unsigned char*>(&v) + 4 * e;
    if (FeedValuesFields[e].Type == VKTFieldType::Integer) {
        const int32_t i = stored.AsLong();
        std::memcpy(slot, &i, 4);
    } else {
        const float f = stored.AsSingle();
        std::memcpy(slot, &f, 4);
    }
}

// The parameter is a copy, so the caller's values stay as they were and can still serve as the
// stored input.
FeedValues Derived(FeedValues v) {
    DeriveFeedComposition(v);
    return v;
}

// The ID is left at 0, so the first save adds a record. The names, reference numbers and values
// count from first, while rowID counts from 1: five feeds from 11 are Feed 11 to Feed 15 in rows 1
// to 5. With no feeds the loop does not run, and neither does the division for Percent.
FeedBank MakeFeedBank(const std::string& type, const std::string& name, int feeds, int first = 1) {
    FeedBank b;
    b.FBType = type;
    b.Name = name;
    b.ParentID = 3;
    b.FBIndex = 9;
    b.Custom = kYes;
    b.Changed = kNo;
    b.FeedChanged = kYes;
    b.LastModified = 45720.5;  // 2025-03-04 12:00
    b.NumberFeeds = feeds;
    b.Feeds.ReDim(feeds);
    b.Values.ReDim(feeds);
    for (int i = 1; i <= feeds; ++i) {
        FeedHeader& h = b.Feeds(i);
        h.rowID = i;
        h.Name = "Feed " + std::to_string(first + i - 1);
        h.RefNumber = "R-" + std::to_string(first + i - 1);
        h.Percent = 100.0f / float(feeds);
        h.Changed = i % 2 ? kYes : kNo;
        b.Values(i) = MakeValues(first + i - 1);
    }
    return b;
}

void ExpectSameFeeds(const FeedBank& expected, const FeedBank& actual) {
    // These three checks protect the indexing below. A failed ASSERT leaves only this helper, so
    // the calling test goes on with its next statement.
    ASSERT_EQ(actual.NumberFeeds, expected.NumberFeeds);
    ASSERT_EQ(actual.Feeds.UBound(), expected.NumberFeeds);
    ASSERT_EQ(actual.Values.UBound(), expected.NumberFeeds);
    for (int i = 1; i <= expected.NumberFeeds; ++i) {
        EXPECT_EQ(actual.Feeds(i), expected.Feeds(i)) << "feed " << i;
        ExpectSameElements(expected.Values(i), actual.Values(i), FeedValuesFields,
                           "feed " + std::to_string(i));
    }
}

// What a stored feed list reads back as: positions as rowID, derived values recomputed.
FeedBank AsLoaded(FeedBank b) {
    for (int i = 1; i <= b.NumberFeeds; ++i) {
        b.Feeds(i).rowID = i;
        b.Feeds(i).IsIngredientMix = 0;
        b.Values(i) = Derived(b.Values(i));
    }
    return b;
}

TEST_F(FeedLibraryTest, TheShippedLibraryLoadsWithItsFeedsAndDerivedValues) {
    // A stored derived value is replaced by the one the program derives.
    Sql("UPDATE tblFeeds SET NFC = -1, Other = -1 WHERE ParentID = 2 AND rowID = 3");
    LoadAllFeedBanks();
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_FALSE(g::rsData);

    const struct {
        const char* name;
        int feeds;
    } shipped[] = {{"New Feed Template", 1},    {"Forages", 12},    {"Grains and Energy", 9},
                   {"Protein Sources", 13},     {"By-products", 6}, {"Fats", 4},
                   {"Minerals and Vitamins", 7}};
    // Entry 1 is the template of a new feed, the library follows.
    ASSERT_EQ(g::Feedbanks.UBound(), 7);
    // The shipped identities run from 1 to 7 without a gap, so ID and position agree here. They
    // part as soon as a record is left out, as the test of the damaged feed count shows.
    for (int k = 1; k <= 7; ++k) {
        const FeedBank& b = g::Feedbanks(k);
        EXPECT_EQ(b.ID, k);
        EXPECT_EQ(b.FBIndex, k);
        EXPECT_EQ(b.FBType, "FB");
        EXPECT_EQ(b.Name, shipped[k - 1].name);
        EXPECT_EQ(b.NumberFeeds, shipped[k - 1].feeds);
        EXPECT_EQ(b.Custom, kNo);
        EXPECT_EQ(b.Changed, kNo);
        EXPECT_EQ(b.FeedChanged, kNo);
        EXPECT_EQ(b.ParentID, 0);
        // The bulk load does not pass on the stored date: record 1 has day 45306 in its table row,
        // which the dates test reads, and 0 here.
        EXPECT_EQ(b.LastModified, 0);

        // Each feed as stored, in rowID order, with its derived values recomputed.
        OpenSharedRecordset(
            "data", "Select * from tblFeeds where ParentID = " + std::to_string(b.ID) + " order by rowID");
        // The cursor and i advance together, so feed i is held against the i-th row in rowID
        // order.
        g::rsData->MoveFirst();
        for (int i = 1; i <= b.NumberFeeds; ++i, g::rsData->MoveNext()) {
            const FeedHeader& h = b.Feeds(i);
            EXPECT_EQ(h.rowID, i);
            EXPECT_EQ(h.Name, TrimBlanks(g::rsData->Fields("Name").AsText()));
            EXPECT_FALSE(h.Name.empty());
            EXPECT_EQ(h.RefNumber, TrimBlanks(g::rsData->Fields("RefNumber").AsText()));
            EXPECT_EQ(h.IsIngredientMix, 0);
            FeedValues stored{};
            // The expected feed is rebuilt column by column from the table and then derived with
            // the program's own function. This checks the reading of the columns and that the
            // derivation ran, not the formulas.
            for (int e = 0; e < 134; ++e)
                SetElement(stored, e, g::rsData->Fields(FeedValuesFields[e].Name).Get());
            ExpectSameElements(Derived(stored), b.Values(i), FeedValuesFields, h.Name);
        }
        CloseSharedRecordset("data");
    }
    // Position 2, feed 3 is the row spoilt at the start. Deriving its loaded values once more
    // gives the same NFC, and the results above zero show that the stored -1 did not come through.
    EXPECT_EQ(g::Feedbanks(2).Values(3).NFC, Derived(g::Feedbanks(2).Values(3)).NFC);
    EXPECT_GT(g::Feedbanks(2).Values(3).NFC, 0);
    EXPECT_GT(g::Feedbanks(2).Values(3).Other, 0);
}

// Two hundred feeds is the most a record holds; a stored count of 201 is refused in a later test.
TEST_F(FeedLibraryTest, AFeedbankOfTwoHundredFeedsStoresAndLoadsBackEqual) {
    FeedBank bank = MakeFeedBank("FB", "Two hundred", 200);
    SaveFeedBank(bank);
    // The save writes the new row's identity back into the bank, which is why SaveFeedBank needs a
    // record it can change.
    EXPECT_EQ(std::to_string(bank.ID), Scalar("SELECT max(ID) FROM tblFeedsParent"));
    EXPECT_EQ(g::CurrentSession.RationID, 0);
    EXPECT_EQ(FeedRows(bank.ID, "count(*)"), std::vector<std::string>{"200"});
    // In the stored text kYes reads 6 and kNo reads 7, and the half day in 45720.5 becomes twelve
    // o'clock.
    EXPECT_EQ(Scalar("SELECT ParentID, FBType, Name, NumberFeeds, FBIndex, Custom, Changed, FeedChanged, "
                     "LastModified FROM tblFeedsParent WHERE ID = " +
                     std::to_string(bank.ID)),
              "3|FB|Two hundred|200|9|6|7|6|2025-03-04 12:00:00");

    // LoadFeedBank needs only the ID. It fills in the name and the feeds but leaves the record's
    // type alone, which the marker text proves.
    FeedBank loaded;
    loaded.ID = bank.ID;
    loaded.FBType = "kept";
    LoadFeedBank(loaded);
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(loaded.Name, "Two hundred");
    EXPECT_EQ(loaded.FBType, "kept");
    ExpectSameFeeds(AsLoaded(bank), loaded);

    // The bulk load reads it too, after the library, by rowID.
    LoadAllFeedBanks();
    ASSERT_EQ(g::Feedbanks.UBound(), 8);
    EXPECT_EQ(g::Feedbanks(8).ID, bank.ID);
    // The row was stored with FBIndex 9; the bulk load replaces it with the record's position in
    // the list.
    EXPECT_EQ(g::Feedbanks(8).FBIndex, 8);
    EXPECT_EQ(g::Feedbanks(8).Custom, kYes);
    ExpectSameFeeds(AsLoaded(bank), g::Feedbanks(8));
}

TEST_F(FeedLibraryTest, ARationWithLimitsStoresLoadsAndKeepsItsLimits) {
    // The limit functions take no argument and work on g::RationBank, so the test has to use the
    // global record and not a local one.
    g::RationBank = MakeFeedBank("RA", "My session", 4);
    g::RationBank.FBIndex = 0;
    for (int i = 1; i <= 4; ++i) {
        g::RationBank.Values(i).MinAmt = 0.5f * i;
        g::RationBank.Values(i).MaxAmt = 3.0f * i;
        g::RationBank.Values(i).RelationType = i;
        g::RationBank.Values(i).Selected = i % 2;
    }
    SaveFeedBank(g::RationBank);
    EXPECT_EQ(g::CurrentSession.RationID, g::RationBank.ID);
    FeedBank loaded;
    loaded.ID = g::RationBank.ID;
    LoadFeedBank(loaded);
    ExpectSameFeeds(AsLoaded(g::RationBank), loaded);

    // Only the four limit columns change, feed i's in the row of its position.
    const std::string allButLimits =
        "ID, ParentID, rowID, Name, MatchName, RefNumber, Changed, Percent, WeightFed, NDF, CP, LipOther";
    // This snapshot includes row identities and WeightFed, so it shows both a row that was
    // replaced and a weight that was written by mistake.
    const std::vector<std::string> before = FeedRows(g::RationBank.ID, allButLimits);
    // Each limit gets a new value. Feed 2 becomes 10 + 2, 20 + 2, 4 - 2 and 1 - 0, which is the
    // text 12.0|22.0|2|1 expected from the second row below.
    for (int i = 1; i <= 4; ++i) {
        g::RationBank.Values(i).MinAmt = 10.0f + i;
        g::RationBank.Values(i).MaxAmt = 20.0f + i;
        g::RationBank.Values(i).RelationType = 4 - i;
        g::RationBank.Values(i).Selected = 1 - i % 2;
        g::RationBank.Values(i).WeightFed = 99;  // not a limit: not written
    }
    SaveRationFeedLimits();
    EXPECT_EQ(FeedRows(g::RationBank.ID, allButLimits), before);
    EXPECT_EQ(FeedRows(g::RationBank.ID, "MinAmt, MaxAmt, RelationType, Selected")[1], "12.0|22.0|2|1");

    // Reading them back restores the limits and nothing else.
    const FeedBank edited = g::RationBank;
    // None of the stored limits is -1, so one that was not read back would show.
    for (int i = 1; i <= 4; ++i) {
        g::RationBank.Values(i).MinAmt = g::RationBank.Values(i).MaxAmt = -1;
        g::RationBank.Values(i).RelationType = g::RationBank.Values(i).Selected = -1;
    }
    // A fifth feed without a stored row gets no limits.
    g::RationBank.NumberFeeds = 5;
    // The count and both arrays are raised by hand, and ReDimPreserve keeps feeds 1 to 4. A plain
    // ReDim, as used for a new bank, would not serve here.
    g::RationBank.Feeds.ReDimPreserve(5);
    g::RationBank.Values.ReDimPreserve(5);
    g::RationBank.Values(5).MinAmt = -7;
    LoadRationFeedLimits();
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(g::RationBank.Values(i).MinAmt, edited.Values(i).MinAmt);
        EXPECT_EQ(g::RationBank.Values(i).MaxAmt, edited.Values(i).MaxAmt);
        EXPECT_EQ(g::RationBank.Values(i).RelationType, edited.Values(i).RelationType);
        EXPECT_EQ(g::RationBank.Values(i).Selected, edited.Values(i).Selected);
        EXPECT_EQ(g::RationBank.Values(i).WeightFed, 99);
    }
    // The marker survives because the load stops at the stored rows and does not clear feeds that
    // have none.
    EXPECT_EQ(g::RationBank.Values(5).MinAmt, -7);

    // Five feeds in memory, four rows stored: the limits go to the four rows, no row is added.
    SaveRationFeedLimits();
    EXPECT_EQ(FeedRows(g::RationBank.ID, "count(*)"), std::vector<std::string>{"4"});
    EXPECT_FALSE(g::rsData);
}

TEST_F(FeedLibraryTest, RewritingARecordKeepsExactlyItsFeedsInOrder) {
    FeedBank bank = MakeFeedBank("MX", "Rewritten", 5);
    SaveFeedBank(bank);
    const int32_t id = bank.ID;
    // The identities from the first save show later whether a rewrite edited a row or replaced it.
    const std::vector<std::string> firstIds = FeedRows(id, "ID");

    const struct {
        int feeds;
        int keptIds;  // rows of the first save still in use
    } steps[] = {{3, 3}, {7, 3}, {0, 0}, {2, 0}};
    // Each step starts from the rows the one before left. Going from 5 to 3 drops the last two
    // rows, 7 edits three and adds four, 0 removes them all, and the last step has to add two new
    // ones, so no first identity is left.
    for (const auto& step : steps) {
        // Names start at ten times the count, such as Feed 30 to Feed 32 for three feeds, so a row
        // left over from an earlier step cannot pass for a new one.
        FeedBank next = MakeFeedBank("MX", "Rewritten", step.feeds, 10 * step.feeds);
        next.ID = id;
        SaveFeedBank(next);
        EXPECT_EQ(next.ID, id);
        EXPECT_EQ(Count("tblFeedsParent WHERE ID = " + std::to_string(id)), 1);
        EXPECT_EQ(Scalar("SELECT NumberFeeds FROM tblFeedsParent WHERE ID = " + std::to_string(id)),
                  std::to_string(step.feeds));
        std::vector<std::string> expected;
        for (int i = 1; i <= step.feeds; ++i)
            expected.push_back(std::to_string(i) + "|Feed " + std::to_string(10 * step.feeds + i - 1));
        EXPECT_EQ(FeedRows(id, "rowID, Name"), expected) << step.feeds << " feeds";
        const std::vector<std::string> ids = FeedRows(id, "ID");
        for (int i = 0; i < step.keptIds; ++i) EXPECT_EQ(ids[i], firstIds[i]);

        FeedBank loaded;
        loaded.ID = id;
        LoadFeedBank(loaded);
        if (step.feeds > 0) ExpectSameFeeds(AsLoaded(next), loaded);
    }
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(FeedLibraryTest, OnlyANewRationRowBecomesTheSessionsRation) {
    const struct {
        // The type must match exactly: "ra" in small letters does not count as a ration.
        const char* type;
        bool setsRation;
    } cases[] = {{"RA", true}, {"FB", false}, {"MX", false}, {"IM", false}, {"ra", false}};
    for (const auto& c : cases) {
        // No record has the identity -5, so any write to the session shows.
        g::CurrentSession.RationID = -5;
        FeedBank bank = MakeFeedBank(c.type, "x", 1);
        SaveFeedBank(bank);
        EXPECT_GT(bank.ID, 7) << c.type;
        EXPECT_EQ(g::CurrentSession.RationID, c.setsRation ? bank.ID : -5) << c.type;
        // Storing it again edits its row and leaves the session alone.
        g::CurrentSession.RationID = -5;
        const int32_t id = bank.ID;
        // The ID is set by now, so this save finds its row and edits it. That is why five cases
        // saved twice add only five records.
        SaveFeedBank(bank);
        EXPECT_EQ(bank.ID, id);
        EXPECT_EQ(g::CurrentSession.RationID, -5) << c.type;
    }
    EXPECT_EQ(Count("tblFeedsParent"), 7 + 5);
}

TEST_F(FeedLibraryTest, NamesAreCutAndMatchedWithoutBlanks) {
    // Twelve characters and 58 more make 70. The name is cut to 60 first, which leaves 48 of the
    // x, and only then loses its blanks, so the match key has 10 + 48 = 58 characters. Removing
    // blanks before the cut would leave 50 of the x.
    const std::string seventy = "Corn silage " + std::string(58, 'x');
    // The limit counts characters, not bytes: 59 letters and the accented one make 60 and are kept
    // whole, though they take 61 bytes.
    const std::string accented = std::string(59, 'a') + "\xC3\xA9" + "more";  // 60th letter of two bytes
    // A feed's stored name keeps its outer blanks and loses them when loaded, while inner runs of
    // blanks stay. Only the match key drops every blank. Quotes and dashes come back unchanged.
    const struct {
        std::string name;
        std::string stored;
        std::string match;
        std::string loaded;
    } cases[] = {
        {"  Corn   silage,  whole plant ", "  Corn   silage,  whole plant ", "Cornsilage,wholeplant",
         "Corn   silage,  whole plant"},
        {seventy, seventy.substr(0, 60), "Cornsilage" + std::string(48, 'x'), seventy.substr(0, 60)},
        {accented, std::string(59, 'a') + "\xC3\xA9", std::string(59, 'a') + "\xC3\xA9",
         std::string(59, 'a') + "\xC3\xA9"},
        {"Soybean Meal 48%", "Soybean Meal 48%", "SoybeanMeal48%", "Soybean Meal 48%"},
        {"it's \"dry\"; --", "it's \"dry\"; --", "it's\"dry\";--", "it's \"dry\"; --"},
    };
    // The record's own name has a shorter limit than a feed's, 50 characters against 60.
    FeedBank bank = MakeFeedBank("FB", std::string(55, 'B') + "  ", 5);
    for (int i = 1; i <= 5; ++i) bank.Feeds(i).Name = cases[i - 1].name;
    bank.Feeds(1).RefNumber = "  12-345  ";
    SaveFeedBank(bank);
    EXPECT_EQ(Scalar("SELECT Name FROM tblFeedsParent WHERE ID = " + std::to_string(bank.ID)),
              std::string(50, 'B'));
    const std::vector<std::string> rows = FeedRows(bank.ID, "Name, MatchName");
    ASSERT_EQ(rows.size(), 5u);
    FeedBank loaded;
    loaded.ID = bank.ID;
    LoadFeedBank(loaded);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rows[i], cases[i].stored + "|" + cases[i].match) << i;
        EXPECT_EQ(loaded.Feeds(i + 1).Name, cases[i].loaded) << i;
    }
    EXPECT_EQ(loaded.Feeds(1).RefNumber, "12-345");
    EXPECT_EQ(loaded.Name, std::string(50, 'B'));
}

TEST_F(FeedLibraryTest, ReloadingARecordWithDamagedOrMissingRows) {
    FeedBank bank = MakeFeedBank("FB", "Damaged", 5);
    SaveFeedBank(bank);
    const std::string id = std::to_string(bank.ID);

    // No parent row: a message, the record unchanged.
    FeedBank missing = MakeFeedBank("FB", "In memory", 2);
    missing.ID = 999;
    // The number given is that of the messages the next load will show, and TakeBoxes then hands
    // over their texts for comparison.
    AnswerBoxes(1);
    LoadFeedBank(missing);
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"Feedbank record not found."});
    EXPECT_EQ(missing.Name, "In memory");
    EXPECT_EQ(missing.Feeds(2).Name, "Feed 2");

    // Stored with no feeds: the name changes and the list is emptied.
    Sql("UPDATE tblFeedsParent SET NumberFeeds = 0, Name = ' Renamed ' WHERE ID = " + id);
    FeedBank reload = MakeFeedBank("FB", "Damaged", 2);
    reload.ID = bank.ID;
    LoadFeedBank(reload);
    EXPECT_TRUE(TakeBoxes().empty());
    // This load keeps the blanks around the record's name, unlike the bulk load, which gives "Mix"
    // for ' Mix ' in a later test.
    EXPECT_EQ(reload.Name, " Renamed ");
    EXPECT_EQ(reload.NumberFeeds, 0);
    EXPECT_TRUE(reload.Feeds.Empty());
    EXPECT_TRUE(reload.Values.Empty());

    // Two of five rows gone: the first missing row fails in the row reader, the move after it in
    // the record's loader; the feeds not read stay empty.
    Sql("UPDATE tblFeedsParent SET NumberFeeds = 5 WHERE ID = " + id);
    Sql("DELETE FROM tblFeeds WHERE ParentID = " + id + " AND rowID > 3");
    AnswerBoxes(2);
    LoadFeedBank(reload);
    EXPECT_EQ(TakeBoxes(),
              (std::vector<std::string>{"Feedbank values record not found.", "Feedbank record not found."}));
    EXPECT_EQ(reload.Feeds(3).Name, "Feed 3");
    EXPECT_EQ(reload.Feeds(4).rowID, 4) << "set before the row is read";
    EXPECT_EQ(reload.Feeds(4).Name, "");
    // The loop ended at the failed move after feed 4, so feed 5 did not even get its rowID.
    EXPECT_EQ(reload.Feeds(5), FeedHeader{});
    EXPECT_FALSE(g::rsData);

    // Feeds but no rows at all.
    Sql("DELETE FROM tblFeeds WHERE ParentID = " + id);
    AnswerBoxes(1);
    LoadFeedBank(reload);
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"Feedbank record not found."});
    EXPECT_EQ(reload.NumberFeeds, 5);
    // The load before left Feed 1 to Feed 3 in this record. The blank header shows that the list
    // is made new before the first row is looked for, so old feeds do not linger under a failed
    // load.
    EXPECT_EQ(reload.Feeds(1), FeedHeader{});
}

TEST_F(FeedLibraryTest, ANullValueStopsTheFeedsRowAndItsDerivations) {
    FeedBank bank = MakeFeedBank("FB", "Nulls", 2);
    SaveFeedBank(bank);
    // Only one message follows, because the row itself exists: the cursor can still move on to
    // feed 2.
    Sql("UPDATE tblFeeds SET CP = NULL WHERE ParentID = " + std::to_string(bank.ID) + " AND rowID = 1");
    FeedBank loaded;
    loaded.ID = bank.ID;
    AnswerBoxes(1);
    LoadFeedBank(loaded);
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"Feedbank values record not found."});
    // Feed 1 up to NDF (before CP in the element order), nothing after it and no derivation.
    EXPECT_EQ(loaded.Feeds(1).Name, "Feed 1");
    EXPECT_EQ(loaded.Values(1).NDF, bank.Values(1).NDF);
    EXPECT_EQ(loaded.Values(1).CP, 0);
    // The row holds -55 and a derivation would give a value of its own, so 0 means that neither
    // the column nor the derivation was reached.
    EXPECT_EQ(loaded.Values(1).NFC, 0);
    // Feed 2 reads whole.
    ExpectSameElements(Derived(bank.Values(2)), loaded.Values(2), FeedValuesFields);
}

// The bulk load has to skip rows beyond a record's count, such as row 3 of record 8 and the row of
// record 9, and still begin each following record at its own first row.
TEST_F(FeedLibraryTest, TheBulkLoadReadsNumberFeedsRowsByRowId) {
    // Record 8: two feeds, three rows stored out of order; record 9: no feeds but a row; record 10:
    // three feeds and one row; record 11: one feed.
    Sql("INSERT INTO tblFeedsParent (ID, ParentID, FBType, Name, NumberFeeds, FBIndex, Custom, Changed, "
        "FeedChanged, LastModified) VALUES (8, 0, 'MX', ' Mix ', 2, 0, 6, 7, 7, '2025-01-01 00:00:00'), "
        "(9, 0, 'FB', 'Empty', 0, 0, 6, 7, 7, '2025-01-01 00:00:00'), "
        "(10, 0, 'FB', 'Short', 3, 0, 6, 7, 7, '2025-01-01 00:00:00'), "
        "(11, 0, 'FB', 'After', 1, 0, 6, 7, 7, '2025-01-01 00:00:00')");
    std::string columns;
    // Taking the column names from the field table keeps the statement complete and in element
    // order.
    for (const VKTField& f : FeedValuesFields) columns += std::string(", ") + f.Name;
    auto addFeed = [&](int parent, int row, const std::string& name) {
        std::string sql =
            "INSERT INTO tblFeeds (ParentID, rowID, Name, MatchName, RefNumber, Changed, Percent" + columns +
            ") VALUES (" + std::to_string(parent) + ", " + std::to_string(row) + ", '" + name + "', '" +
            name + "', '', 7, 50";
        // Every value of a feed equals its row number, so a WeightFed of 2 proves that the values
        // came from row 2 and not just the name.
        for (int i = 0; i < 134; ++i) sql += ", " + std::to_string(row);
        Sql(sql + ")");
    };
    // Inserted as 3, 1, 2, so reading by insertion order would give "third" first.
    addFeed(8, 3, "third");
    addFeed(8, 1, "first");
    addFeed(8, 2, "second");
    addFeed(9, 1, "orphan");
    addFeed(10, 1, "only");
    addFeed(11, 1, "after");

    // Both messages belong to record 10: its second feed has no row, which the row reader reports,
    // and the move after it ends the record's load with an error that the bulk load reports by
    // name.
    AnswerBoxes(2);
    LoadAllFeedBanks();
    const std::vector<std::string> boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "Feedbank values record not found.");
    // A match at position 0 compares only the start of the message; the text after the error
    // number is left open.
    EXPECT_EQ(boxes[1].rfind("The feedbank record \"Short\" could not be loaded whole.\r\n3021 - ", 0), 0u)
        << boxes[1];
    ASSERT_EQ(g::Feedbanks.UBound(), 11);
    EXPECT_EQ(g::Feedbanks(8).Name, "Mix");
    EXPECT_EQ(g::Feedbanks(8).Feeds(1).Name, "first");
    EXPECT_EQ(g::Feedbanks(8).Feeds(2).Name, "second");
    EXPECT_EQ(g::Feedbanks(8).Values(2).WeightFed, 2);
    EXPECT_EQ(g::Feedbanks(9).NumberFeeds, 0);
    EXPECT_EQ(g::Feedbanks(9).Feeds.UBound(), 0);
    EXPECT_EQ(g::Feedbanks(10).Feeds(1).Name, "only");
    // The short record stays in the list with the feed that was read, unlike one whose count is
    // beyond the capacity, which is left out altogether.
    EXPECT_EQ(g::Feedbanks(10).Feeds(2).Name, "");
    // The short record is reported with its reason; the one after it loads whole.
    EXPECT_EQ(g::Feedbanks(11).NumberFeeds, 1);
    EXPECT_EQ(g::Feedbanks(11).Feeds(1).Name, "after");
    EXPECT_EQ(g::Feedbanks(11).Values(1).WeightFed, 1);
    EXPECT_FALSE(g::rsData);
}

TEST_F(FeedLibraryTest, DeletingARecordRemovesItsRowsOnly) {
    FeedBank bank = MakeFeedBank("IM", "Going", 3);
    FeedBank other = MakeFeedBank("IM", "Staying", 2);
    SaveFeedBank(bank);
    SaveFeedBank(other);
    DeleteFeedBankRecords(bank.ID);
    EXPECT_EQ(Count("tblFeedsParent WHERE ID = " + std::to_string(bank.ID)), 0);
    EXPECT_EQ(Count("tblFeeds WHERE ParentID = " + std::to_string(bank.ID)), 0);
    EXPECT_EQ(Count("tblFeeds WHERE ParentID = " + std::to_string(other.ID)), 2);
    // The deletion gets only the identity, so the record in memory keeps its feeds and can be
    // saved again.
    EXPECT_EQ(bank.NumberFeeds, 3);

    // Again, with nothing left: nothing happens. The record keeps its ID; its next save adds a row.
    const int rows = Count("tblFeeds");
    DeleteFeedBankRecords(bank.ID);
    EXPECT_EQ(Count("tblFeeds"), rows);
    const int32_t oldId = bank.ID;
    // The ID is set but no parent row answers to it. The save then adds a record, gives the bank
    // the new identity and stores all three feeds under it.
    SaveFeedBank(bank);
    EXPECT_GT(bank.ID, oldId);
    EXPECT_EQ(Count("tblFeeds WHERE ParentID = " + std::to_string(bank.ID)), 3);
}

TEST_F(FeedLibraryTest, AFailedFirstSaveTakesNoIdentity) {
    // Sets up a trigger on the table that refuses a row meeting the condition, so the save fails
    // inside the store.
    RefuseUpdates("tblFeedsParent", "NEW.Name = 'refuse'");
    const int records = Count("tblFeedsParent");
    g::RationBank = MakeFeedBank("RA", "refuse", 2);
    EXPECT_THROW(SaveFeedBank(g::RationBank), RunTimeError);
    // Neither the record nor the session may keep an identity from a save that failed, or the next
    // save would look for a row that was not kept.
    EXPECT_EQ(g::RationBank.ID, 0);
    EXPECT_EQ(g::CurrentSession.RationID, 0);
    EXPECT_EQ(Count("tblFeedsParent"), records);
    // The shipped records take 1 to 7, so any feed row above that would be a leftover of the
    // failed save.
    EXPECT_EQ(Count("tblFeeds WHERE ParentID > 7"), 0);
    EXPECT_FALSE(g::rsData);

    // A date the store cannot keep fails the same way.
    g::RationBank.Name = "fine";
    g::RationBank.LastModified = NAN;
    EXPECT_THROW(SaveFeedBank(g::RationBank), RunTimeError);
    EXPECT_EQ(g::RationBank.ID, 0);
    EXPECT_EQ(Count("tblFeedsParent"), records);
}

TEST_F(FeedLibraryTest, AFailedSaveLeavesTheStoredRecordWholeAsItWas) {
    const FeedBank stored = MakeFeedBank("FB", "Before", 3);
    // Refused on the way: a row the table does not take, or a value the store does not keep.
    const std::vector<std::function<void(FeedBank&)>> failures = {
        [&](FeedBank&) { RefuseUpdates("tblFeeds", "NEW.Name = 'Feed 14'"); },
        [](FeedBank& bank) { bank.Values(4).CP = std::nanf(""); },
        [](FeedBank& bank) { bank.Values(2).NDF = HUGE_VALF; },
    };
    for (std::size_t k = 0; k < failures.size(); ++k) {
        // The template has no ID, so each round stores a record of its own and does not depend on
        // the round before.
        FeedBank bank = stored;
        SaveFeedBank(bank);
        const std::string id = std::to_string(bank.ID);
        const std::vector<std::string> rowsBefore = FeedRows(bank.ID, "ID, rowID, Name, CP");

        // Renamed, feeds 1 to 3 rewritten and 4 and 5 added; the fourth or an earlier one fails.
        FeedBank changed = MakeFeedBank("FB", "After", 5, 11);
        changed.ID = bank.ID;
        failures[k](changed);
        EXPECT_THROW(SaveFeedBank(changed), RunTimeError) << k;
        // Without this the trigger would still refuse Feed 14 in the next rounds and hide whether
        // the bad value itself is refused. IF EXISTS is needed because the later rounds create no
        // trigger.
        Sql("DROP TRIGGER IF EXISTS refuse_tblFeeds");

        EXPECT_EQ(Scalar("SELECT Name || ' ' || NumberFeeds FROM tblFeedsParent WHERE ID = " + id),
                  "Before 3")
            << k;
        // Equal identities show that the old rows were kept or restored, not written anew with the
        // same contents.
        EXPECT_EQ(FeedRows(bank.ID, "ID, rowID, Name, CP"), rowsBefore) << k;
        FeedBank loaded;
        loaded.ID = bank.ID;
        LoadFeedBank(loaded);
        EXPECT_TRUE(TakeBoxes().empty()) << k;
        ExpectSameFeeds(AsLoaded(stored), loaded);
        EXPECT_FALSE(g::rsData);
    }
}

TEST_F(FeedLibraryTest, AStoredFeedCountBeyondARecordsCapacityLeavesOnlyThatRecordOut) {
    // Eight feedbanks, the third of them damaged.
    std::vector<FeedBank> banks;
    // The identities continue after the shipped 7, so these records get 8 to 15 and the damaged
    // one is 10. Feeds are named from k on, which gives each bank a different second feed.
    for (int k = 1; k <= 8; ++k) {
        banks.push_back(MakeFeedBank("FB", k == 3 ? "Damaged" : "Bank " + std::to_string(k), 2, k));
        SaveFeedBank(banks.back());
    }
    // The reference is taken after the last push_back, since a vector that grows may move its
    // elements.
    FeedBank& bank = banks[2];
    const std::string id = std::to_string(bank.ID);
    // 201 is one more than a record holds, and the other is the largest signed 32-bit number.
    for (const char* count : {"201", "2147483647"}) {
        Sql(std::string("UPDATE tblFeedsParent SET NumberFeeds = ") + count + " WHERE ID = " + id);
        FeedBank reload = MakeFeedBank("FB", "In memory", 1);
        reload.ID = bank.ID;
        AnswerBoxes(1);
        LoadFeedBank(reload);
        EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"Feedbank record not found."}) << count;
        // The count is refused before the record is touched, so the feed in memory stays.
        EXPECT_EQ(reload.NumberFeeds, 1) << count;
        EXPECT_EQ(reload.Feeds(1).Name, "Feed 1") << count;

        // The bulk load leaves the damaged record out, says why, and loads every record after it.
        g::Feedbanks.ReDim(0);
        AnswerBoxes(1);
        LoadAllFeedBanks();
        const std::vector<std::string> boxes = TakeBoxes();
        ASSERT_EQ(boxes.size(), 1u) << count;
        // The number 9 is the error for a subscript out of range, the same one a feedbank raises
        // for a position outside its list.
        EXPECT_EQ(boxes[0].rfind("The feedbank record \"Damaged\" could not be loaded whole.\r\n9 - ", 0), 0u)
            << boxes[0];
        EXPECT_NE(boxes[0].find(count), std::string::npos) << boxes[0];
        // Seven shipped records and eight new ones make 15; without the damaged one 14 remain,
        // which is 10 + 4.
        ASSERT_EQ(g::Feedbanks.UBound(), bank.ID + 4) << count;  // identities from 1, one left out
        for (int k = 1; k <= g::Feedbanks.UBound(); ++k) {
            const FeedBank& loaded = g::Feedbanks(k);
            EXPECT_NE(loaded.Name, "Damaged") << count;
            EXPECT_EQ(loaded.FBIndex, k) << count;
        }
        for (int k : {0, 1, 3, 4, 5, 6, 7}) {
            const FeedBank& saved = banks[static_cast<std::size_t>(k)];
            // Records before the damaged one sit at the position equal to their identity, those
            // after it one lower: identity 11 is found at position 10.
            const int index = saved.ID < bank.ID ? saved.ID : saved.ID - 1;
            ASSERT_EQ(g::Feedbanks(index).ID, saved.ID) << count;
            EXPECT_EQ(g::Feedbanks(index).NumberFeeds, 2) << count;
            EXPECT_EQ(g::Feedbanks(index).Feeds(2).Name, saved.Feeds(2).Name) << count;
        }
        EXPECT_FALSE(g::rsData);
    }
}

TEST_F(FeedLibraryTest, DatesAreKeptAsTextToTheSecond) {
    // Whole numbers count days from 1899-12-30 and the fraction is the time of day. Before day 0
    // the fraction still counts forward, so -1.25 is one day back at six in the morning. Days 60
    // and 61 are 28 February and 1 March, as 1900 had no leap day.
    const struct {
        double date;
        const char* text;
    } cases[] = {
        {0, "1899-12-30 00:00:00"},
        {45306, "2024-01-15 00:00:00"},
        {45720.5, "2025-03-04 12:00:00"},
        {45720.75, "2025-03-04 18:00:00"},
        {45720.0001, "2025-03-04 00:00:09"},
        {36526.999999, "2000-01-02 00:00:00"},  // rounded to the second, into the next day
        {-1.25, "1899-12-29 06:00:00"},
        {2, "1900-01-01 00:00:00"},
        {60, "1900-02-28 00:00:00"},
        {61, "1900-03-01 00:00:00"},
    };
    const double second = 1.0 / 86400;
    for (const auto& c : cases) {
        EXPECT_EQ(DateToStoreText(c.date), c.text) << c.date;
        // Storing rounds to the second, so a date can come back up to half a second off. The small
        // addition allows for floating-point error.
        EXPECT_NEAR(DateFromStore(store::Value(c.text)), c.date, second / 2 + 1e-9) << c.text;
    }
    // Text without a time means midnight, and a numeric value is taken as the date itself. An
    // empty value, another order of day and month, or a month 13 is an error and not a guessed
    // date.
    EXPECT_EQ(DateFromStore(store::Value("2024-01-15")), 45306);
    EXPECT_EQ(DateFromStore(store::Value(45306.25)), 45306.25);
    EXPECT_THROW(DateFromStore(store::Value()), RunTimeError);
    EXPECT_THROW(DateFromStore(store::Value("15/01/2024")), RunTimeError);
    EXPECT_THROW(DateFromStore(store::Value("2024-13-01")), RunTimeError);
    // The shipped library's dates read as dates.
    EXPECT_EQ(DateFromStore(StoredRow("Select * from tblFeedsParent where ID = 1")["LastModified"]), 45306);
}

}  // namespace
