// Set-up of the ration window's tests: a working database over the built dictionary, a new session
// with the shipped feed library and the program's model library, the window registry that the
// broadcasts reach, a feed window and a tables window that record what they are told, and rations of
// library feeds made in a line.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "input_window_support.h"
#include "inputs/ration_form.h"
#include "model/feed_lists.h"
#include "model/model_runs.h"
#include "platform/grid.h"
#include "records/globals.h"
#include "shell/main_form.h"
#include "shell/shell_document_windows.h"
#include "shell/window_registry.h"
#include "shipped_library_ration.h"
#include "store/feed_library_records.h"
#include "store/session_lifecycle.h"
#include "store_test_support.h"

namespace rationtest {

// The feed window: where it was pointed, and the names typed in the ration grid.
class RecordingFeedWindow : public FeedWindow {
public:
    void SetPassFBIndx(int16_t index) override {
        fb_ = index;
        Calls.push_back("fb " + std::to_string(index));
    }
    int16_t PassFBIndx() const override { return fb_; }
    void SetPassFeedIndx(int16_t index) override {
        feed_ = index;
        Calls.push_back("feed " + std::to_string(index));
    }
    int16_t PassFeedIndx() const override { return feed_; }
    void ShowTypedName(const std::string& name) override { Calls.push_back("name " + name); }
    std::vector<std::string> Calls;

private:
    int16_t fb_ = 0;
    int16_t feed_ = 0;
};

// A second window open beside the ration: the words it is told, and the ration's results as they
// were when it was told to refresh.
class RecordingTablesWindow : public TablesWindow {
public:
    void PassCmd(const std::string& word) override {
        Words.push_back(word);
        if (word == "refresh") ResultsAtRefresh.push_back(g::DietResult);
    }
    void SetPassViewKey(const std::string& view) override { Words.push_back("view " + view); }
    std::string PassViewKey() const override { return ""; }
    void SetPassTabKey(const std::string&) override {}
    std::string PassTabKey() const override { return ""; }
    int16_t PassTabIndx() const override { return 0; }
    std::vector<std::string> Words;
    std::vector<DietResult> ResultsAtRefresh;
};

// A feed of the shipped library by name, amount 0.
inline std::pair<FeedHeader, FeedValues> LibraryFeed(const std::string& name) {
    for (int k = 2; k <= g::Feedbanks.UBound(); ++k)
        for (int i = 1; i <= g::Feedbanks(k).NumberFeeds; ++i)
            if (g::Feedbanks(k).Feeds(i).Name == name) {
                // A feed of its own, as the program takes a copy of a library feed.
                FeedHeader header = g::Feedbanks(k).Feeds(i);
                header.Identity = NewFeedIdentity();
                return {header, g::Feedbanks(k).Values(i)};
            }
    ADD_FAILURE() << "no library feed " << name;
    return {};
}

// The one ingredient mix of the program, of limestone and soybean meal half and half, that the
// feed named `name` of the list whose ID is `ownerID` stands for.
inline void OnlyIngredientMix(const std::string& name, int32_t ownerID) {
    FeedBank mix;
    mix.FBType = "IM";
    mix.Name = name;
    mix.ParentID = ownerID;
    mix.ResizeFeeds(2);
    for (int i = 1; i <= 2; ++i) {
        auto [header, values] = LibraryFeed(i == 1 ? "Limestone" : "Soybean meal, 48% CP");
        header.rowID = i;
        header.Percent = 0.5f;
        mix.Feeds(i) = header;
        mix.Values(i) = values;
    }
    g::IngMixBanks.ReDim(1);
    g::IngMixBanks(1) = mix;
}

using fixtures::LactatingCowRation;

// The ration of those library feeds and amounts, stored and calculated.
inline void UseRation(const std::vector<std::pair<std::string, float>>& feeds) {
    g::RationBank.ResizeFeeds(static_cast<int>(feeds.size()));
    for (int i = 1; i <= g::RationBank.NumberFeeds; ++i) {
        auto [header, values] = LibraryFeed(feeds[size_t(i - 1)].first);
        header.rowID = i;
        values.WeightFed = feeds[size_t(i - 1)].second;
        g::RationBank.Feeds(i) = header;
        g::RationBank.Values(i) = values;
    }
    SaveFeedBank(g::RationBank);
    if (g::RationBank.NumberFeeds > 0) DoCalc(g::RationBank);
}

class RationWindowTest : public inputtest::InputWindowTest {
protected:
    void SetUp() override {
        InputWindowTest::SetUp();
        InstallShellWindows();
        g::Forms.SetMakers({{"ration", [] { return std::make_unique<RationForm>(); }},
                            {"feed", [] { return std::make_unique<RecordingFeedWindow>(); }},
                            {"tab", [] { return std::make_unique<RecordingTablesWindow>(); }}});
        NewSession();
        g::CurrentSession.Name = "Test Session";
        g::CurrentSession.Metric = kYes;
        g::CurrentSession.AsFed = kYes;
        InitSessionRation();
        g::frmMain.ChildOnRight = "tab";
    }

