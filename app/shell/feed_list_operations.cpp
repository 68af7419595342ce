#include "shell/feed_list_operations.h"

#include <algorithm>
#include <functional>
#include <list>

#include "model/ration_changes.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "platform/ui_services.h"
#include "records/globals.h"
#include "records/keys.h"
#include "shell/grid_helpers.h"
#include "shell/ingredient_window_steps.h"
#include "shell/main_form.h"
#include "shell/window_members.h"
#include "shell/window_registry.h"
#include "store/dictionary.h"
#include "store/feed_library_records.h"

namespace {

// Redraw of the window's grid off for the length of a deletion, on again on every way out, when the
// window is still there: a window the deletion leaves without feeds to show may go on the way.
class RedrawOff {
public:
    explicit RedrawOff(const std::string& windowKey) : windowKey_(windowKey) {
        if (Grid* grid = GetFormGrid(windowKey_)) grid->SetRedraw(false);
    }
    ~RedrawOff() {
        if (Grid* grid = GetFormGrid(windowKey_)) grid->SetRedraw(true);
    }
    RedrawOff(const RedrawOff&) = delete;
    RedrawOff& operator=(const RedrawOff&) = delete;

private:
    std::string windowKey_;
};

// One record a deletion changes: a working copy and where it goes back.
struct DeleteTarget {
    FeedBank Record;
    int16_t Index = 0;  // 0 the ration, else its position in Feedbanks
};

// Distinct positions, last first, so removing one never moves one still to be removed.
std::vector<int> LastToFirst(std::vector<int> positions) {
    std::sort(positions.begin(), positions.end(), std::greater<int>());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions;
}

}  // namespace

int16_t FeedSetOfGridTag(const std::string& gridTag) {
    if (SheetOfTag(gridTag) || !RecordOfGridTag(gridTag)) return -1;
    return static_cast<int16_t>(TagPosition(gridTag));
}

FeedRowsChangeIn::FeedRowsChangeIn(const std::string& windowKey, int16_t set) : windowKey_(windowKey) {
    if (set < 0) return;
    ChildWindow* window = g::Forms.Find(windowKey_);
    if (!window) return;
    set_ = set;
    window->FeedRowsChanging(set_);
}

FeedRowsChangeIn::~FeedRowsChangeIn() {
    if (set_ < 0) return;
    // Found again: the change may have closed the window.
    if (ChildWindow* window = g::Forms.Find(windowKey_)) window->FeedRowsChanged(set_);
}

void DeleteSelectedIngredients(const std::string& gridTag, const std::string& windowKey,
                               const std::string& mode) {
    if (gridTag == "feeding" || gridTag == "batchmix") {
        DeleteBatchSheetRows();
        return;
    }
    Grid* grid = GetFormGrid(windowKey);
    if (!grid) return;
    // The heading of the make-mix grid names the mixes; it is never an ingredient to delete.
    if (windowKey == winkey::kDialog && grid->Rows() > 0 && grid->IsSelected(0))
        grid->SetIsSelected(0, false);
    // A list drawn before its record changed deletes nothing: its rows may show other feeds.
    if (!SelectedRowsShowTheirFeeds(*grid, windowKey)) return;
    std::vector<int> rows;
    for (int row : grid->SelectedRowList())
        if (row >= grid->FixedRows()) rows.push_back(row);
    // Grid row r shows feed r in the feed grids and ingredient r in the make-mix grid.
    DeleteIngredientsAt(gridTag, windowKey, mode, rows, windowKey);
}

