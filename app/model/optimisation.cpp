#include "model/optimisation.h"

#include <cstring>

#include "model/feed_lists.h"
#include "model/model_runs.h"
#include "model/window_broadcast.h"
#include "platform/numbers.h"
#include "platform/run_time_error.h"
#include "platform/showing_errors.h"
#include "platform/ui_services.h"
#include "records/globals.h"
#include "records/keys.h"
#include "store/dictionary.h"
#include "store/feed_library_records.h"

namespace {

constexpr const char* kCrLf = "\r\n";

// Amounts below these are taken for nothing: a forage or a concentrate is not fed by the gram.
constexpr float kNegligibleForageOrConcentrate = 0.0005f;
constexpr float kNegligibleOther = 0.000000005f;

constexpr const char* kNoSolution =
    "The Optimizer cannot find a solution with the selected ingredient constraints.\r\n\r\n"
    "Please adjust the constraints and try again.";

// A run-time error in a step of the run is shown and the run goes on with the next step.
template <typename Fn>
void Step(Fn&& step) {
    ShowingErrors("Prepare to Optimize", std::forward<Fn>(step));
}

// The iteration count of the run is a 16-bit counter.
int16_t AddIterations(int16_t sum, int32_t iterations) {
    const int32_t total = int32_t(sum) + iterations;
    if (total < INT16_MIN || total > INT16_MAX) throw RunTimeError(errOverflow);
    return int16_t(total);
}

// Outcomes whose amounts are worth zeroing, running again and offering; anything else (the
// solver's own failures, inconsistent input, a failed call, codes nobody published) is not.
bool LeavesAmounts(int16_t code) {
    return (code >= 0 && code <= 4) || code == 8;
}

template <typename Condition>
void DropFeeds(FeedBank& feedList, Condition drop) {
    for (int16_t position = int16_t(feedList.NumberFeeds); position >= 1; --position)
        if (drop(feedList.Values(position))) RemoveFeedFromRecord(feedList, position, "OPT");
}

// A start point the model gives an intake for: every feed at 1.01 times its maximum, lowered
// while the predicted intake is negative. 6 found, 7 none.
int16_t FindStartPoint(FeedBank& working) {
    ScaleAmountsToMax(working, kStartFactor);
    DoCalc(working);
    return ShrinkToFeasibleIntake(working, kStartFactor);
}

std::string Statistics() {
    const OptimizerSettings& s = g::OptimizerSettings;
    return "Optimization time=" + FormatNumber(s.ElapsedTime, "0.00") + " secs" + kCrLf +
           "Cost = " + FormatGeneral(s.Cost / 1000) + kCrLf +
           "Number of Iterations = " + FormatNumber(s.Iterations, "0");
}

// The selected entries the optimiser flagged, each on a line of its own after a tab; nutrient
// entries first. Phosphorus is listed once, as the nutrient entry.
std::string InfeasibleList() {
    std::string list;
    auto flagged = [](const ConstraintEntry& e) {
        return e.Selected == 1 && (e.Violated[0] == 1 || e.Violated[1] == 1);
    };
    for (int16_t k = 1; k <= kNutrientConstraints; ++k)
        if (flagged(g::OptimizerSettings.NLConstraints[k - 1]))
            list += std::string(kCrLf) + "\t" + GetConstraintName(k, 2);
    for (int16_t k = 1; k <= kMineralVitaminConstraints; ++k) {
        if (!flagged(g::OptimizerSettings.MVConstraints[k - 1])) continue;
        const std::string name = GetConstraintName(k, 3);
        if (name != "P") list += std::string(kCrLf) + "\t" + name;
    }
    return list;
}

// The ration's results and the optimiser settings, put back on every way out of a run that
// applies nothing: the settings as they were, the results by a run of the ration (which shows its
// own errors).
class HeldOptimisation {
public:
    HeldOptimisation() { std::memcpy(&saved_, &g::OptimizerSettings, sizeof saved_); }
    ~HeldOptimisation() noexcept(false) {
        if (kept_) return;
        std::memcpy(&g::OptimizerSettings, &saved_, sizeof saved_);
        DoCalc(g::RationBank);
    }
    HeldOptimisation(const HeldOptimisation&) = delete;
    HeldOptimisation& operator=(const HeldOptimisation&) = delete;

