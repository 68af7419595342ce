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
#include "lagrangian.h"
#include "model_runs.h"
#include "outcome.h"
#include "problem.h"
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

// A failure inside the run: the caller gets kRunFailed and nothing of the run.
struct RunFailure {};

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

// The parameters as this run uses them.
struct Parameters {
    int miter = 0;
    double eps = 0;
    double tolerance = 0;  // epseqn, but never below mach
    double udelta = 0;
    double bigbnd = 0;
    double objeps = -1;
    double objrep = -1;
    double gLgeps = -1;
    double mach = 0;
};

template <typename Record, std::size_t N>
bool HasNaN(const Record& record, const VKTField (&fields)[N]) {
    static_assert(sizeof(Record) == 4 * N);
    for (std::size_t i = 0; i < N; ++i) {
        if (fields[i].Type != VKTFieldType::Float) continue;
        float v;
        std::memcpy(&v, reinterpret_cast<const unsigned char*>(&record) + 4 * i, sizeof v);
        if (std::isnan(v)) return true;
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
    bool SatisfyLinearRows(Problem& problem, std::vector<double>& x);
    int32_t Minimise(Problem& problem, std::vector<double>& x);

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

// The search for a point that meets the linear rows works on the linear model alone.
struct LinearSearch {
    Problem* problem;
    const std::vector<double>* start;
    std::vector<Side> inequalities, equalities;
};

// Half the squared distance from the start: the nearest point that meets the rows.
double DistanceFromStart(unsigned n, const double* x, double* grad, void* data) {
    const std::vector<double>& x0 = *static_cast<LinearSearch*>(data)->start;
    double d = 0;
    for (unsigned j = 0; j < n; ++j) {
        d += 0.5 * (x[j] - x0[j]) * (x[j] - x0[j]);
        if (grad) grad[j] = x[j] - x0[j];
    }
    return d;
}

void LinearSides(const std::vector<Side>& sides, double* result, unsigned n, const double* x, double* grad,
                 Problem& problem) {
    problem.EvaluateLinearAt(x);
    for (std::size_t i = 0; i < sides.size(); ++i) {
        result[i] = problem.Value(sides[i]);
        if (grad)
            for (unsigned j = 0; j < n; ++j) grad[i * n + j] = problem.Slope(sides[i], int(j));
    }
}

void LinearInequalities(unsigned, double* result, unsigned n, const double* x, double* grad, void* data) {
    LinearSearch& s = *static_cast<LinearSearch*>(data);
    LinearSides(s.inequalities, result, n, x, grad, *s.problem);
}

void LinearEqualities(unsigned, double* result, unsigned n, const double* x, double* grad, void* data) {
    LinearSearch& s = *static_cast<LinearSearch*>(data);
    LinearSides(s.equalities, result, n, x, grad, *s.problem);
}

// The sum of the squared violations: where no point meets every row, its least value is the
// point that misses them least.
double LinearPenalty(unsigned n, const double* x, double* grad, void* data) {
    LinearSearch& s = *static_cast<LinearSearch*>(data);
    Problem& problem = *s.problem;
    problem.EvaluateLinearAt(x);
    if (grad) std::fill(grad, grad + n, 0.0);
    double penalty = 0;
    auto add = [&](const Side& side, double v) {
        penalty += v * v;
        if (grad)
            for (unsigned j = 0; j < n; ++j) grad[j] += 2 * v * problem.Slope(side, int(j));
    };
    for (const Side& side : s.inequalities) add(side, std::max(0.0, problem.Value(side)));
    for (const Side& side : s.equalities) add(side, problem.Value(side));
    return penalty;
}

// Moves x to a point that meets the linear rows, if there is one: the nearest such point to the
// start; when the solver finds none, the point that misses them least.
bool Run::SatisfyLinearRows(Problem& problem, std::vector<double>& x) {
    const double tolerance = 0.5 * p_.tolerance;
    problem.EvaluateLinearAt(x.data());
    if (problem.MaxViolation(true) <= tolerance) return true;

    const std::vector<double> start = x;
    LinearSearch search{&problem, &start, {}, {}};
    for (const Side& side : problem.Inequalities())
        if (problem.Rows()[side.row].linear) search.inequalities.push_back(side);
    for (const Side& side : problem.Equalities())
        if (problem.Rows()[side.row].linear) search.equalities.push_back(side);

    auto solve = [&](bool nearest) {
        nlopt_opt opt = nlopt_create(NLOPT_LD_SLSQP, unsigned(n_));
        if (opt == nullptr) throw RunFailure();
        nlopt_set_lower_bounds(opt, lower_.data());
        nlopt_set_upper_bounds(opt, upper_.data());
        if (nearest) {
            nlopt_set_min_objective(opt, DistanceFromStart, &search);
            const std::vector<double> ineqTolerance(search.inequalities.size(), 0.5 * tolerance);
            const std::vector<double> eqTolerance(search.equalities.size(), 0.5 * tolerance);
            if (!search.inequalities.empty())
                nlopt_add_inequality_mconstraint(opt, unsigned(search.inequalities.size()),
                                                 LinearInequalities, &search, ineqTolerance.data());
            if (!search.equalities.empty())
                nlopt_add_equality_mconstraint(opt, unsigned(search.equalities.size()), LinearEqualities,
                                               &search, eqTolerance.data());
            nlopt_set_ftol_rel(opt, 1e-10);
        } else {
            nlopt_set_min_objective(opt, LinearPenalty, &search);
            nlopt_set_stopval(opt, 0.01 * tolerance * tolerance);
            nlopt_set_ftol_abs(opt, 1e-6 * tolerance * tolerance);
        }
        nlopt_set_xtol_rel(opt, p_.mach);
        nlopt_set_maxeval(opt, 200 + 20 * n_);
        double f = 0;
        std::vector<double> work = x;
        const nlopt_result result = nlopt_optimize(opt, work.data(), &f);
        nlopt_destroy(opt);
        if (result == NLOPT_OUT_OF_MEMORY) throw RunFailure();
        for (int j = 0; j < n_; ++j) work[j] = std::clamp(work[j], lower_[j], upper_[j]);
        problem.EvaluateLinearAt(work.data());
        return std::pair(work, problem.MaxViolation(true));
    };

    auto [nearest, violation] = solve(true);
    if (violation <= tolerance) {
        x = nearest;
    } else {
        auto [least, leastViolation] = solve(false);
        x = leastViolation < violation ? least : nearest;
        violation = std::min(violation, leastViolation);
    }
    if (trace_.Shows(1))
        trace_ << "Linear constraints " << (violation <= tolerance ? "met" : "cannot all be met")
               << " (largest violation " << violation << ")\n";
    return violation <= tolerance;
}

// State of the main search, shared with the solver's callbacks.
struct Search {
    Problem* problem;
    Trace* trace;
    const Parameters* p;
    nlopt_opt opt = nullptr;
    double objectiveScale = 1;
    double tolerance = 0;
    long evaluations = 0;
    int gradients = 0;
    int iterations = 0;
    bool limitReached = false;
    bool failed = false;
    bool optimal = false;  // the Lagrangian's gradient fell below gLgeps
    // the best point: the cheapest that meets the rows, or while none does, the least violating
    std::vector<double> best;
    double bestCost = HUGE_VAL;
    double bestViolation = HUGE_VAL;
    bool bestFeasible = false;

    void Consider(const double* x, double cost) {
        const double violation = problem->MaxViolation();
        const bool feasible = violation <= tolerance;
        if ((feasible && (!bestFeasible || cost < bestCost)) ||
            (!bestFeasible && !feasible && violation < bestViolation)) {
            best.assign(x, x + problem->N());
            bestCost = cost;
            bestViolation = violation;
            bestFeasible = feasible;
        }
    }

    void NewIterate(const double* x, double cost);
};

void Search::NewIterate(const double* x, double cost) {
    if (++gradients > 1) ++iterations;
    const double violation = problem->MaxViolation();
    if (trace->Shows(2)) {
        *trace << "Iteration " << iterations << ": cost " << cost << ", largest violation " << violation
               << "\n";
        if (trace->Shows(3)) {
            *trace << "  amounts";
            for (int j = 0; j < problem->N(); ++j) *trace << " " << x[j];
            *trace << "\n";
            for (int r = 0; r < int(problem->Rows().size()); ++r)
                *trace << "  " << EntryLabel(problem->Rows()[r].entry) << ": "
                       << problem->Supply(r) / problem->Reference(r) << "\n";
        }
    }
    if (p->gLgeps > 0 && violation <= tolerance) {
        const double norm = LagrangianGradientNorm(*problem, x, tolerance);
        if (trace->Shows(2)) *trace << "  Lagrangian gradient " << norm << "\n";
        if (norm <= p->gLgeps) {
            optimal = true;
            nlopt_force_stop(opt);
        }
    }
}

double Objective(unsigned n, const double* x, double* grad, void* data) {
    Search& s = *static_cast<Search*>(data);
    try {
        if (s.evaluations > 0 && s.iterations >= s.p->miter) {
            s.limitReached = true;
            nlopt_force_stop(s.opt);
            return HUGE_VAL;
        }
        ++s.evaluations;
        const bool valid = s.problem->EvaluateAt(x, grad != nullptr);
        const double cost = s.problem->Cost(x);
        if (grad)
            for (unsigned j = 0; j < n; ++j) grad[j] = s.problem->CostSlope(int(j)) * s.objectiveScale;
        if (!valid) return HUGE_VAL;
        s.Consider(x, cost);
        if (grad) s.NewIterate(x, cost);
        return cost * s.objectiveScale;
    } catch (...) {
        s.failed = true;
        nlopt_force_stop(s.opt);
        return HUGE_VAL;
    }
}

void Constraints(const std::vector<Side>& sides, double* result, unsigned n, const double* x, double* grad,
                 Search& s) {
    try {
        const bool valid = s.problem->EvaluateAt(x, grad != nullptr);
        for (std::size_t i = 0; i < sides.size(); ++i) {
            result[i] = valid ? s.problem->Value(sides[i]) : HUGE_VAL;
            if (grad)
                for (unsigned j = 0; j < n; ++j)
                    grad[i * n + j] = valid ? s.problem->Slope(sides[i], int(j)) : 0;
        }
    } catch (...) {
        s.failed = true;
        nlopt_force_stop(s.opt);
        std::fill(result, result + sides.size(), 0.0);
        if (grad) std::fill(grad, grad + sides.size() * n, 0.0);
    }
}

void Inequalities(unsigned m, double* result, unsigned n, const double* x, double* grad, void* data) {
    Search& s = *static_cast<Search*>(data);
    (void)m;
    Constraints(s.problem->Inequalities(), result, n, x, grad, s);
}

void Equalities(unsigned m, double* result, unsigned n, const double* x, double* grad, void* data) {
    Search& s = *static_cast<Search*>(data);
    (void)m;
    Constraints(s.problem->Equalities(), result, n, x, grad, s);
}

// The cost as the solver sees it is scaled so that a step along its gradient is of the size of
// the amounts: with its first estimate of curvature the solver then reaches the constraints in a
// few steps instead of creeping towards them.
double ObjectiveScale(const Problem& problem, const std::vector<double>& x,
                      const std::vector<double>& upper) {
    double slope = 0, size = 1;
    for (int j = 0; j < problem.N(); ++j) {
        slope = std::max(slope, std::fabs(problem.CostSlope(j)));
        size = std::max(size, std::isfinite(upper[j]) ? upper[j] : std::fabs(x[j]));
    }
    return slope > 0 ? size / slope : 1;
}

int32_t Run::Minimise(Problem& problem, std::vector<double>& x) {
    nlopt_opt opt = nlopt_create(NLOPT_LD_SLSQP, unsigned(n_));
    if (opt == nullptr) throw RunFailure();
    struct Destroy {
        nlopt_opt o;
        ~Destroy() { nlopt_destroy(o); }
    } destroy{opt};

    Search s;
    s.problem = &problem;
    s.trace = &trace_;
    s.p = &p_;
    s.opt = opt;
    s.tolerance = 0.5 * p_.tolerance;
    s.objectiveScale = ObjectiveScale(problem, x, upper_);

    nlopt_set_lower_bounds(opt, lower_.data());
    nlopt_set_upper_bounds(opt, upper_.data());
    nlopt_set_min_objective(opt, Objective, &s);
    const std::vector<double> inequalityTolerance(problem.Inequalities().size(), s.tolerance);
    const std::vector<double> equalityTolerance(problem.Equalities().size(), s.tolerance);
    if (!problem.Inequalities().empty())
        nlopt_add_inequality_mconstraint(opt, unsigned(problem.Inequalities().size()), Inequalities, &s,
                                         inequalityTolerance.data());
    if (!problem.Equalities().empty())
        nlopt_add_equality_mconstraint(opt, unsigned(problem.Equalities().size()), Equalities, &s,
                                       equalityTolerance.data());
    // eps: the largest change of any amount, kg, at which the solution counts as found.
    nlopt_set_xtol_abs1(opt, p_.eps);
    nlopt_set_xtol_rel(opt, p_.mach);
    if (p_.objeps > 0) nlopt_set_ftol_abs(opt, p_.objeps * s.objectiveScale);
    if (p_.objrep > 0) nlopt_set_ftol_rel(opt, p_.objrep);
    // Line searches take evaluations of their own; this only stops a search that never ends.
    nlopt_set_maxeval(opt, 100 + 50 * (p_.miter + 1));

    double f = 0;
    std::vector<double> work = x;
    const nlopt_result result = nlopt_optimize(opt, work.data(), &f);
    iterations_ = s.iterations;
    if (trace_.Shows(1))
        trace_ << "Solver result " << int(result) << " after " << s.evaluations << " evaluations\n";
    if (s.failed || result == NLOPT_OUT_OF_MEMORY) throw RunFailure();
    if (!s.best.empty()) x = s.best;

    if (s.limitReached || result == NLOPT_MAXEVAL_REACHED || result == NLOPT_MAXTIME_REACHED)
        return kIterationLimit;
    if (s.optimal) return kFinished;
    switch (result) {
        case NLOPT_SUCCESS:
        case NLOPT_STOPVAL_REACHED:
        case NLOPT_FTOL_REACHED:
            return kFinished;
        // The amounts moved less than eps: the solution is found. With eps 0 only an iterate
        // that repeats the previous one to the model's precision stops the search.
        case NLOPT_XTOL_REACHED:
            return p_.eps > 0 ? kFinished : kIterateUnchanged;
        case NLOPT_ROUNDOFF_LIMITED:
            return kLineSearchFailed;
        case NLOPT_FAILURE:
            return kQPFailedD0;
        default:
            return kRunFailed;
    }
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
            if (outcome == kLinearInfeasible && !row.linear) continue;
            const Measure m = model.Of(row.entry);
            const double below =
                row.hasLower || row.equality ? (row.lower * m.reference - m.supply) / row.scale : 0;
            const double above = row.equality   ? -below
                                 : row.hasUpper ? (m.supply - row.upper * m.reference) / row.scale
                                                : 0;
            // A value that is not a number meets no bound.
            const bool notANumber = std::isnan(below) || std::isnan(above);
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
                                      [&](const Row& k) { return k.entry == row.entry; });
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
    Problem problem(model, rows_, price_, lower_, upper_, p_.udelta, p_.mach);
    if (!problem.Start(start_))
        return Refuse(kInconsistentInput, "the model gives no number for a selected constraint");
    if (trace_.Shows(1)) DescribeRows(problem);

    std::vector<double> x = start_;
    if (problem.HasLinearRows() && !SatisfyLinearRows(problem, x)) {
        modelRuns_ = model.Count();
        return Conclude(kLinearInfeasible, x, &problem);
    }
    const int32_t outcome = Minimise(problem, x);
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
