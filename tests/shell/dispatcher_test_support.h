// Set-up of the dispatcher and session-closing tests: the real dispatcher installed; fake windows
// of every pane that log the words, views and unloads they are told, and a host that logs each
// window shown; the check-list window scripted; and, for the tables of preludes, stand-ins of the
// store, the documents and the clipboard that log each call in the same log, so one list shows the
// order of everything a command did.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fake_windows.h"
#include "records/globals.h"
#include "shell/command_operations.h"
#include "shell/command_table.h"
#include "shell/ingredient_clipboard.h"
#include "shell/main_form.h"
#include "shell_test_support.h"
#include "store/select_window.h"

namespace dispatchtest {

using shelltest::FakeOf;
using shelltest::FakeSettings;
using shelltest::WindowLog;

// Logs each window the registry shows.
class LoggingHost : public WindowHost {
public:
    explicit LoggingHost(WindowLog* log) : log_(log) {}
    void WindowMade(const std::string&, ChildWindow&) override {}
    void ShowWindow(ChildWindow& window, bool modal) override {
        log_->push_back("show " + window.Key() + (modal ? " modal" : ""));
    }
    void WindowUnloaded(ChildWindow&) override {}
    void ApplyFontToControls(ChildWindow&) override {}

private:
    WindowLog* log_;
};

// The feedbank and mix window: its grid's Tag is the record it shows; unloading hands the left
// pane back to the ration.
class CopyFeed : public shelltest::FakeCopyFeed {
public:
    using FakeCopyFeed::FakeCopyFeed;
    void SetPassFBIndx(int16_t index) override {
        FakeCopyFeed::SetPassFBIndx(index);
        grid.SetTag(std::to_string(index));
    }
    void Unload() override {
        FakeCopyFeed::Unload();
        g::frmMain.ChildOnLeft = "ration";
    }
};

class Misc : public FakeOf<MiscWindow> {
public:
    explicit Misc(WindowLog* log)
        : FakeOf({"misc", WindowPane::Right, true, false, true, false}, log), log_(log) {}
    void SetPassViewKey(const std::string& view) override { log_->push_back("misc view " + view); }

private:
    WindowLog* log_;
};

class Feed : public FakeOf<FeedWindow> {
public:
    explicit Feed(WindowLog* log)
        : FakeOf({"feed", WindowPane::Right, true, false, true, false}, log), log_(log) {}
    void SetPassFBIndx(int16_t index) override {
        record_ = index;
        log_->push_back("feed record " + std::to_string(index));
    }
    int16_t PassFBIndx() const override { return record_; }
    void SetPassFeedIndx(int16_t index) override {
        feed_ = index;
        log_->push_back("feed row " + std::to_string(index));
    }
    int16_t PassFeedIndx() const override { return feed_; }

private:
    WindowLog* log_;
    int16_t record_ = 0;
    int16_t feed_ = 0;
};

class PrintDlg : public FakeOf<PrintDlgWindow> {
public:
    explicit PrintDlg(WindowLog* log)
        : FakeOf({"printdlg", WindowPane::Floating, true, true, false, false}, log), log_(log) {}
    void SetPassViewKey(const std::string& view) override {
        view_ = view;
        log_->push_back("printdlg view " + view);
    }
    std::string PassViewKey() const override { return view_; }

private:
    WindowLog* log_;
    std::string view_;
};

// Makers of the fake windows by name, each remembering the last window it made.
struct Makers : shelltest::FakeMakers {
    using FakeMakers::FakeMakers;
    WindowMakers Table(const std::vector<std::string>& names) {
        WindowMakers table = FakeMakers::Table(names);
        const auto replace = [&](const std::string& name, auto make) {
            if (!table.count(name)) return;
            table[name] = [this, name, make]() -> std::unique_ptr<ChildWindow> {
                std::unique_ptr<ChildWindow> window = make();
                made[name] = window.get();
                ++makes[name];
                return window;
            };
        };
        replace("copyfeed", [this] { return std::make_unique<CopyFeed>(log); });
        replace("misc", [this] { return std::make_unique<Misc>(log); });
        replace("feed", [this] { return std::make_unique<Feed>(log); });
        replace("printdlg", [this] { return std::make_unique<PrintDlg>(log); });
        return table;
    }
};

// The check-list window: logs each list it is asked for and, as it is shown, answers what the test
// gives in place of the user.
class ScriptedSelect : public SelectWindow {
public:
    explicit ScriptedSelect(WindowLog* log) : log_(log) {}
    DialogAnswer ShowCheckList(const CheckListRequest& request) override {
        const char* job = request.Job == CheckListJob::Remove ? "REMOVE"
                          : request.Job == CheckListJob::Save ? "SAVE"
                                                              : "EDIT";
        log_->push_back(std::string("check-list ") + job + " " + request.FBType + " " +
                        std::to_string(request.FBIndex) + " '" + request.FeedName + "' " +
                        std::to_string(request.FeedIndex));
        log_->push_back("check-list shown");
        const bool cancel = !Cancels.empty() && Cancels.front();
        if (!Cancels.empty()) Cancels.pop_front();
        return cancel ? DialogAnswer::Cancel : DialogAnswer::OK;
    }
    // The user's answers to the lists shown next, in order: true cancels; none left confirms.
    std::deque<bool> Cancels;

private:
    WindowLog* log_;
};

inline const std::vector<std::string> kAllWindows = {"ration", "tab",    "copyfeed", "animal",  "misc",
                                                     "feed",   "dialog", "splash",   "printdlg"};

class DispatcherTest : public shelltest::ShellTest {
public:
    void SetUp() override {
        ShellTest::SetUp();
        SetCommandDispatcher(&dispatcher);
        SetfrmSelect(&select);
        g::Forms.Host = &host;
        UseWindows(kAllWindows);
    }
    void TearDown() override {
        SetfrmSelect(nullptr);
        ShellTest::TearDown();
    }

