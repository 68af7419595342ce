#include <gtest/gtest.h>

#include <filesystem>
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
        HelpViews views;
        std::string window, page;
    };
    const std::vector<Case> cases = {
        {"tab", "tab", {"", "reports", "batchmix"}, "proc", "batch-mix-sheet.html"},
        {"tab", "tab", {"", "reports", "dietsumm"}, "proc", "diet-summary.html"},
        {"tab", "tab", {"", "reports", "feeding"}, "proc", "feeding-sheet.html"},
        {"tab", "tab", {"", "reports", "znrpt"}, "main", "contents.html"},
        {"tab", "tab", {"", "dict", "batchmix"}, "main", "contents.html"},  // not the results view
        {"dialog", "dialog", {"makemix", "", ""}, "proc", "make-mixes.html"},
        {"dialog", "dialog", {"ingmix", "", ""}, "main", "contents.html"},
        {"dialog", "dialog", {"znrptopt", "", ""}, "main", "contents.html"},
        {"misc", "updfeeds", {}, "proc", "update-feeds.html"},  // misc takes the right pane's key
        {"updfeeds", "", {}, "proc", "update-feeds.html"},
        {"ration", "tab", {}, "main", "contents.html"},
        {"animal", "animal", {}, "main", "contents.html"},
        {"feed", "feed", {}, "main", "contents.html"},
        {"", "", {}, "main", "contents.html"},
    };
    struct GivenViews : WindowViews {
        HelpViews Given;
        HelpViews Views() const override { return Given; }
    } views;
    SetHelpViewsOfWindows(&views);
    for (const Case& c : cases) {
        help.Requests.clear();
        g::frmMain.ChildOnRight = c.rightPane;
        views.Given = c.views;
        ShowHelp(c.key, "");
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
    ShowHelp("makemix", "glossary");
    EXPECT_TRUE(help.Requests.empty());
}

TEST_F(ContextHelp, EveryPageThatHelpOpensIsInstalledBesideTheProgram) {
    for (const int context : {55, 56, 58, 70, 72}) {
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
    EXPECT_EQ(HelpContextOf("Makemix"), 0);
}

TEST_F(ContextHelp, ClosingTheHelpWindowsIsHarmlessBeforeAnyHelpAndClosesAllThreeAfter) {
    CloseHelpWindows();
    EXPECT_TRUE(help.Requests.empty());
    ShowHelp("feeding", "");
    EXPECT_EQ(g::HelpFileProc, g::HelpFileMain + ">proc");
    EXPECT_EQ(g::HelpFileRef, g::HelpFileMain + ">ref");
    help.Requests.clear();
    CloseHelpWindows();
    EXPECT_EQ(help.Requests,
              (std::vector<Request>{{"close", "proc", ""}, {"close", "ref", ""}, {"close", "main", ""}}));
}

}  // namespace
