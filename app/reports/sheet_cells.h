// What the batch-mix and feeding sheets share: their entries, their totals in the session's units,
// and the numbers read back off the sheet as it shows them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/grid.h"
#include "records/records.h"

// The entries a sheet holds: Count, but never more than its entry list (a session file's count is
// taken as it stands).
int SheetEntryCount(const BatchSheet& sheet);
// For each entry, 1 to SheetEntryCount, its ration feed (SheetEntryRationFeed), 0 when it has none.
std::vector<int32_t> ResolvedSheetEntries(const BatchSheet& sheet);
// An amount as a sheet counts it: a number that is not finite counts as 0.
float SheetAmount(float amount);
// A batch or load total (kg) in the session's units: in English units the round 1000 kg is 2000 lb,
// any other total kg x 2.205.
float SheetTotal(float totalKg);
// The number a cell shows, read back as the loader reads it.
float ShownNumber(const Grid& grid, int row, int col);
// The results view's head grid holds the sheet's settings row: 2 rows, 9 columns at least.
void RequireHeadGridShape(Grid& head);
