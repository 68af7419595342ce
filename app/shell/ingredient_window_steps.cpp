#include "shell/ingredient_window_steps.h"

#include <algorithm>
#include <cctype>

#include "platform/ui_services.h"
#include "records/globals.h"
#include "records/keys.h"
#include "shell/grid_helpers.h"
#include "shell/window_members.h"
#include "shell/window_registry.h"
#include "store/dictionary_texts.h"

void RepaintSelection(Grid& grid) {
    PaintSelectedRows(grid, g::Forms.ActiveChildKey(), [](const std::string& command) {
        if (ChildWindow* active = g::Forms.ActiveChild()) active->PassCmd(command);
    });
}

void SelectOnlyRow(Grid& grid, int row) {
    if (row < 0 || row >= grid.Rows()) return;
    for (int r : grid.SelectedRowList()) grid.SetIsSelected(r, false);
    grid.SetIsSelected(row, true);
    grid.SetRow(row);
    if (grid.Cols() > 0) grid.SetCol(0);
}

void FocusWindowGrid(const std::string& windowKey, Grid& grid) {
    if (ChildWindow* window = g::Forms.Find(windowKey)) {
        g::Forms.Activate(window);
        window->SetActiveControlGrid(&grid);
    }
    grid.SetFocus();
}

void RebuildTablesTab() {
    auto* tables = g::Forms.Find<TablesWindow>(winkey::kTables);
    if (!tables) return;
    if (auto* tab = dynamic_cast<ReportTabWindow*>(tables))
        tab->ShowReportInTab(tables->PassTabIndx());
    else
        tables->PassCmd("refresh");
}

BatchSheet* SheetOfTag(const std::string& tag) {
    if (tag == "batchmix") return &g::BatchMixSheet;
    if (tag == "feeding") return &g::FeedingSheet;
    return nullptr;
}

int32_t TagPosition(const std::string& tag) {
    if (tag.empty() || tag.size() > 5) return -1;
    if (!std::all_of(tag.begin(), tag.end(), [](unsigned char c) { return std::isdigit(c); })) return -1;
    return std::stoi(tag);
}

void ShowClipboardRefusal(int16_t n) {
    const TextList<MessageText> messages = DictionaryMessages({201});
    ui::UI().MsgBox(messages(n).Msg, ui::MsgInformation, messages(n).Title);
}
