#include "shell/grid_helpers.h"

#include "model/records/globals.h"
#include "platform/grid_kit.h"
#include "platform/text.h"

void PaintSelectedRows(Grid& grid, int16_t showMixes, const std::string& activeWindowKey,
                       const std::function<void(const std::string& command)>& passCmdToActiveWindow) {
    PaintSelectedGridRows(grid);
    if (showMixes == kYes && passCmdToActiveWindow &&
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
