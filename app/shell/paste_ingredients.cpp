#include "shell/paste_ingredients.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <vector>

#include "model/feed_lists.h"
#include "model/ingredient_mix.h"
#include "model/ingredient_mix_upkeep.h"
#include "model/ration_changes.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "platform/ui_services.h"
#include "records/globals.h"
#include "records/keys.h"
#include "shell/command_dispatcher.h"
#include "shell/feed_list_operations.h"
#include "shell/grid_helpers.h"
#include "shell/ingredient_clipboard.h"
#include "shell/ingredient_window_steps.h"
#include "shell/window_members.h"
#include "shell/window_registry.h"
#include "store/dictionary.h"
#include "store/feed_library_records.h"

namespace {

// The clipboard's own refusals (FrmIndx 201).
enum Refusal : int16_t {
    kSourceChanged = 0,
    kSourceClosed = 1,
    kCopyInsideSheet = 2,
    kSheetTakesRationFeeds = 3,
    kMixNotFound = 4,
    kNotAFeedTable = 5,
    kCutRationOntoSheet = 6,
};

constexpr int32_t kAllRows = std::numeric_limits<int32_t>::max();

// An edit left open in the target grid ends before the rows change under it: an empty editor is
// given up, any other is committed as Enter would. False when the commit was refused (its message
// shown), and the paste does not go on over the editor.
bool EndOpenEdit(Grid& grid) {
    if (!grid.IsEditing()) return true;
    if (TrimBlanks(grid.EditText()).empty()) {
        grid.CancelEdit();
        return true;
    }
    return grid.CommitEdit();
}

// One record the paste changes: a working copy and where it goes back.
struct PasteTarget {
    FeedBank Record;
    int16_t Index = 0;  // 0 the ration, n Feedbanks(n); for a sheet one past the end of Feedbanks
};

// Feeds of an ingredient mix copied into a working copy of the ration, recomputed once the ration
// is written back (the recomputation works on RationBank itself).
std::vector<int16_t>* pendingRationMixes = nullptr;
// The record a cut takes the pasted feeds from once they are in; only the first target takes them.
const FeedBank* cutSource = nullptr;

// The sheet as a feed list: each entry a feed with its name, amount, ration position (Percent) and
// rounding code (RefNumber).
FeedBank SheetRecord(const BatchSheet& sheet, const std::string& type) {
    FeedBank record;
    record.FBType = type;
    record.Custom = kYes;
    record.ResizeFeeds(std::max<int>(0, sheet.Count));
    for (int j = 1; j <= sheet.Count; ++j) {
        const SheetEntry& entry = sheet.Entries(j);
        record.Feeds(j).rowID = j;
        record.Feeds(j).Name = entry.Name;
        record.Feeds(j).Percent = entry.FeedIndex;
        record.Feeds(j).RefNumber = std::to_string(entry.Decimals);
        record.Values(j).WeightFed = entry.Amount;
    }
    return record;
}

void WriteSheetBack(BatchSheet& sheet, const FeedBank& record) {
    sheet.Count = static_cast<int16_t>(record.NumberFeeds);
    sheet.Entries.ReDim(sheet.Count);
    for (int j = 1; j <= sheet.Count; ++j) {
        SheetEntry& entry = sheet.Entries(j);
        entry.Name = record.Feeds(j).Name;
        entry.Amount = record.Values(j).WeightFed;
        entry.FeedIndex = static_cast<int16_t>(std::lround(record.Feeds(j).Percent));
        entry.Decimals = IsNumeric(record.Feeds(j).RefNumber)
                             ? static_cast<int16_t>(ParseNumber(record.Feeds(j).RefNumber))
                             : 0;
    }
}

const FeedBank& SourceRecord(int16_t sourceIndex) {
    return sourceIndex == 0 ? g::RationBank : g::Feedbanks(sourceIndex);
}

std::string RowsText(const std::vector<ClipboardRow>& rows) {
    std::string text;
    for (const ClipboardRow& row : rows) {
        if (!text.empty()) text += '\r';
        text += row.Name + '\t' + row.Amount + '\t' + std::to_string(row.Index);
    }
    return text;
}

// A name as a grid shows it names the feed: the whole name, or the name cut where the lists and
// sheets cut long names (25 or 30 characters), trimmed.
bool ShownNameOf(const std::string& name, const std::string& shown) {
    if (EqualNoCase(TrimBlanks(name), shown)) return true;
    for (const size_t cut : {size_t{25}, size_t{30}})
        if (name.size() > cut && !shown.empty() && EqualNoCase(TrimBlanks(name.substr(0, cut)), shown)) return true;
    return false;
}

// Every row names a distinct feed of the record, at its position and by its name.
bool RowsMatch(const std::vector<ClipboardRow>& rows, const FeedBank& record) {
    std::set<int32_t> seen;
    for (const ClipboardRow& row : rows) {
        if (row.Index < 1 || row.Index > record.NumberFeeds || !seen.insert(row.Index).second) return false;
        if (!ShownNameOf(record.Feeds(row.Index).Name, row.Name)) return false;
    }
    return true;
}

// Rows of a sheet name its entries; each entry names its ration feed. The rows become rows of
// ration feeds, or nothing when an entry or its ration feed is not what the row says.
std::optional<std::vector<ClipboardRow>> SheetRowsAsRationRows(const std::vector<ClipboardRow>& rows,
                                                               const BatchSheet& sheet) {
    std::vector<ClipboardRow> ration;
    for (const ClipboardRow& row : rows) {
        if (row.Index < 1 || row.Index > sheet.Count) return std::nullopt;
        const SheetEntry& entry = sheet.Entries(row.Index);
        if (!ShownNameOf(entry.Name, row.Name)) return std::nullopt;
        ClipboardRow feed = row;
        feed.Index = entry.FeedIndex;
        ration.push_back(feed);
    }
    if (!RowsMatch(ration, g::RationBank)) return std::nullopt;
    return ration;
}

std::string WindowOfLetter(char letter) {
    switch (letter) {
        case 'r':
            return winkey::kRation;
        case 'c':
            return winkey::kCopyFeed;
        case 't':
            return winkey::kTables;
        case 'd':
            return winkey::kDialog;
        default:
            return "";
    }
}

void ShowMessage(int n, int icon, int title) {
    ui::UI().MsgBox(g::FormMessages(n), icon, g::FormTitles(title));
}

// The rows as feeds joining a list: each with its name as its source holds it, and whether it brings
// an ingredient mix.
std::vector<JoiningLine> JoiningLines(const FeedBank& source, const std::vector<ClipboardRow>& rows) {
    std::vector<JoiningLine> lines;
    for (const ClipboardRow& row : rows)
        lines.push_back({source.Feeds(row.Index).Name, IngredientMixOfFeed(source, row.Index) != 0});
    return lines;
}

}  // namespace

