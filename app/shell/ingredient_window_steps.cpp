/*
 * Moves selection and focus on window grids, and stops a command from acting on feed rows that no
 * longer match their record. A drawn feed row carries its feed's identity as hidden text in column
 * 0, and the grid's Tag leads to the record it came from. Before a command runs, the two are
 * compared; a mismatch ends in a message and a "refresh" of the window. Rows must be noted as they
 * are drawn, because a row without a note passes the check.
 */
#include "shell/ingredient_window_steps.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <string>
#include <string_view>

#include "model/own_feed_edits.h"
#include "platform/ui_services.h"
#include "records/globals.h"
#include "records/keys.h"
#include "shell/grid_helpers.h"
#include "shell/window_members.h"
#include "shell/window_registry.h"
#include "store/dictionary_texts.h"

void RepaintSelection(Grid& grid) {
    // The active window is looked up again for each command, so a window closed by an earlier one
    // is not called.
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
    // Five digits at most keep std::stoi within int32_t: "12" gives 12, while "123456" and "-1"
    // both give -1.
    if (tag.empty() || tag.size() > 5) return -1;
    if (!std::all_of(tag.begin(), tag.end(), [](unsigned char c) { return std::isdigit(c); })) return -1;
    return std::stoi(tag);
}

void ShowClipboardRefusal(int16_t n) {
    const TextList<MessageText> messages = DictionaryMessages({201});
    ui::UI().MsgBox(messages(n).Msg, ui::MsgInformation, messages(n).Title);
}

namespace {
// The note's mark: hidden data of another kind (a hint, a typed amount) is never taken for a note.
constexpr std::string_view kFeedNote = "feed ";
}  // namespace

void NoteRowFeed(Grid& grid, int row, const FeedHeader& feed) {
    grid.SetCellData(row, 0, std::string(kFeedNote) + std::to_string(feed.Identity));
}

void ClearRowFeedNotes(Grid& grid, int firstRow, int lastRow) {
    if (firstRow > lastRow || grid.Cols() < 1) return;
    grid.SetCellDataRange(firstRow, 0, lastRow, 0, "");
}

int32_t NotedFeed(const Grid& grid, int row) {
    if (row < 0 || row >= grid.Rows() || grid.Cols() < 1) return 0;
    const std::string& noted = grid.CellData(row, 0);
    // Searching backwards from position 0 can match only there, so this tests for the prefix.
    if (noted.rfind(kFeedNote, 0) != 0) return 0;
    try {
        // std::stol throws when no number follows the mark or it is too large; both count as no
        // note.
        return static_cast<int32_t>(std::stol(noted.substr(kFeedNote.size())));
    } catch (const std::exception&) {
        return 0;
    }
}

bool RowShowsFeedAt(const Grid& grid, int row, const FeedBank& record, int position) {
    if (row < 0 || row >= grid.Rows() || grid.Cols() < 1) return true;
    const std::string& noted = grid.CellData(row, 0);
    if (noted.rfind(kFeedNote, 0) != 0) return true;
    // Checked before Feeds(position) is read, so a row left over from a longer list counts as
    // changed.
    if (position < 1 || position > record.NumberFeeds) return false;
    return noted.substr(kFeedNote.size()) == std::to_string(record.Feeds(position).Identity);
}

FeedBank* RecordOfGridTag(const std::string& tag) {
    const int32_t index = TagPosition(tag);
    // Position 0 skips the Feedbanks check, and larger ones pass it before being narrowed to
    // int16_t.
    if (index < 0 || (index > 0 && !InFeedbanks(index))) return nullptr;
    return &FeedSetAt(static_cast<int16_t>(index));
}

void RefuseRowsChanged(const std::string& windowKey) {
    ShowClipboardRefusal(kRefusalRowsChanged);
    g::Forms.PassCmd(windowKey, "refresh");
}

bool SelectedRowsShowTheirFeeds(const Grid& grid, const std::string& windowKey) {
    const FeedBank* record = RecordOfGridTag(grid.Tag());
    if (!record) return true;
    for (int row : grid.SelectedRowList())
        if (!RowShowsItsFeed(grid, row, *record)) {
            // The first mismatch ends the loop, so the message appears once however many rows are
            // out of date.
            RefuseRowsChanged(windowKey);
            return false;
        }
    return true;
}
