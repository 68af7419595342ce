// The heading grids a print job builds for its sections, the page header text above every page,
// and the title block of an export.
#include <gtest/gtest.h>

#include "printing/page_header.h"
#include "printing/page_headings.h"
#include "printing_test_support.h"

namespace {

using printtest::Lines;

// Checks the text that stands above printed pages in three forms: the heading grid kept by the
// job, the left, centre and right parts of the page header, and the title block of an export. A
// heading grid comes in a report layout of 5 rows by 11 columns or a session layout of 3 by 6, and
// the job's current word decides which. The report style of the page header takes its text from
// that grid, so the grid is built first. Expected values rest on the fixture's farm, animal and
// labels L0 to L5.
class PageHeadingTest : public printtest::PrintTest {};

TEST_F(PageHeadingTest, ReportHeadingShowsTheFarmBlockAndTheAnimalLine) {
    Grid& grid = job.HeadingGrid();
    BuildReportHeadingGrid(3, grid);
    // Column 0 holds the farm labels and columns 1 to 4 their values. Columns 5 to 7 and 8 to 10
    // are two groups of label, value and unit for the animal. Row 0 is the exception, with the
    // file path in all of columns 1 to 10.
    ASSERT_EQ(grid.Rows(), 5);
    ASSERT_EQ(grid.Cols(), 11);
    EXPECT_EQ(grid.TextMatrix(0, 0), "File: ");
    for (int c = 1; c <= 10; ++c) EXPECT_EQ(grid.TextMatrix(0, c), "/farms/hill/spring.vkt") << c;
    EXPECT_EQ(grid.TextMatrix(1, 0), "Farm:");
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(grid.TextMatrix(1, c), "Hill Farm") << c;
    EXPECT_EQ(grid.TextMatrix(4, 0), "Organization:");
    EXPECT_EQ(grid.TextMatrix(4, 4), "Valley Feeds");

    const std::vector<std::vector<std::string>> animal = {
        {"BW: ", "650", "kg", "DIM: ", "120", ""},
        {"BCS: ", "3.25", "", "Milk: ", "40.00", "kg"},
        {"Growth: ", "0.77", "kg/d", "Fat: ", "3.60", "%"},
        {"Lact#: ", "2", "", "TP: ", "3.10", "%"},
    };
    for (int r = 1; r <= 4; ++r)
        for (int c = 5; c <= 10; ++c)
            EXPECT_EQ(grid.TextMatrix(r, c), animal[size_t(r - 1)][size_t(c - 5)]) << r << "," << c;
    // In the animal block a value is aligned right and its unit left, so the two stand next to
    // each other.
    EXPECT_EQ(grid.CellAlignment(2, 6), AlignRightCenter);
    EXPECT_EQ(grid.CellAlignment(2, 7), AlignLeftCenter);
    EXPECT_EQ(grid.CellAlignment(3, 0), AlignLeftCenter);
    // A line under the last row only.
    EXPECT_TRUE(grid.HasBorder(4, 6, BorderSide::Bottom));
    EXPECT_FALSE(grid.HasBorder(3, 6, BorderSide::Bottom));
    EXPECT_FALSE(grid.HasBorder(4, 6, BorderSide::Right));
}

TEST_F(PageHeadingTest, AnimalLineFollowsUnitsAndProteinSwitch) {
    struct Case {
        int16_t metric;
        int16_t trueProtein;
        const char* weight;
        const char* growth;
        const char* growthUnit;
        const char* milk;
        const char* proteinLabel;
        const char* protein;
    };
    // Metric 6 gives kilograms and 7 pounds: 40.00 kg of milk becomes 88.20, a factor of 2.205,
    // and 650 kg becomes 1433.25, shown as 1433. The protein switch changes the figure as well as
    // the label, 3.10 under TP and 3.30 under CP.
    const Case cases[] = {
        {6, -1, "650", "0.77", "kg/d", "40.00", "TP: ", "3.10"},
        {7, -1, "1433", "1.69", "lb/d", "88.20", "TP: ", "3.10"},
        {6, 0, "650", "0.77", "kg/d", "40.00", "CP: ", "3.30"},
    };
    for (const Case& c : cases) {
        g::CurrentSession.Metric = c.metric;
        g::Animal.TrueProteinSwitch.Value = c.trueProtein;
        // The same grid is built again for each case, so a build has to replace what the case
        // before it left there.
        Grid& grid = job.HeadingGrid();
        BuildReportHeadingGrid(0, grid);
        EXPECT_EQ(grid.TextMatrix(1, 6), c.weight);
        EXPECT_EQ(grid.TextMatrix(3, 6), c.growth);
        EXPECT_EQ(grid.TextMatrix(3, 7), c.growthUnit);
        EXPECT_EQ(grid.TextMatrix(2, 9), c.milk);
        EXPECT_EQ(grid.TextMatrix(4, 8), c.proteinLabel);
        EXPECT_EQ(grid.TextMatrix(4, 9), c.protein);
        // Fat and protein keep the metric percent label in either unit system.
        EXPECT_EQ(grid.TextMatrix(3, 10), "%");
        EXPECT_EQ(grid.TextMatrix(4, 10), "%");
    }
}

TEST_F(PageHeadingTest, BatchMixSheetShowsTheDisclaimerOrNothing) {
    Grid& grid = job.HeadingGrid();
    BuildReportHeadingGrid(kBatchMixReport, grid);
    EXPECT_EQ(grid.TextMatrix(2, 9), "DISCLAIMER:");
    EXPECT_EQ(grid.TextMatrix(2, 10), "  Undegraded Protein and Energy values ");
    EXPECT_EQ(grid.TextMatrix(3, 10), "  are valid only when the Batch Mix is part ");
    EXPECT_EQ(grid.TextMatrix(4, 10), "  of a Ration that provides 24.5 kg/d DMI.");
    // The animal labels and values give way to the disclaimer; the two blocks do not share the
    // columns.
    EXPECT_EQ(grid.TextMatrix(1, 5), "");
    EXPECT_EQ(grid.TextMatrix(1, 6), "");

    g::CurrentSession.Metric = 7;
    BuildReportHeadingGrid(kBatchMixReport, grid);
    // The intake in the sentence is converted along with its unit: 24.5 times 2.205 is 54.02,
    // shown as 54.0.
    EXPECT_EQ(grid.TextMatrix(4, 10), "  of a Ration that provides 54.0 lb/d DMI.");

    // With show at 1 the right-hand block stays empty, but the grid keeps its size and its farm
    // block. As the grid still held the disclaimer from the build before, this also shows that old
    // cells are cleared.
    g::ReportDefs(kBatchMixReport).show = 1;
    BuildReportHeadingGrid(kBatchMixReport, grid);
    ASSERT_EQ(grid.Rows(), 5);
    ASSERT_EQ(grid.Cols(), 11);
    for (int r = 1; r <= 4; ++r)
        for (int c = 5; c <= 10; ++c) EXPECT_EQ(grid.TextMatrix(r, c), "") << r << "," << c;
    EXPECT_EQ(grid.TextMatrix(2, 1), "Early lactation");
}

TEST_F(PageHeadingTest, SessionHeadingUsesThePreviewLabels) {
    Grid& grid = job.HeadingGrid();
    BuildSessionHeadingGrid(grid, job);
    ASSERT_EQ(grid.Rows(), 3);
    ASSERT_EQ(grid.Cols(), 6);
    // The path fills columns 1 to 5 of the first row. The other rows hold two pairs of label and
    // value, in columns 0 and 1 and in columns 4 and 5, with columns 2 and 3 empty.
    const std::vector<std::vector<std::string>> expected = {
        {"L1", "/farms/hill/spring.vkt", "/farms/hill/spring.vkt", "/farms/hill/spring.vkt",
         "/farms/hill/spring.vkt", "/farms/hill/spring.vkt"},
        {"L2", "Hill Farm", "", "", "L3", "Valley Feeds"},
        {"L4", "Early lactation", "", "", "L5", "A. Adviser"},
    };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 6; ++c) EXPECT_EQ(grid.TextMatrix(r, c), expected[size_t(r)][size_t(c)]) << r << "," << c;
    EXPECT_TRUE(grid.HasBorder(2, 0, BorderSide::Bottom));
}

