// The six evaluation reports on the golden lactating-cow ration with the real model, and on
// results set by hand where a case needs exact figures: where every label goes in each branch,
// the values against the model's results and against each other, units, the zero and
// dry-matter-0 fallbacks, the amino-acid row of the energy report, print, and the ration's own
// results whatever was calculated last.
#include <map>

#include "model/model_runs.h"
#include "report_test_support.h"
#include "reports/evaluation_reports.h"
#include "reports/report_cells.h"
#include "reports/report_numbers.h"
#include "reports/report_state.h"
#include "store/report_labels.h"

using reporttest::MakeFeedList;
using reporttest::Number;
using reporttest::ReportTest;

namespace {

using reporttest::kFeeds;

// A label placed in the columns col1 to col2 of a row.
struct Placed {
    // The range is inclusive, and the text is expected in each column from col1 to col2: a merged
    // run is made of neighbouring cells that all hold the same text. A single cell has col1 equal
    // to col2.
    int row, col1, col2;
    // Compared exactly, including leading blanks and any unit the report appends to the label.
    std::string text;
};

// Show fills one shared table and returns a reference to it, so a grid reference taken earlier
// shows the new content after the next Show. Tests that compare two builds copy the cells with
// Texts first. Show uses the held results while they are the ration's, which lets a test write
// figures into g::DietResult and see them in the next report.
class EvaluationReportsTest : public ReportTest {
protected:
    // Reads the value back from the text as shown, so it carries the cell's rounding. The
    // tolerances in the tests come mostly from that: half a unit of the last digit for each
    // rounded cell in a comparison.
    static double Cell(const Grid& grid, int row, int col) { return Number(grid.TextMatrix(row, col)); }

    // Checks each column of a placed label separately, so a merged heading that misses one of its
    // columns fails at that column.
    static void ExpectPlaced(const Grid& grid, const std::vector<Placed>& placed, const std::string& what) {
        for (const Placed& p : placed)
            for (int col = p.col1; col <= p.col2; ++col)
                EXPECT_EQ(grid.TextMatrix(p.row, col), p.text) << what << " (" << p.row << "," << col << ")";
    }
    // Complements ExpectPlaced by naming cells next to labels that must hold no text, which
    // catches a label written one column too far.
    static void ExpectEmpty(const Grid& grid, const std::vector<std::pair<int, int>>& cells,
                            const std::string& what) {
        for (const auto& [row, col] : cells)
            EXPECT_EQ(grid.TextMatrix(row, col), "") << what << " (" << row << "," << col << ")";
    }
    // Tests the whole row in both directions: a line must be present from col1 to col2 and absent
    // elsewhere. Passing -1 and -1 demands a row without any line, as no column from 0 up lies in
    // that range.
    static void ExpectBottomLine(const Grid& grid, int row, int col1, int col2) {
        for (int col = 0; col < grid.Cols(); ++col)
            EXPECT_EQ(grid.HasBorder(row, col, BorderSide::Bottom), col >= col1 && col <= col2)
                << "under row " << row << ", col " << col;
    }
    // Tests the whole column in both directions, like ExpectBottomLine: rows outside firstRow to
    // lastRow must have no line. A column whose line is interrupted cannot be described by one
    // call.
    static void ExpectLeftLine(const Grid& grid, int col, int firstRow, int lastRow) {
        for (int row = 0; row < grid.Rows(); ++row)
            EXPECT_EQ(grid.HasBorder(row, col, BorderSide::Left), row >= firstRow && row <= lastRow)
                << "left of col " << col << ", row " << row;
    }

