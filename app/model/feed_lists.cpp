#include "model/feed_lists.h"

#include "model/model_runs.h"
#include "model/records/globals.h"
#include "model/window_broadcast.h"
#include "platform/date_time.h"
#include "platform/text.h"
#include "store/feed_library_records.h"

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
        for (int m = g::IngMixBanks.LBound(); m <= g::IngMixBanks.UBound(); ++m) {
            const FeedBank& mix = g::IngMixBanks(m);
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
    g::RationBank.FBType = "RA";
    g::RationBank.NumberFeeds = 0;
    g::RationBank.Feeds.Clear();
    g::RationBank.Values.Clear();
    g::FeedResults.ReDim(0, 0);
    ClearDietResult();
}

void ReCalcRation() {
    const int n = g::RationBank.NumberFeeds;
    if (n > 0 && g::RationBank.Feeds(n).Name.empty()) {
        g::RationBank.NumberFeeds = n - 1;
        if (n - 1 > 0) {
            g::RationBank.Feeds.ReDimPreserve(n - 1);
            g::RationBank.Values.ReDimPreserve(n - 1);
        } else {
            g::RationBank.Feeds.Clear();
            g::RationBank.Values.Clear();
        }
    }
    if (g::RationBank.NumberFeeds > 0) DoCalc(g::RationBank);
    BroadcastRefresh("main");
}
