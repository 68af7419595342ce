// The section printers on the lactating-cow ration of the report tests: every report in every view,
// each feed screen and a feedbank table on the print path and on the export path, the notes and
// the ration, and the files an export writes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "documents/grid_export.h"
#include "model/ration_amounts.h"
#include "printing/page_headings.h"
#include "printing/print_fitting.h"
#include "printing/print_job.h"
#include "printing/section_printers.h"
#include "report_test_support.h"
#include "store/dictionary.h"
#include "tables/feed_table_print.h"
#include "window_makers.h"

namespace {

// The codes go to PrintFeedSection as they stand. PrintEverySection prints one section for each,
// so a screen that is not listed here is not reached by the whole-job tests.
const char* const kFeedScreens[] = {"carb", "protein", "fat", "minvit", "aa", "qe"};
const char* const kOptimiserTables[] = {"nutrients", "minvit", "ingredients"};

// Tests drive the printers through Section, which appends to one open document, and then look at
// what landed in job.Document, in the job's grids or in its page header.
class SectionPrintersTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        Grid::SetDefaultMetrics(std::make_shared<EstimatedGridMetrics>());
        // The job is a member, so it was built before SetUp ran; its document is given the metrics
        // directly instead of relying on the default set just above.
        job.Document.SetMetrics(std::make_shared<EstimatedGridMetrics>());
        LoadFBDataTypes();
        InstallFeedTablePrinting();
        InstallSectionBuilders();
        job.LoadLabels();
        g::RationBank.Name = "Spring ration";
        // Entry 1 of the feedbanks stands for the ration; a library feedbank follows it.
        g::Feedbanks.Add(g::RationBank);
        // A copy of the ration, so both entries hold the same feeds. Type and name are changed on
        // the copy and leave g::RationBank alone.
        FeedBank library = g::RationBank;
        library.FBType = "FB";
        library.Name = "Forage library";
        g::Feedbanks.Add(library);
        g::FarmInfo.FarmName = "Hill Farm";
        g::FarmInfo.Notes = "Watch the heifers' intake.";
        g::CurrentSession.SessionFolder = "/farms/hill";
        g::CurrentSession.Name = "spring.vkt";
        // 1 turns fitting on for the fixture; FitToPageOffLeavesTheGridsAsBuilt sets 7 to turn it
        // off.
        g::Prefs.SetFitToPage(1);
    }

    // A section as the preview runs it: the new-section word, its heading, then the section.
    template <class F>
    void Section(const std::string& code, F print) {
        // The prefix depends on whether the document is open, so it must be chosen before StartDoc
        // below: on a fresh job the code Not gives StaNot, and a following Rat gives NewRat.
        job.TakeWord((job.Document.IsOpen() ? "New" : "Sta") + code);
        PrintPageHeading(job);
        if (!job.Document.IsOpen())
            job.Document.StartDoc();
        else
            job.Document.NewPage();
        // Taken after StartDoc or NewPage, so whatever those put into the block list falls before
        // the section, and the number is the index of the section's own first block.
        starts.push_back(job.Document.Blocks().size());
        print();
    }

    // A section of every kind, each report in each of its views, each optimiser table.
    void PrintEverySection() {
        Section("Not", [&] { printers.PrintNotesSection("Farm notes"); });
        Section("Rat", [&] { printers.PrintRationSection("Ration spring.vkt"); });
        // Reports count from 1 and their views from 0: a report with three views adds sections for
        // views 0, 1 and 2, and one with no views adds none.
        for (int r = 1; r <= g::ReportDefs.UBound(); ++r)
            for (int v = 0; v < static_cast<int>(g::ReportDefs(r).views.size()); ++v)
                Section("Rpt" + std::to_string(r), [&] { printers.PrintReportSection(int16_t(r), int16_t(v)); });
        for (const char* screen : kFeedScreens)
            Section("Fed", [&] { printers.PrintFeedSection(screen, 2); });
        for (const char* table : kOptimiserTables)
            Section("Opt", [&] { printers.PrintOptimizationSection(std::string("Optimizer - ") + table, table); });
        // Entry 1 with data type 1, then entry 2 with data type 3.
        // WrittenExportsHoldTheSectionTitles looks for these same pairs, so the two must be
        // changed together.
        Section("Fdb", [&] { printers.PrintFeedbankSection(1, 1); });
        Section("Fdb", [&] { printers.PrintFeedbankSection(2, 3); });
        // The word comes before EndDoc because closing the document ends the last page, and a
        // PageEnding handler like the one in the long notes test reads Command to know that no
        // page follows.
        job.TakeWord("End");
        job.Document.EndDoc();
    }

    // Reads in binary so that line ends arrive unchanged. A file that cannot be opened gives an
    // empty string, which makes the title searches fail rather than throw.
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Must stay declared above printers, which is built from it: members are initialised in the
    // order of their declaration.
    PrintJob job;
    JobSectionPrinters printers{job};
    // One index into job.Document.Blocks() for each call of Section, in call order; after
    // PrintEverySection entry 0 is the notes and entry 1 the ration.
    std::vector<size_t> starts;
};

