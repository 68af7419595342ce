// The cheapest ration: FSQP's answer against the cheapest ration a second method finds over the
// same model (NLopt's COBYLA, derivative-free, from a fixed set of seeded starts), on
// lactating-cow problems of 8, 12 and 20 feeds.
#include <nlopt.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "optimiser_support.h"

namespace {

using namespace opttest;

constexpr double kNoBound = 1e10;  // bigbnd of a new session

// What an entry measures, as the optimiser's contract defines it, from the model's own values.
struct Entry {
    const char* name;
    bool nutrient;
    int number;
    double (*value)(const DietResult&);
};

const Entry kEntries[] = {
    {"intake", true, 1, [](const DietResult& d) { return d.SumOfDryMatter * 0.001 / d.PredictedDryMatter; }},
    {"ME", true, 2, [](const DietResult& d) { return double(d.SumOfME) / d.TotMERqd; }},
    {"MP", true, 3, [](const DietResult& d) { return double(d.SumOfMP) / d.TotMPRqd; }},
    {"NDF", true, 4, [](const DietResult& d) { return double(d.SumOfNDF) / d.SumOfDryMatter; }},
    {"forage", true, 6, [](const DietResult& d) { return d.ForageInRation * 0.01; }},
    {"fat", true, 9, [](const DietResult& d) { return double(d.SumOfFat) / d.SumOfDryMatter; }},
    {"rumen N", true, 12,
     [](const DietResult& d) { return double(d.BactNAvail) / (double(d.BactNAvail) - d.BactNBalance); }},
    {"P", true, 13, [](const DietResult& d) { return double(d.RationSumOfPAbs) / d.RqdP; }},
    {"Ca", false, 1, [](const DietResult& d) { return double(d.RationSumOfCaAbs) / d.RqdCa; }},
};

struct Bound {
    const Entry* entry;
    ConstraintEntry* flags;
    double minimum, maximum;
};

// The selected entries of the settings, each with its bounds.
std::vector<Bound> Selected(OptimizerSettings& s) {
    std::vector<Bound> bounds;
    for (const Entry& e : kEntries) {
        ConstraintEntry& c = e.nutrient ? Nutrient(s, e.number) : MineralVitamin(s, e.number);
        if (c.Selected == 1) bounds.push_back({&e, &c, c.MinPercent, c.MaxPercent});
    }
    return bounds;
}

// How far a value is beyond its bounds; a value that is not a number is beyond any.
double Miss(const Bound& b, double value) {
    if (std::isnan(value)) return HUGE_VAL;
    double miss = 0;
    if (b.minimum > -kNoBound) miss = std::max(miss, b.minimum - value);
    if (b.maximum < kNoBound) miss = std::max(miss, value - b.maximum);
    return miss;
}

double WorstMiss(const fixtures::ModelRun& records, const std::vector<FeedValues>& feeds,
                 const std::vector<Bound>& bounds) {
    const DietResult d = ModelAt(records, feeds);
    double worst = 0;
    for (const Bound& b : bounds) worst = std::max(worst, Miss(b, b.entry->value(d)));
    return worst;
}

// The second method: COBYLA on the model's values alone, from seeded starts spread over the
// feeds' ranges (a kilogram-sized box where a range is wide), each polished by a second run with
// short steps. Its rations hold every bound a little inside and count when a fresh model run
// meets every bound within the tolerance.
class Reference {
public:
    Reference(std::vector<FeedValues> feeds, std::vector<Bound> bounds, double tolerance)
        : feeds_(std::move(feeds)), bounds_(std::move(bounds)), tolerance_(tolerance) {}

