/*
 * Gives grids a common look and drives row selection through cell painting. InitGrid resets a grid
 * and ends its colouring through ApplyGridColors, which can also be called alone.
 * PaintSelectedGridRows turns the grid's selection into painted cells, and the mouse functions
 * then read that paint, not the selection, to decide whether a press unselects a row or starts a
 * drag. The painting therefore has to be brought up to date after the selection or current column
 * changes, before the next press.
 */
#include "platform/grid_kit.h"

#include "platform/text.h"

namespace {

bool Blank(const std::string& s) {
    return TrimBlanks(s).empty();
}

}  // namespace

void InitGrid(Grid& grid, const GridPrefs& prefs) {
    grid.Clear(ClearEverything);
    grid.SetAppearance(Appearance3D);
    grid.SetBorderStyle(BorderSingle);
    grid.SetOLEDragMode(DragManual);
    grid.SetEditable(EditableKbdMouse);
    grid.SetExtendLastCol(false);
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    grid.SetFrozenRows(0);
    grid.SetFrozenCols(0);
    grid.SetFocusRect(FocusRectSolid);
    grid.SetFontName(prefs.FontName);
    grid.SetFontSize(prefs.FontSize);
    grid.SetGridLines(GridLinesFlat);
    grid.SetGridLinesFixed(GridLinesInset);
    grid.SetGridLineWidth(1);
    grid.SetHighLight(HighlightNever);
    grid.SetMergeCells(MergeFixedOnly);
    grid.SetMouseIcon(30);
    grid.SetOLEDropMode(DropNone);
    grid.SetScrollBars(ScrollBarsBoth);
    grid.SetSelectionMode(SelectionListBox);
    grid.SetWordWrap(false);
    // Also resets the remembered sort column to -1 and its order to SortNone, so no earlier sort
    // outlives the setup.
    grid.SetSortOnHeaderClick(false);
    ApplyGridColors(grid, prefs);
    grid.SetSheetBorder(SysWindowFrame);
    if (grid.Cols() > 0) grid.SetColHidden(-1, false);
    if (grid.Rows() > 0) grid.SetRowHidden(-1, false);
}

void ApplyGridColors(Grid& grid, const GridPrefs& prefs) {
    // The tag is read at the time of the call, so a grid tagged "print" afterwards needs its
    // colours applied again.
    if (grid.Tag() == "print" && prefs.PrintColorMode == 1) {
        const PackedColor white = RGB(255, 255, 255), fore = RGB(1, 1, 1);
        grid.SetBackColor(white);
        grid.SetForeColor(fore);
        grid.SetBackColorFixed(white);
        grid.SetForeColorFixed(fore);
        // Selected cells get the same colours as the others, so a selection leaves no mark on a
        // monochrome print.
        grid.SetBackColorSel(white);
        grid.SetForeColorSel(fore);
        grid.SetBackColorFrozen(white);
        grid.SetForeColorFrozen(fore);
        grid.SetBackColorAlternate(white);
        grid.SetBackColorBkg(white);
        grid.SetGridColor(white);
        grid.SetGridColorFixed(white);
        grid.SetOutlineBarColor(white);
        return;
    }
    grid.SetBackColor(prefs.BackColor);
    grid.SetForeColor(prefs.ForeColor);
    grid.SetBackColorFixed(prefs.BackColorFixed);
    grid.SetForeColorFixed(prefs.ForeColorFixed);
    grid.SetBackColorSel(prefs.BackColorSelect);
    grid.SetForeColorSel(prefs.ForeColorSelect);
    // Frozen cells and alternate rows reuse the normal colours, so they don't stand out from the
    // other data rows.
    grid.SetBackColorFrozen(prefs.BackColor);
    grid.SetForeColorFrozen(prefs.ForeColor);
    grid.SetBackColorAlternate(prefs.BackColor);
    grid.SetBackColorBkg(SysButtonFace);
    grid.SetGridColor(prefs.BackColorFixed);
    grid.SetGridColorFixed(SysButtonShadow);
    grid.SetOutlineBarColor(SysMenuBarFlat);
}

