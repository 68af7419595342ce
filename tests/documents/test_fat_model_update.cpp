// The feeds of documents of version 3.0.0 or older go through the feed-update window before they
// are used; until the program has that window, such documents are refused.
#include <gtest/gtest.h>

#include <functional>

#include "calc_fixtures.h"
#include "document_test_support.h"
#include "documents/feed_update_window.h"

namespace {

using doctests::DocumentTest;

// The feed-update window of a test: answers as scripted, and on OK first does to the feeds what
// the test asks, as the real window writes the library's values into them.
class ScriptedWindow : public FeedUpdateWindow {
public:
    bool CanUpdate() const override { return true; }
    FeedUpdateAnswer UpdateFeeds(const FeedUpdateRequest& request) override {
        ++Calls;
        Type = request.FBType;
        Index = request.RecordIndex;
        for (int i = 1; i <= request.Record.NumberFeeds; ++i) {
            Names.push_back(request.Record.Feeds(i).Name);
            RowIDs.push_back(request.Record.Feeds(i).rowID);
        }
        if (Answer == kFeedsUpdated && Update) Update(request.Record);
        return Answer;
    }

    FeedUpdateAnswer Answer = kFeedsUpdated;
    std::function<void(FeedBank&)> Update;
    int Calls = 0;
    std::string Type;
    int Index = -1;
    std::vector<std::string> Names;
    std::vector<int> RowIDs;
};

class FatModelUpdateTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        SetfrmUpdFeeds(&window);
    }

    // rows_2.0.23.txt holds two feeds of a mix, "Feed number 1" and "Feed number 2", the second of
    // which the test may make an ingredient mix of the record (ID 0).
    void MakeSecondFeedAnIngredientMix(const std::vector<std::pair<FeedValues, float>>& ingredients) {
        FeedBank mix;
        mix.FBType = "IM";
        mix.Name = "Feed number 2";
        mix.ParentID = 0;
        mix.ResizeFeeds(int(ingredients.size()));
        for (int e = 1; e <= mix.NumberFeeds; ++e) {
            mix.Feeds(e).rowID = e;
            mix.Feeds(e).Name = "Ingredient " + std::to_string(e);
            mix.Values(e) = ingredients[std::size_t(e - 1)].first;
            mix.Feeds(e).Percent = ingredients[std::size_t(e - 1)].second;
        }
        g::IngMixBanks.Add(mix);
    }

    ScriptedWindow window;
};

TEST_F(FatModelUpdateTest, CancellingLeavesTheFeedsThatAreNoIngredientMixes) {
    MakeSecondFeedAnIngredientMix({{fixtures::CornSilage(1), 1.0f}});
    window.Answer = kUpdateCancelled;
    const doctests::ReadFixture read = doctests::ReadRowFixture("rows_2.0.23.txt");
    EXPECT_EQ(read.Result, kRowsCancelled);
    EXPECT_EQ(window.Calls, 1);
    EXPECT_EQ(window.Type, "MX");
    EXPECT_EQ(window.Index, 1);
    // The window sees the feeds that are no ingredient mixes, not yet placed.
    EXPECT_EQ(window.Names, std::vector<std::string>{"Feed number 1"});
    EXPECT_EQ(window.RowIDs, std::vector<int>{0});
    ASSERT_EQ(read.Record.NumberFeeds, 1);
    EXPECT_EQ(read.Record.Feeds(1).Name, "Feed number 1");
    EXPECT_EQ(read.Record.Feeds(1).rowID, 1);
    EXPECT_EQ(g::CurrentSession.SessionChanged, 0);
}

TEST_F(FatModelUpdateTest, AcceptedFeedsTakeTheWindowsValues) {
    window.Update = [](FeedBank& record) {
        for (int i = 1; i <= record.NumberFeeds; ++i) {
            record.Values(i).TFAdm = 2.5f;
            record.Values(i).LipolysisRate = 11;
        }
    };
    const doctests::ReadFixture read = doctests::ReadRowFixture("rows_2.0.23.txt");
    EXPECT_EQ(read.Result, kRowsRead);
    EXPECT_EQ(window.Names, (std::vector<std::string>{"Feed number 1", "Feed number 2"}));
    ASSERT_EQ(read.Record.NumberFeeds, 2);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(read.Record.Feeds(i).rowID, i);
        EXPECT_EQ(read.Record.Values(i).TFAdm, 2.5f);
        EXPECT_EQ(read.Record.Values(i).LipolysisRate, 11);
        EXPECT_EQ(read.Record.Values(i).CP, float(i * 1000 + 8 + 0.25));  // as the file had it
    }
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
}

