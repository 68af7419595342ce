// The members by which the shell, the dispatcher and the other windows configure the windows that
// have more than PassCmd: one narrow interface per window, which its form implements and which
// tests fake. The registry answers a loaded window as its interface (g::Forms.Find<TablesWindow>)
// and loads it when asked to (g::Forms.Load<TablesWindow>("tab")).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/keys.h"
#include "shell/child_window.h"
#include "store/select_window.h"

// frmRation, key "ration", left pane: the ration's feeds and amounts.
class RationWindow : public ChildWindow {
public:
    std::string Key() const override { return winkey::kRation; }
    WindowPane Pane() const override { return WindowPane::Left; }
    // The shell names the window after the session saved under a new name.
    virtual void SetCaption(const std::string& caption) = 0;
    // The feed window, while a name is typed in its name cell with the ration in the left pane: the
    // name for the feed at that row (a row beyond the ration's feeds is the new feed that "addnew"
    // adds). A feed inserted at that row before the next "refresh" takes it. Stand-ins take nothing.
    virtual void PassFeedName(int16_t row, const std::string& name) {
        (void)row;
        (void)name;
    }
    // The same name shown in the ration grid's name cell of that row while it is typed.
    virtual void ShowFeedName(int16_t row, const std::string& name) {
        (void)row;
        (void)name;
    }
    // The typing was given up (escaped or refused): the row's name cell shows the ration's name
    // again and the name kept for it is dropped.
    virtual void DropFeedName(int16_t row) { (void)row; }
};

// frmTab, key "tab", right pane: the model constants, the feed dictionaries and the results.
class TablesWindow : public ChildWindow {
public:
    std::string Key() const override { return winkey::kTables; }
    // "constants", "dict" or "reports" ("" is "reports"); the dispatcher sets the tab first.
    virtual void SetPassViewKey(const std::string& view) = 0;
    virtual std::string PassViewKey() const = 0;
    // The tab to show ("" is "znrpt"); the key of the selected report tab while the view is
    // "reports".
    virtual void SetPassTabKey(const std::string& tab) = 0;
    virtual std::string PassTabKey() const = 0;
    // The position in ReportDefs of the report tab shown.
    virtual int16_t PassTabIndx() const = 0;
    // The results view, which only shows what the model worked out.
    bool ShowsResults() const {
        const std::string view = PassViewKey();
        return view.empty() || view == "reports";
    }
};

// frmCopyFeed, key "copyfeed", left pane: the feeds of one feedbank or mix.
class CopyFeedWindow : public ChildWindow {
public:
    std::string Key() const override { return winkey::kCopyFeed; }
    WindowPane Pane() const override { return WindowPane::Left; }
    // The position in Feedbanks of the record shown (0 or less: none); setting it refills the grid.
    virtual void SetPassFBIndx(int16_t index) = 0;
    virtual int16_t PassFBIndx() const = 0;
    // Whether the window would close now: an open edit settled and a mix's shares checked as its
    // closing checks them, with the same boxes, but nothing stored or closed (a mix without feeds
    // that the user lets go goes, with its window). Asked before any other pane changes.
    virtual bool MayClose() { return true; }
};

// frmFeed, key "feed", right pane: one feed's composition.
class FeedWindow : public ChildWindow {
public:
    std::string Key() const override { return winkey::kFeed; }
    // The record whose feeds it shows (0 the ration), set before the feed.
    virtual void SetPassFBIndx(int16_t index) = 0;
    virtual int16_t PassFBIndx() const = 0;
    // The feed's position in that record: loads and shows it.
    virtual void SetPassFeedIndx(int16_t index) = 0;
    virtual int16_t PassFeedIndx() const = 0;
    // The ration window, while a feed's name is typed in the ration grid: the text so far, shown in
    // the window's name cell (row 1, column 0 of its header grid vsgFeed(0)). Stand-ins show nothing.
    virtual void ShowTypedName(const std::string& name) { (void)name; }
};

// frmDialog, key "dialog", right pane: mixing, unmixing, making mixes and the optimiser.
class DialogWindow : public ChildWindow {
public:
    std::string Key() const override { return winkey::kDialog; }
    // "ingmix", "unmix", "makemix" or "znrptopt".
    virtual void SetPassViewKey(const std::string& view) = 0;
    virtual std::string PassViewKey() const = 0;
    // "makemix" redraws the make-mix grid; other words are ignored.
    virtual void SetPassUpdate(const std::string& word) = 0;
    // The positions in Feedbanks of the make-mix view's new mixes, first to last, as they stand
    // now: the view holds them by identity, never by their names. Empty when that view is not
    // shown or one of its mixes has gone.
    virtual std::vector<int16_t> MakeMixIndexes() const = 0;
};

// frmMisc, key "misc", right pane: the farm, environment and management views.
class MiscWindow : public ChildWindow {
public:
    std::string Key() const override { return winkey::kMisc; }
    // "farm", "env" or "mgmt": shows the window with that view.
    virtual void SetPassViewKey(const std::string& view) = 0;
};

// frmPrintDlg, key "printdlg": the print selection.
class PrintDlgWindow : public ChildWindow {
public:
    std::string Key() const override { return winkey::kPrintDlg; }
    WindowPane Pane() const override { return WindowPane::Floating; }
    bool IsFixedDialog() const override { return true; }
    // "preview" or "print".
    virtual void SetPassViewKey(const std::string& view) = 0;
    // The key the window was last given; "" before the first.
    virtual std::string PassViewKey() const = 0;
};

// frmPreview, key "preview": the print and preview engine.
class PreviewWindow : public ChildWindow {
public:
    std::string Key() const override { return winkey::kPreview; }
    WindowPane Pane() const override { return WindowPane::Floating; }
    // "preview", "print", "pagesetup" or "printersetup"; reads "" after a cancelled set-up dialog.
    virtual void SetPassViewKey(const std::string& view) = 0;
    virtual std::string PassViewKey() const = 0;
    // The copies a print job prints.
    virtual void SetPassOptionCopies(int16_t copies) = 0;
    // A print job that goes to a file: the temporary file it is written to, then the target.
    virtual void SetPassOptionTempFile(const std::string& path) = 0;
    virtual void SetPassOptionPrintFile(const std::string& path) = 0;
    // One word of a print job ("Sta...", a section word, "New...", "End"), acted on before it
    // returns.
    virtual void SetPassOptionCommand(const std::string& word) = 0;
};

// ----- Reached by the ingredient clipboard (paste, drop and delete on the sheets).

// The tables window builds the report tab at that position of ReportDefs again from the records
// into its grids (ShowReportInTab): the batch-mix or feeding sheet after its entries changed. The
// tables window's form implements it beside TablesWindow; a tables window without it is sent
// "refresh" instead.
class ReportTabWindow {
public:
    virtual ~ReportTabWindow() = default;
    virtual void ShowReportInTab(int16_t index) = 0;
};

// frmSelect, key "Select", a fixed dialog: the check-list. Shown only through g::Forms.ShowModal,
// which sets its request before its Load.
class CheckListWindow : public ChildWindow {
public:
    std::string Key() const override { return winkey::kSelect; }
    virtual void SetRequest(const CheckListRequest& request) = 0;
};
