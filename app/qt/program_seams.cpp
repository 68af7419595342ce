/*
 * Points the program's global service hooks at the Qt objects that ProgramSeams owns, then
 * installs the model, document and shell procedures. The hooks receive the addresses of members,
 * so the object has to outlive their use; the destructor clears those hooks, in reverse order,
 * before the members are destroyed.
 */
#include "qt/program_seams.h"

#include <QApplication>

#include "documents/documents_layer.h"
#include "model/model_layer.h"
#include "platform/fonts.h"
#include "platform/help_viewer.h"
#include "platform/print_output.h"
#include "platform/printers.h"
#include "platform/settings_store.h"
#include "platform/wait_cursor.h"
#include "reports/report_framework.h"
#include "shell/command_table.h"
#include "shell/shell_document_windows.h"
#include "tables/feed_table_print.h"
#include "window_makers.h"

namespace {

// The feed tables a print job draws without a tables window, which it could never show configured.
class FeedTablesForPrint : public ReportTablesWindow {
public:
    void PrintFeedTable(Grid& previewGrid, int16_t printTabIndex, const std::string& viewKey) override {
        DrawFeedTableForPrint(previewGrid, printTabIndex, viewKey);
    }
};

}  // namespace

ProgramSeams::ProgramSeams() {
    ui::SetUI(&services_);
    // Qt keeps override cursors on a stack, so each call with true needs a matching call with
    // false.
    ui::SetWaitCursorShower([](bool on) {
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    SetSettings(&settings_);
    SetPrinters(&printers_);
    SetFonts(&fonts_);
    SetHelp(&help_);
    SetPrintOutputs(&printOutput_);
    InstallModelProcedures();
    InstallDocumentsProcedures();
    InstallShellWindows();
    InstallCommandDispatcher();
    // Static, because the destructor leaves this hook set and the pointer must stay valid after
    // the object goes.
    static FeedTablesForPrint feedTables;
    SetReportTables(&feedTables);
    InstallSectionBuilders();
}

ProgramSeams::~ProgramSeams() {
    SetPrintOutputs(nullptr);
    SetHelp(nullptr);
    SetFonts(nullptr);
    SetPrinters(nullptr);
    SetSettings(nullptr);
    ui::SetWaitCursorShower(nullptr);
    ui::SetUI(nullptr);
}
