// The UI services on Qt dialogs: message and input boxes, file, colour, font and folder choice.
#pragma once

#include <QMessageBox>
#include <QPrinter>
#include <QStringList>

#include "platform/ui_services.h"

namespace ui {

class QtUIServices : public UIServices {
public:
    int MsgBox(const std::string& prompt, int style = MsgOKOnly, const std::string& title = "") override;
    std::string InputBox(const std::string& prompt, const std::string& title = "",
                         const std::string& defaultText = "") override;
    FileDialogResult ShowOpen(const FileDialogRequest& request) override;
    FileDialogResult ShowSave(const FileDialogRequest& request) override;
    bool ShowColor(uint32_t& color) override;
    bool ShowFont(FontChoice& font) override;
    std::string BrowseForFolder(const std::string& title, const std::string& initialDir) override;
    // Qt's page set-up dialog on the named printer (the PDF output when there is no such printer).
    bool ShowPageSetup(PageSetupChoice& choice) override;
    // Qt's print dialog on the same printer: its choice of printer and paper.
    bool ShowPrinterDialog(PageSetupChoice& choice) override;
};

// The printer a page set-up choice names, laid out as it says: its orientation, paper and
// margins (the PDF output when no printer of that name exists).
void PreparePageSetupPrinter(QPrinter& printer, const PageSetupChoice& choice);
// A printer that writes a PDF file the user names through the save dialog of the request (no
// system printer to print on); false, the printer untouched, when the user cancels.
bool AskPdfFile(QPrinter& printer, const FileDialogRequest& request);
// What the printer is set to, as a choice.
PageSetupChoice PageSetupOf(QPrinter& printer);

// The buttons of a message-box style, in the order they show.
QList<QMessageBox::StandardButton> MsgBoxButtons(int style);
// The answer code of a clicked button.
int MsgBoxAnswer(QMessageBox::StandardButton button);
// "Desc|*.ext|..." as Qt name filters; each matches its endings in either letter case.
QStringList QtNameFilters(const std::string& filter);

}  // namespace ui
