// The print selection's tests: the report tests' calculated lactating-cow ration as the session,
// the feed-data tables and the library loaded, the settings in memory, and the dialog's row in the
// registry beside a recording preview and a recording header and footer editor, so that a job's
// members and words, and the words the dialog sends the editor, can be read back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/grid.h"
#include "platform/run_time_error.h"
#include "platform/settings_store.h"
#include "printing/print_dlg_form.h"
#include "records/globals.h"
#include "records/keys.h"
#include "report_test_support.h"
#include "shell/shell_document_windows.h"
#include "shell/window_members.h"
#include "shell/window_registry.h"
#include "store/dictionary.h"

namespace printdlgtest {

using Log = std::vector<std::string>;

// Logs each member a job sets as "view preview", "copies 2", "temp <path>", "file <path>", and each
// word as it stands.
class RecordingPreview : public PreviewWindow {
public:
    explicit RecordingPreview(Log& log) : log_(log) {}
    void SetPassViewKey(const std::string& view) override {
        view_ = view;
        log_.push_back("view " + view);
    }
    std::string PassViewKey() const override { return view_; }
    void SetPassOptionCopies(int16_t copies) override { log_.push_back("copies " + std::to_string(copies)); }
    void SetPassOptionTempFile(const std::string& path) override { log_.push_back("temp " + path); }
    void SetPassOptionPrintFile(const std::string& path) override { log_.push_back("file " + path); }
    void SetPassOptionCommand(const std::string& word) override {
        log_.push_back(word);
        if (word == FailOn) throw RunTimeError(errInvalidProcedureCall, "The section cannot be printed");
    }
    // A word whose section fails as it is printed.
    static inline std::string FailOn;

private:
    Log& log_;
    std::string view_;
};

// The header and footer editor: logs "text <word>".
class RecordingEditor : public ChildWindow {
public:
    explicit RecordingEditor(Log& log) : log_(log) {}
    std::string Key() const override { return winkey::kText; }
    WindowPane Pane() const override { return WindowPane::Floating; }
    void PassCmd(const std::string& word) override { log_.push_back("text " + word); }

private:
    Log& log_;
};

class PrintDlgTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        Grid::SetDefaultMetrics(std::make_shared<EstimatedGridMetrics>());
        InstallShellWindows();
        SetSettings(&settings);
        LoadFBDataTypes();
        g::RationBank.Name = "Spring ration";
        g::Feedbanks.Add(g::RationBank);
        FeedBank library = g::RationBank;
        library.Name = "Forages";
        library.FBType = "FB";
        g::Feedbanks.Add(library);
        g::CurrentSession.Name = "spring.vkt";
        WindowMakers makers;
        makers[winkey::kPrintDlg] =
            WindowRow([] { return std::make_unique<PrintDlgForm>(); }, PrintDlgForm::kPreviewTexts);
        makers[winkey::kPreview] = WindowRow([this] { return std::make_unique<RecordingPreview>(log); });
        makers[winkey::kText] = WindowRow([this] { return std::make_unique<RecordingEditor>(log); });
        g::Forms.SetMakers(makers);
    }
    void TearDown() override {
        RecordingPreview::FailOn.clear();
        g::Forms.Clear();
        SetSettings(nullptr);
        ReportTest::TearDown();
    }

    // The dialog as the Preview and Print commands show it.
    PrintDlgForm& Open(const std::string& key) {
        auto& dialog = g::Forms.Load<PrintDlgWindow>(winkey::kPrintDlg);
        dialog.SetPassViewKey(key);
        g::Forms.Show(winkey::kPrintDlg);
        return Dialog();
    }
    static PrintDlgForm& Dialog() { return *Loaded(); }
    static PrintDlgForm* Loaded() { return g::Forms.Find<PrintDlgForm>(winkey::kPrintDlg); }
    static Grid& Selection() { return Dialog().vsgPrintDlg; }

    // The first row at or after `from` whose cell in the column has that key, or -1.
    static int RowOfKey(int col, const std::string& key, int from = 1) {
        const Grid& grid = Selection();
        for (int r = from; r < grid.Rows(); ++r)
            if (grid.CellData(r, col) == key) return r;
        return -1;
    }
    // The first row at or after `from` whose cell in the column shows the text, or -1.
    static int RowOfText(int col, const std::string& text, int from = 1) {
        const Grid& grid = Selection();
        for (int r = from; r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, col) == text) return r;
        return -1;
    }
    // A click on the box, as the user ticks or unticks it.
    static void Tick(int row, int col) {
        ASSERT_GE(row, 0);
        ASSERT_TRUE(PrintSelectionChecks::Toggle(Selection(), row, col)) << row << "," << col;
    }
    static bool Ticked(int row, int col) { return Selection().CellChecked(row, col) == CheckChecked; }

    // The job's words only (the members left out).
    std::vector<std::string> Words() const {
        std::vector<std::string> words;
        for (const std::string& entry : log)
            if (entry.rfind("view ", 0) != 0 && entry.rfind("copies ", 0) != 0 && entry.rfind("temp ", 0) != 0 &&
                entry.rfind("file ", 0) != 0 && entry.rfind("text ", 0) != 0)
                words.push_back(entry);
        return words;
    }

    Log log;
    MemorySettings settings;
};

}  // namespace printdlgtest
