// Set-up of the feed-update window's tests: the feedbank and mix window's session (library loaded,
// the lactating cow's ration calculated) with the real feed-update form in the registry, reached
// through the documents' seam as the readers reach it, and a platform host that plays the user while
// the window is shown modal.
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "copy_feed_test_support.h"
#include "documents/feed_update_window.h"
#include "feeds/upd_feeds_form.h"
#include "feeds/upd_feeds_rows.h"
#include "platform/numbers.h"

namespace feedstest {

// The platform's side of a modal show: the test plays the user while the window waits.
class UpdFeedsScript : public WindowHost {
public:
    void WindowMade(const std::string&, ChildWindow&) override {}
    void ShowWindow(ChildWindow& window, bool modal) override {
        ++Shown;
        if (modal && User) User(dynamic_cast<UpdFeedsForm&>(window));
    }
    void WindowUnloaded(ChildWindow&) override {}
    void ApplyFontToControls(ChildWindow&) override {}
    std::function<void(UpdFeedsForm&)> User;
    int Shown = 0;
};

class UpdFeedsTest : public CopyFeedTest {
protected:
    void SetUp() override {
        CopyFeedTest::SetUp();
        g::Forms.SetMakers({{"ration", [] { return std::make_unique<RationForm>(); }},
                            {"tab", [] { return std::make_unique<TablesForm>(); }},
                            {"copyfeed", [] { return std::make_unique<CopyFeedForm>(); }},
                            {"updfeeds", [] { return std::make_unique<UpdFeedsForm>(); }}});
        g::Forms.Host = &host;
    }
    void TearDown() override {
        g::Forms.Host = nullptr;
        CopyFeedTest::TearDown();
    }

    // The window loaded and started on the record without the modal wait, for the test's clicks.
    UpdFeedsForm& Start(FeedBank& record) {
        request_ =
            std::make_unique<FeedUpdateRequest>(FeedUpdateRequest{record.FBType, record.FBIndex, record});
        auto& form = g::Forms.Load<UpdFeedsForm>(winkey::kUpdFeeds);
        form.PassFdbank(*request_);
        return form;
    }
    static UpdFeedsForm* Loaded() { return g::Forms.Find<UpdFeedsForm>(winkey::kUpdFeeds); }

    // A record of the named library feeds, as a reader hands it over (rowID 0, not in any list).
    static FeedBank Record(const std::string& type, const std::vector<std::string>& names) {
        FeedBank record;
        record.FBType = type;
        record.Name = "Old " + type;
        record.ResizeFeeds(static_cast<int>(names.size()));
        for (int i = 1; i <= record.NumberFeeds; ++i) {
            auto [header, values] = rationtest::LibraryFeed(names[size_t(i - 1)]);
            header.rowID = 0;
            record.Feeds(i) = header;
            record.Values(i) = values;
        }
        return record;
    }

    // The keep column as the working values of the current feed stand now (a test that set them).
    static void ShowKeepValues(UpdFeedsForm& form) {
        for (int r = 1; r <= kUpdRows; ++r)
            Compare(form).SetTextMatrix(
                r, UpdFeedsForm::kKeepCol,
                FormatGeneral(UpdRowValue(form.WorkBank.Values(form.CurrentFeed), r)));
    }
    static bool SameValues(const FeedValues& a, const FeedValues& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    }
    static bool SameRecord(const FeedBank& a, const FeedBank& b) {
        if (a.FBType != b.FBType || a.Name != b.Name || a.NumberFeeds != b.NumberFeeds ||
            a.Changed != b.Changed)
            return false;
        for (int i = 1; i <= a.NumberFeeds; ++i)
            if (!(a.Feeds(i) == b.Feeds(i)) || !SameValues(a.Values(i), b.Values(i))) return false;
        return true;
    }
    static Grid& Compare(UpdFeedsForm& form) { return form.vsgUpdFeeds[UpdFeedsForm::kCompare]; }
    static Grid& Header(UpdFeedsForm& form) { return form.vsgUpdFeeds[UpdFeedsForm::kHeader]; }
    static std::string Keep(UpdFeedsForm& form, int row) {
        return Compare(form).TextMatrix(row, UpdFeedsForm::kKeepCol);
    }
    static std::string Message(int n) { return DictionaryMessages({0, 11, 12})(n).Msg; }
    static std::string MessageTitle(int n) { return DictionaryMessages({0, 11, 12})(n).Title; }

    UpdFeedsScript host;

private:
    std::unique_ptr<FeedUpdateRequest> request_;
};

}  // namespace feedstest
