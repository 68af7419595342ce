// The ration the on-screen tests fill in: feeds of the shipped library found by name, stored with
// their amounts as the ration.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "records/globals.h"
#include "shipped_library_ration.h"
#include "store/feed_library_records.h"

namespace onscreen {

// A copy of a feed of the shipped library by name: a feed of its own, as the program takes one.
inline bool LibraryFeed(const std::string& name, FeedHeader& header, FeedValues& values) {
    for (int k = 2; k <= g::Feedbanks.UBound(); ++k)
        for (int i = 1; i <= g::Feedbanks(k).NumberFeeds; ++i)
            if (g::Feedbanks(k).Feeds(i).Name == name) {
                header = g::Feedbanks(k).Feeds(i);
                header.Identity = NewFeedIdentity();
                values = g::Feedbanks(k).Values(i);
                return true;
            }
    return false;
}

// The record's feeds: those library feeds with their amounts (kg as fed).
inline void Fill(FeedBank& record, const std::vector<std::pair<std::string, float>>& feeds) {
    record.ResizeFeeds(static_cast<int>(feeds.size()));
    for (int i = 1; i <= record.NumberFeeds; ++i) {
        ASSERT_TRUE(LibraryFeed(feeds[size_t(i - 1)].first, record.Feeds(i), record.Values(i)))
            << feeds[size_t(i - 1)].first;
        record.Feeds(i).rowID = i;
        record.Values(i).WeightFed = feeds[size_t(i - 1)].second;
    }
    SaveFeedBank(record);
}

}  // namespace onscreen
