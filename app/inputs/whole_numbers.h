// Whole numbers typed into the input windows' cells.
#pragma once

#include <cstdint>

// A number typed into a whole-number cell: rounded half to even, as the record keeps it; beyond the
// range of a 4-byte integer it is error 6 (overflow).
int32_t WholeNumber(double value);
