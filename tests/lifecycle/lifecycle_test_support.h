// Set-up of the session and feed-list tests: a working database over the built dictionary, the
// model library in the program folder, windows that record what they are told, a scripted
// check-list window, and feed lists made and stored in a few lines.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "calc_fixtures.h"
#include "recording_windows.h"
#include "records/globals.h"
#include "records_test_support.h"
#include "store/feed_library_records.h"
#include "store/select_window.h"

namespace lifecycletest {

using fixtures::RecordingWindows;

// The check-list window: keeps what it was set to and, when shown, does what the test scripts in
// place of the user's choice.
class ScriptedSelectWindow : public SelectWindow {
public:
    struct View {
        std::string FBType;
        int16_t FBIndex;
        std::string FeedName;
        int16_t FeedIndex;
        std::string Mode;
        bool operator==(const View&) const = default;
    };
    DialogAnswer ShowCheckList(const CheckListRequest& r) override {
        const char* job = r.Job == CheckListJob::Remove ? "REMOVE"
                          : r.Job == CheckListJob::Save ? "SAVE"
                                                        : "EDIT";
        Views.push_back({r.FBType, r.FBIndex, r.FeedName, r.FeedIndex, job});
        ++Shown;
        if (OnShow) OnShow(Views.back());
        return DialogAnswer::Cancel;
    }
    std::vector<View> Views;
    int Shown = 0;
    std::function<void(const View&)> OnShow;
};

class LifecycleTest : public recordstest::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        g::AppFolder = recordstest::DictionaryFolder();
        g::DataFolder = data;
        SetWindows(&windows);
        SetfrmSelect(&select);
    }
    void TearDown() override {
        SetWindows(nullptr);
        SetfrmSelect(nullptr);
        RecordsTest::TearDown();
    }

    RecordingWindows windows;
    ScriptedSelectWindow select;
};

// A feed as the feed tables hold it: realistic values, an amount and optimiser limits of its own.
inline FeedValues Feed(double kgAsFed, double minAmt = 1, double maxAmt = 30) {
    FeedValues f = fixtures::CornSilage(kgAsFed);
    f.MinAmt = float(minAmt);
    f.MaxAmt = float(maxAmt);
    f.RelationType = 2;
    f.Selected = 1;
    return f;
}

// A feed list of the user's own with the named feeds, each with the values given or Feed(10).
inline FeedBank FeedList(const std::string& type, const std::string& name,
                         const std::vector<std::string>& feeds, const std::vector<FeedValues>& values = {}) {
    FeedBank b;
    b.FBType = type;
    b.Name = name;
    b.Custom = kYes;
    b.Changed = kNo;
    b.FeedChanged = kNo;
    b.LastModified = 45720.5;
    b.NumberFeeds = int32_t(feeds.size());
    if (b.NumberFeeds > 0) {
        b.Feeds.ReDim(b.NumberFeeds);
        b.Values.ReDim(b.NumberFeeds);
    }
    for (int i = 1; i <= b.NumberFeeds; ++i) {
        b.Feeds(i).rowID = i;
        b.Feeds(i).Name = feeds[size_t(i - 1)];
        b.Feeds(i).Changed = kNo;
        b.Values(i) = size_t(i) <= values.size() ? values[size_t(i - 1)] : Feed(10);
    }
    return b;
}

// Appends the list to Feedbanks ("FB", "MX") or IngMixBanks ("IM") with its position as FBIndex,
// stores it, and answers its position.
inline int AddStored(FeedBank b) {
    BoundedArray<FeedBank>& list = b.FBType == "IM" ? g::IngMixBanks : g::Feedbanks;
    const int k = list.UBound() + 1;
    b.FBIndex = int16_t(k);
    list.ReDimPreserve(k);
    list(k) = b;
    SaveFeedBank(list(k));
    return k;
}

}  // namespace lifecycletest
