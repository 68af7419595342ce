// FSQP: the cheapest ration within the feeds' limits that meets the selected constraints, by
// sequential quadratic programming (NLopt's SLSQP) over the feeds' as-fed amounts.
//
// A run: check the input; clamp the start into the feeds' limits; measure every selected
// constraint at the start; find a point that meets the linear constraints (outcome 1 when none
// exists); minimise the cost from there; write back the best point found, with the model run at
// it. The caller's records are read at the start and written once at the end.
#include <nlopt.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "constraints.h"
#include "model_runs.h"
#include "outcome.h"
#include "problem.h"
#include "search.h"
#include "trace.h"
#include "vktcalc_fields.h"
#include "vktopt.h"

namespace vktopt {

const char* OutcomeText(int32_t outcome) {
    switch (outcome) {
        case kFinished:
            return "finished";
        case kLinearInfeasible:
            return "the feeds' limits and the linear constraints cannot all be met";
        case kNonlinearInfeasible:
            return "no ration found that meets every selected constraint";
        case kIterationLimit:
            return "iteration limit reached";
        case kLineSearchFailed:
            return "the line search found no better point";
        case kQPFailedD0:
            return "the quadratic subproblem could not be solved";
        case kQPFailedD1:
            return "the second quadratic subproblem could not be solved";
        case kInconsistentInput:
            return "input not consistent";
        case kIterateUnchanged:
            return "new iterate equal to the previous one";
        case kRunFailed:
            return "the run failed";
        default:
            return "unknown";
    }
}

namespace {

using Clock = std::chrono::steady_clock;

// How closely, as a share of epseqn, the linear rows must agree with the model at a point.
constexpr double kModelAgreement = 0.1;

struct Records {
    const char* traceFile;
    Animal* animal;
    Management* management;
    Environment* environment;
    UserParameters* params;
    int32_t n;
    FeedValues* feeds;
    DietResult* diet;
    FeedResult* results;
    OptimizerSettings* settings;
};

template <typename Record, std::size_t N>
bool HasNaN(const Record& record, const VKTField (&fields)[N]) {
    static_assert(sizeof(Record) == 4 * N);
    for (std::size_t i = 0; i < N; ++i) {
        if (fields[i].Type != VKTFieldType::Float) continue;
        if (std::isnan(VKTSlot<float>(record, static_cast<int>(i)))) return true;
    }
    return false;
}

// The mode is three digits CBA: A 0 or 1, B 0 or 1, C 1 or 2.
bool ModeIsValid(int32_t mode) {
    const int a = mode % 10, b = mode / 10 % 10, c = mode / 100;
    return mode >= 0 && (a == 0 || a == 1) && (b == 0 || b == 1) && (c == 1 || c == 2);
}

class Run {
public:
    Run(const Records& r, Clock::time_point started)
        : r_(r), started_(started), trace_(r.settings->NLParameters.iprint) {}

    int32_t Go();

private:
    bool ReadParameters();
    bool InputIsConsistent();
    bool SetBounds();
    bool BuildRows();
    bool MeetLinearRows(Problem& problem, std::vector<double>& x);
    void NearIntake(ModelRuns& model, std::vector<double>& x);
    struct Standing {
        bool valid = false, meets = false;
        double violation = HUGE_VAL, cost = HUGE_VAL;
        // Better: it meets the rows where the other does not, is cheaper, or misses them less.
        bool Before(const Standing& other) const {
            if (!valid) return false;
            if (!other.valid || meets != other.meets) return meets || !other.valid;
            return meets ? cost < other.cost : violation < other.violation;
        }
    };
    Standing Judge(Problem& problem, const std::vector<double>& x);

    int32_t Conclude(int32_t outcome, std::vector<double> x, const Problem* problem);
    int32_t Refuse(int32_t outcome, const char* why);
    void WriteStatistics(double cost, double elapsed);
    double Seconds() const { return std::chrono::duration<double>(Clock::now() - started_).count(); }
    void DescribeProblem();
    void DescribeRows(const Problem& problem);