void DeleteIngredientsAt(const std::string& gridTag, const std::string& windowKey, const std::string& mode,
                         const std::vector<int>& positions, const std::string& madeIn) {
    if (gridTag == "feeding" || gridTag == "batchmix") {
        DeleteBatchSheetEntries(gridTag, positions);
        return;
    }
    Grid* grid = GetFormGrid(windowKey);
    const int32_t index = TagPosition(gridTag);
    if (!grid || index < 0) return;

    if (g::FormMessages(0).empty()) LoadFormMessages();
    std::vector<DeleteTarget> targets;
    // The dialog's grid holds only the make-mix view's ingredients: its rows are never lines of
    // the record its Tag may name.
    const bool makeMix = windowKey == winkey::kDialog;
    if (makeMix) {
        // The view's own mixes by identity: a record that bears a heading's name is not one of them.
        const auto* dialog = g::Forms.Find<DialogWindow>(winkey::kDialog);
        const std::vector<int16_t> mixes = dialog ? dialog->MakeMixIndexes() : std::vector<int16_t>{};
        for (int16_t found : mixes) {
            if (found < 1 || found > g::Feedbanks.UBound()) break;
            targets.push_back({g::Feedbanks(found), found});
        }
        if (mixes.empty() || targets.size() != mixes.size()) {
            ShowClipboardRefusal(4);
            return;
        }
    } else {
        targets.push_back({index == 0 ? g::RationBank : g::Feedbanks(index), int16_t(index)});
    }
    // Each set the deletion changes is an edit of the window it is made in.
    std::list<FeedRowsChangeIn> changes;
    for (const DeleteTarget& target : targets) changes.emplace_back(madeIn, target.Index);

    const FeedBank& first = targets[0].Record;
    if (first.Custom == kNo) {
        ui::UI().MsgBox(TrimBlanks(first.Name) + "\r\n" + g::FormMessages(10), ui::MsgInformation,
                        g::FormTitles(10));
        return;
    }
    if (first.Custom != kYes || first.NumberFeeds <= 0) return;

    std::vector<int> feeds;
    for (int p : positions)
        if (p >= 1 && p <= first.NumberFeeds) feeds.push_back(p);
    if (feeds.empty()) {
        ui::UI().MsgBox(g::FormMessages(11), ui::MsgInformation, g::FormTitles(11));
        return;
    }
    const int firstSelected = *std::min_element(feeds.begin(), feeds.end());
    feeds = LastToFirst(feeds);

    {
        RedrawOff redrawOff(windowKey);
        for (DeleteTarget& target : targets) {
            for (int p : feeds)
                if (p <= target.Record.NumberFeeds)
                    RemoveFeedFromRecord(target.Record, static_cast<int16_t>(p), mode);
            target.Record.Changed = kYes;
        }
        // first now holds what is left.
        int row = firstSelected;
        if (row > first.NumberFeeds) row = std::max(1, row - 1);

        for (DeleteTarget& target : targets) {
            if (target.Index == 0) {
                g::RationBank = std::move(target.Record);
                RationFeedsChanged();
                if (Grid* ration = GetFormGrid(winkey::kRation)) SelectOnlyRow(*ration, row);
            } else {
                g::Feedbanks(target.Index) = std::move(target.Record);
            }
        }
        if (makeMix) {
            if (auto* dialog = g::Forms.Find<DialogWindow>(winkey::kDialog)) dialog->SetPassUpdate("makemix");
            if ((grid = GetFormGrid(windowKey))) SelectOnlyRow(*grid, row);
        } else if (index > 0) {
            if (auto* copyFeed = g::Forms.Find<CopyFeedWindow>(winkey::kCopyFeed);
                copyFeed && windowKey == winkey::kCopyFeed) {
                copyFeed->SetPassFBIndx(static_cast<int16_t>(index));
                if (g::Feedbanks(index).FBType == fbtype::kMix) g::Forms.Show(*copyFeed);
            } else if (auto* tables = g::Forms.Find<TablesWindow>(winkey::kTables);
                       tables && windowKey == winkey::kTables) {
                tables->PassCmd("refresh");
            }
            // The other windows that show the record draw it again: the Delete key and the Edit
            // command come here without a broadcast of their own.
            g::Forms.BroadcastRefresh(windowKey);
            // A window the broadcast closed has no grid to select in.
            if ((grid = GetFormGrid(windowKey))) SelectOnlyRow(*grid, row);
        }
    }
    if ((grid = GetFormGrid(windowKey))) RepaintSelection(*grid);
}

