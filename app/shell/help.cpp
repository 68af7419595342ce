/*
 * Turns a window key or a topic into a page and the viewer window to show it in. A key is first
 * resolved to the view actually in use, then looked up in one table for its context number, and
 * that number is looked up again for the page. The entries built by ShowHelp carry both the folder
 * and the window name, and CloseHelpWindows later reads the window names back from them.
 */
#include "shell/help.h"

#include "platform/help_viewer.h"
#include "platform/seam.h"
#include "records/globals.h"
#include "shell/main_form.h"

namespace g {
std::string HelpFileMain;
std::string HelpFileProc;
std::string HelpFileRef;
}  // namespace g

namespace {

Seam<WindowViews> viewsSeam("the views of the windows for help (HelpViewsOfWindows)");

// One row serves both lookups, key to number and number to page. Each number has to be unique,
// since the first match wins, and none may be 0, which means no page.
struct HelpContext {
    const char* Key;
    int Context;
    const char* Page;
};

// The windows and views with a page of their own; each report tab of the results view has its page.
constexpr HelpContext kContexts[] = {
    {"makemix", 58, "make-mixes.html"},
    {"batchmix", 55, "batch-mix-sheet.html"},
    {"feeding", 56, "feeding-sheet.html"},
    {"dietsumm", 70, "diet-summary.html"},
    {"updfeeds", 72, "update-feeds.html"},
    {"reports", 101, "results-view.html"},
    {"znrpt", 102, "model-summary.html"},
    {"aa", 103, "amino-acids.html"},
    {"mv", 104, "minerals-vitamins.html"},
    {"mep", 105, "energy-protein.html"},
    {"pe", 106, "feed-energy.html"},
    {"protpools", 107, "protein-pools.html"},
    {"carbpools", 108, "carbohydrate-pools.html"},
    {"carbferm", 109, "fermentation.html"},
    {"bacteval", 110, "bacteria.html"},
    {"kp", 111, "passage-rates.html"},
    {"fa", 112, "fatty-acids.html"},
    {"pn", 113, "nitrogen-phosphorus.html"},
    {"dict", 114, "feed-tables.html"},
    {"constants", 115, "constants-view.html"},
    {"copyfeed", 116, "feedbank-mix-window.html"},
    {"Select", 117, "check-list-window.html"},
    {"ration", 118, "ration-window.html"},
    {"animal", 119, "animal-window.html"},
    {"misc", 120, "farm-window.html"},
    {"feed", 121, "feed-window.html"},
    {"znrptopt", 122, "optimiser.html"},
    {"Pref", 123, "preferences.html"},
};

// The viewer window of a help entry ("file>window"): the part after ">", or "main" for the file itself.
std::string WindowOf(const std::string& entry) {
    const size_t mark = entry.find('>');
    return mark == std::string::npos ? "main" : entry.substr(mark + 1);
}
// Without a ">" find answers npos, and substr then keeps the whole entry.
std::string FolderOf(const std::string& entry) {
    return entry.substr(0, entry.find('>'));
}

// The entry "help>proc" with "ration-window.html" asks the window "proc" for
// "help/ration-window.html"; the entry "help" alone asks the window "main".
void Show(const std::string& entry, const std::string& page) {
    Help().ShowPage(WindowOf(entry), FolderOf(entry) + "/" + page);
}

std::string ResolveKey(const std::string& key) {
    const HelpViews views = HelpViewsOfWindows().Views();
    // With no dialog loaded this is "", which has no context number, so the contents page opens.
    if (key == "dialog") return views.DialogView;
    if (key == "misc") return g::frmMain.ChildOnRight;
    if (key == "tab") {
        // The results view opens the page of the report in use; the other views their own.
        if (views.TablesView == "reports") return views.TablesTab.empty() ? views.TablesView : views.TablesTab;
        // Without a tables view the key held in ChildOnRight is used instead.
        return views.TablesView.empty() ? g::frmMain.ChildOnRight : views.TablesView;
    }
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
    // The entries are set before the topic is checked, so even an unknown topic leaves them filled
    // and CloseHelpWindows acting on them. "help" is appended directly, so AppFolder has to end
    // with a path separator.
    g::HelpFileMain = g::AppFolder + "help";
    g::HelpFileProc = g::HelpFileMain + ">proc";
    g::HelpFileRef = g::HelpFileMain + ">ref";
    if (!topic.empty()) {
        if (topic == "contents" || topic == "index" || topic == "search")
            Show(g::HelpFileMain, topic + ".html");
        return;
    }
    // For the key "ration" this gives 118, and HelpPageOf(118) gives "ration-window.html".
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
    // Static because the seam is handed its address, which has to stay valid after this function
    // returns.
    static NoWindowViews none;
    SetHelpViewsOfWindows(&none);
}
