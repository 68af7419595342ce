#include "shell/grid_helpers.h"

#include "model/records/globals.h"
#include "platform/text.h"

void InitGrid(Grid& grid) {
    InitGrid(grid, GridLook(g::Prefs));
}

void ApplyGridColors(Grid& grid) {
    ApplyGridColors(grid, GridLook(g::Prefs));
}

void PaintSelectedRows(Grid& grid, const std::string& activeWindowKey,
                       const std::function<void(const std::string& command)>& passCmdToActiveWindow) {
    PaintSelectedGridRows(grid);
    if (g::Prefs.ShowMixes() == kYes && passCmdToActiveWindow &&
        (activeWindowKey == "ration" || activeWindowKey == "copyfeed" || activeWindowKey == "tab"))
        passCmdToActiveWindow("showmixes");
}

int16_t FindFeedbankByName(std::string& name) {
    name = TrimBlanks(name);
    if (EqualNoCase(name, "RATION")) return 0;
    for (int i = g::Feedbanks.LBound(); i <= g::Feedbanks.UBound(); ++i)
        if (EqualNoCase(TrimBlanks(g::Feedbanks(i).Name), name)) return static_cast<int16_t>(i);
    return 0;
}
