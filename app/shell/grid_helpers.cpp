/*
 * Ties the platform's grid functions to the program's preferences, feedbanks and main window. The
 * grid's own work is done first by the platform call or the sort, and what depends on global state
 * is added around it.
 */
#include "shell/grid_helpers.h"

#include <algorithm>
#include <functional>

#include "platform/text.h"
#include "records/globals.h"
#include "records/keys.h"
#include "shell/main_form.h"
#include "shell/menu_state.h"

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
        (activeWindowKey == winkey::kRation || activeWindowKey == winkey::kCopyFeed ||
         activeWindowKey == winkey::kTables))
        passCmdToActiveWindow("showmixes");
}

int16_t FindFeedbankByName(std::string& name) {
    name = TrimBlanks(name);
    if (EqualNoCase(name, "RATION")) return 0;
    for (int i = g::Feedbanks.LBound(); i <= g::Feedbanks.UBound(); ++i)
        if (EqualNoCase(TrimBlanks(g::Feedbanks(i).Name), name)) return static_cast<int16_t>(i);
    // The same answer as for the ration, so the number alone does not tell an unknown name from
    // "RATION".
    return 0;
}

void ShowGridPopupMenu(Grid& grid, const std::string& mode, int x, int y) {
    MainMenus& menus = g::frmMain.Menus;
    MenuItem& popUp = menus.Item("mnuGridPopUp");
    popUp.Enabled = true;
    // The destructor disables the menu on every way out, also when preparing or showing it throws,
    // and then reports the change to the menus.
    struct DisableAgain {
        MenuItem& Menu;
        MainMenus& Menus;
        ~DisableAgain() {
            Menu.Enabled = false;
            Menus.Changed();
        }
    } disableAgain{popUp, menus};
    SetGridMenus(grid, mode);
    if (g::frmMain.View) g::frmMain.View->PopUpMenu(popUp, x, y);
}

std::vector<int> SelectedRowsLastToFirst(std::vector<int> rows) {
    // unique drops only equal neighbours, so the sort has to come first: 3, 7, 3 becomes 7, 3, 3
    // and then 7, 3.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

std::vector<int> SelectedRowsLastToFirst(const Grid& grid) {
    return SelectedRowsLastToFirst(grid.SelectedRowList());
}
