// The receiving end of the ingredient clipboard: a paste or drop takes the feeds that DragBuffer
// names out of their source record and puts them into the record the target window shows, at the
// target grid's current row, as a copy, a copy followed by removing the cut rows from their source,
// or a move inside one record.
//
// The buffer names feeds by position, so before anything changes every row is checked against the
// record it is read from: its position must be one of that record's feeds and the feed there must
// carry the row's name. A changed record, a source window closed since a cut, a copy inside one
// sheet, feeds of a feedbank or mix pasted onto a sheet (which lists ration feeds only) and a
// make-mix column whose mix cannot be found are refused with a message, leaving the buffer and
// every record as they were.
#pragma once

#include <cstdint>
#include <string>

#include "platform/grid.h"
#include "records/records.h"

// window key: "ration" (ration grid 0), "copyfeed" (its feed grid), "tab" (the tables window's grid
// 1: a sheet or the feed table of a record) or "dialog" (the make-mix grid, one target per mix
// column); mode: "paste" or "drop". Answers 1 when feeds were pasted (DragBuffer is then ""), 2
// when nothing was done. Pastes into the ration and the sheets mark the session changed; a paste
// into a feedbank or mix stores it; the make-mix mixes change in memory only.
int16_t PasteIngredients(const std::string& windowKey, const std::string& mode);

// True when one of the first k feeds named in the rows text (by their feed index in source) is
// already shown in the grid's name column (column 1 when column 0 is hidden), compared trimmed and
// without regard to case.
bool PasteHasDuplicateFeed(const Grid& grid, const FeedBank& source, const std::string& rowsText, int16_t k);

// Copies the first k feeds the rows text names, read from RationBank (source index 0) or
// Feedbanks(source index), into the target's slots from position on (the slots must exist), each
// header and values whole with its new position as rowID, then by the target's type: a sheet ("BM",
// "FS") keeps the source position as Percent and 10 x the decimals of Prefs.FormatFeeds as
// RefNumber; a mix starts the feed at Percent 0; a feedbank or ingredient mix at WeightFed 0 and
// with its own copy of the feed's ingredient mix; the ration keeps the source's amounts and takes a
// copy of the ingredient mix too, which is recomputed in the ration: at once when the target is
// RationBank itself, after the paste has written the ration back otherwise.
void CopyClipboardRowsIntoRecord(FeedBank& target, const std::string& rowsText, int16_t position,
                                 int16_t sourceIndex, int16_t k);

// Moves the feeds the rows text names (positions in the target itself) to position, in the order
// of the rows: feeds below the position end as a block just above it, feeds from further down as a
// block from it on, and rows on both sides of it keep their order around it. On the feeding sheet
// ("FS", both indexes equal) the grid row is one past the entry. Marks RationBank (target index 0)
// or Feedbanks(source index) changed, never a sheet.
void InsertClipboardFeeds(FeedBank& target, const std::string& rowsText, int16_t position,
                          int16_t targetIndex, int16_t sourceIndex);
