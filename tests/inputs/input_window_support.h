// Set-up shared by the input windows' tests: a working database over the built dictionary with the
// model library in the program folder, a new session from the template, and rations of given feeds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "records/globals.h"
#include "shell/command_dispatcher.h"
#include "shell/main_form.h"
#include "store/databases.h"
#include "store/dictionary.h"
#include "store/session_lifecycle.h"
#include "store_test_support.h"

namespace inputtest {

// The feeds in the ration, in that order, each numbered and named by its position.
inline void PutFeeds(FeedBank& ration, const std::vector<FeedValues>& feeds) {
    ration.FBType = "RA";
    ration.Name = "Ration";
    ration.ResizeFeeds(int(feeds.size()));
    for (int i = 1; i <= ration.NumberFeeds; ++i) {
        ration.Feeds(i).rowID = i;
        ration.Feeds(i).Name = "Feed " + std::to_string(i);
        ration.Values(i) = feeds[std::size_t(i - 1)];
    }
}

// A ration record of its own holding the feeds.
inline FeedBank Ration(const std::vector<FeedValues>& feeds) {
    FeedBank ration;
    PutFeeds(ration, feeds);
    return ration;
}

// The main window's view as a test sees it: the pop-up menus shown, with their places; nothing else.
struct RecordingMainView : MainView {
    void SizeToScreenAndMaximise() override {}
    void FormChanged() override {}
    void FormGone() override {}
    void EndProgram() override {}
    void PopUpMenu(MenuItem& menu, int x, int y) override { Shown.push_back({menu.Name, x, y}); }
    void PrintWindowImage(ChildWindow&) override {}
    bool OpenWebPage(const std::string&) override { return true; }
    void RequestClose() override {}
    struct PopUp {
        std::string Name;
        int X, Y;
    };
    std::vector<PopUp> Shown;
};

// The store tests' fresh globals and temporary folder, with the databases opened as the program
// opens them: the built dictionary and model library beside the program, the working database in
// the test's own data folder.
class InputWindowTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        g::AppFolder = KESTROVA_PROGRAM_FOLDER;
        g::DataFolder = folder + "data/";
        OpenDatabases(g::AppFolder, g::DataFolder);
    }

    // A new session from the template in metric units, not changed yet, with the unit labels read
    // and the commands the window sends going to the test's dispatcher.
    void StartSession(int16_t sessionIsNew, CommandDispatcher& dispatcher) {
        LoadUnitLabels();
        NewSession();
        g::CurrentSession.Metric = kYes;
        g::CurrentSession.SessionIsNew = sessionIsNew;
        g::CurrentSession.SessionChanged = kNo;
        SetCommandDispatcher(&dispatcher);
    }
};

}  // namespace inputtest
