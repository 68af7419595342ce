/*
 * Keeps the installed check-list window in one file-local seam that both functions share.
 */
#include "store/select_window.h"

#include "platform/seam.h"

namespace {
Seam<SelectWindow> seam("the check-list window (frmSelect)");
}  // namespace

SelectWindow& frmSelect() {
    return seam.Installed();
}

void SetfrmSelect(SelectWindow* window) {
    seam.Install(window);
}