    // n feeds of corn silage, each named by its position.
    void UseNumberedRation(int n) {
        std::vector<std::pair<std::string, float>> feeds(size_t(n), {"Corn silage, well processed", 1});
        UseRation(feeds);
        for (int i = 1; i <= n; ++i) g::RationBank.Feeds(i).Name = "Feed " + std::to_string(i);
    }

    RationForm& Window() { return g::Forms.Load<RationForm>("ration"); }
    Grid& RationGrid() { return Window().vsgRation[0]; }
    Grid& IntakeGrid() { return Window().vsgRation[1]; }

    // The user types over a cell and presses Enter: true when the edit closed.
    static bool Type(Grid& grid, int row, int col, const std::string& text) {
        grid.Select(row, col);
        if (!grid.EditCell(row, col, &text)) return false;
        return grid.CommitEdit();
    }
    // A key pressed on the grid, the editor closed.
    static void Key(Grid& grid, int keyCode, int shift = 0) {
        grid.UserKeyDown(keyCode, shift);
        grid.UserKeyUp(keyCode, shift);
    }

    std::vector<float> Amounts() const {
        std::vector<float> amounts;
        for (int i = 1; i <= g::RationBank.NumberFeeds; ++i)
            amounts.push_back(g::RationBank.Values(i).WeightFed);
        return amounts;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int i = 1; i <= g::RationBank.NumberFeeds; ++i) names.push_back(g::RationBank.Feeds(i).Name);
        return names;
    }
    // The feeds of the ration as the working database holds them, by position.
    std::vector<std::string> StoredNames() {
        return storetest::Rows(g::DataFolder + "VKTData.mdb", "SELECT Name FROM tblFeeds WHERE ParentID = " +
                                                                  std::to_string(g::RationBank.ID) +
                                                                  " ORDER BY rowID");
    }
    // The message boxes shown so far, as "title: prompt", and forgotten.
    std::vector<std::string> TakeBoxes() {
        std::vector<std::string> boxes;
        for (const auto& asked : ui.Log) boxes.push_back(asked.Title + ": " + asked.Prompt);
        ui.Log.clear();
        return boxes;
    }
};

// A session as the session commands start one, in metric units and as fed: the splash goes, the
// ration window comes with the lactating cow's ration.
inline void StartLactatingCowSession(const std::string& name) {
    g::Forms.UnloadKey("splash");
    NewSession();
    g::CurrentSession.Name = name;
    g::CurrentSession.Metric = kYes;
    g::CurrentSession.AsFed = kYes;
    InitSessionRation();
    UseRation(LactatingCowRation());
    g::Forms.Show("ration");
    g::Forms.PassCmd("ration", "refresh");
}

}  // namespace rationtest
