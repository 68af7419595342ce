// Set-up of the feedbank and mix window's tests: the tables window's session (the lactating cow's
// ration of library feeds, calculated) with the real ration, tables and feedbank-and-mix forms in
// the registry, a feed window that records where it was pointed, and feedbanks and mixes of the
// user's own made of library feeds.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "feeds/copy_feed_form.h"
#include "model/feed_lists.h"
#include "platform/text.h"
#include "records/keys.h"
#include "tables_test_support.h"
#include "user_records.h"

namespace feedstest {

class CopyFeedTest : public tablestest::TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        g::Forms.SetMakers({{"ration", [] { return std::make_unique<RationForm>(); }},
                            {"tab", [] { return std::make_unique<TablesForm>(); }},
                            {"copyfeed", [] { return std::make_unique<CopyFeedForm>(); }},
                            {"feed", [] { return std::make_unique<rationtest::RecordingFeedWindow>(); }}});
        g::Prefs.SetFormatFeeds("0.000");
        g::Forms.Show(g::Forms.Load("ration"));
        g::CurrentSession.SessionChanged = kNo;
    }

    int16_t AddRecord(const std::string& type, const std::string& name,
                      const std::vector<std::pair<std::string, float>>& feeds) {
        return AddUserRecord(type, name, feeds);
    }
    // n feeds of limestone named "Feed 1" to "Feed n".
    int16_t NumberedFeedbank(int n) {
        const int16_t k = AddRecord("FB", "Numbered", std::vector<std::pair<std::string, float>>(size_t(n), {"Limestone", 0}));
        for (int i = 1; i <= n; ++i) g::Feedbanks(k).Feeds(i).Name = "Feed " + std::to_string(i);
        return k;
    }

    // The window as the dispatcher opens it: loaded, told the record, shown.
    CopyFeedForm& Open(int16_t index) {
        auto& window = g::Forms.Load<CopyFeedForm>(winkey::kCopyFeed);
        window.SetPassFBIndx(index);
        g::Forms.Show(window);
        return window;
    }
    static CopyFeedForm* Shown() { return g::Forms.Find<CopyFeedForm>(winkey::kCopyFeed); }
    Grid& RationGrid() { return g::Forms.Find<RationForm>("ration")->vsgRation[0]; }

    // The user types over a cell and presses Enter: true when the edit closed.
    static bool Type(Grid& grid, int row, int col, const std::string& text) {
        grid.Select(row, col);
        if (!grid.EditCell(row, col, &text)) return false;
        return grid.CommitEdit();
    }
    static void Key(Grid& grid, int keyCode) {
        grid.UserKeyDown(keyCode, 0);
        grid.UserKeyUp(keyCode, 0);
    }

    static std::vector<std::string> Names(const FeedBank& record) {
        std::vector<std::string> names;
        for (int i = 1; i <= record.NumberFeeds; ++i) names.push_back(record.Feeds(i).Name);
        return names;
    }
    static std::vector<int> RowIDs(const FeedBank& record) {
        std::vector<int> ids;
        for (int i = 1; i <= record.NumberFeeds; ++i) ids.push_back(record.Feeds(i).rowID);
        return ids;
    }
    static std::vector<std::string> Column(const Grid& grid, int col, int first, int last) {
        std::vector<std::string> texts;
        for (int r = first; r <= last; ++r) texts.push_back(grid.TextMatrix(r, col));
        return texts;
    }
    // The names of a record's feeds as the working database holds them, by position.
    std::vector<std::string> StoredNames(int32_t id) {
        return storetest::Rows(g::DataFolder + "VKTData.mdb",
                               "SELECT Name FROM tblFeeds WHERE ParentID = " + std::to_string(id) + " ORDER BY rowID");
    }
    // The titles of the boxes shown so far, and forgotten.
    std::vector<std::string> TakeTitles() {
        std::vector<std::string> titles;
        for (const auto& asked : ui.Log) titles.push_back(asked.Title);
        ui.Log.clear();
        return titles;
    }
    std::string Title(int message) {
        const TextList<MessageText> list = DictionaryMessages({0, 7});
        return list(message).Title;
    }
    std::string Prompt(int message) {
        const TextList<MessageText> list = DictionaryMessages({0, 7});
        return list(message).Msg;
    }
};

}  // namespace feedstest
