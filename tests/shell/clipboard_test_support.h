// Set-up of the ingredient clipboard tests: a session in a working database rebuilt from the built
// dictionary, the real model, and stand-ins for the windows the clipboard reaches (ration, feedbank
// and mix window, tables window, mix dialog), each keeping its grid as the real window lays it out
// and redrawing it from the records when told to. Every call a window gets goes into one log.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calc_fixtures.h"
#include "model/feed_lists.h"
#include "model/model_runs.h"
#include "model/window_broadcast.h"
#include "platform/grid.h"
#include "platform/numbers.h"
#include "records/globals.h"
#include "shell/command_dispatcher.h"
#include "shell/ingredient_clipboard.h"
#include "shell/main_form.h"
#include "shell/paste_ingredients.h"
#include "shell/window_members.h"
#include "shell/window_registry.h"
#include "shell_test_support.h"
#include "store/databases.h"
#include "store/feed_library_records.h"
#include "store/session_lifecycle.h"

namespace cliptest {

using Log = std::vector<std::string>;

inline std::string Amount(float kg) {
    return FormatNumber(kg, "0.000");
}

// A list-box grid of feeds as the ration, feedbank and mix windows show them: column 0 hidden with
// each feed's position, column 1 its name, column 2 its amount (empty when amounts is false), one
// heading row, the feed rows and blank rows up to rows.
inline void FillFeedGrid(Grid& grid, const FeedBank& record, const std::string& tag, bool amounts, int rows) {
    grid.SetCols(3);
    grid.SetRows(std::max(rows, record.NumberFeeds + 2));
    grid.SetFixedRows(1);
    grid.SetSelectionMode(SelectionListBox);
    grid.SetColHidden(0, true);
    grid.SetTag(tag);
    grid.Clear(ClearEverything);
    for (int r = 0; r < grid.Rows(); ++r) grid.SetIsSelected(r, false);
    grid.SetTextMatrix(0, 1, "Feed");
    grid.SetTextMatrix(0, 2, "Amount");
    for (int i = 1; i <= record.NumberFeeds; ++i) {
        grid.SetTextMatrix(i, 0, std::to_string(i));
        grid.SetTextMatrix(i, 1, record.Feeds(i).Name);
        if (amounts) grid.SetTextMatrix(i, 2, Amount(record.Values(i).WeightFed));
    }
}

// A sheet as the tables window shows it: column 0 hidden with the entry's position, column 1 its
// name, column 2 its amount; the batch-mix sheet has one heading row, the feeding sheet two.
inline void FillSheetGrid(Grid& grid, const std::string& tag) {
    const BatchSheet& sheet = tag == "batchmix" ? g::BatchMixSheet : g::FeedingSheet;
    const int headings = tag == "batchmix" ? 1 : 2;
    grid.SetCols(3);
    grid.SetRows(headings + sheet.Count + 1);
    grid.SetFixedRows(headings);
    grid.SetSelectionMode(SelectionListBox);
    grid.SetColHidden(0, true);
    grid.SetTag(tag);
    grid.Clear(ClearEverything);
    for (int r = 0; r < grid.Rows(); ++r) grid.SetIsSelected(r, false);
    for (int j = 1; j <= sheet.Count; ++j) {
        grid.SetTextMatrix(j + headings - 1, 0, std::to_string(j));
        grid.SetTextMatrix(j + headings - 1, 1, sheet.Entries(j).Name);
        grid.SetTextMatrix(j + headings - 1, 2, Amount(sheet.Entries(j).Amount));
    }
}

class FakeRationWindow : public RationWindow {
public:
    explicit FakeRationWindow(Log& log) : log_(log) {}
    void SetCaption(const std::string&) override {}
    Grid* MainGrid() override { return &grid; }
    void PassCmd(const std::string& word) override {
        log_.push_back("ration " + word);
        if (word == "refresh") Fill();
    }
    void Load() override {
        g::frmMain.ChildOnLeft = "ration";
        Fill();
    }
    void Unload() override { g::frmMain.ChildOnLeft = ""; }
    void Fill() { FillFeedGrid(grid, g::RationBank, "0", true, 202); }
    Grid grid;

private:
    Log& log_;
};

class FakeCopyFeedWindow : public CopyFeedWindow {
public:
    explicit FakeCopyFeedWindow(Log& log) : log_(log) {}
    Grid* MainGrid() override { return &grid; }
    void SetPassFBIndx(int16_t index) override {
        log_.push_back("copyfeed PassFBIndx " + std::to_string(index));
        index_ = index;
        Fill();
    }
    int16_t PassFBIndx() const override { return index_; }
    void PassCmd(const std::string& word) override {
        log_.push_back("copyfeed " + word);
        if (word == "refresh") Fill();
    }
    void Load() override { g::frmMain.ChildOnLeft = "copyfeed"; }
    UnloadAnswer QueryUnload(CloseReason) override {
        log_.push_back("copyfeed unload check");
        return RefuseUnload ? UnloadAnswer::Stay : UnloadAnswer::Close;
    }
    void Unload() override { g::frmMain.ChildOnLeft = "ration"; }
    void Fill() { FillFeedGrid(grid, g::Feedbanks(index_), std::to_string(index_), false, 30); }
    Grid grid;
    bool RefuseUnload = false;

private:
    Log& log_;
    int16_t index_ = 0;
};

// The tables window on a sheet ("batchmix", "feeding") or on the feed table of a record ("0", "n").
class FakeTablesWindow : public TablesWindow, public ReportTabWindow {
public:
    explicit FakeTablesWindow(Log& log) : log_(log) {}
    Grid* MainGrid() override { return &grid; }
    void SetPassViewKey(const std::string&) override {}
    std::string PassViewKey() const override { return "reports"; }
    void SetPassTabKey(const std::string& tab) override {
        shown_ = tab;
        Fill();
    }
    std::string PassTabKey() const override { return shown_; }
    int16_t PassTabIndx() const override { return 9; }
    void PassCmd(const std::string& word) override {
        log_.push_back("tab " + word);
        if (word == "refresh") Fill();
    }
    void ShowReportInTab(int16_t index) override {
        log_.push_back("tab ShowReportInTab " + std::to_string(index));
        Fill();
    }
    void Load() override { g::frmMain.ChildOnRight = "tab"; }
    void Unload() override { g::frmMain.ChildOnRight = ""; }
    void Fill() {
        if (shown_ == "batchmix" || shown_ == "feeding")
            FillSheetGrid(grid, shown_);
        else if (shown_ == "0")
            FillFeedGrid(grid, g::RationBank, "0", true, 30);
        else if (!shown_.empty())
            FillFeedGrid(grid, g::Feedbanks(std::stoi(shown_)), shown_, false, 30);
    }
    Grid grid;

private:
    Log& log_;
    std::string shown_;
};

// The mix dialog's make-mix view: column 0 the ingredient names, columns 1 to 4 the mixes from the
// first on (their names in the heading row), each ingredient's share in its column.
class FakeDialogWindow : public DialogWindow {
public:
    explicit FakeDialogWindow(Log& log) : log_(log) {}
    Grid* MainGrid() override { return &grid; }
    void SetPassViewKey(const std::string&) override {}
    std::string PassViewKey() const override { return "makemix"; }
    void SetPassUpdate(const std::string& word) override {
        log_.push_back("dialog PassUpdate " + word);
        if (word == "makemix") Fill();
    }
    void Load() override { g::frmMain.ChildOnRight = "dialog"; }
    void Unload() override { g::frmMain.ChildOnRight = ""; }
    std::vector<int16_t> MakeMixIndexes() const override {
        std::vector<int16_t> mixes;
        for (int c = 0; c < Mixes; ++c) mixes.push_back(int16_t(First + c));
        // A mix removed elsewhere meanwhile: the view finds no record for it.
        if (MixGone > 0) mixes[size_t(MixGone - 1)] = 0;
        return mixes;
    }
    void Fill() {
        const FeedBank& mix = g::Feedbanks(First);
        grid.SetCols(1 + Mixes);
        grid.SetRows(mix.NumberFeeds + 2);
        grid.SetFixedRows(1);
        grid.SetSelectionMode(SelectionListBox);
        grid.SetTag(std::to_string(First));
        grid.Clear(ClearEverything);
        for (int r = 0; r < grid.Rows(); ++r) grid.SetIsSelected(r, false);
        for (int c = 1; c <= Mixes; ++c) grid.SetTextMatrix(0, c, g::Feedbanks(First + c - 1).Name);
        for (int i = 1; i <= mix.NumberFeeds; ++i) {
            grid.SetTextMatrix(i, 0, mix.Feeds(i).Name);
            for (int c = 1; c <= Mixes; ++c)
                grid.SetTextMatrix(i, c, FormatNumber(g::Feedbanks(First + c - 1).Feeds(i).Percent, "0.0"));
        }
    }
    Grid grid;
    int16_t First = 0;
    int Mixes = 4;
    int MixGone = 0;  // the column (from 1) whose mix has gone, 0 none

private:
    Log& log_;
};

// Selects the rows of a list-box grid, each painted selected across its cells as the selection
// painting does (painted false: selected only).
inline void SelectRows(Grid& grid, const std::vector<int>& rows, bool painted = true) {
    for (int r : grid.SelectedRowList()) grid.SetIsSelected(r, false);
    grid.PaintCells(grid.FixedRows(), grid.FixedCols(), grid.Rows() - 1, grid.Cols() - 1, CellRole::Normal);
    for (int r : rows) {
        grid.SetIsSelected(r, true);
        if (painted) grid.PaintCells(r, grid.FixedCols(), r, grid.Cols() - 1, CellRole::Selected);
    }
    if (!rows.empty()) grid.SetRow(rows.front());
}

// A feed list with the named feeds, each a corn silage of its own amount.
inline FeedBank Feeds(const std::string& type, const std::string& name,
                      const std::vector<std::string>& feeds) {
    FeedBank b;
    b.FBType = type;
    b.Name = name;
    b.Custom = kYes;
    b.Changed = kNo;
    b.FeedChanged = kNo;
    b.ResizeFeeds(int(feeds.size()));
    for (int i = 1; i <= b.NumberFeeds; ++i) {
        b.Feeds(i).rowID = i;
        b.Feeds(i).Name = feeds[size_t(i - 1)];
        b.Values(i) = fixtures::CornSilage(2.0 * i);
        b.Values(i).MinAmt = 1;
        b.Values(i).MaxAmt = 30;
    }
    return b;
}

inline std::vector<std::string> Names(const FeedBank& b) {
    std::vector<std::string> names;
    for (int i = 1; i <= b.NumberFeeds; ++i) names.push_back(b.Feeds(i).Name);
    return names;
}

inline std::vector<int32_t> RowIds(const FeedBank& b) {
    std::vector<int32_t> ids;
    for (int i = 1; i <= b.NumberFeeds; ++i) ids.push_back(b.Feeds(i).rowID);
    return ids;
}

inline std::vector<std::string> SheetNames(const BatchSheet& sheet) {
    std::vector<std::string> names;
    for (int j = 1; j <= sheet.Count; ++j) names.push_back(sheet.Entries(j).Name);
    return names;
}

class ClipboardTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        OpenDatabases(shelltest::ProgramFolder(), dataFolder);
        SetWindows(&g::Forms);
        g::Forms.SetMakers({
            {"ration", [this] { return std::make_unique<FakeRationWindow>(windows); }},
            {"copyfeed", [this] { return std::make_unique<FakeCopyFeedWindow>(windows); }},
            {"tab", [this] { return std::make_unique<FakeTablesWindow>(windows); }},
            {"dialog", [this] { return std::make_unique<FakeDialogWindow>(windows); }},
        });
    }
    void TearDown() override {
        SetWindows(nullptr);
        ShellTest::TearDown();
    }

    // A new session whose ration holds the named feeds (amounts 2, 4, 6 ... kg), stored and
    // calculated, with the ration window loaded and active.
    void StartSession(const std::vector<std::string>& feeds) {
        NewSession();
        g::CurrentSession.Name = "Herd";
        InitSessionRation();
        FeedBank ration = Feeds("RA", "Herd", feeds);
        ration.ID = g::RationBank.ID;
        ration.LastModified = g::RationBank.LastModified;
        for (int i = 1; i <= ration.NumberFeeds; ++i) ration.Feeds(i).rowID = i;
        g::RationBank = ration;
        SaveSessionToDatabase();
        ReCalcRation();
        g::CurrentSession.SessionChanged = kNo;
        g::Forms.Activate(&g::Forms.Load("ration"));
        windows.clear();
    }

    // A feedbank or mix of the user's own with the named feeds, stored; answers its position.
    int16_t AddList(const std::string& type, const std::string& name, const std::vector<std::string>& feeds) {
        const int16_t k = AddFeedbankRecord(name, type);
        FeedBank list = Feeds(type, name, feeds);
        for (int i = 1; i <= list.NumberFeeds; ++i) {
            list.Feeds(i).rowID = i;
            if (type == "MX") list.Feeds(i).Percent = 100.0f / float(list.NumberFeeds);
        }
        FeedBank& stored = g::Feedbanks(k);
        stored.Feeds = list.Feeds;
        stored.Values = list.Values;
        stored.NumberFeeds = list.NumberFeeds;
        SaveFeedBank(stored);
        return k;
    }

    FakeRationWindow& Ration() { return *g::Forms.Find<FakeRationWindow>("ration"); }
    FakeCopyFeedWindow& ShowList(int16_t index) {
        auto& window = g::Forms.Load<FakeCopyFeedWindow>("copyfeed");
        window.SetPassFBIndx(index);
        g::Forms.Activate(&window);
        return window;
    }
    FakeTablesWindow& ShowTable(const std::string& tab) {
        auto& window = g::Forms.Load<FakeTablesWindow>("tab");
        window.SetPassTabKey(tab);
        g::Forms.Activate(&window);
        return window;
    }
    FakeDialogWindow& ShowMakeMix(int16_t first) {
        auto& window = g::Forms.Load<FakeDialogWindow>("dialog");
        window.First = first;
        window.Fill();
        g::Forms.Activate(&window);
        return window;
    }

    // The dispatcher's cut or copy of the rows of the window's grid.
    void Take(const std::string& key, const std::string& windowKey, const std::vector<int>& rows) {
        Grid& grid = *GetFormGrid(windowKey);
        SelectRows(grid, rows);
        CopyIngredientsToClipboard(grid, windowKey);
        g::LastCommand = key;
    }
    // The dispatcher's paste into the window at the row.
    int16_t PasteAt(const std::string& windowKey, int row) {
        GetFormGrid(windowKey)->SetRow(row);
        windows.clear();
        return PasteIngredients(windowKey, "paste");
    }

    // Runs SQL on the working database behind the store's back.
    void Sql(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dataFolder + "VKTData.mdb").c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        const std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << message << "\n" << sql;
    }
    int Scalar(const std::string& sql) {
        sqlite3* db = nullptr;
        int value = -1;
        if (sqlite3_open((dataFolder + "VKTData.mdb").c_str(), &db) == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
                sqlite3_step(stmt) == SQLITE_ROW)
                value = sqlite3_column_int(stmt, 0);
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        return value;
    }
    // From now on, every run of the model on the ration (its diet results written) and every
    // storing of the ration's record is counted.
    void CountRunsAndStores() {
        Sql("CREATE TABLE counted (what TEXT);"
            "CREATE TRIGGER run_u AFTER UPDATE ON tblCalcSum BEGIN INSERT INTO counted VALUES ('run'); END;"
            "CREATE TRIGGER run_i AFTER INSERT ON tblCalcSum BEGIN INSERT INTO counted VALUES ('run'); END;"
            "CREATE TRIGGER store AFTER UPDATE ON tblFeedsParent WHEN NEW.FBType = 'RA' "
            "BEGIN INSERT INTO counted VALUES ('store'); END;");
    }
    int Counted(const std::string& what) {
        return Scalar("SELECT count(*) FROM counted WHERE what = '" + what + "'");
    }
    // The ration's feed names as stored.
    std::vector<std::string> StoredRation() {
        std::vector<std::string> names;
        sqlite3* db = nullptr;
        sqlite3_open((dataFolder + "VKTData.mdb").c_str(), &db);
        sqlite3_stmt* stmt = nullptr;
        const std::string sql =
            "SELECT Name FROM tblFeeds WHERE ParentID = " + std::to_string(g::RationBank.ID) + " ORDER BY ID";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return names;
    }

    // Scripts OK for the boxes a test expects.
    void AnswerOK(int count = 1) {
        for (int i = 0; i < count; ++i) ui.AnswerMsgBox(ui::AnswerOK);
    }
    // The prompts of the boxes shown since the last call.
    std::vector<std::string> TakeBoxes() {
        std::vector<std::string> prompts;
        for (const auto& asked : ui.Log) prompts.push_back(asked.Prompt);
        ui.Log.clear();
        return prompts;
    }

    Log windows;
};

}  // namespace cliptest
