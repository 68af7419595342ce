#include "problem.h"

#include <algorithm>
#include <cmath>

namespace vktopt {
namespace {

// Below a nitrogen balance of 0 the model cuts the bacteria's growth: another branch of it.
bool Deficient(double balance) {
    return balance < 0;
}

}  // namespace

Problem::Problem(ModelRuns& model, std::vector<Row> rows, std::vector<double> price,
                 std::vector<double> lower, std::vector<double> upper, double udelta, double mach,
                 double tolerance)
    : model_(model),
      rows_(std::move(rows)),
      price_(std::move(price)),
      lower_(std::move(lower)),
      upper_(std::move(upper)),
      udelta_(udelta),
      minRelativeStep_(std::sqrt(mach)),
      tolerance_(tolerance),
      // A little way off the balance of 0, so that an iterate that meets the side's row within
      // the solver's precision is still on the side held, and well within the tolerance.
      sideMargin_(std::min(2e-5, 0.25 * tolerance)) {}

bool Problem::Start(const std::vector<double>& x0) {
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
    // With nonlinear rows the search may be held on one side of the rumen's nitrogen balance.
    const bool nonlinear = std::any_of(kept.begin(), kept.end(), [](const Row& r) { return !r.linear; });
    const Measure rumenN = model_.Of(kNutrientRumenN);
    if (nonlinear && std::isfinite(rumenN.supply) && rumenN.reference > 0) {
        Row r;
        r.entry = kNutrientRumenN;
        r.hidden = true;
        r.scale = rumenN.reference;
        kept.push_back(r);
        supply.push_back(rumenN.supply);
        reference.push_back(rumenN.reference);
    }
    rows_ = std::move(kept);
    nonlinearRows_ = 0;
    for (const Row& row : rows_)
        if (!row.linear) ++nonlinearRows_;
    ListSides();

    const std::size_t n = x0.size();
    supply0_ = supply;
    reference0_ = reference;
    supply_ = std::move(supply);
    reference_ = std::move(reference);
    dSupply_.assign(rows_.size() * n, 0.0);
    dReference_.assign(rows_.size() * n, 0.0);
    anchor_ = x0;
    MeasureLinearRows(x0);
    return true;
}

void Problem::MeasureLinearRows(const std::vector<double>& x) {
    if (!HasLinearRows()) return;
    const int n = N();
    model_.Run(x.data());
    anchor_ = x;
    for (int r = 0; r < int(rows_.size()); ++r) {
        if (!rows_[r].linear) continue;
        const Measure m = model_.Of(rows_[r].entry);
        supply0_[r] = m.supply;
        reference0_[r] = m.reference;
    }
    // The model works in single precision: a slope over a short step, or taken where the sums
    // are large, is mostly rounding. A linear row has no curvature to spoil a long step, so each
    // feed is moved across as much of its range as it has, a kilogram at least.
    std::vector<double> trial = x;
    for (int j = 0; j < n; ++j) {
        const double up = std::isfinite(upper_[j]) ? upper_[j] - x[j] : std::max(1.0, std::fabs(x[j]));
        const double down = x[j] - lower_[j];
        const double preferred = down > up && down >= 1.0 ? -down : std::max(up, 1.0);
        bool done = false;
        // A step that leaves the model's values undefined (no dry matter left) goes the other way.
        for (const double step : {preferred, std::max(up, 1.0)}) {
            trial[j] = x[j] + step;
            const double taken = double(float(trial[j])) - double(float(x[j]));
            if (taken == 0) continue;
            model_.Run(trial.data());
            bool finite = true;
            for (int r = 0; r < int(rows_.size()) && finite; ++r) {
                if (!rows_[r].linear) continue;
                const Measure m = model_.Of(rows_[r].entry);
                finite = std::isfinite(m.supply) && std::isfinite(m.reference);
            }
            if (!finite) continue;
            for (int r = 0; r < int(rows_.size()); ++r) {
                if (!rows_[r].linear) continue;
                const Measure m = model_.Of(rows_[r].entry);
                dSupply_[r * n + j] = (m.supply - supply0_[r]) / taken;
                dReference_[r * n + j] = (m.reference - reference0_[r]) / taken;
            }
            done = true;
            break;
        }
        if (!done)
            for (int r = 0; r < int(rows_.size()); ++r)
                if (rows_[r].linear) dSupply_[r * n + j] = dReference_[r * n + j] = 0;
        trial[j] = x[j];
    }
    havePoint_ = false;
}

double Problem::AnchorLinearRows(const std::vector<double>& x) {
    if (!HasLinearRows()) return 0;
    FollowLinearModel(x.data());
    model_.Run(x.data());
    double worst = 0;
    for (int r = 0; r < int(rows_.size()); ++r) {
        if (!rows_[r].linear) continue;
        const Measure m = model_.Of(rows_[r].entry);
        if (!std::isfinite(m.supply) || !std::isfinite(m.reference)) continue;
        worst = std::max(worst, std::fabs(Ratio(r, m.supply, m.reference) - Ratio(r)));
        supply0_[r] = m.supply;
        reference0_[r] = m.reference;
    }
    anchor_ = x;
    havePoint_ = false;
    return worst;
}

void Problem::ListSides() {
    inequalities_.clear();
    equalities_.clear();
    for (int r = 0; r < int(rows_.size()); ++r) {
        if (rows_[r].equality) {
            equalities_.push_back({r, Side::Equal});
            continue;
        }
        if (rows_[r].hasLower) inequalities_.push_back({r, Side::Lower});
        if (rows_[r].hasUpper) inequalities_.push_back({r, Side::Upper});
    }
}

std::vector<int> Problem::BalanceSides() const {
    if (rows_.empty() || !rows_.back().hidden) return {};
    // A selected rumen N entry may itself rule a side out: its value is 1 where the balance is 0,
    // and it counts as met within the tolerance.
    bool below = true, above = true;
    for (const Row& row : rows_) {
        if (row.hidden || row.entry != kNutrientRumenN) continue;
        const bool hasLower = row.hasLower || row.equality, hasUpper = row.hasUpper || row.equality;
        const double upper = row.equality ? row.lower : row.upper;
        if (hasLower && row.lower - tolerance_ > 1 - 2 * sideMargin_) below = false;
        if (hasUpper && upper + tolerance_ < 1 + 2 * sideMargin_) above = false;
    }
    std::vector<int> sides;
    if (below) sides.push_back(-1);
    if (above) sides.push_back(1);
    return sides;
}

void Problem::HoldSide(int side, double margin) {
    if (rows_.empty() || !rows_.back().hidden) return;
    margin = std::max(margin, sideMargin_);
    // A rumen N entry with a bound at 100 % (met within the tolerance) leaves a side only the
    // tolerance's room: the side's row keeps within it, and the solver holds the entry's bound
    // beyond the side's edge. The entry is still judged by its own bounds.
    held_.clear();
    for (int r = 0; r + 1 < int(rows_.size()); ++r) {
        const Row& own = rows_[r];
        if (own.entry != kNutrientRumenN) continue;
        double lower = own.lower, upper = own.equality ? own.lower : own.upper;
        if (side < 0 && (own.hasLower || own.equality) && lower > 1 - 2 * margin) {
            margin = std::max(sideMargin_, std::min(margin, 0.5 * (1 - (lower - tolerance_))));
            lower = std::max(lower - tolerance_, std::min(lower, 1 - 2 * margin));
        }
        if (side > 0 && (own.hasUpper || own.equality) && upper < 1 + 2 * margin) {
            margin = std::max(sideMargin_, std::min(margin, 0.5 * (upper + tolerance_ - 1)));
            upper = std::min(upper + tolerance_, std::max(upper, 1 + 2 * margin));
        }
        // An equality is held at one value: the side's edge, or as near to it as the tolerance lets.
        if (own.equality) lower = upper = side < 0 ? lower : upper;
        held_.push_back({r, lower, upper});
    }
    Row& row = rows_.back();
    row.hasLower = side > 0;
    row.hasUpper = side < 0;
    row.lower = 1 + margin;
    row.upper = 1 - margin;
    ListSides();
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
        FollowLinearModel(x);
        if (HasNonlinearRows()) {
            model_.Run(x);
            balance_ = model_.NitrogenBalance();
            pointValid_ = MeasureRows(false);
            // The model's own values of the linear rows, where it gives them: the search then
            // holds the rows as the model measures them at the answer.
            for (int r = 0; r < int(rows_.size()); ++r) {
                if (!rows_[r].linear) continue;
                const Measure m = model_.Of(rows_[r].entry);
                if (!std::isfinite(m.supply) || !std::isfinite(m.reference)) continue;
                supply_[r] = m.supply;
                reference_[r] = m.reference;
            }
        }
    }
    if (withGradient && !haveGradient_ && pointValid_) {
        Differentiate(x);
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
            const double dx = x[j] - anchor_[j];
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

// The finite-difference step of feed j: udelta, or more for a large amount.
double Problem::Step(const double* x, int j) const {
    return std::max(udelta_, minRelativeStep_ * std::max(1.0, std::fabs(x[j])));
}

void Problem::ProbeAt(std::vector<double>& trial, const double* x, int j, double step, Probe& probe) {
    trial[j] = x[j] + step;
    // The model sees single-precision amounts: the step is the one it actually took.
    probe.step = double(float(trial[j])) - double(float(x[j]));
    probe.valid = probe.step != 0;
    probe.across = false;
    if (!probe.valid) return;
    model_.Run(trial.data());
    trial[j] = x[j];
    probe.balance = model_.NitrogenBalance();
    for (int r = 0; r < int(rows_.size()); ++r) {
        if (rows_[r].linear) continue;
        const Measure m = model_.Of(rows_[r].entry);
        probe.supply[r] = m.supply;
        probe.reference[r] = m.reference;
        probe.valid = probe.valid && std::isfinite(m.supply) && std::isfinite(m.reference);
    }
    // A step across the rumen's nitrogen balance of 0 measures the model's jump there, not its
    // slope: it is shortened to end about halfway to the crossing, on the iterate's side.
    if (!probe.valid || Deficient(probe.balance) == Deficient(balance_)) return;
    const double share = balance_ / (balance_ - probe.balance);
    const double shorter = 0.5 * (share > 0 && share < 1 ? share : 0.1) * probe.step;
    if (std::fabs(shorter) < minRelativeStep_ * std::max(1.0, std::fabs(x[j]))) {
        probe.across = true;
        return;
    }
    const Probe far = probe;
    ProbeAt(trial, x, j, shorter, probe);
    if (probe.across || (probe.valid && Deficient(probe.balance) != Deficient(balance_))) {
        probe = far;
        probe.across = true;
    }
}

// The nonlinear rows' slopes, one feed at a time, each moved by its step: upwards, unless that
// passes the feed's maximum. A step across the rumen's nitrogen balance of 0, where the model's
// values jump, is shortened to stay on the iterate's side; where even the shortest step crosses,
// the feed is moved the other way.
void Problem::Differentiate(const double* x) {
    const int n = N();
    const int rows = int(rows_.size());
    std::vector<double> trial(x, x + n);
    Probe probe;
    probe.supply.resize(rows);
    probe.reference.resize(rows);
    for (int j = 0; j < n; ++j) {
        const double h = Step(x, j);
        const double up = upper_[j] - x[j], down = x[j] - lower_[j];
        const double first = up >= h ? h : down >= h ? -h : up >= down ? up : -down;
        const double other = first > 0 ? -std::min(h, down) : std::min(h, up);
        bool found = false;
        for (const double step : {first, other}) {
            if (step == 0) continue;
            ProbeAt(trial, x, j, step, probe);
            if (!probe.valid || probe.across) continue;
            for (int r = 0; r < rows; ++r) {
                if (rows_[r].linear) continue;
                dSupply_[r * n + j] = (probe.supply[r] - supply_[r]) / probe.step;
                dReference_[r * n + j] = (probe.reference[r] - reference_[r]) / probe.step;
            }
            found = true;
            break;
        }
        if (!found)
            for (int r = 0; r < rows; ++r)
                if (!rows_[r].linear) dSupply_[r * n + j] = dReference_[r * n + j] = 0;
    }
}

// The entry's value, supply / reference. A reference that falls to 0 or below during the search
// is held at a trace of its start so that the value stays defined and large.
double Problem::Ratio(int row, double supply, double reference) const {
    return supply / std::max(reference, kReferenceFloor * rows_[row].scale);
}

double Problem::Ratio(int row) const {
    return Ratio(row, supply_[row], reference_[row]);
}

double Problem::Value(const Side& side, bool own) const {
    const Row& row = rows_[side.row];
    double lower = row.lower, upper = row.upper;
    if (!own)
        for (const Held& h : held_)
            if (h.row == side.row) {
                lower = h.lower;
                upper = h.upper;
            }
    const double value = Ratio(side.row);
    switch (side.kind) {
        case Side::Lower:
            return lower - value;
        case Side::Upper:
            return value - upper;
        case Side::Equal:
            return value - lower;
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
    auto counts = [&](const Side& side) {
        const Row& row = rows_[side.row];
        return !row.hidden && (!linearOnly || row.linear);
    };
    for (const Side& side : inequalities_)
        if (counts(side)) worst = std::max(worst, Value(side, true));
    for (const Side& side : equalities_)
        if (counts(side)) worst = std::max(worst, std::fabs(Value(side, true)));
    return worst;
}

}  // namespace vktopt