TEST_F(SectionPrintersTest, EverySectionPrintsOnThePrintPath) {
    PrintEverySection();
    EXPECT_TRUE(ui.Log.empty());
    // At least one page for each section, since each starts a page of its own; long sections may
    // add more.
    EXPECT_GT(job.Document.PageCount(), static_cast<int>(starts.size()) - 1);
    // Every section after the notes puts at least one rendered grid into the document.
    for (size_t i = 1; i < starts.size(); ++i) {
        // A section ends where the next one starts, and the last one runs to the end of the block
        // list.
        const size_t end = i + 1 < starts.size() ? starts[i + 1] : job.Document.Blocks().size();
        bool grid = false;
        for (size_t b = starts[i]; b < end; ++b) grid |= std::holds_alternative<PrintGridBlock>(job.Document.Blocks()[b]);
        EXPECT_TRUE(grid) << "section " << i;
    }
}

TEST_F(SectionPrintersTest, EverySectionOfAnExportStartsWithTitleBlockAndHeadingTable) {
    // Set before any section prints, because the format is what puts the job on the export path.
    job.PrintFileFormat = "rtf";
    PrintEverySection();
    EXPECT_TRUE(ui.Log.empty());
    const auto& blocks = job.Document.Blocks();
    for (size_t i = 0; i < starts.size(); ++i) {
        // Guards the reads of the title block and the block after it.
        ASSERT_LT(starts[i] + 1, blocks.size());
        const auto* title = std::get_if<PrintTable>(&blocks[starts[i]]);
        ASSERT_NE(title, nullptr) << "section " << i;
        EXPECT_EQ(title->Cols, 3);
        EXPECT_EQ(title->Cell(1, 1).Text, job.Label(0));
        // The heading table follows, after an empty line for feed screens.
        size_t next = starts[i] + 1;
        if (std::holds_alternative<PrintParagraph>(blocks[next])) ++next;
        const auto* heading = std::get_if<PrintTable>(&blocks[next]);
        ASSERT_NE(heading, nullptr) << "section " << i;
        EXPECT_GE(heading->Rows, 2) << "section " << i;
        // No rendered grid reaches an export.
        for (size_t b = starts[i]; b < blocks.size(); ++b)
            EXPECT_FALSE(std::holds_alternative<PrintGridBlock>(blocks[b])) << "section " << i;
    }
    // The notes and reports carry the report heading, the ration the session heading.
    const auto* notesHeading = std::get_if<PrintTable>(&blocks[starts[0] + 1]);
    // Notes and ration have no empty line after the title block, so their heading table is at
    // start + 1.
    ASSERT_NE(notesHeading, nullptr);
    EXPECT_EQ(notesHeading->Rows, 5);
    const auto* rationHeading = std::get_if<PrintTable>(&blocks[starts[1] + 1]);
    ASSERT_NE(rationHeading, nullptr);
    EXPECT_EQ(rationHeading->Rows, 3);
}

TEST_F(SectionPrintersTest, WrittenExportsHoldTheSectionTitles) {
    // The sections are built once, as an export, and the finished document is then written in both
    // formats; the format of each file comes from the argument to WritePrintDocument.
    job.PrintFileFormat = "htm";
    PrintEverySection();
    const std::vector<std::string> titles = {
        "Farm notes", "Ration spring.vkt", ReportSectionTitle(1, 0), FeedSectionTitle(job, "carb", 2),
        FeedSectionTitle(job, "qe", 2), "Optimizer - nutrients", "Optimizer - ingredients", "Spring ration " + job.Label(7) + " " + g::FBDataTypes(1).tab,
        "Forage library " + job.Label(8) + " " + g::FBDataTypes(3).tab};
    for (const std::string format : {"rtf", "htm"}) {
        const std::string path = folder + "job." + format;
        WritePrintDocument(job.Document, path, format);
        const std::string text = ReadFile(path);
        // A plain substring search, so a title has to stand in the file in one piece, with no
        // markup or escape inside it.
        for (const std::string& title : titles)
            EXPECT_NE(text.find(title), std::string::npos) << format << ": " << title;
    }
}

TEST_F(SectionPrintersTest, TheJobsLabelsComeFromTheDictionary) {
    // Fourteen labels give the indexes 0 to 13. Labels 9 and 10 are left out of the check below,
    // and index 14, one past the end, must give an empty text instead of failing.
    ASSERT_EQ(job.PreviewLabels.size(), 14u);
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13}) EXPECT_FALSE(job.Label(i).empty()) << i;
    EXPECT_EQ(job.Label(14), "");
}

