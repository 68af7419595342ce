// Small steps on the windows that the paste and the deletions share.
#pragma once

#include <cstdint>
#include <string>

#include "platform/grid.h"

// Repaints the grid's selection (PaintSelectedRows) with the active window's key.
void RepaintSelection(Grid& grid);
// Makes the row the grid's current row (column 0) and its only selected row; a row the grid does
// not have is left alone.
void SelectOnlyRow(Grid& grid, int row);
// The window of that key becomes the active child with the grid as its active control, and the
// grid takes the focus.
void FocusWindowGrid(const std::string& windowKey, Grid& grid);
// The tables window builds its current report tab again (ShowReportInTab with PassTabIndx), or is
// sent "refresh" when it cannot; nothing when it is not loaded.
void RebuildTablesTab();
// The sheet a grid Tag names ("batchmix", "feeding"), or null.
struct BatchSheet;
BatchSheet* SheetOfTag(const std::string& tag);
// The grid Tag as a position (0 the ration); -1 when it is not a whole number.
int32_t TagPosition(const std::string& tag);
// Message n of the clipboard's own refusals (tblMessages, FrmIndx 201) with the information icon
// under its title.
void ShowClipboardRefusal(int16_t n);
