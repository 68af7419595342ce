/*
 * Rounds before checking the range, so 2147483647.4 still passes as 2147483647.
 */
#include "inputs/whole_numbers.h"

#include <cmath>
#include <limits>

#include "platform/run_time_error.h"

int32_t WholeNumber(double value) {
    const double rounded = std::nearbyint(value);  // the default rounding: half to even
    // The negated test makes a NaN, which fails both comparisons, throw as well.
    if (!(rounded >= double(std::numeric_limits<int32_t>::min()) &&
          rounded <= double(std::numeric_limits<int32_t>::max())))
        throw RunTimeError(errOverflow);
    return int32_t(rounded);
}
