/*
 * Edits the feed lists, the ingredient mixes and the batch sheets held in the globals, along with
 * the data that must stay in step with them. The ration and FeedResults belong together: an empty
 * ration clears the results, a model run renews them, and a reorder carries them along. A new
 * record is saved at once and a removed mix is deleted from the store, while a reorder changes
 * memory only and leaves Changed set on a custom record.
 */
#include "model/feed_lists.h"

#include <algorithm>
#include <vector>

#include "model/ingredient_mix.h"
#include "model/model_runs.h"
#include "model/window_broadcast.h"
#include "platform/date_time.h"
#include "platform/run_time_error.h"
#include "platform/text.h"
#include "records/globals.h"
#include "records/keys.h"
#include "store/feed_library_records.h"

void InsertFeedSlots(FeedBank& record, int16_t& position, int16_t count) {
    if (position <= 0) position = 1;
    // With 3 feeds, position 9 is passed on as 4, yet the caller's own position stays 9.
    record.InsertFeeds(std::min<int>(position, record.NumberFeeds + 1), count);
}

void RemoveFeedFromRecord(FeedBank& record, int16_t position, const std::string& mode) {
    // Only the ingredient mix the feed itself stands for goes with it: a plain feed that bears a
    // mix's name leaves that mix with its own line.
    if (mode != fbtype::kIngMix && mode != "OPT")
        if (const int16_t mix = IngredientMixOfFeed(record, position)) RemoveIngredientMix(mix);
    // This comes last because the mix lookup above needs the feed still in its place.
    record.RemoveFeed(position, mode != "OPT");
}

void RemoveIngredientMix(int16_t index) {
    // The ID must be read before the shift below puts the next mix at this index.
    DeleteFeedBankRecords(g::IngMixBanks(index).ID);
    const int last = g::IngMixBanks.UBound();
    for (int m = index; m < last; ++m) g::IngMixBanks(m) = std::move(g::IngMixBanks(m + 1));
    g::IngMixBanks.ReDimPreserve(last - 1);
    if (g::IngMixBanks.Empty()) {
        g::IngMixBanks.Clear();
        Windows().SetUnmixEnabled(false);
    }
}

void InitSessionRation() {
    g::RationBank.Name = g::CurrentSession.Name;
    g::RationBank.FBIndex = 0;
    g::RationBank.Custom = kYes;
    g::RationBank.Changed = kNo;
    g::RationBank.LastModified = Now();
    g::RationBank.FeedChanged = kNo;
    g::RationBank.FBType = fbtype::kRation;
    g::RationBank.ResizeFeeds(0);
    g::FeedResults.ReDim(0, 0);
    ClearDietResult();
}

void StoreNewSessionRation() {
    // The ID is zeroed first, so that the save does not reuse the identity of the ration before.
    g::RationBank.ID = 0;
    SaveFeedBank(g::RationBank);
}

void ReCalcRation() {
    const int n = g::RationBank.NumberFeeds;
    if (n > 0 && g::RationBank.Feeds(n).Name.empty()) g::RationBank.ResizeFeeds(n - 1);
    if (g::RationBank.NumberFeeds > 0) {
        DoCalc(g::RationBank);
    } else {
        g::FeedResults.ReDim(0, 0);
        ClearDietResult();
    }
    BroadcastRefresh(winkey::kMain);
}

void ReorderFeeds(FeedBank& record, const std::vector<int>& oldPositions) {
    const int n = record.NumberFeeds;
    if (n < 2) return;
    // Element 0 stays unused, as positions count from 1. For 3 feeds the order 2, 2, 1 fails at
    // the second 2.
    std::vector<bool> taken(size_t(n) + 1, false);
    bool matches = oldPositions.size() == size_t(n);
    for (size_t i = 0; matches && i < oldPositions.size(); ++i) {
        const int d = oldPositions[i];
        matches = d >= 1 && d <= n && !taken[size_t(d)];
        if (matches) taken[size_t(d)] = true;
    }
    // An order out of step with the record would lose one feed and double another.
    if (!matches)
        throw RunTimeError(errSubscriptOutOfRange, "The new order does not match the feeds of " + record.Name);

    const bool ration = record.FBType == fbtype::kRation;
    // After InitSessionRation the results end at element 0, so reading 1 to n without this test
    // would leave their bounds.
    const bool resultsHeld = ration && g::FeedResults.LBound() <= 1 && g::FeedResults.UBound() >= n;
    // The record stays untouched while the copy is filled, since a feed's old place may already
    // have been given to another. The order 3, 1, 2 puts old feed 3 first.
    FeedBank copy = record;
    BoundedArray<FeedResult> results = g::FeedResults;
    for (int i = 1; i <= n; ++i) {
        const int d = oldPositions[size_t(i - 1)];
        copy.Feeds(i) = record.Feeds(d);
        copy.Feeds(i).rowID = i;
        copy.Values(i) = record.Values(d);
        if (resultsHeld) results(i) = g::FeedResults(d);
    }
    record = std::move(copy);
    if (record.Custom == kYes) {
        record.Changed = kYes;
        if (resultsHeld) g::FeedResults = std::move(results);
    }
}

int16_t AddFeedbankRecord(const std::string& name, const std::string& type) {
    const int m = g::Feedbanks.UBound() + 1;
    g::Feedbanks.ReDimPreserve(m);
    // Taken after the array has grown, because element m does not exist before.
    FeedBank& record = g::Feedbanks(m);
    record = FeedBank{};
    record.Name = name;
    record.FBIndex = static_cast<int16_t>(m);
    record.Custom = kYes;
    record.Changed = kNo;
    record.FeedChanged = kNo;
    record.LastModified = Now();
    record.FBType = type;
    record.ParentID = g::RationBank.ID;
    SaveFeedBank(record);
    return static_cast<int16_t>(m);
}

int32_t SheetEntryRationFeed(const SheetEntry& entry) {
    const FeedBank& ration = g::RationBank;
    const std::string name = TrimBlanks(entry.Name);
    // A blank name stops here, as the search by name would match it to a nameless feed.
    if (name.empty()) return 0;
    // The range is tested before the subscript. Trying the index first matters with equal names:
    // if feeds 2 and 5 are both called Hay, an entry with index 5 answers 5, where the search
    // alone would answer 2.
    if (entry.FeedIndex >= 1 && entry.FeedIndex <= ration.NumberFeeds &&
        EqualNoCase(TrimBlanks(ration.Feeds(entry.FeedIndex).Name), name))
        return entry.FeedIndex;
    return FindFeedByName(ration, name);
}

int16_t FindFeedByName(const FeedBank& record, const std::string& name) {
    const std::string wanted = TrimBlanks(name);
    for (int f = 1; f <= record.NumberFeeds; ++f)
        if (EqualNoCase(TrimBlanks(record.Feeds(f).Name), wanted)) return static_cast<int16_t>(f);
    return 0;
}

void ClearBatchSheets() {
    for (BatchSheet* sheet : {&g::BatchMixSheet, &g::FeedingSheet}) {
        sheet->Count = 0;
        sheet->Entries.ReDim(0);
    }
}
