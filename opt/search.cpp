#include "search.h"

#include <nlopt.h>

#include <algorithm>
#include <cmath>

#include "lagrangian.h"
#include "outcome.h"

namespace vktopt {
namespace {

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

// The best point of a search: the cheapest that meets the rows, or while none does, the one that
// misses them least.
struct Best {
    std::vector<double> x;
    double cost = HUGE_VAL;
    double violation = HUGE_VAL;
    bool feasible = false;
    double balance = 0;  // the rumen N value there: 1 at a nitrogen balance of 0

    bool Take(const double* point, int n, double pointCost, double pointViolation, double tolerance) {
        const bool pointFeasible = pointViolation <= tolerance;
        if (!((pointFeasible && (!feasible || pointCost < cost)) ||
              (!feasible && !pointFeasible && pointViolation < violation)))
            return false;
        x.assign(point, point + n);
        cost = pointCost;
        violation = pointViolation;
        feasible = pointFeasible;
        return true;
    }
    bool Better(const Best& other) const {
        if (x.empty()) return false;
        if (other.x.empty()) return true;
        return feasible ? !other.feasible || cost < other.cost
                        : !other.feasible && violation < other.violation;
    }
};

// State of the main search, shared with the solver's callbacks.
struct Search {
    Problem* problem;
    Trace* trace;
    const Parameters* p;
    nlopt_opt opt = nullptr;
    double objectiveScale = 1;
    double tolerance = 0;
    long evaluations = 0;
    long maxEvaluations = 0;
    int gradients = 0;
    int iterations = 0;
    bool limitReached = false;
    bool failed = false;
    bool optimal = false;  // the Lagrangian's gradient fell below gLgeps
    Best leg;              // of the present descent
    Best overall;          // of the whole search

    void Consider(const double* x, double cost) {
        const double violation = problem->MaxViolation();
        if (leg.Take(x, problem->N(), cost, violation, tolerance)) leg.balance = problem->BalanceValue();
        overall.Take(x, problem->N(), cost, violation, tolerance);
    }

