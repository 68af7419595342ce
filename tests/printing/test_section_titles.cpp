// Section titles and the feeding sheet's split into blocks of steps, with fixed measures.
#include <gtest/gtest.h>

#include "printing/print_fitting.h"
#include "printing/section_printers.h"
#include "printing_test_support.h"

namespace {

class SectionTitleTest : public printtest::PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        g::ReportDefs = BoundedArray<ReportDef>(7);
        Def(1, "energy", "Energy", {"", ""});
        Def(2, "protpools", "Protein Pools", {"Intake", "Flows", "Supply"});
        Def(3, "carbpools", "Carbohydrate Pools", {"Intake", "Flows", "Supply"});
        Def(4, "fa", "Fatty Acids", {"Intake", "%Diet", "Flow to Intestine", "Digested", "Not Digested",
                                     "Digestibility", "Summary"});
        Def(5, "batchmix", "Batch Mix", {"As Fed", "Dry Matter", "Nutrients"});
        Def(6, "feeding", "Feeding Sheet", {"Per Head", "%of Total"});
        Def(7, "protpools", "Protein Fractions", {"% of Dry Matter", "% of Crude Protein", "Amounts"});
    }
    static void Def(int i, const char* key, const char* title, std::vector<std::string> views) {
        ReportDef& def = g::ReportDefs(i);
        def.key = key;
        def.title = title;
        def.views = std::move(views);
    }
};

TEST_F(SectionTitleTest, ReportTitleRule) {
    struct Case {
        int16_t report;
        int16_t view;
        int16_t metric;
        const char* title;
    };
    const Case cases[] = {
        {1, 0, 6, "Energy"},                                     // no view name
        // A view beginning with "%" is printed with its one sign, whatever the key.
        {6, 1, 6, "Feeding Sheet - %of Total"},
        {4, 1, 6, "Fatty Acids - %Diet"},
        {7, 0, 6, "Protein Fractions - % of Dry Matter"},
        {7, 1, 7, "Protein Fractions - % of Crude Protein"},
        {2, 2, 6, "Protein Pools - Supply (g/d)"},               // pools, view 2, metric
        {3, 2, 7, "Carbohydrate Pools - Supply (lb/d)"},         // pools, view 2, English
        {2, 1, 6, "Protein Pools - Flows"},                      // pools, other views
        // fa, view 5: its percentage of view 2, with one sign, as the results view titles it.
        {4, 5, 7, "Fatty Acids - Digestibility ( %Flow to Intestine)"},
        {4, 6, 6, "Fatty Acids - Summary"},                      // fa, view 6
        {4, 3, 7, "Fatty Acids - Digested (g/100g)"},            // fa, other views: metric label 13
        {5, 2, 6, "Batch Mix"},                                  // the batch mix, view 2
        {5, 1, 6, "Batch Mix - Dry Matter"},                     // any other
        {6, 0, 6, "Feeding Sheet - Per Head"},
    };
    for (const Case& c : cases) {
        g::CurrentSession.Metric = c.metric;
        EXPECT_EQ(ReportSectionTitle(c.report, c.view), c.title) << c.report << "/" << c.view;
    }
}

TEST_F(SectionTitleTest, FeedAndFeedbankTitles) {
    g::RationBank.Name = "Spring ration";
    g::RationBank.ResizeFeeds(2);
    g::RationBank.Feeds(2).Name = "Corn Silage";
    EXPECT_EQ(FeedSectionTitle(job, "carb", 2), "CARB L6 - Corn Silage");
    EXPECT_EQ(FeedSectionTitle(job, "minvit", 2), "MINVIT L6 - Corn Silage");
    EXPECT_EQ(FeedSectionTitle(job, "qe", 2), "L6 - Corn Silage");

    g::FBDataTypes = BoundedArray<FBDataType>(2);
    g::FBDataTypes(2).tab = "Minerals";
    FeedBank ration;
    ration.Name = "Ration slot";
    FeedBank library;
    library.Name = "Forages";
    g::Feedbanks.Add(ration);
    g::Feedbanks.Add(library);
    EXPECT_EQ(FeedbankSectionTitle(job, 1, 2), "Spring ration L7 Minerals");
    EXPECT_EQ(FeedbankSectionTitle(job, 2, 2), "Forages L8 Minerals");
}

