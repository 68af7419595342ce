// The two searches of a run, on NLopt's SLSQP: a point that meets the linear constraints, then
// the cheapest ration that meets them all.
#pragma once

#include <vector>

#include "problem.h"
#include "trace.h"

namespace vktopt {

// The parameters as this run uses them.
struct Parameters {
    int miter = 0;
    double eps = 0;
    double tolerance = 0;  // epseqn, but never below mach
    double udelta = 0;
    double bigbnd = 0;
    double objeps = -1;
    double objrep = -1;
    double gLgeps = -1;
    double mach = 0;
};

// Moves x to the point nearest to it that meets the linear rows, from the linear model alone;
// when there is none, to the point that misses them least. True when the rows are met there.
bool MeetLinearRows(Problem& problem, std::vector<double>& x, const Parameters& p, Trace& trace);

// Minimises the cost from x, which it leaves at the best point found: the cheapest that meets
// every row, or while none does, the one that misses them least. Each side of the rumen's
// nitrogen balance of 0 is searched in turn, or only onlySide (-1 below, 1 at or above) when it
// is one the rows allow. Adds its iterations to `iterations`. Returns the outcome before the rows
// are checked at the point: finished when a restart from the best point no longer gains.
int32_t Minimise(Problem& problem, std::vector<double>& x, const Parameters& p, Trace& trace, int& iterations,
                 int onlySide = 0);

}  // namespace vktopt
