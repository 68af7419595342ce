// The part of the main window that the windows reach: the keys of the windows in its two panes
// and its menus. The main window's form (shell/main_form.h, for the
// composition root and the shell) is one; a window folder sees only this.
#pragma once

#include <string>

#include "shell/main_menus.h"

class PanesAndMenus {
public:
    // Keys of the windows in the left pane ("ration", "copyfeed") and the right pane ("splash",
    // "tab", "misc", "animal", "feed", "dialog", "updfeeds"); "" for none. The pane windows set
    // them; an empty right pane means that no session is open.
    std::string ChildOnLeft;
    std::string ChildOnRight;
    // mnu..., tbrMain and cmbMain.
    MainMenus Menus;
};

namespace g {
// The main window's panes and menus (g::frmMain).
PanesAndMenus& MainPanes();
}  // namespace g
