// Keeping the feed that stands for an ingredient mix right: the ingredients' amounts from the
// owner's feed, the refreshed feed in the ration, a feedbank and an owning ingredient mix, and what
// is left alone.
#include <algorithm>
#include <cstring>

#include "lifecycle_test_support.h"
#include "model/feed_lists.h"
#include "model/ingredient_mix.h"
#include "model/ingredient_mix_upkeep.h"
#include "model/model_runs.h"
#include "store/session_lifecycle.h"

using namespace lifecycletest;

namespace {

// Fixture with an open session whose ration is named "Herd". The tests then build the lists and
// mixes they need. The indices the helpers return are positions in the lists under g::, while
// ParentID links a mix to its owner by stored identity.
class IngredientMixTest : public LifecycleTest {
protected:
    // The base set-up comes first because the session and the ration are built on what it
    // prepares.
    void SetUp() override {
        LifecycleTest::SetUp();
        NewSession();
        g::CurrentSession.Name = "Herd";
        InitSessionRation();
    }
    // An ingredient mix of ground corn and soybean meal, a quarter and three quarters, owned by the
    // record with that identity.
    int AddPremix(int32_t owner, const std::string& name = "Premix") {
        // The ingredients are given an amount of 0. Amounts appear in them only while an owner's
        // feed is being unmixed, and several tests check that they are 0 again afterwards.
        FeedBank premix = FeedList("IM", name, {"Ground corn", "Soybean meal"},
                                   {fixtures::GroundCorn(0), fixtures::SoybeanMeal(0)});
        // Shares are fractions that add up to 1, so a feed of 8 splits into 0.25 * 8 = 2 of corn
        // and 0.75 * 8 = 6 of soybean meal.
        premix.Feeds(1).Percent = 0.25f;
        premix.Feeds(2).Percent = 0.75f;
        premix.ParentID = owner;
        // The result is the mix's position in g::IngMixBanks. It is what RefreshIngredientMixFeed,
        // ReCalcIM and UnmixIngredientMix take, not the identity that ParentID holds.
        return AddStored(premix);
    }
    // Replaces the session's ration and saves it under the identity it already had.
    void StoreRation(const std::vector<std::string>& feeds, const std::vector<FeedValues>& values) {
        FeedBank ration = FeedList("RA", "Herd", feeds, values);
        // FeedList builds a new record, so the identity must be carried over before the
        // assignment. Mixes find the ration through a ParentID equal to this number.
        ration.ID = g::RationBank.ID;
        g::RationBank = ration;
        SaveFeedBank(g::RationBank);
    }
};

// Exact comparison of two runs, used to show that the model did not run in between.
bool SameResults(const BoundedArray<FeedResult>& a, const BoundedArray<FeedResult>& b) {
    // Equal bounds are required first, since the loop uses the bounds of a to index b as well.
    if (a.LBound() != b.LBound() || a.UBound() != b.UBound()) return false;
    for (int i = a.LBound(); i <= a.UBound(); ++i)
        if (std::memcmp(&a(i), &b(i), sizeof(FeedResult)) != 0) return false;
    // Two empty runs with the same bounds count as the same.
    return true;
}

// Inclusive range test that takes its two ends in either order, so a caller need not know which
// ingredient is the richer in a nutrient.
bool Between(float value, float a, float b) {
    return value >= std::min(a, b) && value <= std::max(a, b);
}

TEST_F(IngredientMixTest, UnmixingGivesEachIngredientItsShareOfTheFeedsAmountAndLimits) {
    const struct {
        float amount, minAmt, maxAmt;
        // With 8 fed the shares are 2 and 6. A feed with amount 0 is not split into zeros: the
        // ingredients get 0.00025 and 0.00075, which is 0.001 in the same quarter and three
        // quarters, so the proportions survive into the model run.
        float amounts[2];
    } cases[] = {{8, 4, 12, {2, 6}}, {0, 4, 12, {0.00025f, 0.00075f}}};
    for (const auto& c : cases) {
        // The mix has no owner here. UnmixIngredientMix is told which mix to use by position, so
        // ownership plays no part.
        const int m = AddPremix(0);
        FeedBank record = FeedList("FB", "Bank", {"Hay", "Premix", "Salt"},
                                   {Feed(5), Feed(c.amount, c.minAmt, c.maxAmt), Feed(1)});
        // The last argument is the position of the feed to replace. One row becomes two, so the
        // record grows from 3 feeds to 4 and Salt moves from position 3 to 4.
        UnmixIngredientMix(record, int16_t(m), 2);
        ASSERT_EQ(record.NumberFeeds, 4);
        EXPECT_EQ(record.Feeds(2).Name, "Ground corn");
        EXPECT_EQ(record.Feeds(3).Name, "Soybean meal");
        EXPECT_EQ(record.Feeds(4).Name, "Salt");
        // The row identity of a feed behind the insertion must move with it, because results are
        // looked up by rowID.
        EXPECT_EQ(record.Feeds(4).rowID, 4);
        EXPECT_FLOAT_EQ(record.Values(2).WeightFed, c.amounts[0]);
        EXPECT_FLOAT_EQ(record.Values(3).WeightFed, c.amounts[1]);
        // Limits are split like amounts: the corn's minimum is 0.25 * 4 = 1 and the soybean meal's
        // maximum is 0.75 * 12 = 9. They hold for the zero amount too, as they do not depend on
        // it.
        EXPECT_FLOAT_EQ(record.Values(2).MinAmt, 1);
        EXPECT_FLOAT_EQ(record.Values(3).MaxAmt, 9);
        // The composition comes from the mix's own ingredient, not from the feed that was
        // replaced.
        EXPECT_EQ(record.Values(2).CP, fixtures::GroundCorn(0).CP);
        EXPECT_EQ(g::FeedResults.UBound(), 4) << "the model ran on the record";
    }
}

TEST_F(IngredientMixTest, TheRationsFeedIsMadeAgainAndKeepsItsAmountAndLimits) {
    // Corn silage values stand in the Premix row, so a composition that was really recomputed can
    // be told from the old one. The amount, limits, relation and selection get values of their own
    // to show that they outlive the refresh.
    FeedValues placeholder = fixtures::CornSilage(8);
    placeholder.MinAmt = 2;
    placeholder.MaxAmt = 10;
    placeholder.RelationType = 2;
    placeholder.Selected = 1;
    StoreRation({"Corn silage", "Premix"}, {fixtures::CornSilage(20), placeholder});
    // Called after StoreRation so that the mix is tied to the ration as stored.
    const int m = AddPremix(g::RationBank.ID);

    // Only the mix is named. Its owner is found through ParentID and the feed to refresh through
    // the mix's name.
    RefreshIngredientMixFeed(int16_t(m));
    // An empty log means that no message box was shown, so no step reported an error.
    EXPECT_TRUE(ui.Log.empty());

    const FeedValues& made = g::RationBank.Values(2);
    const FeedValues corn = fixtures::GroundCorn(0), soy = fixtures::SoybeanMeal(0);
    // A blend of two feeds cannot lie outside the range they span. The test asks for that and for
    // a change from the placeholder, without repeating the model's own formula.
    EXPECT_TRUE(Between(made.CP, corn.CP, soy.CP)) << made.CP;
    EXPECT_TRUE(Between(made.NDF, corn.NDF, soy.NDF)) << made.NDF;
    EXPECT_NE(made.CP, placeholder.CP);
    EXPECT_EQ(made.WeightFed, 8);
    EXPECT_EQ(made.MinAmt, 2);
    EXPECT_EQ(made.MaxAmt, 10);
    EXPECT_EQ(made.RelationType, 2);
    EXPECT_EQ(made.Selected, 1);
    EXPECT_EQ(g::RationBank.Changed, kYes);
    // Making the mix replaces the held results with a run of the mix, so the ration has to be run
    // again before the refresh ends.
    EXPECT_TRUE(HeldResultsAreRation()) << "the ration's run is held again";
    // The ingredient mix's own feeds are back at their positions without amounts.
    EXPECT_EQ(g::IngMixBanks(m).Feeds(1).rowID, 1);
    EXPECT_EQ(g::IngMixBanks(m).Feeds(2).rowID, 2);
    EXPECT_EQ(g::IngMixBanks(m).Values(2).WeightFed, 0);
}

TEST_F(IngredientMixTest, AChangeClimbsThroughAnOwningIngredientMixToItsFeedbank) {
    StoreRation({"Corn silage"}, {fixtures::CornSilage(20)});
    // The chain is built from the outside in, as each mix needs the stored identity of its owner:
    // feedbank, then Outer, then Premix. The rows for Outer and Premix start with the values of
    // plain feeds, so that a recomputation shows.
    const int b = AddStored(FeedList("FB", "Bank", {"Hay", "Outer"}, {Feed(5), fixtures::GrassHay(4)}));
    const int outer = AddStored([&] {
        FeedBank mix = FeedList("IM", "Outer", {"Corn silage", "Premix"},
                                {fixtures::CornSilage(0), fixtures::GroundCorn(0)});
        mix.Feeds(1).Percent = 0.5f;
        mix.Feeds(2).Percent = 0.5f;
        mix.ParentID = g::Feedbanks(b).ID;
        return mix;
    }());
    // Owned by another ingredient mix, not by a feedbank or the ration, which is what makes the
    // refresh go on upwards.
    const int inner = AddPremix(g::IngMixBanks(outer).ID);
    // Whole copies are taken, since the refresh changes the entries in the lists themselves.
    const FeedBank bankBefore = g::Feedbanks(b);
    const FeedBank outerBefore = g::IngMixBanks(outer);

    RefreshIngredientMixFeed(int16_t(inner));
    EXPECT_TRUE(ui.Log.empty());

    // First step of the climb: Premix is mixed and its values replace the ground corn in row 2 of
    // Outer.
    EXPECT_NE(g::IngMixBanks(outer).Values(2).CP, outerBefore.Values(2).CP)
        << "the premix inside the outer mix";
    EXPECT_EQ(g::IngMixBanks(outer).Changed, kYes);
    // Second step: Outer, now with other contents, is mixed in turn and its values replace the
    // grass hay in row 2 of the feedbank.
    EXPECT_NE(g::Feedbanks(b).Values(2).CP, bankBefore.Values(2).CP) << "the outer mix inside the feedbank";
    EXPECT_EQ(g::Feedbanks(b).Changed, kYes);
    // Hay stands for no mix, so its row must come through unchanged.
    EXPECT_EQ(g::Feedbanks(b).Values(1).CP, bankBefore.Values(1).CP);
    // The ration is not part of this chain, yet its results must be the ones held at the end.
    EXPECT_TRUE(HeldResultsAreRation()) << "the climb ends with a run of the ration";
}

TEST_F(IngredientMixTest, NothingHappensWithoutAFeedOfTheExactNameOrWithoutAnOwner) {
    StoreRation({"Corn silage", "Premix"}, {fixtures::CornSilage(20), fixtures::GroundCorn(3)});
    // The owner is right but the name differs from the ration's "Premix" in case, so the ration
    // has no feed for this mix.
    const int otherCase = AddPremix(g::RationBank.ID, "premix");
    // The name is right but the owner's identity belongs to no record of the test, so there is no
    // list to refresh.
    const int ownerless = AddPremix(g::RationBank.ID + 1000);
    const FeedBank ration = g::RationBank;
    for (int m : {otherCase, ownerless}) {
        RefreshIngredientMixFeed(int16_t(m));
        EXPECT_EQ(g::RationBank.Values(2).CP, ration.Values(2).CP);
        // The change mark must stay as it was too, or the ration would count as edited when
        // nothing in it was.
        EXPECT_EQ(g::RationBank.Changed, ration.Changed);
    }
    EXPECT_TRUE(ui.Log.empty());
}

TEST_F(IngredientMixTest, TheIngredientsBringTheirValuesFromTheRunOfTheirRecord) {
    StoreRation(
        {"Corn silage", "Grass hay", "Ground corn", "Soybean meal"},
        {fixtures::CornSilage(20), fixtures::GrassHay(4), fixtures::GroundCorn(6), fixtures::SoybeanMeal(3)});
    // MixFeeds takes the ingredients' results from the run held at the moment, so the ration has
    // to be run before it is called.
    ASSERT_TRUE(DoCalc(g::RationBank));
    // Copies are needed because MixFeeds puts the mix's results into these same globals.
    const BoundedArray<FeedResult> source = g::FeedResults;
    const DietResult sourceDiet = g::DietResult;
    // Two of the ration's feeds as a mix, each found in the ration's run by its row identity.
    FeedBank mix = FeedList("MX", "Mix", {"Soybean meal", "Ground corn"},
                            {fixtures::SoybeanMeal(3), fixtures::GroundCorn(6)});
    // The mix lists its feeds in the reverse of the ration's order, so a lookup by position would
    // give other results than the lookup by rowID: soybean meal is row 4 of the ration and ground
    // corn row 3.
    mix.Feeds(1).rowID = 4;
    mix.Feeds(2).rowID = 3;
    FeedValues made{};

    ASSERT_TRUE(MixFeeds(mix, made));
    EXPECT_TRUE(ui.Log.empty());

    // Pairs of a position in the mix and the row in the source run whose results it must carry.
    const struct { int ingredient, row; } carried[] = {{1, 4}, {2, 3}};
    for (const auto& c : carried) {
        const FeedResult& result = g::FeedResults(c.ingredient);
        EXPECT_EQ(result.undegProt, source(c.row).undegProt) << c.ingredient;
        EXPECT_EQ(result.RumenPassageRate, source(c.row).RumenPassageRate) << c.ingredient;
        EXPECT_EQ(result.DigFP, source(c.row).DigFP) << c.ingredient;
    }
    // The passage rates belong to the whole source diet and are kept, although the mix contains
    // neither of its forages.
    EXPECT_EQ(g::DietResult.ForagePassageRate, sourceDiet.ForagePassageRate);
    EXPECT_EQ(g::DietResult.GrainPassageRate, sourceDiet.GrainPassageRate);
    // Totals, unlike rates, are added up again over the mix's own ingredients: rows 4 and 3 of the
    // source, without the silage and the hay.
    EXPECT_FLOAT_EQ(g::DietResult.SumofDigFP, source(4).DigFP + source(3).DigFP);
    for (int k = 0; k < 10; ++k)
        EXPECT_FLOAT_EQ(g::DietResult.SumOfRDFA[k], source(4).RDFA[k] + source(3).RDFA[k]) << k;

    // The mix run on its own gives other passage rates, and a mixed feed made from them differs.
    FeedBank alone = mix;
    // This run replaces the held results, so the checks on what MixFeeds left there have to stand
    // before it.
    ASSERT_TRUE(DoCalc(alone));
    EXPECT_NE(g::DietResult.ForagePassageRate, sourceDiet.ForagePassageRate);
    FeedValues fromOwnRun{};
    // CalcMix reports success as 0. It works from the run of the mix by itself here, which gives
    // the second feed to compare with.
    ASSERT_EQ(CalcMix(alone, fromOwnRun), 0);
    EXPECT_EQ(made.CP, fromOwnRun.CP) << "the composition is the ingredients'";
    // Protein agrees, so a difference somewhere in the record must come from the run behind it.
    EXPECT_NE(std::memcmp(&made, &fromOwnRun, sizeof made), 0)
        << "the rates and escapes are the source run's";
}

TEST_F(IngredientMixTest, AMixStopsAtTheFirstFailureAndLeavesTheFeedAsItWas) {
    StoreRation({"Corn silage", "Soybean meal"}, {fixtures::CornSilage(20), fixtures::SoybeanMeal(3)});
    const struct {
        const char* what;
        // The source run has rows 1 and 2, so 9 lies above its range and 0 below it. The third
        // case uses the valid row 2, which leaves the model as the one cause of failure.
        int rowID;
        bool libraryThere;
        std::vector<std::string> boxes;  // "title: prompt"
    } cases[] = {
        {"an ingredient outside the source run", 9, true, {"MixFeeds: 9 - Subscript out of range"}},
        {"an ingredient before the source run", 0, true, {"MixFeeds: 9 - Subscript out of range"}},
        {"a model run that fails", 2, false, {"CalcEngine Error", "DoCalc Error: 0 - "}},
    };
    for (const auto& c : cases) {
        // Each case starts from a good folder and a good run, so that it does not depend on what
        // the case before left behind.
        ResetModelRuns();
        g::AppFolder = recordstest::DictionaryFolder();
        ASSERT_TRUE(DoCalc(g::RationBank));
        const BoundedArray<FeedResult> source = g::FeedResults;
        if (!c.libraryThere) {
            // The source run must succeed first. Then the runs are reset and the folder is pointed
            // at a place without the model library, so that the failure falls in the run made by
            // MixFeeds.
            ResetModelRuns();
            g::AppFolder = data + "no-libraries/";
        }
        FeedBank mix = FeedList("MX", "Mix", {"Corn silage", "Soybean meal"},
                                {fixtures::CornSilage(10), fixtures::SoybeanMeal(3)});
        // The second ingredient gets the row under test, so a mix that wrote its result ingredient
        // by ingredient would already have touched the feed.
        mix.Feeds(2).rowID = c.rowID;
        // Whole cottonseed is neither of the ingredients, so any value taken from them would show
        // in the comparison.
        const FeedValues before = fixtures::WholeCottonseed(2);
        FeedValues made = before;
        // One answer is queued for each box the case expects.
        AnswerBoxes(int(c.boxes.size()));

        EXPECT_FALSE(MixFeeds(mix, made)) << c.what;

        std::vector<std::string> shown;
        // For "CalcEngine Error" the title alone is compared. The other boxes are compared with
        // their prompts.
        for (const auto& box : ui.Log)
            shown.push_back(box.Title == "CalcEngine Error" ? box.Title : box.Title + ": " + box.Prompt);
        // Cleared for each case, or its boxes would be counted again in the next one.
        ui.Log.clear();
        EXPECT_EQ(shown, c.boxes) << c.what;
        EXPECT_EQ(std::memcmp(&made, &before, sizeof made), 0) << c.what << ": nothing half-made";
        // The out-of-range cases must be noticed before the model runs, so the held results are
        // still the source's byte for byte.
        if (c.libraryThere) {
            EXPECT_TRUE(SameResults(g::FeedResults, source)) << c.what << ": the model did not run";
        }
    }
}

TEST_F(IngredientMixTest, TheIngredientsTakeTheirShareOfTheOwnersFeedWhileTheMixIsMade) {
    const struct {
        float amount;
        float ingredients[2];
        // The mixed feed weighs the sum of its ingredients: 2 + 6 = 8, or 0.00025 + 0.00075 =
        // 0.001 when the owner's feed has no amount. The owner passed in therefore does not keep
        // its 0.
        float mixed;
    } cases[] = {{8, {2, 6}, 8}, {0, {0.00025f, 0.00075f}, 0.001f}};
    for (const auto& c : cases) {
        const int m = AddPremix(0);
        FeedBank owner = FeedList("FB", "Bank", {"Hay", "Premix"}, {fixtures::GrassHay(5), Feed(c.amount)});

        // ReCalcIM works on the record it is given: it unmixes the feed at position 2, runs the
        // model, and puts the mixed feed back at that position.
        ASSERT_TRUE(ReCalcIM(owner, int16_t(m), 2));

        // The owner copy holds the unmixed ingredients after the mixed feed.
        EXPECT_FLOAT_EQ(owner.Values(3).WeightFed, c.ingredients[1]);
        EXPECT_FLOAT_EQ(owner.Values(2).WeightFed, c.mixed)
            << "the mixed feed weighs what its ingredients do";
        // The unmixed owner has three feeds and the mix two, so an upper bound of 2 shows which
        // run came last.
        EXPECT_EQ(g::FeedResults.UBound(), 2) << "the run held is the mix's";
        // While the mix is made its feeds borrow rows and amounts from the owner. Both must be
        // given back, or the next owner would start from the wrong ones.
        EXPECT_EQ(g::IngMixBanks(m).Feeds(2).rowID, 2);
        EXPECT_EQ(g::IngMixBanks(m).Values(1).WeightFed, 0);
        EXPECT_EQ(g::IngMixBanks(m).Values(2).WeightFed, 0);
    }
}

TEST_F(IngredientMixTest, AFeedThatCannotBeRecomputedKeepsItsValues) {
    const int m = AddPremix(0);
    // This mix exists but has nothing to unmix, which must be refused like a position that does
    // not exist.
    const int empty = AddStored(FeedList("IM", "Empty", {}));
    const struct {
        const char* what;
        // Position 99 lies beyond the mixes this test adds. The first two cases fail inside
        // ReCalcIM with one box, while a failing model run shows two.
        int mixIndex;
        std::vector<std::string> titles;
    } cases[] = {
        {"no such ingredient mix", 99, {"ReCalcIM"}},
        {"an ingredient mix without feeds", empty, {"ReCalcIM"}},
        {"a model run that fails", m, {"CalcEngine Error", "DoCalc Error"}},
    };
    for (const auto& c : cases) {
        // The folder is not set back, so the failing run has to be the last case.
        if (c.mixIndex == m) g::AppFolder = data + "no-libraries/";
        FeedBank owner =
            FeedList("FB", "Bank", {"Hay", "Premix"}, {fixtures::GrassHay(5), fixtures::GroundCorn(8)});
        const FeedValues before = owner.Values(2);
        AnswerBoxes(int(c.titles.size()));

        EXPECT_FALSE(ReCalcIM(owner, int16_t(c.mixIndex), 2)) << c.what;

        std::vector<std::string> titles;
        for (const auto& box : ui.Log) titles.push_back(box.Title);
        ui.Log.clear();
        EXPECT_EQ(titles, c.titles) << c.what;
        // A byte comparison covers the whole feed, its amount included.
        EXPECT_EQ(std::memcmp(&owner.Values(2), &before, sizeof before), 0) << c.what;
    }
    // The failure came after the ingredients had been unmixed, so they must be restored on that
    // way out as well.
    EXPECT_EQ(g::IngMixBanks(m).Feeds(2).rowID, 2) << "the ingredient mix's feeds are its own again";
    EXPECT_EQ(g::IngMixBanks(m).Values(2).WeightFed, 0);
}

TEST_F(IngredientMixTest, AMixThatCannotBeCalculatedLeavesTheRationsFeedAsItWas) {
    // Cottonseed values differ from both ingredients, so neither corn values nor a blend could
    // pass for the old feed.
    StoreRation({"Corn silage", "Premix"}, {fixtures::CornSilage(20), fixtures::WholeCottonseed(3)});
    const int m = AddPremix(g::RationBank.ID);
    const FeedBank ration = g::RationBank;
    // Changed only after the ration and the mix are stored, so that the refresh alone meets the
    // missing library.
    g::AppFolder = data + "no-libraries/";  // the model library cannot be found
    // The unmixed owner's run and the ration's run each fail once.
    AnswerBoxes(4);

    RefreshIngredientMixFeed(int16_t(m));

    std::vector<std::string> titles;
    for (const auto& box : ui.Log) titles.push_back(box.Title);
    // The ration is run even though the mix failed, which accounts for the second pair. No box
    // from MixFeeds comes between them, since mixing is not tried after a failed run.
    EXPECT_EQ(titles, (std::vector<std::string>{"CalcEngine Error", "DoCalc Error", "CalcEngine Error",
                                                "DoCalc Error"}))
        << "the mix is not made from the results of a failed run";
    const FeedValues& feed = g::RationBank.Values(2);
    EXPECT_EQ(std::memcmp(&feed, &ration.Values(2), sizeof feed), 0)
        << "neither the first ingredient nor a half-made mix takes the feed's place";
    // A refresh that failed must not mark the ration as changed.
    EXPECT_EQ(g::RationBank.Changed, ration.Changed);
}

// Guards against an endless climb: with A owned by B and B owned by A, following ParentID never
// reaches a list without an owner.
TEST_F(IngredientMixTest, IngredientMixesThatOwnEachOtherAreRecomputedOnceEach) {
    StoreRation({"Corn silage"}, {fixtures::CornSilage(20)});
    // The feed named after the other mix starts with soybean meal values, so that the first
    // recomputation changes it.
    auto twoFeeds = [](const std::string& name, const std::string& other) {
        FeedBank mix =
            FeedList("IM", name, {"Ground corn", other}, {fixtures::GroundCorn(0), fixtures::SoybeanMeal(0)});
        mix.Feeds(1).Percent = 0.5f;
        mix.Feeds(2).Percent = 0.5f;
        return mix;
    };
    const int a = AddStored(twoFeeds("Mix A", "Mix B"));
    const int b = AddStored(twoFeeds("Mix B", "Mix A"));
    // Neither identity exists until both mixes are stored, so the circle can be closed only now.
    g::IngMixBanks(a).ParentID = g::IngMixBanks(b).ID;
    g::IngMixBanks(b).ParentID = g::IngMixBanks(a).ID;
    const FeedValues aBefore = g::IngMixBanks(a).Values(2), bBefore = g::IngMixBanks(b).Values(2);

    // From A the climb refreshes A's feed in B, which becomes about half corn and half soybean
    // meal. Then it refreshes B's feed in A, about three quarters corn and a quarter soybean meal.
    // There it meets A again and stops.
    RefreshIngredientMixFeed(int16_t(a));

    EXPECT_TRUE(ui.Log.empty());
    EXPECT_NE(g::IngMixBanks(b).Values(2).CP, bBefore.CP) << "A's feed in B";
    EXPECT_NE(g::IngMixBanks(a).Values(2).CP, aBefore.CP) << "B's feed in A, and the climb ends there";
    EXPECT_EQ(g::IngMixBanks(a).Changed, kYes);
    EXPECT_EQ(g::IngMixBanks(b).Changed, kYes);
    EXPECT_TRUE(HeldResultsAreRation());
}

TEST_F(IngredientMixTest, AListNotYetStoredOwnsNoIngredientMix) {
    StoreRation({"Corn silage"}, {fixtures::CornSilage(20)});
    // A copy not yet stored has identity 0, as has the owner of an ingredient mix that has none.
    FeedBank copy =
        FeedList("IM", "Copy", {"Hay", "Loose premix"}, {fixtures::GrassHay(0), fixtures::GroundCorn(0)});
    copy.Feeds(1).Percent = copy.Feeds(2).Percent = 0.5f;
    copy.ParentID = g::RationBank.ID;
    // Added straight to the list instead of through AddStored, so its identity stays 0.
    const int c = g::IngMixBanks.Add(copy);
    // The premix has ParentID 0 and the copy has ID 0 and a feed of exactly this name. A plain
    // comparison of the numbers would take the copy for the owner.
    const int loose = AddPremix(0, "Loose premix");
    const FeedValues before = g::IngMixBanks(c).Values(2);

    RefreshIngredientMixFeed(int16_t(loose));

    EXPECT_EQ(std::memcmp(&g::IngMixBanks(c).Values(2), &before, sizeof before), 0);
    EXPECT_EQ(g::IngMixBanks(c).Changed, kNo);
    EXPECT_TRUE(ui.Log.empty());
}

// Adds a feedbank with a premix and a mineral mix, and a ration that already owns another mix
// named "Premix". A lookup by name alone could therefore pick the wrong one.
class CopyIngredientMixTest : public IngredientMixTest {
protected:
    void SetUp() override {
        IngredientMixTest::SetUp();
        StoreRation({"Corn silage"}, {fixtures::CornSilage(20)});
        bank = AddStored(
            FeedList("FB", "Bank", {"Hay", "Premix"}, {fixtures::GrassHay(5), fixtures::GroundCorn(2)}));
        // Read before the mixes are made, as both take it as their ParentID.
        bankID = g::Feedbanks(bank).ID;
        // The feedbank's premix holds its own mineral mix, one level down.
        premix = AddStored([&] {
            // The feed is called "minerals" and the mix "MINERALS", so the match between them has
            // to ignore case.
            FeedBank mix = FeedList("IM", "Premix", {"Ground corn", "minerals"},
                                    {fixtures::GroundCorn(0), fixtures::MineralPremix(0)});
            mix.Feeds(1).Percent = 0.9f;
            mix.Feeds(2).Percent = 0.1f;
            mix.ParentID = bankID;
            return mix;
        }());
        minerals = AddStored([&] {
            FeedBank mix = FeedList("IM", "MINERALS", {"Salt", "Limestone"});
            mix.Feeds(1).Percent = mix.Feeds(2).Percent = 0.5f;
            // Owned by the feedbank and not by the premix, although it is the premix that has a
            // feed of that name.
            mix.ParentID = bankID;
            return mix;
        }());
        // A premix of the same name that belongs to the ration already.
        rationsOwn = AddPremix(g::RationBank.ID);
    }
    // Positions in the lists: bank in g::Feedbanks, the others in g::IngMixBanks. Later copies are
    // added at the end, so these stay valid.
    int bank = 0, premix = 0, minerals = 0, rationsOwn = 0;
    int32_t bankID = 0;
};

// The premix's feed "minerals" marked as standing for a mix, as a feedbank file's rows mark it: the
// bank's MINERALS, which no feed of the bank stands for, is the one it stands for.
TEST_F(CopyIngredientMixTest, APastedFeedBringsACopyOfItsIngredientMixAndTheOnesItsFeedsStandFor) {
    // The mark decides whether the nested mix comes along. The next test leaves it off and gets
    // one copy instead of two.
    g::IngMixBanks(premix).Feeds(2).IsIngredientMix = kYes;
    // A copy of the ration keeps its identity, so mixes copied for it belong to the ration.
    FeedBank target = g::RationBank;
    int16_t at = 2;
    // Opens an empty row at position 2, as pasting does, before the feed's name is filled in.
    InsertFeedSlots(target, at, 1);
    target.Feeds(2).Name = "Premix";
    const int before = g::IngMixBanks.UBound();

    EXPECT_EQ(CopyIngredientMixToOwner(target, g::Feedbanks(bank), 2), kYes);

    ASSERT_EQ(g::IngMixBanks.UBound(), before + 2);
    // The references are taken after the copying is done, since the list grows while it goes on.
    const FeedBank& copy = g::IngMixBanks(before + 1);
    const FeedBank& nested = g::IngMixBanks(before + 2);
    EXPECT_EQ(copy.Name, "Premix");
    EXPECT_EQ(copy.Values(2).Ca, g::IngMixBanks(premix).Values(2).Ca);
    EXPECT_EQ(copy.ParentID, g::RationBank.ID);
    // A copied record would still carry the position of its original, so FBIndex must be set to
    // the new place.
    EXPECT_EQ(copy.FBIndex, before + 1);
    // The copy owns the nested one, so it was stored to have an identity of its own.
    EXPECT_NE(copy.ID, 0);
    EXPECT_NE(copy.ID, g::IngMixBanks(premix).ID);
    EXPECT_EQ(nested.Name, "MINERALS") << "named like the copy's feed in another case";
    EXPECT_EQ(nested.ParentID, copy.ID) << "the nested copy belongs to the copy, not to the ration";
    // It owns nothing, so it needs no identity until it is saved.
    EXPECT_EQ(nested.ID, 0);
    EXPECT_EQ(g::IngMixBanks(premix).ParentID, bankID) << "the original stays the feedbank's";
    EXPECT_EQ(g::IngMixBanks(minerals).ParentID, bankID);
    // Nothing a plain feed of the ration named like it could come to stand for.
    EXPECT_EQ(UnclaimedIngredientMix(target, "MINERALS"), 0);
}

// Only what the feed itself stands for comes along: no mix of another list, nor one of the source
// named like a plain feed of the mix, nor a second mix of the pasted feed's name.
TEST_F(CopyIngredientMixTest, NoCopyWithoutAnIngredientMixOfTheSourceBehindTheFeed) {
    // Another list's premix beside the bank's, and the bank's premix feed "minerals" left plain.
    const int16_t other = static_cast<int16_t>(AddStored(FeedList("FB", "Other", {"Premix"})));
    FeedBank target = FeedList("RA", "Herd", {"Premix"});
    target.ID = g::RationBank.ID;
    const struct {
        const char* feed;
        const FeedBank& source;
        // The position of the feed in the source, not in the target.
        int at;
    } cases[] = {{"Hay", g::Feedbanks(bank), 1}, {"Premix of another list", g::Feedbanks(other), 1}};
    for (const auto& c : cases) {
        const int before = g::IngMixBanks.UBound();
        EXPECT_EQ(CopyIngredientMixToOwner(target, c.source, c.at), kNo) << c.feed;
        EXPECT_EQ(g::IngMixBanks.UBound(), before) << c.feed;
    }
    const int before = g::IngMixBanks.UBound();
    // Position 2 is the bank's Premix, while the target has a single feed. The ration's own Premix
    // does not stop the copy.
    EXPECT_EQ(CopyIngredientMixToOwner(target, g::Feedbanks(bank), 2), kYes);
    ASSERT_EQ(g::IngMixBanks.UBound(), before + 1) << "the premix alone: its minerals are a plain feed";
    EXPECT_EQ(g::IngMixBanks(before + 1).ID, 0) << "owning nothing, it is not stored yet";
}

TEST_F(CopyIngredientMixTest, StoringOrRemovingTheCopyLeavesTheOriginalsRowsAlone) {
    const int32_t originalID = g::IngMixBanks(premix).ID;
    // Read from the database before anything is copied. Ordering by ID makes the two readings
    // comparable as lists.
    const std::vector<std::string> originalRows =
        Rows("SELECT * FROM tblFeeds WHERE ParentID = " + std::to_string(originalID) + " ORDER BY ID");
    const std::string originalParent =
        Scalar("SELECT * FROM tblFeedsParent WHERE ID = " + std::to_string(originalID));
    FeedBank target = FeedList("RA", "Herd", {"Premix"});
    target.ID = g::RationBank.ID;
    ASSERT_EQ(CopyIngredientMixToOwner(target, g::Feedbanks(bank), 2), kYes);
    const int copy = g::IngMixBanks.UBound();
    // A changed value makes the copy differ from the original, so a save into the original's rows
    // would show below.
    g::IngMixBanks(copy).Values(1).CP += 5;

    // Saving must create new rows: the copy has identity 0, and the original's must not have come
    // along with its contents.
    SaveFeedBank(g::IngMixBanks(copy));

    const int32_t copyID = g::IngMixBanks(copy).ID;
    EXPECT_NE(copyID, 0);
    EXPECT_NE(copyID, originalID);
    EXPECT_EQ(Scalar("SELECT ParentID FROM tblFeedsParent WHERE ID = " + std::to_string(copyID)),
              std::to_string(g::RationBank.ID));
    EXPECT_EQ(Count("tblFeeds WHERE ParentID = " + std::to_string(copyID)), 2);
    EXPECT_EQ(Rows("SELECT * FROM tblFeeds WHERE ParentID = " + std::to_string(originalID) + " ORDER BY ID"),
              originalRows);

    // Removes the copy from the list and its feeds from the store. The copy is the last entry, so
    // the position of the original does not shift.
    RemoveIngredientMix(int16_t(copy));

    EXPECT_EQ(Count("tblFeeds WHERE ParentID = " + std::to_string(copyID)), 0);
    EXPECT_EQ(Scalar("SELECT * FROM tblFeedsParent WHERE ID = " + std::to_string(originalID)),
              originalParent);
    EXPECT_EQ(Rows("SELECT * FROM tblFeeds WHERE ParentID = " + std::to_string(originalID) + " ORDER BY ID"),
              originalRows);
    EXPECT_EQ(g::IngMixBanks(premix).ID, originalID);
}

// Against the model itself: a ration holding an ingredient mix whose soybean meal carries more
// protein than before. The refreshed feed is richer in protein, and the ration's results are those
// of a fresh run on the ration as it now stands.
TEST_F(IngredientMixTest, TheRationsResultsAreThoseOfItsRefreshedFeeds) {
    StoreRation({"Corn silage", "Alfalfa haylage", "Premix"},
                {fixtures::CornSilage(22), fixtures::AlfalfaHaylage(10), fixtures::GroundCorn(8)});
    const int m = AddPremix(g::RationBank.ID);
    // A first refresh replaces the ground corn values with the real blend, so that the second one
    // shows the effect of the protein change alone.
    RefreshIngredientMixFeed(int16_t(m));
    const FeedValues first = g::RationBank.Values(3);
    const DietResult firstDiet = g::DietResult;

    // Edits the mix in memory. The ration's feed lags behind until the next refresh.
    g::IngMixBanks(m).Values(2).CP += 6;
    RefreshIngredientMixFeed(int16_t(m));

    EXPECT_TRUE(ui.Log.empty());
    const FeedValues refreshed = g::RationBank.Values(3);
    EXPECT_GT(refreshed.CP, first.CP);
    // A rise of 6 in an ingredient with a share of 0.75 gives 4.5 in the blend, and anything from
    // 4.0 to 5.0 is accepted.
    EXPECT_NEAR(refreshed.CP - first.CP, 0.75 * 6, 0.5) << "three quarters of the mix is soybean meal";
    EXPECT_EQ(refreshed.WeightFed, 8);
    ASSERT_TRUE(HeldResultsAreRation());
    EXPECT_NE(g::DietResult.SumofDigFP, firstDiet.SumofDigFP);

    // Kept aside because the fresh run below replaces both globals.
    const DietResult held = g::DietResult;
    const BoundedArray<FeedResult> heldFeeds = g::FeedResults;
    // A separate copy is run, so the comparison does not depend on anything the run might write
    // into its record.
    FeedBank fresh = g::RationBank;
    ASSERT_TRUE(DoCalc(fresh));
    recordstest::ExpectSameElements(g::DietResult, held, DietResultFields, "diet");
    ASSERT_EQ(g::FeedResults.UBound(), heldFeeds.UBound());
    for (int i = 1; i <= heldFeeds.UBound(); ++i)
        recordstest::ExpectSameElements(g::FeedResults(i), heldFeeds(i), FeedResultFields,
                                        "feed " + std::to_string(i));
}
}  // namespace

