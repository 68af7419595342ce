// The window side of the grid kit and the shared lookups the windows use: what needs to know about
// the preferences, feedbanks and window keys, over the platform's grid kit.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/grid.h"
#include "platform/grid_kit.h"

// The platform's InitGrid and ApplyGridColors with the preferences (GridLook(g::Prefs)).
void InitGrid(Grid& grid);
void ApplyGridColors(Grid& grid);

// The platform's selection painting, then, when ingredient mixes are shown (Prefs.ShowMixes 6) and
// the active window is the ration, feed-list or tables window, "showmixes" to that window.
void PaintSelectedRows(Grid& grid, const std::string& activeWindowKey,
                       const std::function<void(const std::string& command)>& passCmdToActiveWindow);

// Trims the caller's name in place; "RATION" in any case answers 0 (the ration is never a
// feedbank); otherwise the first index of Feedbanks whose trimmed name equals the name without
// regard to case, 0 for none.
int16_t FindFeedbankByName(std::string& name);
