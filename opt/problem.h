// The optimisation problem over the feeds' amounts: the cost, the bounds and the rows of the
// selected constraints, evaluated through the model. Linear rows have constant slopes, measured
// over long steps; nonlinear rows take finite differences on the model at every iterate.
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
            std::vector<double> upper, double udelta, double mach, double tolerance);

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
    // them against) and measures the linear rows' slopes there.
    bool Start(const std::vector<double>& x0);

    // The sides of the rumen's nitrogen balance of 0 that the search may take, holding the rows
    // within its tolerance: -1 below it (the model cuts the bacteria's growth), 1 at or above
    // it; none when no nonlinear row is selected.
    std::vector<int> BalanceSides() const;
    // Holds the search on one side of the balance of 0 (a row of its own), or on neither (0).
    void HoldSide(int side, double margin = 0);
    // The rumen N value at the last point evaluated: 1 where the nitrogen balance is 0.
    double BalanceValue() const {
        return rows_.empty() || !rows_.back().hidden ? 0.0 : Ratio(int(rows_.size()) - 1);
    }
    // The side of the balance at the last point evaluated.
    int SideOfPoint() const { return balance_ < 0 ? -1 : 1; }

    // Measures the linear rows' slopes afresh at x, each feed over a step as long as its range
    // allows, and takes their values at x from a model run there.
    void MeasureLinearRows(const std::vector<double>& x);
    // Takes the linear rows' values at x from a model run there, keeping their slopes. Returns
    // the largest difference, in the rows' own fractions, between the model and the linear rows
    // as they stood.
    double AnchorLinearRows(const std::vector<double>& x);

    // Cost per day: UnitPrice x amount / 1000.
    double Cost(const double* x) const;
    double CostSlope(int j) const { return price_[j]; }

    // Brings the rows to the point x: a model run when a nonlinear row needs it (the linear rows
    // then take the model's values too), and the gradients when asked. False when a nonlinear row
    // is not a number at x.
    bool EvaluateAt(const double* x, bool withGradient);
    // The linear rows alone, from their slopes: for the search of the linear part.
    void EvaluateLinearAt(const double* x);

    // A side's function: how far the entry's value is beyond the bound, as a fraction like the
    // bound itself, as the solver holds it (or by the entry's own bound); and its slope in feed j.
    double Value(const Side& side, bool own = false) const;
    double Slope(const Side& side, int j) const;
    // The largest amount by which a side of the selected entries misses its bound.
    double MaxViolation(bool linearOnly = false) const;

    // The last point evaluated; every row's supply and reference there.
    const std::vector<double>& Point() const { return point_; }
    double Supply(int row) const { return supply_[row]; }
    double Reference(int row) const { return reference_[row]; }

    static constexpr double kReferenceFloor = 1e-9;

private:
    double Ratio(int row) const;
    double Ratio(int row, double supply, double reference) const;
    bool MeasureRows(bool linearToo);
    void FollowLinearModel(const double* x);
    void Differentiate(const double* x);
    // The nonlinear rows at x with feed j moved by step.
    struct Probe {
        double step = 0;      // as the model took it
        bool valid = false;   // every row a number there
        bool across = false;  // beyond the nitrogen balance's crossing, too near to step short of it
        double balance = 0;
        std::vector<double> supply, reference;
    };
    void ProbeAt(std::vector<double>& trial, const double* x, int j, double step, Probe& probe);
    double Step(const double* x, int j) const;
    void ListSides();

    ModelRuns& model_;
    std::vector<Row> rows_;
    std::vector<double> price_;
    std::vector<double> lower_, upper_;
    double udelta_;
    double minRelativeStep_;
    double tolerance_;   // within which the search holds a row: half epseqn
    double sideMargin_;  // how far the side's row keeps off the balance of 0
    int nonlinearRows_ = 0;
    std::vector<Side> inequalities_, equalities_;
    // The bounds the solver holds a row at while a side of the balance is held, where they are
    // not the entry's own.
    struct Held {
        int row;
        double lower, upper;
    };
    std::vector<Held> held_;

    std::vector<double> anchor_;                // where the linear rows' values were taken
    std::vector<double> supply0_, reference0_;  // rows at the anchor
    std::vector<double> supply_, reference_;    // rows at the current point
    std::vector<double> dSupply_, dReference_;  // row r, feed j at [r * n + j]
    std::vector<double> point_;                 // the current point
    double balance_ = 0;                        // the rumen's nitrogen balance there
    bool havePoint_ = false;
    bool haveGradient_ = false;
    bool pointValid_ = false;
};

}  // namespace vktopt
