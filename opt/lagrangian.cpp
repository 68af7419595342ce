/*
 * Measures how far a point is from first-order optimality: the length of the cost's gradient plus
 * the gradients of the rows in force there, each weighted by a multiplier. LagrangianGradientNorm
 * gathers those rows, has NonNegativeLeastSquares fit the multipliers that cancel the cost's
 * slopes best, and sums what is left over the feeds. The fit calls SolveOn again for each trial
 * set of columns. The problem's values and slopes are asked for without a point, so it must
 * already hold those of the x passed in.
 */
#include "lagrangian.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vktopt {
namespace {

// Least squares over the columns `cols` of A (m rows, column-major): z minimising |A z - b|.
// Normal equations with a small ridge, solved by elimination with partial pivoting; the
// systems here have at most a few dozen columns.
std::vector<double> SolveOn(const std::vector<std::vector<double>>& a, const std::vector<double>& b,
                            const std::vector<int>& cols) {
    const int k = int(cols.size());
    const int m = int(b.size());
    std::vector<double> g(std::size_t(k) * k), rhs(k);
    double trace = 0;
    for (int p = 0; p < k; ++p) {
        for (int q = 0; q < k; ++q) {
            double s = 0;
            for (int i = 0; i < m; ++i) s += a[cols[p]][i] * a[cols[q]][i];
            g[p * k + q] = s;
        }
        double s = 0;
        for (int i = 0; i < m; ++i) s += a[cols[p]][i] * b[i];
        rhs[p] = s;
        trace += g[p * k + p];
    }
    // The ridge keeps dependent columns solvable. Two equal columns of squared length 1 give a
    // matrix of ones, whose second pivot would be 0; with a trace of 2 the ridge is 2e-12 and that
    // pivot becomes about 4e-12.
    const double ridge = 1e-12 * (trace > 0 ? trace : 1.0);
    for (int p = 0; p < k; ++p) g[p * k + p] += ridge;
    for (int c = 0; c < k; ++c) {
        int pivot = c;
        for (int r = c + 1; r < k; ++r)
            if (std::fabs(g[r * k + c]) > std::fabs(g[pivot * k + c])) pivot = r;
        if (pivot != c) {
            for (int q = 0; q < k; ++q) std::swap(g[c * k + q], g[pivot * k + q]);
            std::swap(rhs[c], rhs[pivot]);
        }
        const double d = g[c * k + c];
        if (d == 0) continue;
        for (int r = c + 1; r < k; ++r) {
            const double f = g[r * k + c] / d;
            if (f == 0) continue;
            for (int q = c; q < k; ++q) g[r * k + q] -= f * g[c * k + q];
            rhs[r] -= f * rhs[c];
        }
    }
    std::vector<double> z(k, 0.0);
    for (int c = k - 1; c >= 0; --c) {
        double s = rhs[c];
        for (int q = c + 1; q < k; ++q) s -= g[c * k + q] * z[q];
        z[c] = g[c * k + c] != 0 ? s / g[c * k + c] : 0;
    }
    return z;
}

// Non-negative least squares (Lawson and Hanson): lambda >= 0 minimising |A lambda - b|.
std::vector<double> NonNegativeLeastSquares(const std::vector<std::vector<double>>& a,
                                            const std::vector<double>& b) {
    const int k = int(a.size());
    const int m = int(b.size());
    std::vector<double> lambda(k, 0.0);
    std::vector<bool> passive(k, false);
    // The product of column c with the residual b - A lambda. Where it is positive, raising
    // lambda[c] from 0 reduces the misfit.
    auto dual = [&](int c) {
        double s = 0;
        for (int i = 0; i < m; ++i) {
            double residual = b[i];
            for (int q = 0; q < k; ++q) residual -= a[q][i] * lambda[q];
            s += a[c][i] * residual;
        }
        return s;
    };
    // The caps here and on the inner loop end the fit even if rounding makes columns enter and
    // leave in turn; lambda then stands as last reached, still without a negative entry.
    for (int outer = 0; outer < 3 * k + 3; ++outer) {
        int best = -1;
        double bestDual = 1e-12;
        for (int c = 0; c < k; ++c) {
            if (passive[c]) continue;
            const double w = dual(c);
            if (w > bestDual) {
                bestDual = w;
                best = c;
            }
        }
        if (best < 0) break;
        passive[best] = true;
        for (int inner = 0; inner < 3 * k + 3; ++inner) {
            std::vector<int> cols;
            for (int c = 0; c < k; ++c)
                if (passive[c]) cols.push_back(c);
            const std::vector<double> z = SolveOn(a, b, cols);
            // An empty set of columns counts as positive and ends the inner loop.
            bool positive = true;
            for (double v : z) positive = positive && v > 0;
            if (positive) {
                for (std::size_t p = 0; p < cols.size(); ++p) lambda[cols[p]] = z[p];
                break;
            }
            // The longest step from lambda towards z that leaves no entry negative. An entry at 2
            // with z = -1 allows 2 / 3 of the way, which brings it to exactly 0.
            double alpha = 1;
            for (std::size_t p = 0; p < cols.size(); ++p)
                if (z[p] <= 0) {
                    const double denominator = lambda[cols[p]] - z[p];
                    if (denominator > 0) alpha = std::min(alpha, lambda[cols[p]] / denominator);
                }
            for (std::size_t p = 0; p < cols.size(); ++p) {
                const int c = cols[p];
                lambda[c] += alpha * (z[p] - lambda[c]);
                // The entry that limited the step must leave the set, or the same columns would be
                // solved again; the small threshold catches what rounding leaves of it.
                if (lambda[c] <= 1e-15) {
                    lambda[c] = 0;
                    passive[c] = false;
                }
            }
        }
    }
    return lambda;
}

}  // namespace

