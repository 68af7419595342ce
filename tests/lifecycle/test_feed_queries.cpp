// The queries over the stored feeds and the comparison of a feed with a stored row: which records
// each query takes, in which order, and that every value is compared with the column of its name.
#include <algorithm>
#include <cstring>

#include "lifecycle_test_support.h"
#include "platform/text.h"
#include "store/feed_queries.h"

using namespace lifecycletest;

namespace {

// The queries fill the shared recordset g::rsData, which the tests read and then close with
// CloseSharedRecordset("data") before the next query is opened.
class FeedQueryTest : public LifecycleTest {
protected:
    // The user's own records: a feedbank, a mix, an ingredient mix and a ration, stored after the
    // shipped library (identities 1 to 6).
    void StoreOwnRecords() {
        // The order of storing matters, because the newest-first test expects exactly its reverse.
        // The names differ in case and spacing so that the tests can show what MatchName keeps:
        // "Corn  Silage" becomes "CornSilage", without spaces but with its case.
        bank = AddStored(FeedList("FB", "Own bank", {"Corn  Silage", "hay"}));
        mix = AddStored(FeedList("MX", "Own mix", {"corn silage"}));
        ingredientMix = AddStored(FeedList("IM", "Own premix", {"Corn Silage"}));
        g::RationBank = FeedList("RA", "Session", {"CORN SILAGE", "Soy"});
        SaveFeedBank(g::RationBank);
    }
    // One column of every row of rsData, walked from the first row.
    std::vector<std::string> Column(const std::string& name) {
        // The walk leaves the recordset past its last row, so a caller must use MoveFirst before
        // it reads single fields.
        std::vector<std::string> values;
        for (g::rsData->MoveFirst(); !g::rsData->Eof(); g::rsData->MoveNext())
            values.push_back(g::rsData->Fields(name).AsText());
        return values;
    }
    // Positions in the lists in memory, not database identities. The feedbank and the mix both lie
    // in Feedbanks, the ingredient mix in IngMixBanks.
    int bank = 0, mix = 0, ingredientMix = 0;
};

// Equal neighbours pass, so the order among feeds of the same name needs a check of its own.
bool SortedByName(const std::vector<std::string>& names) {
    return std::is_sorted(names.begin(), names.end(),
                          [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
}

TEST_F(FeedQueryTest, TheCustomRecordsComeNewestFirst) {
    StoreOwnRecords();
    OpenCustomFeedBanksQuery();
    EXPECT_EQ(Column("FBType"), (std::vector<std::string>{"RA", "IM", "MX", "FB"}));
    EXPECT_EQ(Column("ID"),
              (std::vector<std::string>{
                  std::to_string(g::RationBank.ID), std::to_string(g::IngMixBanks(ingredientMix).ID),
                  std::to_string(g::Feedbanks(mix).ID), std::to_string(g::Feedbanks(bank).ID)}));
    EXPECT_TRUE(g::rsData->IsOpen()) << "the caller walks and closes it";
    CloseSharedRecordset("data");
}

// A record comes back only when the switches fit its type: both off for a feedbank or a ration,
// mixes on for a mix, ingredient mixes on for an ingredient mix. A switch does not widen the
// query, since a feedbank asked for with mixes on gives no rows. A shipped feedbank gives none
// either.
TEST_F(FeedQueryTest, OneCustomRecordJoinedWithItsFeedsByItsTypeSwitches) {
    StoreOwnRecords();
    const struct {
        const char* what;
        int32_t id;
        int16_t mixes, ingredientMixes;
        std::vector<std::string> names;
    } cases[] = {
        {"a feedbank, no mixes", g::Feedbanks(bank).ID, kNo, kNo, {"CornSilage", "hay"}},
        {"the ration, no mixes", g::RationBank.ID, kNo, kNo, {"CORNSILAGE", "Soy"}},
        {"a mix, no mixes", g::Feedbanks(mix).ID, kNo, kNo, {}},
        {"a mix, mixes", g::Feedbanks(mix).ID, kYes, kNo, {"cornsilage"}},
        {"an ingredient mix, no ingredient mixes", g::IngMixBanks(ingredientMix).ID, kNo, kNo, {}},
        {"an ingredient mix, ingredient mixes", g::IngMixBanks(ingredientMix).ID, kNo, kYes, {"CornSilage"}},
        {"a feedbank, mixes only", g::Feedbanks(bank).ID, kYes, kNo, {}},
        {"a library feedbank", 1, kNo, kNo, {}},
    };
    for (const auto& c : cases) {
        OpenCustomFeedBankQuery(c.id, c.mixes, c.ingredientMixes);
        EXPECT_EQ(Column("MatchName"), c.names) << c.what;
        if (!c.names.empty()) {
            // Column has walked to the end, so the first row must be made current again.
            g::rsData->MoveFirst();
            // The record's columns first, then the feed's; shared names by table.
            EXPECT_EQ(g::rsData->Fields(0).Name(), "ID");
            // Both joined tables have columns of these names, so the table name is needed to tell
            // them apart.
            EXPECT_EQ(g::rsData->Fields("tblFeedsParent.ID").AsLong(), c.id) << c.what;
            EXPECT_EQ(g::rsData->Fields("tblfeeds.ParentID").AsLong(), c.id) << c.what;
            EXPECT_EQ(g::rsData->Fields("tblfeeds.Changed").AsInteger(), kNo) << c.what;
            EXPECT_FALSE(g::rsData->Fields("tblFeedsParent.Name").AsText().empty()) << c.what;
        }
        CloseSharedRecordset("data");
    }
}

TEST_F(FeedQueryTest, TheNamesOfTheCustomFeedsComeByNameWithTheirRecords) {
    StoreOwnRecords();
    OpenCustomFeedNamesQuery();
    const std::vector<std::string> names = Column("MatchName");
    // Two feeds each from the feedbank and the ration, one each from the mix and the ingredient
    // mix.
    EXPECT_EQ(names.size(), 6u) << "no feed of the shipped library";
    EXPECT_TRUE(SortedByName(names));
    // The first four rows are the corn silages of the four records in the order they were stored;
    // then come "hay" of the feedbank and "Soy" of the ration.
    EXPECT_EQ(Column("FBType"), (std::vector<std::string>{"FB", "MX", "IM", "RA", "FB", "RA"}))
        << "same names by record";
    g::rsData->MoveFirst();
    EXPECT_EQ(g::rsData->Fields("FBIndex").AsInteger(), bank);
    EXPECT_EQ(g::rsData->Fields("RowID").AsLong(), 1);
    EXPECT_EQ(g::rsData->Fields("ParentID").AsLong(), g::Feedbanks(bank).ID);
    CloseSharedRecordset("data");
}

TEST_F(FeedQueryTest, TheLibraryFeedsAreEveryStoredFeedButThoseOfIngredientMixes) {
    StoreOwnRecords();
    // Puts one shipped feed at position 0, which the query must leave out.
    Sql("UPDATE tblFeeds SET rowID = 0 WHERE ParentID = 1 AND rowID = 1");
    const int expected = Count("tblFeeds") - 1 - 1;  // the feed at position 0 and the ingredient mix's
    OpenLibraryFeedsQuery();
    const std::vector<std::string> names = Column("MatchName");
    EXPECT_EQ(int(names.size()), expected);
    EXPECT_TRUE(SortedByName(names));
    for (g::rsData->MoveFirst(); !g::rsData->Eof(); g::rsData->MoveNext()) {
        EXPECT_NE(g::rsData->Fields("ParentID").AsLong(), g::IngMixBanks(ingredientMix).ID);
        EXPECT_GT(g::rsData->Fields("rowID").AsLong(), 0);
    }
    g::rsData->MoveFirst();
    EXPECT_FALSE(g::rsData->Fields("FBIndex").IsNull());
    CloseSharedRecordset("data");
}

// A feed whose every value differs from its neighbours', so a value read from another column
// differs from its own.
FeedValues DistinctValues() {
    // Treats the record as 134 consecutive four-byte elements and fills them with 1, 1.5, 2 and so
    // on up to 67.5. Neighbours lie 0.5 apart, far more than the 0.0001 the comparison allows.
    FeedValues v{};
    float* f = reinterpret_cast<float*>(&v);
    for (int e = 0; e < 134; ++e) f[e] = 1.0f + 0.5f * float(e);
    // Set after the loop, which would otherwise overwrite them.
    v.RelationType = 2;
    v.Selected = 1;
    return v;
}

// Changes one element by its index in FeedValuesFields. For an integer element the amount is cut
// to a whole number, so 0.001 changes nothing and 5 adds five.
void AddToElement(FeedValues& v, int e, float amount) {
    unsigned char* slot = reinterpret_cast<unsigned char*>(&v) + 4 * e;
    if (FeedValuesFields[e].Type == VKTFieldType::Integer) {
        int32_t i;
        std::memcpy(&i, slot, 4);
        i += int32_t(amount);
        std::memcpy(slot, &i, 4);
    } else {
        float f;
        std::memcpy(&f, slot, 4);
        f += amount;
        std::memcpy(slot, &f, 4);
    }
}

class FeedComparisonTest : public FeedQueryTest {
protected:
    void SetUp() override {
        FeedQueryTest::SetUp();
        stored = DistinctValues();
        const int k = AddStored(FeedList("FB", "Own bank", {"Corn silage"}, {stored}));
        id = g::Feedbanks(k).ID;
    }
    // Opens the query afresh for each comparison and closes it before answering. FeedMatchesRecord
    // reads the current row, hence the MoveFirst; the stored feedbank has just one feed.
    int16_t Compare(const FeedValues& values) {
        OpenCustomFeedBankQuery(id, kNo, kNo);
        g::rsData->MoveFirst();
        const int16_t answer = FeedMatchesRecord(*g::rsData, values);
        CloseSharedRecordset("data");
        return answer;
    }
    FeedValues stored;
    int32_t id = 0;
};

TEST_F(FeedComparisonTest, EachValueIsComparedWithTheColumnOfItsName) {
    EXPECT_EQ(Compare(stored), kYes) << "the stored feed itself";
    // The largest value here is element 118, which holds 60; a float of that size still resolves a
    // step of 0.00005, so the near case is a real difference.
    for (int e = 1; e <= 118; ++e) {
        FeedValues near = stored;
        AddToElement(near, e, 0.00005f);
        EXPECT_EQ(Compare(near), kYes) << FeedValuesFields[e].Name << " within 0.0001";
        FeedValues off = stored;
        AddToElement(off, e, 0.001f);
        EXPECT_EQ(Compare(off), kNo) << FeedValuesFields[e].Name << " differs by 0.001";
    }
}

TEST_F(FeedComparisonTest, TheAmountDigestibleFatLimitsAndLipolysisAreNotCompared) {
    // These indexes lie outside the range compared above, apart from which a difference of 5 would
    // be far beyond the tolerance. It is a whole number so that an integer element would change
    // too.
    for (int e : {0, 119, 120, 121, 122, 123, 124, 128, 133}) {
        FeedValues other = stored;
        AddToElement(other, e, 5);
        EXPECT_EQ(Compare(other), kYes) << FeedValuesFields[e].Name;
    }
}

TEST_F(FeedComparisonTest, AStoredNullCountsAsEqual) {
    // IAvail is the column compared with MinAvail[13], so both changed values below meet a NULL.
    Sql("UPDATE tblFeeds SET CP = NULL, IAvail = NULL WHERE ParentID = " + std::to_string(id));
    FeedValues other = stored;
    other.CP += 3;
    other.MinAvail[13] += 3;
    EXPECT_EQ(Compare(other), kYes);
    // SP is still stored, so its difference decides: a NULL skips its own value only and does not
    // settle the whole feed.
    other.SP += 3;
    EXPECT_EQ(Compare(other), kNo);
}

}  // namespace