TEST_F(PageHeadingTest, EmptySessionNameStillShowsTheFolder) {
    g::CurrentSession.Name = "";
    BuildSessionHeadingGrid(job.HeadingGrid(), job);
    // The separator after the folder stays when the name is empty, in both layouts.
    EXPECT_EQ(job.HeadingGrid().TextMatrix(0, 1), "/farms/hill/");
    BuildReportHeadingGrid(0, job.HeadingGrid());
    EXPECT_EQ(job.HeadingGrid().TextMatrix(0, 1), "/farms/hill/");
}

TEST_F(PageHeadingTest, SectionCodeChoosesTheHeading) {
    struct Case {
        const char* word;
        int rows;
        const char* animalOrDisclaimer;  // cell (2, 9) of a report heading
    };
    // The letters after Sta or New choose the layout: Not and Rpt get the report grid, the others
    // the session grid. A null text marks a session heading, which has 6 columns and so no cell
    // (2, 9). Report 12 shows the disclaimer where report 3 shows the milk.
    const Case cases[] = {
        {"StaNot", 5, "40.00"},   {"StaRpt3", 5, "40.00"}, {"NewRpt12", 5, "DISCLAIMER:"},
        {"StaRat", 3, nullptr},   {"NewRat", 3, nullptr},  {"NewFed", 3, nullptr},
        {"NewOpt", 3, nullptr},   {"NewFdb", 3, nullptr},  {"StaFdb", 3, nullptr},
    };
    for (const Case& c : cases) {
        job.TakeWord(c.word);
        PrintPageHeading(job);
        ASSERT_EQ(job.HeadingGrid().Rows(), c.rows) << c.word;
        if (c.animalOrDisclaimer) {
            EXPECT_EQ(job.HeadingGrid().TextMatrix(2, 9), c.animalOrDisclaimer) << c.word;
        }
    }
}