    // The cost per day of the cheapest ration found, or infinity when none meets the bounds.
    double Cheapest(int starts) {
        const unsigned n = unsigned(feeds_.size());
        std::vector<double> lower(n), upper(n), box(n);
        for (unsigned j = 0; j < n; ++j) {
            lower[j] = std::max(0.0f, feeds_[j].MinAmt);
            upper[j] = feeds_[j].MaxAmt >= kNoBound ? HUGE_VAL : feeds_[j].MaxAmt;
            box[j] = std::min(upper[j], std::max(lower[j], 30.0));
        }
        std::mt19937 random(20240611);
        double cheapest = HUGE_VAL;
        for (int s = 0; s < starts; ++s) {
            std::vector<double> x(n);
            for (unsigned j = 0; j < n; ++j)
                x[j] = std::uniform_real_distribution<double>(lower[j], box[j])(random);
            for (const bool polish : {false, true}) {
                nlopt_opt opt = nlopt_create(NLOPT_LN_COBYLA, n);
                nlopt_set_lower_bounds(opt, lower.data());
                nlopt_set_upper_bounds(opt, upper.data());
                nlopt_set_min_objective(opt, Cost, this);
                const std::vector<double> slack(Sides(), 1e-9);
                nlopt_add_inequality_mconstraint(opt, Sides(), Constraints, this, slack.data());
                std::vector<double> step(n);
                for (unsigned j = 0; j < n; ++j)
                    step[j] = polish ? 0.02 : std::max(0.05, 0.25 * (box[j] - lower[j]));
                nlopt_set_initial_step(opt, step.data());
                nlopt_set_xtol_abs1(opt, 1e-5);
                nlopt_set_maxeval(opt, 20000);
                double f = 0;
                nlopt_optimize(opt, x.data(), &f);
                nlopt_destroy(opt);
            }
            std::vector<FeedValues> ration = feeds_;
            for (unsigned j = 0; j < n; ++j) ration[j].WeightFed = float(x[j]);
            if (WorstMiss(records_, ration, bounds_) <= tolerance_)
                cheapest = std::min(cheapest, CostPerDay(ration));
        }
        return cheapest;
    }

private:
    unsigned Sides() const {
        unsigned m = 0;
        for (const Bound& b : bounds_) m += (b.minimum > -kNoBound) + (b.maximum < kNoBound);
        return m;
    }

    static double Cost(unsigned n, const double* x, double*, void* data) {
        const Reference& r = *static_cast<Reference*>(data);
        double cost = 0;
        for (unsigned j = 0; j < n; ++j) cost += double(r.feeds_[j].UnitPrice) * 0.001 * x[j];
        return cost;
    }

    static void Constraints(unsigned, double* result, unsigned n, const double* x, double*, void* data) {
        Reference& r = *static_cast<Reference*>(data);
        std::vector<FeedValues> ration = r.feeds_;
        for (unsigned j = 0; j < n; ++j) ration[j].WeightFed = float(x[j]);
        const DietResult d = ModelAt(r.records_, ration);
        const double inside = 0.2 * r.tolerance_;
        unsigned i = 0;
        for (const Bound& b : r.bounds_) {
            double v = b.entry->value(d);
            if (std::isnan(v)) v = -1e3;
            if (b.minimum > -kNoBound) result[i++] = b.minimum + inside - v;
            if (b.maximum < kNoBound) result[i++] = v - b.maximum + inside;
        }
    }