// ----- The feeding sheet's split

class FeedingSplitTest : public printtest::PrintTest {
protected:
    // A sheet of `steps` steps: a hidden column 0, two lead columns, two columns a step, each
    // `width` twips wide.
    void Sheet(int steps, int width, int rows = 4) {
        Grid& grid = job.SectionGrid();
        grid.SetRows(rows);
        grid.SetCols(3 + 2 * steps);
        grid.SetColWidth(-1, width);
        grid.SetColHidden(-1, false);
        grid.SetColHidden(0, true);
        for (int c = 0; c < grid.Cols(); ++c) grid.SetTextMatrix(1, c, "c" + std::to_string(c));
        g::FeedingSheet.NumSteps = static_cast<int16_t>(steps);
        g::FeedingSheet.SplitColumns = 6;
    }
    // The shown columns of each grid rendered so far.
    std::vector<std::vector<int>> RenderedBlocks() const {
        std::vector<std::vector<int>> blocks;
        for (const PrintBlock& block : job.Document.Blocks())
            if (const auto* grid = std::get_if<PrintGridBlock>(&block)) {
                std::vector<int> cols;
                for (int c = 0; c < grid->Source->Cols(); ++c)
                    if (!grid->Source->ColHidden(c)) cols.push_back(c);
                blocks.push_back(cols);
            }
        return blocks;
    }
};

TEST_F(FeedingSplitTest, BlockStepsRoundHalvesToEven) {
    EXPECT_EQ(FeedingSheetBlockSteps(12), 4);
    EXPECT_EQ(FeedingSheetBlockSteps(14), 6);
    EXPECT_EQ(FeedingSheetBlockSteps(13), 5);
    EXPECT_EQ(FeedingSheetBlockSteps(4), 0);
    EXPECT_EQ(FeedingSheetBlockSteps(3), 0);
    EXPECT_EQ(FeedingSheetBlockSteps(-1), -2);
}

TEST_F(FeedingSplitTest, TwelveFittingColumnsGiveBlocksOfFourSteps) {
    // 9360 twips between the margins: 13 columns of 700 fit, the 14th does not (b = 12).
    Sheet(10, 700);
    ASSERT_EQ(LastFittingColumn(job.SectionGrid(), AvailableWidth(job.Document)), 12);
    job.Document.StartDoc();
    EXPECT_TRUE(PrintFeedingSheetSplit(job));
    const std::vector<std::vector<int>> expected = {
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
        {1, 2, 11, 12, 13, 14, 15, 16, 17, 18},
        {1, 2, 19, 20, 21, 22},
    };
    EXPECT_EQ(RenderedBlocks(), expected);
    // An empty line follows each block.
    int paragraphs = 0;
    for (const PrintBlock& block : job.Document.Blocks()) paragraphs += std::holds_alternative<PrintParagraph>(block);
    EXPECT_EQ(paragraphs, 3);
}

TEST_F(FeedingSplitTest, ABlockThatWouldNotFitBelowStartsANewPage) {
    // Each block is 40 rows of the default height; two fit on no page.
    Sheet(10, 700, 40);
    job.Document.StartDoc();
    EXPECT_TRUE(PrintFeedingSheetSplit(job));
    int breaks = 0;
    for (const PrintBlock& block : job.Document.Blocks()) breaks += std::holds_alternative<PrintPageBreak>(block);
    EXPECT_EQ(breaks, 2);
}

TEST_F(FeedingSplitTest, NoSplitWhenAllStepsFitOrThePageIsTooNarrow) {
    // Every step fits: c equals the number of steps.
    Sheet(4, 700);
    job.Document.StartDoc();
    EXPECT_FALSE(PrintFeedingSheetSplit(job));
    EXPECT_TRUE(job.Document.Blocks().empty());

    // Too narrow for the lead columns and one step: c is 0 or less and the split would never end.
    for (const int width : {3000, 5000, 20000}) {
        Sheet(10, width);
        job.Document.StartDoc();
        EXPECT_FALSE(PrintFeedingSheetSplit(job)) << width;
        EXPECT_TRUE(job.Document.Blocks().empty()) << width;
    }
}

}  // namespace
