#include "dialogs/ingredient_mixing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "model/feed_lists.h"
#include "model/ingredient_mix.h"
#include "model/ingredient_mix_upkeep.h"
#include "model/model_runs.h"
#include "model/names.h"
#include "model/window_broadcast.h"
#include "platform/date_time.h"
#include "platform/run_time_error.h"
#include "platform/text.h"
#include "platform/ui_services.h"
#include "records/globals.h"
#include "records/keys.h"
#include "shell/followed_feed.h"
#include "shell/ingredient_window_steps.h"
#include "shell/window_members.h"
#include "shell/window_registry.h"
#include "store/databases.h"
#include "store/dictionary.h"
#include "store/dictionary_texts.h"
#include "store/feed_library_records.h"
#include "store/recordset.h"

namespace {

// Positions in the dialog's message list (the common messages first, then the dialog's own).
constexpr int kNameInUse = 2;
constexpr int kNothingSelected = 5;
constexpr int kNameRefused = 7;
constexpr int kUnmixFailureTitle = 5;
constexpr int kMixFailureTitle = 6;

MessageText DialogMessage(int n) {
    return DictionaryMessages({0, kDialogFrmIndx})(n);
}

void ShowDialogMessage(int n) {
    const MessageText message = DialogMessage(n);
    ui::UI().MsgBox(message.Msg, ui::MsgExclamation, message.Title);
}

FeedBank& Owner(int16_t fbIndx) {
    return fbIndx == 0 ? g::RationBank : g::Feedbanks(fbIndx);
}

// The selected rows that show a line of the record, once each, top to bottom.
std::vector<int> SelectedLines(const FeedBank& record, const std::vector<int>& rows) {
    std::vector<int> lines;
    for (int r : rows)
        if (r >= 1 && r <= record.NumberFeeds) lines.push_back(r);
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

// The deletion's refusal of a library record, which mixing would otherwise run into half-way.
bool RefusedAsLibrary(const FeedBank& record) {
    if (record.Custom != kNo) return false;
    if (g::FormMessages(0).empty()) LoadFormMessages();
    ui::UI().MsgBox(TrimBlanks(record.Name) + "\r\n" + g::FormMessages(10), ui::MsgInformation,
                    g::FormTitles(10));
    return true;
}

// The date of mixing as the mix's line keeps it: month, day and year, "mm-dd-yyyy".
std::string MixingDate() {
    long long year = 0;
    unsigned month = 0, day = 0;
    CalendarDay(static_cast<long long>(std::floor(Now())), year, month, day);
    char text[24];
    std::snprintf(text, sizeof text, "%02u-%02u-%04lld", month, day, year);
    return text;
}

// Stores that the ingredient mix now belongs to another record; one never stored gets its rows.
void StoreNewOwner(FeedBank& mix, int32_t ownerID) {
    mix.ParentID = ownerID;
    if (mix.ID == 0)
        SaveFeedBank(mix);
    else
        SaveFeedBankOwner(mix);
}

// Stores the records in one transaction of the working database; when any step fails, the
// database and IngMixBanks are as they were (the unmix command follows) and the failure goes on.
void StoreTogether(const std::function<void()>& steps) {
    const BoundedArray<FeedBank> mixesBefore = g::IngMixBanks;
    try {
        store::Transaction transaction(*g::dbData);
        steps();
        transaction.Commit();
    } catch (const std::exception&) {
        // Undone in memory as the transaction undoes the database; the error goes on.
        g::IngMixBanks = mixesBefore;
        Windows().SetUnmixEnabled(!g::IngMixBanks.Empty());
        throw;
    }
}

// The changed record goes back and is shown again: the ration recalculated and its window told,
// a feedbank or mix into its window; the row is selected there.
void PutBack(int16_t fbIndx, FeedBank&& changed, int row) {
    if (fbIndx == 0) {
        g::RationBank = std::move(changed);
        ChildWindow& ration = g::Forms.Load(winkey::kRation);
        Grid* grid = ration.MainGrid();
        if (grid) FocusWindowGrid(winkey::kRation, *grid);
        ReCalcRation();
        Windows().PassCmd(winkey::kRation, "refresh");
        g::CurrentSession.SessionChanged = kYes;
        if (grid) {
            SelectOnlyRow(*grid, row);
            RepaintSelection(*grid);
        }
        return;
    }
    g::Feedbanks(fbIndx) = std::move(changed);
    if (auto* copyFeed = g::Forms.Find<CopyFeedWindow>(winkey::kCopyFeed)) {
        copyFeed->SetPassFBIndx(fbIndx);
        g::Forms.Show(*copyFeed);
        if (Grid* grid = copyFeed->MainGrid()) {
            SelectOnlyRow(*grid, row);
            RepaintSelection(*grid);
        }
    }
}

}  // namespace

IngredientSelection SelectedIngredients(const std::string& formKey) {
    IngredientSelection selection;
    const Grid* grid = GetFormGrid(formKey);
    if (!grid || (formKey != winkey::kRation && formKey != winkey::kCopyFeed)) return selection;
    const int32_t index = formKey == winkey::kRation ? 0 : TagPosition(grid->Tag());
    if (index < 0 || index > g::Feedbanks.UBound() || (index == 0 && formKey != winkey::kRation))
        return selection;
    selection.FBIndx = static_cast<int16_t>(index);
    // Each row names the line of the feed it was drawn for, wherever that feed stands now; a feed
    // gone from the record is passed over.
    const FeedBank& record = Owner(selection.FBIndx);
    for (int row : grid->SelectedRowList())
        if (row >= grid->FixedRows())
            if (const int line = FeedOfRow(*grid, row, record)) selection.Rows.push_back(line);
    return selection;
}

MixNameCheck CheckIngredientMixName(std::string& name) {
    const NameFault fault = CheckName(name);
    const bool typed = !name.empty();
    name = TrimName(name);
    if (fault == NameFault::Unstorable) {
        ShowDialogMessage(kNameRefused);
        return MixNameCheck::Unstorable;
    }
    if (fault == NameFault::Blank) {
        // Blanks look like a name in the cell but leave none once trimmed: say so, as for any name
        // that cannot be kept. A cell left empty says nothing.
        if (typed) ShowDialogMessage(kNameRefused);
        return MixNameCheck::Empty;
    }
    for (const FeedBank& mix : g::IngMixBanks) {
        if (EqualNoCase(TrimBlanks(mix.Name), name)) {
            ShowDialogMessage(kNameInUse);
            return MixNameCheck::InUse;
        }
    }
    return MixNameCheck::Free;
}

bool MixSelectedIngredients(const IngredientSelection& selection, const std::string& name) {
    // Where a failure happened: the line being copied, then the number of mixes there were.
    int counter = 0;
    try {
        const FeedBank& owner = Owner(selection.FBIndx);
        if (RefusedAsLibrary(owner)) return false;
        const std::vector<int> lines = SelectedLines(owner, selection.Rows);
        if (lines.empty()) {
            ShowDialogMessage(kNothingSelected);
            return false;
        }

        FeedBank mix;
        mix.ParentID = owner.ID;
        mix.FBType = fbtype::kIngMix;
        mix.Name = TrimName(name);
        mix.Custom = kYes;
        mix.Changed = kNo;
        mix.FeedChanged = kNo;
        mix.LastModified = Now();
        mix.ResizeFeeds(static_cast<int>(lines.size()));

        FeedHeader header;
        header.Name = mix.Name;
        header.RefNumber = MixingDate();
        header.IsIngredientMix = kYes;
        header.Changed = kYes;
        FeedValues mixed;
        float total = 0, totalMin = 0, totalMax = 0;
        {
            // The runs below are the record's and the mix's; the results held before come back.
            const HeldResults held;
            FeedBank source = owner;
            const bool ration = selection.FBIndx == 0;
            if ((!ration || !HeldResultsAreRation()) && !DoCalc(source)) return false;
            for (int k = 1; k <= mix.NumberFeeds; ++k) {
                const int s = lines[size_t(k - 1)];
                counter = s;
                mix.Feeds(k) = source.Feeds(s);
                TakeFeedIn(mix, k);
                mix.Values(k) = source.Values(s);
                mix.Feeds(k).rowID = s;
                total += source.Values(s).WeightFed;
                totalMin += source.Values(s).MinAmt;
                totalMax += source.Values(s).MaxAmt;
                header.Percent += source.Feeds(s).Percent;
            }
            // The model's run of the mix may nudge its amounts; the mix keeps the lines' own.
            FeedBank run = mix;
            if (!MixFeeds(run, mixed)) return false;
        }
        const float divisor = total == 0 ? 0.001f : total;
        for (int k = 1; k <= mix.NumberFeeds; ++k) {
            mix.Feeds(k).Percent = mix.Values(k).WeightFed / divisor;
            mix.Values(k).WeightFed = 0;
        }
        mixed.WeightFed = total;
        mixed.MinAmt = totalMin;
        mixed.MaxAmt = totalMax;

        counter = g::IngMixBanks.Count();
        FeedBank changed = owner;
        for (auto s = lines.rbegin(); s != lines.rend(); ++s)
            RemoveFeedFromRecord(changed, static_cast<int16_t>(*s), fbtype::kIngMix);
        int16_t p = static_cast<int16_t>(lines.front());
        InsertFeedSlots(changed, p, 1);
        header.rowID = p;
        changed.Feeds(p) = header;
        changed.Values(p) = mixed;
        changed.Changed = kYes;

        // Ingredient mixes behind mixed lines follow their lines into the new mix.
        const std::vector<int16_t> mixesOfLines = IngredientMixesOfFeeds(owner);
        std::vector<int> nested;
        for (int s : lines)
            if (const int m = mixesOfLines[size_t(s)]) nested.push_back(m);

        StoreTogether([&] {
            SaveFeedBank(mix);
            for (int m : nested) StoreNewOwner(g::IngMixBanks(m), mix.ID);
            SaveFeedBank(changed);
        });
        mix.FBIndex = static_cast<int16_t>(g::IngMixBanks.UBound() + 1);
        g::IngMixBanks.Add(mix);

        if (selection.FBIndx == 0) {
            ClearBatchSheets();
        } else if (!HeldResultsAreRation() && g::RationBank.NumberFeeds > 0) {
            DoCalc(g::RationBank);
        }
        PutBack(selection.FBIndx, std::move(changed), p);
        BroadcastResize(winkey::kMain);
        Windows().SetUnmixEnabled(true);
        return true;
    } catch (const RunTimeError& error) {
        ui::UI().MsgBox(error.Text(), ui::MsgCritical,
                        DialogMessage(kMixFailureTitle).Title + ": r =  " + std::to_string(counter));
        return false;
    }
}

bool UnmixSelectedIngredients(const IngredientSelection& selection) {
    try {
        const FeedBank& owner = Owner(selection.FBIndx);
        const std::vector<int> lines = SelectedLines(owner, selection.Rows);
        if (lines.empty() || g::IngMixBanks.Empty()) {
            ShowDialogMessage(kNothingSelected);
            return false;
        }

        FeedBank changed = owner;
        const int32_t ownerID = changed.ID;
        // Only the mix a line stands for, by its exact name: a plain line of a mix's name is left.
        const std::vector<int16_t> mixesOfLines = IngredientMixesOfFeeds(owner);
        std::vector<int> unmixed;
        // Bottom up, so the rows still to be handled keep their places.
        for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
            const int s = *line;
            const int m = mixesOfLines[size_t(s)];
            if (m == 0 || TrimBlanks(g::IngMixBanks(m).Name) != TrimBlanks(changed.Feeds(s).Name)) continue;
            unmixed.push_back(m);
            const FeedBank& mix = g::IngMixBanks(m);
            const float amount = changed.Values(s).WeightFed;
            const float percent = changed.Feeds(s).Percent;
            const int n = mix.NumberFeeds;
            if (n > 1) {
                int16_t after = static_cast<int16_t>(s + 1);
                InsertFeedSlots(changed, after, static_cast<int16_t>(n - 1));
            }
            for (int i = 1; i <= n; ++i) {
                const float share = mix.Feeds(i).Percent;
                changed.Feeds(s + i - 1) = mix.Feeds(i);
                TakeFeedIn(changed, s + i - 1);
                changed.Values(s + i - 1) = mix.Values(i);
                changed.Values(s + i - 1).WeightFed = amount * share;
                // In a mix, whose shares total 100, the line's share is shared out the same way.
                changed.Feeds(s + i - 1).Percent = percent * share;
            }
        }
        if (unmixed.empty()) return false;
        for (int i = 1; i <= changed.NumberFeeds; ++i) changed.Feeds(i).rowID = i;
        changed.Changed = kYes;

        StoreTogether([&] {
            SaveFeedBank(changed);
            // Removing from the last up keeps the positions of those still to go.
            std::sort(unmixed.begin(), unmixed.end(), std::greater<int>());
            for (int m : unmixed) {
                // What the removed mix held comes back to the record with its lines.
                const int32_t id = g::IngMixBanks(m).ID;
                for (FeedBank& held : g::IngMixBanks)
                    if (id != 0 && held.ParentID == id) StoreNewOwner(held, ownerID);
                RemoveIngredientMix(static_cast<int16_t>(m));
            }
        });

        PutBack(selection.FBIndx, std::move(changed), lines.front());
        BroadcastResize(winkey::kMain);
        return true;
    } catch (const RunTimeError& error) {
        ui::UI().MsgBox(error.Text(), ui::MsgCritical, DialogMessage(kUnmixFailureTitle).Title);
        return false;
    }
}
