#include "tables/feed_tables_view.h"

#include "platform/run_time_error.h"

// The feed tables' columns and rows are not part of the program yet: the table is refused with a
// message that says so, and the grid is left as it was.
void SetUpFeedAnalysisGrid(Grid& grid, const std::string& tabKey, int16_t feedSet) {
    (void)grid;
    (void)feedSet;
    throw RunTimeError(errObjectNotSet, "The feed table \"" + tabKey + "\" is not available yet");
}
