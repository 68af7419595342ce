// The optimisation problem over the feeds' amounts: the cost, the bounds and the rows of the
// selected constraints, evaluated through the model. Linear rows are measured once, at the start
// point, and then taken from that linear model; nonlinear rows take a model run at every point
// and finite differences on the model for their gradients.
#pragma once

#include <vector>

#include "constraints.h"
#include "model_runs.h"

namespace vktopt {

// One function of a row in the solver's form: at most 0, or equal to 0.
struct Side {
    enum Kind { Lower, Upper, Equal };
    int row;
    Kind kind;
};

class Problem {
public:
    Problem(ModelRuns& model, std::vector<Row> rows, std::vector<double> price, std::vector<double> lower,
            std::vector<double> upper, double udelta, double mach);

    int N() const { return int(price_.size()); }
    const std::vector<Row>& Rows() const { return rows_; }
    const std::vector<Side>& Inequalities() const { return inequalities_; }
    const std::vector<Side>& Equalities() const { return equalities_; }
    const std::vector<double>& LowerBounds() const { return lower_; }
    const std::vector<double>& UpperBounds() const { return upper_; }
    bool HasNonlinearRows() const { return nonlinearRows_ > 0; }
    bool HasLinearRows() const { return nonlinearRows_ < int(rows_.size()); }

    // Runs the model at the start point. False when a row's supply or reference is not a number
    // there. Otherwise drops the rows whose reference is 0 or less (there is nothing to measure
    // them against), measures every gradient, and keeps the linear rows as a linear model from
    // then on.
    bool Start(const std::vector<double>& x0);

    // Cost per day: UnitPrice x amount / 1000.
    double Cost(const double* x) const;
    double CostSlope(int j) const { return price_[j]; }

    // Brings the rows to the point x: a model run when a nonlinear row needs it, and the
    // gradients when asked. False when a nonlinear row is not a number at x.
    bool EvaluateAt(const double* x, bool withGradient);
    // The linear rows alone, from the linear model: for the search of the linear part.
    void EvaluateLinearAt(const double* x);

    // A side's function: how far the entry's value is beyond the bound, as a fraction like the
    // bound itself; and its slope in feed j.
    double Value(const Side& side) const;
    double Slope(const Side& side, int j) const;
    // The largest amount by which a side misses its bound.
    double MaxViolation(bool linearOnly = false) const;

    // The last point evaluated; every row's supply and reference there.
    const std::vector<double>& Point() const { return point_; }
    double Supply(int row) const { return supply_[row]; }
    double Reference(int row) const { return reference_[row]; }

    static constexpr double kReferenceFloor = 1e-9;

private:
    double Ratio(int row) const;
    bool MeasureRows(bool linearToo);
    void FollowLinearModel(const double* x);
    void Differentiate(const double* x, bool linearToo);
    void Difference(std::vector<double>& trial, const double* x, int j, double step, bool linear);
    double Step(const double* x, int j) const;

    ModelRuns& model_;
    std::vector<Row> rows_;
    std::vector<double> price_;
    std::vector<double> lower_, upper_;
    double udelta_;
    double minRelativeStep_;
    int nonlinearRows_ = 0;
    std::vector<Side> inequalities_, equalities_;

    std::vector<double> x0_;
    std::vector<double> supply0_, reference0_;  // rows at the start point
    std::vector<double> supply_, reference_;    // rows at the current point
    std::vector<double> dSupply_, dReference_;  // row r, feed j at [r * n + j]
    std::vector<double> point_;                 // the current point
    bool havePoint_ = false;
    bool haveGradient_ = false;
    bool pointValid_ = false;
};

}  // namespace vktopt
