// How far a point is from meeting the optimality conditions: the gradient of the Lagrangian with
// multipliers fitted to the constraints in force there.
#pragma once

#include "problem.h"

namespace vktopt {

// The Euclidean norm of the cost's gradient plus the multiplied gradients of the sides within
// `activeTolerance` of their bound, with non-negative multipliers for inequalities and free ones
// for equalities fitted by least squares; a feed at one of its bounds counts only where its
// component pushes against that bound. Units: cost per day per kg. The problem must hold the
// gradients at x.
double LagrangianGradientNorm(const Problem& problem, const double* x, double activeTolerance);

}  // namespace vktopt
