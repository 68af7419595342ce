// Unmixing ingredient-mix lines back into their ingredients, and a mix and unmix of the
// lactating-cow ration with the real model.
#include "mixing_test_support.h"

using namespace mixingtest;

namespace {

TEST_F(MixingTest, EachSelectedMixLineIsReplacedByItsIngredientsInPlace) {
    const struct {
        const char* name;
        std::vector<Line> ration;
        std::vector<int> rows;
        int32_t premixOwner;  // 0: the ration
        Names_ after;
        std::vector<float> kg;
        std::vector<float> percents;
        bool unmixed;
    } cases[] = {
        {"one mix line",
         {{"X", 4}, {"Premix", 10, 1, 30, 50}, {"Y", 1}},
         {2},
         0,
         {"X", "Corn", "Soy", "Minerals", "Y"},
         {4, 2, 3, 5, 1},
         {0, 10, 15, 25, 0},
         true},
        {"mix lines among ordinary lines",
         {{"Premix", 10}, {"X", 4}, {"Other", 6}, {"Y", 1}},
         {4, 3, 2, 1},
         0,
         {"Corn", "Soy", "Minerals", "X", "A", "B", "Y"},
         {2, 3, 5, 4, 3, 3, 1},
         {0, 0, 0, 0, 0, 0, 0},
         true},
        {"a line matching another record's mix only",
         {{"X", 4}, {"Premix", 10}},
         {2},
         99999,
         {"X", "Premix"},
         {4, 10},
         {0, 0},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartRation(c.ration);
        const int32_t owner = c.premixOwner ? c.premixOwner : g::RationBank.ID;
        AddIngredientMix("Premix", owner, {"Corn", "Soy", "Minerals"}, {0.2f, 0.3f, 0.5f});
        AddIngredientMix("Other", g::RationBank.ID, {"A", "B"}, {0.5f, 0.5f});
        g::frmMain.Menus.Item("mnuActionMix", 1).Enabled = true;
        g::FeedingSheet.Count = 1;
        g::FeedingSheet.Entries.ReDim(1);
        const int mixesBefore = g::IngMixBanks.Count();
        const int storedBefore = StoredIngredientMixes();

        EXPECT_EQ(UnmixSelectedIngredients({0, c.rows}), c.unmixed);
        EXPECT_TRUE(ui.Log.empty());
        const FeedBank& ration = g::RationBank;
        EXPECT_EQ(Names(ration), c.after);
        EXPECT_EQ(Amounts(ration), c.kg);
        EXPECT_EQ(RowIds(ration), Positions(ration.NumberFeeds));
        for (int i = 1; i <= ration.NumberFeeds; ++i)
            EXPECT_FLOAT_EQ(ration.Feeds(i).Percent, c.percents[size_t(i - 1)]) << i;
        EXPECT_EQ(Names(StoredCopy(ration)), c.after);
        EXPECT_EQ(g::FeedingSheet.Count, 1) << "unmixing leaves the sheets";
        if (!c.unmixed) {
            EXPECT_EQ(g::IngMixBanks.Count(), mixesBefore);
            EXPECT_EQ(g::CurrentSession.SessionChanged, kNo);
            continue;
        }
        const int unmixed = c.rows.size() == 1 ? 1 : 2;
        EXPECT_EQ(g::IngMixBanks.Count(), mixesBefore - unmixed);
        EXPECT_EQ(StoredIngredientMixes(), storedBefore - unmixed);
        EXPECT_EQ(ration.Changed, kYes);
        EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
        EXPECT_EQ(Ration().grid.SelectedRowList(),
                  (std::vector<int>{std::min(c.rows.front(), c.rows.back())}));
        EXPECT_EQ(g::FeedResults.UBound(), ration.NumberFeeds) << "the ration is recalculated";
    }
}

TEST_F(MixingTest, UnmixingTheLastIngredientMixTurnsTheUnmixCommandOff) {
    StartRation({{"X", 4}, {"Premix", 10}, {"Spare", 2}});
    AddIngredientMix("Premix", g::RationBank.ID, {"Corn", "Soy"}, {0.5f, 0.5f});
    AddIngredientMix("Spare", g::RationBank.ID, {"Hay"}, {1});
    g::frmMain.Menus.Item("mnuActionMix", 1).Enabled = true;
    ASSERT_TRUE(UnmixSelectedIngredients({0, {2}}));
    EXPECT_TRUE(UnmixEnabled()) << "one is left";
    ASSERT_TRUE(UnmixSelectedIngredients({0, {4}}));
    EXPECT_EQ(Names(g::RationBank), (Names_{"X", "Corn", "Soy", "Hay"}));
    EXPECT_FALSE(UnmixEnabled());
}

// The lactating-cow ration with its feeds' own values and names.
const Names_ kLactatingFeeds = {"Corn silage",  "Alfalfa haylage",  "Ground corn",
                                "Soybean meal", "Whole cottonseed", "Mineral premix"};

TEST_F(MixingTest, WithTheRealModelAMixedRationKeepsItsDietAndUnmixingGivesItBack) {
    StartSession(kLactatingFeeds);
    g::IngMixBanks.Clear();
    const std::vector<FeedValues> feeds = fixtures::LactatingRation();
    for (int i = 1; i <= g::RationBank.NumberFeeds; ++i) g::RationBank.Values(i) = feeds[size_t(i - 1)];
    SaveFeedBank(g::RationBank);
    ReCalcRation();
    Ration().Fill();
    const FeedBank rationBefore = g::RationBank;
    const DietResult before = g::DietResult;
    ASSERT_GT(before.SumOfME, 0);

    // A concentrate premix of ground corn, soybean meal and the mineral premix.
    ASSERT_TRUE(MixSelectedIngredients({0, {3, 4, 6}}, "Concentrate"));
    EXPECT_TRUE(ui.Log.empty());
    ASSERT_EQ(Names(g::RationBank),
              (Names_{"Corn silage", "Alfalfa haylage", "Concentrate", "Whole cottonseed"}));
    const DietResult mixed = g::DietResult;
    // Dry matter and crude protein add up feed by feed: the one mixed feed brings what its three
    // ingredients brought, to the rounding of single precision.
    EXPECT_FLOAT_EQ(mixed.SumOfDryMatter, before.SumOfDryMatter);
    EXPECT_FLOAT_EQ(mixed.SumOfTotProt, before.SumOfTotProt);
    // ME and MP do not add up so. The mixed feed degrades in the rumen as much of each fraction as its
    // ingredients did, but at one rate per fraction, worked back at one passage rate for the whole
    // mix; the bacteria's yield depends on how fast they digest (their maintenance costs them by the
    // hour), so one averaged rate feeds them differently from three rates. On this ration bacterial
    // growth rises by 1.9 %, MP by 0.9 % and ME by 1.1 %; a mixed line is an approximation of its
    // ingredients to within 2 %, and a wrong share or a lost ingredient would be far beyond that.
    EXPECT_NEAR(mixed.SumOfME, before.SumOfME, 0.02 * before.SumOfME);
    EXPECT_NEAR(mixed.SumOfMP, before.SumOfMP, 0.02 * before.SumOfMP);
    EXPECT_NE(mixed.SumOfMP, before.SumOfMP) << "the ration was run on the mixed feed";

    ASSERT_TRUE(UnmixSelectedIngredients({0, {3}}));
    const FeedBank& ration = g::RationBank;
    ASSERT_EQ(Names(ration), (Names_{"Corn silage", "Alfalfa haylage", "Ground corn", "Soybean meal",
                                     "Mineral premix", "Whole cottonseed"}));
    for (int i = 1; i <= ration.NumberFeeds; ++i) {
        const int was = FindFeedByName(rationBefore, ration.Feeds(i).Name);
        // Each amount is the line's total times the share: 6.5 / 10.05 x 10.05 in single precision.
        EXPECT_NEAR(ration.Values(i).WeightFed, rationBefore.Values(was).WeightFed, 1e-5)
            << ration.Feeds(i).Name;
        EXPECT_EQ(ration.Values(i).CP, rationBefore.Values(was).CP);
        EXPECT_EQ(ration.Values(i).NDF, rationBefore.Values(was).NDF);
    }
    // Back to the same feeds: the totals of before, to the rounding of those amounts.
    const DietResult& after = g::DietResult;
    EXPECT_NEAR(after.SumOfDryMatter, before.SumOfDryMatter, 1e-5 * before.SumOfDryMatter);
    EXPECT_NEAR(after.SumOfTotProt, before.SumOfTotProt, 1e-5 * before.SumOfTotProt);
    EXPECT_NEAR(after.SumOfME, before.SumOfME, 1e-5 * before.SumOfME);
    EXPECT_NEAR(after.SumOfMP, before.SumOfMP, 1e-5 * before.SumOfMP);
}

}  // namespace