bool PasteHasDuplicateFeed(const Grid& grid, const FeedBank& source, const std::string& rowsText, int16_t k) {
    const int nameCol = grid.Cols() > 1 && grid.ColHidden(0) ? 1 : 0;
    for (const ClipboardRow& row : ParseClipboardRows(rowsText, k)) {
        const std::string& name = source.Feeds(row.Index).Name;
        for (int r = 1; r < grid.Rows(); ++r)
            if (ShownNameOf(name, TrimBlanks(grid.TextMatrix(r, nameCol)))) return true;
    }
    return false;
}

void CopyClipboardRowsIntoRecord(FeedBank& target, const std::string& rowsText, int16_t position,
                                 int16_t sourceIndex, int16_t k) {
    const FeedBank& source = SourceRecord(sourceIndex);
    int a = position;
    for (const ClipboardRow& row : ParseClipboardRows(rowsText, k)) {
        const int x = row.Index;
        target.Feeds(a) = source.Feeds(x);
        target.Values(a) = source.Values(x);
        target.Feeds(a).rowID = a;
        // A cut moves its feed, which keeps its identity; a copy is a feed of its own.
        TakeFeedIn(target, a, &source == cutSource ? &source.Feeds(x) : nullptr);
        const std::string& type = target.FBType;
        // Only a feed that stands for an ingredient mix brings one: a plain feed that bears a
        // mix's name brings none.
        const bool bringsMix = IngredientMixOfFeed(source, x) != 0;
        if (type == "BM" || type == "FS") {
            target.Feeds(a).Percent = static_cast<float>(x);
            target.Feeds(a).RefNumber = std::to_string(10 * CountDecimals(g::Prefs.FormatFeeds()));
        } else if (type == fbtype::kMix) {
            // A mix keeps the ingredient mix of a feed that stands for one, as a feedbank does.
            target.Feeds(a).Percent = 0;
            if (bringsMix) CopyIngredientMixToOwner(target, source, x);
        } else if (type == fbtype::kFeedbank || type == fbtype::kIngMix) {
            target.Values(a).WeightFed = 0;
            if (bringsMix) CopyIngredientMixToOwner(target, source, x);
        } else if (type == fbtype::kRation) {
            const int16_t copied = static_cast<int16_t>(g::IngMixBanks.UBound() + 1);
            if (bringsMix && CopyIngredientMixToOwner(target, source, x) == kYes) {
                if (&target == &g::RationBank)
                    RefreshIngredientMixFeed(copied);
                else if (pendingRationMixes)
                    pendingRationMixes->push_back(copied);
            }
        }
        ++a;
    }
}

