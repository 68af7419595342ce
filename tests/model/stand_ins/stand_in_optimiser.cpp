// A stand-in for the optimiser library: FSQP records what it was handed and answers the outcome
// code that the test put into NLParameters.miter. The test reads the record through
// StandInLastCall in the same loaded library.
#include "stand_in_call.h"
#include "vktopt.h"

namespace {
StandInCall last;
}

extern "C" VKTOPT_EXPORT StandInCall* StandInLastCall() {
    return &last;
}

extern "C" VKTOPT_EXPORT int32_t FSQP(const char* traceFile, Animal*, Management*, Environment*,
                                      UserParameters*, int32_t n, FeedValues* feeds, DietResult*, FeedResult*,
                                      OptimizerSettings* settings) {
    last = StandInCall{};
    last.Calls = 1;
    last.TraceFile = traceFile;
    last.n = n;
    for (int32_t j = 0; j < n; ++j)
        if (feeds[j].RelationType != 0) ++last.NonZeroRelationTypes;
    last.Cost = settings->Cost;
    last.ElapsedTime = settings->ElapsedTime;
    last.Iterations = settings->Iterations;
    for (const ConstraintEntry& e : settings->NLConstraints)
        last.ViolatedFlagsSet += (e.Violated[0] != 0) + (e.Violated[1] != 0);
    for (const ConstraintEntry& e : settings->MVConstraints)
        last.ViolatedFlagsSet += (e.Violated[0] != 0) + (e.Violated[1] != 0);
    return settings->NLParameters.miter;
}
