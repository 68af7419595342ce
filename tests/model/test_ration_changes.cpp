// Each kind of change to the ration through its one procedure: what the working database holds of
// the ration afterwards, the changed marks, the results held and stored, and what the windows are
// told.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/ration_changes.h"
#include "model_run_support.h"
#include "recording_windows.h"
#include "store/feed_library_records.h"

namespace {

using fixtures::RecordingWindows;

// Fixture that starts each test from a ration already saved and calculated, with both changed
// marks at kNo and a recorder in place of the windows. Its helpers read the ration from memory and
// from the database in one text form, so the two lists can be compared directly.
class RationChanges : public modeltest::ModelRunTest {
protected:
    void SetUp() override {
        ModelRunTest::SetUp();
        g::CurrentSession.Metric = kYes;
        g::CurrentSession.AsFed = kYes;
        // The template a new feed copies: the library's first feed.
        g::Feedbanks.ReDim(1, 1);
        // The library feed takes its values from the ration's own feed 1, under a different name.
        g::Feedbanks(1) = modeltest::MakeFeedList("FB", 0, {g::RationBank.Values(1)});
        g::Feedbanks(1).Feeds(1).Name = "Template feed";
        SaveFeedBank(g::RationBank);
        ASSERT_TRUE(DoCalc(g::RationBank));
        // The recorder is attached after the first save and run, so the recorded calls come from
        // the test's own change. The marks are reset last for the same reason.
        SetWindows(&windows);
        g::CurrentSession.SessionChanged = kNo;
        g::RationBank.Changed = kNo;
    }

    // The ration's feeds as names and amounts, in memory and as the working database holds them.
    static std::vector<std::string> Feeds() {
        std::vector<std::string> feeds;
        for (int i = 1; i <= g::RationBank.NumberFeeds; ++i)
            feeds.push_back(g::RationBank.Feeds(i).Name + "|" + Number(g::RationBank.Values(i).WeightFed) + "|" +
                            Number(g::RationBank.Values(i).DryMatter));
        return feeds;
    }
    // Each stored number goes through stof and then Number, giving the same float text as Feeds().
    // Ordering by rowID matters because the lists are compared position by position.
    std::vector<std::string> StoredFeeds() const {
        std::vector<std::string> feeds;
        for (const auto& row : Table("SELECT Name, WeightFed, DryMatter FROM tblFeeds WHERE ParentID = " +
                                     std::to_string(g::RationBank.ID) + " ORDER BY rowID"))
            feeds.push_back(row.at(0) + "|" + Number(std::stof(row.at(1))) + "|" + Number(std::stof(row.at(2))));
        return feeds;
    }
    static std::string Number(float value) { return std::to_string(value); }

    // The results held are the ration's as it is now, and so are the stored sums.
    void ExpectResultsOfTheRationNow() const {
        // Three views must agree: the held result, a sum added up here from the feeds in memory,
        // and the single row of tblCalcSum. The row count is an ASSERT because sums[0] is read
        // next.
        EXPECT_TRUE(HeldResultsAreRation());
        float total = 0;
        for (int i = 1; i <= g::RationBank.NumberFeeds; ++i) total += g::RationBank.Values(i).WeightFed;
        EXPECT_FLOAT_EQ(g::DietResult.SumOfWeightFed, total);
        const auto sums = Table("SELECT SumOfWeightFed FROM tblCalcSum");
        ASSERT_EQ(sums.size(), 1u);
        EXPECT_FLOAT_EQ(std::stof(sums[0].at(0)), g::DietResult.SumOfWeightFed);
    }

    RecordingWindows windows;
};

// The cases share one ration and run in order: the amount typed into feed 2 is still there when
// the insert comes, and the checks after the loop depend on that.
TEST_F(RationChanges, ATypedAmountAndAnInsertAreRunMarkedStoredAndBroadcast) {
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"typed amount", [] { EXPECT_TRUE(SetRationAmount(2, 7.25f)); }},
        {"insert", [] {
             int16_t position = 2;
             InsertTemplateFeed(position, "Added");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> before = StoredFeeds();
        windows.Calls.clear();
        g::CurrentSession.SessionChanged = kNo;
        g::RationBank.Changed = kNo;
        c.change();
        // Without this check, a change that did nothing would still pass the next comparison,
        // since memory and database would agree anyway.
        EXPECT_NE(StoredFeeds(), before);
        EXPECT_EQ(StoredFeeds(), Feeds()) << "stored at once";
        EXPECT_EQ(g::RationBank.Changed, kYes);
        EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
        ExpectResultsOfTheRationNow();
        // The whole list is compared, so a second refresh or any other call fails the case.
        EXPECT_EQ(windows.Calls, std::vector<std::string>{"refresh main"});
    }
    // Feed 2 was set to 7.25, then the insert at position 2 pushed it to 3. The new feed at 2
    // starts with an amount of 0.
    EXPECT_EQ(g::RationBank.Values(3).WeightFed, 7.25f) << "the typed amount, moved down by the insert";
    EXPECT_EQ(g::RationBank.Feeds(2).Name, "Added");
    EXPECT_EQ(g::RationBank.Values(2).WeightFed, 0.0f);
}

TEST_F(RationChanges, AFeedTablesEditWaitsInMemoryUntilItIsKept) {
    // Copies taken before the edit: the first half of the test shows they still match, the second
    // that keeping the edits changes the stored feeds.
    const std::vector<std::string> stored = StoredFeeds();
    const DietResult results = g::DietResult;
    const auto storedResults = ResultTables();
    // The value is changed directly in memory first; FeedTableValueEdited then only marks the
    // ration and feed 1 and tells the windows.
    g::RationBank.Values(1).DryMatter += 5;
    FeedTableValueEdited(0, 1);
    EXPECT_EQ(g::RationBank.Changed, kYes);
    EXPECT_EQ(g::RationBank.FeedChanged, kYes);
    EXPECT_EQ(g::RationBank.Feeds(1).Changed, kYes);
    EXPECT_EQ(g::CurrentSession.SessionChanged, kNo) << "not until the edits are kept";
    EXPECT_EQ(StoredFeeds(), stored);
    EXPECT_TRUE(modeltest::SameBytes(g::DietResult, results)) << "no model run";
    EXPECT_EQ(ResultTables(), storedResults);
    EXPECT_EQ(windows.Calls, std::vector<std::string>{"ration refresh"});

    windows.Calls.clear();
    KeepFeedTableEdits({});
    EXPECT_EQ(StoredFeeds(), Feeds());
    EXPECT_NE(StoredFeeds(), stored);
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
    ExpectResultsOfTheRationNow();
    // Feed 1's dry matter went up by 5, so the new run must give a larger sum than the copied one.
    EXPECT_GT(g::DietResult.SumOfDryMatter, results.SumOfDryMatter);
    EXPECT_EQ(windows.Calls, std::vector<std::string>{"refresh main"});
}

}  // namespace
