// Keeping the feed that stands for an ingredient mix right: the ingredients' amounts from the
// owner's feed, the refreshed feed in the ration, a feedbank and an owning ingredient mix, and what
// is left alone.
#include <algorithm>
#include <cstring>

#include "lifecycle_test_support.h"
#include "model/feed_lists.h"
#include "model/ingredient_mix_upkeep.h"
#include "model/model_runs.h"
#include "store/session_lifecycle.h"

using namespace lifecycletest;

namespace {

class IngredientMixTest : public LifecycleTest {
protected:
    void SetUp() override {
        LifecycleTest::SetUp();
        NewSession();
        g::CurrentSession.Name = "Herd";
        InitSessionRation();
    }
    // An ingredient mix of ground corn and soybean meal, a quarter and three quarters, owned by the
    // record with that identity.
    int AddPremix(int32_t owner, const std::string& name = "Premix") {
        FeedBank premix = FeedList("IM", name, {"Ground corn", "Soybean meal"},
                                   {fixtures::GroundCorn(0), fixtures::SoybeanMeal(0)});
        premix.Feeds(1).Percent = 0.25f;
        premix.Feeds(2).Percent = 0.75f;
        premix.ParentID = owner;
        return AddStored(premix);
    }
    void StoreRation(const std::vector<std::string>& feeds, const std::vector<FeedValues>& values) {
        FeedBank ration = FeedList("RA", "Herd", feeds, values);
        ration.ID = g::RationBank.ID;
        g::RationBank = ration;
        SaveFeedBank(g::RationBank);
    }
};

bool Between(float value, float a, float b) {
    return value >= std::min(a, b) && value <= std::max(a, b);
}

TEST_F(IngredientMixTest, UnmixingGivesEachIngredientItsShareOfTheFeedsAmountAndLimits) {
    const struct {
        float amount, minAmt, maxAmt;
        float amounts[2];
    } cases[] = {{8, 4, 12, {2, 6}}, {0, 4, 12, {0.00025f, 0.00075f}}};
    for (const auto& c : cases) {
        const int m = AddPremix(0);
        FeedBank record = FeedList("FB", "Bank", {"Hay", "Premix", "Salt"},
                                   {Feed(5), Feed(c.amount, c.minAmt, c.maxAmt), Feed(1)});
        UnmixIngredientMix(record, int16_t(m), 2);
        ASSERT_EQ(record.NumberFeeds, 4);
        EXPECT_EQ(record.Feeds(2).Name, "Ground corn");
        EXPECT_EQ(record.Feeds(3).Name, "Soybean meal");
        EXPECT_EQ(record.Feeds(4).Name, "Salt");
        EXPECT_EQ(record.Feeds(4).rowID, 4);
        EXPECT_FLOAT_EQ(record.Values(2).WeightFed, c.amounts[0]);
        EXPECT_FLOAT_EQ(record.Values(3).WeightFed, c.amounts[1]);
        EXPECT_FLOAT_EQ(record.Values(2).MinAmt, 1);
        EXPECT_FLOAT_EQ(record.Values(3).MaxAmt, 9);
        EXPECT_EQ(record.Values(2).CP, fixtures::GroundCorn(0).CP);
        EXPECT_EQ(g::FeedResults.UBound(), 4) << "the model ran on the record";
    }
}

TEST_F(IngredientMixTest, TheRationsFeedIsMadeAgainAndKeepsItsAmountAndLimits) {
    FeedValues placeholder = fixtures::CornSilage(8);
    placeholder.MinAmt = 2;
    placeholder.MaxAmt = 10;
    placeholder.RelationType = 2;
    placeholder.Selected = 1;
    StoreRation({"Corn silage", "Premix"}, {fixtures::CornSilage(20), placeholder});
    const int m = AddPremix(g::RationBank.ID);

    RefreshIngredientMixFeed(int16_t(m));
    EXPECT_TRUE(ui.Log.empty());

    const FeedValues& made = g::RationBank.Values(2);
    const FeedValues corn = fixtures::GroundCorn(0), soy = fixtures::SoybeanMeal(0);
    EXPECT_TRUE(Between(made.CP, corn.CP, soy.CP)) << made.CP;
    EXPECT_TRUE(Between(made.NDF, corn.NDF, soy.NDF)) << made.NDF;
    EXPECT_NE(made.CP, placeholder.CP);
    EXPECT_EQ(made.WeightFed, 8);
    EXPECT_EQ(made.MinAmt, 2);
    EXPECT_EQ(made.MaxAmt, 10);
    EXPECT_EQ(made.RelationType, 2);
    EXPECT_EQ(made.Selected, 1);
    EXPECT_EQ(g::RationBank.Changed, kYes);
    EXPECT_TRUE(HeldResultsAreRation()) << "the ration's run is held again";
    // The ingredient mix's own feeds are back at their positions without amounts.
    EXPECT_EQ(g::IngMixBanks(m).Feeds(1).rowID, 1);
    EXPECT_EQ(g::IngMixBanks(m).Feeds(2).rowID, 2);
    EXPECT_EQ(g::IngMixBanks(m).Values(2).WeightFed, 0);
}

TEST_F(IngredientMixTest, AMixThatCannotBeCalculatedLeavesTheFeedAsItWas) {
    StoreRation({"Corn silage", "Premix"}, {fixtures::CornSilage(20), fixtures::WholeCottonseed(3)});
    const int m = AddPremix(g::RationBank.ID);
    const FeedBank ration = g::RationBank;
    g::AppFolder = data + "no-libraries/";  // the model library cannot be found
    for (int box = 0; box < 7; ++box) ui.AnswerMsgBox(ui::AnswerOK);

    RefreshIngredientMixFeed(int16_t(m));

    EXPECT_EQ(std::count_if(ui.Log.begin(), ui.Log.end(),
                            [](const auto& box) { return box.Title == "CalcMix Error"; }),
              1);
    const FeedValues& feed = g::RationBank.Values(2);
    EXPECT_EQ(std::memcmp(&feed, &ration.Values(2), sizeof feed), 0)
        << "neither the first ingredient nor a half-made mix takes the feed's place";
    EXPECT_EQ(g::RationBank.Changed, ration.Changed);
}

TEST_F(IngredientMixTest, AChangeClimbsThroughAnOwningIngredientMixToItsFeedbank) {
    StoreRation({"Corn silage"}, {fixtures::CornSilage(20)});
    const int b = AddStored(FeedList("FB", "Bank", {"Hay", "Outer"}, {Feed(5), fixtures::GrassHay(4)}));
    const int outer = AddStored([&] {
        FeedBank mix = FeedList("IM", "Outer", {"Corn silage", "Premix"},
                                {fixtures::CornSilage(0), fixtures::GroundCorn(0)});
        mix.Feeds(1).Percent = 0.5f;
        mix.Feeds(2).Percent = 0.5f;
        mix.ParentID = g::Feedbanks(b).ID;
        return mix;
    }());
    const int inner = AddPremix(g::IngMixBanks(outer).ID);
    const FeedBank bankBefore = g::Feedbanks(b);
    const FeedBank outerBefore = g::IngMixBanks(outer);

    RefreshIngredientMixFeed(int16_t(inner));
    EXPECT_TRUE(ui.Log.empty());

    EXPECT_NE(g::IngMixBanks(outer).Values(2).CP, outerBefore.Values(2).CP)
        << "the premix inside the outer mix";
    EXPECT_EQ(g::IngMixBanks(outer).Changed, kYes);
    EXPECT_NE(g::Feedbanks(b).Values(2).CP, bankBefore.Values(2).CP) << "the outer mix inside the feedbank";
    EXPECT_EQ(g::Feedbanks(b).Changed, kYes);
    EXPECT_EQ(g::Feedbanks(b).Values(1).CP, bankBefore.Values(1).CP);
    EXPECT_TRUE(HeldResultsAreRation());
}

TEST_F(IngredientMixTest, NothingHappensWithoutAFeedOfTheExactNameOrWithoutAnOwner) {
    StoreRation({"Corn silage", "Premix"}, {fixtures::CornSilage(20), fixtures::GroundCorn(3)});
    const int otherCase = AddPremix(g::RationBank.ID, "premix");
    const int ownerless = AddPremix(g::RationBank.ID + 1000);
    const FeedBank ration = g::RationBank;
    for (int m : {otherCase, ownerless}) {
        RefreshIngredientMixFeed(int16_t(m));
        EXPECT_EQ(g::RationBank.Values(2).CP, ration.Values(2).CP);
        EXPECT_EQ(g::RationBank.Changed, ration.Changed);
    }
    EXPECT_TRUE(ui.Log.empty());
}

TEST_F(IngredientMixTest, AnIngredientOutsideTheSourceRunIsReportedAndTheMixIsStillMade) {
    StoreRation({"Corn silage", "Soybean meal"}, {fixtures::CornSilage(20), fixtures::SoybeanMeal(3)});
    DoCalc(g::RationBank);
    FeedBank mix = FeedList("MX", "Mix", {"Corn silage", "Soybean meal"},
                            {fixtures::CornSilage(10), fixtures::SoybeanMeal(3)});
    mix.Feeds(2).rowID = 9;
    FeedValues made{};
    ui.AnswerMsgBox(ui::AnswerOK);
    MixFeeds(mix, made);
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Title, "MixFeeds");
    EXPECT_EQ(ui.Log[0].Prompt, "9 - Subscript out of range");
    EXPECT_GT(made.CP, 0) << "the mix is made from what was found";
    EXPECT_EQ(g::FeedResults(2).DigFP, 0) << "the missing ingredient's carried values stay 0";
}

}  // namespace