    fixtures::ModelRun records_;
    std::vector<FeedValues> feeds_;
    std::vector<Bound> bounds_;
    double tolerance_;
};

// Feeds the nutritionist leaves the optimiser to choose freely, at the prices of the day (per
// tonne as fed): no minimum, forages up to 40 kg, concentrates up to 12 kg, minerals up to half a
// kilogram.
struct Priced {
    FeedValues (*feed)(double kgAsFed);
    double price;
};

std::vector<FeedValues> FreeChoice(std::initializer_list<Priced> list) {
    std::vector<FeedValues> feeds;
    for (const Priced& p : list) {
        FeedValues f = p.feed(0);
        f.UnitPrice = float(p.price);
        f.MinAmt = 0;
        f.MaxAmt = f.DryMatter >= 98 ? 0.5f : f.Forage > 0 ? 40.0f : 12.0f;
        feeds.push_back(f);
    }
    return feeds;
}

std::vector<FeedValues> Feeds8() {
    using namespace fixtures;
    return FreeChoice({{CornSilage, 43},
                       {AlfalfaHaylage, 66},
                       {GroundCorn, 201},
                       {SoybeanMeal, 523},
                       {WholeCottonseed, 283},
                       {MineralPremix, 778},
                       {GrassSilage, 40},
                       {Molasses, 195}});
}

std::vector<FeedValues> Feeds12() {
    using namespace fixtures;
    return FreeChoice({{CornSilage, 44},
                       {AlfalfaHaylage, 66},
                       {GrassHay, 199},
                       {GroundCorn, 166},
                       {SoybeanMeal, 478},
                       {CanolaMeal, 422},
                       {MineralPremix, 1077},
                       {CornGlutenFeed, 183},
                       {SoybeanHulls, 206},
                       {BrewersGrainsWet, 48},
                       {Limestone, 71},
                       {Salt, 113}});
}

std::vector<FeedValues> Feeds20() {
    using namespace fixtures;
    return FreeChoice(
        {{CornSilage, 54},       {AlfalfaHaylage, 76},  {GrassHay, 139},         {GroundCorn, 248},
         {SoybeanMeal, 394},     {CanolaMeal, 363},     {WholeCottonseed, 360},  {MineralPremix, 1043},
         {GrassSilage, 44},      {BarleyGrain, 237},    {HighMoistureCorn, 142}, {DistillersGrains, 225},
         {CornGlutenFeed, 217},  {WheatMiddlings, 182}, {BeetPulp, 253},         {SoybeanHulls, 198},
         {BrewersGrainsWet, 54}, {Molasses, 260},       {Limestone, 64},         {Salt, 121}});
}

std::vector<FeedValues> WithMaxima(std::vector<FeedValues> feeds, double maximum) {
    for (FeedValues& f : feeds) f.MaxAmt = float(maximum);
    return feeds;
}

OptimizerSettings EnergyAndProtein() {
    OptimizerSettings s = NewSessionSettings();
    ClearSelection(s);
    Select(Nutrient(s, 1), 0.95, 1.05);
    Select(Nutrient(s, 2), 1.0, 1.05);
    Select(Nutrient(s, 3), 1.0, 1.10);
    Select(MineralVitamin(s, 1), 1.0, 2.0);
    SelectPhosphorus(s, 1.0, 2.0);
    return s;
}

OptimizerSettings WithFibreAndFat() {
    OptimizerSettings s = EnergyAndProtein();
    Select(Nutrient(s, 4), 0.28, 0.40);
    Select(Nutrient(s, 9), -kNoBound, 0.06);
    return s;
}

OptimizerSettings WithForage() {
    OptimizerSettings s = WithFibreAndFat();
    Select(Nutrient(s, 6), 0.40, kNoBound);
    return s;
}

OptimizerSettings WithRumenN() {
    OptimizerSettings s = WithForage();
    Select(Nutrient(s, 12), 1.0, kNoBound);
    return s;
}

OptimizerSettings WithTolerance(OptimizerSettings s, double epseqn) {
    s.NLParameters.epseqn = epseqn;
    return s;
}

OptimizerSettings WithStep(OptimizerSettings s, double udelta) {
    s.NLParameters.udelta = udelta;
    return s;
}

// Fibre, forage, fat and the minerals: entries linear in the amounts, with no intake to hold.
OptimizerSettings LinearOnly() {
    OptimizerSettings s = NewSessionSettings();
    ClearSelection(s);
    Select(Nutrient(s, 4), 0.28, 0.40);
    Select(Nutrient(s, 6), 0.5, kNoBound);
    Select(Nutrient(s, 9), -kNoBound, 0.06);
    Select(MineralVitamin(s, 1), 1.0, 2.0);
    SelectPhosphorus(s, 1.0, 2.0);
    return s;
}

struct Problem {
    const char* name;
    std::vector<FeedValues> (*feeds)();
    OptimizerSettings (*settings)();
};

const Problem kProblems[] = {
    {"8 feeds; fibre, forage, fat, Ca and P", Feeds8, WithForage},
    {"12 feeds; energy, protein, Ca and P", Feeds12, EnergyAndProtein},
    {"12 feeds; fibre, forage, fat, Ca and P", Feeds12, WithForage},
    {"20 feeds; fibre, forage, fat, Ca and P", Feeds20, WithForage},
    {"20 feeds; rumen N too", Feeds20, WithRumenN},
    {"12 feeds up to 100 kg each", [] { return WithMaxima(Feeds12(), 100); }, WithForage},
    {"12 feeds without limit", [] { return WithMaxima(Feeds12(), kNoBound); }, WithForage},
    {"20 feeds up to 10 t each", [] { return WithMaxima(Feeds20(), 1e4); }, EnergyAndProtein},
    {"12 feeds; epseqn 1e-5", Feeds12, [] { return WithTolerance(WithForage(), 1e-5); }},
    {"12 feeds; finite differences over 1 kg", Feeds12, [] { return WithStep(WithForage(), 1); }},
    {"12 feeds up to 10 t; linear entries only", [] { return WithMaxima(Feeds12(), 1e4); }, LinearOnly},
    {"12 feeds without limit; linear entries only; epseqn 1e-5",
     [] { return WithMaxima(Feeds12(), kNoBound); }, [] { return WithTolerance(LinearOnly(), 1e-5); }},
};

void PrintTo(const Problem& p, std::ostream* os) {
    *os << p.name;
}

// A problem's name as a test name: its letters and digits, every other run of characters one "_".
std::string TestName(const testing::TestParamInfo<Problem>& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name;
}

// Each problem is a test of its own, so that the slow ones run side by side.
class CheapestRationProblem : public testing::TestWithParam<Problem> {};

// On every problem FSQP finishes on a ration that a fresh model run shows meeting every selected
// constraint, and that costs at most 0.5 % more than the cheapest the second method finds.
TEST_P(CheapestRationProblem, NoDearerThanTheCheapestASecondMethodFinds) {
    const Problem& p = GetParam();
    SCOPED_TRACE(p.name);
    const std::vector<FeedValues> feeds = p.feeds();
    const OptimizerSettings settings = p.settings();
    OptimiserRun run(AtOptimiserStart(feeds));
    run.settings = settings;
    const std::vector<Bound> bounds = Selected(run.settings);
    const double tolerance = settings.NLParameters.epseqn;

    EXPECT_EQ(run.Go(), 0);
    EXPECT_LE(WorstMiss(run.records, run.records.feeds, bounds), tolerance);
    const double cost = CostPerDay(run.records.feeds);
    const double cheapest = Reference(feeds, bounds, tolerance).Cheapest(10);
    ASSERT_TRUE(std::isfinite(cheapest)) << "the second method found no ration";
    EXPECT_LE(cost, 1.005 * cheapest);
    std::printf("%-55s FSQP %.4f, second method %.4f (%+.2f %%)\n", p.name, cost, cheapest,
                100 * (cost / cheapest - 1));
}

INSTANTIATE_TEST_SUITE_P(LactatingCow, CheapestRationProblem, testing::ValuesIn(kProblems), TestName);

// A tolerance far below the default is met in a fresh model run, at little more cost: the linear
// entries are measured finely enough, and the search holds half the tolerance.
TEST(CheapestRation, TightTolerancesAreMetAtLittleMoreCost) {
    OptimiserRun loose(AtOptimiserStart(Feeds20()));
    loose.settings = WithRumenN();
    ASSERT_EQ(loose.Go(), 0);
    for (const double epseqn : {1e-5, 1e-6}) {
        SCOPED_TRACE(epseqn);
        OptimiserRun run(AtOptimiserStart(Feeds20()));
        run.settings = WithTolerance(WithRumenN(), epseqn);
        const std::vector<Bound> bounds = Selected(run.settings);

        EXPECT_EQ(run.Go(), 0);
        EXPECT_LE(WorstMiss(run.records, run.records.feeds, bounds), epseqn);
        EXPECT_EQ(FlagCount(run.settings), 0);
        EXPECT_LE(CostPerDay(run.records.feeds), 1.005 * CostPerDay(loose.records.feeds));
    }
}

// Sets no ration can meet are still reported, with the entries missed named.
TEST(CheapestRation, SetsNoRationMeetsAreReportedWithTheEntriesMissed) {
    struct Case {
        const char* name;
        int entry;  // nutrient entry made unreachable
        double minimum, maximum;
        int32_t outcome;
    };
    const Case cases[] = {
        {"ME at 1.4 to 1.5 times the requirement", 2, 1.4, 1.5, 2},
        {"NDF above what any of the feeds holds", 4, 0.70, 0.80, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OptimiserRun run(AtOptimiserStart(Feeds12()));
        run.settings = WithForage();
        Select(Nutrient(run.settings, c.entry), c.minimum, c.maximum);
        const std::vector<Bound> bounds = Selected(run.settings);

        EXPECT_EQ(run.Go(), c.outcome);
        EXPECT_EQ(Nutrient(run.settings, c.entry).Violated[0], 1);
        // Every flag of an entry the outcome reports on says what a fresh model run says.
        const DietResult d = ModelAt(run.records, run.records.feeds);
        for (const Bound& b : bounds) {
            const bool linear = b.flags->ConstraintType == 1;
            if (c.outcome == 1 && !linear) continue;
            const double v = b.entry->value(d);
            EXPECT_EQ(b.flags->Violated[0], v < b.minimum - 0.001 ? 1 : 0) << b.entry->name << " " << v;
            EXPECT_EQ(b.flags->Violated[1], v > b.maximum + 0.001 ? 1 : 0) << b.entry->name << " " << v;
        }
        EXPECT_FALSE(std::isfinite(Reference(Feeds12(), bounds, 0.001).Cheapest(3)));
    }
}

}  // namespace
