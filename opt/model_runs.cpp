#include "model_runs.h"

#include <algorithm>
#include <cstring>

namespace vktopt {

ModelRuns::ModelRuns(const Animal& animal, const Management& management, const Environment& environment,
                     const UserParameters& params, int32_t n, const FeedValues* feeds, int32_t ratio)
    : animal_(animal),
      management_(management),
      environment_(environment),
      originalParams_(params),
      params_(params),
      feeds_(feeds, feeds + n),
      results_(std::size_t(n)),
      diet_{},
      ratio_(ratio) {}

void ModelRuns::Run(const double* x) {
    const int32_t n = int32_t(feeds_.size());
    for (int32_t j = 0; j < n; ++j) feeds_[j].WeightFed = float(x[j]);
    // The model adds into its sums and updates the growth factors of the constants: every run
    // starts from cleared results and from the constants the caller passed.
    std::memset(static_cast<void*>(&diet_), 0, sizeof diet_);
    diet_.AAIndx = -2;
    diet_.AAMilkIndx = -2;
    std::fill(results_.begin(), results_.end(), FeedResult{});
    params_ = originalParams_;
    Calc(&animal_, &management_, &environment_, &params_, n, feeds_.data(), &diet_, results_.data());
    ++count_;
    for (int e = 0; e < kEntries; ++e) measures_[e] = MeasureEntry(e, diet_, params_, ratio_);
}

}  // namespace vktopt
