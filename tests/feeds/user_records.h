// Feedbanks and mixes of the user's own made of library feeds, for the feedbank and mix window's
// tests with and without a display.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/feed_lists.h"
#include "ration_test_support.h"
#include "store/feed_library_records.h"

namespace feedstest {

// A feedbank ("FB") or mix ("MX") of the named library feeds with the amounts given (kg as fed),
// stored and unchanged; answers its position in Feedbanks.
inline int16_t AddUserRecord(const std::string& type, const std::string& name,
                             const std::vector<std::pair<std::string, float>>& feeds) {
    const int16_t k = AddFeedbankRecord(name, type);
    FeedBank& record = g::Feedbanks(k);
    record.ResizeFeeds(static_cast<int>(feeds.size()));
    for (int i = 1; i <= record.NumberFeeds; ++i) {
        auto [header, values] = rationtest::LibraryFeed(feeds[size_t(i - 1)].first);
        header.rowID = i;
        values.WeightFed = feeds[size_t(i - 1)].second;
        record.Feeds(i) = header;
        record.Values(i) = values;
    }
    SaveFeedBank(record);
    record.Changed = kNo;
    return k;
}

}  // namespace feedstest
