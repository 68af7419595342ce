// The feed window's two grids without a window: the header grid (name, price, dry matter, reference
// number and feed type) and the tab grid, which shows the feed's composition on one of six tabs
// ("carb", "protein", "fat", "minvit", "aa", "qe"). The window fills its own grids with these and
// the print path fills the preview's, so a printed tab is the tab on screen in the report font.
//
// A value cell carries its status-bar hint as cell data; read-only cells are painted in the
// read-only role (Grid::IsReadOnly). Numbers are shown in the preferred feed format; a value derived
// from other cells of the grid is computed from the text just written to them, so the rounding the
// user sees carries into it. Values are kept in metric units: with English units the price is
// shown x 0.90702945 and the vitamins / 2.205. None of these handles errors.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/grid.h"
#include "records/records.h"

// The names of the feed types concentrate, forage and other.
using FeedTypeNames = std::array<std::string, 3>;

// The feed the grids show and how. Header and Values are the shown feed of the window's working
// copy (or the ration feed being printed): every fill of the tab grid rewrites its derived values
// (NFC, ChoB2, Glycerol, Pigment, Other) and "carb" makes an NDF that is not above 0 zero. TabKey is
// the window's current tab, or the tab being printed; TypeNames the window's, which the header's
// layout reads from the dictionary while the first is empty; Print puts the grids in the report font.
struct FeedOnGrid {
    FeedHeader& Header;
    FeedValues& Values;
    std::string TabKey;
    FeedTypeNames& TypeNames;
    bool Print = false;
};

// Index 0: clears the grid and builds the header grid (filled by ShowFeedHeader). Any other index:
// clears the grid, builds the tab of feed.TabKey (another key builds nothing and leaves the grid
// empty), lines the last fixed row and the first value column, and fills it (ShowFeedValues).
void LayoutFeedGrid(Grid& grid, int16_t index, FeedOnGrid& feed);
// Row 1 of the header grid from the shown feed: the name ("" for exactly "new feed"), the price in
// "0.00", the dry matter, the reference number and the type (the first name for a concentrate
// without forage, the second for a forage without concentrate, the third otherwise).
void ShowFeedHeader(Grid& grid, const FeedOnGrid& feed);
// Recomputes the shown feed's derived values and fills the tab grid for feed.TabKey.
void ShowFeedValues(Grid& grid, FeedOnGrid& feed);
// Marks the read-only cells of the tab ("carb", "protein", "fat", "minvit", "qe"; "aa" has none and
// any other key changes nothing). Run again after the grid's colours change.
void ShadeFeedGrid(Grid& grid, const std::string& tabKey);
// What the status bar shows for a cell: its hint, with the unit of the session's unit system after a
// hint ending in "(" (the price unit and ")") or in "/" (a blank and the mass unit); "" without hint.
std::string FeedCellHint(const Grid& grid, int row, int col);

// The two list tabs. "aa" (11 x 2): the ten amino acids. "minvit" (15 x 6): the fourteen minerals
// with their availabilities and the three vitamins.
void LayoutAminoAcidTab(Grid& grid);
void ShowAminoAcidValues(Grid& grid, const FeedValues& values);
void LayoutMinVitTab(Grid& grid);
void ShowMinVitValues(Grid& grid, const FeedValues& values);
