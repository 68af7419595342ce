// Model runs on scratch copies of the caller's records: the model writes into the records it is
// given, and the caller must see nothing of a trial point.
#pragma once

#include <array>
#include <vector>

#include "constraints.h"

namespace vktopt {

class ModelRuns {
public:
    ModelRuns(const Animal& animal, const Management& management, const Environment& environment,
              const UserParameters& params, int32_t n, const FeedValues* feeds, int32_t ratio);

    // Runs the model with the amounts x, kg as fed, each rounded to the model's single precision,
    // on cleared results and on the caller's constants as they came in.
    void Run(const double* x);

    const Measure& Of(int entry) const { return measures_[entry]; }
    // The rumen's nitrogen balance, g N: below 0 the model cuts the bacteria's growth to the
    // nitrogen they have, and its values jump where the balance crosses 0.
    double NitrogenBalance() const { return diet_.BactNBalance; }
    long Count() const { return count_; }

    const DietResult& Diet() const { return diet_; }
    const std::vector<FeedResult>& Results() const { return results_; }
    const UserParameters& Params() const { return params_; }

private:
    Animal animal_;
    Management management_;
    Environment environment_;
    const UserParameters originalParams_;
    UserParameters params_;
    std::vector<FeedValues> feeds_;
    std::vector<FeedResult> results_;
    DietResult diet_;
    int32_t ratio_;
    std::array<Measure, kEntries> measures_{};
    long count_ = 0;
};

}  // namespace vktopt
