// Ticking the print selection's grid as the user does, box by box, for the tests and pictures
// that need a whole selection: every report in every view (the feeding sheet with its own option),
// the ration, the six feed screens for the first feeds, the three optimiser tables and one
// feedbank with its first tables.
#pragma once

#include <string>

#include "platform/grid.h"
#include "printing/print_selection.h"

namespace printdlgticks {

// The first row at or after `from` whose cell in the column has that key, or -1.
inline int RowOfKey(const Grid& grid, int col, const std::string& key, int from = 1) {
    for (int r = from; r < grid.Rows(); ++r)
        if (grid.CellData(r, col) == key) return r;
    return -1;
}

inline bool HasBox(const Grid& grid, int row, int col) {
    const int state = grid.CellChecked(row, col);
    return state == CheckChecked || state == CheckUnchecked;
}

// Ticks the box unless it is ticked already (a cascade may have ticked it); false without a box.
inline bool TickOn(Grid& grid, int row, int col) {
    if (row < 0 || !HasBox(grid, row, col)) return false;
    if (grid.CellChecked(row, col) == CheckChecked) return true;
    return PrintSelectionChecks::Toggle(grid, row, col);
}

// What TickEverything ticked, for the expected job.
struct Ticked {
    int Feeds = 0;
    int Feedbank = 0;
    int Tables = 0;
};

inline Ticked TickEverything(Grid& grid, int feeds, int feedbank, int tables) {
    const int reports = RowOfKey(grid, 0, kReportsGroup);
    const int screens = RowOfKey(grid, 0, kScreensGroup);
    for (int r = reports + 1; r < screens; ++r) {
        TickOn(grid, r, 1);
        TickOn(grid, r, 2);
    }
    const int ration = screens + 1;
    TickOn(grid, ration, 1);
    for (int s = 1; s <= 6; ++s) TickOn(grid, ration + s, 1);
    for (int k = 1; k <= feeds; ++k) TickOn(grid, ration + k, 2);
    const int optimiser = RowOfKey(grid, 1, "optimizer");
    TickOn(grid, optimiser, 1);
    for (int r = optimiser; r < optimiser + 3; ++r) TickOn(grid, r, 2);
    const int feedbanks = RowOfKey(grid, 0, kFeedbanksGroup);
    TickOn(grid, feedbanks + feedbank, 1);
    for (int t = 1; t <= tables; ++t) TickOn(grid, feedbanks + t, 2);
    return {feeds, feedbank, tables};
}

}  // namespace printdlgticks
