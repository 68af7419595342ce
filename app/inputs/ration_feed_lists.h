// The ingredient clipboard and the feed-list operations of the shell that the ration window calls:
// the selection as clipboard text, a paste or drop into the ration, deleting the selected feeds,
// putting the ration into the grid's order after a sort. The shell installs
// them; until it does, each says that it is not available yet and changes nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "model/records/records.h"
#include "platform/grid.h"

struct RationFeedListCalls {
    // CopySelectionToClipboardText(grid).
    std::function<std::string(Grid& grid)> CopySelection;
    // PasteIngredients(windowKey, mode): 1 when feeds were put in.
    std::function<int16_t(const std::string& windowKey, const std::string& mode)> Paste;
    // DeleteSelectedIngredients(gridTag, windowKey, mode).
    std::function<void(const std::string& gridTag, const std::string& windowKey, const std::string& mode)>
        DeleteSelected;
    // ReorderFeedsFromGrid(grid, record).
    std::function<void(Grid& grid, FeedBank& record)> Reorder;
};

RationFeedListCalls& RationFeedLists();
// Back to the calls that say they are not available yet.
void ResetRationFeedLists();
