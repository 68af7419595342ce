// Records filled from the dictionary database: unit labels, the report catalogue and the
// feed-data tabs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/bounded_array.h"

// The 24 unit texts of one unit system, labels 1 to 24 (row k of tblMeasures is label k).
// Label 1 names the unit system, 2 the energy unit, 9 the mass unit.
struct UnitLabels {
    std::string& operator()(int k) {
        if (k < 1 || k > 24) SubscriptOutOfRange();
        return Labels[static_cast<std::size_t>(k - 1)];
    }
    const std::string& operator()(int k) const {
        if (k < 1 || k > 24) SubscriptOutOfRange();
        return Labels[static_cast<std::size_t>(k - 1)];
    }
    std::string Labels[24];
};

// One report of the results view.
struct ReportDef {
    int16_t show = 0;                               // 0 or 1
    int16_t view = 0;                               // the current view, from 0
    std::string key;                                // the report dispatcher's key, also the tab's key
    std::string tab;                                // the tab's caption
    std::string title;                              // the report's title
    std::vector<std::string> views{std::string()};  // view names from 0; one empty name when none

    // A view number that names one of the views: below 0 gives 0, beyond the last the last.
    int16_t ValidView(int number) const {
        const int last = views.empty() ? 0 : static_cast<int>(views.size()) - 1;
        return static_cast<int16_t>(number < 0 ? 0 : (number > last ? last : number));
    }
};

// One tab of the feed-data tables.
struct FBDataType {
    int16_t tabindx = 0;
    std::string tabkey;
    std::string tab;
};
