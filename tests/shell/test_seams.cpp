// The seams through which the lower layers reach up: one policy for all of them when nothing is
// installed, and the stand-ins that ResetGlobals leaves where "nothing there" is an ordinary state.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "documents/document_windows.h"
#include "documents/feed_update_window.h"
#include "documents/library_sync.h"
#include "model/window_broadcast.h"
#include "platform/print_output.h"
#include "reports/report_framework.h"
#include "shell/command_dispatcher.h"
#include "shell/fonts_colours.h"
#include "shell/help.h"
#include "shell/main_form.h"
#include "shell_test_support.h"
#include "store/ration_upkeep.h"
#include "store/select_window.h"

namespace {

using shelltest::ShellTest;

class Seams : public ShellTest {};

TEST_F(Seams, ReachingASeamWithNothingInstalledIsError91NamingIt) {
    struct Case {
        const char* Name;  // as the error names it
        std::function<void()> Uninstall;
        std::function<void()> Reach;
    };
    FeedBank record;
    const std::vector<Case> cases = {
        {"(Settings)", [] { SetSettings(nullptr); }, [] { Settings().CheckAccess("kestrova3"); }},
        {"(Printers)", [] { SetPrinters(nullptr); }, [] { Printers().DefaultPrinter(); }},
        {"(Fonts)", [] { SetFonts(nullptr); }, [] { Fonts().ResolvedFamily("Arial", 0); }},
        {"(Help)", [] { SetHelp(nullptr); }, [] { Help().CloseWindow("main"); }},
        {"(PrintOutputs)", [] { SetPrintOutputs(nullptr); },
         [] { PrintOutputs().WriteGridBitmap(Grid(), "x"); }},
        {"(Upkeep)", [] { SetUpkeep(nullptr); }, [] { Upkeep().SaveRationResults(); }},
        {"(frmSelect)", [] { SetfrmSelect(nullptr); }, [] { frmSelect().ShowCheckList({}); }},
        {"(Windows)", [] { SetWindows(nullptr); }, [] { BroadcastRefresh("main"); }},
        {"(DocWindows)", [] { SetDocWindows(nullptr); }, [] { DocWindows().LastFolderUsed("ssn"); }},
        {"(frmUpdFeeds)", [] { SetfrmUpdFeeds(nullptr); }, [] { RefuseDocumentNeedingUpdate("2.0.0"); }},
        {"(LibrarySync)", [] { SetLibrarySync(nullptr); },
         [&] { LibrarySync().SyncFeedsWithLibrary(record, 6); }},
        {"(ReportTables)", [] { SetReportTables(nullptr); }, [] { ReportTables(); }},
        {"(DoCommand)", [] { SetCommandDispatcher(nullptr); }, [] { DoCommand("opensession", -1); }},
        {"(MainFormParts)", [] { SetMainFormParts(nullptr); }, [] { g::frmMain.QueryUnload(); }},
        {"(HelpViewsOfWindows)", [] { SetHelpViewsOfWindows(nullptr); }, [] { ShowHelp("dialog", ""); }},
    };
    for (const Case& c : cases) {
        c.Uninstall();
        try {
            c.Reach();
            ADD_FAILURE() << c.Name << " answered with nothing installed";
        } catch (const RunTimeError& error) {
            EXPECT_EQ(error.Number, errObjectNotSet) << c.Name;
            EXPECT_NE(error.Description.find(c.Name), std::string::npos) << error.Description;
        }
    }
    EXPECT_TRUE(ui.Log.empty());
}

TEST_F(Seams, ResetGlobalsLeavesTheStandInsOfAProgramWithoutWindows) {
    // No window loaded: the broadcasts and the documents' questions answer nothing.
    BroadcastRefresh("main");
    Windows().PassCmd("ration", "refresh");
    EXPECT_EQ(DocWindows().LastFolderUsed("ssn"), "");
    EXPECT_FALSE(DocWindows().FindExportWindow("ration").Loaded);
    // No window that can update feeds: an old document is refused with its message.
    EXPECT_FALSE(frmUpdFeeds().CanUpdate());
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_TRUE(RefuseDocumentNeedingUpdate("3.0.0"));
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Title, "Needs Updating");
    // No dispatcher yet: a command says it is not available.
    ui.AnswerMsgBox(ui::AnswerOK);
    DoCommand("opensession", -1);
    ASSERT_EQ(ui.Log.size(), 2u);
    EXPECT_EQ(ui.Log[1].Title, "Not Available Yet");
    // The model's procedures stand behind the store's upkeep.
    EXPECT_NO_THROW(Upkeep());
    // The library synchronisation is the model's.
    EXPECT_NE(dynamic_cast<ModelLibrarySync*>(&LibrarySync()), nullptr);
    // No window for help to ask, and the main window's parts of a program
    // without its dispatcher.
    const HelpViews views = HelpViewsOfWindows().Views();
    EXPECT_EQ(views.DialogView + views.TablesView + views.TablesTab, "");
    EXPECT_EQ(MainFormParts().SettleSession(), SaveAnswer::Saved);
    EXPECT_EQ(MainFormParts().LoadedWindowCount(), 1);
    EXPECT_EQ(ui.Log.size(), 2u);
}

}  // namespace