    // The registry can make these windows, and no others.
    void UseWindows(const std::vector<std::string>& names) { g::Forms.SetMakers(makers.Table(names)); }

    // The command layer's messages as "message n", titled "title n", so a box names its number.
    static void NumberedMessages() {
        for (int i = 0; i <= 35; ++i) {
            g::FormMessages(i) = "message " + std::to_string(i);
            g::FormTitles(i) = "title " + std::to_string(i);
        }
    }

    // An open session as a session command leaves it: the ration on the left, the results on the
    // right, the tables window active.
    void OpenSessionWindows() {
        g::Forms.Load("ration");
        g::Forms.Show("tab");
        log.clear();
    }

    template <class T = shelltest::FakeWindow>
    T& Window(const std::string& name) {
        return makers.Made<T>(name);
    }

    // The message boxes shown (no file dialogs).
    std::vector<std::string> MessageBoxes() const {
        std::vector<std::string> boxes;
        for (const auto& asked : ui.Log)
            if (asked.Kind == "msgbox") boxes.push_back(asked.Prompt);
        return boxes;
    }

    // The boxes shown, as "prompt (title)".
    std::vector<std::string> BoxesWithTitles() const {
        std::vector<std::string> boxes;
        for (const auto& asked : ui.Log) boxes.push_back(asked.Prompt + " (" + asked.Title + ")");
        return boxes;
    }

    static FeedBank Record(const std::string& type, const std::string& name, int feeds, int32_t id = 0,
                           int32_t parent = 0, int16_t changed = kNo) {
        FeedBank bank;
        bank.FBType = type;
        bank.Name = name;
        bank.ID = id;
        bank.ParentID = parent;
        bank.Changed = changed;
        bank.Custom = kYes;
        bank.ResizeFeeds(feeds);
        return bank;
    }

