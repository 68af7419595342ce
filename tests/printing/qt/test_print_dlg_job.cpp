// The whole road from the print selection to the page, with the program's own preview and section
// printers on the lactating-cow ration of the report tests: every report in every view, the
// ration, six feed screens for two feeds, the three optimiser tables and one feedbank with two
// tables, ticked in the dialog. A preview carries every section's title in its page headers, in
// order; Print to File as PDF writes the same pages, kept in the build tree as an artefact.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/qt/print_painter.h"
#include "pdf_file.h"
#include "print_dlg_test_support.h"
#include "print_dlg_ticks.h"
#include "printing/preview_form.h"
#include "printing/section_printers.h"
#include "tables/feed_table_print.h"
#include "window_makers.h"

namespace {

using pdftest::ReadFile;

int PdfPageCount(const std::string& pdf) { return pdftest::PagesOf(pdf).Count; }

// The texts of a page's header: what stands above its body.
std::string HeaderTextOf(const PrintPage& page) {
    std::string text;
    for (const PlacedItem& item : page.Items)
        if (item.Type == PlacedItem::Kind::Text && item.Y < page.Setup.MarginTop) text += item.Text + "\n";
    return text;
}

class PrintDlgJobTest : public printdlgtest::PrintDlgTest {
protected:
    void SetUp() override {
        PrintDlgTest::SetUp();
        InstallFeedTablePrinting();
        InstallSectionBuilders();
        SetPrintOutputs(&pdf);
        g::FarmInfo.Notes = "Watch the heifers' intake.";
        // The program's preview in place of the recording one.
        WindowMakers makers;
        makers[winkey::kPrintDlg] =
            WindowRow([] { return std::make_unique<PrintDlgForm>(); }, PrintDlgForm::kPreviewTexts);
        makers[winkey::kPreview] = WindowRow([] { return std::make_unique<PreviewForm>(); }, 22);
        g::Forms.SetMakers(makers);
    }
    void TearDown() override {
        SetPrintOutputs(nullptr);
        PrintDlgTest::TearDown();
    }

    // Everything the dialog can print ticked, the notes too.
    static void TickTheWholeSelection() {
        Grid& grid = Selection();
        ASSERT_TRUE(printdlgticks::TickOn(grid, RowOfKey(1, "notes"), 1));
        printdlgticks::TickEverything(grid, 2, 2, 2);
    }

    // The sections' titles in the order the job sends them.
    static std::vector<std::string> ExpectedTitles(const PrintJob& job) {
        std::vector<std::string> titles = {"Notes"};
        for (int i = 1; i <= g::ReportDefs.UBound(); ++i) {
            const ReportDef& def = g::ReportDefs(i);
            int views = 0;
            for (const std::string& view : def.views) views += !view.empty();
            if (views == 0 || def.key == "feeding") views = 1;
            for (int v = 0; v < views; ++v)
                titles.push_back(ReportSectionTitle(static_cast<int16_t>(i), static_cast<int16_t>(v)));
        }
        titles.push_back("Ration " + g::CurrentSession.Name);
        for (const char* screen : {"carb", "protein", "fat", "minvit", "aa", "qe"})
            for (int16_t feed = 1; feed <= 2; ++feed) titles.push_back(FeedSectionTitle(job, screen, feed));
        for (const char* table : {"Nutrients", "Minerals and Vitamins", "Ingredients"})
            titles.push_back(std::string("Optimizer - ") + table);
        for (int t = 1; t <= 2; ++t)
            titles.push_back(FeedbankSectionTitle(job, 2, g::FBDataTypes(t).tabindx));
        return titles;
    }

    QtPrintOutput pdf;
};

TEST_F(PrintDlgJobTest, EverythingTickedPreviewsWithEveryTitleAndPrintsTheSamePagesToAPdf) {
    PrintDlgForm& dialog = Open("preview");
    TickTheWholeSelection();
    dialog.SetSaveSelection(true);
    dialog.OkClick();
    EXPECT_TRUE(ui.Log.empty()) << ui.Log.front().Prompt;
    auto* preview = g::Forms.Find<PreviewForm>(winkey::kPreview);
    ASSERT_NE(preview, nullptr);
    const PrintDocument& document = preview->Job().Document;
    const int pages = document.PageCount();

    // Each section's title stands in the header of a page after the one before it.
    const std::vector<std::string> titles = ExpectedTitles(preview->Job());
    ASSERT_GT(titles.size(), 40u);
    int page = -1;
    for (const std::string& title : titles) {
        int found = -1;
        for (int p = page + 1; p < pages && found < 0; ++p)
            if (HeaderTextOf(document.Page(p)).find(title) != std::string::npos) found = p;
        ASSERT_GE(found, 0) << "no page after page " << page + 1 << " names " << title;
        page = found;
    }
    EXPECT_GE(pages, static_cast<int>(titles.size()));

    // Print, the same selection ticked again, to a PDF file.
    Open("print");
    TickTheWholeSelection();
    dialog.SetPrintToFile(true);
    const std::string folderOut = PRINTING_ARTEFACT_FOLDER;
    std::filesystem::create_directories(folderOut);
    const std::string target = folderOut + "print_selection.pdf";
    std::filesystem::remove(target);
    ui.AnswerFile(target, 2);
    dialog.OkClick();
    EXPECT_EQ(ui.Log.size(), 1u) << "only the file dialog";
    ASSERT_TRUE(std::filesystem::exists(target));
    const std::string pdf = ReadFile(target);
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf.find("%%EOF", pdf.size() > 64 ? pdf.size() - 64 : 0), std::string::npos) << "the file ends whole";
    EXPECT_EQ(PdfPageCount(pdf), pages);
    // The file job ends with its window.
    EXPECT_EQ(g::Forms.Find(winkey::kPreview), nullptr);
}

}  // namespace
