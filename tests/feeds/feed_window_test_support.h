// Set-up of the feed window's tests: the feedbank and mix window's session (the lactating cow's
// ration of ten library feeds, calculated, the ration window loaded) with the real feed window, the
// check-list window and the command dispatcher, so that OK, Cancel and the close hand the right pane
// back as in the program.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "copy_feed_test_support.h"
#include "saved_feeds.h"
#include "documents/doc_stream.h"
#include "documents/doc_values.h"
#include "documents/feed_rows.h"
#include "feeds/feed_form.h"
#include "feeds/select_form.h"
#include "records/keys.h"
#include "shell/command_dispatcher.h"
#include "shell/command_table.h"
#include "shell/main_form.h"

namespace feedstest {

// The platform's side of a modal show: the test plays the user of the check-list window.
class CheckListScript : public WindowHost {
public:
    void WindowMade(const std::string&, ChildWindow&) override {}
    void ShowWindow(ChildWindow& window, bool modal) override {
        if (modal && User) User(dynamic_cast<SelectForm&>(window));
    }
    void WindowUnloaded(ChildWindow&) override {}
    void ApplyFontToControls(ChildWindow&) override {}
    std::function<void(SelectForm&)> User;
};

class FeedFormTest : public CopyFeedTest {
protected:
    void SetUp() override {
        CopyFeedTest::SetUp();
        g::Forms.SetMakers({{"ration", [] { return std::make_unique<RationForm>(); }},
                            {"tab", [] { return std::make_unique<TablesForm>(); }},
                            {"copyfeed", [] { return std::make_unique<CopyFeedForm>(); }},
                            {"feed", [] { return std::make_unique<FeedForm>(); }},
                            {"Select", [] { return std::make_unique<SelectForm>(); }}});
        InstallCommandDispatcher();
    }
    void TearDown() override {
        g::Forms.Host = nullptr;
        CopyFeedTest::TearDown();
    }

    // The Feed view asked for with that ration feed selected, as the view menu asks for it.
    FeedForm& OpenOnRation(int row) {
        RationGrid().Select(row, 1);
        DoCommand(cmdkey::kFeed, -1);
        FeedForm* feed = Shown();
        EXPECT_NE(feed, nullptr);
        return *feed;
    }
    // The same, then the feedbank and mix window shows Feedbanks(index) and the feed at that row
    // is selected there.
    FeedForm& OpenOnSet(int16_t index, int row) {
        OpenOnRation(1);
        CopyFeedForm& list = Open(index);
        list.vsgCopyFeed.Select(row, 1);
        FeedForm* feed = Shown();
        EXPECT_NE(feed, nullptr);
        return *feed;
    }
    static FeedForm* Shown() { return g::Forms.Find<FeedForm>(winkey::kFeed); }
    // The list window's grid selects only that row.
    static void PickRow(Grid& grid, int row) {
        grid.Select(row, 1);
        for (int r = 1; r < grid.Rows(); ++r) grid.SetIsSelected(r, r == row);
    }

    // File > Remove > Feedbank (menu item 1) or Mix (2), the check-list left waiting for the test
    // with the row of Feedbanks(entry) ticked by a click.
    static SelectForm* RemoveListWithTicked(int item, int16_t entry) {
        g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuRemove", item));
        SelectForm* removal = g::Forms.Find<SelectForm>(winkey::kSelect);
        EXPECT_NE(removal, nullptr);
        if (!removal) return nullptr;
        const int row = entry - g::Feedbanks.LBound();
        removal->vsgSelect.UserMouseDown(MouseLeft, 0, 10, 10, row, 0);
        removal->vsgSelect.UserMouseUp(MouseLeft, 0, 10, 10);
        return removal;
    }

    // The tab of that key shown.
    static void ShowTab(FeedForm& feed, const std::string& key) {
        for (size_t i = 0; i < feed.Tabs.size(); ++i)
            if (feed.Tabs[i].Key == key) feed.TabClick(static_cast<int>(i + 1));
        ASSERT_EQ(feed.CurrentTabKey, key);
    }

    std::string FeedTitle(int message) {
        const TextList<MessageText> list = DictionaryMessages({0, 11});
        return list(message).Title;
    }
    // Column of the ration's feeds as the working database holds them, by position.
    std::vector<float> Stored(const std::string& column, int32_t parent) {
        std::vector<float> values;
        for (const std::string& text :
             storetest::Rows(g::DataFolder + "VKTData.mdb", "SELECT " + column + " FROM tblFeeds WHERE ParentID = " +
                                                                std::to_string(parent) + " ORDER BY rowID"))
            values.push_back(std::stof(text));
        return values;
    }

    // The feeds of a saved file, read back with the program's own row reader: the rows after the
    // line `after` ("[Ration]" in a session's file, the empty line after the version in a mix's).
    static FeedBank SavedFeeds(const std::string& path, const std::string& after, const std::string& type) {
        return fixtures::SavedFeeds(path, after, type);
    }

    CheckListScript host;
};

}  // namespace feedstest
