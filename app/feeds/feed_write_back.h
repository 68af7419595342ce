// What an accepted edit of the feed window's grids does to the feed: the cell's number or text
// written into the feed's header and values, with the units of the session and the basis the cell
// shows (% of dry matter in the first value column, else the value's own basis). Only the cells of
// the map below change anything; every other cell writes nothing. The derived values (NFC, ChoB2,
// Glycerol, Pigment, Other) are left to the caller, who derives them after every write.
#pragma once

#include <string>

#include "feeds/feed_grid_layout.h"
#include "platform/grid.h"
#include "records/records.h"

// Row 1 of the header grid, by column: 0 the name and 3 the reference number as typed, 1 the price
// (stored x 1.1025 in imperial units) and 2 the dry matter as numbers, 4 the feed type by its name
// (the first makes a concentrate, the second a forage, the third neither; another text changes
// nothing). A number that is not one is the number reader's error, with nothing changed.
void WriteFeedHeaderCell(FeedHeader& header, FeedValues& values, int col, const std::string& text, bool imperial,
                         const FeedTypeNames& typeNames);

// What the write of a tab cell leaves the caller to do.
enum class FeedTabWrite {
    Done,
    // The lipolysis rate of a feed that stands for an ingredient mix: its ingredients decide the
    // feed's lipolysis, so the rate typed does not take while the mix is there.
    RemakeIngredientMix,
};

// Cell (row, col) of tab tabKey, which now shows v: the value it stands for, in the basis of its
// column. grid is the tab grid as it shows the feed (the NFC and soluble protein a share of them is
// taken of are read from the numbers it shows); a quotient of a value that is 0 stores 0.
FeedTabWrite WriteFeedTabCell(const FeedHeader& header, FeedValues& values, const std::string& tabKey,
                              const Grid& grid, int row, int col, float v, bool imperial);

// Whether the edit would leave the feed and the screen in numbers: every value of the feed that was
// a number is still one once the edit is written and the derived values worked out, and every cell
// of the tab that the edit changes reads as a finite single once the tab is drawn again (a share of
// 3.4e38 overflows; drawing reads back what it wrote, which fails on "Infinity"). Nothing changes.
// The header's price and dry matter from their text, a tab cell from its number, as the write takes
// them.
bool FeedHeaderEditStaysFinite(const FeedValues& values, int col, const std::string& text, bool imperial);
bool FeedTabEditStaysFinite(const FeedHeader& header, const FeedValues& values, const std::string& tabKey,
                            const Grid& grid, int row, int col, float v, bool imperial);