void AutoSizeGrid(Grid& grid) {
    // Without columns the last index passed below would be -1.
    if (grid.Cols() == 0) return;
    grid.SetAutoSizeMode(AutoSizeRowHeight);
    grid.AutoSize(0, grid.Cols() - 1);
    grid.SetAutoSizeMode(AutoSizeColWidth);
    grid.AutoSize(0, grid.Cols() - 1);
    if (grid.WordWrap()) {
        // Texts broken into lines take the height the widths now give them.
        grid.SetAutoSizeMode(AutoSizeRowHeight);
        grid.AutoSize(0, grid.Cols() - 1);
        // Leaves the mode at column width, as the path without word wrap does.
        grid.SetAutoSizeMode(AutoSizeColWidth);
    }
}

void PaintSelectedGridRows(Grid& grid) {
    const int firstDataRow = grid.FixedRows() + grid.FrozenRows();
    const int firstCol = grid.FixedCols();
    const int lastCol = grid.Cols() - 1;
    // With one fixed row and one row in all, firstDataRow is 1 and 1 < 1 fails: there is nothing
    // to paint.
    if (firstDataRow < grid.Rows() && firstCol <= lastCol) {
        // Wipes the old paint first, so rows no longer selected lose their colours even when
        // nothing is painted below.
        grid.PaintCells(firstDataRow, firstCol, grid.Rows() - 1, lastCol, CellRole::Normal);
        // The key is column 0, or column 1 when column 0 is hidden and another column exists.
        const int keyCol = grid.Cols() > 1 && grid.ColHidden(0) ? 1 : 0;
        if (grid.Col() == keyCol) {
            const std::vector<int> selected = grid.SelectedRowList();
            // The count is taken before blank rows drop out: of two selected rows with one blank,
            // the other is still painted. A row selected alone stays unpainted.
            if (selected.size() >= 2) {
                for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
                    if (Blank(grid.TextMatrix(*it, grid.Col())))
                        grid.SetIsSelected(*it, false);
                    else
                        grid.PaintCells(*it, firstCol, *it, lastCol, CellRole::Selected);
                }
            } else if (selected.size() == 1 && Blank(grid.TextMatrix(selected[0], grid.Col()))) {
                grid.SetIsSelected(selected[0], false);
            }
        }
    }
}

int BeginGridDrag(Grid& grid, int firstCol, int lastCol) {
    const int row = grid.MouseRow(), col = grid.MouseCol();
    // Has to come before the paint test below: it lets a row selected alone, which
    // PaintSelectedGridRows leaves unpainted, be dragged by its current cell, provided that cell
    // lies within firstCol to lastCol.
    if (row >= 0 && col >= 0 && row == grid.Row() && col == grid.Col())
        grid.PaintCells(grid.Row(), firstCol, grid.Row(), lastCol, CellRole::Selected);
    if (!grid.IsCellPainted(row, col)) return 2;
    grid.SetMousePointer(PointerCustom);
    // From a press the drag waits for the pointer to move: a press that comes up where it went
    // down is a click on the cell.
    grid.DragOnPointerMove();
    return 1;
}

bool RowListMouseDown(Grid& grid, int shift, int firstDragCol, int onlyFromCol) {
    const int row = grid.MouseRow(), col = grid.MouseCol();
    if (row < grid.FixedRows() || col < 0 || row >= grid.Rows() || col >= grid.Cols()) return false;
    // Only a truly empty text stops here; a cell holding just spaces goes on.
    if (grid.TextMatrix(row, col).empty()) return false;
    // A press with Shift or Ctrl chooses rows; it never drags. Only a row shown chosen is let go
    // here: one chosen without its colours (the current column was another) is left to the grid.
    if ((shift & (ShiftMask | CtrlMask)) != 0) {
        if (!grid.IsCellPainted(row, col)) return false;
        grid.SetIsSelected(row, false);
        // Removes the paint along with the selection, since a later press judges the row by its
        // paint.
        grid.PaintCells(row, grid.FixedCols(), row, grid.Cols() - 1, CellRole::Normal);
        return true;
    }
    // The column test looks at the current column, not the pressed one, and comes first so that a
    // failed test neither paints nor starts a drag.
    if ((onlyFromCol < 0 || grid.Col() == onlyFromCol) && BeginGridDrag(grid, firstDragCol, grid.Cols() - 1) == 1) {
        grid.SetMousePointer(PointerDefault);
        return true;
    }
    return false;
}
