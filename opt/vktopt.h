// Public interface of VKTOpt, the ration optimiser: one entry point, FSQP, over the model's records
// and the optimiser settings. The settings record's byte layout is shared with the program.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vktcalc.h"

#pragma pack(push, 4)

// One constraint of the optimiser, 72 bytes.
struct ConstraintEntry {
    int32_t ConstraintType;
    int32_t Reserved1;
    int32_t PercentType;
    int32_t EquationType;
    int32_t Selected;
    int32_t Reserved2;
    int32_t Violated[2];  // either flag at 1 means the constraint is violated
    float Reserved3;
    unsigned char Reserved4[8];
    float MinPercent;  // fractions
    float MaxPercent;
    unsigned char Reserved5[20];
};

struct NLParameterSet {
    int32_t mode;
    int32_t iprint;
    int32_t miter;
    float mach;
    double bigbnd;
    double eps;
    double epseqn;
    double udelta;
    double objeps;
    double objrep;
    double gLgeps;
};

inline constexpr int kNutrientConstraints = 15;
inline constexpr int kMineralVitaminConstraints = 17;

// The optimiser's settings, 2412 bytes, passed whole to FSQP. Constraint arrays are 0-based here:
// entry k of the program's 1-based lists is element k-1.
struct OptimizerSettings {
    int32_t bPercentNL;
    int32_t bNutrientsNL;
    int32_t bAmountAA;
    int32_t Ratio;
    NLParameterSet NLParameters;
    ConstraintEntry NLConstraints[kNutrientConstraints];
    ConstraintEntry MVConstraints[kMineralVitaminConstraints];
    double Cost;
    double ElapsedTime;
    int32_t Iterations;
};

#pragma pack(pop)

static_assert(sizeof(ConstraintEntry) == 72);
static_assert(offsetof(ConstraintEntry, MinPercent) == 44);
static_assert(offsetof(ConstraintEntry, MaxPercent) == 48);
static_assert(sizeof(NLParameterSet) == 72);
static_assert(sizeof(OptimizerSettings) == 2412);
static_assert(offsetof(OptimizerSettings, NLParameters) == 16);
static_assert(offsetof(OptimizerSettings, NLParameters.bigbnd) == 32);
static_assert(offsetof(OptimizerSettings, NLParameters.gLgeps) == 80);
static_assert(offsetof(OptimizerSettings, NLConstraints) == 88);
static_assert(offsetof(OptimizerSettings, MVConstraints) == 1168);
static_assert(offsetof(OptimizerSettings, Cost) == 2392);
static_assert(offsetof(OptimizerSettings, ElapsedTime) == 2400);
static_assert(offsetof(OptimizerSettings, Iterations) == 2408);

#define VKTOPT_EXPORT __attribute__((visibility("default")))

extern "C" {

// Minimises the ration's cost over the feeds' amounts within their limits and the selected
// constraints. traceFile: path of the trace file to write. Returns the outcome code: 0 finished,
// 1 linear / 2 nonlinear constraints infeasible, 3 iteration limit, 4 line search failed,
// 5 and 6 QP solver failed, 7 inconsistent input, 8 new iterate equal to the previous one.
VKTOPT_EXPORT int32_t FSQP(const char* traceFile, Animal* animal, Management* management,
                           Environment* environment, UserParameters* params, int32_t n, FeedValues* feeds,
                           DietResult* diet, FeedResult* results, OptimizerSettings* settings);

}  // extern "C"

using FSQPFn = decltype(&FSQP);
