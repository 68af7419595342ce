#include "model/feed_lists.h"

#include "model/globals.h"
#include "model/model_runs.h"
#include "model/window_broadcast.h"
#include "platform/date_time.h"
#include "store/feed_library_records.h"
#include "store/text.h"

void InsertFeedSlots(FeedBank& record, int16_t& position, int16_t count) {
    const int n = record.NumberFeeds;
    if (n > 0) {
        record.Feeds.ReDimPreserve(n + count);
        record.Values.ReDimPreserve(n + count);
    } else {
        record.Feeds.ReDim(1, count);
        record.Values.ReDim(1, count);
    }
    if (position <= 0) position = 1;
    if (position >= n + 1) return;
    for (int k = n; k >= position; --k) {
        record.Feeds(k + count) = record.Feeds(k);
        record.Feeds(k + count).rowID = k + count;
        record.Values(k + count) = record.Values(k);
    }
}

void RemoveFeedFromRecord(FeedBank& record, int16_t position, const std::string& mode) {
    if (mode != "IM" && mode != "OPT") {
        const std::string removed = TrimBlanks(record.Feeds(position).Name);
        for (int m = IngMixBanks.LBound(); m <= IngMixBanks.UBound(); ++m) {
            const FeedBank& mix = IngMixBanks(m);
            if (mix.ParentID == record.ID && EqualNoCase(TrimBlanks(mix.Name), removed)) {
                RemoveIngredientMix(static_cast<int16_t>(m));
                break;
            }
        }
    }
    for (int k = position + 1; k <= record.NumberFeeds; ++k) {
        record.Feeds(k - 1) = record.Feeds(k);
        record.Values(k - 1) = record.Values(k);
        if (mode != "OPT") record.Feeds(k - 1).rowID = k - 1;
    }
}

void RemoveIngredientMix(int16_t index) {
    DeleteFeedBankRecords(IngMixBanks(index).ID);
    const int last = IngMixBanks.UBound();
    for (int m = index; m < last; ++m) IngMixBanks(m) = std::move(IngMixBanks(m + 1));
    IngMixBanks.ReDimPreserve(last - 1);
    if (IngMixBanks.Empty()) {
        IngMixBanks.Clear();
        Windows().SetUnmixEnabled(false);
    }
}

void InitSessionRation() {
    RationBank.Name = CurrentSession.Name;
    RationBank.FBIndex = 0;
    RationBank.Custom = kYes;
    RationBank.Changed = kNo;
    RationBank.LastModified = Now();
    RationBank.FeedChanged = kNo;
    RationBank.FBType = "RA";
    RationBank.NumberFeeds = 0;
    RationBank.Feeds.Clear();
    RationBank.Values.Clear();
    FeedResults.ReDim(0, 0);
    ClearDietResult();
}

void ReCalcRation() {
    const int n = RationBank.NumberFeeds;
    if (n > 0 && RationBank.Feeds(n).Name.empty()) {
        RationBank.NumberFeeds = n - 1;
        if (n - 1 > 0) {
            RationBank.Feeds.ReDimPreserve(n - 1);
            RationBank.Values.ReDimPreserve(n - 1);
        } else {
            RationBank.Feeds.Clear();
            RationBank.Values.Clear();
        }
    }
    if (RationBank.NumberFeeds > 0) DoCalc(RationBank);
    BroadcastRefresh("main");
}