TEST_F(IngredientMixTest, AMixsNameIsBorneByItsOwnFeedAndNoOther) {
    // Feed 2 stands for the ration's Premix; feeds 1 and 3 are plain.
    StoreRation({"Corn silage", "Premix", "Grass hay"},
                {fixtures::CornSilage(20), fixtures::GroundCorn(3), fixtures::CornSilage(5)});
    // The mark makes feed 2 the mix's own feed. With it, other lines may not take the name Premix.
    g::RationBank.Feeds(2).IsIngredientMix = kYes;
    AddPremix(g::RationBank.ID);
    // except is the position of the line being renamed, left out of the comparison, or 0 for a new
    // line. clash is the position of the feed in the way, or 0 for none. A plain line clashes with
    // a feed that stands for a mix, and a mix line with any other feed of that name.
    const struct {
        const char* name;
        bool standsForMix;
        int except;
        int clash;
    } cases[] = {
        {"Premix", false, 0, 2},       // a new plain feed of the mix's name
        {" PREMIX ", false, 1, 2},     // feed 1 renamed so, blanks and case aside
        {"Premix", true, 2, 0},        // the mix's own feed keeps its name
        {"Grass hay", true, 2, 3},     // the mix's feed renamed as a plain feed
        {"grass hay", true, 0, 3},     // a new mix line of a plain feed's name
        {"Grass hay", false, 1, 0},    // two plain feeds may share a name
        {"Corn silage", false, 3, 0},  //
        {"Soybean meal", true, 0, 0},  // a name no feed bears
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineNameClash(g::RationBank, c.name, c.standsForMix, c.except), c.clash)
            << c.name << (c.standsForMix ? " (mix line)" : "") << " except " << c.except;
    // A list that owns no mix: only a mix line clashes.
    FeedBank unstored = g::RationBank;
    // Identity 0 marks a list that is not stored and so cannot own a mix.
    unstored.ID = 0;
    // Feed 2 still carries its mark, but without an owned mix a plain line may share its name.
    EXPECT_EQ(LineNameClash(unstored, "Premix", false, 1), 0);
    // A line that is to stand for a mix needs a name of its own even here, so feed 2 is in its
    // way.
    EXPECT_EQ(LineNameClash(unstored, "Premix", true, 1), 2);
}