TEST_F(PageHeadingTest, PagesOfAReportKeepTheReportHeadingWhileItsOwnWordIsCurrent) {
    job.TakeWord("NewRpt3");
    // A section's own word has neither Sta nor New in front, and it is the current one when a long
    // section runs on to another page. The heading must still come out in the report layout then.
    job.TakeWord("Rpt3\t1");
    PrintPageHeading(job);
    EXPECT_EQ(job.HeadingGrid().Rows(), 5);
    job.TakeWord("StaNot");
    job.TakeWord("Not\tFarm notes");
    PrintPageHeading(job);
    EXPECT_EQ(job.HeadingGrid().Rows(), 5);
    // Building a heading leaves the current word as it was taken.
    EXPECT_EQ(job.Command, "Not\tFarm notes");
}

// ----- Page header text ----------------------------------------------------------------------

TEST_F(PageHeadingTest, SessionStylePageHeaderWithoutAndWithHeaderText) {
    g::Prefs.SetIncludeHeader(7);
    g::Prefs.SetHeader("h1\nh2\nh3");
    job.HeaderLineCount = 0;
    // With 7 the stored header text is left out. Each part still ends five lines, and the centre
    // is padded with empty ones to match the sides.
    EXPECT_EQ(SectionPageHeaderText(job, "Tuesday, December 15, 2026", "10:30 PM", "Ration", kSessionHeaderStyle),
              (HeaderParts{"L0\n\nL1 /farms/hill/spring.vkt\nL2 Hill Farm\nL4 Early lactation\n",
                           "Ration\n\n\n\n\n",
                           "Tuesday, December 15, 2026\n10:30 PM\n\nL3 Valley Feeds\nL5 A. Adviser\n"}));

    g::Prefs.SetIncludeHeader(6);
    // The three header lines go under the five lines of the centre, so h1 is at index 5, and the
    // left and right parts get three empty lines to stay level.
    job.HeaderLineCount = 3;
    const HeaderParts parts = SectionPageHeaderText(job, "D", "T", "Ration", kSessionHeaderStyle);
    EXPECT_EQ(parts, (HeaderParts{"L0\n\nL1 /farms/hill/spring.vkt\nL2 Hill Farm\nL4 Early lactation\n\n\n\n",
                                  "Ration\n\n\n\n\nh1\nh2\nh3\n",
                                  "D\nT\n\nL3 Valley Feeds\nL5 A. Adviser\n\n\n\n"}));
    EXPECT_EQ(Lines(parts.Centre)[5], "h1");
    // The three parts are as long.
    EXPECT_EQ(Lines(parts.Left).size(), Lines(parts.Centre).size());
    EXPECT_EQ(Lines(parts.Right).size(), Lines(parts.Centre).size());
}

TEST_F(PageHeadingTest, ReportStylePageHeaderReadsTheHeadingGrid) {
    g::Prefs.SetIncludeHeader(7);
    BuildReportHeadingGrid(0, job.HeadingGrid());
    // The cells of a group are joined with one space. "BW: " already ends in a space, so two stand
    // before 650, while "Farm:" is followed by one; an empty unit leaves a space at the end of the
    // line.
    EXPECT_EQ(SectionPageHeaderText(job, "D", "T", "Notes", kReportHeaderStyle),
              (HeaderParts{"L0\n\nFile:  /farms/hill/spring.vkt\nFarm: Hill Farm\nRation: Early lactation\n"
                           "Ration By: A. Adviser\nOrganization: Valley Feeds\n",
                           "Notes\n\n\nBW:  650 kg\nBCS:  3.25 \nGrowth:  0.77 kg/d\nLact#:  2 \n",
                           "D\nT\n\nDIM:  120 \nMilk:  40.00 kg\nFat:  3.60 %\nTP:  3.10 %\n"}));

    g::Prefs.SetIncludeHeader(6);
    g::Prefs.SetHeader("h1\nh2\nh3");
    job.HeaderLineCount = 3;
    const HeaderParts parts = SectionPageHeaderText(job, "D", "T", "Notes", kReportHeaderStyle);
    // The title, two empty lines and the four animal rows take indexes 0 to 6, so the header text
    // starts at 7 here and not at 5 as in the session style.
    EXPECT_EQ(Lines(parts.Centre)[7], "h1");
    EXPECT_EQ(Lines(parts.Centre)[9], "h3");
    EXPECT_EQ(Lines(parts.Left).size(), Lines(parts.Centre).size());
    EXPECT_EQ(Lines(parts.Right).size(), Lines(parts.Centre).size());
}

