/*
 * Checks which help page opens for a window or a topic, and that the pages exist and are linked. A
 * window key leads to a context number, the number to a page file, and the page to a request that
 * a recording viewer keeps instead of opening a window. For some windows the key is not enough, so
 * the view they show or the key of the right pane decides. Tests of the pages read the installed
 * files in the help folder, so they need that folder beside the program.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shell/help.h"
#include "shell/main_form.h"
#include "shell_test_support.h"

namespace {

using shelltest::ShellTest;
using Request = RecordingHelpViewer::Request;

class ContextHelp : public ShellTest {
protected:
    std::string Page(const std::string& name) const { return g::AppFolder + "help/" + name; }
};

TEST_F(ContextHelp, AWindowKeyOpensItsOwnPageOrTheContents) {
    struct Case {
        std::string key, rightPane;
        // Three keys of what is on view: in these cases the first is set for a dialog, the second
        // for the view in the tab window and the third for the report within it.
        HelpViews views;
        std::string window, page;
    };
    const std::vector<Case> cases = {
        {"tab", "tab", {"", "reports", "batchmix"}, "proc", "batch-mix-sheet.html"},
        {"tab", "tab", {"", "reports", "dietsumm"}, "proc", "diet-summary.html"},
        {"tab", "tab", {"", "reports", "feeding"}, "proc", "feeding-sheet.html"},
        {"tab", "tab", {"", "reports", "znrpt"}, "proc", "model-summary.html"},
        {"tab", "tab", {"", "reports", "pn"}, "proc", "nitrogen-phosphorus.html"},
        {"tab", "tab", {"", "reports", ""}, "proc", "results-view.html"},
        {"tab", "tab", {"", "dict", "batchmix"}, "proc", "feed-tables.html"},  // not the results view
        {"tab", "tab", {"", "constants", "aaeff"}, "proc", "constants-view.html"},
        {"copyfeed", "tab", {}, "proc", "feedbank-mix-window.html"},
        {"Select", "tab", {}, "proc", "check-list-window.html"},
        {"dialog", "dialog", {"makemix", "", ""}, "proc", "make-mixes.html"},
        {"dialog", "dialog", {"ingmix", "", ""}, "main", "contents.html"},
        {"dialog", "dialog", {"znrptopt", "", ""}, "proc", "optimiser.html"},
        {"misc", "updfeeds", {}, "proc", "update-feeds.html"},  // misc takes the right pane's key
        {"misc", "misc", {}, "proc", "farm-window.html"},       // the farm, environment and management
        {"updfeeds", "", {}, "proc", "update-feeds.html"},
        {"ration", "tab", {}, "proc", "ration-window.html"},
        {"animal", "animal", {}, "proc", "animal-window.html"},
        {"feed", "feed", {}, "proc", "feed-window.html"},
        {"Pref", "tab", {}, "proc", "preferences.html"},
        {"about", "tab", {}, "main", "contents.html"},
        {"", "", {}, "main", "contents.html"},
    };
    // Stands in for the open windows and returns the views of the current case.
    struct GivenViews : WindowViews {
        HelpViews Given;
        HelpViews Views() const override { return Given; }
    } views;
    SetHelpViewsOfWindows(&views);
    for (const Case& c : cases) {
        help.Requests.clear();
        // The right pane matters for the key "misc": with "updfeeds" there the page on updating
        // feeds opens, with "misc" the farm page.
        g::frmMain.ChildOnRight = c.rightPane;
        views.Given = c.views;
        ShowHelp(c.key, "");
        // The whole list is compared, so a second request would fail the case as well as a wrong
        // page.
        EXPECT_EQ(help.Requests, (std::vector<Request>{{"show", c.window, Page(c.page)}}))
            << c.key << " " << c.page;
    }
}

TEST_F(ContextHelp, ATopicOpensItsPageWhateverTheWindow) {
    for (const std::string topic : {"contents", "index", "search"}) {
        for (const std::string key : {"", "tab", "makemix"}) {
            help.Requests.clear();
            ShowHelp(key, topic);
            EXPECT_EQ(help.Requests, (std::vector<Request>{{"show", "main", Page(topic + ".html")}}))
                << topic;
        }
    }
    help.Requests.clear();
    // An unknown topic opens nothing. It does not fall back to the page of the window, although
    // "makemix" has one.
    ShowHelp("makemix", "glossary");
    EXPECT_TRUE(help.Requests.empty());
}

TEST_F(ContextHelp, EveryPageThatHelpOpensIsInstalledBesideTheProgram) {
    for (const int context : {55,  56,  58,  70,  72,  101, 102, 103, 104, 105, 106, 107, 108, 109,
                              110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123}) {
        // A number that led to the contents would pass the file check below, because that page
        // exists too, so it is ruled out first.
        EXPECT_NE(HelpPageOf(context), "contents.html") << context;
        EXPECT_TRUE(std::filesystem::is_regular_file(Page(HelpPageOf(context)))) << HelpPageOf(context);
    }
    for (const char* page : {"contents.html", "index.html", "search.html"})
        EXPECT_TRUE(std::filesystem::is_regular_file(Page(page))) << page;
    EXPECT_EQ(HelpContextOf("makemix"), 58);
    EXPECT_EQ(HelpContextOf("batchmix"), 55);
    EXPECT_EQ(HelpContextOf("feeding"), 56);
    EXPECT_EQ(HelpContextOf("dietsumm"), 70);
    EXPECT_EQ(HelpContextOf("updfeeds"), 72);
    // Keys are matched with regard to case, and 0 means that a key has no page of its own.
    EXPECT_EQ(HelpContextOf("Makemix"), 0);
}

// Every report tab of the results view and every view and window with a page opens a page of its
// own, which the contents and the index both link to.
TEST_F(ContextHelp, EveryReportAndViewHasItsPageLinkedFromTheContentsAndTheIndex) {
    // A file that cannot be opened reads as an empty text, so the link searches below fail instead
    // of passing by accident.
    const auto read = [this](const std::string& name) {
        std::ifstream file(Page(name));
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    const std::string contents = read("contents.html"), index = read("index.html");
    for (const char* key :
         {"reports",  "znrpt",    "aa",      "mv",       "mep",  "pe",   "dietsumm", "protpools", "carbpools",
          "carbferm", "bacteval", "feeding", "batchmix", "kp",   "fa",   "pn",       "dict",      "constants",
          "copyfeed", "Select",   "ration",  "animal",   "misc", "feed", "znrptopt", "Pref"}) {
        SCOPED_TRACE(key);
        const int context = HelpContextOf(key);
        // This ends the test, because without a context number there is no page to look for.
        ASSERT_NE(context, 0);
        const std::string page = HelpPageOf(context);
        EXPECT_TRUE(std::filesystem::is_regular_file(Page(page))) << page;
        // The search includes both quotation marks, so a link to a page whose name merely contains
        // this one does not count.
        EXPECT_NE(contents.find("href=\"" + page + "\""), std::string::npos) << page;
        EXPECT_NE(index.find("href=\"" + page + "\""), std::string::npos) << page;
    }
}

// Closing must do nothing until help has been used. After that it closes all three windows,
// although just one page was shown.
TEST_F(ContextHelp, ClosingTheHelpWindowsIsHarmlessBeforeAnyHelpAndClosesAllThreeAfter) {
    CloseHelpWindows();
    EXPECT_TRUE(help.Requests.empty());
    ShowHelp("feeding", "");
    // Showing a page also fills in the names of the two secondary windows, each the main help
    // file's name with ">proc" or ">ref" added.
    EXPECT_EQ(g::HelpFileProc, g::HelpFileMain + ">proc");
    EXPECT_EQ(g::HelpFileRef, g::HelpFileMain + ">ref");
    help.Requests.clear();
    CloseHelpWindows();
    // The order counts in this comparison: the two secondary windows close first and the main one
    // last.
    EXPECT_EQ(help.Requests,
              (std::vector<Request>{{"close", "proc", ""}, {"close", "ref", ""}, {"close", "main", ""}}));
}

}  // namespace
