// A stand-in for the optimiser library that plays a script: see scripted_optimiser.h.
#include <cmath>

#include "scripted_optimiser.h"
#include "vktopt.h"

namespace {
ScriptedStep script[kScriptedSteps];
int scripted = 0;
SeenCall seen[kScriptedSteps];
int calls = 0;
}  // namespace

// A script replaces the one before it. Steps beyond kScriptedSteps are dropped, and with a count
// of 0 or less nothing is copied and every later FSQP call answers 9.
extern "C" VKTOPT_EXPORT void ScriptOptimiser(const ScriptedStep* steps, int count) {
    scripted = count < kScriptedSteps ? count : kScriptedSteps;
    for (int i = 0; i < scripted; ++i) script[i] = steps[i];
    // Setting the count to 0 makes the next FSQP call play step 0. It also hides the old entries
    // of seen, which are not wiped, because ScriptedCallSeen answers null for an index at or above
    // calls.
    calls = 0;
}

extern "C" VKTOPT_EXPORT int ScriptedCalls() {
    return calls;
}

extern "C" VKTOPT_EXPORT const SeenCall* ScriptedCallSeen(int index) {
    return index >= 0 && index < calls && index < kScriptedSteps ? &seen[index] : nullptr;
}

extern "C" VKTOPT_EXPORT int32_t FSQP(const char*, Animal*, Management*, Environment*, UserParameters*,
                                      int32_t n, FeedValues* feeds, DietResult*, FeedResult*,
                                      OptimizerSettings* settings) {
    // The call is counted before any exit, so calls past the script or past the record still show
    // in ScriptedCalls.
    const int call = calls++;
    if (call < kScriptedSteps) {
        SeenCall& s = seen[call];
        s = SeenCall{};
        s.n = n;
        for (int32_t j = 0; j < n && j < kScriptedFeeds; ++j) {
            s.WeightFed[j] = feeds[j].WeightFed;
            s.UnitPrice[j] = feeds[j].UnitPrice;
        }
    }
    // By now the input is recorded, but feeds and settings are untouched. With two scripted steps
    // the third call has index 2 and answers 9.
    if (call >= scripted) return 9;
    const ScriptedStep& step = script[call];
    // A NaN amount leaves that feed as the caller passed it, as do feeds from kScriptedFeeds on.
    for (int32_t j = 0; j < n && j < kScriptedFeeds; ++j)
        if (!std::isnan(step.Amounts[j])) feeds[j].WeightFed = step.Amounts[j];
    settings->Cost = step.Cost;
    settings->ElapsedTime = step.ElapsedTime;
    settings->Iterations = step.Iterations;
    for (int k = 0; k < 15; ++k)
        for (int side = 0; side < 2; ++side)
            settings->NLConstraints[k].Violated[side] = step.NLViolated[k][side];
    for (int k = 0; k < 17; ++k)
        for (int side = 0; side < 2; ++side)
            settings->MVConstraints[k].Violated[side] = step.MVViolated[k][side];
    return step.Outcome;
}
