// The tables window's feed-set box as the cells' style reaches it: that of the tables widget shown
// now. The program's seams install it (SetTablesComboStyle).
#pragma once

#include "shell/fonts_colours.h"

TablesCombo& ShownTablesComboStyle();