    Records r_;
    Clock::time_point started_;
    Trace trace_;
    Parameters p_;
    int n_ = 0;
    std::vector<double> lower_, upper_, start_, price_;
    std::vector<Row> rows_;
    std::vector<int> conflicting_;  // selected entries whose minimum is above their maximum
    int iterations_ = 0;
    long modelRuns_ = 0;  // of the search, before the run at the result
};

bool Run::ReadParameters() {
    const NLParameterSet& s = r_.settings->NLParameters;
    p_.miter = s.miter;
    p_.eps = s.eps;
    p_.udelta = s.udelta;
    p_.bigbnd = s.bigbnd;
    p_.objeps = s.objeps;
    p_.objrep = s.objrep;
    p_.gLgeps = s.gLgeps;
    p_.mach = s.mach;
    p_.tolerance = std::max(s.epseqn, double(s.mach));
    const bool finite = std::isfinite(s.eps) && std::isfinite(s.epseqn) && std::isfinite(s.udelta) &&
                        !std::isnan(s.bigbnd) && !std::isnan(s.objeps) && !std::isnan(s.objrep) &&
                        !std::isnan(s.gLgeps) && std::isfinite(s.mach);
    return finite && ModeIsValid(s.mode) && s.miter >= 0 && s.eps >= 0 && s.epseqn >= 0 && s.udelta >= 0 &&
           s.bigbnd > 0 && s.mach > 0 && s.mach < 1;
}

bool Run::InputIsConsistent() {
    if (r_.n <= 0 || !r_.animal || !r_.management || !r_.environment || !r_.params || !r_.feeds || !r_.diet ||
        !r_.results)
        return false;
    if (HasNaN(*r_.animal, AnimalFields) || HasNaN(*r_.management, ManagementFields) ||
        HasNaN(*r_.environment, EnvironmentFields) || HasNaN(*r_.params, UserParametersFields))
        return false;
    for (int j = 0; j < r_.n; ++j) {
        const FeedValues& f = r_.feeds[j];
        if (HasNaN(f, FeedValuesFields) || !std::isfinite(f.WeightFed) || !std::isfinite(f.UnitPrice))
            return false;
        if (f.MinAmt == HUGE_VALF) return false;
    }
    for (int e = 0; e < kEntries; ++e) {
        const ConstraintEntry& c = EntryOf(*r_.settings, e);
        if (c.Selected != 1) continue;
        if (std::isnan(c.MinPercent) || std::isnan(c.MaxPercent)) return false;
        if (c.ConstraintType != kLinear && c.ConstraintType != kNonlinear) return false;
        if (c.EquationType != kRange && c.EquationType != kEquality) return false;
        if (c.EquationType == kEquality && !(c.MinPercent > -p_.bigbnd && c.MinPercent < p_.bigbnd))
            return false;
    }
    return true;
}

// The feeds' limits as bounds: no amount below 0; a limit at bigbnd or beyond is no limit.
// False when a minimum is above its maximum.
bool Run::SetBounds() {
    n_ = r_.n;
    bool inOrder = true;
    for (int j = 0; j < n_; ++j) {
        const FeedValues& f = r_.feeds[j];
        const double lo = std::max(0.0, double(f.MinAmt));
        const double hi = f.MaxAmt >= p_.bigbnd ? HUGE_VAL : double(f.MaxAmt);
        lower_.push_back(lo);
        upper_.push_back(hi);
        price_.push_back(double(f.UnitPrice) * 0.001);
        if (lo > hi) {
            inOrder = false;
            start_.push_back(f.WeightFed);
        } else {
            start_.push_back(std::clamp(double(f.WeightFed), lo, hi));
        }
    }
    return inOrder;
}

// The selected entries as rows. False when a selected entry's minimum is above its maximum.
bool Run::BuildRows() {
    const OptimizerSettings& s = *r_.settings;
    for (int e = 0; e < kEntries; ++e) {
        const ConstraintEntry& c = EntryOf(*r_.settings, e);
        if (c.Selected != 1) continue;
        // The program keeps the two phosphorus entries equal; then they are one row.
        if (e == kMineralPhosphorus) {
            const ConstraintEntry& nl = s.NLConstraints[kNutrientPhosphorus];
            auto twin = std::find_if(rows_.begin(), rows_.end(),
                                     [](const Row& r) { return r.entry == kNutrientPhosphorus; });
            if (twin != rows_.end() && nl.MinPercent == c.MinPercent && nl.MaxPercent == c.MaxPercent &&
                nl.ConstraintType == c.ConstraintType && nl.EquationType == c.EquationType) {
                twin->twin = e;
                continue;
            }
        }
        Row row;
        row.entry = e;
        row.linear = c.ConstraintType == kLinear;
        row.lower = c.MinPercent;
        row.upper = c.MaxPercent;
        row.hasLower = c.MinPercent > -p_.bigbnd;
        row.hasUpper = c.MaxPercent < p_.bigbnd;
        if (c.EquationType == kEquality) {
            row.equality = true;
        } else if (row.hasLower && row.hasUpper) {
            if (c.MinPercent > c.MaxPercent) {
                conflicting_.push_back(e);
                continue;
            }
            row.equality = c.MinPercent == c.MaxPercent;
        }
        rows_.push_back(row);
    }
    // The solver takes at most as many equalities as there are feeds: equal bounds are an
    // equality while a place is left after the declared equalities, else two inequalities.
    int declared = 0;
    for (const Row& row : rows_)
        if (EntryOf(*r_.settings, row.entry).EquationType == kEquality) ++declared;
    if (declared > n_) return false;
    int places = n_ - declared;
    for (Row& row : rows_) {
        if (!row.equality || EntryOf(*r_.settings, row.entry).EquationType == kEquality) continue;
        if (places > 0)
            --places;
        else
            row.equality = false;
    }
    return conflicting_.empty();
}

void Run::WriteStatistics(double cost, double elapsed) {
    OptimizerSettings& s = *r_.settings;
    s.Cost = cost;
    s.Iterations = iterations_;
    s.ElapsedTime = elapsed;
}

// Ends a run without a solution to offer: only the statistics and the cleared flags go back.
int32_t Run::Refuse(int32_t outcome, const char* why) {
    for (int e = 0; e < kEntries; ++e) {
        EntryOf(*r_.settings, e).Violated[0] = 0;
        EntryOf(*r_.settings, e).Violated[1] = 0;
    }
    WriteStatistics(0, Seconds());
    trace_ << "Outcome " << int(outcome) << ": " << OutcomeText(outcome) << " (" << why << ")\n";
    trace_.WriteTo(r_.traceFile);
    return outcome;
}

// Ends a run at the amounts x: the model run there goes back with them, and each selected row
// reports the bound it misses. Rows missed at the end turn a solver's outcome into 2.
int32_t Run::Conclude(int32_t outcome, std::vector<double> x, const Problem* problem) {
    // Everything is worked out first; the caller's records are written last, in one go.
    ModelRuns model(*r_.animal, *r_.management, *r_.environment, *r_.params, n_, r_.feeds,
                    r_.settings->Ratio);
    for (int j = 0; j < n_; ++j) {
        if (lower_[j] <= upper_[j]) x[j] = std::clamp(x[j], lower_[j], upper_[j]);
        x[j] = double(float(x[j]));
    }
    model.Run(x.data());

    int flags[kEntries][2] = {};
    for (int e : conflicting_) flags[e][0] = flags[e][1] = 1;
    bool missed = false;
    if (problem != nullptr) {
        for (const Row& row : problem->Rows()) {
            if (row.hidden || (outcome == kLinearInfeasible && !row.linear)) continue;
            const Measure m = model.Of(row.entry);
            const double value = m.supply / std::max(m.reference, Problem::kReferenceFloor * row.scale);
            const double below = row.hasLower || row.equality ? row.lower - value : 0;
            const double above = row.equality ? -below : row.hasUpper ? value - row.upper : 0;
            // A value that is not a number meets no bound.
            const bool notANumber = std::isnan(value);
            const int low = notANumber || below > p_.tolerance ? 1 : 0;
            const int high = notANumber || above > p_.tolerance ? 1 : 0;
            for (int e : {row.entry, row.twin}) {
                if (e < 0) continue;
                flags[e][0] = low;
                flags[e][1] = high;
            }
            missed = missed || low || high;
        }
    }
    if (missed && outcome != kIterationLimit && outcome != kLinearInfeasible) outcome = kNonlinearInfeasible;

    double cost = 0;
    for (int j = 0; j < n_; ++j) cost += double(r_.feeds[j].UnitPrice) * float(x[j]);
    const double elapsed = Seconds();

    trace_ << "Outcome " << int(outcome) << ": " << OutcomeText(outcome) << "\n";
    if (trace_.Shows(1)) {
        trace_ << "Cost " << cost * 0.001 << " per day, time " << elapsed << " s, iterations " << iterations_
               << ", model runs " << modelRuns_ + model.Count() << "\n";
        for (int j = 0; j < n_; ++j) trace_ << "Feed " << j + 1 << ": " << double(float(x[j])) << " kg\n";
        for (int e = 0; e < kEntries; ++e) {
            if (EntryOf(*r_.settings, e).Selected != 1) continue;
            const Measure m = model.Of(e);
            trace_ << EntryLabel(e) << ": " << m.supply << " against " << m.reference;
            if (m.reference != 0) trace_ << " (" << m.supply / m.reference << ")";
            if (flags[e][0]) trace_ << ", below its minimum";
            if (flags[e][1]) trace_ << ", above its maximum";
            trace_ << "\n";
        }
    }

    for (int j = 0; j < n_; ++j) r_.feeds[j].WeightFed = float(x[j]);
    *r_.diet = model.Diet();
    std::copy(model.Results().begin(), model.Results().end(), r_.results);
    *r_.params = model.Params();
    for (int e = 0; e < kEntries; ++e) {
        EntryOf(*r_.settings, e).Violated[0] = flags[e][0];
        EntryOf(*r_.settings, e).Violated[1] = flags[e][1];
    }
    WriteStatistics(cost, elapsed);
    trace_.WriteTo(r_.traceFile);
    return outcome;
}

// A start far beyond what the cow eats (the program starts every feed at its maximum, and wide
// maxima make that tonnes a day) is scaled down to her predicted intake: the searches then work
// on amounts of a ration's size, where the model's single precision holds.
void Run::NearIntake(ModelRuns& model, std::vector<double>& x) {
    constexpr double kFar = 4;  // times the predicted intake
    model.Run(x.data());
    const Measure intake = model.Of(kNutrientIntake);
    if (!(intake.reference > 0) || !(intake.supply > kFar * intake.reference)) return;
    const double factor = intake.reference / intake.supply;
    for (int j = 0; j < n_; ++j) x[j] = std::clamp(factor * x[j], lower_[j], upper_[j]);
    if (trace_.Shows(1))
        trace_ << "Start scaled by " << factor << " to the predicted intake of " << intake.reference
               << " kg\n";
}

// How a point stands: whether it meets every row within the search's tolerance, and its cost.
Run::Standing Run::Judge(Problem& problem, const std::vector<double>& x) {
    Standing standing;
    standing.valid = problem.EvaluateAt(x.data(), false);
    standing.violation = problem.MaxViolation();
    standing.meets = standing.valid && standing.violation <= 0.5 * p_.tolerance;
    standing.cost = problem.Cost(x.data());
    return standing;
}

// Moves x to a point that meets the linear rows. Their slopes were measured where the search
// started, which may be far from any ration (the program starts every feed at its maximum): the
// model is run at the point found, and where it disagrees with the rows, their slopes are measured
// again there and the point sought again.
bool Run::MeetLinearRows(Problem& problem, std::vector<double>& x) {
    bool met = false;
    for (int pass = 0; pass < 3; ++pass) {
        met = vktopt::MeetLinearRows(problem, x, p_, trace_);
        if (problem.AnchorLinearRows(x) <= kModelAgreement * p_.tolerance) break;
        if (trace_.Shows(1)) trace_ << "The model disagrees with the linear rows there: measured again\n";
        problem.MeasureLinearRows(x);
    }
    problem.EvaluateLinearAt(x.data());
    return met && problem.MaxViolation(true) <= p_.tolerance;
}

void Run::DescribeProblem() {
    const NLParameterSet& s = r_.settings->NLParameters;
    trace_ << "Ration optimisation: " << n_ << " feeds\n";
    trace_ << "Parameters: mode " << long(s.mode) << ", iprint " << long(s.iprint) << ", miter "
           << long(s.miter) << ", mach " << double(s.mach) << ", bigbnd " << s.bigbnd << ", eps " << s.eps
           << ", epseqn " << s.epseqn << ", udelta " << s.udelta << ", objeps " << s.objeps << ", objrep "
           << s.objrep << ", gLgeps " << s.gLgeps << "\n";
    for (int j = 0; j < n_; ++j)
        trace_ << "Feed " << j + 1 << ": start " << start_[j] << " kg, limits " << lower_[j] << " to "
               << upper_[j] << ", price " << double(r_.feeds[j].UnitPrice) << "\n";
}

void Run::DescribeRows(const Problem& problem) {
    for (const Row& row : rows_) {
        const bool kept = std::any_of(problem.Rows().begin(), problem.Rows().end(),
                                      [&](const Row& k) { return !k.hidden && k.entry == row.entry; });
        trace_ << EntryLabel(row.entry) << (row.linear ? ", linear" : ", nonlinear");
        if (row.equality)
            trace_ << ", equal to " << row.lower;
        else
            trace_ << ", from " << (row.hasLower ? row.lower : -HUGE_VAL) << " to "
                   << (row.hasUpper ? row.upper : HUGE_VAL);
        if (!kept) trace_ << "; no reference at the start, not in force";
        trace_ << "\n";
    }
}

int32_t Run::Go() {
    if (!ReadParameters()) return Refuse(kInconsistentInput, "a parameter is out of its range");
    if (!InputIsConsistent())
        return Refuse(kInconsistentInput, "no feeds, a missing record or a value that is not a number");
    const bool boundsInOrder = SetBounds();
    if (trace_.Shows(1)) DescribeProblem();
    if (!boundsInOrder) return Conclude(kLinearInfeasible, start_, nullptr);
    if (!BuildRows()) {
        if (!conflicting_.empty()) return Conclude(kLinearInfeasible, start_, nullptr);
        return Refuse(kInconsistentInput, "more equality constraints than feeds");
    }

    ModelRuns model(*r_.animal, *r_.management, *r_.environment, *r_.params, n_, r_.feeds,
                    r_.settings->Ratio);
    std::vector<double> x = start_;
    NearIntake(model, x);
    Problem problem(model, rows_, price_, lower_, upper_, p_.udelta, p_.mach, 0.5 * p_.tolerance);
    if (!problem.Start(x))
        return Refuse(kInconsistentInput, "the model gives no number for a selected constraint");
    if (trace_.Shows(1)) DescribeRows(problem);

    if (problem.HasLinearRows() && !MeetLinearRows(problem, x)) {
        // Whether the linear rows can be met does not depend on where the search for such a
        // point starts: it is sought again from every feed's minimum before it is denied.
        std::vector<double> again = lower_;
        if (again == x || !MeetLinearRows(problem, again)) {
            modelRuns_ = model.Count();
            return Conclude(kLinearInfeasible, x, &problem);
        }
        x = again;
    }
    int32_t outcome = Minimise(problem, x, p_, trace_, iterations_);
    // Without nonlinear rows the search saw only the linear rows' slopes: the model has the last
    // word, and where it disagrees the slopes are measured again at the answer. The rows are then
    // linear in the amounts (a ratio bound is a linear bound), so there is one cheapest ration.
    if (!problem.HasNonlinearRows()) {
        for (int pass = 0; pass < 2 && problem.HasLinearRows(); ++pass) {
            if (outcome == kIterationLimit || problem.AnchorLinearRows(x) <= kModelAgreement * p_.tolerance)
                break;
            if (trace_.Shows(1))
                trace_ << "The model disagrees with the linear rows at the answer: measured again\n";
            problem.MeasureLinearRows(x);
            if (!MeetLinearRows(problem, x)) {
                modelRuns_ = model.Count();
                return Conclude(kLinearInfeasible, x, &problem);
            }
            outcome = Minimise(problem, x, p_, trace_, iterations_);
        }
        modelRuns_ = model.Count();
        return Conclude(outcome, x, &problem);
    }

    // The model gives the problem more than one valley: a second search starts from the other
    // end, every feed at its minimum, on the side of the rumen's nitrogen balance where the first
    // answer lies, and the cheaper answer stands.
    std::vector<double> second = lower_;
    if (outcome != kIterationLimit && second != start_) {
        if (trace_.Shows(1)) trace_ << "Second search, from every feed's minimum\n";
        const Standing first = Judge(problem, x);
        const int side = problem.SideOfPoint();
        if (!problem.HasLinearRows() || MeetLinearRows(problem, second)) {
            const int32_t secondOutcome = Minimise(problem, second, p_, trace_, iterations_, side);
            const Standing other = Judge(problem, second);
            if (other.Before(first)) x = second;
            if (secondOutcome == kIterationLimit || other.Before(first)) outcome = secondOutcome;
        }
    }
    modelRuns_ = model.Count();
    return Conclude(outcome, x, &problem);
}

}  // namespace
}  // namespace vktopt

extern "C" VKTOPT_EXPORT int32_t FSQP(const char* traceFile, Animal* animal, Management* management,
                                      Environment* environment, UserParameters* params, int32_t n,
                                      FeedValues* feeds, DietResult* diet, FeedResult* results,
                                      OptimizerSettings* settings) {
    using namespace vktopt;
    const auto started = Clock::now();
    if (settings == nullptr) return kInconsistentInput;
    try {
        Run run({traceFile, animal, management, environment, params, n, feeds, diet, results, settings},
                started);
        return run.Go();
    } catch (...) {
        // Nothing of the run reaches the caller's records; the trace says what happened.
        for (int e = 0; e < kEntries; ++e) {
            EntryOf(*settings, e).Violated[0] = 0;
            EntryOf(*settings, e).Violated[1] = 0;
        }
        settings->Cost = 0;
        settings->Iterations = 0;
        settings->ElapsedTime = std::chrono::duration<double>(Clock::now() - started).count();
        try {
            Trace trace(0);
            trace << "Outcome " << int(kRunFailed) << ": " << OutcomeText(kRunFailed) << "\n";
            trace.WriteTo(traceFile);
        } catch (...) {
        }
        return kRunFailed;
    }
}
