// Grid widths against the page: shrinking a grid's font until it fits between the margins, the last
// column that fits (for splitting a wide sheet into blocks of columns), and the room the
// preferences' header and footer texts take.
#pragma once

#include <string>

#include "platform/grid.h"

class PrintJob;
class PrintDocument;

// The width between the document's left and right margins, in twips.
int AvailableWidth(const PrintDocument& document);

// The sum of the widths of the grid's shown columns.
int ShownGridWidth(const Grid& grid);

// Shrinks the grid's font a point at a time (every cell, then sized to the contents) while its
// shown columns are wider than `available`: 6 when it fits, 7 when it is still too wide at the
// smallest size (6 points, or where the font goes no smaller), at which it is left.
int FitGridToPageWidth(Grid& grid, int available);

// The index of the last column, counting from column 0 and hidden columns included, that ends
// within `available`: -1 when column 0 alone is wider, the column count when every one fits.
int LastFittingColumn(const Grid& grid, int available);

// The lines to reserve for a header or footer text (which: "header" or "footer"): its LF-separated
// lines, measured in the report font in the job's section grid and fitted to the page width; twice
// as many when a line cannot be fitted. Records the fitted size as the job's header or footer font
// size.
int PrintHeaderFooterText(PrintJob& job, const std::string& text, const std::string& which);