TEST_F(FatModelUpdateTest, AnIngredientMixIsMadeAgainFromItsIngredientsRunWithTheUpdatedFeeds) {
    g::AppFolder = KESTROVA_PROGRAM_FOLDER;
    g::Animal = fixtures::LactatingCow();
    g::Management = fixtures::HousedManagement();
    g::Environment = fixtures::MildEnvironment();
    g::UserParameters = fixtures::TypicalParameters();
    const FeedValues silage = fixtures::CornSilage(1);
    const FeedValues meal = fixtures::SoybeanMeal(1);
    MakeSecondFeedAnIngredientMix({{silage, 0.75f}, {meal, 0.25f}});
    // The library's values for the plain feed: ground corn, at the file's amount and price.
    window.Update = [](FeedBank& record) {
        const FeedValues kept = record.Values(1);
        record.Values(1) = fixtures::GroundCorn(kept.WeightFed);
        record.Values(1).UnitPrice = kept.UnitPrice;
    };
    const doctests::ReadFixture read = doctests::ReadRowFixture("rows_2.0.23.txt");
    ASSERT_EQ(read.Result, kRowsRead);
    EXPECT_EQ(window.Names, std::vector<std::string>{"Feed number 1"});

    const FeedBank& mix = read.Record;
    ASSERT_EQ(mix.NumberFeeds, 2);
    EXPECT_EQ(mix.Feeds(1).Name, "Feed number 1");
    EXPECT_EQ(mix.Feeds(2).Name, "Feed number 2");
    EXPECT_EQ(mix.Feeds(1).rowID, 1);
    EXPECT_EQ(mix.Feeds(2).rowID, 2);
    EXPECT_EQ(mix.Feeds(2).IsIngredientMix, kYes);
    // The plain feed is the window's ground corn.
    EXPECT_EQ(mix.Values(1).CP, fixtures::GroundCorn(1).CP);
    EXPECT_EQ(mix.Values(1).WeightFed, 1.5f);
    // The ingredient mix's feed is made again from three parts silage and one part meal: its
    // composition lies between theirs and is no longer the file's.
    const FeedValues& made = mix.Values(2);
    EXPECT_GT(made.DryMatter, std::min(silage.DryMatter, meal.DryMatter));
    EXPECT_LT(made.DryMatter, std::max(silage.DryMatter, meal.DryMatter));
    EXPECT_GT(made.CP, std::min(silage.CP, meal.CP));
    EXPECT_LT(made.CP, std::max(silage.CP, meal.CP));
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
}

TEST_F(DocumentTest, WithoutTheWindowAnOldDocumentIsRefusedAndNothingChanges) {
    EXPECT_FALSE(frmUpdFeeds().CanUpdate());
    // Asked before anything is read.
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_TRUE(RefuseDocumentNeedingUpdate("2.0.23"));
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Title, "Needs Updating");
    EXPECT_EQ(ui.Log[0].Style, ui::MsgCritical);
    EXPECT_NE(ui.Log[0].Prompt.find("cannot update"), std::string::npos);
    ui.Log.clear();
    for (const char* version : {"3.0.0K", "3.0.1", "3.0.7a"})
        EXPECT_FALSE(RefuseDocumentNeedingUpdate(version)) << version;
    EXPECT_TRUE(ui.Log.empty());

    // Reached through the rows all the same: refused, the record as it was.
    ui.AnswerMsgBox(ui::AnswerOK);
    const doctests::ReadFixture read = doctests::ReadRowFixture("rows_0.16.txt");
    EXPECT_EQ(read.Result, kRowsCancelled);
    ASSERT_EQ(read.Record.NumberFeeds, 2);
    EXPECT_EQ(read.Record.Feeds(1), FeedHeader{});
    EXPECT_EQ(read.Record.Values(1).CP, 0);
    EXPECT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(g::CurrentSession.SessionChanged, 0);
}

TEST(FatModelUpdateVersions, ThreePointZeroAndOlderAsText) {
    // "10.0" too: below "3.0.0" as text, whatever its number.
    for (const char* version : {"3.0.0", "2.0.23", "0.16", "10.0", "1", ""})
        EXPECT_TRUE(FeedsNeedFatModelUpdate(version)) << version;
    for (const char* version : {"3.0.0K", "3.0.0a", "3.0.1", "3.0.7a", "4"})
        EXPECT_FALSE(FeedsNeedFatModelUpdate(version)) << version;
}

}  // namespace
