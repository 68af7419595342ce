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

void Inequalities(unsigned, double* result, unsigned n, const double* x, double* grad, void* data) {
    Search& s = *static_cast<Search*>(data);
    Constraints(s.problem->Inequalities(), result, n, x, grad, s);
}

void Equalities(unsigned, double* result, unsigned n, const double* x, double* grad, void* data) {
    Search& s = *static_cast<Search*>(data);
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

int32_t Minimise(Problem& problem, std::vector<double>& x, const Parameters& p, Trace& trace,
                 int& iterations) {
    const int n = problem.N();
    nlopt_opt opt = nlopt_create(NLOPT_LD_SLSQP, unsigned(n));
    if (opt == nullptr) throw RunFailure();
    struct Destroy {
        nlopt_opt o;
        ~Destroy() { nlopt_destroy(o); }
    } destroy{opt};

    Search s;
    s.problem = &problem;
    s.trace = &trace;
    s.p = &p;
    s.opt = opt;
    s.tolerance = 0.5 * p.tolerance;
    s.objectiveScale = ObjectiveScale(problem, x, problem.UpperBounds());

    nlopt_set_lower_bounds(opt, problem.LowerBounds().data());
    nlopt_set_upper_bounds(opt, problem.UpperBounds().data());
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
    nlopt_set_xtol_abs1(opt, p.eps);
    nlopt_set_xtol_rel(opt, p.mach);
    if (p.objeps > 0) nlopt_set_ftol_abs(opt, p.objeps * s.objectiveScale);
    if (p.objrep > 0) nlopt_set_ftol_rel(opt, p.objrep);
    // Line searches take evaluations of their own; this only stops a search that never ends.
    nlopt_set_maxeval(opt, 100 + 50 * (p.miter + 1));

    // A search that stalls short of the constraints starts again from its best point, with its
    // estimate of curvature forgotten: near the bounds that estimate is what usually holds it.
    constexpr int kAttempts = 3;
    nlopt_result result = NLOPT_FAILURE;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        double f = 0;
        std::vector<double> work = s.best.empty() ? x : s.best;
        result = nlopt_optimize(opt, work.data(), &f);
        if (trace.Shows(1))
            trace << "Solver result " << int(result) << " after " << s.evaluations << " evaluations\n";
        if (s.bestFeasible || s.limitReached || s.failed || s.optimal || result == NLOPT_MAXEVAL_REACHED ||
            result == NLOPT_OUT_OF_MEMORY)
            break;
    }
    iterations = s.iterations;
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