TEST_F(SectionPrintersTest, AJobThatGoesTakesTheReportBuildOffItsGrids) {
    {
        // A job of its own in an inner scope, so that its destructor runs before the check after
        // the brace. Section cannot be used here because it works on the fixture's job.
        PrintJob gone;
        JobSectionPrinters goneSections(gone);
        gone.TakeWord("StaRpt1");
        PrintPageHeading(gone);
        gone.Document.StartDoc();
        goneSections.PrintReportSection(1, 0);
        EXPECT_EQ(g::RptGrid, &gone.SectionGrid());
    }
    // Left set, the global would point to a grid that was destroyed with its job.
    EXPECT_EQ(g::RptGrid, nullptr);
    // Another grid's build is left alone.
    Print("znrpt");
    { PrintJob other; }
    // The destructor may clear the global only when it points to the job's own grid; here it
    // belongs to the preview.
    EXPECT_EQ(g::RptGrid, &preview);
}

TEST_F(SectionPrintersTest, OptimiserTablesShowTheirCheckBoxesAsPicturesInPrint) {
    Section("Opt", [&] { printers.PrintOptimizationSection("Optimizer - Ingredients", "ingredients"); });
    // at() throws if the section printed no block, and get_if gives null if the first block is not
    // a grid.
    const auto* rendered = std::get_if<PrintGridBlock>(&job.Document.Blocks().at(starts[0]));
    ASSERT_NE(rendered, nullptr);
    const Grid& grid = *rendered->Source;
    ASSERT_GT(grid.Rows(), g::RationBank.NumberFeeds);
    int checks = 0;
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c)
            if (grid.CellChecked(r, c) != CheckNone) {
                ++checks;
                EXPECT_NE(grid.CellPicture(r, c), 0) << r << "," << c;
            }
    // Keeps the loop from passing on a table without check boxes: at least one for each feed must
    // have been seen.
    EXPECT_GE(checks, g::RationBank.NumberFeeds);
    // rfind with position 0 can match only at the very start, so a result of 0 means that the text
    // begins with the title.
    EXPECT_EQ(job.Document.Header.Centre.rfind("Optimizer - Ingredients\n", 0), 0u);
}

TEST_F(SectionPrintersTest, FeedbankEntryOneIsTheRation) {
    Section("Fdb", [&] { printers.PrintFeedbankSection(1, 1); });
    EXPECT_EQ(job.Document.Header.Centre.rfind("Spring ration " + job.Label(7) + " " + g::FBDataTypes(1).tab, 0),
              0u);
    // The ration's feeds, one row each below the headings.
    EXPECT_GE(job.SectionGrid().Rows(), g::RationBank.NumberFeeds);
}

TEST_F(SectionPrintersTest, RationTableFollowsTheRationWindowsRules) {
    // Switches the session to English units, so the amounts below are compared after conversion.
    g::CurrentSession.Metric = kNo;
    Section("Rat", [&] { printers.PrintRationSection("Ration"); });
    const Grid& grid = job.SectionGrid();
    ASSERT_EQ(grid.Rows(), g::RationBank.NumberFeeds + 1);
    ASSERT_EQ(grid.Cols(), 2);
    EXPECT_EQ(grid.FixedRows(), 1);
    for (int i = 1; i <= g::RationBank.NumberFeeds; ++i) {
        // Names are cut to 25 characters: one of 30 loses its last 5, and a shorter one is
        // compared whole.
        EXPECT_EQ(grid.TextMatrix(i, 0), g::RationBank.Feeds(i).Name.substr(0, 25));
        const FeedValues& v = g::RationBank.Values(i);
        // The expected text uses the same conversion and format functions as the program, so this
        // checks that the table applies them to the right feed, not the arithmetic itself.
        EXPECT_EQ(grid.TextMatrix(i, 1),
                  FormatNumber(ShownRationAmount(v.WeightFed, v.DryMatter, g::CurrentSession), g::Prefs.FormatFeeds()));
    }
    EXPECT_FALSE(grid.TextMatrix(0, 0).empty());
    EXPECT_TRUE(grid.CellFont(0, 1).Bold);
    EXPECT_TRUE(grid.HasBorder(0, 0, BorderSide::Bottom));
    // The page header is the session style, with the title.
    EXPECT_EQ(job.Document.Header.Centre.rfind("Ration\n", 0), 0u);
}

