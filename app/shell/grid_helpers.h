// The window side of the grid kit and the shared lookups the windows use: what needs to know about
// the preferences, feedbanks and window keys, over the platform's grid kit.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/grid.h"
#include "platform/grid_kit.h"

// The platform's InitGrid and ApplyGridColors with the preferences (GridLook(g::Prefs)).
void InitGrid(Grid& grid);
void ApplyGridColors(Grid& grid);

// The platform's selection painting, then, when ingredient mixes are shown (Prefs.ShowMixes 6) and
// the active window is the ration, feed-list or tables window, "showmixes" to that window.
void PaintSelectedRows(Grid& grid, const std::string& activeWindowKey,
                       const std::function<void(const std::string& command)>& passCmdToActiveWindow);

// The main window's grid pop-up menu for the grid, mode "Enable" or "Disable", at (x, y) in twips
// from the main window's top-left corner: the menu is prepared for the grid (SetGridMenus), shows,
// and is disabled again once it has closed.
void ShowGridPopupMenu(Grid& grid, const std::string& mode, int x, int y);

// The selected rows from the last to the first, whatever order a selection list gives them in, each
// once: rows deleted in this order never shift a row still to be deleted.
std::vector<int> SelectedRowsLastToFirst(std::vector<int> rows);
std::vector<int> SelectedRowsLastToFirst(const Grid& grid);

// Trims the caller's name in place; "RATION" in any case answers 0 (the ration is never a
// feedbank); otherwise the first index of Feedbanks whose trimmed name equals the name without
// regard to case, 0 for none.
int16_t FindFeedbankByName(std::string& name);
