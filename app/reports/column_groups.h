// The two column groups of the nutrient profile block: three columns from firstCol (group one)
// and the three after them (group two).
#pragma once

#include <cstdint>

#include "platform/grid.h"

// View 0 shows group one and hides group two, 1 the reverse, 2 shows both, 3 hides both; any other
// view leaves the six columns as they are. The grid must have firstCol + 6 columns (error 9).
void ShowColumnGroups(Grid& grid, int16_t view, int16_t firstCol);
