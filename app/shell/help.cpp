#include "shell/help.h"

#include "model/records/globals.h"
#include "platform/help_viewer.h"
#include "platform/seam.h"
#include "shell/main_form.h"

namespace g {
std::string HelpFileMain;
std::string HelpFileProc;
std::string HelpFileRef;
}  // namespace g

namespace {

Seam<WindowViews> viewsSeam("the views of the windows for help (HelpViewsOfWindows)");

struct HelpContext {
    const char* Key;
    int Context;
    const char* Page;
};

constexpr HelpContext kContexts[] = {
    {"makemix", 58, "make-mixes.html"},    {"batchmix", 55, "batch-mix-sheet.html"},
    {"feeding", 56, "feeding-sheet.html"}, {"dietsumm", 70, "diet-summary.html"},
    {"updfeeds", 72, "update-feeds.html"},
};

// The viewer window of a help entry ("file>window"): the part after ">", or "main" for the file itself.
std::string WindowOf(const std::string& entry) {
    const size_t mark = entry.find('>');
    return mark == std::string::npos ? "main" : entry.substr(mark + 1);
}
std::string FolderOf(const std::string& entry) {
    return entry.substr(0, entry.find('>'));
}

void Show(const std::string& entry, const std::string& page) {
    Help().ShowPage(WindowOf(entry), FolderOf(entry) + "/" + page);
}

std::string ResolveKey(const std::string& key) {
    const HelpViews views = HelpViewsOfWindows().Views();
    if (key == "dialog") return views.DialogView;
    if (key == "misc") return g::frmMain.ChildOnRight;
    if (key == "tab") return views.TablesView == "reports" ? views.TablesTab : g::frmMain.ChildOnRight;
    return key;
}

}  // namespace

WindowViews& HelpViewsOfWindows() {
    return viewsSeam.Installed();
}

void SetHelpViewsOfWindows(WindowViews* views) {
    viewsSeam.Install(views);
}

int HelpContextOf(const std::string& key) {
    for (const HelpContext& c : kContexts)
        if (key == c.Key) return c.Context;
    return 0;
}

std::string HelpPageOf(int context) {
    for (const HelpContext& c : kContexts)
        if (context == c.Context) return c.Page;
    return "contents.html";
}

void ShowHelp(const std::string& viewKey, const std::string& topic) {
    g::HelpFileMain = g::AppFolder + "help";
    g::HelpFileProc = g::HelpFileMain + ">proc";
    g::HelpFileRef = g::HelpFileMain + ">ref";
    if (!topic.empty()) {
        if (topic == "contents" || topic == "index" || topic == "search")
            Show(g::HelpFileMain, topic + ".html");
        return;
    }
    const int context = HelpContextOf(ResolveKey(viewKey));
    if (context != 0)
        Show(g::HelpFileProc, HelpPageOf(context));
    else
        Show(g::HelpFileMain, "contents.html");
}

void CloseHelpWindows() {
    // Before the first request the help entries are empty and no help window can be open.
    for (const std::string* entry : {&g::HelpFileProc, &g::HelpFileRef, &g::HelpFileMain})
        if (!entry->empty()) Help().CloseWindow(WindowOf(*entry));
}

void ResetHelp() {
    g::HelpFileMain.clear();
    g::HelpFileProc.clear();
    g::HelpFileRef.clear();
    static NoWindowViews none;
    SetHelpViewsOfWindows(&none);
}
