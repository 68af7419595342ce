// The shared grid kit: one look and one selection behaviour for every grid. The preferences it
// reads come in as GridPrefs (GridLook in records/preferences.h fills one from Prefs), so the
// kit needs no window.
#pragma once

#include <string>

#include "platform/grid.h"

struct GridPrefs {
    PackedColor BackColor = SysWindowBackground;
    PackedColor ForeColor = SysWindowText;
    PackedColor BackColorFixed = SysButtonFace;
    PackedColor ForeColorFixed = SysButtonText;
    PackedColor BackColorSelect = SysHighlight;
    PackedColor ForeColorSelect = SysHighlightText;
    std::string FontName;
    float FontSize = 10;
    int PrintColorMode = 2;  // 1 monochrome
};

// Clears the grid and gives it the common settings and colours.
void InitGrid(Grid& grid, const GridPrefs& prefs);
// The preferred colours; black on white for a grid tagged "print" when printing in monochrome.
void ApplyGridColors(Grid& grid, const GridPrefs& prefs);
// Row heights, then column widths, fitted to the contents; with word wrap on, the row heights once
// more for the widths.
void AutoSizeGrid(Grid& grid);
// Repaints the data rows and paints the selected rows (two or more, while the key column is
// current); deselects selected rows whose key cell is blank.
void PaintSelectedGridRows(Grid& grid);
// Paints the current row when it is pressed on, then starts a drag of the selected rows when the
// cell under the mouse is painted selected: 1 when a drag started, 2 otherwise. From a press the
// drag starts once the pointer moves, and a release before that is a click (Grid::DragOnPointerMove).
int BeginGridDrag(Grid& grid, int firstCol, int lastCol);
// The left button going down on a list of feeds whose selected rows are painted. With Shift or
// Ctrl held on a row painted selected, that row is unselected and repainted (on another row the
// grid chooses: Shift extends the selection, Ctrl adds or removes the row; such a press never
// drags); otherwise a press on a painted cell starts a
// drag of the selected rows' cells from firstDragCol on, when onlyFromCol is -1 or the current
// column. Answers true when the press was taken (the grid must not handle it as a click).
bool RowListMouseDown(Grid& grid, int shift, int firstDragCol, int onlyFromCol = -1);