void InsertClipboardFeeds(FeedBank& target, const std::string& rowsText, int16_t position,
                          int16_t targetIndex, int16_t sourceIndex) {
    const int n = target.NumberFeeds;
    int t = position;
    if (target.FBType == "FS" && targetIndex == sourceIndex) {
        if (position > n + 1)
            t = n;
        else if (position > 1)
            t = position - 1;
    }
    t = std::clamp(t, 1, std::max(1, n));

    // Where each feed stands now, by the position it had when the rows were taken.
    std::vector<int> order(size_t(n) + 1);
    for (int i = 0; i <= n; ++i) order[size_t(i)] = i;
    auto moveFeed = [&](int from, int to) {
        const FeedHeader header = target.Feeds(from);
        const FeedValues values = target.Values(from);
        const int original = order[size_t(from)];
        const int step = from < to ? 1 : -1;
        for (int i = from; i != to; i += step) {
            target.Feeds(i) = target.Feeds(i + step);
            target.Values(i) = target.Values(i + step);
            target.Feeds(i).rowID = i;
            order[size_t(i)] = order[size_t(i + step)];
        }
        target.Feeds(to) = header;
        target.Values(to) = values;
        target.Feeds(to).rowID = to;
        order[size_t(to)] = original;
    };

    bool placedBelow = false;  // the last feed came from above t and sits at t
    for (const ClipboardRow& row : ParseClipboardRows(rowsText, kAllRows)) {
        const auto at = std::find(order.begin() + 1, order.end(), row.Index);
        if (at == order.end()) SubscriptOutOfRange();
        const int f = static_cast<int>(at - order.begin());
        if (f < t) {
            moveFeed(f, t);
            placedBelow = true;
            continue;
        }
        // A feed from below goes after those already placed at t.
        if (placedBelow && t < n) ++t;
        placedBelow = false;
        if (f > t) moveFeed(f, t);
        if (t < n) ++t;
    }

    if (target.FBType == "FS" || target.FBType == "BM") return;
    if (targetIndex == 0)
        g::RationBank.Changed = kYes;
    else
        g::Feedbanks(sourceIndex).Changed = kYes;
}

