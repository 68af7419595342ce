// The page set-up and printer dialogs on the print preferences, for the main window's menu item,
// the preview window and the preferences window alike.
#pragma once

#include "platform/ui_services.h"

namespace shell {

// The print preferences as the dialogs take them (orientation 1 portrait, 2 landscape).
ui::PageSetupChoice PrintChoiceFromPrefs();

// The page set-up dialog preset from the preferences. Confirmed: the printer, orientation, paper,
// bin and the four margins go into the preferences (not saved to the settings store). False when
// cancelled, the preferences then untouched.
bool PageSetupOnPrefs();

// The printer dialog preset the same way. Confirmed: orientation, paper and bin go into the
// preferences; the printer and the four margins only when another printer was chosen, so margins
// set for this printer stay. False when cancelled.
bool PrinterSetupOnPrefs();

}  // namespace shell
