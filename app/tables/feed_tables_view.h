// The feed tables view's table: the columns, headings and rows of one feed-data tab of one feed
// set, on screen in the tables window and for print in the preview's grid.
#pragma once

#include <cstdint>
#include <string>

#include "platform/grid.h"

// Sets up the grid for the tab (a key of FBDataTypes) and fills it with the feed set's feeds
// (0 the ration, else its position in Feedbanks).
void SetUpFeedAnalysisGrid(Grid& grid, const std::string& tabKey, int16_t feedSet);
