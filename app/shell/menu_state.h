// What the main window's menus and toolbar offer at each moment: the no-session state, the check
// marks of the view and action menus, the feedbanks and mixes of the save menus, the six edit
// commands, the grid pop-up menu, single toolbar buttons, and the open-session state of
// UpdateUnitControls. Each acts on g::frmMain.Menus and tells the view once it is done.
#pragma once

#include <cstdint>
#include <string>

#include "platform/grid.h"

// The no-session state: new feedbank and new mix off, open feedbank and open mix on, the session
// menus off, and of the toolbar only "open", "new" and "help" enabled.
void ResetFileMenus();
// Unchecks the optimiser item and the three mix items.
void ClearActionMenuChecks();
// Unchecks every item of the view menu.
void ClearViewMenuChecks();
// For "fdb" and "mix" (any other kind does nothing): the custom feedbanks and mixes of Feedbanks,
// in their order, as the items of Save As and of the save button's menu (caption the name, tag
// the position); items no longer needed are removed, never item 0, whose caption is "" when its
// list is empty; each list's Save As, Remove and save-button items are enabled while it has one.
void RebuildSaveMenus(const std::string& kind);
// What SetEditButtons does with one edit command, button and Edit item alike: turns it off or on, or
// leaves it as it is (Paste: on while DragBuffer holds something).
enum class EditCommand { Off, On, AsItIs };
struct EditCommands {
    EditCommand Undo = EditCommand::Off, Redo = EditCommand::Off, Cut = EditCommand::Off,
                Copy = EditCommand::Off, Paste = EditCommand::Off, Delete = EditCommand::Off;
};
// The six edit commands of the active window (each Off unless named).
void SetEditButtons(const EditCommands& commands);
// Paste on or off; the other edit commands as they are.
void SetPasteButton(bool enabled);
// The grid pop-up menu for a grid, mode "Enable" or "Disable": the edit items as the Edit menu
// ("Enable") or off ("Disable", with the mix items); mix and unmix by the grid's selection and the
// record its Tag names; select all as delete; the units and basis items checked as the boxes.
void SetGridMenus(Grid& grid, const std::string& mode);
// Enables or disables the first toolbar button with exactly that key; no such button, nothing.
void SetToolbarButtonEnabled(const std::string& key, bool enabled);
// File, Save (and its Ctrl+S) on exactly while the open session has a file of its own to be saved
// into (g::SessionFile), off otherwise.
void UpdateSessionSaveMenu();
// After a session was opened or created: the units and basis boxes from the session's switches,
// enabled; the session menus on (File, Save as UpdateSessionSaveMenu); the save menus rebuilt; every toolbar
// button on but undo, redo and paste (off), unmix (while ingredient mixes exist) and feed (while the ration
// has feeds). The dispatcher's key is not used.
void UpdateUnitControls(const std::string& key);
