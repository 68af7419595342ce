// The optimiser library through its one entry point, on a lactating cow's rations.
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>

#include "optimiser_support.h"

namespace {

using namespace opttest;

// The slack allowed on either side of a bound when a ratio is judged. Against a minimum of 1.1, a
// value of 1.0995 still passes and 1.098 does not, since the test is made at 1.099.
constexpr double kTolerance = 0.001;  // epseqn of a new session

// A ratio taken from a model result beside the limits it is held to. All three numbers share one
// scale, a fraction of the reference and not a percentage, so 1.02 means 2 % above the reference.
// The name only labels failures.
struct Bounded {
    const char* name;
    double value, minimum, maximum;
};

// Values come from one model result and limits from the settings, so both must belong to the same
// run. The order of the five is fixed: the flag check further down pairs them by index with a list
// of entries, and a change here has to be made there too. Whether an entry is selected is not
// looked at.
std::vector<Bounded> CowConstraints(const DietResult& d, const OptimizerSettings& s) {
    auto bounds = [](const ConstraintEntry& e, const char* name, double value) {
        return Bounded{name, value, e.MinPercent, e.MaxPercent};
    };
    // s is const, while the entry accessors are used elsewhere to write through, so they get a
    // copy to work on. Each Bounded takes its limits by value, so nothing refers to the copy after
    // the return.
    OptimizerSettings c = s;
    // The factor 0.001 brings the dry matter sum to the scale of the predicted intake: 22000
    // against 22 gives a ratio of 1.0.
    return {bounds(Nutrient(c, 1), "intake", d.SumOfDryMatter * 0.001 / d.PredictedDryMatter),
            bounds(Nutrient(c, 2), "ME", d.SumOfME / d.TotMERqd),
            bounds(Nutrient(c, 3), "MP", d.SumOfMP / d.TotMPRqd),
            bounds(MineralVitamin(c, 1), "Ca", d.RationSumOfCaAbs / d.RqdCa),
            bounds(Nutrient(c, 13), "P", d.RationSumOfPAbs / d.RqdP)};
}

// Feed limits are hard, so they are compared without the tolerance that the ratios get. Messages
// number the feeds from 1, one more than the index.
void ExpectWithinLimits(const std::vector<FeedValues>& feeds) {
    for (std::size_t j = 0; j < feeds.size(); ++j) {
        EXPECT_GE(feeds[j].WeightFed, feeds[j].MinAmt) << "feed " << j + 1;
        EXPECT_LE(feeds[j].WeightFed, feeds[j].MaxAmt) << "feed " << j + 1;
    }
}

// The caller's results are the model's run at the amounts it got back.
void ExpectResultsOfReturnedAmounts(const OptimiserRun& run) {
    // The records already hold the returned amounts, so running the model on a copy must give the
    // caller's results again. The copy keeps the records as the optimiser left them for later
    // checks.
    fixtures::ModelRun check = run.records;
    check.Go();
    // Bytes are compared, not values, so a difference in the last bit of one float fails. Results
    // that were computed at slightly different amounts, such as those of an earlier iterate, would
    // be caught here.
    EXPECT_EQ(std::memcmp(&check.diet, &run.diet, sizeof(DietResult)), 0);
    for (std::size_t j = 0; j < check.results.size(); ++j)
        EXPECT_EQ(std::memcmp(&check.results[j], &run.results[j], sizeof(FeedResult)), 0) << "feed " << j + 1;
}

// Solves the same ration from two starting points and checks each answer against a separate model
// run. The two costs are kept and compared after the loop, which guards against a search that
// stops at a point depending on where it began.
TEST(Optimiser, EightFeedRationCostsLessAndMeetsEverySelectedConstraint) {
    double costs[2];
    for (const bool programStart : {false, true}) {
        SCOPED_TRACE(programStart ? "from 1.01 x the maxima" : "from the cow's present ration");
        std::vector<FeedValues> feeds = fixtures::LactatingRation8();
        if (programStart) feeds = AtOptimiserStart(feeds);
        // Each pass is measured against the cost of its own start. In the second pass that is the
        // cost of amounts above the maxima, so the first pass is the stricter test of a real
        // saving.
        const double startCost = CostPerDay(feeds);
        OptimiserRun run(feeds);
        run.settings = LactatingCowSettings();

        // A failed ASSERT leaves the whole test, so the comparison of the two costs is never
        // reached with one of them unset.
        ASSERT_EQ(run.Go(), 0);
        ExpectWithinLimits(run.records.feeds);
        EXPECT_LT(CostPerDay(run.records.feeds), startCost);
        // The ratios are taken from a fresh model run and not from the diet the optimiser handed
        // back, so a mistake in the returned results cannot hide a missed constraint.
        const DietResult d = ModelAt(run.records, run.records.feeds);
        for (const Bounded& b : CowConstraints(d, run.settings)) {
            EXPECT_GE(b.value, b.minimum - kTolerance) << b.name;
            EXPECT_LE(b.value, b.maximum + kTolerance) << b.name;
        }
        EXPECT_EQ(FlagCount(run.settings), 0);
        // Cost is the ration's cost per day times 1000, as the program shows it divided by 1000.
        EXPECT_NEAR(run.settings.Cost, 1000 * CostPerDay(run.records.feeds), 1e-6 * run.settings.Cost);
        EXPECT_GT(run.settings.Iterations, 0);
        EXPECT_GT(run.settings.ElapsedTime, 0);
        ExpectResultsOfReturnedAmounts(run);
        // The bool serves as the index: false fills costs[0] and true fills costs[1].
        costs[programStart] = run.settings.Cost;
    }
    // Both starts reach the same cheapest ration.
    EXPECT_NEAR(costs[0], costs[1], 0.002 * costs[0]);
}

// Takes a copy of all records before the run and compares them byte by byte afterwards. Where a
// change is expected, the copy is given that change first, so that everything around it is still
// checked.
TEST(Optimiser, CallerRecordsChangeOnlyWhereTheModelWrites) {
    OptimiserRun run(fixtures::LactatingRation8());
    run.settings = LactatingCowSettings();
    // Has to be copied before the run, which writes its amounts and growth factors into these same
    // records.
    const fixtures::ModelRun before = run.records;
    ASSERT_EQ(run.Go(), 0);

    EXPECT_EQ(std::memcmp(&before.animal, &run.records.animal, sizeof(Animal)), 0);
    EXPECT_EQ(std::memcmp(&before.management, &run.records.management, sizeof(Management)), 0);
    EXPECT_EQ(std::memcmp(&before.environment, &run.records.environment, sizeof(Environment)), 0);
    // The model writes the growth factors into the constants, and nothing else.
    UserParameters expected = before.params;
    expected.GrowthProteinFactor = run.diet.GrowthProteinEffFactor;
    // The product is formed in double and only then narrowed to float. Doing it wholly in float
    // could round differently in the last bit, and the byte comparison below would fail. A factor
    // of 25 gives 0.25 in every element.
    for (float& g : expected.GainEffFactor) g = float(double(run.diet.GrowthProteinEffFactor) * 0.01);
    EXPECT_EQ(std::memcmp(&expected, &run.records.params, sizeof(UserParameters)), 0);
    // Of the feeds only the amounts change.
    for (std::size_t j = 0; j < before.feeds.size(); ++j) {
        // Taking over the new amount makes the two records equal if nothing else moved, so one
        // comparison covers all other fields of the feed.
        FeedValues f = before.feeds[j];
        f.WeightFed = run.records.feeds[j].WeightFed;
        EXPECT_EQ(std::memcmp(&f, &run.records.feeds[j], sizeof(FeedValues)), 0) << "feed " << j + 1;
    }
}

// One entry with bounds that cannot be met, and what the run should report for it. The flag
// nutrient tells which of the two lists the entry number counts in, as the same number means
// different things in each.
struct Unreachable {
    const char* name;
    bool nutrient;
    int entry;
    double minimum, maximum;
    // A plain function pointer, so the lambdas given for it cannot capture anything and must work
    // from the model result alone.
    double (*value)(const DietResult&);
    int32_t outcome;
    int flag;  // 0 below the minimum, 1 above the maximum
};

// Checks the return code, the side on which the target is flagged, and then every other flag
// against the model. NDF in the dry matter is linear in the amounts, since a share of at least
// 0.55 means that the sum of (NDF share - 0.55) x amount is not negative. Such a case ends with 1,
// while the MP case ends with 2.
TEST(Optimiser, ConstraintsNoRationMeetsAreFlaggedOnTheirSide) {
    const Unreachable cases[] = {
        {"MP beyond what the feeds can supply", true, 3, 1.8, 2.0,
         [](const DietResult& d) { return double(d.SumOfMP) / d.TotMPRqd; }, 2, 0},
        {"Ca under half the requirement with the premix's minimum fed", false, 1, 0.2, 0.5,
         [](const DietResult& d) { return double(d.RationSumOfCaAbs) / d.RqdCa; }, 1, 1},
        {"NDF above what the feeds hold", true, 4, 0.55, 0.70,
         [](const DietResult& d) { return double(d.SumOfNDF) / d.SumOfDryMatter; }, 1, 0},
    };
    for (const Unreachable& c : cases) {
        SCOPED_TRACE(c.name);
        OptimiserRun run(AtOptimiserStart(fixtures::LactatingRation8()));
        run.settings = LactatingCowSettings();
        // A reference into the run's own settings, because the flags are written there and read
        // back through it after the run.
        ConstraintEntry& target =
            c.nutrient ? Nutrient(run.settings, c.entry) : MineralVitamin(run.settings, c.entry);
        // For MP and Ca this replaces bounds that the cow's settings already use. CowConstraints
        // reads the limits afterwards, so it sees the new ones as well.
        Select(target, c.minimum, c.maximum);

        EXPECT_EQ(run.Go(), c.outcome);
        EXPECT_EQ(target.Violated[c.flag], 1);
        // The index 1 - flag is the opposite side, so an entry marked on both sides fails here.
        EXPECT_EQ(target.Violated[1 - c.flag], 0);
        ExpectWithinLimits(run.records.feeds);
        ExpectResultsOfReturnedAmounts(run);

        // Every flag says what the model says at the amounts returned.
        const DietResult d = ModelAt(run.records, run.records.feeds);
        std::vector<std::pair<Bounded, ConstraintEntry*>> selected;
        OptimizerSettings& s = run.settings;
        const std::vector<Bounded> cow = CowConstraints(d, s);
        // Must keep the order in which CowConstraints lists its values: intake, ME, MP, Ca, P. A
        // swap would compare one entry's flags with another's ratio.
        ConstraintEntry* cowEntries[] = {&Nutrient(s, 1), &Nutrient(s, 2), &Nutrient(s, 3),
                                         &MineralVitamin(s, 1), &Nutrient(s, 13)};
        for (std::size_t i = 0; i < cow.size(); ++i) selected.push_back({cow[i], cowEntries[i]});
        // NDF is not among the cow's five, so the target is added by itself. In the MP and Ca
        // cases this repeats an entry already in the list, with the same limits.
        selected.push_back({{"target", c.value(d), c.minimum, c.maximum}, &target});
        for (const auto& [b, entry] : selected) {
            SCOPED_TRACE(b.name);
            // Linear infeasibility is reported against the linear constraints only.
            if (c.outcome == 1 && entry->ConstraintType == 2) {
                // With outcome 1 these entries must stay unflagged even where their ratio at the
                // returned amounts lies outside its bounds.
                EXPECT_EQ(entry->Violated[0] + entry->Violated[1], 0);
                continue;
            }
            // A flag is expected only beyond the tolerance. For a minimum of 0.55 the line lies at
            // 0.549: a value of 0.5495 goes unflagged and 0.548 is flagged.
            EXPECT_EQ(entry->Violated[0], b.value < b.minimum - kTolerance ? 1 : 0) << b.value;
            EXPECT_EQ(entry->Violated[1], b.value > b.maximum + kTolerance ? 1 : 0) << b.value;
        }
        // An entry passes if it is selected, whatever its flags, or if both its flags are 0.
        // Selected entries were judged above, so this catches marks left on entries that play no
        // part.
        for (const ConstraintEntry& e : s.NLConstraints)
            EXPECT_TRUE(e.Selected == 1 || e.Violated[0] + e.Violated[1] == 0);
        for (const ConstraintEntry& e : s.MVConstraints)
            EXPECT_TRUE(e.Selected == 1 || e.Violated[0] + e.Violated[1] == 0);
    }
}

// Reversed limits are found whether they stand on a feed or on a selected entry, and they end the
// run with 1. The last case shows that an unselected entry may hold reversed bounds without any
// effect.
TEST(Optimiser, MinimumAboveMaximumReturns1) {
    struct Case {
        const char* name;
        std::function<void(OptimiserRun&)> set;
        int32_t outcome;
        // Takes the settings as an argument since each case builds a new run, and the pointers
        // must lead into that run's settings.
        std::vector<ConstraintEntry*> (*flagged)(OptimizerSettings&);
    };
    const Case cases[] = {
        {"a feed's limits the wrong way round",
         [](OptimiserRun& r) { r.records.feeds[2] = fixtures::Limited(r.records.feeds[2], 3, 1); }, 1,
         [](OptimizerSettings&) { return std::vector<ConstraintEntry*>{}; }},
        {"the ME bounds the wrong way round",
         [](OptimiserRun& r) { Select(Nutrient(r.settings, 2), 1.1, 1.0); }, 1,
         [](OptimizerSettings& s) { return std::vector<ConstraintEntry*>{&Nutrient(s, 2)}; }},
        {"the phosphorus bounds the wrong way round in both lists",
         [](OptimiserRun& r) { SelectPhosphorus(r.settings, 1.4, 1.2); }, 1,
         [](OptimizerSettings& s) {
             // Phosphorus stands in both lists, as nutrient 13 and as mineral 2, and both copies
             // have to carry the flags. That makes four flags in total.
             return std::vector<ConstraintEntry*>{&Nutrient(s, 13), &MineralVitamin(s, 2)};
         }},
        {"an unselected entry's bounds the wrong way round",
         [](OptimiserRun& r) {
             Select(Nutrient(r.settings, 7), 0.9, 0.1);
             // The bounds are written first and the entry is switched off afterwards, so the
             // reversed pair stays in place in an entry that is not selected.
             Nutrient(r.settings, 7).Selected = 0;
         },
         0, [](OptimizerSettings&) { return std::vector<ConstraintEntry*>{}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OptimiserRun run(fixtures::LactatingRation8());
        run.settings = LactatingCowSettings();
        c.set(run);
        // Copied after the case has made its change, so the expected amounts below are worked out
        // with the reversed feed limits.
        const std::vector<FeedValues> start = run.records.feeds;

        EXPECT_EQ(run.Go(), c.outcome);
        const std::vector<ConstraintEntry*> flagged = c.flagged(run.settings);
        // A minimum above the maximum is missed from both sides whatever the value is, hence a
        // flag on each, which sum to 2.
        for (ConstraintEntry* e : flagged) EXPECT_EQ(e->Violated[0] + e->Violated[1], 2);
        // The total leaves no room for flags on other entries. It is 0 when only a feed's limits
        // are reversed, as a feed has no entry to mark.
        EXPECT_EQ(FlagCount(run.settings), 2 * int(flagged.size()));
        if (c.outcome == 1)  // nothing was searched: the start, clamped where the limits allow
            for (std::size_t j = 0; j < start.size(); ++j) {
                const FeedValues& f = start[j];
                // std::clamp requires a minimum no greater than the maximum and is undefined
                // otherwise, so a feed with reversed limits is expected to keep its amount. The
                // other feeds are moved to the nearer limit if they lie outside.
                const float expected =
                    f.MinAmt > f.MaxAmt ? f.WeightFed : std::clamp(f.WeightFed, f.MinAmt, f.MaxAmt);
                EXPECT_EQ(run.records.feeds[j].WeightFed, expected) << "feed " << j + 1;
            }
        ExpectResultsOfReturnedAmounts(run);
    }
}

// Each case spoils one thing in an otherwise good run. The expected answer is the same for all of
// them: code 7, feeds and constants unchanged byte for byte, a cleared diet, no flags and a cost
// of 0.
TEST(Optimiser, InconsistentInputReturns7AndLeavesTheRecordsAlone) {
    const float nan = std::nanf("");
    struct Case {
        const char* name;
        // A std::function and not a plain pointer, because several of the lambdas capture nan.
        std::function<void(OptimiserRun&)> set;
    };
    const Case cases[] = {
        {"no feeds", [](OptimiserRun& r) { r.feedCount = 0; }},
        {"an amount that is not a number", [nan](OptimiserRun& r) { r.records.feeds[0].WeightFed = nan; }},
        {"a feed's protein that is not a number", [nan](OptimiserRun& r) { r.records.feeds[3].CP = nan; }},
        {"a feed's maximum that is not a number",
         [nan](OptimiserRun& r) { r.records.feeds[1].MaxAmt = nan; }},
        {"a body weight that is not a number",
         [nan](OptimiserRun& r) { r.records.animal.CurrentWeight = nan; }},
        {"a selected bound that is not a number",
         [nan](OptimiserRun& r) { Nutrient(r.settings, 2).MaxPercent = nan; }},
        {"eps that is not a number", [](OptimiserRun& r) { r.settings.NLParameters.eps = std::nan(""); }},
        {"a negative iteration limit", [](OptimiserRun& r) { r.settings.NLParameters.miter = -1; }},
        {"a mode that is not three digits of 0, 1 and 1 or 2",
         [](OptimiserRun& r) { r.settings.NLParameters.mode = 300; }},
        {"an unknown kind of constraint",
         [](OptimiserRun& r) { Nutrient(r.settings, 1).ConstraintType = 5; }},
        {"more equalities than feeds",
         [](OptimiserRun& r) {
             // One feed is left against two equalities, ME and MP, so there are more equations
             // than amounts to solve them with.
             r.feedCount = 1;
             Nutrient(r.settings, 2).EquationType = 2;
             Nutrient(r.settings, 3).EquationType = 2;
         }},
        {"a body weight the model gives no intake for",
         [](OptimiserRun& r) {
             // The animal is replaced as a whole, so the weight has to be set after it or the
             // assignment would overwrite it.
             r.records.animal = fixtures::GrowingHeifer();
             r.records.animal.CurrentWeight = -100;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OptimiserRun run(fixtures::LactatingRation8());
        run.settings = LactatingCowSettings();
        c.set(run);
        // Taken after the case has spoiled the input, so the bad value is in both copies and only
        // changes made by the run can show.
        const fixtures::ModelRun before = run.records;

        EXPECT_EQ(run.Go(), 7);
        // Comparing bytes also works for the cases with a NaN, which would never equal itself
        // under ==. The loop covers all the feeds in the records, even where feedCount was
        // lowered.
        for (std::size_t j = 0; j < before.feeds.size(); ++j)
            EXPECT_EQ(std::memcmp(&before.feeds[j], &run.records.feeds[j], sizeof(FeedValues)), 0);
        EXPECT_EQ(std::memcmp(&before.params, &run.records.params, sizeof(UserParameters)), 0);
        const DietResult cleared = fixtures::ClearedDiet();
        EXPECT_EQ(std::memcmp(&cleared, &run.diet, sizeof(DietResult)), 0);
        EXPECT_EQ(FlagCount(run.settings), 0);
        EXPECT_EQ(run.settings.Cost, 0);
    }
}

// Stopping at the limit is not a failure to deliver: the amounts are within the feed limits and
// the results belong to them. A limit of 0 shows the point from which the search sets out, and 2
// shows an unfinished search.
TEST(Optimiser, IterationLimitReturns3WithTheBestPointSoFar) {
    for (const int32_t miter : {0, 2}) {
        SCOPED_TRACE(miter);
        OptimiserRun run(AtOptimiserStart(fixtures::LactatingRation8()));
        run.settings = LactatingCowSettings();
        run.settings.NLParameters.miter = miter;

        EXPECT_EQ(run.Go(), 3);
        EXPECT_EQ(run.settings.Iterations, miter);
        ExpectWithinLimits(run.records.feeds);
        ExpectResultsOfReturnedAmounts(run);
        // The search starts where the linear constraints, Ca and P here, are met.
        const DietResult d = ModelAt(run.records, run.records.feeds);
        for (const Bounded& b : CowConstraints(d, run.settings)) {
            // Intake, ME and MP may still be missed when the search is cut short, so they are
            // passed over. The names are const char*, and without the std::string the comparison
            // would be of pointers.
            if (std::string(b.name) != "Ca" && std::string(b.name) != "P") continue;
            EXPECT_GE(b.value, b.minimum - kTolerance) << b.name;
            EXPECT_LE(b.value, b.maximum + kTolerance) << b.name;
        }
    }
    // Without linear constraints the search starts from the start clamped into the limits.
    OptimiserRun run(AtOptimiserStart(fixtures::LactatingRation8()));
    run.settings = LactatingCowSettings();
    // Ca and both phosphorus entries are the linear constraints in this selection. All three have
    // to go, or the search would first move to a point that meets what is left of them.
    MineralVitamin(run.settings, 1).Selected = 0;
    Nutrient(run.settings, 13).Selected = 0;
    MineralVitamin(run.settings, 2).Selected = 0;
    run.settings.NLParameters.miter = 0;
    EXPECT_EQ(run.Go(), 3);
    // The start is 1.01 times each maximum, so clamping puts every feed exactly on its maximum:
    // 35.35 kg against a maximum of 35 becomes 35. No iteration is allowed that could move it.
    for (const FeedValues& f : run.records.feeds) EXPECT_EQ(f.WeightFed, f.MaxAmt);
}

// Each entry measures what the contract says: with one bound moved beyond the present ration,
// the result meets that bound as the model's own values give it.
TEST(Optimiser, EntriesMeasureTheContractsSupplyAgainstItsReference) {
    struct Case {
        const char* name;
        bool nutrient;
        int entry;
        // Goes into settings.Ratio and selects the reference for the amino acids. The two
        // methionine cases use the same entry, with 1 for the requirement and 3 for a fixed share
        // of MP.
        int32_t ratio;
        // The constants are passed along with the diet because the amino acid supply depends on
        // TPComposition, which is not part of the diet result.
        double (*value)(const DietResult&, const UserParameters&);
        double minimum, maximum;
    };
    const Case cases[] = {
        {"NDF in the dry matter", true, 4, 1,
         [](const DietResult& d, const UserParameters&) { return double(d.SumOfNDF) / d.SumOfDryMatter; },
         0.34, 0.40},
        {"forage in the dry matter", true, 6, 1,
         [](const DietResult& d, const UserParameters&) { return d.ForageInRation * 0.01; }, 0.66, 0.80},
        {"starch in the dry matter", true, 8, 1,
         [](const DietResult& d, const UserParameters&) { return double(d.SumOfCarbB1) / d.SumOfDryMatter; },
         0.10, 0.24},
        {"fat in the dry matter", true, 9, 1,
         [](const DietResult& d, const UserParameters&) { return double(d.SumOfFat) / d.SumOfDryMatter; },
         0.045, 0.06},
        {"crude protein in the dry matter", true, 10, 1,
         [](const DietResult& d, const UserParameters&) { return double(d.SumOfTotProt) / d.SumOfDryMatter; },
         0.18, 0.20},
        {"degraded protein in the crude protein", true, 11, 1,
         [](const DietResult& d, const UserParameters&) {
             return double(d.SumOfRumenDegradedProtein) / d.SumOfTotProt;
         },
         0.50, 0.62},
        {"metabolisable methionine against the requirement", true, 14, 1,
         [](const DietResult& d, const UserParameters& p) {
             return (double(p.TPComposition[0]) * d.SumOfDigBTP + d.SumofDigMethionine +
                     d.SumOfTissueMethionine) /
                    d.RqdMethionine;
         },
         1.3, 2.0},
        {"metabolisable methionine against 2.5 % of MP", true, 14, 3,
         [](const DietResult& d, const UserParameters& p) {
             // The same supply as in the case above, over a different reference. With an MP of
             // 2000 the reference is 50, and a supply of 46 gives 0.92, inside the bounds of 0.88
             // to 1.2.
             return (double(p.TPComposition[0]) * d.SumOfDigBTP + d.SumofDigMethionine +
                     d.SumOfTissueMethionine) /
                    (0.025 * d.SumOfMP);
         },
         0.88, 1.2},
        {"metabolisable lysine against 7.3 % of MP", true, 15, 3,
         [](const DietResult& d, const UserParameters& p) {
             return (double(p.TPComposition[1]) * d.SumOfDigBTP + d.SumofDigLysine + d.SumOfTissueLysine) /
                    (0.073 * d.SumOfMP);
         },
         0.92, 1.2},
        {"absorbed sodium against the requirement", false, 6, 1,
         [](const DietResult& d, const UserParameters&) { return double(d.RationSumOfNaAbs) / d.RqdNa; }, 0.6,
         1.0},
        {"absorbed zinc against the requirement", false, 9, 1,
         [](const DietResult& d, const UserParameters&) { return double(d.RationSumOfZnAbs) / d.RqdZn; }, 1.0,
         1.5},
        {"vitamin E eaten against the requirement", false, 17, 1,
         [](const DietResult& d, const UserParameters&) {
             // The vitamin E figure is a content of the dry matter and is multiplied by the dry
             // matter eaten before it meets the requirement. A content of 50 in 22000 of dry
             // matter gives 50 x 22000 x 0.001 = 1100.
             return double(d.RationSumOfVitE) * d.SumOfDryMatter * 0.001 / d.RqdVitE;
         },
         3.5, 5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OptimiserRun run(AtOptimiserStart(fixtures::LactatingRation8()));
        run.settings = LactatingCowSettings();
        run.settings.Ratio = c.ratio;
        ConstraintEntry& target =
            c.nutrient ? Nutrient(run.settings, c.entry) : MineralVitamin(run.settings, c.entry);
        Select(target, c.minimum, c.maximum);
        // The bound is one the present ration misses, so the run had to move to meet it.
        const DietResult present = ModelAt(run.records, fixtures::LactatingRation8());
        const double before = c.value(present, run.records.params);
        // Keeps the case honest: if the present ration already met the bounds, an optimiser that
        // ignored the entry could pass as well.
        EXPECT_TRUE(before < c.minimum || before > c.maximum) << before;

        EXPECT_EQ(run.Go(), 0);
        const DietResult d = ModelAt(run.records, run.records.feeds);
        const double after = c.value(d, run.records.params);
        EXPECT_GE(after, c.minimum - kTolerance);
        EXPECT_LE(after, c.maximum + kTolerance);
        EXPECT_EQ(FlagCount(run.settings), 0);
    }
}

// A ratio to a requirement of 0 has no value, so such an entry must neither stop the run nor be
// flagged, although its minimum is 1.0.
TEST(Optimiser, EntryWithoutReferenceIsNotInForce) {
    // A cow neither milking, growing nor late in pregnancy has no iron requirement.
    OptimiserRun run(fixtures::LactatingRation8());
    run.records.animal.MilkProduction = 0;
    run.settings = LactatingCowSettings();
    // Clears the cow's own entries, so that NDF and iron are the only ones selected and the
    // outcome depends on them alone.
    ClearSelection(run.settings);
    Select(Nutrient(run.settings, 4), 0.28, 0.40);
    Select(MineralVitamin(run.settings, 8), 1.0, 2.0);
    // Confirms that the requirement really is 0 for this animal. Without that the test would pass
    // for the wrong reason.
    ASSERT_EQ(ModelAt(run.records, run.records.feeds).RqdFe, 0);

    EXPECT_EQ(run.Go(), 0);
    EXPECT_EQ(FlagCount(run.settings), 0);
}

// Each block takes a fresh run, changes one setting and compares with a reference run left at the
// defaults, so no change carries over to the next block.
TEST(Optimiser, ParametersTakeEffect) {
    auto base = [] {
        OptimiserRun run(AtOptimiserStart(fixtures::LactatingRation8()));
        run.settings = LactatingCowSettings();
        return run;
    };
    OptimiserRun reference = base();
    ASSERT_EQ(reference.Go(), 0);

    {
        SCOPED_TRACE(
            "a maximum at bigbnd is no limit: corn silage, the cheapest energy, goes beyond its 35 kg");
        OptimiserRun run = base();
        run.settings.NLParameters.bigbnd = 35;
        EXPECT_EQ(run.Go(), 0);
        // The half kilogram above 35 makes sure that the limit was really dropped and not just
        // overstepped by rounding.
        EXPECT_GT(run.records.feeds[0].WeightFed, 35.5f);
        // Taking a limit away can only widen the choice of rations, so the cheapest one must not
        // cost more, and here it has to cost less.
        EXPECT_LT(run.settings.Cost, reference.settings.Cost);
    }
    {
        SCOPED_TRACE("equal bounds hold the ME at the requirement within epseqn");
        OptimiserRun run = base();
        Select(Nutrient(run.settings, 2), 1.02, 1.02);
        EXPECT_EQ(run.Go(), 0);
        const DietResult d = ModelAt(run.records, run.records.feeds);
        EXPECT_NEAR(d.SumOfME / d.TotMERqd, 1.02, kTolerance);
    }
    {
        SCOPED_TRACE("an equality entry holds its minimum and leaves its maximum unread");
        OptimiserRun run = base();
        // Bounds of 1.03 and 0.5 would be refused as reversed in an ordinary entry, so an outcome
        // of 0 also proves that the maximum was not read once the entry became an equality.
        Select(Nutrient(run.settings, 2), 1.03, 0.5);
        Nutrient(run.settings, 2).EquationType = 2;
        EXPECT_EQ(run.Go(), 0);
        const DietResult d = ModelAt(run.records, run.records.feeds);
        EXPECT_NEAR(d.SumOfME / d.TotMERqd, 1.03, kTolerance);
    }
    {
        SCOPED_TRACE("a loose gLgeps ends the search at the first feasible iterate near the optimum");
        OptimiserRun run = base();
        run.settings.NLParameters.gLgeps = 1.0;
        EXPECT_EQ(run.Go(), 0);
        // Must be strictly fewer, which shows that the setting had an effect. The cost is not
        // compared, as an early stop may leave it a little higher.
        EXPECT_LT(run.settings.Iterations, reference.settings.Iterations);
        EXPECT_EQ(FlagCount(run.settings), 0);
    }
    {
        SCOPED_TRACE("finite differences at the smallest step reach the same ration");
        OptimiserRun run = base();
        run.settings.NLParameters.udelta = 0;
        EXPECT_EQ(run.Go(), 0);
        // Allows 0.2 % of the cost, so 10 on a cost of 5000, because approximate gradients need
        // not end at exactly the same amounts.
        EXPECT_NEAR(run.settings.Cost, reference.settings.Cost, 0.002 * reference.settings.Cost);
    }
}

TEST(Optimiser, TraceFileReportsTheRunAtItsDetail) {
    auto contents = [](const std::string& path) {
        std::ifstream in(path);
        // The empty braces make the end-of-stream iterator, so the whole file is read. A file that
        // could not be opened gives an empty string, and the search for the outcome line then
        // fails.
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // The levels lie on both sides of each threshold: 0 gives the outcome only, 1 adds the
    // constraint lines, and 3 adds the iterations too.
    for (const int32_t iprint : {0, 1, 3}) {
        SCOPED_TRACE(iprint);
        OptimiserRun run(AtOptimiserStart(fixtures::LactatingRation8()));
        run.settings = LactatingCowSettings();
        run.settings.NLParameters.iprint = iprint;
        ASSERT_EQ(run.Go(), 0);
        const std::string trace = contents(run.tracePath);
        EXPECT_NE(trace.find("Outcome 0: finished"), std::string::npos);
        // Comparing two bools tests both directions, so the line must be missing at level 0 just
        // as it must be present from level 1 on.
        EXPECT_EQ(trace.find("NL 2 ME: ") != std::string::npos, iprint >= 1);
        EXPECT_EQ(trace.find("Iteration 1:") != std::string::npos, iprint >= 2);
    }
    // A trace that cannot be written costs the trace, not the run.
    OptimiserRun run(fixtures::LactatingRation8());
    run.settings = LactatingCowSettings();
    run.tracePath = "/nonexistent-folder/CFSQP.dbg";
    EXPECT_EQ(run.Go(), 0);
}

}  // namespace