    void NewIterate(const double* x, double cost);
};

// A restart that betters the cost by no more than this share of it has settled.
constexpr double kSettledGain = 1e-5;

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
            for (int r = 0; r < int(problem->Rows().size()); ++r) {
                const Row& row = problem->Rows()[r];
                *trace << "  "
                       << (row.hidden ? std::string("Rumen N balance, the side held") : EntryLabel(row.entry))
                       << ": " << problem->Supply(r) / problem->Reference(r) << "\n";
            }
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
        if (s.evaluations > 0 && (s.iterations >= s.p->miter || s.evaluations >= s.maxEvaluations)) {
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

void Inequalities(unsigned, double* result, unsigned n, const double* x, double* grad, void* data) {
    Search& s = *static_cast<Search*>(data);
    Constraints(s.problem->Inequalities(), result, n, x, grad, s);
}

void Equalities(unsigned, double* result, unsigned n, const double* x, double* grad, void* data) {
    Search& s = *static_cast<Search*>(data);
    Constraints(s.problem->Equalities(), result, n, x, grad, s);
}

}  // namespace

// Moves x to a point that meets the linear rows, if there is one: the nearest such point to the
// start; when the solver finds none, the point that misses them least.
bool MeetLinearRows(Problem& problem, std::vector<double>& x, const Parameters& p, Trace& trace) {
    const int n = problem.N();
    const std::vector<double>& lower = problem.LowerBounds();
    const std::vector<double>& upper = problem.UpperBounds();
    const double tolerance = 0.5 * p.tolerance;
    problem.EvaluateLinearAt(x.data());
    if (problem.MaxViolation(true) <= tolerance) return true;

    const std::vector<double> start = x;
    LinearSearch search{&problem, &start, {}, {}};
    for (const Side& side : problem.Inequalities())
        if (problem.Rows()[side.row].linear) search.inequalities.push_back(side);
    for (const Side& side : problem.Equalities())
        if (problem.Rows()[side.row].linear) search.equalities.push_back(side);

    auto solve = [&](bool nearest) {
        nlopt_opt opt = nlopt_create(NLOPT_LD_SLSQP, unsigned(n));
        if (opt == nullptr) throw RunFailure();
        nlopt_set_lower_bounds(opt, lower.data());
        nlopt_set_upper_bounds(opt, upper.data());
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
        nlopt_set_xtol_rel(opt, p.mach);
        nlopt_set_maxeval(opt, 200 + 20 * n);
        double f = 0;
        std::vector<double> work = x;
        const nlopt_result result = nlopt_optimize(opt, work.data(), &f);
        nlopt_destroy(opt);
        if (result == NLOPT_OUT_OF_MEMORY) throw RunFailure();
        for (int j = 0; j < n; ++j) work[j] = std::clamp(work[j], lower[j], upper[j]);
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
    if (trace.Shows(1))
        trace << "Linear constraints " << (violation <= tolerance ? "met" : "cannot all be met")
              << " (largest violation " << violation << ")\n";
    return violation <= tolerance;
}

namespace {

// The cost as the solver sees it is scaled up so that a step along its gradient, with the solver's
// first estimate of curvature, is `size` kg: its first steps then go as far as the linearised
// constraints let them, as a linear programme's would, instead of creeping towards them. The cost
// is linear, so it is the constraints' bending that shortens later steps. The scale is the same
// however wide the feeds' limits are.
double ObjectiveScale(const Problem& problem, double size) {
    double slope = 0;
    for (int j = 0; j < problem.N(); ++j) slope = std::max(slope, std::fabs(problem.CostSlope(j)));
    return slope > 0 ? size / slope : 1;
}

// True when the best point of a restart gained on the one before: it meets the rows where the
// one before did not; or it moved by more than eps and is cheaper by more than a thousandth of
// a per cent; or, while neither meets the rows, it misses them by a hundredth less.
bool Gained(const Best& before, const Best& after, double eps) {
    if (before.feasible != after.feasible) return after.feasible;
    if (!after.feasible) return after.violation < 0.99 * before.violation;
    double moved = 0;
    for (std::size_t j = 0; j < after.x.size(); ++j)
        moved = std::max(moved, std::fabs(after.x[j] - before.x[j]));
    return moved > std::max(eps, 1e-9) && before.cost - after.cost > kSettledGain * std::fabs(after.cost);
}

struct Descent {
    nlopt_result result = NLOPT_FAILURE;  // of the last run
    bool settled = false;  // a restart from the best point, which meets the rows, gained nothing
};

// One descent of SLSQP from x on the side of the nitrogen balance the problem holds, started
// again from its best point with the curvature forgotten until a restart gains nothing: SLSQP
// stops when its step gets short, also when a poor estimate of curvature or a bend of the model
// cut the step short far from the solution. While no point meets the rows, a restart that gains
// nothing is tried with shorter steps, which follow the model where it bends; so is one that
// keeps gaining a little, restart after restart.
Descent Descend(Search& s, const std::vector<double>& x) {
    Problem& problem = *s.problem;
    const Parameters& p = *s.p;
    const int n = problem.N();
    nlopt_opt opt = nlopt_create(NLOPT_LD_SLSQP, unsigned(n));
    if (opt == nullptr) throw RunFailure();
    struct Destroy {
        nlopt_opt o;
        ~Destroy() { nlopt_destroy(o); }
    } destroy{opt};
    s.opt = opt;

    nlopt_set_lower_bounds(opt, problem.LowerBounds().data());
    nlopt_set_upper_bounds(opt, problem.UpperBounds().data());
    nlopt_set_min_objective(opt, Objective, &s);
    // The side of the nitrogen balance is held without tolerance: its row keeps clear of 0 itself.
    std::vector<double> inequalityTolerance, equalityTolerance(problem.Equalities().size(), s.tolerance);
    for (const Side& side : problem.Inequalities())
        inequalityTolerance.push_back(problem.Rows()[side.row].hidden ? 0.0 : s.tolerance);
    if (!problem.Inequalities().empty())
        nlopt_add_inequality_mconstraint(opt, unsigned(problem.Inequalities().size()), Inequalities, &s,
                                         inequalityTolerance.data());
    if (!problem.Equalities().empty())
        nlopt_add_equality_mconstraint(opt, unsigned(problem.Equalities().size()), Equalities, &s,
                                       equalityTolerance.data());
    // eps: the largest change of any amount, kg, at which the solution counts as found.
    nlopt_set_xtol_abs1(opt, p.eps);
    nlopt_set_xtol_rel(opt, p.mach);
    if (p.objrep > 0) nlopt_set_ftol_rel(opt, p.objrep);

    // Restarts that keep gaining a little are cut off after a few: the search creeps along a bend
    // of the model there, and the shorter steps follow it better.
    constexpr double kFirstStep = 300, kShortestStep = 0.3;  // kg
    constexpr int kRestarts = 8;                             // at one length of step
    double size = kFirstStep;
    int restarts = 0;
    s.leg = Best();
    Descent descent;
    std::vector<double> from = x;
    Best previous;
    for (;;) {
        s.objectiveScale = ObjectiveScale(problem, size);
        if (p.objeps > 0) nlopt_set_ftol_abs(opt, p.objeps * s.objectiveScale);
        double f = 0;
        std::vector<double> work = from;
        descent.result = nlopt_optimize(opt, work.data(), &f);
        if (s.trace->Shows(1))
            *s.trace << "Solver result " << int(descent.result) << " after " << s.evaluations
                     << " evaluations, steps of " << size << " kg, best cost " << s.leg.cost
                     << (s.leg.feasible ? ", meets the constraints" : ", misses them") << "\n";
        if (s.limitReached || s.failed || s.optimal || descent.result == NLOPT_MAXEVAL_REACHED ||
            descent.result == NLOPT_OUT_OF_MEMORY || s.leg.x.empty())
            break;
        if (!previous.x.empty()) {
            const bool gained = Gained(previous, s.leg, p.eps);
            if (!gained && s.leg.feasible) {
                descent.settled = true;
                break;
            }
            // Shorter steps to reach the rows are worth their cost only while no search has.
            if (!gained && !s.leg.feasible && s.overall.feasible) break;
            if (!gained || ++restarts >= kRestarts) {
                size *= 0.1;
                restarts = 0;
                if (size < kShortestStep) {
                    descent.settled = s.leg.feasible;
                    break;
                }
            }
        }
        previous = s.leg;
        from = s.leg.x;
    }
    s.opt = nullptr;
    return descent;
}

}  // namespace

int32_t Minimise(Problem& problem, std::vector<double>& x, const Parameters& p, Trace& trace, int& iterations,
                 int onlySide) {
    // How far, as a share of the nitrogen the bacteria need, the first search below the balance
    // of 0 keeps from it.
    constexpr double kBerth = 3e-3;
    Search s;
    s.problem = &problem;
    s.trace = &trace;
    s.p = &p;
    s.tolerance = 0.5 * p.tolerance;
    s.iterations = iterations;
    // Line searches take evaluations of their own; this only stops a search that never ends.
    s.maxEvaluations = 100 + 50 * (long(p.miter) + 1);

    // The model's values jump where the rumen's nitrogen balance crosses 0: each side is searched
    // on its own from x, the side of x first.
    std::vector<int> sides = problem.BalanceSides();
    if (onlySide != 0 && std::find(sides.begin(), sides.end(), onlySide) != sides.end()) sides = {onlySide};
    if (sides.empty()) sides.push_back(0);
    if (sides.size() == 2) {
        problem.EvaluateAt(x.data(), false);
        if (problem.SideOfPoint() > 0) std::swap(sides[0], sides[1]);
    }
    Descent last, ofBest;
    auto ended = [&] {
        return s.limitReached || s.failed || s.optimal || last.result == NLOPT_MAXEVAL_REACHED ||
               last.result == NLOPT_OUT_OF_MEMORY;
    };
    for (const int side : sides) {
        if (trace.Shows(1) && side != 0)
            trace << "Search with the rumen's nitrogen balance " << (side < 0 ? "below 0" : "at 0 or above")
                  << "\n";
        const Best before = s.overall;
        std::vector<double> from = x;
        // Below the balance of 0 the cheapest rations lie at the side's edge, where the model's
        // values jump: steps that bend across it stall the search. It first keeps a wider berth,
        // then closes in from the best point found there.
        if (side < 0) {
            problem.HoldSide(side, kBerth);
            last = Descend(s, from);
            if (ended()) break;
            if (!s.leg.x.empty()) from = s.leg.x;
        }
        problem.HoldSide(side);
        last = Descend(s, from);
        if (trace.Shows(1) && side != 0)
            trace << "Best there: cost " << s.leg.cost << (s.leg.feasible ? ", meets" : ", misses")
                  << " the constraints, rumen N " << s.leg.balance << "\n";
        if (before.x.empty() || s.overall.Better(before)) ofBest = last;
        if (ended()) break;
    }
    problem.HoldSide(0);
    iterations = s.iterations;
    if (s.failed || last.result == NLOPT_OUT_OF_MEMORY) throw RunFailure();
    if (!s.overall.x.empty()) x = s.overall.x;

    if (s.limitReached || last.result == NLOPT_MAXEVAL_REACHED || last.result == NLOPT_MAXTIME_REACHED)
        return kIterationLimit;
    if (s.optimal) return kFinished;
    // Settled: a restart at the best point moved it by no more than eps. With eps 0 only a
    // restart that repeats the best point to the model's precision settles.
    if (ofBest.settled) return p.eps > 0 ? kFinished : kIterateUnchanged;
    switch (ofBest.result) {
        case NLOPT_SUCCESS:
        case NLOPT_STOPVAL_REACHED:
        case NLOPT_FTOL_REACHED:
            return kFinished;
        case NLOPT_XTOL_REACHED:
            return p.eps > 0 ? kFinished : kIterateUnchanged;
        case NLOPT_ROUNDOFF_LIMITED:
            return kLineSearchFailed;
        case NLOPT_FAILURE:
            return kQPFailedD0;
        default:  // invalid arguments, or a stop nobody asked for: a failure of the run itself
            throw RunFailure();
    }
}

}  // namespace vktopt