void DeleteBatchSheetRows() {
    Grid* grid = GetFormGrid(winkey::kTables);
    if (!grid || grid->SelectedRows() == 0) return;
    const std::string tag = grid->Tag();
    const int offset = tag == "feeding" ? 1 : 0;
    std::vector<int> entries;
    for (int row : grid->SelectedRowList()) entries.push_back(row - offset);
    DeleteBatchSheetEntries(tag, entries);
}

void DeleteBatchSheetEntries(const std::string& sheetTag, const std::vector<int>& entries) {
    BatchSheet* sheet = SheetOfTag(sheetTag);
    if (!sheet) return;
    Grid* grid = GetFormGrid(winkey::kTables);
    std::vector<int> inside;
    for (int e : entries)
        if (e >= 1 && e <= sheet->Count) inside.push_back(e);
    inside = LastToFirst(inside);
    if (inside.empty()) return;

    if (grid) grid->SetRedraw(false);
    for (int e : inside) {
        for (int j = e; j < sheet->Count; ++j) sheet->Entries(j) = sheet->Entries(j + 1);
        --sheet->Count;
    }
    sheet->Entries.ReDimPreserve(sheet->Count);
    RebuildTablesTab();
    if (grid) grid->SetRedraw(true);
    g::CurrentSession.SessionChanged = kYes;
}

void RemoveFeedbank(int16_t index) {
    const std::string shownTag = std::to_string(index);
    const int32_t id = g::Feedbanks(index).ID;
    auto* copyFeed = g::Forms.Find<CopyFeedWindow>(winkey::kCopyFeed);
    if (copyFeed && copyFeed->MainGrid() && copyFeed->MainGrid()->Tag() == shownTag) {
        // The window lets go of the record first: a record on its way out has no shares to check
        // and nothing to store, so its closing neither asks about the mix nor keeps it.
        Grid& grid = *copyFeed->MainGrid();
        grid.SetTag("");
        if (!g::Forms.Unload(*copyFeed)) {
            grid.SetTag(shownTag);
            return;
        }
        copyFeed = nullptr;
    }

    DeleteFeedBankRecords(id);
    for (int m = g::IngMixBanks.UBound(); m >= g::IngMixBanks.LBound(); --m)
        if (g::IngMixBanks(m).ParentID == id) RemoveIngredientMix(static_cast<int16_t>(m));

    Grid* shown = copyFeed ? copyFeed->MainGrid() : nullptr;
    const int last = g::Feedbanks.UBound();
    for (int k = index; k < last; ++k) {
        g::Feedbanks(k) = std::move(g::Feedbanks(k + 1));
        g::Feedbanks(k).FBIndex = static_cast<int16_t>(k);
        if (shown && shown->Tag() == std::to_string(k + 1)) shown->SetTag(std::to_string(k));
    }
    if (last - 1 < g::Feedbanks.LBound())
        g::Feedbanks.Clear();
    else
        g::Feedbanks.ReDimPreserve(last - 1);
}

std::vector<int> SortedFeedPositions(const Grid& grid, int count) {
    std::vector<int> positions;
    const int firstRow = grid.FixedRows();
    for (int i = 1; i <= count; ++i) {
        const int row = i + firstRow - 1;
        const std::string text =
            row < grid.Rows() && grid.Cols() > 0 ? TrimBlanks(grid.TextMatrix(row, 0)) : "";
        const double value = IsNumeric(text) ? ParseNumber(text) : 0;
        const int d = value >= 1 && value <= count ? static_cast<int>(value) : 0;
        positions.push_back(std::to_string(d) == text ? d : 0);
    }
    return positions;
}

void NumberFeedRows(Grid& grid, int count) {
    const int firstRow = grid.FixedRows();
    for (int i = 1; i <= count && i + firstRow - 1 < grid.Rows(); ++i)
        grid.SetTextMatrix(i + firstRow - 1, 0, std::to_string(i));
}

void ReorderFeedsFromGrid(Grid& grid, FeedBank& record) {
    if (record.NumberFeeds < 2) return;
    ReorderFeeds(record, SortedFeedPositions(grid, record.NumberFeeds));
    NumberFeedRows(grid, record.NumberFeeds);
}
