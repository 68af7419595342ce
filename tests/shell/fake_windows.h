// Stand-ins for the windows that later parts of the program bring: each logs the words it gets as
// "key word", and can be told to refuse its unload check or to run something when a word comes.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/main_form.h"
#include "shell/window_members.h"
#include "shell/window_registry.h"

namespace shelltest {

using WindowLog = std::vector<std::string>;

// How a fake window behaves; the same settings serve every interface it fakes.
struct FakeSettings {
    std::string key;
    WindowPane pane = WindowPane::Right;
    bool hasPassCmd = true;
    bool fixedDialog = false;
    // Its Load sets frmMain.ChildOnLeft / ChildOnRight to its key (the pane windows do).
    bool setsPaneKey = false;
    // Its Unload clears that key again ("tab", "dialog"); the others leave it.
    bool clearsPaneKey = false;
};

template <class Base>
class FakeOf : public Base {
public:
    FakeOf(FakeSettings settings, WindowLog* log) : s_(std::move(settings)), log_(log) {}

    std::string Key() const override { return s_.key; }
    WindowPane Pane() const override { return s_.pane; }
    bool HasPassCmd() const override { return s_.hasPassCmd; }
    bool IsFixedDialog() const override { return s_.fixedDialog; }
    Grid* MainGrid() override { return &grid; }
    void PassCmd(const std::string& word) override {
        log_->push_back(s_.key + " " + word);
        if (const auto action = OnWord.find(word); action != OnWord.end()) action->second();
    }
    void Load() override {
        if (OnLoad) OnLoad();
        if (FailLoad) throw RunTimeError(errFileNotFound, "the window's texts are missing");
        if (s_.setsPaneKey) PaneKey() = s_.key;
    }
    UnloadAnswer QueryUnload(CloseReason reason) override {
        log_->push_back(s_.key + " asked" + (reason == CloseReason::CloseBox ? " by its close box" : ""));
        if (OnQueryUnload) OnQueryUnload();
        return RefuseUnload ? UnloadAnswer::Stay : UnloadAnswer::Close;
    }
    void Unload() override {
        log_->push_back(s_.key + " unloaded");
        if (s_.clearsPaneKey) PaneKey() = "";
    }

    std::string& PaneKey() {
        return s_.pane == WindowPane::Left ? g::frmMain.ChildOnLeft : g::frmMain.ChildOnRight;
    }

    Grid grid;
    bool RefuseUnload = false;
    bool FailLoad = false;
    std::function<void()> OnLoad;
    std::function<void()> OnQueryUnload;
    std::map<std::string, std::function<void()>> OnWord;

private:
    FakeSettings s_;
    WindowLog* log_;
};

using FakeWindow = FakeOf<ChildWindow>;

// The tables window with its view and tab members.
class FakeTables : public FakeOf<TablesWindow> {
public:
    explicit FakeTables(WindowLog* log) : FakeOf({"tab", WindowPane::Right, true, false, true, true}, log) {}
    void SetPassViewKey(const std::string& view) override { View = view.empty() ? "reports" : view; }
    std::string PassViewKey() const override { return View; }
    void SetPassTabKey(const std::string& tab) override { Tab = tab.empty() ? "znrpt" : tab; }
    std::string PassTabKey() const override { return Tab; }
    int16_t PassTabIndx() const override { return 0; }
    std::string View = "reports", Tab = "znrpt";
};

class FakeCopyFeed : public FakeOf<CopyFeedWindow> {
public:
    explicit FakeCopyFeed(WindowLog* log)
        : FakeOf({"copyfeed", WindowPane::Left, true, false, true, false}, log) {}
    void SetPassFBIndx(int16_t index) override { Index = index; }
    int16_t PassFBIndx() const override { return Index; }
    int16_t Index = 0;
};

class FakeDialog : public FakeOf<DialogWindow> {
public:
    explicit FakeDialog(WindowLog* log)
        : FakeOf({"dialog", WindowPane::Right, true, false, true, true}, log) {}
    void SetPassViewKey(const std::string& view) override { View = view; }
    std::string PassViewKey() const override { return View; }
    void SetPassUpdate(const std::string&) override {}
    std::vector<int16_t> MakeMixIndexes() const override { return Mixes; }
    std::string View;
    std::vector<int16_t> Mixes;  // the make-mix view's mixes in Feedbanks
};

// The settings of the program's windows by name, as the real windows have them.
inline FakeSettings SettingsOf(const std::string& name) {
    static const std::map<std::string, FakeSettings> known = {
        {"ration", {"ration", WindowPane::Left, true, false, true, true}},
        {"splash", {"splash", WindowPane::Right, false, false, true, false}},
        {"about", {"", WindowPane::Floating, false, true, false, false}},
        {"animal", {"animal", WindowPane::Right, true, false, true, false}},
        {"misc", {"misc", WindowPane::Right, true, false, true, false}},
        {"feed", {"feed", WindowPane::Right, true, false, true, false}},
        {"printdlg", {"printdlg", WindowPane::Floating, true, true, false, false}},
        {"Select", {"Select", WindowPane::Floating, true, true, false, false}},
        {"Pref", {"Pref", WindowPane::Floating, true, true, false, false}},
    };
    return known.at(name);
}

// A table of makers of fake windows, each remembering the last window it made.
struct FakeMakers {
    explicit FakeMakers(WindowLog* l) : log(l) {}
    WindowLog* log;
    std::map<std::string, ChildWindow*> made;
    std::map<std::string, int> makes;

    WindowMakers Table(const std::vector<std::string>& names) {
        WindowMakers table;
        for (const std::string& name : names) {
            table[name] = [this, name]() -> std::unique_ptr<ChildWindow> {
                std::unique_ptr<ChildWindow> window;
                if (name == "tab")
                    window = std::make_unique<FakeTables>(log);
                else if (name == "copyfeed")
                    window = std::make_unique<FakeCopyFeed>(log);
                else if (name == "dialog")
                    window = std::make_unique<FakeDialog>(log);
                else
                    window = std::make_unique<FakeWindow>(SettingsOf(name), log);
                made[name] = window.get();
                ++makes[name];
                return window;
            };
        }
        return table;
    }
    template <class T = FakeWindow>
    T& Made(const std::string& name) {
        return dynamic_cast<T&>(*made.at(name));
    }
};

}  // namespace shelltest
