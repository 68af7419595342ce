// The preview's tests: a recording stand-in of the section printers, and a fixture with the
// dictionary open, the preview's row in the registry (over the stand-in) and the shell's windows
// installed, so that a job runs as the print selection sends it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "documents/grid_export.h"
#include "platform/file_system.h"
#include "platform/grid.h"
#include "platform/print_output.h"
#include "printing/preview_form.h"
#include "printing/print_job.h"
#include "records/globals.h"
#include "records/keys.h"
#include "shell/shell_document_windows.h"
#include "shell/window_members.h"
#include "shell/window_registry.h"
#include "store_test_support.h"

namespace previewtest {

inline constexpr int kHeadingRowHeight = 240;

// Records every call; the heading grid has 5 rows for the report heading ("Not", "Rpt..."), 3 for
// the session heading, each kHeadingRowHeight high; a section puts its title into the document,
// an optimiser table a grid of three check cells as a table.
class RecordingPrinters : public SectionPrinters {
public:
    explicit RecordingPrinters(PrintJob& job) : job_(job) {}

    std::vector<std::string> Log;
    int FooterFontSize = 8;
    int HeaderFontSize = 9;
    // Lines a section takes (each a paragraph), so a job can have many pages.
    int SectionLines = 1;
    // Runs inside every section printer, after its content.
    std::function<void()> During;

    void PrintPageHeading() override {
        Log.push_back("heading " + job_.SectionCode);
        const std::string head = job_.SectionCode.substr(0, 3);
        Grid& grid = job_.HeadingGrid();
        grid.SetCols(2);
        grid.SetRows(head == "Not" || head == "Rpt" ? 5 : 3);
        for (int r = 0; r < grid.Rows(); ++r) grid.SetRowHeight(r, kHeadingRowHeight);
    }
    int PrintHeaderFooterText(const std::string& text, const std::string& which) override {
        Log.push_back(which + " " + text);
        if (which == "footer")
            job_.FooterFontSize = FooterFontSize;
        else
            job_.HeaderFontSize = HeaderFontSize;
        int lines = 1;
        for (char ch : text) lines += ch == '\n';
        return lines;
    }
    void PrintNotesSection(const std::string& title) override { Section("notes " + title, title); }
    void PrintRationSection(const std::string& title) override { Section("ration " + title, title); }
    void PrintReportSection(int16_t report, int16_t view) override {
        Section("report " + std::to_string(report) + " " + std::to_string(view), "Report");
    }
    void PrintFeedSection(const std::string& screenKey, int16_t feed) override {
        Section("feed " + screenKey + " " + std::to_string(feed), "Feed");
    }
    void PrintOptimizationSection(const std::string& title, const std::string& tableKey) override {
        Grid& grid = job_.SectionGrid();
        grid.SetRows(3);
        grid.SetCols(2);
        grid.SetColAlignment(0, AlignLeftCenter);
        for (int r = 0; r < 3; ++r) {
            grid.SetTextMatrix(r, 0, tableKey + " " + std::to_string(r));
            grid.SetCellChecked(r, 0, r, 0, r == 1 ? CheckUnchecked : CheckChecked);
        }
        Log.push_back("optimiser " + title + " " + tableKey);
        job_.Document.Paragraph(title);
        CopyGridToPrinterTable(job_.Document, grid, grid.Rows());
        if (During) During();
    }
    void PrintFeedbankSection(int16_t feedbank, int16_t tableIndex) override {
        Section("feedbank " + std::to_string(feedbank) + " " + std::to_string(tableIndex), "Feedbank");
    }

private:
    void Section(const std::string& entry, const std::string& text) {
        Log.push_back(entry);
        for (int i = 0; i < SectionLines; ++i) job_.Document.Paragraph(text);
        if (During) During();
    }
    PrintJob& job_;
};

// A PDF output without a painter: the page count as text.
class CountingPdf : public PrintOutput {
public:
    void WritePdf(const PrintDocument& document, const std::string& path) override {
        WriteFileBytes(path, "PDF pages " + std::to_string(document.PageCount()));
    }
    void WriteGridBitmap(const Grid&, const std::string&) override {}
};

class PreviewTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        OpenProgramDatabases(KESTROVA_PROGRAM_FOLDER);
        Grid::SetDefaultMetrics(std::make_shared<EstimatedGridMetrics>());
        InstallShellWindows();
        SetPrintOutputs(&pdf);
        g::MetricUnitLabels(24) = "%";
        g::Prefs.SetMarginTop("1in");
        g::Prefs.SetMarginBottom(".5in");
        g::Prefs.SetIncludeHeader(7);
        g::Prefs.SetIncludeFooter(7);
        g::Prefs.SetRptFontSize(10);
        WindowMakers makers;
        makers[winkey::kPreview] = WindowRow(
            [this] {
                return std::make_unique<PreviewForm>([this](PrintJob& job) {
                    auto made = std::make_unique<RecordingPrinters>(job);
                    printers = made.get();
                    if (setUpPrinters) setUpPrinters(*made);
                    return made;
                });
            },
            22);
        g::Forms.SetMakers(makers);
    }
    void TearDown() override {
        g::Forms.Clear();
        SetPrintOutputs(nullptr);
        StoreTest::TearDown();
    }

    // The preview as the print selection reaches it: loaded by its first member.
    PreviewWindow& Preview() { return g::Forms.Load<PreviewWindow>(winkey::kPreview); }
    PreviewForm* Loaded() { return dynamic_cast<PreviewForm*>(g::Forms.Find(winkey::kPreview)); }
    // The stand-in of the loaded preview.
    RecordingPrinters& Printers() { return *printers; }
    // The words one by one.
    void Send(const std::vector<std::string>& words) {
        for (const std::string& word : words) Preview().SetPassOptionCommand(word);
    }

    RecordingPrinters* printers = nullptr;
    std::function<void(RecordingPrinters&)> setUpPrinters;
    CountingPdf pdf;
};

}  // namespace previewtest