int16_t PasteIngredients(const std::string& windowKey, const std::string& mode) {
    Grid* grid = GetFormGrid(windowKey);
    if (!grid) return 2;
    if (!EndOpenEdit(*grid)) return 2;
    // The paste is an edit of its window; so is the cut it takes, below.
    const FeedRowsChangeIn intoTarget(windowKey, FeedSetOfGridTag(grid->Tag()));

    // 1. The target records.
    std::vector<PasteTarget> targets;
    int16_t targetIndex = 0;
    std::optional<int16_t> targetRefusal;
    BatchSheet* sheet = nullptr;
    const std::string gridTag = grid->Tag();
    if (windowKey == winkey::kRation) {
        targets.push_back({g::RationBank, 0});
    } else if (windowKey == winkey::kCopyFeed) {
        const int32_t n = TagPosition(gridTag);
        if (n < 1 || n > g::Feedbanks.UBound())
            targetRefusal = kNotAFeedTable;
        else
            targets.push_back({g::Feedbanks(n), targetIndex = static_cast<int16_t>(n)});
    } else if (windowKey == winkey::kTables) {
        const int32_t n = TagPosition(gridTag);
        if ((sheet = SheetOfTag(gridTag))) {
            targetIndex = static_cast<int16_t>(g::Feedbanks.UBound() + 1);
            targets.push_back({SheetRecord(*sheet, gridTag == "batchmix" ? "BM" : "FS"), targetIndex});
        } else if (n == 0) {
            targets.push_back({g::RationBank, 0});
        } else if (n >= 1 && n <= g::Feedbanks.UBound()) {
            targets.push_back({g::Feedbanks(n), targetIndex = static_cast<int16_t>(n)});
        } else {
            targetRefusal = kNotAFeedTable;
        }
    } else if (windowKey == winkey::kDialog) {
        // The view's own mixes, never records that happen to bear the names in its headings.
        const auto* dialog = g::Forms.Find<DialogWindow>(winkey::kDialog);
        for (int16_t found : dialog ? dialog->MakeMixIndexes() : std::vector<int16_t>{}) {
            if (found < 1 || found > g::Feedbanks.UBound()) {
                targetRefusal = kMixNotFound;
                break;
            }
            targets.push_back({g::Feedbanks(found), targetIndex = found});
        }
        if (targets.empty() && !targetRefusal) targetRefusal = kMixNotFound;
    } else {
        return 2;
    }

    // 2 to 4.
    if (g::FormMessages(0).empty()) LoadFormMessages();
    if (grid->Row() == 0 && grid->Rows() > 1) grid->SetRow(1);
    if (grid->Row() < 1) {
        ShowMessage(24, ui::MsgInformation, 24);
        return 2;
    }
    if (g::DragBuffer.empty()) {
        ShowMessage(23, ui::MsgInformation, 23);
        return 2;
    }
    if (targetRefusal) {
        ShowClipboardRefusal(*targetRefusal);
        return 2;
    }

    // 5 and 6: the source and the transfer mode.
    const ClipboardText clip = ParseClipboardText(g::DragBuffer);
    const BatchSheet* sourceSheet = SheetOfTag(clip.Tag);
    const int32_t sourcePosition = TagPosition(clip.Tag);
    int16_t sourceIndex = sourceSheet ? 0 : static_cast<int16_t>(std::max(0, sourcePosition));
    const int32_t n1 = targets[0].Record.NumberFeeds;
    // The rows come from this very grid only while it still shows what they were taken from.
    const bool sameWindow = !windowKey.empty() &&
                            std::toupper(static_cast<unsigned char>(windowKey[0])) ==
                                std::toupper(static_cast<unsigned char>(clip.Letter)) &&
                            clip.Tag == gridTag;
    // Only the rows a cut put on the clipboard are moved: a drag since then replaced them.
    const bool cut = g::LastCommand == "cut" && ClipboardHoldsEditCommandRows();
    enum class Transfer { Copy, CopyMove, Move } transfer;
    if (!sameWindow) {
        transfer = cut && mode != "drop" ? Transfer::CopyMove : Transfer::Copy;
    } else {
        sourceIndex = targetIndex;
        transfer = mode == "drop" || cut ? Transfer::Move : Transfer::Copy;
    }
    int P = grid->Row();
    if (transfer == Transfer::Move) {
        if (gridTag != "feeding" && P > n1) P = std::max<int32_t>(1, n1);
    } else if (P > n1 + 1) {
        P = n1 + 1;
    }
    if (P != grid->Row() && P < grid->Rows()) grid->SetRow(P);

    // 7 and 8.
    int16_t k = clip.Valid ? static_cast<int16_t>(std::min<int32_t>(clip.Count, INT16_MAX)) : 0;
    if (k == 0) {
        ui::UI().MsgBox("There is nothing to paste.", ui::MsgOKOnly, "");
        return 2;
    }
    std::vector<ClipboardRow> rows = clip.Rows;
    if (static_cast<int32_t>(rows.size()) < clip.Count) {
        ShowClipboardRefusal(kSourceChanged);
        return 2;
    }

    // Every row against the record it will be read from, before anything changes.
    const FeedBank* source = nullptr;
    if (transfer == Transfer::Move) {
        for (const PasteTarget& target : targets) {
            if (!RowsMatch(rows, target.Record)) {
                ShowClipboardRefusal(kSourceChanged);
                return 2;
            }
        }
    } else if (sameWindow) {
        // A copy inside one sheet would list a feed twice.
        if (sheet) {
            ShowClipboardRefusal(kCopyInsideSheet);
            return 2;
        }
        source = &SourceRecord(sourceIndex);
    } else if (sourceSheet) {
        if (windowKey == winkey::kRation) return 2;  // as the ration grid refuses sheet rows dropped on it
        auto ration = SheetRowsAsRationRows(rows, *sourceSheet);
        if (!ration) {
            ShowClipboardRefusal(kSourceChanged);
            return 2;
        }
        rows = *ration;
        source = &g::RationBank;
    } else if (sourcePosition == 0 && (clip.Letter == 'r' || clip.Letter == 't')) {
        source = &g::RationBank;
    } else if (sourcePosition >= 1 && sourcePosition <= g::Feedbanks.UBound() && clip.Letter != 'r') {
        source = &g::Feedbanks(sourcePosition);
    }
    if (transfer != Transfer::Move && (!source || !RowsMatch(rows, *source))) {
        ShowClipboardRefusal(kSourceChanged);
        return 2;
    }
    // A sheet lists ration feeds by their ration position.
    if (sheet && transfer != Transfer::Move && sourceIndex != 0) {
        ShowClipboardRefusal(kSheetTakesRationFeeds);
        return 2;
    }
    // Cut rows go from their source window, which must still show them.
    std::string sourceWindow;
    if (transfer == Transfer::CopyMove) {
        if (sheet && !sourceSheet) {
            ShowClipboardRefusal(kCutRationOntoSheet);
            return 2;
        }
        sourceWindow = WindowOfLetter(clip.Letter);
        Grid* sourceGrid = GetFormGrid(sourceWindow);
        if (!sourceGrid || sourceGrid->Tag() != clip.Tag) {
            ShowClipboardRefusal(kSourceClosed);
            return 2;
        }
    }
    const std::string rowsText = RowsText(rows);
    // A move is one edit, of the window where the paste is made: the set the rows are cut from is
    // its edit too, from before anything changes.
    std::optional<FeedRowsChangeIn> outOfSource;
    if (transfer == Transfer::CopyMove && !sourceSheet) outOfSource.emplace(windowKey, sourceIndex);

    // 9. Duplicates on the sheets and in the make-mix grid.
    if (transfer != Transfer::Move && sourceIndex != targetIndex && (sheet || windowKey == winkey::kDialog) &&
        PasteHasDuplicateFeed(*grid, *source, rowsText, k)) {
        ShowMessage(k == 1 ? 18 : 17, ui::MsgExclamation, 17);
        return 2;
    }

    // No feed may come to stand beside another of its name where one of the two stands for an
    // ingredient mix: the pasted rows that fit, in every record they go into (the sheets hold no
    // ingredient mixes, and a move inside one record brings none).
    if (transfer != Transfer::Move && !sheet) {
        const int16_t fit = static_cast<int16_t>(
            std::min<int32_t>(k, std::max<int32_t>(0, kMaxFeeds - targets[0].Record.NumberFeeds)));
        const std::vector<ClipboardRow> joining(rows.begin(),
                                                rows.begin() + std::min<size_t>(rows.size(), fit));
        for (const PasteTarget& target : targets) {
            std::vector<int> leaving;
            if (transfer == Transfer::CopyMove && target.Index == sourceIndex && !sourceSheet)
                for (const ClipboardRow& row : joining) leaving.push_back(row.Index);
            if (const auto name = JoiningLineClash(target.Record, JoiningLines(*source, joining), leaving)) {
                const MessageText message = PastedLineNameRefusal(target.Record, *name);
                ui::UI().MsgBox(message.Msg, ui::MsgExclamation, message.Title);
                return 2;
            }
        }
    }

    // 10 and 11.
    std::vector<int16_t> rationMixes;
    if (transfer == Transfer::Move) {
        for (PasteTarget& target : targets)
            InsertClipboardFeeds(target.Record, rowsText, static_cast<int16_t>(P), target.Index,
                                 target.Index);
    } else {
        const std::string& type = targets[0].Record.FBType;
        if (type == fbtype::kRation || type == fbtype::kFeedbank || type == fbtype::kMix) {
            k = ApplyFeedCapacityRule(
                k, targetIndex == 0 ? g::RationBank.NumberFeeds : g::Feedbanks(targetIndex).NumberFeeds,
                type == fbtype::kRation);
            // A full record takes nothing: the buffer stays and no cut row goes.
            if (k == 0) return 2;
        }
        pendingRationMixes = &rationMixes;
        struct NoPending {
            ~NoPending() { pendingRationMixes = nullptr, cutSource = nullptr; }
        } noPending;
        // The cut's delete below reaches only a record of the user's own, not the sheets' entries.
        if (transfer == Transfer::CopyMove && !sourceSheet && source->Custom == kYes) cutSource = source;
        for (PasteTarget& target : targets) {
            int16_t p = static_cast<int16_t>(std::min<int32_t>(P, target.Record.NumberFeeds + 1));
            InsertFeedSlots(target.Record, p, k);
            CopyClipboardRowsIntoRecord(target.Record, rowsText, p, sourceIndex, k);
            cutSource = nullptr;
        }
        if (transfer == Transfer::Copy) RepaintSelection(*grid);
    }

    // The cut rows that were pasted, at their places in the source. When the source is the record
    // pasted into, they are taken out of the working copy (past the pasted ones), so it is written
    // back once.
    std::vector<int> cutPositions;
    if (transfer == Transfer::CopyMove) {
        for (int i = 0; i < k; ++i) cutPositions.push_back(clip.Rows[size_t(i)].Index);
        for (PasteTarget& target : targets) {
            if (sourceSheet || target.Index != sourceIndex || sheet) continue;
            std::vector<int> shifted;
            for (int x : cutPositions) shifted.push_back(x >= P ? x + k : x);
            std::sort(shifted.rbegin(), shifted.rend());
            for (int x : shifted) RemoveFeedFromRecord(target.Record, static_cast<int16_t>(x), "");
            cutPositions.clear();
        }
    }

    // The rows are spent: the windows that redraw below see the clipboard empty, and their paste
    // command off with it.
    g::DragBuffer.clear();

    // 12. Each record back where it belongs.
    for (size_t i = 0; i < targets.size(); ++i) {
        PasteTarget& target = targets[i];
        target.Record.Changed = kYes;
        if (target.Record.FBType == fbtype::kRation) {
            g::RationBank = std::move(target.Record);
            for (int16_t mix : rationMixes) RefreshIngredientMixFeed(mix);
            RationFeedsChanged();
        } else if (windowKey == winkey::kDialog) {
            g::Feedbanks(target.Index) = std::move(target.Record);
            if (i + 1 == targets.size())
                if (auto* dialog = g::Forms.Find<DialogWindow>(winkey::kDialog))
                    dialog->SetPassUpdate("makemix");
        } else if (!sheet) {
            g::Feedbanks(target.Index) = std::move(target.Record);
            SaveFeedBank(g::Feedbanks(target.Index));
            if (windowKey == winkey::kCopyFeed) {
                if (auto* copyFeed = g::Forms.Find<CopyFeedWindow>(winkey::kCopyFeed)) {
                    copyFeed->SetPassFBIndx(target.Index);
                    g::Forms.Show(*copyFeed);
                }
            } else if (ChildWindow* tables = g::Forms.Find(winkey::kTables)) {
                tables->PassCmd("refresh");
            }
            // The other windows that show the record draw it again.
            g::Forms.BroadcastRefresh(windowKey);
        } else {
            WriteSheetBack(*sheet, target.Record);
            RebuildTablesTab();
            g::CurrentSession.SessionChanged = kYes;
        }
    }

    // 13. The target grid shows where the feeds went.
    if (Grid* target = GetFormGrid(windowKey)) {
        FocusWindowGrid(windowKey, *target);
        int row = P;
        if (gridTag == "feeding" && P < target->Rows() - 2) row = P + 1;
        if (row < target->Rows()) target->SetRow(row);
        if (target->Cols() > 0) target->SetCol(0);
        RepaintSelection(*target);
    }

    // A cut ends in its source window with the cut rows gone from their record.
    if (transfer == Transfer::CopyMove && !cutPositions.empty()) {
        if (Grid* sourceGrid = GetFormGrid(sourceWindow)) {
            FocusWindowGrid(sourceWindow, *sourceGrid);
            DeleteIngredientsAt(clip.Tag, sourceWindow, "", cutPositions, windowKey);
        }
    }

    return 1;
}
