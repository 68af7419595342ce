#include "shell/shell_layer.h"

#include "shell/fonts_colours.h"
#include "shell/help.h"
#include "shell/main_form.h"
#include "shell/main_module.h"

void ResetShellLayer() {
    g::frmMain = MainForm();
    ResetHelp();
    ResetStartUp();
    ResetFontsColours();
}