TEST_F(SectionPrintersTest, NotesSectionWritesTheNotesInTheReportFont) {
    g::Prefs.SetRptFontSize(12);
    Section("Not", [&] { printers.PrintNotesSection("Farm notes"); });
    const auto& blocks = job.Document.Blocks();
    // The section adds exactly two blocks, and the notes are the last of them.
    ASSERT_EQ(blocks.size(), starts[0] + 2);
    const auto& notes = std::get<PrintParagraph>(blocks.back());
    EXPECT_EQ(notes.Text, g::FarmInfo.Notes);
    EXPECT_EQ(notes.Font.Size, 12);
    EXPECT_EQ(notes.Font.Name, g::Prefs.RptFontName());
    // Report style: the title on the first line of the centre and the farm from the heading grid.
    const HeaderParts& parts = job.Document.Header;
    // The title has 10 characters, and the line break after it is the eleventh.
    EXPECT_EQ(parts.Centre.substr(0, 11), "Farm notes\n");
    EXPECT_NE(parts.Left.find("Farm: Hill Farm"), std::string::npos);
}

TEST_F(SectionPrintersTest, FitToPageOffLeavesTheGridsAsBuilt) {
    g::Prefs.SetFitToPage(7);
    Section("Fed", [&] { printers.PrintFeedSection("minvit", 2); });
    // Fitting would change the font size, so a size still equal to the preference shows that
    // neither grid was touched.
    EXPECT_EQ(job.SectionGrid().Font().Size, g::Prefs.RptFontSize());
    EXPECT_EQ(job.HeadingGrid().Font().Size, g::Prefs.RptFontSize());
}

TEST_F(SectionPrintersTest, FeedSectionDrawsTheFeedsHeaderAndScreen) {
    Section("Fed", [&] { printers.PrintFeedSection("fat", 3); });
    EXPECT_EQ(job.HeadingGrid().TextMatrix(1, 0), g::RationBank.Feeds(3).Name);
    const auto& blocks = job.Document.Blocks();
    // Three blocks: the feed's header grid, an empty line and the screen's grid.
    ASSERT_EQ(blocks.size(), starts[0] + 3);
    EXPECT_TRUE(std::holds_alternative<PrintGridBlock>(blocks[starts[0]]));
    EXPECT_TRUE(std::holds_alternative<PrintParagraph>(blocks[starts[0] + 1]));
    EXPECT_TRUE(std::holds_alternative<PrintGridBlock>(blocks[starts[0] + 2]));
    EXPECT_EQ(job.Document.Header.Centre.rfind("FAT " + job.Label(6) + " - " + g::RationBank.Feeds(3).Name, 0), 0u);
}

TEST_F(SectionPrintersTest, ALongNotesSectionKeepsItsFullHeaderRoomOnEveryPage) {
    // The page header starts at the saved top margin; the preview's page end rebuilds the heading
    // for the section and sets the next page's top margin from its rows.
    const int savedTop = 1440;
    job.Document.Setup.MarginHeader = savedTop;
    // Reads the heading grid at the moment of the call, so it must run after PrintPageHeading.
    // With 5 heading rows, 2 header lines and rows of 240 twips it gives 1440 + 9 * 240 = 3600.
    const auto room = [&] {
        return savedTop + (job.HeadingGrid().Rows() + job.HeaderLineCount + 2) * job.HeadingGrid().RowHeight(0);
    };
    job.Document.PageEnding = [&] {
        // The last page also ends through this handler, but no page follows it that would need a
        // heading.
        if (job.Command == "End") return;
        PrintPageHeading(job);
        job.Document.Setup.MarginTop = room();
    };
    job.TakeWord("StaNot");
    PrintPageHeading(job);
    job.Document.Setup.MarginTop = room();
    job.Document.StartDoc();
    // The section's own word, with its title after a tab, replaces the start word, so it is the
    // word in force when page ends rebuild the heading.
    job.TakeWord("Not\tFarm notes");
    g::FarmInfo.Notes.clear();
    for (int i = 0; i < 200; ++i) g::FarmInfo.Notes += "Line " + std::to_string(i) + "\n";
    printers.PrintNotesSection("Farm notes");
    job.TakeWord("End");
    job.Document.EndDoc();

    // With three pages or more, at least two get their top margin from the page-end handler and
    // not from the set-up above.
    ASSERT_GT(job.Document.PageCount(), 2);
    for (int p = 0; p < job.Document.PageCount(); ++p) {
        const PrintPage& page = job.Document.Page(p);
        // A heading rebuilt with fewer rows or lines would give later pages a smaller margin than
        // page 0.
        EXPECT_EQ(page.Setup.MarginTop, job.Document.Page(0).Setup.MarginTop) << "page " << p;
        // Nothing above the body runs into it: the header's lines end where the body begins.
        int headerLines = 0;
        for (const PlacedItem& item : page.Items)
            if (item.Y < page.Setup.MarginTop) {
                ++headerLines;
                EXPECT_LE(item.Y + item.Height, page.Setup.MarginTop) << "page " << p << ": " << item.Text;
            }
        // Without a lower bound, a page that lost its header would pass the check above.
        EXPECT_GE(headerLines, 7) << "page " << p;
    }
}

}  // namespace
