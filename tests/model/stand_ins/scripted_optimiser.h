// The scripted stand-in optimiser: each FSQP call plays the next step of the test's script (its
// outcome, the amounts it leaves, its statistics and flags) and records what it was handed.
// Calls beyond the script answer 9 and are recorded as well.
#pragma once

#include <cmath>
#include <cstdint>

inline constexpr int kScriptedFeeds = 32;
inline constexpr int kScriptedSteps = 8;

struct ScriptedStep {
    int32_t Outcome = 0;
    double Cost = 0;
    double ElapsedTime = 0;
    int32_t Iterations = 0;
    // The amount left for the j-th feed passed; not a number leaves the amount passed.
    float Amounts[kScriptedFeeds];
    int32_t NLViolated[15][2] = {};
    int32_t MVViolated[17][2] = {};

    ScriptedStep() {
        for (float& a : Amounts) a = std::nanf("");
    }
};

// What one call was handed.
struct SeenCall {
    int32_t n = 0;
    float WeightFed[kScriptedFeeds] = {};
    float UnitPrice[kScriptedFeeds] = {};
};

using ScriptOptimiserFn = void (*)(const ScriptedStep* steps, int count);
using ScriptedCallsFn = int (*)();
using SeenCallFn = const SeenCall* (*)(int index);
