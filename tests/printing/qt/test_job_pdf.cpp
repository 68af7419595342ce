// One print job with a section of each kind, painted into a PDF kept in the build tree for a look
// (an artefact, never compared).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/qt/print_painter.h"
#include "printing/page_headings.h"
#include "printing/print_fitting.h"
#include "printing/print_job.h"
#include "report_test_support.h"
#include "store/dictionary.h"
#include "tables/feed_table_print.h"
#include "window_makers.h"

namespace {

// Feeds one print job by hand with the words a preview would send and paints the finished document
// into a PDF. SetUp fills the globals that the headings and sections read, and Word plays the
// preview's part: it hands the word to the job, then starts the document, turns the page or ends
// it. The section printers work on that same job. The PageEnding handler set in the test builds
// the next heading and margin, so a word must be sent before its section is printed.
class JobPdfTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        LoadFBDataTypes();
        InstallFeedTablePrinting();
        InstallSectionBuilders();
        job.LoadLabels();
        g::RationBank.Name = "Spring ration";
        g::Feedbanks.Add(g::RationBank);
        g::FarmInfo.FarmName = "Hill Farm";
        g::FarmInfo.RationName = "Early lactation";
        g::FarmInfo.Contact = "A. Adviser";
        g::FarmInfo.OrgName = "Valley Feeds";
        g::FarmInfo.Notes = "Watch the heifers' intake.\nMove the fresh cows on Monday.";
        g::CurrentSession.SessionFolder = "/farms/hill";
        g::CurrentSession.Name = "spring.vkt";
        g::Prefs.SetIncludeHeader(6);
        g::Prefs.SetHeader("Prepared for Hill Farm\nSpring visit");
        g::Prefs.SetFitToPage(1);
        // A feeding sheet of twelve steps, printed in blocks.
        BatchSheet& sheet = g::FeedingSheet;
        sheet.RptBy = "Cow";
        sheet.NumCows = 120;
        sheet.Step = 5;
        sheet.NumSteps = 12;
        sheet.Percent = 100;
        sheet.TotAmt = 1000;
        sheet.SplitColumns = 6;
        sheet.Count = 2;
        // The entries are sized before they are filled, and they are counted from 1; Count has to
        // agree with that size.
        sheet.Entries.ReDim(2);
        sheet.Entries(1) = SheetEntry{"Corn Silage", 1, 20.5f, 1};
        sheet.Entries(2) = SheetEntry{"Ground Corn", 1, 6.2f, 3};
    }

    // The preview's handling of the words, as far as the sections need it.
    void Word(const std::string& word) {
        // The job takes the word first, because the PageEnding handler looks at job.Command while
        // the document turns or ends a page.
        job.TakeWord(word);
        const std::string head = word.substr(0, 3);
        if (head == "Sta") {
            job.HeaderLineCount = static_cast<int16_t>(printers.PrintHeaderFooterText(g::Prefs.Header(), "header"));
            printers.PrintPageHeading();
            // Room needs both the header line count and the rows of the heading grid, so it comes
            // after the two calls that set them and before the document starts.
            job.Document.Setup.MarginTop = Room();
            job.Document.StartDoc();
        } else if (head == "New") {
            job.Document.NewPage();
        } else if (head == "End") {
            job.Document.EndDoc();
        }
    }
    int Room() {
        // With a heading of 5 rows and 2 header lines this is 720 plus nine row heights; a heading
        // of 3 rows gives 720 plus seven.
        return savedTop + (job.HeadingGrid().Rows() + job.HeaderLineCount + 2) * job.HeadingGrid().RowHeight(0);
    }

    PrintJob job;
    // Built from job, so it has to stay declared after it.
    JobSectionPrinters printers{job};
    const int savedTop = 720;
};

TEST_F(JobPdfTest, AJobWithASectionOfEachKindMakesAPdf) {
    job.Document.Setup.MarginHeader = savedTop;
    job.Document.PageEnding = [&] {
        // After the last word no page follows that would need a heading.
        if (job.Command == "End") return;
        printers.PrintPageHeading();
        job.Document.Setup.MarginTop = Room();
    };
    Word("StaNot");
    printers.PrintNotesSection("Farm notes");
    Word("NewRat");
    printers.PrintRationSection("Ration spring.vkt");
    for (const std::string key : {"znrpt", "feeding", "protpools"}) {
        const int16_t report = Index(key);
        Word("NewRpt" + std::to_string(report));
        printers.PrintReportSection(report, 0);
    }
    Word("NewFed");
    printers.PrintFeedSection("carb", 1);
    Word("NewOpt");
    printers.PrintOptimizationSection("Optimizer - Ingredients", "ingredients");
    Word("NewOpt");
    printers.PrintOptimizationSection("Optimizer - Nutrients", "nutrients");
    Word("NewFdb");
    printers.PrintFeedbankSection(1, 1);
    Word("End");
    EXPECT_TRUE(ui.Log.empty());

    const std::string folderOut = PRINTING_ARTEFACT_FOLDER;
    std::filesystem::create_directories(folderOut);
    const std::string path = folderOut + "print_job.pdf";
    WritePdfFile(job.Document, path);
    std::ifstream in(path, std::ios::binary);
    // Filled with zero bytes first, so a missing or short file fails the comparison below.
    std::string head(5, '\0');
    in.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
}

}  // namespace