TEST_F(PageHeadingTest, BatchMixDisclaimerStandsInTheRightPart) {
    g::Prefs.SetIncludeHeader(7);
    BuildReportHeadingGrid(kBatchMixReport, job.HeadingGrid());
    const HeaderParts parts = SectionPageHeaderText(job, "D", "T", "Batch", kReportHeaderStyle);
    const std::vector<std::string> right = Lines(parts.Right);
    // Grid row r stands in line r + 2. Row 1 has three empty cells on this side, which leaves just
    // the two joining spaces.
    EXPECT_EQ(right[3], "  ");
    EXPECT_EQ(right[4], " DISCLAIMER:   Undegraded Protein and Energy values ");
    // Four spaces: two from joining the empty columns 8 and 9, and two that belong to the
    // disclaimer text itself.
    EXPECT_EQ(right[5], "    are valid only when the Batch Mix is part ");
    EXPECT_EQ(right[6], "    of a Ration that provides 24.5 kg/d DMI.");
    const std::vector<std::string> centre = Lines(parts.Centre);
    for (int line = 3; line <= 6; ++line) EXPECT_EQ(centre[size_t(line)], "  ") << line;
}

TEST_F(PageHeadingTest, SetSectionPageHeaderIsTheDocumentsHeader) {
    SetSectionPageHeader(job, "D", "T", "Ration", kSessionHeaderStyle);
    EXPECT_EQ(job.Document.Header, SectionPageHeaderText(job, "D", "T", "Ration", kSessionHeaderStyle));
}

// ----- Title block ---------------------------------------------------------------------------

TEST_F(PageHeadingTest, TitleBlockHasTwoRowsOrThreeWithTheHeader) {
    for (const int16_t include : {int16_t(7), int16_t(6)}) {
        g::Prefs.SetIncludeHeader(include);
        g::Prefs.SetHeader("Prepared for the farm");
        // The document is started again for each value, and the check for exactly one block shows
        // that nothing stays from the pass before.
        job.Document.StartDoc();
        PrintTitleBlock(job, "Tuesday, December 15, 2026", "10:30 PM", "Ration");
        ASSERT_EQ(job.Document.Blocks().size(), 1u);
        const auto* table = std::get_if<PrintTable>(&job.Document.Blocks()[0]);
        // get_if gives null when the block is of another kind, so this check comes before the
        // table is used.
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->Rows, include == 6 ? 3 : 2);
        ASSERT_EQ(table->Cols, 3);
        EXPECT_FALSE(table->Border);
        EXPECT_EQ(table->Cell(1, 1).Text, "L0");
        EXPECT_EQ(table->Cell(1, 2).Text, "Ration");
        EXPECT_EQ(table->Cell(1, 3).Text, "Tuesday, December 15, 2026");
        EXPECT_EQ(table->Cell(2, 3).Text, "10:30 PM");
        // Whole-number division by 3 leaves the horizontal place: 0 to 2 is left, 3 to 5 centred
        // and 6 to 8 right, whatever the remainder.
        EXPECT_EQ(table->Cell(1, 1).Align / 3, 0);  // left
        EXPECT_EQ(table->Cell(1, 2).Align / 3, 1);  // centred
        EXPECT_EQ(table->Cell(1, 3).Align / 3, 2);  // right
        if (include == 6) {
            EXPECT_EQ(table->Cell(3, 2).Text, "Prepared for the farm");
        }
        // The three columns take the width between the margins.
        EXPECT_EQ(table->ColWidths[0] + table->ColWidths[1] + table->ColWidths[2], job.Document.Setup.BodyWidth());
        EXPECT_EQ(table->ColWidths[0], job.Document.TextWidth("L0") + 200);
        EXPECT_EQ(table->ColWidths[2], job.Document.TextWidth("Tuesday, December 15, 2026") + 250);
        for (const PrintTableCell& cell : table->Cells) EXPECT_TRUE(cell.Font.Bold);
        job.Document.EndDoc();
    }
}

}  // namespace
