// Fonts and colours: the colour and font dialogs through the UI services, the preferred font style
// on a range of grid cells, and the preferred screen font on a window's grids. The Qt side of
// ApplyFontToControls (combo boxes, buttons, frames) is in shell/qt/apply_font.h.
#pragma once

#include <cstdint>
#include <string>

#include "platform/grid.h"
#include "records/preferences.h"

// The colour dialog opened on the given colour: the chosen colour, or the given one when the
// dialog was cancelled or failed (so a cancel keeps the old colour).
PackedColor PickColor(PackedColor colour);

// The font dialog on the report font (kind 6) or the screen font (any other kind) of Prefs; OK
// stores the name, the size rounded half to even and the style ("BoldItalic", "Bold", "Italic" or
// ""); cancel or a failing dialog stores nothing. Saves nothing. The overload with an instance
// acts on that instance.
void PickFont(int16_t kind);
void PickFont(CPreferences& prefs, int16_t kind);

// The bold and italic of the preferred style: the report font's for the mode "print", the screen
// font's for any other (a window's key).
struct CellStyle {
    bool Bold = false;
    bool Italic = false;
};
CellStyle PreferredCellStyle(const std::string& mode);

// Bold and italic of the cell range from the preferred style (PreferredCellStyle). A step that
// fails is skipped.
void ApplyCellFontStyle(const std::string& mode, Grid& grid, int firstRow, int firstCol, int lastRow,
                        int lastCol);

// The grid step of ApplyFontToControls: the screen font's name and size on every cell, the style
// on the cells outside the fixed rows and columns (mode: the grid's Tag), then AutoSizeGrid.
// Handles no errors.
void ApplyFontToGrid(Grid& grid);

// The font size after a step in the font-size menu: size + checked − chosen (one point per item,
// larger towards item 0, "Largest"), kept within the sizes the font dialog offers (1 to 512), so
// that the next start does not read it as none.
int16_t StepFontSize(int16_t size, int checkedItem, int chosenItem);

