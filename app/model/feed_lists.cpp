#include "model/feed_lists.h"

#include <algorithm>

#include "model/model_runs.h"
#include "model/records/globals.h"
#include "model/window_broadcast.h"
#include "platform/date_time.h"
#include "platform/text.h"
#include "store/feed_library_records.h"

void InsertFeedSlots(FeedBank& record, int16_t& position, int16_t count) {
    if (position <= 0) position = 1;
    record.InsertFeeds(std::min<int>(position, record.NumberFeeds + 1), count);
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
    record.RemoveFeed(position, mode != "OPT");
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
    g::RationBank.ResizeFeeds(0);
    g::FeedResults.ReDim(0, 0);
    ClearDietResult();
}

void ReCalcRation() {
    const int n = g::RationBank.NumberFeeds;
    if (n > 0 && g::RationBank.Feeds(n).Name.empty()) g::RationBank.ResizeFeeds(n - 1);
    if (g::RationBank.NumberFeeds > 0) DoCalc(g::RationBank);
    BroadcastRefresh("main");
}

void ClearBatchSheets() {
    for (BatchSheet* sheet : {&g::BatchMixSheet, &g::FeedingSheet}) {
        sheet->Count = 0;
        sheet->Entries.ReDim(0);
    }
}