double LagrangianGradientNorm(const Problem& problem, const double* x, double activeTolerance) {
    const int n = problem.N();
    const auto& lower = problem.LowerBounds();
    const auto& upper = problem.UpperBounds();
    // The multipliers are fitted on the feeds that are free of their bounds.
    std::vector<int> free;
    for (int j = 0; j < n; ++j)
        if (x[j] > lower[j] && x[j] < upper[j]) free.push_back(j);

    std::vector<const Side*> columns;
    std::vector<double> signs;
    // Inequalities hold at values up to 0, so one is in force near 0 or when violated: with a
    // tolerance of 0.001, -0.0005 counts and -0.01 does not.
    for (const Side& side : problem.Inequalities())
        if (problem.Value(side) >= -activeTolerance) {
            columns.push_back(&side);
            signs.push_back(1);
        }
    // An equality's multiplier may take either sign: two columns of opposite sign.
    for (const Side& side : problem.Equalities()) {
        // The net multiplier is the first column's less the second's: 0 and 3 stand for -3.
        columns.push_back(&side);
        signs.push_back(1);
        columns.push_back(&side);
        signs.push_back(-1);
    }

    std::vector<std::vector<double>> a(columns.size(), std::vector<double>(free.size()));
    std::vector<double> b(free.size());
    // The sign is turned so that A lambda = b means the rows' slopes cancel the cost's.
    for (std::size_t i = 0; i < free.size(); ++i) b[i] = -problem.CostSlope(free[i]);
    for (std::size_t c = 0; c < columns.size(); ++c)
        for (std::size_t i = 0; i < free.size(); ++i)
            a[c][i] = signs[c] * problem.Slope(*columns[c], free[i]);
    const std::vector<double> lambda = columns.empty() || free.empty()
                                           ? std::vector<double>(columns.size(), 0.0)
                                           : NonNegativeLeastSquares(a, b);

    double norm = 0;
    for (int j = 0; j < n; ++j) {
        double r = problem.CostSlope(j);
        for (std::size_t c = 0; c < columns.size(); ++c)
            r += lambda[c] * signs[c] * problem.Slope(*columns[c], j);
        // At a bound the bound's own multiplier takes up a push against it.
        if (x[j] <= lower[j]) r = std::min(r, 0.0);
        // At an upper limit only a positive slope remains, since lowering the feed would then
        // still pay. A feed whose limits coincide passes both tests and adds 0.
        if (x[j] >= upper[j]) r = std::max(r, 0.0);
        norm += r * r;
    }
    return std::sqrt(norm);
}

}  // namespace vktopt
