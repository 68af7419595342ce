// The outcome codes FSQP returns.
#pragma once

#include <cstdint>

namespace vktopt {

enum Outcome : int32_t {
    kFinished = 0,
    kLinearInfeasible = 1,
    kNonlinearInfeasible = 2,
    kIterationLimit = 3,
    kLineSearchFailed = 4,
    kQPFailedD0 = 5,
    kQPFailedD1 = 6,  // the solver builds one direction per iteration: never returned
    kInconsistentInput = 7,
    kIterateUnchanged = 8,
    // Not one of the published codes: the run itself failed (out of memory, an error inside the
    // solver). The program offers no result for a code it does not know.
    kRunFailed = 9,
};

const char* OutcomeText(int32_t outcome);

// A failure inside the run: the caller gets kRunFailed and nothing of the run.
struct RunFailure {};

}  // namespace vktopt
