#include "problem.h"

#include <algorithm>
#include <cmath>

namespace vktopt {

Problem::Problem(ModelRuns& model, std::vector<Row> rows, std::vector<double> price,
                 std::vector<double> lower, std::vector<double> upper, double udelta, double mach)
    : model_(model),
      rows_(std::move(rows)),
      price_(std::move(price)),
      lower_(std::move(lower)),
      upper_(std::move(upper)),
      udelta_(udelta),
      minRelativeStep_(std::sqrt(mach)) {}

bool Problem::Start(const std::vector<double>& x0) {
    x0_ = x0;
    model_.Run(x0.data());
    std::vector<Row> kept;
    std::vector<double> supply, reference;
    for (const Row& row : rows_) {
        const Measure m = model_.Of(row.entry);
        if (!std::isfinite(m.supply) || !std::isfinite(m.reference)) return false;
        if (!(m.reference > 0)) continue;
        Row r = row;
        r.scale = m.reference;
        kept.push_back(r);
        supply.push_back(m.supply);
        reference.push_back(m.reference);
    }
    rows_ = std::move(kept);

    nonlinearRows_ = 0;
    inequalities_.clear();
    equalities_.clear();
    for (int r = 0; r < int(rows_.size()); ++r) {
        if (!rows_[r].linear) ++nonlinearRows_;
        if (rows_[r].equality) {
            equalities_.push_back({r, Side::Equal});
            continue;
        }
        if (rows_[r].hasLower) inequalities_.push_back({r, Side::Lower});
        if (rows_[r].hasUpper) inequalities_.push_back({r, Side::Upper});
    }

    const std::size_t n = x0.size();
    supply0_ = supply;
    reference0_ = reference;
    supply_ = std::move(supply);
    reference_ = std::move(reference);
    dSupply_.assign(rows_.size() * n, 0.0);
    dReference_.assign(rows_.size() * n, 0.0);
    point_ = x0;
    havePoint_ = true;
    pointValid_ = true;
    Differentiate(x0.data(), true);
    haveGradient_ = true;
    return true;
}

double Problem::Cost(const double* x) const {
    double cost = 0;
    for (int j = 0; j < N(); ++j) cost += price_[j] * x[j];
    return cost;
}

bool Problem::EvaluateAt(const double* x, bool withGradient) {
    if (!havePoint_ || !std::equal(point_.begin(), point_.end(), x)) {
        point_.assign(x, x + N());
        havePoint_ = true;
        haveGradient_ = false;
        pointValid_ = true;
        if (HasNonlinearRows()) {
            model_.Run(x);
            pointValid_ = MeasureRows(false);
        }
        FollowLinearModel(x);
    }
    if (withGradient && !haveGradient_ && pointValid_) {
        Differentiate(x, false);
        haveGradient_ = true;
    }
    return pointValid_;
}

void Problem::EvaluateLinearAt(const double* x) {
    FollowLinearModel(x);
    havePoint_ = false;  // the nonlinear rows no longer belong to any point
}

void Problem::FollowLinearModel(const double* x) {
    const int n = N();
    for (int r = 0; r < int(rows_.size()); ++r) {
        if (!rows_[r].linear) continue;
        double s = supply0_[r], ref = reference0_[r];
        for (int j = 0; j < n; ++j) {
            const double dx = x[j] - x0_[j];
            s += dSupply_[r * n + j] * dx;
            ref += dReference_[r * n + j] * dx;
        }
        supply_[r] = s;
        reference_[r] = ref;
    }
}

bool Problem::MeasureRows(bool linearToo) {
    bool finite = true;
    for (int r = 0; r < int(rows_.size()); ++r) {
        if (rows_[r].linear && !linearToo) continue;
        const Measure m = model_.Of(rows_[r].entry);
        supply_[r] = m.supply;
        reference_[r] = m.reference;
        finite = finite && std::isfinite(m.supply) && std::isfinite(m.reference);
    }
    return finite;
}

// The finite-difference step of feed j: udelta, or more for a large amount, taken towards the
// side that stays within the feed's bounds.
double Problem::Step(const double* x, int j) const {
    const double h = std::max(udelta_, minRelativeStep_ * std::max(1.0, std::fabs(x[j])));
    if (x[j] + h <= upper_[j]) return h;
    if (x[j] - h >= lower_[j]) return -h;
    const double up = upper_[j] - x[j], down = x[j] - lower_[j];
    return up >= down ? up : -down;
}

void Problem::Differentiate(const double* x, bool linearToo) {
    const int n = N();
    std::vector<double> trial(x, x + n);
    for (int j = 0; j < n; ++j) {
        if (HasNonlinearRows()) Difference(trial, x, j, Step(x, j), false);
        // A linear row has no curvature to spoil a long step, while the model's single
        // precision spoils a short one: its slope is taken over a kilogram or more, upwards,
        // where every amount is valid.
        if (linearToo && HasLinearRows()) Difference(trial, x, j, std::max(1.0, std::fabs(Step(x, j))), true);
    }
}

// The slopes in feed j of the nonlinear rows, or of the linear ones, from one step of the model.
void Problem::Difference(std::vector<double>& trial, const double* x, int j, double step, bool linear) {
    const int n = N();
    auto rowsHere = [&](int r) { return rows_[r].linear == linear; };
    bool done = false;
    // A step that leaves the model's values undefined is tried the other way round once.
    for (const double sign : {1.0, -1.0}) {
        trial[j] = x[j] + sign * step;
        // The model sees single-precision amounts: divide by the step it actually took.
        const double taken = double(float(trial[j])) - double(float(x[j]));
        if (taken == 0) break;
        model_.Run(trial.data());
        bool finite = true;
        for (int r = 0; r < int(rows_.size()) && finite; ++r) {
            if (!rowsHere(r)) continue;
            const Measure m = model_.Of(rows_[r].entry);
            finite = std::isfinite(m.supply) && std::isfinite(m.reference);
        }
        if (!finite) continue;
        for (int r = 0; r < int(rows_.size()); ++r) {
            if (!rowsHere(r)) continue;
            const Measure m = model_.Of(rows_[r].entry);
            dSupply_[r * n + j] = (m.supply - supply_[r]) / taken;
            dReference_[r * n + j] = (m.reference - reference_[r]) / taken;
        }
        done = true;
        break;
    }
    if (!done)
        for (int r = 0; r < int(rows_.size()); ++r) {
            if (!rowsHere(r)) continue;
            dSupply_[r * n + j] = 0;
            dReference_[r * n + j] = 0;
        }
    trial[j] = x[j];
}

// The entry's value, supply / reference. A reference that falls to 0 or below during the search
// is held at a trace of its start so that the value stays defined and large.
double Problem::Ratio(int row) const {
    return supply_[row] / std::max(reference_[row], kReferenceFloor * rows_[row].scale);
}

double Problem::Value(const Side& side) const {
    const Row& row = rows_[side.row];
    const double value = Ratio(side.row);
    switch (side.kind) {
        case Side::Lower:
            return row.lower - value;
        case Side::Upper:
            return value - row.upper;
        case Side::Equal:
            return value - row.lower;
    }
    return 0;
}

double Problem::Slope(const Side& side, int j) const {
    const int r = side.row;
    const int i = r * N() + j;
    const double floor = kReferenceFloor * rows_[r].scale;
    const double ref = std::max(reference_[r], floor);
    const double dRef = reference_[r] > floor ? dReference_[i] : 0;
    const double slope = (dSupply_[i] * ref - supply_[r] * dRef) / (ref * ref);
    return side.kind == Side::Lower ? -slope : slope;
}

double Problem::MaxViolation(bool linearOnly) const {
    double worst = 0;
    for (const Side& side : inequalities_)
        if (!linearOnly || rows_[side.row].linear) worst = std::max(worst, Value(side));
    for (const Side& side : equalities_)
        if (!linearOnly || rows_[side.row].linear) worst = std::max(worst, std::fabs(Value(side)));
    return worst;
}

}  // namespace vktopt
