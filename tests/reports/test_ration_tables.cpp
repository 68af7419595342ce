// The six per-feed tables built from the golden lactating-cow ration with the real model: layout,
// the values against each other and against the diet's totals, views, units, print, a feed without
// dry matter and an empty ration.
#include "report_test_support.h"
#include "reports/report_cells.h"
#include "reports/report_numbers.h"
#include "store/report_labels.h"

using reporttest::Number;
using reporttest::ReportTest;

namespace {

using reporttest::kFeeds;

// Builds one report table at a time from the current ration, results and session, then checks its
// cells as text and its borders. Show refills the one grid that the returned reference points to,
// so a later Show changes what an earlier reference reads; tests that compare two states copy the
// cells with Texts first. Figures read back through Cell are already rounded for display, which is
// why sums and conversions are compared with a tolerance, while single cells are compared with the
// formatted model value. Tests that change the session or the ration do so before the Show that
// should reflect it.
class RationTablesTest : public ReportTest {
protected:
    static double Cell(const Grid& grid, int row, int col) { return Number(grid.TextMatrix(row, col)); }
    static void ExpectBottomLine(const Grid& grid, int row) {
        for (int col = 0; col < grid.Cols(); ++col)
            EXPECT_TRUE(grid.HasBorder(row, col, BorderSide::Bottom)) << row << "," << col;
    }
    // Checks the line in both directions: it must be there from firstRow to lastRow and absent in
    // the other rows. Passing -1 for both bounds matches no row, so it asserts that the column has
    // no left line at all.
    static void ExpectLeftLine(const Grid& grid, int col, int firstRow, int lastRow) {
        for (int row = 0; row < grid.Rows(); ++row)
            EXPECT_EQ(grid.HasBorder(row, col, BorderSide::Left), row >= firstRow && row <= lastRow)
                << row << "," << col;
    }
    // Turns off both flags, so weights go to pounds and energy to megacalories. A table built
    // earlier keeps its text; only a Show after this call picks up the change.
    void UseEnglishUnits() {
        g::CurrentSession.Metric = kNo;
        g::CurrentSession.MJoule = kNo;
    }
};

// ----- Protein pools

TEST_F(RationTablesTest, ProteinPoolsLayout) {
    const Grid& grid = Show("protpools");
    // Three heading rows, one row per feed and the total. With six feeds that is ten rows: feeds
    // in rows 3 to 8, the diet in row 9, and feed i (counted from 1) in row i + 2.
    ASSERT_EQ(grid.Rows(), kFeeds + 4);
    ASSERT_EQ(grid.Cols(), 7);
    EXPECT_EQ(grid.FrozenRows(), 3);
    EXPECT_EQ(grid.FrozenCols(), 1);
    EXPECT_EQ(grid.FixedRows(), 0);
    EXPECT_EQ(grid.MergeCells(), MergeRestrictRows);
    EXPECT_TRUE(grid.MergeRow(0));
    EXPECT_FALSE(grid.MergeRow(1));
    // Asking for column 3 returns the whole span, columns 1 to 6. The cells under a merged heading
    // all hold its text, so the heading can be read from column 6 here and from column 1 in other
    // tests.
    EXPECT_EQ(grid.MergedSpan(0, 3), (CellRange{0, 1, 0, 6}));
    EXPECT_EQ(grid.TextMatrix(0, 0), "");
    EXPECT_EQ(grid.TextMatrix(0, 6), "Protein Fractions - % of Dry Matter");
    EXPECT_EQ(grid.EffectiveAlignment(0, 3), AlignCenterCenter);
    // The two headings in column 0 are aligned differently on purpose: "Fraction" leans towards
    // the column titles on its right, "Feed" sits flush with the names below it.
    EXPECT_EQ(grid.EffectiveAlignment(1, 0), AlignRightCenter);
    EXPECT_EQ(grid.EffectiveAlignment(2, 0), AlignLeftCenter);
    EXPECT_EQ(grid.EffectiveAlignment(5, 0), AlignLeftCenter);
    EXPECT_EQ(grid.EffectiveAlignment(5, 3), AlignRightCenter);
    EXPECT_EQ(RowTexts(grid, 1), (std::vector<std::string>{"Fraction", "Crude", "A", "B1", "B2", "B3", "C"}));
    EXPECT_EQ(grid.TextMatrix(2, 0), "Feed");
    EXPECT_EQ(grid.TextMatrix(3, 0), "Corn Silage");
    EXPECT_EQ(grid.TextMatrix(8, 0), "Dairy Mineral Premix");
    EXPECT_EQ(grid.TextMatrix(9, 0), "Total Diet");
    ExpectBottomLine(grid, 2);
    ExpectBottomLine(grid, 8);
    ExpectLeftLine(grid, 1, 0, 9);
    // Unlike the line beside the names, the one between crude protein and its fractions starts
    // only at row 2, below the spanning heading and the fraction titles.
    ExpectLeftLine(grid, 2, 2, 9);
    EXPECT_FALSE(grid.HasBorder(9, 3, BorderSide::Bottom));
}

TEST_F(RationTablesTest, ProteinPoolsViewsShareOfDryMatterShareOfProteinAndAmounts) {
    // View 0: the crude protein column gives each feed's crude protein in its dry matter.
    const Grid& grid = Show("protpools", 0);
    const char* crudeProtein[kFeeds] = {"8.50", "20.00", "9.00", "53.00", "23.00", "0.00"};
    for (int i = 0; i < kFeeds; ++i) EXPECT_EQ(grid.TextMatrix(i + 3, 1), crudeProtein[i]) << i;
    const DietResult& d = g::DietResult;
    // Both sums are in grams, so dividing by a hundredth of the dry matter gives a percentage:
    // 3,400 g of protein in 20,000 g of dry matter is 3400 / 200 = 17.00.
    EXPECT_EQ(grid.TextMatrix(9, 1), FormatFixed(d.SumOfTotProt / (d.SumOfDryMatter / 100), 2));
    for (int row = 3; row <= 9; ++row) {
        const double fractions = Cell(grid, row, 2) + Cell(grid, row, 3) + Cell(grid, row, 4) +
                                 Cell(grid, row, 5) + Cell(grid, row, 6);
        // Six figures rounded to two decimals take part, five fractions and the crude protein,
        // each off by up to 0.005: 6 × 0.005 = 0.03.
        EXPECT_NEAR(fractions, Cell(grid, row, 1), 0.03) << "A to C make up the crude protein, row " << row;
    }

    // View 1: shares of the crude protein; a feed without protein shows zeros.
    Show("protpools", 1);
    for (int row = 3; row <= 9; ++row) {
        // Row 8 is the mineral premix, whose crude protein is 0. A share of nothing would be 0 /
        // 0, so the table has to show zeros there instead of 100.00 or NaN.
        if (row == 8) {
            for (int col = 1; col <= 6; ++col) EXPECT_EQ(grid.TextMatrix(row, col), "0.00");
            continue;
        }
        EXPECT_EQ(grid.TextMatrix(row, 1), "100.00") << row;
    }

    // View 2: amounts in kilograms a day; the totals are the sums of the feeds.
    Show("protpools", 2);
    EXPECT_EQ(grid.TextMatrix(0, 1), "Protein Fractions - Amounts (kg/d)");
    for (int col = 1; col <= 6; ++col) {
        double sum = 0;
        for (int row = 3; row <= 8; ++row) sum += Cell(grid, row, col);
        // The six feed figures are each rounded to two decimals, which can move their sum by 6 ×
        // 0.005 = 0.03; the 1e-9 absorbs floating-point noise at that limit.
        EXPECT_NEAR(Cell(grid, 9, col), sum, kFeeds * 0.005 + 1e-9) << col;
    }
    EXPECT_EQ(grid.TextMatrix(9, 1), FormatFixed(d.SumOfTotProt / 1000, 2));
}

TEST_F(RationTablesTest, ProteinPoolAmountsInEnglishUnitsArePounds) {
    // Copies the metric texts before the units change, because the next Show overwrites the grid.
    // In the comparison below, the rounding of a metric figure grows with the conversion, 0.005 ×
    // 2.205 = 0.011, and the pound figure adds 0.005 of its own, together 0.016 and inside the
    // 0.02 allowed.
    const auto metric = Texts(Show("protpools", 2));
    const auto shares = Texts(Show("protpools", 0));
    UseEnglishUnits();
    const Grid& grid = Show("protpools", 2);
    EXPECT_EQ(grid.TextMatrix(0, 1), "Protein Fractions - Amounts (lb/d)");
    for (int row = 3; row <= 9; ++row)
        for (int col = 1; col <= 6; ++col)
            EXPECT_NEAR(Cell(grid, row, col), Number(metric[row][col]) * 2.205, 0.02) << row << "," << col;
    EXPECT_EQ(Texts(Show("protpools", 0)), shares) << "shares do not change with the units";
}

TEST_F(RationTablesTest, FeedNamesAreCutToTheirLengthsAndTrimmedWhereTheTableTrims) {
    // The two leading blanks show the order of the steps: they count towards the length and are
    // trimmed afterwards, so a cut at 30 leaves 28 characters. Trimming first would have kept
    // "Processed," whole.
    g::RationBank.Feeds(1).Name = "  Corn Silage, Kernel-Processed, Late Harvest";
    const std::string cut25 = "  Corn Silage, Kernel-Pro";
    const std::string cut30 = "Corn Silage, Kernel-Processe";  // 30 characters, then trimmed
    EXPECT_EQ(Show("protpools").TextMatrix(3, 0), cut30);
    EXPECT_EQ(Show("carbpools").TextMatrix(3, 0), cut30);
    EXPECT_EQ(Show("carbferm").TextMatrix(2, 0), cut30);
    EXPECT_EQ(Show("pe").TextMatrix(2, 0), cut25) << "the protein and energy table keeps the blanks";
    // These two tables cut at 25 like the protein and energy table but then trim, which leaves 23
    // characters.
    EXPECT_EQ(Show("fa").TextMatrix(2, 0), "Corn Silage, Kernel-Pro");
    EXPECT_EQ(Show("kp").TextMatrix(2, 0), "Corn Silage, Kernel-Pro");
    // The cut counts characters, not bytes. In UTF-8 the ü takes two bytes, so a cut after 25
    // bytes would end at "gesc", one letter short.
    g::RationBank.Feeds(2).Name = "Luzerne-Silage früh geschnitten, 1. Schnitt";
    EXPECT_EQ(Show("pe").TextMatrix(3, 0), "Luzerne-Silage früh gesch") << "a cut never splits a letter";
}

// ----- Carbohydrate pools

TEST_F(RationTablesTest, CarbohydratePoolsTotalIsTheDietsCarbohydrate) {
    const Grid& grid = Show("carbpools", 2);
    ASSERT_EQ(grid.Rows(), kFeeds + 4);
    ASSERT_EQ(grid.Cols(), 10);
    const DietResult& d = g::DietResult;
    // The diet's carbohydrate is the sum of its NFC and fibre totals, kept in grams and shown in
    // kilograms in this view.
    EXPECT_EQ(grid.TextMatrix(9, 1), FormatFixed((d.SumOfTotCarbNFC + d.SumOfTotCarbFC) / 1000, 2));
    EXPECT_EQ(grid.TextMatrix(9, 8), FormatFixed(d.SumOfTotCarbNFC / 1000, 2));
    for (int row = 3; row <= 9; ++row) {
        // The four non-fibre fractions make up the NFC, B3 and C the fibre.
        EXPECT_NEAR(Cell(grid, row, 2) + Cell(grid, row, 3) + Cell(grid, row, 4) + Cell(grid, row, 5),
                    Cell(grid, row, 8), 0.025)
            << row;
        // The tolerances follow the number of rounded figures: five in the NFC check, 5 × 0.005 =
        // 0.025, and three here, 3 × 0.005 = 0.015.
        EXPECT_NEAR(Cell(grid, row, 6) + Cell(grid, row, 7), Cell(grid, row, 9), 0.015) << row;
    }
    // Each feed's non-fibre fractions are its composition shares of its NFC.
    const FeedValues& silage = g::RationBank.Values(1);
    const FeedResult& f = g::FeedResults(1);
    // ChoB1 is a percentage of the feed's NFC, not of its dry matter. With 30 % and 4,000 g of NFC
    // the cell would be 0.30 × 4000 / 1000 = 1.20 kg.
    EXPECT_EQ(grid.TextMatrix(3, 4), FormatFixed(silage.ChoB1 / 100 * f.TotCarbNFC / 1000, 2));

    EXPECT_EQ(grid.MergedSpan(1, 3), (CellRange{1, 2, 1, 5}));
    EXPECT_EQ(grid.MergedSpan(1, 7), (CellRange{1, 6, 1, 7}));
    EXPECT_EQ(grid.MergedSpan(1, 9), (CellRange{1, 8, 1, 9}));
    EXPECT_EQ(grid.TextMatrix(1, 2), "Non-Fibre Carbohydrate (NFC)");
    EXPECT_EQ(grid.TextMatrix(2, 4), "B1 Starch");
    ExpectLeftLine(grid, 1, 0, 9);
    // These lines open the three column groups of row 1 (2 to 5, 6 to 7, 8 to 9), so they begin at
    // that row, while the line beside the names runs from the top.
    for (int col : {2, 6, 8}) ExpectLeftLine(grid, col, 1, 9);
    ExpectBottomLine(grid, 2);
    ExpectBottomLine(grid, 8);
}

TEST_F(RationTablesTest, CarbohydratePoolSharesOfCarbohydrate) {
    const Grid& grid = Show("carbpools", 1);
    for (int row = 3; row <= 9; ++row) {
        // The premix is no exception here, unlike in the protein table: it does hold some
        // carbohydrate, so its whole is 100.00 as well.
        EXPECT_EQ(grid.TextMatrix(row, 1), "100.00") << row;
        // NFC and fibre are shares of the whole, which holds a rest outside both.
        EXPECT_LE(Cell(grid, row, 8) + Cell(grid, row, 9), 100.01) << row;
    }
    EXPECT_EQ(grid.TextMatrix(8, 8), "0.00") << "the premix's carbohydrate is neither NFC nor fibre";
}

// ----- Carbohydrate fermentation

TEST_F(RationTablesTest, CarbohydrateFermentationSharesAmountsAndTheDietsShareRow) {
    const Grid& grid = Show("carbferm");
    // Two heading rows, the feeds in rows 2 to 7, the diet in row 8 and its amounts as a share of
    // dry matter in row 9. Feed i is therefore in row i + 1, one higher than in the pool tables.
    ASSERT_EQ(grid.Rows(), kFeeds + 4);
    ASSERT_EQ(grid.Cols(), 11);
    EXPECT_EQ(grid.FrozenRows(), 2);
    // Columns come in pairs, a share in the odd column and its amount in the even one, and each
    // heading checked in row 0 spans its pair. The loops below rely on this parity.
    EXPECT_EQ(grid.MergedSpan(0, 4), (CellRange{0, 3, 0, 4}));
    EXPECT_FALSE(grid.MergeRow(1));
    EXPECT_EQ(RowTexts(grid, 1),
              (std::vector<std::string>{"Feed", "% of Dry Matter", "kg", "% of Fibre", "kg", "% of Starch",
                                        "kg", "% of Soluble Fibre", "kg", "% of Organic Acids", "kg"}));
    EXPECT_EQ(grid.TextMatrix(8, 0), "Total Diet");
    EXPECT_EQ(grid.TextMatrix(9, 0), "% of Diet DM");

    // Every feed's fermented B1 is its share of the B1 it supplies.
    const FeedResult& corn = g::FeedResults(3);
    const FeedValues& cornValues = g::RationBank.Values(3);
    // The B1 supplied is not stored per feed, so it is worked out from the composition: ChoB1
    // percent of the NFC in grams. If 2,100 g ferment out of 3,000 g supplied, the share is 70.00.
    EXPECT_EQ(grid.TextMatrix(4, 5),
              FormatFixed(corn.RDCB1 / (cornValues.ChoB1 / 100 * corn.TotCarbNFC) * 100, 2));
    EXPECT_EQ(grid.TextMatrix(4, 6), FormatFixed(corn.RDCB1 / 1000, 2));
    // The diet's pools as shares of the diet's pools; the last row its amounts against its dry matter.
    const DietResult& d = g::DietResult;
    // The diet's share is the ratio of the two sums, not the mean of the feeds' shares, which
    // would give a small feed the same weight as a large one.
    EXPECT_EQ(grid.TextMatrix(8, 5), FormatFixed(d.SumOfRDCB1 / d.SumOfCarbB1 * 100, 2));
    const double dryMatter = d.SumOfDryMatter / 1000.0;
    for (int col = 2; col <= 10; col += 2) {
        // The check starts from kilograms already rounded to two decimals. At 20 kg of dry matter
        // that rounding is worth 0.005 / 20 × 100 = 0.025 points, and the cell's own rounding adds
        // 0.005, so 0.05 leaves room.
        EXPECT_NEAR(Cell(grid, 9, col), Cell(grid, 8, col) / dryMatter * 100, 0.05) << col;
        EXPECT_EQ(grid.TextMatrix(9, col - 1), "") << col;
    }
    // The total fermented is more than the sum of the pools shown: it holds sugars and the rest.
    EXPECT_GT(Cell(grid, 8, 2), Cell(grid, 8, 4) + Cell(grid, 8, 6) + Cell(grid, 8, 8) + Cell(grid, 8, 10));
    for (int col : {1, 3, 5, 7, 9}) ExpectLeftLine(grid, col, 0, 9);
    ExpectBottomLine(grid, 1);
    ExpectBottomLine(grid, 7);
    ExpectBottomLine(grid, 8);
}

TEST_F(RationTablesTest, CarbohydrateFermentationInEnglishUnitsChangesOnlyTheAmounts) {
    const auto metric = Texts(Show("carbferm"));
    UseEnglishUnits();
    const auto english = Texts(Show("carbferm"));
    EXPECT_EQ(english[1][2], "lb");
    for (int row = 2; row <= 9; ++row)
        for (int col = 1; col <= 10; ++col) {
            // Odd columns are shares, and row 9 divides one weight by another, so the unit cancels
            // out and the text must be identical. Only the even columns above row 9 are weights.
            if (col % 2 == 1 || row == 9)
                EXPECT_EQ(english[row][col], metric[row][col]) << row << "," << col;
            else
                EXPECT_NEAR(Number(english[row][col]), Number(metric[row][col]) * 2.205, 0.015)
                    << row << "," << col;
        }
}

// ----- Protein and energy

TEST_F(RationTablesTest, ProteinAndEnergyTotalCrudeProteinIsTheDietsShare) {
    const Grid& grid = Show("pe");
    ASSERT_EQ(grid.Rows(), kFeeds + 3);
    ASSERT_EQ(grid.Cols(), 9);
    const DietResult& d = g::DietResult;
    EXPECT_EQ(grid.TextMatrix(8, 1), FormatFixed(d.SumOfTotProt / d.SumOfDryMatter * 100, 2));
    // ... which is the feeds' crude protein weighted by their dry matter.
    double weighted = 0;
    // Feeds count from 1 and start in row 2, hence i + 1. Percentages weighted by grams and
    // divided by the diet's grams come out as a percentage again.
    for (int i = 1; i <= kFeeds; ++i) weighted += Cell(grid, i + 1, 1) * g::FeedResults(i).DryMatter;
    EXPECT_NEAR(Cell(grid, 8, 1), weighted / d.SumOfDryMatter, 0.01);
    EXPECT_EQ(grid.TextMatrix(8, 0), "Total Diet");
    EXPECT_EQ(RowTexts(grid, 1), (std::vector<std::string>{"Feed", "% of DM", "% of CP", "% of DM", "% of DM",
                                                           "MJ/kg", "MJ/kg", "MJ/kg", "MJ/kg"}));
    for (int row = 2; row <= 8; ++row) EXPECT_EQ(grid.TextMatrix(row, 3), "") << row;
    EXPECT_EQ(grid.TextMatrix(8, 4), "");
    EXPECT_EQ(grid.TextMatrix(8, 5), FormatFixed(d.RationME, 2));
    EXPECT_EQ(grid.TextMatrix(8, 7), FormatFixed(d.RationNE, 2)) << "the diet's NE beside the feeds' NEm";
    EXPECT_EQ(grid.TextMatrix(2, 7), FormatFixed(g::FeedResults(1).NEmConc, 2));
    ExpectBottomLine(grid, 1);
    ExpectBottomLine(grid, 7);
    ExpectLeftLine(grid, 1, 0, 8);
    EXPECT_FALSE(grid.MergeRow(0));
}

TEST_F(RationTablesTest, ProteinAndEnergyInMegacaloriesAndPerPound) {
    const auto megajoules = Texts(Show("pe"));
    // The two flags are changed one after the other, so the three copies hold MJ/kg, Mcal/kg and
    // Mcal/lb and each conversion can be checked separately.
    g::CurrentSession.MJoule = kNo;
    const auto megacalories = Texts(Show("pe"));
    UseEnglishUnits();
    const auto perPound = Texts(Show("pe"));
    EXPECT_EQ(megacalories[1][5], "Mcal/kg");
    EXPECT_EQ(perPound[1][8], "Mcal/lb");
    for (int row = 2; row <= 8; ++row) {
        for (int col = 5; col <= 8; ++col) {
            // Each figure is rounded to two decimals: half a hundredth either way, and its conversion.
            EXPECT_NEAR(Number(megacalories[row][col]), Number(megajoules[row][col]) * 0.2389, 0.0065) << row;
            // Energy is per weight, so going to pounds divides by 2.205 where amounts are
            // multiplied: 10 MJ/kg is 2.39 Mcal/kg and 1.08 Mcal/lb. The largest rounding error is
            // 0.005 + 0.005 × 0.2389 / 2.205 = 0.0055, just under the limit.
            EXPECT_NEAR(Number(perPound[row][col]), Number(megajoules[row][col]) * 0.2389 / 2.205, 0.0056)
                << row;
        }
        for (int col : {1, 2, 4}) EXPECT_EQ(perPound[row][col], megajoules[row][col]) << row << "," << col;
    }
}

// ----- Fatty acids

TEST_F(RationTablesTest, FattyAcidViewsAgreeWithEachOther) {
    // Indexed by view, row and column. The texts are copied because all views are built in the
    // same grid, the fixture's table, which is read directly here for the layout checks.
    std::vector<std::vector<std::vector<std::string>>> views;
    for (int view = 0; view <= 5; ++view) {
        views.push_back(Texts(Show("fa", view)));
        ASSERT_EQ(table.Rows(), kFeeds + 3) << view;
        ASSERT_EQ(table.Cols(), 12) << view;
        EXPECT_EQ(table.FrozenRows(), 2);
    }
    // Views 0 to 5 are intake, degraded in the rumen, flow to the intestine, digested, not
    // digested and digestibility, the order the summary's columns follow. Columns 1 to 10 are the
    // fatty acids and 11 their total.
    const auto value = [&](int view, int row, int col) { return Number(views[view][row][col]); };
    EXPECT_EQ(views[0][0][1], "Fatty Acids - Intake (g/d)");
    EXPECT_EQ(views[5][0][1], "Fatty Acids - Digestibility ( %Flow to Intestine)");
    EXPECT_EQ(views[0][1][1], "C12:0");
    EXPECT_EQ(views[0][1][10], "Other");
    EXPECT_EQ(views[0][1][11], "Total");
    EXPECT_EQ(views[0][8][0], "Total Diet");
    for (int row = 2; row <= 8; ++row) {
        double intake = 0;
        for (int col = 1; col <= 10; ++col) {
            intake += value(0, row, col);
            // Not digested is the flow less what is digested.
            EXPECT_NEAR(value(4, row, col), value(2, row, col) - value(3, row, col), 0.011)
                << row << "," << col;
        }
        EXPECT_NEAR(value(0, row, 11), intake, 0.06) << row;
        // The row's digestibility is that of its whole flow, not the mean of the ten.
        const double flow = value(2, row, 11);
        // A flow close to zero is skipped: rounding would dominate the ratio, or it would divide
        // by zero. The digestibility is shown coarsely, so one point of difference is allowed; 190
        // digested out of 250 is 76.
        if (flow > 1) {
            EXPECT_NEAR(value(5, row, 11), value(3, row, 11) / flow * 100, 1.0) << row;
        }
    }
    // The premix has no fat: its digestibilities are 0.
    for (int col = 1; col <= 11; ++col) EXPECT_EQ(views[5][7][col], "0") << col;

    const Grid& summary = Show("fa", 6);
    // The summary is turned round, with fatty acids as rows: three heading rows, ten acids in rows
    // 3 to 12 and the total in row 13. Its size does not depend on the number of feeds.
    ASSERT_EQ(summary.Rows(), 14);
    ASSERT_EQ(summary.Cols(), 7);
    EXPECT_EQ(summary.FrozenRows(), 3);
    EXPECT_EQ(summary.TextMatrix(0, 1), "Fatty Acids - Summary");
    EXPECT_EQ(RowTexts(summary, 1),
              (std::vector<std::string>{"", "Intake", "Degraded in Rumen", "Flow to Intestine", "Digested",
                                        "Not Digested", "Digestibility"}));
    EXPECT_EQ(RowTexts(summary, 2),
              (std::vector<std::string>{"", "g/d", "g/d", "g/d", "g/d", "g/d", "% of Flow"}));
    EXPECT_EQ(summary.TextMatrix(3, 0), "C12:0");
    EXPECT_EQ(summary.TextMatrix(13, 0), "Total Diet");
    // The summary's rows are the diet's total rows of the per-feed views.
    for (int k = 1; k <= 10; ++k)
        for (int q = 0; q <= 5; ++q)
            EXPECT_EQ(summary.TextMatrix(k + 2, q + 1), views[q][8][k]) << k << "," << q;
    EXPECT_NEAR(Cell(summary, 13, 6), Cell(summary, 13, 4) / Cell(summary, 13, 3) * 100, 1.0);
    EXPECT_NEAR(Cell(summary, 13, 1), value(0, 8, 11), 0.011);
    ExpectBottomLine(summary, 2);
    ExpectBottomLine(summary, 12);
    ExpectLeftLine(summary, 1, 0, 13);
    // The bounds match no row, so this asserts that the digestibility column has no line on its
    // left.
    ExpectLeftLine(summary, 6, -1, -1);
}

TEST_F(RationTablesTest, FattyAcidsDoNotChangeWithTheSessionsUnits) {
    const auto intake = Texts(Show("fa", 0));
    const auto summary = Texts(Show("fa", 6));
    UseEnglishUnits();
    // The as-fed setting is switched as well, so neither units nor the feeding basis may reach
    // these tables.
    g::CurrentSession.AsFed = kNo;
    EXPECT_EQ(Texts(Show("fa", 0)), intake);
    EXPECT_EQ(Texts(Show("fa", 6)), summary);
    const Grid& grid = Show("fa", 2);
    ExpectLeftLine(grid, 1, 0, 8);
    ExpectLeftLine(grid, 11, 0, 8);
}

// ----- Passage rates

TEST_F(RationTablesTest, PassageRatesPerFeedAndTheDietsRumenTerms) {
    const Grid& grid = Show("kp");
    // Two heading rows, six feeds in rows 2 to 7, a blank row 8 and four rows of diet terms from 9
    // to 12.
    ASSERT_EQ(grid.Rows(), kFeeds + 7);
    ASSERT_EQ(grid.Cols(), 6);
    EXPECT_EQ(grid.MergedSpan(0, 2), (CellRange{0, 2, 0, 3}));
    EXPECT_EQ(grid.TextMatrix(2, 2), "4.0000") << "corn silage's fibre rate as entered";
    const DietResult& d = g::DietResult;
    for (int i = 1; i <= kFeeds; ++i) {
        const FeedResult& f = g::FeedResults(i);
        EXPECT_EQ(grid.TextMatrix(i + 1, 1), FormatFixed(f.RumenPassageRate, 4));
        // Column 4 is column 5 divided by the diet's relY_SC, the same figure that stands once in
        // row 9, so it relates the feed to the whole diet.
        EXPECT_EQ(grid.TextMatrix(i + 1, 4), FormatFixed(f.YPrime / d.relY_SC, 4));
        EXPECT_EQ(grid.TextMatrix(i + 1, 5), FormatFixed(f.YPrime, 4));
    }
    EXPECT_EQ(RowTexts(grid, 8), std::vector<std::string>(6, "")) << "a blank row before the diet";
    EXPECT_EQ(grid.TextMatrix(9, 1), FormatFixed(d.relY_SC, 4));
    EXPECT_EQ(grid.TextMatrix(12, 0), "Predicted Rumen pH");
    EXPECT_EQ(grid.TextMatrix(12, 1), FormatFixed(d.PredictedRumenPH, 4));
    // Beyond matching the model's value, the pH has to lie in a plausible range for a rumen, which
    // catches a result that is displayed faithfully but calculated wrongly.
    EXPECT_GT(Cell(grid, 12, 1), 5.5);
    EXPECT_LT(Cell(grid, 12, 1), 7.0);
    ExpectLeftLine(grid, 1, 0, 12);
    // Only the line beside the names runs down to the diet terms; the others stop at the last
    // feed. Column 3 starts at row 1 because the merged heading covers columns 2 and 3 in row 0.
    ExpectLeftLine(grid, 2, 0, 7);
    ExpectLeftLine(grid, 3, 1, 7);
    ExpectLeftLine(grid, 5, 0, 7);
    EXPECT_TRUE(grid.HasBorder(0, 2, BorderSide::Bottom));
    EXPECT_FALSE(grid.HasBorder(0, 1, BorderSide::Bottom));
}

TEST_F(RationTablesTest, TablesWithoutViewsAreTheSameOnlineAndInPrint) {
    for (const char* key : {"carbferm", "pe", "kp"}) {
        // The online texts are copied before Print builds its table, so the comparison does not
        // depend on whether both use the same grid.
        const auto online = Texts(Show(key));
        const Grid& printed = Print(key, 3);
        EXPECT_EQ(Texts(printed), online) << key;
        for (int row = 0; row < printed.Rows(); ++row)
            EXPECT_FALSE(printed.RowHidden(row)) << key << " " << row;
    }
}

// ----- A feed without dry matter, an empty ration

TEST_F(RationTablesTest, AFeedWithoutDryMatterShowsZerosNeverNaN) {
    g::RationBank.Values(4).DryMatter = 0;  // the soybean meal
    // The tables show calculated results, so the model has to run again after the composition
    // changes; without it the soybean meal would keep its old amounts.
    DoCalc(g::RationBank);
    struct Table {
        const char* key;
        int view;
        int row;
        // Columns that must read 0 in the feed's row. Feed 4 is in row 6 under three heading rows
        // and in row 5 under two. For "pe", column 1 keeps its value and column 3 is blank, so
        // both are left out; for "kp" only the check for finite numbers applies.
        std::vector<int> zeroCols;
    };
    const Table tables[] = {
        {"protpools", 0, 6, {1, 2, 3, 4, 5, 6}},
        {"protpools", 1, 6, {1, 2, 3, 4, 5, 6}},
        {"protpools", 2, 6, {1, 2, 3, 4, 5, 6}},
        {"carbpools", 0, 6, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"carbpools", 1, 6, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"carbferm", 0, 5, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"pe", 0, 5, {2, 4, 5, 6, 7, 8}},
        {"fa", 0, 5, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"fa", 5, 5, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"kp", 0, 5, {}},
    };
    for (const Table& t : tables) {
        const Grid& grid = Show(t.key, t.view);
        ExpectFiniteNumbers(grid);
        EXPECT_EQ(grid.TextMatrix(t.row, 0), "Soybean Meal 48%") << t.key;
        for (int col : t.zeroCols)
            EXPECT_EQ(Cell(grid, t.row, col), 0) << t.key << " " << t.view << " col " << col;
    }
    EXPECT_EQ(Show("pe").TextMatrix(5, 1), "53.00") << "the feed's own crude protein stays";
    ExpectFiniteNumbers(Show("fa", 6));
}

TEST_F(RationTablesTest, AnEmptyRationGivesTheHeadingsAndAZeroTotalRow) {
    g::RationBank.ResizeFeeds(0);
    struct Table {
        const char* key;
        int view;
        int rows;
        // With no feeds the total moves up to directly below the headings: row 3 after three of
        // them, row 2 after two. In "kp" the blank row still comes first, so the diet terms start
        // at row 3; the summary, view 6 of "fa", keeps its 14 rows.
        int totalRow;
    };
    const Table tables[] = {{"protpools", 0, 4, 3}, {"protpools", 2, 4, 3}, {"carbpools", 1, 4, 3},
                            {"carbferm", 0, 4, 2},  {"pe", 0, 3, 2},        {"fa", 0, 3, 2},
                            {"fa", 5, 3, 2},        {"fa", 6, 14, 13},      {"kp", 0, 7, 3}};
    for (const Table& t : tables) {
        const Grid& grid = Show(t.key, t.view);
        ASSERT_EQ(grid.Rows(), t.rows) << t.key << " " << t.view;
        EXPECT_NE(grid.TextMatrix(t.totalRow, 0), "") << t.key;
        for (int col = 1; col < grid.Cols(); ++col) {
            const std::string& text = grid.TextMatrix(t.totalRow, col);
            // Some total cells are blank by design, such as column 3 of "pe", and hold no number
            // to compare.
            if (!text.empty()) {
                EXPECT_EQ(Number(text), 0) << t.key << " " << t.view << " col " << col;
            }
        }
        EXPECT_TRUE(ui.Log.empty());
    }
    const Grid& pools = Show("protpools");
    // The line under the headings stays when there are no feeds, and the total row directly below
    // it gets none.
    ExpectBottomLine(pools, 2);
    EXPECT_FALSE(pools.HasBorder(3, 1, BorderSide::Bottom));
    const Grid& rates = Show("kp");
    ExpectBottomLine(rates, 1);
}

// ----- The dictionary

TEST_F(RationTablesTest, EachReportKeyHasExactlyTheLabelRowsItsBuilderReads) {
    struct Key {
        const char* key;
        int view;
        std::size_t rows;
        int lastRow, lastCol;  // where the last label goes (-1: the table's last row)
    };
    // "fa" is listed twice because its per-feed views and its summary are different layouts that
    // share one set of 13 labels.
    const Key keys[] = {{"protpools", 0, 15, -1, 0}, {"carbpools", 0, 14, -1, 0}, {"carbferm", 0, 13, -1, 0},
                        {"pe", 0, 12, -1, 0},        {"fa", 0, 13, -1, 0},        {"fa", 6, 13, -1, 0},
                        {"kp", 0, 11, -1, 0}};
    for (const Key& k : keys) {
        const std::vector<std::string> labels = ReadReportLabels(k.key);
        ASSERT_EQ(labels.size(), k.rows) << k.key;
        const Grid& grid = Show(k.key, k.view);
        EXPECT_TRUE(ui.Log.empty()) << k.key << ": no label row missing";
        const int row = k.lastRow < 0 ? grid.Rows() - 1 : k.lastRow;
        // Finding the last label in its cell shows that the builder read to the end of the list.
        // For "kp" that is the eleventh label, "Predicted Rumen pH", in row 12.
        EXPECT_EQ(grid.TextMatrix(row, k.lastCol), labels.back()) << k.key << ": the last row is read";
        for (const std::string& label : labels) EXPECT_EQ(label.find('\t'), std::string::npos);
    }
    EXPECT_EQ(ReadReportLabels("title").size(), 10u) << "three animal types and seven caption items";
    // A key without labels gives an empty list instead of an error.
    EXPECT_TRUE(ReadReportLabels("nothing").empty());
}

}  // namespace
