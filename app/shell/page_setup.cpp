/*
 * Carries print settings from the preferences into a dialog and back. Both entry points fill a
 * local choice, let the dialog change it, and write it back only on confirmation. The storing is
 * split in two, so that the printer dialog can keep the margins while taking the paper settings.
 */
#include "shell/page_setup.h"

#include "records/globals.h"

namespace shell {

namespace {

// The preferences keep 0 portrait, 1 landscape; the dialogs speak the printer's 1 and 2.
int32_t DialogOrientation(int32_t stored) { return stored == 1 ? 2 : 1; }
// Any value other than 2 is stored as portrait, just as any stored value other than 1 is shown as
// portrait.
int32_t StoredOrientation(int32_t dialog) { return dialog == 2 ? 1 : 0; }

void StorePaper(const ui::PageSetupChoice& choice) {
    g::Prefs.SetOrientation(StoredOrientation(choice.Orientation));
    g::Prefs.SetPaperSize(choice.PaperSize);
    g::Prefs.SetPaperBin(choice.PaperBin);
}

void StoreDeviceAndMargins(const ui::PageSetupChoice& choice) {
    g::Prefs.SetPrintDevice(choice.Device);
    g::Prefs.SetMarginLeft(choice.MarginLeft);
    g::Prefs.SetMarginTop(choice.MarginTop);
    g::Prefs.SetMarginRight(choice.MarginRight);
    g::Prefs.SetMarginBottom(choice.MarginBottom);
}

}  // namespace

ui::PageSetupChoice PrintChoiceFromPrefs() {
    ui::PageSetupChoice choice;
    choice.Device = g::Prefs.PrintDevice();
    choice.Orientation = DialogOrientation(g::Prefs.Orientation());
    choice.PaperSize = g::Prefs.PaperSize();
    choice.PaperBin = g::Prefs.PaperBin();
    choice.MarginLeft = g::Prefs.MarginLeft();
    choice.MarginTop = g::Prefs.MarginTop();
    choice.MarginRight = g::Prefs.MarginRight();
    choice.MarginBottom = g::Prefs.MarginBottom();
    return choice;
}

bool PageSetupOnPrefs() {
    ui::PageSetupChoice choice = PrintChoiceFromPrefs();
    if (!ui::UI().ShowPageSetup(choice)) return false;
    StoreDeviceAndMargins(choice);
    StorePaper(choice);
    return true;
}

bool PrinterSetupOnPrefs() {
    ui::PageSetupChoice choice = PrintChoiceFromPrefs();
    if (!ui::UI().ShowPrinterDialog(choice)) return false;
    StorePaper(choice);
    // Compares with the old printer, which is still in the preferences because StorePaper leaves
    // the device alone.
    if (choice.Device != g::Prefs.PrintDevice()) StoreDeviceAndMargins(choice);
    return true;
}

}  // namespace shell
