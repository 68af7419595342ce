// Set-up of the feed grid tests: the built dictionary opened as at start-up, its unit labels read,
// metric units, the feed format "0.000", and one feed whose tabs are laid out into a grid as the
// feed window lays out its own.
#pragma once

#include <string>

#include "calc_fixtures.h"
#include "feeds/feed_grid_layout.h"
#include "records/globals.h"
#include "records/keys.h"
#include "store/dictionary.h"
#include "store_test_support.h"

namespace feedstest {

class FeedGridTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        OpenProgramDatabases(KESTROVA_PROGRAM_FOLDER);
        LoadUnitLabels();
        g::Prefs.SetFormatFeeds("0.000");
        g::CurrentSession.Metric = kYes;
    }

    void SetFeed(const fixtures::NamedValues& fields) {
        values = FeedValues{};
        fixtures::Set(values, fields);
    }

    // The header grid (key "header") or the tab of key, as the window builds it.
    Grid& Show(const std::string& key, bool print = false) {
        FeedOnGrid shown{header, values, key, typeNames, print};
        if (key == "header") {
            LayoutFeedGrid(grid, 0, shown);
            ShowFeedHeader(grid, shown);
        } else {
            LayoutFeedGrid(grid, 1, shown);
        }
        return grid;
    }

    FeedHeader header;
    FeedValues values{};
    FeedTypeNames typeNames;
    Grid grid;
};

}  // namespace feedstest