    // Stand-ins of the store, the documents and the clipboard, logging into the window log.
    void FakeOperations() {
        CommandOperations& ops = Operations();
        ops.NewSession = [this] { log.push_back("new session records"); };
        ops.InitSessionRation = [this] { log.push_back("empty ration"); };
        ops.SaveSessionToDatabase = [this] { log.push_back("store session"); };
        ops.DoCalc = [this](FeedBank& record) {
            log.push_back("calculate " +
                          (&record == &g::RationBank ? std::string("the ration") : record.Name));
        };
        ops.AddFeedbankRecord = [this](const std::string& name, const std::string& type) {
            log.push_back("add " + type + " " + name);
            return static_cast<int16_t>(g::Feedbanks.Add(Record(type, name, 0)));
        };
        ops.RemoveFeedbank = [this](int16_t index) {
            log.push_back("remove " + g::Feedbanks(index).Name);
            RemoveAt(g::Feedbanks, index);
        };
        ops.RemoveIngredientMix = [this](int16_t index) {
            log.push_back("remove ingredient mix " + g::IngMixBanks(index).Name);
            RemoveAt(g::IngMixBanks, index);
        };
        ops.DeleteFeedBankRecords = [this](int32_t id) {
            log.push_back("delete rows of " + std::to_string(id));
        };
        ops.DeleteSessionRecords = [this] { log.push_back("delete session rows"); };
        ops.ClearBatchSheets = [this] { log.push_back("clear sheets"); };
        ops.OpenOrNewDocument = [this](const std::string& type, int16_t mode, double&, int16_t pathWanted) {
            log.push_back("name " + type + " " + std::to_string(mode) + " " + std::to_string(pathWanted));
            return documentNames[type];
        };
        ops.OpenRecentSession = [this](const std::string& path, double&) {
            log.push_back("open recent " + path);
            return documentNames["ssn"];
        };
        ops.ReadSessionFile = [this](double) {
            log.push_back("read session");
            return readResult;
        };
        ops.SaveSessionAs = [this] {
            log.push_back("save session as");
            return saveResult;
        };
        ops.OpenFeedbankOrMixFile = [this](const std::string& path, const std::string& type, double) {
            log.push_back("read " + type + " " + path);
            if (readResult == 1) g::Feedbanks.Add(Record(type == "fdb" ? "FB" : "MX", path, 2));
            return readResult;
        };
        ops.SaveFeedbankOrMixAs = [this](int16_t index) {
            log.push_back("save as " + g::Feedbanks(index).Name);
            return saveResult;
        };
        ops.ExportGrid = [this](const std::string& key, const Grid& grid) {
            log.push_back("export " + key + " grid " + grid.Tag());
        };
        ops.CopyIngredientsToClipboard = [this](Grid& grid, const std::string& key) {
            log.push_back("copy from " + key + " grid " + grid.Tag());
            g::DragBuffer = key.substr(0, 1) + grid.Tag() + "\t1";
        };
        ops.PasteIngredients = [this](const std::string& key, const std::string& mode) {
            log.push_back(mode + " into " + key);
            return pasteResult;
        };
        ops.DeleteSelectedIngredients = [this](const std::string& tag, const std::string& key,
                                               const std::string& mode) {
            log.push_back("delete rows of grid " + tag + " in " + key + " '" + mode + "'");
        };
    }

    static void RemoveAt(BoundedArray<FeedBank>& list, int index) {
        for (int k = index; k < list.UBound(); ++k) list(k) = list(k + 1);
        list.ReDimPreserve(list.UBound() - 1);
    }

    WindowLog log;
    Makers makers{&log};
    LoggingHost host{&log};
    ScriptedSelect select{&log};
    KestrovaDispatcher dispatcher;

    // What the fake documents answer: the name the dialog gives by document type ("" a cancel).
    std::map<std::string, std::string> documentNames = {{"ssn", "New Session"}};
    int16_t readResult = 1;
    SaveAnswer saveResult = SaveAnswer::Saved;
    int16_t pasteResult = 1;
};

}  // namespace dispatchtest