    // The optimised amounts go into the ration: nothing to put back.
    void Keep() { kept_ = true; }

private:
    OptimizerSettings saved_;
    bool kept_ = false;
};

}  // namespace

void ScaleAmountsToMax(FeedBank& feedList, float factor) {
    for (int i = 1; i <= feedList.NumberFeeds; ++i)
        feedList.Values(i).WeightFed = factor * feedList.Values(i).MaxAmt;
}

int16_t ShrinkToFeasibleIntake(FeedBank& feedList, float factor) {
    // "Not 0 or more" so that an intake that is not a number counts as negative.
    while (!(g::DietResult.PredictedDryMatter >= 0)) {
        factor = float(double(factor) - 0.01);
        if (!(factor > 0)) return kNo;
        ScaleAmountsToMax(feedList, factor);
        DoCalc(feedList);
    }
    return kYes;
}

int16_t ZeroNegligibleAmounts(FeedBank& feedList) {
    int16_t result = kNo;
    for (int i = 1; i <= feedList.NumberFeeds; ++i) {
        FeedValues& feed = feedList.Values(i);
        const float threshold =
            feed.Forage > 0 || feed.Concentrate > 0 ? kNegligibleForageOrConcentrate : kNegligibleOther;
        if (feed.WeightFed < threshold) {
            feed.WeightFed = 0;
            result = kYes;
        }
    }
    return result;
}

void DropUnselectedFeeds(FeedBank& feedList) {
    DropFeeds(feedList,
              [](const FeedValues& f) { return (f.MinAmt == 0 && f.MaxAmt == 0) || f.Selected != 1; });
}

void DropZeroAmountFeeds(FeedBank& feedList) {
    DropFeeds(feedList, [](const FeedValues& f) { return f.WeightFed == 0; });
}

void CopyBackOptimizedAmounts(const FeedBank& working, FeedBank& full) {
    int i = 1;
    for (int j = 1; j <= full.NumberFeeds; ++j) {
        if (i <= working.NumberFeeds && working.Feeds(i).rowID == j) {
            full.Values(j).WeightFed = working.Values(i).WeightFed;
            ++i;
        } else {
            full.Values(j).WeightFed = 0;
        }
    }
}

int16_t DoOptimize(FeedBank& feedList, const std::string& /*viewKey*/, int16_t mode) {
    if (mode != kOptimiseMode) return 0;
    int16_t code = kNoCalculation;  // a failed call is not a finished one
    ShowingErrors("DoOptimize Error", [&] { code = CalcEngine(feedList, 3); });
    return code;
}

