// What every layout and fill of the feed window's grids shares: the grid's labels and hints from the
// dictionary, the number cells in the feed format with the read-back of a written text, and the
// cell ranges of lines, bold cells and read-only marks. Used by feed_grid_layout.cpp and
// feed_grid_tabs.cpp only.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/grid.h"
#include "store/dictionary_texts.h"

namespace feedgrid {

// The feed window's dictionary rows (tblLabels, tblForms, tblHeadings, tblMessages).
inline constexpr int16_t kFeedFrmIndx = 11;

// The labels and hints of one of the window's grids: entry k is row k of tblLabels for the window
// and the grid's GrdIndx, in ID order. At most keep entries are kept; an entry the dictionary does
// not supply is an empty label and an empty hint, so a short table still builds the grid.
class FeedLabels {
public:
    FeedLabels(int16_t grdIndx, int keep);
    const std::string& L(int k) const;
    const std::string& S(int k) const;

private:
    std::vector<LabelText> entries_;
};

// A rectangle of cells, both corners included.
struct Cells {
    int Row1, Col1, Row2, Col2;
};

void PaintReadOnly(Grid& grid, std::initializer_list<Cells> ranges);
void MakeBold(Grid& grid, std::initializer_list<Cells> ranges);
// A 1-pixel black line along one edge of every cell of the range.
void LineBelow(Grid& grid, const Cells& cells);
void LineLeft(Grid& grid, const Cells& cells);
// Every cell of the grid in one alignment.
void AlignAll(Grid& grid, int align);

// The cells of one fill: numbers in the feed format of the preferences, and what a cell just
// written reads back as, so that the shown rounding carries into what is derived from it.
class FeedCells {
public:
    explicit FeedCells(Grid& grid);
    // A stored value, or a value rounded to a single, in the feed format.
    void Put(int row, int col, float value);
    // A product carried in double, in the feed format.
    void Put(int row, int col, double value);
    void PutText(int row, int col, const std::string& text);
    // The number the text of the cell reads as, with the user's decimal separator.
    float Shown(int row, int col) const;
    const std::string& Format() const { return format_; }

private:
    Grid& grid_;
    std::string format_;
};

// The grid kit's fitting of every column to its texts, then a text over several merged columns
// (which the kit leaves out of its measure) widens the first of them until it fits.
void AutoSizeFeedGrid(Grid& grid);

// The value area's font style (the report style for a grid tagged "print"), as every fill ends.
void ApplyValueAreaStyle(Grid& grid);

// Vitamin amounts are kept per kg and shown per lb unless the session is metric.
float ShownVitamin(float stored);

}  // namespace feedgrid