    // Mass and energy units are separate switches, so both have to be turned off. Turning off one
    // alone gives a mixed report, such as MJ per lb.
    void UseEnglishUnits() {
        g::CurrentSession.Metric = kNo;
        g::CurrentSession.MJoule = kNo;
    }
    // The animal and its ration calculated again.
    void Recalculate(const Animal& animal) {
        // The animal must be in place before DoCalc, whose results depend on it. The assertion
        // confirms that the held results are the ration's, otherwise the next Show would calculate
        // again. A failed ASSERT leaves just this helper, not the calling test.
        g::Animal = animal;
        DoCalc(g::RationBank);
        ASSERT_TRUE(HeldResultsAreRation());
    }
};

// ----- The dictionary

TEST_F(EvaluationReportsTest, EachKeyHasTheLabelRowsItsReportReadsAndTheSummaryLeadsTheCatalogue) {
    // The counts match the highest label numbers used in the layout tests below, for example
    // znrpt#48 and mep#57. Reports take labels by position, so a row added or removed in the
    // dictionary moves the labels after it.
    const std::map<std::string, std::size_t> counts = {{"znrpt", 48}, {"mep", 57}, {"mv", 21},
                                                       {"pn", 12},    {"aa", 15},  {"bacteval", 17}};
    for (const auto& [key, count] : counts) EXPECT_EQ(ReadReportLabels(key).size(), count) << key;
    // The side panel of the summary prints only while it is among the first two entries.
    EXPECT_EQ(Index("znrpt"), 1);
    // With the summary at entry 1, this bound puts the amino-acid report ahead of entry 3, where
    // the other four begin.
    EXPECT_LT(Index("aa"), 3);
    for (const char* key : {"mv", "mep", "pn", "bacteval"}) EXPECT_GE(Index(key), 3) << key;
    // A single view for each report, so view 0 is the one to build, as in the direct call of
    // BuildReportForPrint further down.
    for (const auto& [key, count] : counts) EXPECT_EQ(g::ReportDefs(Index(key)).views.size(), 1u) << key;

    // Every label is read, and the last lands in its cell, for each animal and milk-protein switch.
    struct Last {
        const char* key;
        // The energy report needs -1 because it has 30 or 31 rows, depending on whether a limiting
        // amino acid is named.
        int row, col;  // -1: the table's last row
        std::string text;
    };
    // The last label a report reads is the most sensitive one: if any branch reads one label too
    // few or too many, this text changes. In the summary the total stands at the number of feeds
    // plus 2, because row 0 is the top row, row 1 the heading and the feeds start in row 2; six
    // feeds give row 8.
    const Last lasts[] = {{"znrpt", kFeeds + 2, 7, " Total"},
                          {"mep", -1, 6, "Milk Urea N (Estimate)"},
                          {"mv", 22, 1, ReadReportLabels("mv").back()},
                          {"pn", 8, 0, "Total Excreted"},
                          {"aa", 14, 1, ReadReportLabels("aa").back()},
                          {"bacteval", 14, 0, ReadReportLabels("bacteval").back()}};
    const Animal animals[] = {fixtures::LactatingCow(), fixtures::GrowingHeifer(), fixtures::DryCow()};
    for (const Animal& animal : animals) {
        // The switch takes -1 for true protein and 0 for crude protein. Three animals, two switch
        // values and six reports make 36 grids.
        for (int16_t trueProtein : {-1, 0}) {
            Animal a = animal;
            a.TrueProteinSwitch.Value = trueProtein;
            // Calculated again for each combination, since the results from the previous animal
            // would not fit this one.
            Recalculate(a);
            for (const Last& last : lasts) {
                const Grid& grid = Show(last.key);
                const int row = last.row < 0 ? grid.Rows() - 1 : last.row;
                EXPECT_EQ(grid.TextMatrix(row, last.col), last.text) << last.key << " type " << a.AnimalType;
                ExpectFiniteNumbers(grid);
            }
        }
    }
    EXPECT_TRUE(ui.Log.empty()) << "no label row missing in any branch";
}

// ----- Model summary

TEST_F(EvaluationReportsTest, SummaryLayoutPutsEachLabelInItsCells) {
    // Each label is replaced by its key and number, such as znrpt#24. Labels that read alike in
    // the real dictionary become distinct, so a swapped pair is noticed.
    UseNumberedLabels();
    const Grid& grid = Show("znrpt");
    // 24 is the least number of rows: the tables on the left end in row 23. The side panel needs
    // the number of feeds plus 3, here 6 + 3 = 9, which does not lengthen the grid.
    ASSERT_EQ(grid.Rows(), 24);
    ASSERT_EQ(grid.Cols(), 9);
    EXPECT_EQ(grid.FrozenRows(), 0);
    EXPECT_EQ(grid.FrozenCols(), 0);
    const auto L = [](int n) { return "znrpt#" + std::to_string(n); };
    // Label 37 is missing from this list because it is the alternative to 36 for the other
    // milk-protein setting. Labels 24, 28, 30, 32, 34, 35, 36 and 42 are used more than once; 28,
    // 30 and 32 get the short amino-acid name in front, and 34 gets the mass unit behind it.
    ExpectPlaced(grid,
                 {{1, 0, 1, L(1)},
                  {1, 3, 3, L(2)},
                  {1, 7, 7, " " + L(3)},
                  {1, 8, 8, "(kg/d)"},
                  {2, 0, 1, L(4) + " (kg/d)"},
                  {2, 3, 3, L(5)},
                  {2, 5, 5, L(6)},
                  {3, 0, 1, L(7) + " (MJ)"},
                  {3, 3, 3, L(8)},
                  {3, 5, 5, L(9)},
                  {4, 0, 1, L(10)},
                  {4, 3, 3, L(11)},
                  {4, 5, 5, L(12)},
                  {5, 0, 1, L(13)},
                  {5, 3, 3, L(14)},
                  {5, 5, 5, L(15)},
                  {6, 0, 1, L(16)},
                  {6, 3, 3, L(17)},
                  {6, 5, 5, L(18)},
                  {7, 0, 3, L(19)},
                  {7, 5, 5, L(20)},
                  {8, 0, 1, L(21)},
                  {8, 3, 3, L(22)},
                  {8, 5, 5, L(23)},
                  {9, 0, 1, L(24)},
                  {9, 3, 3, L(24)},
                  {9, 5, 5, L(25)},
                  {10, 0, 3, L(26)},
                  {10, 5, 5, L(27)},
                  {11, 0, 1, "Met " + L(28)},
                  {11, 3, 3, "Lys " + L(28)},
                  {11, 5, 5, L(29)},
                  {12, 0, 1, "Met " + L(30)},
                  {12, 3, 3, "Lys " + L(30)},
                  {12, 5, 5, L(31)},
                  {13, 0, 1, "Met " + L(32)},
                  {13, 3, 3, "Lys " + L(32)},
                  {13, 5, 5, "Lys:Met"},
                  {14, 0, 6, L(33)},
                  {15, 1, 1, L(34) + "(kg)"},
                  {15, 4, 4, L(34) + "(kg)"},
                  {15, 2, 2, L(35)},
                  {15, 5, 5, L(35)},
                  {15, 3, 3, L(36)},
                  {15, 6, 6, L(36)},
                  {16, 0, 0, L(38)},
                  {17, 1, 3, L(39)},
                  {17, 4, 6, L(40)},
                  {18, 0, 0, L(41)},
                  {18, 2, 3, L(42)},
                  {18, 6, 6, L(42)},
                  {19, 0, 0, L(43)},
                  {19, 2, 2, L(42)},
                  {20, 0, 6, L(44)},
                  {21, 2, 2, L(42)},
                  {22, 0, 6, L(45)},
                  {23, 0, 1, L(46)},
                  {23, 3, 4, L(47)},
                  {0, 8, 8, "AF"},
                  {2, 7, 7, " Corn Silage"},
                  {7, 7, 7, " Dairy Mineral Premix"},
                  {8, 7, 7, " " + L(48)}},
                 "summary");
    // These cells lie beside merged labels, in the corners and in the side panel below the total
    // (row 9 and row 23), where nothing may spill over.
    ExpectEmpty(grid,
                {{0, 0},
                 {0, 6},
                 {0, 7},
                 {1, 5},
                 {1, 6},
                 {7, 4},
                 {10, 4},
                 {15, 0},
                 {17, 0},
                 {21, 0},
                 {23, 6},
                 {9, 7},
                 {23, 8}},
                "summary");

    // Merged rows show a pair's label and a heading once; the milk table's values stay apart.
    EXPECT_EQ(grid.MergeCells(), MergeRestrictRows);
    // Merging joins neighbours with equal text. Rows 15, 16, 18, 19 and 21 of the milk table must
    // stay unmerged: row 18, for instance, holds label 42 in both columns 2 and 3, and equal
    // figures side by side would melt into one cell.
    for (int row = 0; row < 24; ++row)
        EXPECT_EQ(grid.MergeRow(row),
                  (row >= 1 && row <= 14) || row == 17 || row == 20 || row == 22 || row == 23)
            << row;
    // Asking from the middle of the heading returns the whole run, given as first row, first
    // column, last row, last column. The next check asks the same of an unmerged row, where equal
    // neighbours still give a single cell.
    EXPECT_EQ(grid.MergedSpan(14, 3), (CellRange{14, 0, 14, 6}));
    EXPECT_EQ(grid.MergedSpan(18, 2), (CellRange{18, 2, 18, 2}));
    for (int col : {0, 3, 5, 7}) EXPECT_EQ(grid.ColAlignment(col), AlignLeftCenter) << col;
    EXPECT_EQ(grid.EffectiveAlignment(17, 2), AlignCenterCenter);
    EXPECT_EQ(grid.EffectiveAlignment(16, 0), AlignRightCenter);
    EXPECT_EQ(grid.EffectiveAlignment(23, 3), AlignRightCenter);
    EXPECT_EQ(grid.EffectiveAlignment(22, 0), AlignLeftCenter);

    // The left tables use columns 0 to 6 and the side panel columns 7 and 8. The line under the
    // heading row runs across both, the others stay within one of them.
    ExpectBottomLine(grid, 1, 0, 8);
    ExpectBottomLine(grid, 2, 0, 6);
    ExpectBottomLine(grid, 6, 0, 4);
    ExpectBottomLine(grid, 12, 5, 6);
    ExpectBottomLine(grid, 15, 1, 6);
    // This line belongs to the last feed's row, feeds + 1, and the next one to the total's row,
    // feeds + 2. Both move when the ration has a different number of feeds.
    ExpectBottomLine(grid, 7, 7, 8);  // under the last feed
    ExpectBottomLine(grid, 8, 7, 8);  // under the total
    for (int row : {13, 19, 21, 22, 23}) ExpectBottomLine(grid, row, 0, 6);
    // No line at all is expected under these rows.
    for (int row : {3, 4, 5, 10, 11, 14, 16, 17, 18, 20}) ExpectBottomLine(grid, row, -1, -1);
    ExpectLeftLine(grid, 1, 15, 19);
    // Written out here because the line left of column 3 has gaps at rows 2 and 10, which
    // ExpectLeftLine cannot express with its single run of rows.
    for (int row = 0; row < grid.Rows(); ++row)
        EXPECT_EQ(grid.HasBorder(row, 3, BorderSide::Left),
                  row == 1 || (row >= 3 && row <= 9) || (row >= 11 && row <= 13))
            << "left of col 3, row " << row;
    ExpectLeftLine(grid, 4, 15, 21);
    ExpectLeftLine(grid, 5, 3, 13);
    ExpectLeftLine(grid, 7, 0, 23);
    EXPECT_GT(grid.ColWidth(1), grid.ColWidth(2) / 4) << "fitted, and 100 twips wider than fitted";

    // On screen the top row and the side panel never show.
    EXPECT_TRUE(grid.RowHidden(0));
    EXPECT_TRUE(grid.ColHidden(7));
    EXPECT_TRUE(grid.ColHidden(8));
    for (int row = 1; row < grid.Rows(); ++row) EXPECT_FALSE(grid.RowHidden(row)) << row;
}

// Both alternative labels have to be read whichever one is shown. If the branch skipped the unused
// one, the labels after it would come out one position early.
TEST_F(EvaluationReportsTest, SummaryMilkProteinSwitchReadsBothLabelsAndShowsOne) {
    UseNumberedLabels();
    Animal crude = fixtures::LactatingCow();
    crude.TrueProteinSwitch.Value = 0;
    // The switch is part of the animal, so it is set on a copy and the ration is calculated with
    // that copy.
    Recalculate(crude);
    const Grid& grid = Show("znrpt");
    EXPECT_EQ(grid.TextMatrix(15, 3), "znrpt#37");
    EXPECT_EQ(grid.TextMatrix(15, 6), "znrpt#37");
    // Labels 38 and 48 follow the pair of alternatives, and finding them in their usual cells
    // shows that the reading position did not slip.
    EXPECT_EQ(grid.TextMatrix(16, 0), "znrpt#38");
    EXPECT_EQ(grid.TextMatrix(8, 7), " znrpt#48");
    // Crude protein is shown and used for the milk table, true protein still for the efficiency
    // and the amino-acid milk.
    for (auto [row, col] : {std::pair{16, 3}, {16, 6}, {19, 6}, {21, 6}})
        EXPECT_EQ(grid.TextMatrix(row, col), "3.20");
    const DietResult& d = g::DietResult;
    // The protein content is scaled by the milk that metabolizable protein allows against the
    // actual 35 kg. If protein allowed 30 kg, a content of 3.2 % would be shown as 30 x 3.2 / 35 =
    // 2.74.
    EXPECT_EQ(grid.TextMatrix(19, 3), FormatFixed(d.MPMilk * 3.2f / 35, 2));
    // A copy of the cells from the crude-protein run, the switch being 0 at this point. It has to
    // be taken before the next Show overwrites the table.
    const auto trueProtein = Texts(grid);
    Recalculate(fixtures::LactatingCow());
    const Grid& shownTrue = Show("znrpt");
    EXPECT_EQ(shownTrue.TextMatrix(15, 3), "znrpt#36");
    EXPECT_EQ(shownTrue.TextMatrix(16, 3), "3.00");
    // This cell and the amino-acid milk below are expected to be identical under both settings, as
    // they use true protein regardless of what is displayed.
    EXPECT_EQ(shownTrue.TextMatrix(5, 2), trueProtein[5][2]);
    EXPECT_EQ(shownTrue.TextMatrix(21, 4), trueProtein[21][4]);
}

TEST_F(EvaluationReportsTest, SummaryShowsTheModelsMilkAndBalancesAndAgreesWithTheOtherReports) {
    // Taken by value, so the figures compared here stay fixed while several reports are built one
    // after another.
    const DietResult d = g::DietResult;
    const Grid& grid = Show("znrpt");
    // The figures the model gives, within the cell's rounding.
    EXPECT_EQ(grid.TextMatrix(18, 4), FormatFixed(d.MEMilk, 1));
    EXPECT_EQ(grid.TextMatrix(19, 4), FormatFixed(d.MPMilk, 1));
    // A wide plausibility range around the actual 35 kg, to catch a unit or scale error that would
    // pass when the report and the model share it.
    EXPECT_GT(Cell(grid, 18, 4), 30);
    EXPECT_LT(Cell(grid, 18, 4), 60);
    EXPECT_NEAR(Cell(grid, 3, 2), d.SumOfME - d.TotMERqd, 0.06) << "MJ a day";
    EXPECT_NEAR(Cell(grid, 4, 2), d.SumOfMP - d.TotMPRqd, 0.05);
    // The model holds dry matter in grams and the report shows kilograms with one decimal, hence
    // the tolerance of 0.05.
    EXPECT_NEAR(Cell(grid, 2, 2), d.SumOfDryMatter / 1000, 0.05);
    EXPECT_NEAR(Cell(grid, 1, 2), d.SumOfCostPerDay, 0.005);
    // Income is a milk price of 0.4 times 35 kg, that is 14.00 a day, before the feed cost is
    // taken off.
    EXPECT_NEAR(Cell(grid, 1, 4), 0.4 * 35 - d.SumOfCostPerDay, 0.006) << "milk income less feed cost";
    // Computed from two shown cells. The intake is rounded to 0.1 kg, an error of up to 0.05 kg,
    // which on 52.75 kg as fed is about 0.1 percentage points; the tolerance leaves room for that.
    EXPECT_NEAR(Cell(grid, 23, 2), Cell(grid, 2, 2) / Cell(grid, 8, 8) * 100, 0.3)
        << "DM share of the ration fed";
    EXPECT_EQ(grid.TextMatrix(8, 8), "52.750") << "the ration as fed, in the preferred pattern";
    for (int row : {16, 18, 19, 21}) EXPECT_EQ(grid.TextMatrix(row, 1), "35.0") << row;
    // Forage NDF: silage and haylage only, as a share of the NDF and of the dry matter.
    const double forageNDF = 44 * 28.0 * 35 / 10 + 42 * 13.0 * 42 / 10;
    EXPECT_NEAR(Cell(grid, 4, 6), forageNDF / d.SumOfNDF * 100, 0.06);
    EXPECT_NEAR(Cell(grid, 5, 6), forageNDF / d.SumOfDryMatter * 100, 0.06);
    // The ratio must agree with the two shares as displayed beside it, lysine in column 4 over
    // methionine in column 2.
    EXPECT_EQ(grid.TextMatrix(13, 6), FormatFixed(Cell(grid, 13, 4) / Cell(grid, 13, 2), 2) + ":1");

    // The same figures as the energy and protein report shows them ...
    const auto summary = Texts(grid);
    const auto mep = Texts(Show("mep"));
    EXPECT_EQ(summary[18][4], mep[13][7]);
    EXPECT_EQ(summary[19][4], mep[14][7]);
    // The summary shows one decimal and the energy report two, so the two roundings may differ by
    // 0.05 + 0.005 = 0.055.
    EXPECT_NEAR(Number(summary[3][2]), Number(mep[2][4]), 0.06);
    EXPECT_NEAR(Number(summary[4][2]), Number(mep[2][7]), 0.5);
    // The energy report writes the percent sign into the cell, the summary does not.
    EXPECT_EQ(summary[9][4] + " %", mep[8][9]);
    EXPECT_EQ(summary[9][2] + " %", mep[9][9]);
    EXPECT_EQ(summary[2][4], mep[8][3]);
    // ... and the amino-acid report (no body tissue is mobilised here).
    const auto aa = Texts(Show("aa"));
    // Rows 3 and 4 of the amino-acid report are methionine and lysine. Its column 3 is the
    // balance, column 2 the supply as a percentage of the requirement and column 1 the share of
    // metabolizable protein, so the summary's rows 11 to 13 read it from right to left.
    EXPECT_EQ(summary[11][2], aa[3][3]);
    EXPECT_EQ(summary[11][4], aa[4][3]);
    EXPECT_EQ(summary[12][2], aa[3][2]);
    EXPECT_EQ(summary[12][4], aa[4][2]);
    EXPECT_EQ(summary[13][2], aa[3][1]);
    EXPECT_EQ(summary[13][4], aa[4][1]);
    EXPECT_TRUE(ui.Log.empty());
}

// Checks the calculation twice: directly with worked figures around its thresholds, then through
// the report with supplies chosen to reproduce the same shares.
TEST_F(EvaluationReportsTest, AminoAcidMilkFollowsTheWorkedValues) {
    struct Case {
        float lys, met, trueProtein, milk;
        const char* shown;
    };
    const Case cases[] = {
        {7.5f, 2.5f, 3.0f, 0.9112f, "0.9"},    // exponential methionine term
        {6.0f, 2.5f, 3.0f, -1.7441f, "-1.7"},  // linear term: lysine below 6.5, methionine above 2.2
        {6.0f, 2.2f, 3.0f, -1.3141f, "-1.3"},  // methionine at 2.2 keeps the exponential term
        {7.0f, 2.1f, 3.0f, 0.0f, "0.0"},       // both terms vanish at the reference shares
        {7.5f, 2.5f, 0.0f, 0.0f, "0.0"},       // no milk protein, no value
    };
    for (const Case& c : cases) {
        // The tolerance of 0.0006 suits expected values given to four decimals. The text check
        // after it covers the sign and the single decimal the report shows.
        EXPECT_NEAR(AminoAcidAllowableMilk(c.lys, c.met, c.trueProtein), c.milk, 0.0006)
            << c.lys << " " << c.met;
        EXPECT_EQ(FormatFixed(AminoAcidAllowableMilk(c.lys, c.met, c.trueProtein), 1), c.shown);
    }

    // Through the report: supplies that give the shares exactly.
    const auto shares = [](float lys, float met) {
        // Metabolizable protein is set to 1000 g, so a share in percent is the supply in grams
        // divided by 10: 2.5 % methionine is 25 g and 7.5 % lysine is 75 g. The two other protein
        // amounts are zeroed so that they cannot shift these shares.
        DietResult& d = g::DietResult;
        d.SumOfDigBTP = 0;
        d.SumOfMetTissueProtein = 0;
        d.SumOfMP = 1000;
        d.SumofDigMethionine = met * 10;
        d.SumofDigLysine = lys * 10;
    };
    shares(7.5f, 2.5f);
    const Grid& grid = Show("znrpt");
    EXPECT_EQ(grid.TextMatrix(13, 2), "2.50");
    EXPECT_EQ(grid.TextMatrix(13, 4), "7.50");
    // 7.50 / 2.50 gives 3.00.
    EXPECT_EQ(grid.TextMatrix(13, 6), "3.00:1");
    EXPECT_EQ(grid.TextMatrix(21, 4), "0.9");
    // The protein content that goes with this milk: 0.9112 x 3.0 / 35 = 0.078, shown as 0.08.
    EXPECT_EQ(grid.TextMatrix(21, 3), FormatFixed(0.9112f * 3.0f / 35, 2));
    shares(6.0f, 2.5f);
    EXPECT_EQ(Show("znrpt").TextMatrix(21, 4), "-1.7");
    g::CurrentSession.Metric = kNo;
    // The value is converted to pounds before it is rounded: -1.7441 x 2.205 = -3.846, shown as
    // -3.8. Converting the rounded -1.7 would give -3.7.
    EXPECT_EQ(Show("znrpt").TextMatrix(21, 4), FormatFixed(-1.7441f * 2.205f, 1));
    // Without methionine the ratio cells stay empty.
    shares(6.0f, 0.0f);
    // A methionine share of 0 would be the divisor of the ratio, so both the caption and the value
    // are left out.
    EXPECT_EQ(Show("znrpt").TextMatrix(13, 5), "");
    // The table member is the grid that Show has just filled, so this reads the same build as the
    // line above.
    EXPECT_EQ(table.TextMatrix(13, 6), "");
}

TEST_F(EvaluationReportsTest, SummaryRowsFollowTheRationsFeeds) {
    struct Case {
        int feeds, rows;
    };
    // The grid has the larger of 24 rows and the number of feeds plus 3: an empty ration gives 24,
    // 21 feeds still fit with 21 + 3 = 24, and 22 feeds are the first to need a 25th row.
    for (const Case c : {Case{0, 24}, Case{21, 24}, Case{22, 25}}) {
        std::vector<FeedValues> feeds;
        // The amounts are 1, 2, 3 and so on, all different, so a feed that is skipped or shown
        // twice changes the sum. For 21 feeds the total is 231.
        for (int i = 0; i < c.feeds; ++i) feeds.push_back(fixtures::GroundCorn(1.0 + i));
        g::RationBank = MakeFeedList("RA", 0, feeds);
        // An empty ration is not calculated here; the report still has to come out with zeros.
        if (c.feeds > 0) DoCalc(g::RationBank);
        const Grid& grid = Show("znrpt");
        ASSERT_EQ(grid.Rows(), c.rows) << c.feeds;
        EXPECT_EQ(grid.TextMatrix(1, 7), " Feed");
        EXPECT_EQ(grid.TextMatrix(c.feeds + 2, 7), " Total") << c.feeds;
        // The row above the total carries a line too. With no feeds that row is the panel's
        // heading, row 1.
        EXPECT_TRUE(grid.HasBorder(c.feeds + 1, 8, BorderSide::Bottom)) << c.feeds;
        EXPECT_TRUE(grid.HasBorder(c.feeds + 2, 8, BorderSide::Bottom)) << c.feeds;
        EXPECT_TRUE(grid.HasBorder(grid.Rows() - 1, 7, BorderSide::Left)) << c.feeds;
        if (c.feeds == 0) {
            EXPECT_EQ(grid.TextMatrix(2, 8), "0.000") << "the empty ration's total";
            EXPECT_EQ(grid.TextMatrix(18, 4), "0.0");
            EXPECT_EQ(grid.TextMatrix(4, 6), "0.0");
        } else {
            double sum = 0;
            // Feed i stands in row i + 1, feeds counting from 1 and the heading taking row 1.
            for (int i = 1; i <= c.feeds; ++i) sum += Cell(grid, i + 1, 8);
            EXPECT_NEAR(Cell(grid, c.feeds + 2, 8), sum, 0.001);
        }
        // Runs just for the 25-row grid: rows added for the side panel must leave the left tables'
        // columns blank.
        for (int row = 24; row < grid.Rows(); ++row)
            for (int col = 0; col <= 6; ++col) EXPECT_EQ(grid.TextMatrix(row, col), "") << row;
    }
    EXPECT_TRUE(ui.Log.empty());
}

TEST_F(EvaluationReportsTest, SummaryFeedNamesAndAmountsAsFedOrDryMatterInEitherUnits) {
    // The two leading blanks count towards the 25 characters: the cut leaves two blanks and the 23
    // characters up to "Pro". Trimming then removes the blanks, and the report puts its own single
    // blank in front.
    g::RationBank.Feeds(1).Name = "  Corn Silage, Kernel-Processed, Late Harvest";
    // The feed amounts follow this preference, so 28 kg appears as 28.00 instead of the usual
    // three decimals.
    g::Prefs.SetFormatFeeds("0.00");
    const Grid& grid = Show("znrpt");
    EXPECT_EQ(grid.TextMatrix(2, 7), " Corn Silage, Kernel-Pro") << "25 characters, then trimmed";
    EXPECT_EQ(grid.TextMatrix(2, 8), "28.00");
    // The reference for the unit checks below, copied while the report is still metric and as fed.
    const auto metric = Texts(grid);

    g::CurrentSession.AsFed = kNo;
    Show("znrpt");
    EXPECT_EQ(grid.TextMatrix(0, 8), "DM");
    // 28 kg of silage at 35 % dry matter is 9.80 kg. The model's grams are divided by 1000 before
    // formatting.
    EXPECT_EQ(grid.TextMatrix(2, 8), FormatNumber(g::FeedResults(1).DryMatter / 1000, "0.00"));
    EXPECT_EQ(grid.TextMatrix(8, 8), FormatNumber(g::DietResult.SumOfDryMatter / 1000, "0.00"));
    EXPECT_EQ(grid.TextMatrix(2, 8), "9.80");

    // English units: masses in pounds, the energy unit by its own switch, ratios unchanged.
    g::CurrentSession.AsFed = kYes;
    // Only the mass switch is turned here; the energy switch stays on megajoules until further
    // down, so that the two can be told apart.
    g::CurrentSession.Metric = kNo;
    const auto english = Texts(Show("znrpt"));
    EXPECT_EQ(english[2][0], "DM Intake (lb/d)");
    EXPECT_EQ(english[1][8], "(lb/d)");
    EXPECT_EQ(english[15][1], "Milk (lb)");
    EXPECT_EQ(english[3][0], "ME Balance (MJ)") << "energy follows the MJ switch, not the mass units";
    EXPECT_EQ(english[3][2], metric[3][2]);
    // The metric figure may be off by 0.05, which becomes 0.11 in pounds, and the pound figure
    // adds its own 0.05. The sum of 0.16 explains the tolerance of 0.17.
    for (auto [row, col] : {std::pair{2, 2}, {2, 4}, {16, 1}, {18, 1}, {18, 4}, {19, 4}, {2, 8}, {8, 8}})
        EXPECT_NEAR(Number(english[row][col]), Number(metric[row][col]) * 2.205, 0.17) << row << "," << col;
    // Shares, protein contents and efficiencies have no mass unit and must be the same text in
    // both systems.
    for (auto [row, col] : {std::pair{2, 6}, {5, 6}, {19, 3}, {21, 3}, {23, 2}, {5, 2}, {13, 2}})
        EXPECT_EQ(english[row][col], metric[row][col]) << row << "," << col;

    g::CurrentSession.MJoule = kNo;
    const Grid& calories = Show("znrpt");
    EXPECT_EQ(calories.TextMatrix(3, 0), "ME Balance (Mcal)");
    const DietResult& d = g::DietResult;
    // The difference is converted first and rounded once. The factor 0.2389 turns megajoules into
    // megacalories.
    EXPECT_EQ(calories.TextMatrix(3, 2), FormatFixed((d.SumOfME - d.TotMERqd) * 0.2389f, 1));
    // Back to kilograms with the energy switch still off: the caption must remain in megacalories.
    g::CurrentSession.Metric = kYes;
    EXPECT_EQ(Show("znrpt").TextMatrix(3, 0), "ME Balance (Mcal)");
}

TEST_F(EvaluationReportsTest, SummaryWithoutDryMatterShowsZeroShares) {
    DietResult& d = g::DietResult;
    // Set after the calculation, so the other results keep their values and just the divisor of
    // the shares is gone.
    d.SumOfDryMatter = 0;
    const Grid& grid = Show("znrpt");
    for (auto [row, col] : {std::pair{3, 4},
                            {3, 6},
                            {5, 4},
                            {5, 6},
                            {6, 4},
                            {6, 6},
                            {7, 6},
                            {8, 6},
                            {9, 6},
                            {10, 6},
                            {11, 6},
                            {12, 6},
                            {2, 2},
                            {2, 6}})
        EXPECT_EQ(grid.TextMatrix(row, col), "0.0") << row << "," << col;
    EXPECT_EQ(grid.TextMatrix(23, 2), "0.00");
    EXPECT_NE(grid.TextMatrix(4, 6), "0.0") << "the forage share of the NDF needs no dry matter";
    ExpectFiniteNumbers(grid);
}

TEST_F(EvaluationReportsTest, SummarySidePanelAndTopRowShowInPrintOnlyAmongTheFirstEntries) {
    // This preference styles the printed report; the one for the screen is a separate setting.
    g::Prefs.SetRptFontType("Bold");
    const Grid& printed = Print("znrpt");
    EXPECT_FALSE(printed.RowHidden(0));
    EXPECT_FALSE(printed.ColHidden(7));
    EXPECT_FALSE(printed.ColHidden(8));
    EXPECT_TRUE(printed.CellFont(1, 0).Bold) << "the report style over the whole table";
    // Copied for two comparisons: with the screen build, and with the build from another catalogue
    // position, where hidden cells must still be filled.
    const auto printedTexts = Texts(printed);
    EXPECT_EQ(printedTexts, Texts(Show("znrpt"))) << "the same cells online and in print";

    // Moved down the catalogue, the summary keeps them hidden in print.
    std::swap(g::ReportDefs(1), g::ReportDefs(5));
    // The summary now sits at entry 5, so it is built by that number. Its position in the
    // catalogue, not its key, decides whether the side panel is printed.
    BuildReportForPrint(5, 0, preview);
    EXPECT_TRUE(preview.RowHidden(0));
    EXPECT_TRUE(preview.ColHidden(7));
    EXPECT_EQ(Texts(preview), printedTexts);
}

// ----- Energy and protein

TEST_F(EvaluationReportsTest, EnergyProteinLayoutOfALactatingCow) {
    UseNumberedLabels();
    const Grid& grid = Show("mep");
    // These two conditions decide the layout tested here. Either index being 0 or more adds row 16
    // for the amino-acid names, which makes 31 rows and moves everything from the pregnancy row
    // down by one.
    ASSERT_EQ(g::DietResult.AAIndx, 0) << "methionine limits gain";
    ASSERT_GE(g::DietResult.AAMilkIndx, 0);
    ASSERT_EQ(grid.Rows(), 31);
    ASSERT_EQ(grid.Cols(), 10);
    const auto L = [](int n) { return "mep#" + std::to_string(n); };
    // The amino-acid index counts from 0 and the name list from 1, hence the + 1 when the expected
    // name is looked up.
    std::vector<Placed> placed = {{0, 1, 4, L(1) + " (MJ/d)"},
                                  {0, 5, 7, L(2) + " (g/d)"},
                                  {1, 2, 2, L(3)},
                                  {1, 5, 5, L(3)},
                                  {1, 3, 3, L(4)},
                                  {1, 6, 6, L(4)},
                                  {1, 4, 4, L(5)},
                                  {1, 7, 7, L(5)},
                                  {16, 0, 1, "    (Methionine)"},
                                  {16, 5, 6, "    (" + g::AALongNames(g::DietResult.AAMilkIndx + 1) + ")"}};
    // Rows 2 to 7 take labels 6 to 11 in order.
    for (int row = 2; row <= 7; ++row) placed.push_back({row, 0, 0, L(row + 4)});
    // These rows take two labels each, left then right: row 8 has labels 12 and 13, row 15 has 26
    // and 27. The reading order is therefore across the row, not down the column.
    for (int row = 8; row <= 15; ++row) {
        placed.push_back({row, 0, 2, L(2 * row - 4)});
        placed.push_back({row, 5, 6, L(2 * row - 3)});
    }
    // The left side continues after the amino-acid row with labels 28 to 30, so that row uses no
    // label of its own.
    for (int row = 17; row <= 19; ++row) placed.push_back({row, 0, 2, L(row + 11)});
    // First rows of the two lower blocks when the amino-acid row is present. Without it they would
    // start at 21 and 26.
    const int b1 = 22, c1 = 27;
    const std::vector<Placed> blocks = {
        {b1, 0, 0, L(36)},     {b1, 5, 5, L(37)},         {b1, 6, 7, L(38)},
        {b1 + 1, 0, 0, L(39)}, {b1 + 1, 5, 5, L(37)},     {b1 + 1, 6, 7, L(40)},
        {b1 + 2, 0, 0, L(41)}, {b1 + 2, 5, 5, L(37)},     {b1 + 2, 6, 7, L(42)},
        {b1 + 3, 0, 0, L(43)}, {b1 + 3, 5, 5, L(44)},     {b1 + 3, 6, 6, L(45)},
        {b1 + 3, 9, 9, L(44)}, {b1 + 4, 0, 0, L(46)},     {b1 + 4, 5, 5, L(44)},
        {b1 + 4, 6, 6, L(47)}, {b1 + 4, 9, 9, L(48)},     {c1, 3, 5, "MJ/kg" + L(49)},
        {c1, 0, 0, L(50)},     {c1, 6, 7, L(51)},         {c1, 9, 9, L(44)},
        {c1 + 1, 0, 0, L(52)}, {c1 + 1, 6, 7, L(53)},     {c1 + 1, 9, 9, L(48)},
        {c1 + 2, 0, 0, L(54)}, {c1 + 2, 6, 7, L(55)},     {c1 + 3, 0, 0, L(56)},
        {c1 + 3, 6, 7, L(57)}, {c1 + 2, 9, 9, "mg/dL"}, {c1 + 3, 9, 9, "mg/dL"},
        {c1 + 3, 3, 5, "MJ/kg" + L(49)}};
    placed.insert(placed.end(), blocks.begin(), blocks.end());
    ExpectPlaced(grid, placed, "mep");
    // Calling rfind with position 0 and comparing the result with 0 tests whether the text starts
    // with the label. The rest of the line depends on the model's figures.
    EXPECT_EQ(grid.TextMatrix(20, 9).rfind(L(31) + " ", 0), 0u);
    // First and last column hold the same text because the row is merged across the whole width.
    EXPECT_EQ(grid.TextMatrix(20, 0), grid.TextMatrix(20, 9));
    const std::string state = grid.TextMatrix(21, 0);
    EXPECT_EQ(state.rfind(L(32) + "   ", 0), 0u) << state;
    EXPECT_NE(state.find(L(33) + "   "), std::string::npos) << state;
    // For a milking cow the energy state ends with a milk amount, so the unit is the last part of
    // the text.
    EXPECT_EQ(state.substr(state.size() - 5), " kg/d");
    ExpectEmpty(grid,
                {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {12, 7}, {12, 8}, {10, 4}, {10, 9}, {16, 2}, {b1 + 3, 2}},
                "mep");

    // The balance table in rows 1 to 7 stays unmerged: each remainder is repeated as the next
    // row's supply, and equal figures in neighbouring cells must not be joined.
    for (int row = 0; row < grid.Rows(); ++row) EXPECT_EQ(grid.MergeRow(row), row == 0 || row >= 8) << row;
    EXPECT_EQ(grid.MergedSpan(8, 1), (CellRange{8, 0, 8, 2}));
    EXPECT_EQ(grid.MergedSpan(21, 4), (CellRange{21, 0, 21, 9}));
    // The heading line of row 1 stops at column 7, where the balance table ends; the others run
    // the full width.
    for (int row : {1, 7, 10, 19, 21, 30}) ExpectBottomLine(grid, row, 0, row == 1 ? 7 : 9);
    ExpectLeftLine(grid, 5, 0, 19);
    ExpectLeftLine(grid, 6, b1, 30);
    EXPECT_EQ(grid.EffectiveAlignment(8, 4), AlignLeftCenter);
    EXPECT_EQ(grid.EffectiveAlignment(19, 8), AlignLeftCenter);
    EXPECT_EQ(grid.EffectiveAlignment(20, 8), AlignRightCenter);
    EXPECT_EQ(grid.EffectiveAlignment(b1, 9), AlignLeftCenter);
    EXPECT_EQ(grid.EffectiveAlignment(b1, 8), AlignRightCenter);
}

TEST_F(EvaluationReportsTest, EnergyProteinBalanceRowsCarryTheRemainderDown) {
    for (int16_t megajoules : {kYes, kNo}) {
        g::CurrentSession.MJoule = megajoules;
        // Results are held in megajoules, so the factor is 1 for megajoules and 0.2389 for
        // megacalories.
        const float e = megajoules == kYes ? 1.0f : 0.2389f;
        const DietResult& d = g::DietResult;
        const Grid& grid = Show("mep");
        // Each row is supply less requirement, and its remainder is the supply of the next row.
        // The energy side uses columns 2 to 4 and the protein side columns 5 to 7. The tolerances
        // differ because energy has two decimals and protein is shown in whole grams.
        for (int row = 3; row <= 7; ++row) {
            EXPECT_NEAR(Cell(grid, row, 4), Cell(grid, row, 2) - Cell(grid, row, 3), 0.011) << row;
            EXPECT_NEAR(Cell(grid, row, 7), Cell(grid, row, 5) - Cell(grid, row, 6), 1.01) << row;
            if (row > 3) {
                EXPECT_EQ(grid.TextMatrix(row, 2), grid.TextMatrix(row - 1, 4)) << row;
                EXPECT_EQ(grid.TextMatrix(row, 5), grid.TextMatrix(row - 1, 7)) << row;
            }
        }
        // What remains after the reserves is the total balance, the model's requirement counting them.
        EXPECT_EQ(grid.TextMatrix(2, 4), grid.TextMatrix(7, 4));
        EXPECT_NEAR(Cell(grid, 2, 4), (d.SumOfME - d.TotMERqd) * e, 0.011);
        EXPECT_EQ(grid.TextMatrix(2, 7), grid.TextMatrix(7, 7));
        EXPECT_EQ(grid.TextMatrix(2, 2), FormatFixed(d.SumOfME * e, 2));
        EXPECT_EQ(grid.TextMatrix(0, 1),
                  std::string("Metabolizable Energy (") + (e == 1 ? "MJ/d" : "Mcal/d") + ")");
        EXPECT_EQ(grid.TextMatrix(13, 7), FormatFixed(d.MEMilk, 1));
        EXPECT_EQ(grid.TextMatrix(14, 7), FormatFixed(d.MPMilk, 1));
        EXPECT_EQ(grid.TextMatrix(15, 7), FormatFixed(d.AAMilk, 1));
        EXPECT_EQ(grid.TextMatrix(27, 2), FormatFixed(d.RationME * e, 2));
    }
}

TEST_F(EvaluationReportsTest, EnergyProteinAminoAcidRowGivesThirtyOrThirtyOneRows) {
    // An index of -1 means that no amino acid is limiting. The extra row appears when the gain
    // index is 0 or more, or when a lactating cow's (type 2) milk index is 0 or more.
    struct Case {
        int type, aaIndx, aaMilkIndx, rows;
        const char* left;
        const char* right;
    };
    const Case cases[] = {
        {2, -1, -1, 30, "", ""},
        {2, 3, -1, 31, "    (Threonine)", ""},
        {2, -1, 9, 31, "", "    (Tryptophan)"},
        {2, 0, 1, 31, "    (Methionine)", "    (Lysine)"},
        {3, -1, 4, 30, "", ""},  // a dry cow has no milk amino acid
        {1, 5, -1, 31, "    (Isoleucine)", ""},
        {2, 10, -1, 31, "", ""},  // outside the ten names: no name
        {2, -1, 12, 31, "", ""},
    };
    for (const Case& c : cases) {
        // The results are edited directly and not recalculated, so the animal type here does not
        // match the model run behind the other figures. That is enough for a test of the layout.
        g::Animal.AnimalType = c.type;
        g::DietResult.AAIndx = c.aaIndx;
        g::DietResult.AAMilkIndx = c.aaMilkIndx;
        const Grid& grid = Show("mep");
        ASSERT_EQ(grid.Rows(), c.rows) << c.aaIndx << " " << c.aaMilkIndx;
        if (c.rows == 31) {
            // Indexes 10 and 12 still produce the row, but there are ten names, so the text stays
            // empty instead of reading past the list.
            EXPECT_EQ(grid.TextMatrix(16, 0), c.left);
            EXPECT_EQ(grid.TextMatrix(16, 1), c.left);
            EXPECT_EQ(grid.TextMatrix(16, 5), c.right);
            EXPECT_EQ(grid.TextMatrix(16, 6), c.right);
        }
        // The shift of the lower rows: 0 without the amino-acid row, 1 with it.
        const int k = c.rows - 30;
        EXPECT_EQ(grid.TextMatrix(16 + k, 0), "Pregnancy Weight") << c.aaIndx;
        EXPECT_EQ(grid.TextMatrix(grid.Rows() - 1, 0), "NEg");
        EXPECT_TRUE(grid.HasBorder(grid.Rows() - 1, 9, BorderSide::Bottom));
        EXPECT_TRUE(ui.Log.empty());
    }
}

TEST_F(EvaluationReportsTest, EnergyProteinHeiferAndDryCowShowNoMilkSide) {
    for (const Animal& animal : {fixtures::GrowingHeifer(), fixtures::DryCow()}) {
        Recalculate(animal);
        const Grid& grid = Show("mep");
        // Depends on whether the model finds a limiting amino acid for this animal, so it is taken
        // from the grid instead of being assumed.
        const int k = grid.Rows() - 30;
        // The right half of rows 11 to 15 holds the milk figures of a lactating cow and must be
        // blank, captions included.
        for (int row = 11; row <= 15; ++row)
            for (int col = 5; col <= 8; ++col) EXPECT_EQ(grid.TextMatrix(row, col), "") << row << "," << col;
        EXPECT_NE(grid.TextMatrix(13, 3), "") << "the gain side stays";
        const std::string state = grid.TextMatrix(20 + k, 0);
        EXPECT_EQ(state.find("milk"), std::string::npos) << state;
        EXPECT_EQ(state.find("kg/d"), std::string::npos) << state;
        // Row of the blood urea estimate: 28 in the short layout, 29 in the long one. The captions
        // stay while value and unit are blank.
        const int c3 = 28 + k;
        EXPECT_EQ(grid.TextMatrix(c3, 6), "Blood Urea N (Estimate)") << "labels still shown";
        EXPECT_EQ(grid.TextMatrix(c3 + 1, 6), "Milk Urea N (Estimate)");
        for (int row : {c3, c3 + 1}) {
            EXPECT_EQ(grid.TextMatrix(row, 8), "");
            EXPECT_EQ(grid.TextMatrix(row, 9), "");
        }
        // The dividing line stops at row 10, where the right half ends. For a lactating cow it
        // goes on to row 19.
        ExpectLeftLine(grid, 5, 0, 10);
        // The NDF capacity: a heifer 0.8 % of her weight, the dry cow at 0 days in milk likewise.
        EXPECT_EQ(grid.TextMatrix(23 + k, 4), "0.80");
    }
    EXPECT_TRUE(ui.Log.empty());
}

TEST_F(EvaluationReportsTest, EnergyProteinFiguresSetByHand) {
    // Both are references to the held data, and the changes add up through the test: later steps
    // rely on values set earlier, so the blocks cannot be reordered freely.
    DietResult& d = g::DietResult;
    Animal& a = g::Animal;
    // NDF capacity by days in milk: 100 and 101 days both give 1.05 % of body weight.
    for (int days : {100, 101}) {
        a.DaysInMilk = days;
        EXPECT_EQ(Show("mep").TextMatrix(24, 4), "1.05") << days;
    }
    a.DaysInMilk = 60;
    // The capacity changes with days in milk: 0.95 % of body weight at 60 days against 1.05 % at
    // 100.
    EXPECT_EQ(Show("mep").TextMatrix(24, 4), "0.95");

    // A pregnancy gain shows only once the cow is pregnant.
    d.ADGPreg = 450;
    a.DaysPregnant = 0;
    // A gain of 450 g stays hidden at 0 days pregnant. At 200 days it appears as 0.45 kg.
    EXPECT_EQ(Show("mep").TextMatrix(18, 3), "0.00");
    a.DaysPregnant = 200;
    EXPECT_EQ(Show("mep").TextMatrix(18, 3), "0.45");

    // Balanced energy is a deficit; the milk of the energy state by the megajoule formula.
    d.SumOfME = d.TotMERqd;
    d.MELactAvail = 120;
    d.MELactRqd = 100;
    d.MEGainRqd = 6;
    d.LWCME = 1;
    a.MilkProduction = 30;
    Grid& grid = Show("mep");
    EXPECT_EQ(grid.TextMatrix(21, 0).rfind("Energy deficit", 0), 0u);
    // The surplus for milk is 120 - 100 = 20 MJ. The reserves take 6 - 4.185 = 1.815 MJ of it, and
    // the remaining 18.185 MJ give 18.185 x 30 / 100 = 5.46 kg, shown as 5.
    const float milk = (20 - (6 - 1 * 4.185f)) * 30 / 100;  // 5.4555
    EXPECT_NE(grid.TextMatrix(21, 0).find("   " + FormatFixed(milk, 0) + " kg/d"), std::string::npos)
        << grid.TextMatrix(21, 0);
    g::CurrentSession.MJoule = kNo;
    // The megacalorie formula gives the same milk: the reserves are held in megacalories.
    const float calories = (20 * 0.2389f - (6 * 0.2389f - 1)) * 30 / (100 * 0.2389f);
    EXPECT_NEAR(calories, milk, 0.01);
    EXPECT_NE(Show("mep").TextMatrix(21, 0).find("   5 kg/d"), std::string::npos);
    g::CurrentSession.MJoule = kYes;

    // Zero divisors: no body weight, no lactation requirement, no peptide requirement, no
    // bacterial N requirement.
    a.CurrentWeight = 0;
    d.MELactRqd = 0;
    d.PeptideRqdN = 0;
    // The requirement is what is available less the balance, so setting the two equal makes it 0
    // and with it the divisor of the percentage in row 8 or 9.
    d.BactNBalance = d.BactNAvail;
    Show("mep");
    for (int row = 22; row <= 24; ++row) EXPECT_EQ(grid.TextMatrix(row, 4), "0.00") << row;
    EXPECT_NE(grid.TextMatrix(21, 0).find("   0 kg/d"), std::string::npos);
    EXPECT_EQ(grid.TextMatrix(8, 9), "0 %");
    EXPECT_EQ(grid.TextMatrix(9, 9), "0 %");

    // No dry matter: the shares of dry matter fall back to their numerators x 100, and the
    // nitrogen estimate takes the NE x 2.205.
    d.SumOfDryMatter = 0;
    d.SumOfNDF = 8;
    d.SumOfTotProt = 4;
    d.SumOfCarbA1 = d.SumOfCarbA2 = d.SumOfCarbB1 = d.SumOfCarbB2 = 1;
    // Six fractions are set to 0.5 and REPC is cleared below, which leaves five of them, 2.5 in
    // all. Against a total protein of 4 that is 62.5 %, so row 26 shows 100 - 62.5 = 37.5.
    d.SumOfREPA = d.SumOfREPB1 = d.SumOfREPB2 = d.SumOfREPB3 = d.SumOfREPep = d.SumOfREPC = 0.5f;
    d.SumOfProtA = 1;
    d.SumOfProtB1 = 1;
    d.RationNE = 6;
    d.SumOfRETP = 1000;
    d.SumOfREPC = 0;
    d.SumOfRumenDegradedProtein = 2000;
    Show("mep");
    EXPECT_EQ(grid.TextMatrix(25, 4), "800.00");
    EXPECT_EQ(grid.TextMatrix(25, 8), "400.0");
    EXPECT_EQ(grid.TextMatrix(26, 4), "400.00");
    EXPECT_EQ(grid.TextMatrix(26, 8), FormatNumber(100 - 2.5 / 4 * 100, "0.0"));
    // The soluble protein is 1 + 1 = 2 out of 4, that is 50.0 %. When the total is later set to 0,
    // the sum of 2 is shown undivided.
    EXPECT_EQ(grid.TextMatrix(28, 8), "50.0");
    // 11.96 + (2 x 7.49 + 5) - 0.0078 = 31.93, shown as 32. The milk estimate follows from the
    // unrounded value: 31.93 x 0.88 - 1.32 = 26.78, shown as 27.
    const float n = 1000 * 11.96f / 1000 + (2000.0f / 1000 * 7.49f + 5) - 6 * 2.205f / 1000 * 0.59f;
    EXPECT_EQ(grid.TextMatrix(29, 8), FormatFixed(n, 0));
    EXPECT_EQ(grid.TextMatrix(30, 8), FormatFixed(n * 0.88f - 1.32f, 0));
    // Protein 0 is a second divisor, tested separately from dry matter: the degraded share becomes
    // 0.0 instead of 100.
    d.SumOfTotProt = 0;
    EXPECT_EQ(Show("mep").TextMatrix(26, 8), "0.0");
    EXPECT_EQ(grid.TextMatrix(28, 8), "2.0") << "the soluble protein's plain sum";
    ExpectFiniteNumbers(grid);
    EXPECT_TRUE(ui.Log.empty());
}

// The two switches give four combinations. The mixed ones are tested here, because they show
// whether a caption or a figure follows the wrong switch.
TEST_F(EvaluationReportsTest, EnergyProteinUnitsFollowTheirOwnSwitches) {
    const auto metric = Texts(Show("mep"));
    // Megajoules with English masses.
    g::CurrentSession.Metric = kNo;
    const auto mjPounds = Texts(Show("mep"));
    EXPECT_EQ(mjPounds[0][1], "Metabolizable Energy (MJ/d)");
    EXPECT_EQ(mjPounds[27][3], "MJ/lb DM");
    EXPECT_EQ(mjPounds[8][4], "lb/d");
    EXPECT_EQ(mjPounds[17][4], "lb");
    EXPECT_EQ(mjPounds[22][3], "lb/d");
    EXPECT_EQ(mjPounds[2][2], metric[2][2]);
    // A concentration per pound is smaller than one per kilogram, so it is divided by 2.205,
    // whereas the amounts below are multiplied.
    EXPECT_NEAR(Number(mjPounds[27][2]), Number(metric[27][2]) / 2.205, 0.006);
    EXPECT_NEAR(Number(mjPounds[9][3]), Number(metric[9][3]) * 2.205, 0.11);
    EXPECT_NEAR(Number(mjPounds[13][7]), Number(metric[13][7]) * 2.205, 0.11);
    EXPECT_EQ(mjPounds[22][4], metric[22][4]) << "shares of body weight do not change";
    // Megacalories with metric masses.
    g::CurrentSession.Metric = kYes;
    g::CurrentSession.MJoule = kNo;
    const auto mcalKilograms = Texts(Show("mep"));
    EXPECT_EQ(mcalKilograms[0][1], "Metabolizable Energy (Mcal/d)");
    EXPECT_EQ(mcalKilograms[27][3], "Mcal/kg DM");
    EXPECT_EQ(mcalKilograms[10][8], "Mcal/d");
    EXPECT_EQ(mcalKilograms[8][4], "kg/d");
    // Daily amounts of feed and milk ignore the energy switch, as the identical text shows.
    EXPECT_EQ(mcalKilograms[9][3], metric[9][3]);
    EXPECT_NEAR(Number(mcalKilograms[3][3]), Number(metric[3][3]) * 0.2389, 0.006);
    EXPECT_NEAR(Number(mcalKilograms[27][2]), Number(metric[27][2]) * 0.2389, 0.006);
    EXPECT_EQ(mcalKilograms[2][5], metric[2][5]) << "protein in grams either way";
}

// ----- Minerals and vitamins

TEST_F(EvaluationReportsTest, MineralsLayoutPutsEachLabelInItsCells) {
    UseNumberedLabels();
    const Grid& grid = Show("mv");
    ASSERT_EQ(grid.Rows(), 23);
    ASSERT_EQ(grid.Cols(), 10);
    EXPECT_EQ(grid.FrozenRows(), 2);
    EXPECT_EQ(grid.FrozenCols(), 1);
    const auto L = [](int n) { return "mv#" + std::to_string(n); };
    // Labels 1 and 2 belong to rows 19 and 20 at the foot of the table, so the reading order does
    // not follow the rows. Element and vitamin names such as Ca come from a separate name table,
    // not from the labels.
    std::vector<Placed> placed = {{19, 0, 0, L(1)},  {20, 0, 0, L(2)},   {0, 1, 4, L(3)},   {0, 5, 9, L(4)},
                                  {1, 0, 0, L(5)},   {1, 1, 2, L(6)},    {1, 3, 4, L(7)},   {1, 5, 6, L(8)},
                                  {1, 7, 8, L(9)},   {1, 9, 9, L(10)},   {19, 4, 4, L(19)}, {19, 6, 7, L(19)},
                                  {20, 4, 4, L(19)}, {21, 1, 4, L(20)},  {22, 1, 4, L(21)}, {2, 0, 0, "Ca"},
                                  {15, 0, 0, "I"},   {18, 0, 0, "Vit E"}};
    for (int row = 2; row <= 18; ++row) {
        // Units come in pairs, one for the concentration and the next for the amounts: labels 11
        // and 12 for rows 2 to 8, 13 and 14 for rows 9 to 15, 15 and 16 for rows 16 and 17, 17 and
        // 18 for row 18. The vitamins' concentration unit gets kg or lb added.
        const int first = row <= 8 ? 11 : row <= 15 ? 13 : row <= 17 ? 15 : 17;
        const std::string concentration = row >= 16 ? L(first) + "kg" : L(first);
        placed.push_back({row, 2, 2, concentration});
        for (int col : {4, 6, 8}) placed.push_back({row, col, col, L(first + 1)});
    }
    ExpectPlaced(grid, placed, "mv");
    ExpectEmpty(grid,
                {{0, 0}, {19, 1}, {19, 2}, {19, 8}, {19, 9}, {20, 5}, {20, 6}, {20, 7}, {20, 9}, {21, 0}},
                "mv");
    // The body of the table is not merged, so equal amounts side by side, as the vitamins have,
    // remain separate cells.
    for (int row = 0; row < 23; ++row) EXPECT_EQ(grid.MergeRow(row), row <= 1 || row >= 19) << row;
    EXPECT_EQ(grid.MergedSpan(19, 6), (CellRange{19, 6, 19, 7}));
    EXPECT_EQ(grid.EffectiveAlignment(0, 3), AlignCenterCenter);
    EXPECT_EQ(grid.EffectiveAlignment(21, 2), AlignLeftCenter);
    EXPECT_EQ(grid.EffectiveAlignment(5, 4), AlignLeftCenter);
    EXPECT_EQ(grid.EffectiveAlignment(5, 5), AlignRightCenter);
    for (int row : {1, 8, 18, 20}) ExpectBottomLine(grid, row, 0, 9);
    // No line separates the trace elements from the vitamins.
    ExpectBottomLine(grid, 15, -1, -1);
    ExpectLeftLine(grid, 1, 0, 20);
    ExpectLeftLine(grid, 5, 0, 20);
}

TEST_F(EvaluationReportsTest, MineralsAgainstRequirementsAsTheModelGivesThem) {
    const DietResult& d = g::DietResult;
    const Grid& grid = Show("mv");
    // Kilograms of dry matter, the factor between a concentration in the diet and a daily amount.
    const float dryMatter = d.SumOfDryMatter / 1000;
    // Mineral m of the result arrays stands in row m + 2: the first seven are the macro minerals
    // in rows 2 to 8, the other seven the trace elements in rows 9 to 15.
    for (int m = 0; m < 14; ++m) {
        const int row = m + 2;
        EXPECT_EQ(grid.TextMatrix(row, 9), FormatFixed(d.RationSumOfMinAbs[m] / d.RqdMin[m] * 100, 0)) << row;
        EXPECT_EQ(grid.TextMatrix(row, 1), FormatFixed(d.RationSumOfMin[m], 2)) << row;
        // Macro minerals are percentages, and 1 % is 10 g per kg: 0.8 % in 20 kg of dry matter is
        // 160 g. Trace elements are already given per kilogram and need no factor of 10.
        const double supply = m < 7 ? d.RationSumOfMin[m] * 10 * dryMatter : d.RationSumOfMin[m] * dryMatter;
        EXPECT_NEAR(Cell(grid, row, 3), supply, 0.51) << row;
        // The 0.5 allows for the two cells being rounded separately.
        EXPECT_LE(Cell(grid, row, 5), Cell(grid, row, 3) + 0.5)
            << "no more absorbed than supplied, row " << row;
    }
    // The premix's vitamins: the supply is the concentration times the dry matter, all absorbed.
    for (int row = 16; row <= 18; ++row) {
        EXPECT_EQ(grid.TextMatrix(row, 5), grid.TextMatrix(row, 3)) << row;
        // The shown concentration may be off by 0.05, and that error grows with the dry matter;
        // the other 0.5 is the rounding of the amount.
        EXPECT_NEAR(Cell(grid, row, 3), Cell(grid, row, 1) * dryMatter, 0.05 * dryMatter + 0.5) << row;
    }
    // The cation-anion balance by the textbook's milliequivalents.
    const double dcad = (d.RationSumOfNa / 0.023 + d.RationSumOfK / 0.0391) -
                        (d.RationSumOfS / 0.01605 + d.RationSumOfCl / 0.0355);
    EXPECT_NEAR(Cell(grid, 19, 3), dcad, 0.51);
    EXPECT_GT(Cell(grid, 20, 3), Cell(grid, 19, 3))
        << "calcium and magnesium count more than phosphorus here";
}

TEST_F(EvaluationReportsTest, MineralsFiguresSetByHand) {
    DietResult& d = g::DietResult;
    d.SumOfDryMatter = 1000;  // one kilogram: supplies equal concentrations
    struct Trace {
        float supply, absorbed, required;
        const char* shown[3];
    };
    // At 15 the format changes from two decimals to whole numbers. The absorbed amount follows the
    // supply's format, not its own size: 10.5 appears as 10.50 beside 14.99 and as 11 beside 15,
    // and 20 beside a supply of 3 as 20.00. The requirement goes by its own value.
    const Trace traces[] = {
        {14.99f, 10.5f, 14.99f, {"14.99", "10.50", "14.99"}},
        {15.0f, 10.5f, 15.0f, {"15", "11", "15"}},
        {15.0f, 10.5f, 2.345f, {"15", "11", "2.35"}},
        {3.0f, 20.0f, 0.0f, {"3.00", "20.00", "0.00"}},
    };
    for (const Trace& t : traces) {
        d.RationSumOfFe = t.supply;
        d.RationSumOfFeAbs = t.absorbed;
        d.RqdFe = t.required;
        const Grid& grid = Show("mv");
        EXPECT_EQ(grid.TextMatrix(9, 3), t.shown[0]) << t.supply;
        EXPECT_EQ(grid.TextMatrix(9, 5), t.shown[1]) << t.supply;
        EXPECT_EQ(grid.TextMatrix(9, 7), t.shown[2]) << t.required;
        // Without a requirement the percentage is 0, since there is nothing to divide by.
        EXPECT_EQ(grid.TextMatrix(9, 9),
                  t.required == 0 ? "0" : FormatFixed(t.absorbed / t.required * 100, 0));
    }

    // The cation-anion balance of a diet with Na 0.5, K 1.5, S 0.2 and Cl 0.4 % of its dry matter.
    d.RationSumOfNa = 0.5f;
    d.RationSumOfK = 1.5f;
    d.RationSumOfS = 0.2f;
    d.RationSumOfCl = 0.4f;
    d.RationSumOfCa = 0.8f;
    d.RationSumOfMg = 0.3f;
    d.RationSumOfP = 0.4f;
    // Over 10 kg of dry matter, 50 g is 0.5 %, the same as the concentration above. The absorbed
    // balance must therefore equal the supplied one, 36.
    d.RationSumOfNaAbs = 50;  // grams a day: 0.5 % of a kilogram's dry matter ten times over
    d.RationSumOfKAbs = 150;
    d.RationSumOfSAbs = 20;
    d.RationSumOfClAbs = 40;
    d.SumOfDryMatter = 10000;
    const Grid& grid = Show("mv");
    EXPECT_EQ(grid.TextMatrix(19, 3), "36");  // 21.74 + 38.36 - 12.46 - 11.27
    EXPECT_EQ(grid.TextMatrix(19, 5), "36");
    // This second balance adds calcium and magnesium and subtracts phosphorus, and it counts
    // sulphur at 0.6 of its full value: 12.46 becomes 7.48. The terms sum to 39.34.
    EXPECT_EQ(grid.TextMatrix(20, 3), "39");  // 21.74 + 38.36 + 6.00 + 3.75 - 7.48 - 11.27 - 11.76
    for (int col : {1, 2, 8, 9}) EXPECT_EQ(grid.TextMatrix(19, col), "") << col;

    // Without dry matter the factor is 1: macro supply ten times the concentration.
    d.SumOfDryMatter = 0;
    d.RationSumOfCa = 0.8f;
    d.RationSumOfZn = 60;
    d.RationSumOfVitA = 25;
    Show("mv");
    EXPECT_EQ(grid.TextMatrix(2, 3), "8");
    EXPECT_EQ(grid.TextMatrix(10, 3), "60");
    EXPECT_EQ(grid.TextMatrix(16, 3), "25");
    // 50 g divided by 1 and by 10 counts as 5 %, ten times the earlier share, so the balance grows
    // from 36.37 to 363.7.
    EXPECT_EQ(grid.TextMatrix(19, 5), "364") << "the absorbed amounts divided by 1 and 10";
    ExpectFiniteNumbers(grid);
}

// No text of a report is cut: a text wider than its cell (or than the columns it is written over)
// is broken into lines, and its row is high enough for them. The two notes under the minerals
// table were cut mid-word.
TEST_F(EvaluationReportsTest, MineralsNotesBreakIntoLinesAndTheirRowsHoldThem) {
    // Screen and print may use different fonts and column widths, so the wrapping is checked in
    // each.
    for (const bool print : {false, true}) {
        const Grid& grid = print ? Print("mv") : Show("mv");
        const std::string what = print ? "printed" : "on screen";
        const GridFont font = grid.CellFont(21, 1);
        // The room a cell keeps around its text.
        Grid probe;
        // A one-cell grid in the note's font is sized to a single letter. What the column has
        // beyond the letter's width is the margin, so the test needs no fixed figure for it.
        probe.SetRows(1);
        probe.SetCols(1);
        probe.SetFontName(font.Name);
        probe.SetFontSize(font.Size);
        probe.SetTextMatrix(0, 0, "x");
        probe.AutoSize(0, 0);
        const int margin = probe.ColWidth(0) - grid.Metrics().TextWidth("x", font);
        for (int row : {21, 22}) {
            const CellRange span = grid.MergedSpan(row, 1);
            ASSERT_EQ(span.Col2, 4) << what;
            int width = 0;
            // The note is written over columns 1 to 4, so the width it may use is the sum of the
            // four.
            for (int col = span.Col1; col <= span.Col2; ++col) width += grid.ColWidth(col);
            const int room = width - margin;
            // The note's lines, broken at blanks.
            const std::string text = grid.TextMatrix(row, 1);
            int lines = 1;
            std::string shown;
            // Counts lines as a word-wrapping cell would: words are added while they fit, and the
            // one that does not fit starts the next line. A single word wider than the room keeps
            // its own line, because the check needs text already on the line. The loop ends one
            // position past the text, after the last word.
            for (size_t at = 0; at <= text.size();) {
                size_t end = text.find(' ', at);
                if (end == std::string::npos) end = text.size();
                const std::string word = text.substr(at, end - at);
                const std::string longer = shown.empty() ? word : shown + " " + word;
                if (!shown.empty() && grid.Metrics().TextWidth(longer, font) > room) {
                    ++lines;
                    shown = word;
                } else {
                    shown = longer;
                }
                at = end + 1;
            }
            // Without this condition a note that happens to fit would pass the row-height check
            // and prove nothing about wrapping.
            ASSERT_GT(grid.Metrics().TextWidth(text, font), room) << what << ": the note fits without breaking";
            EXPECT_TRUE(grid.WordWrap()) << what << ": the note in row " << row << " is cut";
            EXPECT_GE(grid.RowHeight(row), lines * grid.Metrics().LineHeight(font))
                << what << ": row " << row << " holds fewer than its " << lines << " lines";
        }
    }
}

TEST_F(EvaluationReportsTest, MineralsInEnglishUnitsChangeOnlyTheVitaminConcentrations) {
    const auto metric = Texts(Show("mv"));
    UseEnglishUnits();
    const auto english = Texts(Show("mv"));
    for (int row = 0; row < 23; ++row)
        for (int col = 0; col < 10; ++col) {
            // The concentration per pound is the metric one over 2.205. In the unit beside it just
            // the last two letters change, from kg to lb. All other cells must be identical text.
            if (row >= 16 && row <= 18 && col == 1)
                EXPECT_NEAR(Number(english[row][col]), Number(metric[row][col]) / 2.205, 0.051) << row;
            else if (row >= 16 && row <= 18 && col == 2)
                EXPECT_EQ(english[row][col], metric[row][col].substr(0, metric[row][col].size() - 2) + "lb");
            else
                EXPECT_EQ(english[row][col], metric[row][col]) << row << "," << col;
        }
}

// ----- Phosphorus and nitrogen

TEST_F(EvaluationReportsTest, PhosphorusAndNitrogenPartition) {
    UseNumberedLabels();
    const Grid& grid = Show("pn");
    ASSERT_EQ(grid.Rows(), 9);
    ASSERT_EQ(grid.Cols(), 5);
    EXPECT_EQ(grid.FrozenRows(), 2);
    EXPECT_EQ(grid.FrozenCols(), 1);
    std::vector<Placed> placed = {{0, 1, 2, "pn#1"}, {0, 3, 4, "pn#2"}, {1, 0, 0, "pn#3"}, {1, 1, 1, "pn#4"},
                                  {1, 3, 3, "pn#4"}, {1, 2, 2, "pn#5"}, {1, 4, 4, "pn#5"}};
    // The row names take labels 6 to 12, after the five headings.
    for (int row = 2; row <= 8; ++row) placed.push_back({row, 0, 0, "pn#" + std::to_string(row + 4)});
    ExpectPlaced(grid, placed, "pn");
    EXPECT_TRUE(grid.MergeRow(0));
    EXPECT_FALSE(grid.MergeRow(1));
    EXPECT_EQ(grid.EffectiveAlignment(0, 2), AlignCenterCenter);
    ExpectLeftLine(grid, 1, 0, 8);
    ExpectLeftLine(grid, 3, 0, 8);
    for (int row = 0; row < 9; ++row) ExpectBottomLine(grid, row, -1, -1);

    // The golden ration: each element's parts add up to its intake, the milk row of phosphorus
    // being the milk yield.
    const DietResult& d = g::DietResult;
    // Phosphorus is a percentage of dry matter in grams, so dividing by 100 gives grams a day.
    EXPECT_EQ(grid.TextMatrix(2, 1), FormatFixed(d.RationSumOfP * d.SumOfDryMatter / 100, 1));
    EXPECT_EQ(grid.TextMatrix(5, 1), "35.0");
    EXPECT_EQ(grid.TextMatrix(6, 1), "1.3");  // 650 kg x 0.002
    // Protein contains nitrogen at 1 part in 6.25; milk protein below uses 6.38 instead.
    EXPECT_EQ(grid.TextMatrix(2, 3), FormatFixed(d.SumOfTotProt / 6.25f, 1));
    // 3.2 % of 35 kg is 1.12 kg of milk protein, and 1120 g / 6.38 = 175.5 g of nitrogen.
    EXPECT_EQ(grid.TextMatrix(5, 3), FormatFixed(3.2f * 35 / 100 / 6.38f * 1000, 1));
    // Rows 3 to 7 are the parts and row 2 the intake. Five rounded parts can be off by 5 x 0.05 =
    // 0.25, which sets the tolerance. Row 8 repeats the sum of rows 6 and 7 and is not a further
    // part.
    for (int col : {1, 3}) {
        EXPECT_NEAR(Cell(grid, 3, col) + Cell(grid, 4, col) + Cell(grid, 5, col) + Cell(grid, 6, col) +
                        Cell(grid, 7, col),
                    Cell(grid, 2, col), 0.26)
            << col;
        EXPECT_NEAR(Cell(grid, 8, col), Cell(grid, 6, col) + Cell(grid, 7, col), 0.11) << col;
        EXPECT_EQ(grid.TextMatrix(2, col + 1), "100.0");
    }
}

TEST_F(EvaluationReportsTest, PhosphorusAndNitrogenFiguresSetByHand) {
    DietResult& d = g::DietResult;
    Animal& a = g::Animal;
    d.SumOfDryMatter = 1000;
    d.RationSumOfP = 1.004f;  // an intake of 10.04 g, shown 10.0
    // Growth and pregnancy are cleared so that milk and the weight-related loss are the sole
    // deductions from the intake.
    d.GrowthP = 0;
    d.PregP = 0;
    a.MilkProduction = 30;
    a.CurrentWeight = 600;
    const Grid& grid = Show("pn");
    EXPECT_EQ(grid.TextMatrix(2, 1), "10.0");
    // 10.0 / 10.04 = 99.6 %: the rounded amount is divided by the unrounded intake, so even the
    // intake's own row can differ from 100.
    EXPECT_EQ(grid.TextMatrix(2, 2), "99.6") << "the share of the amount as shown";
    EXPECT_EQ(grid.TextMatrix(5, 1), "30.0");
    EXPECT_EQ(grid.TextMatrix(6, 1), "1.2");
    // Row 7 is what the other parts leave of the intake, 10.04 - 30 - 1.2 = -21.16. It may be
    // negative and is shown as such.
    EXPECT_EQ(grid.TextMatrix(7, 1), FormatFixed(10.04f - 31.2f, 1));

    // No phosphorus and no protein: the shares are 0, the amounts stay.
    d.RationSumOfP = 0;
    d.SumOfTotProt = 0;
    Show("pn");
    for (int row = 2; row <= 8; ++row) {
        EXPECT_EQ(grid.TextMatrix(row, 2), "0.0") << row;
        EXPECT_EQ(grid.TextMatrix(row, 4), "0.0") << row;
    }
    // With no intake the remainder is the whole deduction, 0 - 30 - 1.2.
    EXPECT_EQ(grid.TextMatrix(7, 1), "-31.2");
    a.MilkProduction = 0;
    EXPECT_EQ(Show("pn").TextMatrix(5, 1), "0.0");
    EXPECT_EQ(grid.TextMatrix(5, 3), "0.0");
    ExpectFiniteNumbers(grid);
}

TEST_F(EvaluationReportsTest, PhosphorusAndNitrogenRowNamesStopAtTheEndOfTheListOrOfTheTable) {
    // Two rows more than the table has room for: 14 labels less 5 headings are 9 names for the 7
    // rows from 2 to 8.
    UseChangedDictionary(
        "INSERT INTO tblRptLabels (rptkey, rptLabel) VALUES ('pn', 'Extra One'), ('pn', 'Extra Two');");
    const Grid& grid = Show("pn");
    EXPECT_TRUE(ui.Log.empty());
    ASSERT_EQ(grid.Rows(), 9) << "never written below the table";
    EXPECT_EQ(grid.TextMatrix(8, 0), "Total Excreted");

    UseChangedDictionary(
        "DELETE FROM tblRptLabels WHERE rptkey = 'pn' AND ID > (SELECT MIN(ID) + 8 FROM tblRptLabels WHERE "
        "rptkey = 'pn')");
    // The deletion goes by ID and leaves nine rows if the IDs are consecutive; this makes sure of
    // it before the test relies on it.
    ASSERT_EQ(ReadReportLabels("pn").size(), 9u);
    Show("pn");
    EXPECT_TRUE(ui.Log.empty()) << "a short list of names is no error";
    // Nine labels are five headings and four names, so the names end in row 5.
    EXPECT_EQ(grid.TextMatrix(5, 0), "Milk");
    for (int row = 6; row <= 8; ++row) EXPECT_EQ(grid.TextMatrix(row, 0), "") << row;
    EXPECT_NE(grid.TextMatrix(6, 1), "") << "the amounts are still shown";
}

// ----- Amino acids

TEST_F(EvaluationReportsTest, AminoAcidSupplyAndFlows) {
    UseNumberedLabels();
    const Grid& grid = Show("aa");
    ASSERT_EQ(grid.Rows(), 15);
    ASSERT_EQ(grid.Cols(), 12);
    EXPECT_EQ(grid.FrozenRows(), 3);
    std::vector<Placed> placed = {
        {0, 3, 8, "aa#1"}, {0, 9, 11, "aa#2"}, {2, 3, 11, "aa#14"}, {14, 1, 11, "aa#15"}};
    // Columns 1 to 11 take labels 3 to 13, after the two group headings.
    for (int col = 1; col <= 11; ++col) placed.push_back({1, col, col, "aa#" + std::to_string(col + 2)});
    // This order is also that of RqdAA, so amino acid i stands in row i + 3. The names are no
    // labels and keep their real text under numbered labels.
    const char* names[] = {"Met", "Lys", "Arg", "Thr", "Leu", "Ile", "Val", "His", "Phe", "Trp"};
    for (int i = 0; i < 10; ++i) placed.push_back({i + 3, 0, 0, names[i]});
    ExpectPlaced(grid, placed, "aa");
    ExpectEmpty(grid, {{0, 0}, {0, 2}, {1, 0}, {2, 0}, {2, 2}, {13, 5}, {14, 0}}, "aa");
    for (int row = 0; row < 15; ++row) EXPECT_EQ(grid.MergeRow(row), row == 0 || row == 14) << row;
    EXPECT_EQ(grid.EffectiveAlignment(14, 5), AlignLeftCenter);
    ExpectBottomLine(grid, 2, 0, 11);
    ExpectBottomLine(grid, 12, 0, 11);
    for (int col : {1, 3, 9}) ExpectLeftLine(grid, col, 0, 12);

    const DietResult& d = g::DietResult;
    for (int i = 0; i < 10; ++i) {
        const int row = i + 3;
        // Column 9 is the total flow, with its two sources in columns 10 and 11.
        EXPECT_NEAR(Cell(grid, row, 9), Cell(grid, row, 10) + Cell(grid, row, 11), 0.11) << row;
        // Column 5 is the total supply from columns 6 to 8, column 4 the requirement and column 3
        // the difference. The tolerances grow with the number of rounded cells in each sum.
        EXPECT_NEAR(Cell(grid, row, 5), Cell(grid, row, 6) + Cell(grid, row, 7) + Cell(grid, row, 8), 0.16)
            << row;
        EXPECT_NEAR(Cell(grid, row, 3), Cell(grid, row, 5) - Cell(grid, row, 4), 0.11) << row;
        EXPECT_EQ(grid.TextMatrix(row, 4), FormatFixed(d.RqdAA[i], 1)) << row;
        // A wider tolerance, because both shown operands are rounded and the percentage has no
        // decimals.
        EXPECT_NEAR(Cell(grid, row, 2), Cell(grid, row, 5) / Cell(grid, row, 4) * 100, 1.0) << row;
        EXPECT_NEAR(Cell(grid, row, 1), Cell(grid, row, 5) / d.SumOfMP * 100, 0.006) << row;
        EXPECT_GT(Cell(grid, row, 10), Cell(grid, row, 7)) << "not all the bacterial flow is digested";
    }

    // Units change nothing; no metabolizable protein and no requirement show zeros.
    const auto metric = Texts(grid);
    UseEnglishUnits();
    EXPECT_EQ(Texts(Show("aa")), metric);
    // A negative value shows that the guard covers amounts below 0 and not just 0 itself.
    g::DietResult.SumOfMP = -1;
    // Index 3 is threonine, in row 6. Its percentage becomes 0 and its balance equals the whole
    // supply.
    g::DietResult.RqdAA[3] = 0;
    Show("aa");
    for (int row = 3; row <= 12; ++row) EXPECT_EQ(grid.TextMatrix(row, 1), "0.00") << row;
    EXPECT_EQ(grid.TextMatrix(6, 2), "0");
    EXPECT_EQ(grid.TextMatrix(6, 3), grid.TextMatrix(6, 5));
}

// ----- Bacteria

TEST_F(EvaluationReportsTest, BacteriaGrowthCompositionAndYields) {
    UseNumberedLabels();
    const Grid& grid = Show("bacteval");
    ASSERT_EQ(grid.Rows(), 15);
    ASSERT_EQ(grid.Cols(), 4);
    EXPECT_EQ(grid.FrozenRows(), 1);
    EXPECT_EQ(grid.FrozenCols(), 1);
    std::vector<Placed> placed = {
        {0, 1, 1, "bacteval#1"}, {0, 2, 2, "bacteval#2"}, {0, 3, 3, "bacteval#3"}, {1, 0, 0, "bacteval#4"}};
    // Rows 2 to 10 are daily amounts and get the unit appended; rows 11 to 14 carry their label
    // unchanged.
    for (int row = 2; row <= 10; ++row)
        placed.push_back({row, 0, 0, "bacteval#" + std::to_string(row + 3) + " (g/d)"});
    for (int row = 11; row <= 14; ++row) placed.push_back({row, 0, 0, "bacteval#" + std::to_string(row + 3)});
    ExpectPlaced(grid, placed, "bacteval");
    ExpectEmpty(grid, {{0, 0}, {1, 1}, {11, 3}, {14, 1}, {14, 2}}, "bacteval");
    for (int row = 0; row < 15; ++row) EXPECT_FALSE(grid.MergeRow(row)) << row;
    ExpectBottomLine(grid, 0, 0, 3);
    ExpectBottomLine(grid, 10, 0, 3);
    ExpectBottomLine(grid, 14, 0, 3);
    ExpectLeftLine(grid, 1, 0, 14);
    ExpectLeftLine(grid, 3, 0, 14);

    const DietResult& d = g::DietResult;
    EXPECT_EQ(grid.TextMatrix(2, 3), FormatFixed(d.SumOfTotBactGrowth, 2));
    for (int col = 1; col <= 3; ++col) {
        EXPECT_EQ(grid.TextMatrix(6, col), grid.TextMatrix(7, col)) << "rows 6 and 7 alike";
        // Crude protein is 62.5 % of the growth. For 1000 g of growth that is 625 g, made up of
        // 93.75 g nucleic acid, 156.25 g cell wall and 375 g true protein.
        EXPECT_NEAR(Cell(grid, 3, col), Cell(grid, 2, col) * 0.625, 0.011) << col;
        // Nucleic acid, cell wall and true protein make up the crude protein (15 + 25 + 60 %).
        EXPECT_NEAR(Cell(grid, 4, col) + Cell(grid, 5, col) + Cell(grid, 6, col), Cell(grid, 3, col), 0.02)
            << col;
        EXPECT_NEAR(Cell(grid, 13, col), Cell(grid, 12, col) / 10, 0.006) << col;
    }
    EXPECT_NEAR(Cell(grid, 2, 3), Cell(grid, 2, 1) + Cell(grid, 2, 2), 0.02);
    // All carbohydrate degraded in the rumen, in grams: the four fractions behind the first column
    // plus B3 and C.
    const float carbohydrate =
        d.SumOfRDCA1 + d.SumOfRDCA2 + d.SumOfRDCB1 + d.SumOfRDCB2 + d.SumOfRDCB3 + d.SumOfRDCC;
    // Grams of bacteria for each kilogram of degraded carbohydrate, which is why the sum is
    // divided by 1000.
    EXPECT_NEAR(Cell(grid, 12, 3), d.SumOfTotBactGrowth / (carbohydrate / 1000), 0.006);
    // A tenth of the growth, set against degraded protein and carbohydrate together, in kilograms.
    EXPECT_NEAR(Cell(grid, 14, 3),
                d.SumOfTotBactGrowth * 0.1 / ((d.SumOfRumenDegradedProtein + carbohydrate) / 1000), 0.006);

    // Without degraded non-fibre carbohydrate the first column's yields are 0, the others stay;
    // the session's units change nothing.
    const auto before = Texts(grid);
    // Clears the divisor of the first column alone. The growth itself is a separate result and is
    // not recalculated, so rows 2 to 10 must stay as they were.
    g::DietResult.SumOfRDCA1 = g::DietResult.SumOfRDCA2 = g::DietResult.SumOfRDCB1 =
        g::DietResult.SumOfRDCB2 = 0;
    UseEnglishUnits();
    Show("bacteval");
    EXPECT_EQ(grid.TextMatrix(12, 1), "0.00");
    EXPECT_EQ(grid.TextMatrix(13, 1), "0.00");
    EXPECT_EQ(grid.TextMatrix(12, 2), before[12][2]);
    EXPECT_EQ(grid.TextMatrix(5, 0), "bacteval#8 (g/d)");
    for (int row = 2; row <= 10; ++row) EXPECT_EQ(RowTexts(grid, row), before[row]) << row;
}

// ----- All six

TEST_F(EvaluationReportsTest, ReportsShowTheRationsResultsWhatWasCalculatedLast) {
    const char* keys[] = {"znrpt", "mep", "mv", "pn", "aa", "bacteval"};
    std::map<std::string, std::vector<std::vector<std::string>>> expected;
    for (const char* key : keys) {
        // Stored while the held results are the ration's; this is the reference for the builds
        // after another list has been calculated.
        expected[key] = Texts(Show(key));
        EXPECT_EQ(Texts(Show(key)), expected[key]) << key << ": a second build gives the same grid";
    }
    // A list with other feeds and amounts, so that its figures would be noticed if they reached a
    // report.
    FeedBank feedbank = MakeFeedList("FB", 5, {fixtures::GrassHay(3), fixtures::BarleyGrain(4)});
    for (const char* key : keys) {
        // Repeated for each report, because the previous Show has brought the ration's results
        // back.
        DoCalc(feedbank);
        ASSERT_FALSE(HeldResultsAreRation());
        EXPECT_EQ(Texts(Show(key)), expected[key]) << key;
        EXPECT_TRUE(HeldResultsAreRation()) << key;
    }
    EXPECT_TRUE(ui.Log.empty());

    // The model cannot run: zeros, never the feedbank's figures.
    DoCalc(feedbank);
    // Run after the feedbank's calculation, so its figures are the last ones held when the model
    // becomes unavailable.
    ResetModelRuns();
    // A folder without the model library, so the recalculation that Show needs must fail.
    g::AppFolder = folder + "no-library/";
    // The answers have to be queued before Show, which raises the two messages while it runs.
    for (int box = 0; box < 2; ++box) ui.AnswerMsgBox(ui::AnswerOK);
    const Grid& grid = Show("mv");
    ASSERT_EQ(ui.Log.size(), 2u);
    EXPECT_EQ(ui.Log[1].Title, "DoCalc Error");
    for (int row = 2; row <= 18; ++row) EXPECT_EQ(Number(grid.TextMatrix(row, 1)), 0) << row;
}

TEST_F(EvaluationReportsTest, AFeedCountBeyondTheRationsListsIsAReportedErrorNotARead) {
    // Two more than the six feeds the lists hold, so a loop up to this count goes past their end
    // at the seventh.
    g::RationBank.NumberFeeds = 8;
    for (int box = 0; box < 3; ++box) ui.AnswerMsgBox(ui::AnswerOK);  // the model run's two, the report's
    Show("znrpt");
    ASSERT_EQ(ui.Log.size(), 3u);
    EXPECT_EQ(ui.Log.back().Prompt, "9 - Subscript out of range");
    EXPECT_EQ(ui.Log.back().Title, "Model Summary Error");
    // Painting must be switched on again after the error, otherwise the table would stay frozen on
    // screen.
    EXPECT_TRUE(table.Redraw());
}

TEST_F(EvaluationReportsTest, NameTablesAreLoadedOnceAndAMissingOneLeavesEmptyNames) {
    Show("aa");
    ASSERT_EQ(g::AAShortNames(1), "Met");
    // A marker written into the loaded list. It would be lost if the next report read the names
    // from the database again.
    g::AAShortNames(1) = "M";
    EXPECT_EQ(Show("znrpt").TextMatrix(11, 0), "M Balance (g/d)") << "a filled table is not read again";
    EXPECT_EQ(Show("mv").TextMatrix(2, 0), "Ca");

    // ReDim empties both lists, which makes the next report load them, this time from a table
    // without rows.
    g::AAShortNames.ReDim(10);
    g::AALongNames.ReDim(10);
    UseChangedDictionary("DELETE FROM tblAminoAcids");
    ui.AnswerMsgBox(ui::AnswerOK);
    const Grid& grid = Show("znrpt");
    // One message for the missing table, not one for each name or list.
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Prompt, "Amino Acid Name record not found.");
    // The blank between name and label remains when the name is empty, and the ratio caption is
    // reduced to its colon.
    EXPECT_EQ(grid.TextMatrix(11, 0), " Balance (g/d)");
    EXPECT_EQ(grid.TextMatrix(13, 5), ":");
    EXPECT_NE(grid.TextMatrix(13, 2), "") << "the values are still shown";
}

TEST_F(EvaluationReportsTest, PhosphorusAndNitrogenStyleCoversTheValuesOnly) {
    // The style for the screen, as opposed to the one for printing used in the summary test.
    g::Prefs.SetFontType("Bold");
    const Grid& grid = Show("pn");
    EXPECT_TRUE(grid.CellFont(2, 1).Bold);
    EXPECT_TRUE(grid.CellFont(8, 4).Bold);
    // The two heading rows and the column of names keep the plain font; the styled block starts at
    // row 2, column 1.
    EXPECT_FALSE(grid.CellFont(1, 1).Bold);
    EXPECT_FALSE(grid.CellFont(2, 0).Bold);
    const Grid& bacteria = Show("bacteval");
    // In contrast, the bacteria report is styled from its first cell, headings included.
    EXPECT_TRUE(bacteria.CellFont(0, 0).Bold);
    EXPECT_TRUE(bacteria.CellFont(14, 3).Bold);
}

}  // namespace