int16_t ShowOptimizerOutcome(int16_t mode, int16_t code) {
    if (mode != kOptimiseMode) return kNo;
    std::string title;
    std::string lead;
    switch (code) {
        case 0:
            title = "Calculation finished successfully.";
            break;
        case 1:
            title = "Infeasible Constraints";
            lead = std::string("Infeasible linear constraints:") + kCrLf + InfeasibleList();
            break;
        case 2:
            title = "Infeasible Constraints";
            lead = std::string("Infeasible nonlinear constraints:") + kCrLf + InfeasibleList();
            break;
        case 3:
            title = "Incomplete Solution";
            lead = "Maximum number of iterations was reached before a solution was obtained";
            break;
        case 4:
            title = "Incomplete Solution";
            lead = "Line search fails to find a new iterate step, the size being smaller than precision.";
            if (g::OptimizerSettings.NLParameters.udelta != 0)
                lead += std::string(kCrLf) + kCrLf + "*****CHANGE THE UDELTA AMOUNT TO 0 AND TRY AGAIN*****";
            break;
        case 5:
            lead = "Failure of the QP solver in attemping to construct d0";
            break;
        case 6:
            lead = "Failure of the QP solver in attempting to construct d1";
            break;
        case 7:
            lead = "Input data not consistent";
            break;
        case 8:
            title = "Incomplete Solution";
            lead =
                "New iterate is numerically equal to the previous iterate,"
                "though the stopping criterion is not yet satisfied";
            break;
        default:
            // Negative codes and codes beyond the published ones included: nothing is known of the
            // amounts they leave, so they are not offered.
            lead = "An undetermined error has occurred";
            break;
    }
    std::string body = lead.empty() ? Statistics() : lead + kCrLf + kCrLf + Statistics();
    if (title.empty()) {
        ui::UI().MsgBox(body, ui::MsgOKOnly);
        return kNo;
    }
    body += std::string(kCrLf) + kCrLf + "Do you want to apply this change?";
    return ui::UI().MsgBox(body, ui::MsgYesNo, title) == ui::AnswerYes ? kYes : kNo;
}

int16_t PrepareToOptimize(const std::string& viewKey, int16_t mode) {
    FeedBank working = g::RationBank;
    FeedBank backup = g::RationBank;
    HeldOptimisation held;
    auto noSolution = [] {
        ui::UI().MsgBox(kNoSolution, ui::MsgOKOnly);
        return kNo;
    };

    int16_t start = kNo;
    Step([&] {
        DropUnselectedFeeds(working);
        start = FindStartPoint(working);
    });
    if (start == kNo) return noSolution();

    int16_t code = kNoCalculation;
    Step([&] { code = DoOptimize(working, viewKey, mode); });

    // The optimiser could not be run (already reported); nothing was found, nothing is shown.
    if (code == kNoCalculation) return 0;
    int16_t answer = kNo;
    if (!LeavesAmounts(code)) {
        Step([&] { answer = ShowOptimizerOutcome(mode, code); });
        working = g::RationBank;
    } else {
        int16_t iterations = 0;
        double elapsed = 0;
        Step([&] { iterations = AddIterations(0, g::OptimizerSettings.Iterations); });
        elapsed = g::OptimizerSettings.ElapsedTime;

        // While the optimiser leaves feeds at negligible amounts, run it again without them.
        int16_t zeroed = kNo;
        Step([&] { zeroed = ZeroNegligibleAmounts(working); });
        if (zeroed == kYes) {
            for (;;) {
                int16_t found = kNo;
                Step([&] {
                    DropZeroAmountFeeds(working);
                    if (working.NumberFeeds > 0) found = FindStartPoint(working);
                });
                if (found == kNo) return noSolution();

                code = kNoCalculation;
                Step([&] { code = DoOptimize(working, viewKey, mode); });
                Step([&] { iterations = AddIterations(iterations, g::OptimizerSettings.Iterations); });
                elapsed += g::OptimizerSettings.ElapsedTime;

                zeroed = kNo;
                if (LeavesAmounts(code)) Step([&] { zeroed = ZeroNegligibleAmounts(working); });
                if (zeroed != kYes) break;
            }
            // The statistics of all the calls; the cost is the last call's.
            g::OptimizerSettings.Iterations = iterations;
            g::OptimizerSettings.ElapsedTime = elapsed;
        }

        Step([&] { answer = ShowOptimizerOutcome(mode, code); });
        if (answer == kYes) {
            Step([&] {
                CopyBackOptimizedAmounts(working, backup);
                working = backup;
            });
        }
    }

    if (answer != kYes) return answer;
    held.Keep();
    g::RationBank = working;
    Step([] { ReCalcRation(); });
    Step([] { Windows().PassCmd(winkey::kRation, "refresh"); });
    Step([] { SaveFeedBank(g::RationBank); });
    g::CurrentSession.SessionChanged = kYes;
    return kYes;
}
