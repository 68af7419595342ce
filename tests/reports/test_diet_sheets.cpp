// The diet summary with its nutrient profile, the batch-mix sheet and the feeding sheet, on the
// golden lactating-cow ration with the real model and on results set by hand: where the labels go,
// the worked examples of the sheets, the profile against the other tables, entries whose ration
// feed moved or went, the held results kept bit for bit, and hostile sheet settings.
#include <cmath>
#include <cstring>
#include <limits>
#include <map>

#include "model/model_runs.h"
#include "report_test_support.h"
#include "reports/diet_sheets.h"
#include "reports/report_numbers.h"
#include "reports/report_state.h"
#include "store/report_labels.h"

using reporttest::MakeFeedList;
using reporttest::Number;
using reporttest::ReportTest;

namespace {

using reporttest::kFeeds;
// The diet summary's profile block starts at row 1, column 7; the batch mix's at row 0, column 5.
constexpr int kSummaryRow = 1, kSummaryCol = 7;
// Row k of the profile lies k rows below this heading row. The summary has one more heading row
// than the mix, so the same nutrient is at row 1 + k there and at row k here.
constexpr int kMixRow = 0, kMixCol = 5;

// The feed index is the feed's place in g::RationBank, counted from 1. The decimals argument is a
// code, not a count: in the tests below 0 shows whole numbers, 10 one decimal, 20 two and 100
// three.
SheetEntry Entry(const std::string& name, float amount, int16_t decimals, int16_t feedIndex) {
    SheetEntry e;
    e.Name = name;
    e.Amount = amount;
    e.Decimals = decimals;
    e.FeedIndex = feedIndex;
    return e;
}

// Sheet entries count from 1 and the vector from 0, hence the i - 1. The array is resized before
// the copy, and an empty vector gives a sheet with Count 0.
void FillSheet(BatchSheet& sheet, const std::vector<SheetEntry>& entries) {
    sheet.Count = static_cast<int16_t>(entries.size());
    sheet.Entries.ReDim(sheet.Count);
    for (int i = 1; i <= sheet.Count; ++i) sheet.Entries(i) = entries[static_cast<std::size_t>(i - 1)];
}

// Bytes are compared, not numbers: a NaN that stays the same counts as equal and 0 differs from
// -0, where == on the floats would say the opposite in both cases.
bool SameBits(const DietResult& a, const DietResult& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The bounds are compared first, so the loop can't index b outside its range, and an array that
// was resized counts as changed even if the common elements match.
bool SameBits(const BoundedArray<FeedResult>& a, const BoundedArray<FeedResult>& b) {
    if (a.LBound() != b.LBound() || a.UBound() != b.UBound()) return false;
    for (int i = a.LBound(); i <= a.UBound(); ++i)
        if (std::memcmp(&a(i), &b(i), sizeof(FeedResult)) != 0) return false;
    return true;
}

// Adds known sheet settings to the calculated ration of ReportTest. Show always builds into the
// fixture's one table and returns a reference to it, so a grid variable taken earlier in a test
// shows whatever report was built last.
class DietSheetsTest : public ReportTest {
protected:
    // The base set-up comes first because it starts from fresh globals and calculates the ration.
    // The format "0.000" is why the sheets' shares read "50.000" in the tests.
    void SetUp() override {
        ReportTest::SetUp();
        g::Prefs.SetFormatFeeds("0.000");
        g::BatchMixSheet.TotAmt = 1000;
        g::FeedingSheet.RptBy = "Cow";
        g::FeedingSheet.NumCows = 1;
        g::FeedingSheet.Step = 5;
        g::FeedingSheet.NumSteps = 5;
        g::FeedingSheet.Percent = 100;
        g::FeedingSheet.TotAmt = 1000;
    }
    static std::string Cell(const Grid& grid, int row, int col) { return grid.TextMatrix(row, col); }
    // The ration's own feeds on the batch-mix sheet, at their ration amounts.
    void RationOnTheBatchMix() {
        std::vector<SheetEntry> entries;
        for (int i = 1; i <= g::RationBank.NumberFeeds; ++i)
            entries.push_back(
                Entry(g::RationBank.Feeds(i).Name, g::RationBank.Values(i).WeightFed, 0, static_cast<int16_t>(i)));
        // Taking the amounts straight from WeightFed keeps the feeds in the ration's proportions,
        // which is what lets the mix's profile be compared with the ration's own.
        FillSheet(g::BatchMixSheet, entries);
    }
    // The profile rows of a block, first group (k = 1 to 28 below its heading) as texts.
    static std::vector<std::string> ProfileRow(const Grid& grid, int r, int c, int k, int group) {
        const int col = c + 3 * group;
        return {Cell(grid, r + k, col + 1), Cell(grid, r + k, col + 2)};
    }
};

// ----- The dictionary

TEST_F(DietSheetsTest, EachKeyHasTheLabelRowsItsBuilderReads) {
    // The builders pick labels by their position under the key, so a row added or removed in the
    // dictionary would shift the labels after it. The counts guard against that.
    const std::map<std::string, std::size_t> counts = {
        {"nutrprof", 35}, {"dietsumm", 11}, {"batchmix", 7}, {"feeding", 8}, {"feedcheck", 5}};
    for (const auto& [key, count] : counts) {
        EXPECT_EQ(ReadReportLabels(key).size(), count) << key;
        for (const std::string& label : ReadReportLabels(key)) EXPECT_EQ(label.find('\t'), std::string::npos);
    }
    // Each builder reads to its last row in each of its branches.
    const Grid& summary = Show("dietsumm", 2);
    // The total stands at row kFeeds + 2: two heading rows, 0 and 1, then six feeds in rows 2 to
    // 7, then row 8.
    EXPECT_EQ(Cell(summary, kFeeds + 2, 0), ReadReportLabels("dietsumm").back());
    EXPECT_EQ(Cell(summary, kSummaryRow + 20, kSummaryCol + 3), "DCAD, Extended (meq/100 g)");
    // Index 40 is past the six feeds and the name is not in the ration either, so the second entry
    // makes the builder read its last label, the one for a feed that is gone.
    FillSheet(g::BatchMixSheet, {Entry("Corn Silage", 2, 0, 1), Entry("Gone Hay", 1, 0, 40)});
    const Grid& mix = Show("batchmix");
    EXPECT_EQ(Cell(mix, 2, 2), ReadReportLabels("batchmix").back());
    FillSheet(g::FeedingSheet, {Entry("Corn Silage", 2, 0, 1)});
    for (const char* by : {"Cow", "Total"}) {
        g::FeedingSheet.RptBy = by;
        const Grid& feeding = Show("feeding");
        EXPECT_EQ(Cell(feeding, feeding.Rows() - 1, 1), ReadReportLabels("feeding").back()) << by;
    }
    EXPECT_TRUE(ui.Log.empty()) << "no label row missing";
}

TEST_F(DietSheetsTest, DietSummaryAndProfilePutEachLabelInItsCells) {
    UseNumberedLabels();
    const Grid& grid = Show("dietsumm", 2);
    // With numbered labels, D(4) is the fourth label under dietsumm. Text around the number, such
    // as " ($/t)" or "kg", is put there by the builder and not by the label row.
    const auto D = [](int n) { return "dietsumm#" + std::to_string(n); };
    const auto P = [](int n) { return "nutrprof#" + std::to_string(n); };
    EXPECT_EQ(Cell(grid, 0, 1), D(1));
    EXPECT_EQ(Cell(grid, 0, 3), D(2));
    EXPECT_EQ(Cell(grid, 0, 4), D(3));
    EXPECT_EQ(ReportTest::RowTexts(grid, 1),
              (std::vector<std::string>{D(4), D(5) + " ($/t)", D(6), "kg" + D(7), "kg" + D(8), D(9), D(10), P(1),
                                        P(2), P(3), P(1), P(2), P(3)}));
    EXPECT_EQ(Cell(grid, kFeeds + 2, 0), D(11));

    const int r = kSummaryRow, c = kSummaryCol;
    for (int k = 1; k <= 28; ++k) {
        // The first three profile labels are the column headings, so row k takes label k + 3: row
        // 1 takes number 4 and row 28 takes number 31. Rows 8 to 11 also carry the energy unit.
        std::string label = P(k + 3);
        if (k >= 8 && k <= 11) label += " (MJ/kg)";
        EXPECT_EQ(Cell(grid, r + k, c), label) << k;
    }
    EXPECT_EQ(Cell(grid, r + 29, c), P(32));
    EXPECT_EQ(Cell(grid, r + 30, c), P(33));
    // The mineral and vitamin names keep their wording although the rows of tblRptLabels were
    // replaced by numbers, so they do not come from that table.
    EXPECT_EQ(Cell(grid, r + 2, c + 3), " Calcium (%)");
    EXPECT_EQ(Cell(grid, r + 9, c + 3), " Iron (mg/kg)");
    EXPECT_EQ(Cell(grid, r + 16, c + 3), " Vitamin A (1000 IU/kg)");
    EXPECT_EQ(Cell(grid, r + 18, c + 3), " Vitamin E (IU/kg)");
    EXPECT_EQ(Cell(grid, r + 19, c + 3), P(34) + " (meq/100 g)");
    EXPECT_EQ(Cell(grid, r + 20, c + 3), P(35) + " (meq/100 g)");
    // The second group repeats the first profile row at its top and the two cost rows below its 20
    // rows, at 21 and 22. Copies are compared with the originals in rows 1, 29 and 30, so both
    // groups can be read alone.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Cell(grid, r + 1, c + 3 + k), Cell(grid, r + 1, c + k));
        EXPECT_EQ(Cell(grid, r + 21, c + 3 + k), Cell(grid, r + 29, c + k)) << "cost per day again";
        EXPECT_EQ(Cell(grid, r + 22, c + 3 + k), Cell(grid, r + 30, c + k)) << "cost per ton again";
    }
    // The title row over the two groups, each merged and centred.
    EXPECT_TRUE(grid.MergeRow(0));
    EXPECT_FALSE(grid.MergeRow(1));
    // The span is asked for from a middle cell, 8, and must come back as the whole group, columns
    // 7 to 9.
    EXPECT_EQ(grid.MergedSpan(0, 8), (CellRange{0, 7, 0, 9}));
    EXPECT_EQ(grid.MergedSpan(0, 11), (CellRange{0, 10, 0, 12}));
    EXPECT_EQ(Cell(grid, 0, 9), "Nutrient Profile");
    EXPECT_EQ(Cell(grid, 0, 10), "Minerals & Vitamins");
    EXPECT_EQ(grid.EffectiveAlignment(0, 8), AlignCenterCenter);
    // The feeds need only 9 rows: two headings, six feeds and the total. The profile's last row is
    // kSummaryRow + 30 = 31, so the table must grow to 32.
    EXPECT_EQ(grid.Rows(), 32) << "the block raises the table to its own rows";
    EXPECT_TRUE(ui.Log.empty());
}

TEST_F(DietSheetsTest, SheetsPutEachLabelInItsCells) {
    UseNumberedLabels();
    FillSheet(g::BatchMixSheet, {Entry("Corn Silage", 2, 0, 1)});
    const Grid& mix = Show("batchmix", 2);
    EXPECT_EQ(Cell(head, 1, 0), "batchmix#1");
    EXPECT_EQ(ReportTest::RowTexts(mix, 0),
              (std::vector<std::string>{"", "batchmix#2", "batchmix#3", "batchmix#4 kg", "batchmix#5 kg",
                                        "nutrprof#1", "nutrprof#2", "nutrprof#3", "nutrprof#1", "nutrprof#2",
                                        "nutrprof#3"}));
    EXPECT_EQ(Cell(mix, 2, 1), "batchmix#6");
    // Label 33, the cost per ton, moves up to row 29, where the diet summary has label 32. In the
    // second group it moves from 22 rows below the heading to 21.
    EXPECT_EQ(Cell(mix, 29, 5), "nutrprof#33") << "no cost per day in a batch";
    EXPECT_EQ(Cell(mix, 21, 8), "nutrprof#33");

    FillSheet(g::FeedingSheet, {Entry("Corn Silage", 2, 0, 1)});
    // Two steps around 1 cow would start at 1 - 5 = -4, so they begin at the first count above
    // zero instead: 1, then 6. The 100 in "100feeding#1" is the sheet's Percent.
    g::FeedingSheet.NumSteps = 2;
    const Grid& perHead = Show("feeding");
    EXPECT_EQ(ReportTest::RowTexts(perHead, 0),
              (std::vector<std::string>{"", "100feeding#1", "feeding#6", "feeding#2", "feeding#2", "feeding#2",
                                        "feeding#2"}));
    EXPECT_EQ(ReportTest::RowTexts(perHead, 1),
              (std::vector<std::string>{"", "feeding#7", "kg/d", "1", "feeding#3", "6", "feeding#3"}));
    EXPECT_EQ(Cell(perHead, 3, 1), "feeding#8");
    g::FeedingSheet.RptBy = "Total";
    const Grid& byTotal = Show("feeding");
    EXPECT_EQ(ReportTest::RowTexts(byTotal, 0),
              (std::vector<std::string>{"", "", "feeding#6", "feeding#4kg)", "feeding#4kg)", "feeding#4kg)",
                                        "feeding#4kg)"}));
    EXPECT_EQ(ReportTest::RowTexts(byTotal, 1),
              (std::vector<std::string>{"", "feeding#7", "kg/d", "kg", "feeding#5", "kg", "feeding#5"}));
    EXPECT_EQ(Cell(byTotal, 3, 1), "feeding#8");
    EXPECT_TRUE(ui.Log.empty());
}

// ----- Diet summary and nutrient profile

TEST_F(DietSheetsTest, DietSummaryFeedsSharesAndTotals) {
    const Grid& grid = Show("dietsumm", 2);
    ASSERT_EQ(grid.Cols(), 13);
    EXPECT_EQ(grid.FrozenRows(), 2);
    EXPECT_EQ(grid.FrozenCols(), 1);
    double asFed = 0, dryMatter = 0;
    for (int i = 1; i <= kFeeds; ++i) {
        EXPECT_EQ(Cell(grid, i + 1, 0), reporttest::RationFeedNames()[static_cast<std::size_t>(i - 1)]);
        EXPECT_EQ(Cell(grid, i + 1, 1), FormatFixed(g::RationBank.Values(i).UnitPrice, 2));
        EXPECT_EQ(Cell(grid, i + 1, 3), FormatFixed(g::RationBank.Values(i).WeightFed, 2));
        asFed += Number(Cell(grid, i + 1, 5));
        dryMatter += Number(Cell(grid, i + 1, 6));
    }
    // Each share is rounded to two decimals and so can be off by 0.005. Adding six of them allows
    // a difference of 0.03 from 100.
    EXPECT_NEAR(asFed, 100.0, kFeeds * 0.005);
    EXPECT_NEAR(dryMatter, 100.0, kFeeds * 0.005);
    EXPECT_EQ(Cell(grid, kFeeds + 2, 3), FormatFixed(g::DietResult.SumOfWeightFed, 2));
    // SumOfDryMatter is held in grams and SumOfWeightFed in kilograms, hence the division by 1000
    // in one total and not in the other.
    EXPECT_EQ(Cell(grid, kFeeds + 2, 4), FormatFixed(g::DietResult.SumOfDryMatter / 1000, 2));
    EXPECT_EQ(Cell(grid, kFeeds + 2, 5), "");

    // The price and dry-matter columns hide with the report's switch; the views pick the groups.
    g::ReportDefs(Index("dietsumm")).show = 1;
    Show("dietsumm", 0);
    EXPECT_TRUE(grid.ColHidden(1));
    EXPECT_TRUE(grid.ColHidden(2));
    // A row per view: whether the nutrient group in columns 7 to 9 is shown, then the mineral
    // group in 10 to 12. View 3 hides both.
    const bool shown[4][2] = {{true, false}, {false, true}, {true, true}, {false, false}};
    for (int view = 0; view < 4; ++view) {
        Show("dietsumm", view);
        for (int col = 7; col <= 12; ++col)
            EXPECT_EQ(grid.ColHidden(col), !shown[view][col < 10 ? 0 : 1]) << view << "," << col;
    }
    EXPECT_TRUE(ui.Log.empty());
}

TEST_F(DietSheetsTest, DietSummaryInEnglishUnits) {
    // Texts copies the strings out. A reference to the grid would not do, because the next Show
    // overwrites the same table.
    const auto metric = Texts(Show("dietsumm", 2));
    g::CurrentSession.Metric = kNo;
    g::CurrentSession.MJoule = kNo;
    const Grid& grid = Show("dietsumm", 2);
    EXPECT_EQ(Cell(grid, 1, 1), "per Ton ($/ton)");
    EXPECT_EQ(Cell(grid, 1, 3), "lb/d");
    for (int i = 1; i <= kFeeds; ++i) {
        const int row = i + 1;
        // A price per 1000 kg becomes a price per 2000 lb: 2000 / (1000 x 2.205) is about 0.907,
        // so a feed at 100 a tonne shows close to 90.70.
        EXPECT_EQ(Cell(grid, row, 1), FormatFixed(g::RationBank.Values(i).UnitPrice * 0.90702945f, 2)) << i;
        EXPECT_EQ(Cell(grid, row, 2), metric[row][2]);
        // The metric figure is already rounded, and its 0.005 grows to 0.011 when multiplied by
        // 2.205. With the rounding of the pound figure that makes 0.016, just inside the
        // tolerance.
        EXPECT_NEAR(Number(Cell(grid, row, 3)), Number(metric[row][3]) * 2.205, 0.02) << i;
        EXPECT_EQ(Cell(grid, row, 5), metric[row][5]);
        EXPECT_EQ(Cell(grid, row, 6), metric[row][6]);
    }
}

TEST_F(DietSheetsTest, ProfileProteinAgreesWithTheProteinAndEnergyTable) {
    // Taken as a copy before the diet summary is built into the same table. Its row kFeeds + 2 is
    // the total row.
    const auto pe = Texts(Show("pe"));
    const Grid& grid = Show("dietsumm", 2);
    const int r = kSummaryRow, c = kSummaryCol;
    EXPECT_EQ(Cell(grid, r + 3, c + 1), pe[kFeeds + 2][1]) << "crude protein";
    EXPECT_EQ(Cell(grid, r + 4, c + 1), pe[kFeeds + 2][2]) << "escape share";
    EXPECT_EQ(Cell(grid, r + 4, c + 2), pe[kFeeds + 2][2]) << "a share of protein on both bases";
    // The two rows are shares of the same protein and complete each other. Two roundings of 0.005
    // can part their sum from 100 by 0.01, so the tolerance is a little more.
    EXPECT_NEAR(Number(Cell(grid, r + 4, c + 1)) + Number(Cell(grid, r + 5, c + 1)), 100.0, 0.011);
    EXPECT_EQ(Cell(grid, r + 1, c + 1), "100.00");
    // The as-fed factor: kilograms of dry matter in each kilogram fed. The dry-matter row shows it
    // as a percentage, beside 100.00 on the dry-matter basis.
    const float f = g::DietResult.SumOfDryMatter / 1000 / g::DietResult.SumOfWeightFed;
    EXPECT_EQ(Cell(grid, r + 1, c + 2), FormatFixed(f * 100, 2));
    ExpectFiniteNumbers(grid);
}

TEST_F(DietSheetsTest, ProfileFiguresSetByHand) {
    // A reference to the held results, so the figures set here are what the next Show reads. The
    // test relies on the summary not calculating the ration again, which would overwrite them.
    DietResult& d = g::DietResult;
    d.RationSumOfNa = 0.4f;
    d.RationSumOfK = 1.5f;
    d.RationSumOfS = 0.25f;
    d.RationSumOfCl = 0.3f;
    d.RationSumOfCa = 0.8f;
    d.RationSumOfMg = 0.3f;
    d.RationSumOfP = 0.4f;
    d.SumOfDryMatter = 20000;  // 20 kg
    d.SumOfWeightFed = 40;     // half of it dry matter
    d.SumOfCostPerDay = 5;
    d.RationME = 10;
    d.RationSumOfVitE = 44.1f;
    const int r = kSummaryRow, c = kSummaryCol;
    const Grid& grid = Show("dietsumm", 2);
    EXPECT_EQ(Cell(grid, r + 19, c + 4), "31.73") << "cation-anion difference, worked by hand";
    // 20 kg of dry matter in 40 kg fed gives a factor of 0.5, so this is half of the 31.73 beside
    // it. The cost per day below is an amount and not a concentration, and stays 5.00 on both
    // bases.
    EXPECT_EQ(Cell(grid, r + 19, c + 5), "15.86");
    EXPECT_EQ(Cell(grid, r + 20, c + 4), "35.94") << "the extended difference";
    EXPECT_EQ(Cell(grid, r + 29, c + 1), "5.00");
    EXPECT_EQ(Cell(grid, r + 29, c + 2), "5.00");
    EXPECT_EQ(Cell(grid, r + 30, c + 1), "250.00") << "5 a day for 20 kg of dry matter, per 1000 kg";
    EXPECT_EQ(Cell(grid, r + 30, c + 2), "125.00");
    EXPECT_EQ(Cell(grid, r + 8, c + 1), "10.00");

    // English units: energy per pound in megacalories, vitamins per pound, cost per 2000 lb.
    g::CurrentSession.Metric = kNo;
    g::CurrentSession.MJoule = kNo;
    Show("dietsumm", 2);
    // 10 MJ/kg x 0.2389 is 2.389 Mcal/kg, and divided by 2.205 it is 1.08 Mcal/lb.
    EXPECT_EQ(Cell(grid, r + 8, c + 1), FormatFixed(10 * 0.2389f / 2.205f, 2));
    EXPECT_EQ(Cell(grid, r + 8, c), "ME (Mcal/lb)");
    // 44.1 IU/kg divided by 2.205 lb/kg is 20 IU/lb.
    EXPECT_EQ(Cell(grid, r + 18, c + 4), "20.00");
    // 20 kg of dry matter is 44.1 lb, so 5 a day comes to 226.76 per 2000 lb, against 250.00 per
    // 1000 kg.
    EXPECT_EQ(Cell(grid, r + 30, c + 1), FormatFixed(5 / (20 * 2.205f) * 2000, 2));
    EXPECT_EQ(Cell(grid, r + 19, c + 4), "31.73") << "minerals are not converted";
}

TEST_F(DietSheetsTest, ProfileWithoutWeightFedOrDryMatterShowsZerosNeverANumberThatIsNot) {
    const int r = kSummaryRow, c = kSummaryCol;
    // Weight fed is the divisor of the as-fed factor and of the feeds' as-fed shares. With 0 these
    // must show as zero, while the dry-matter column keeps its 100.00.
    g::DietResult.SumOfWeightFed = 0;
    const Grid& grid = Show("dietsumm", 2);
    EXPECT_EQ(Cell(grid, r + 1, c + 1), "100.00");
    EXPECT_EQ(Cell(grid, r + 1, c + 2), "0.00");
    EXPECT_EQ(Cell(grid, r + 2, c + 2), "0") << "forage as fed";
    EXPECT_EQ(Cell(grid, r + 3, c + 2), "0.00");
    EXPECT_EQ(Cell(grid, r + 30, c + 2), "0.00") << "cost per ton as fed";
    EXPECT_EQ(Cell(grid, kFeeds + 2, 3), "0.00");
    for (int i = 1; i <= kFeeds; ++i) EXPECT_EQ(Cell(grid, i + 1, 5), "0.00");
    ExpectFiniteNumbers(grid);

    g::DietResult.SumOfDryMatter = 0;
    g::DietResult.SumOfTotProt = 0;
    Show("dietsumm", 2);
    for (int k : {3, 6, 12, 13, 15, 16, 17, 18, 23, 27, 28, 30})
        EXPECT_EQ(Cell(grid, r + k, c + 1), "0.00") << k;
    EXPECT_EQ(Cell(grid, r + 4, c + 1), "0.00") << "escape share without protein";
    // This row is 100 minus the escape share. With no protein the escape share is shown as 0,
    // which leaves 100 here and not 0.
    EXPECT_EQ(Cell(grid, r + 5, c + 1), "100.00");
    ExpectFiniteNumbers(grid);
}

TEST_F(DietSheetsTest, DietSummaryOfARationWithoutFeedsStillShowsTheBlock) {
    g::RationBank = MakeFeedList("RA", 0, {});
    // Replacing the ration does not touch the held results, so they are cleared here. Otherwise
    // the totals of the six-feed ration would still be in them.
    ClearDietResult();
    const Grid& grid = Show("dietsumm", 2);
    EXPECT_EQ(grid.Rows(), 32);
    EXPECT_EQ(Cell(grid, 2, 0), "Total");
    EXPECT_EQ(Cell(grid, 2, 3), "0.00");
    EXPECT_EQ(Cell(grid, 1, 7), "Nutrient");
    ExpectFiniteNumbers(grid);
    EXPECT_TRUE(ui.Log.empty());
}

// ----- Batch-mix sheet

TEST_F(DietSheetsTest, BatchMixWorkedExamples) {
    FillSheet(g::BatchMixSheet, {Entry("Corn Silage", 2, 0, 1), Entry("Alfalfa Haylage", 1, 0, 2),
                                 Entry("Ground Corn", 1, 0, 3)});
    const Grid& grid = Show("batchmix");
    ASSERT_EQ(grid.Cols(), 11);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_TRUE(grid.ColHidden(0));
    // The parts 2, 1 and 1 add to 4, so corn silage is 2 / 4 = 50% of 1000 kg, or 500. The last
    // column is the running total: 500, 750, 1000.
    const std::vector<std::vector<std::string>> rows = {{"1", "Corn Silage", "50.000", "500", "500"},
                                                        {"2", "Alfalfa Haylage", "25.000", "250", "750"},
                                                        {"3", "Ground Corn", "25.000", "250", "1000"},
                                                        {"", "Total", "100.000", "1000", ""}};
    for (int i = 0; i < 4; ++i)
        for (int col = 0; col < 5; ++col) EXPECT_EQ(Cell(grid, i + 1, col), rows[i][col]) << i << "," << col;
    EXPECT_EQ(Cell(head, 1, 3), "1000.000");

    // The shown amounts are what add up.
    FillSheet(g::BatchMixSheet, {Entry("Corn Silage", 1, 0, 1), Entry("Alfalfa Haylage", 1, 0, 2),
                                 Entry("Ground Corn", 1, 0, 3)});
    // A third of 999.999 is shown as 333. The running and final totals add the shown figures, 3 x
    // 333 = 999, where rounding the batch itself would give 1000.
    g::BatchMixSheet.TotAmt = 999.999f;
    Show("batchmix");
    EXPECT_EQ(Cell(grid, 1, 3), "333");
    EXPECT_EQ(Cell(grid, 3, 4), "999");
    EXPECT_EQ(Cell(grid, 4, 3), "999");

    // The totals take the largest code; amounts that add to 0 split the batch equally.
    FillSheet(g::BatchMixSheet, {Entry("Corn Silage", 0, -10, 1), Entry("Alfalfa Haylage", 0, 20, 2)});
    g::BatchMixSheet.TotAmt = 1000;
    Show("batchmix");
    // The amounts 0 and 0 have no proportions to work from, so each feed gets half. The codes are
    // -10 and 20, and the total takes 20: two decimals.
    EXPECT_EQ(Cell(grid, 1, 2), "50.000");
    EXPECT_EQ(Cell(grid, 3, 3), "1000.00");

    // English units: the round 1000 kg is 2000 lb, any other batch kg x 2.205.
    g::CurrentSession.Metric = kNo;
    g::CurrentSession.MJoule = kNo;
    FillSheet(g::BatchMixSheet, {Entry("Corn Silage", 1, 100, 1)});
    Show("batchmix");
    EXPECT_EQ(Cell(head, 1, 3), "2000.000");
    EXPECT_EQ(Cell(grid, 1, 3), "2000.000");
    EXPECT_EQ(Cell(grid, 0, 3), "Amount lb");
    g::BatchMixSheet.TotAmt = 500;
    Show("batchmix");
    EXPECT_EQ(Cell(head, 1, 3), "1102.500");
    EXPECT_TRUE(ui.Log.empty());
}

TEST_F(DietSheetsTest, AnEmptyBatchMixShowsNoProfileAndRunsNoModel) {
    const uint64_t runs = ModelRunCount();
    const Grid& grid = Show("batchmix", 2);
    // Heading, one blank entry row and the total. The blank row stands there although Count is 0,
    // and no profile block raises the row count.
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(Cell(grid, 1, 1), "");
    EXPECT_EQ(Cell(grid, 2, 1), "Total");
    EXPECT_EQ(Cell(grid, 2, 2), "100.000");
    EXPECT_EQ(Cell(grid, 2, 3), "");
    for (int row = 0; row < grid.Rows(); ++row)
        for (int col = 5; col <= 10; ++col) EXPECT_EQ(Cell(grid, row, col), "") << row << "," << col;
    // An unchanged count proves that no model ran at all, which comparing results could not show:
    // a run followed by a restore would look the same.
    EXPECT_EQ(ModelRunCount(), runs);
    EXPECT_TRUE(HeldResultsAreRation());
}

TEST_F(DietSheetsTest, TheRationsFeedsInItsProportionsGiveTheRationsProfileButForPoolC) {
    // Copied before the mix is built, as both reports use the same table.
    const auto summary = Texts(Show("dietsumm", 2));
    RationOnTheBatchMix();
    const Grid& grid = Show("batchmix", 2);
    const int rs = kSummaryRow, cs = kSummaryCol, rm = kMixRow, cm = kMixCol;
    for (int k = 1; k <= 28; ++k) {
        // The mix's escape share in row 4 leaves out pool C and row 5 is 100 minus it, so neither
        // can match the summary. Both are worked out separately further down.
        if (k >= 4 && k <= 6) continue;
        for (int j = 1; j <= 2; ++j) EXPECT_EQ(Cell(grid, rm + k, cm + j), summary[rs + k][cs + j]) << k;
    }
    for (int j = 1; j <= 2; ++j) {
        // The mix has no cost per day, so its cost per ton is row 29 and lines up with row 30 of
        // the summary.
        EXPECT_EQ(Cell(grid, rm + 29, cm + j), summary[rs + 30][cs + j]) << "cost per ton";
        for (int k = 1; k <= 20; ++k) EXPECT_EQ(Cell(grid, rm + k, cm + 3 + j), summary[rs + k][cs + 3 + j]) << k;
    }
    // The escape share of the mix leaves out pool C.
    const DietResult& d = g::DietResult;
    // Without any pool C the two escape shares would be equal and the EXPECT_NE below would fail
    // for a reason unrelated to the sheet.
    ASSERT_GT(d.SumOfREPC, 0);
    // Worked from the ration's results, which are still in g::DietResult after the mix was built
    // because the build puts them back.
    const float withoutC = (d.SumOfREPB1 + d.SumOfREPA + d.SumOfREPB2 + d.SumOfREPB3 + d.SumOfREPep) /
                           d.SumOfTotProt * 100.0f;
    EXPECT_EQ(Cell(grid, rm + 4, cm + 1), FormatFixed(withoutC, 2));
    EXPECT_NE(Cell(grid, rm + 4, cm + 1), summary[rs + 4][cs + 1]);
    EXPECT_EQ(Cell(grid, rm + 5, cm + 1), FormatFixed(100.0f - withoutC, 2));
    EXPECT_TRUE(ui.Log.empty());
}

TEST_F(DietSheetsTest, TheBatchMixBuildLeavesTheHeldResultsBitForBit) {
    RationOnTheBatchMix();
    // The results are copied by value before the build, so the comparison is with the state before
    // it. The run count must rise, or unchanged results would prove nothing: the model has to
    // overwrite them and the build to restore them.
    const auto check = [&](const std::string& what) {
        const DietResult diet = g::DietResult;
        const BoundedArray<FeedResult> feeds = g::FeedResults;
        const bool ration = HeldResultsAreRation();
        const uint64_t runs = ModelRunCount();
        Show("batchmix", 2);
        EXPECT_GT(ModelRunCount(), runs) << what << ": the mix was run";
        EXPECT_TRUE(SameBits(g::DietResult, diet)) << what;
        EXPECT_TRUE(SameBits(g::FeedResults, feeds)) << what;
        EXPECT_EQ(HeldResultsAreRation(), ration) << what;
    };
    check("the ration's results");
    // Another list calculated last: its results stay, and the per-feed tables still rerun the ration.
    FeedBank other = MakeFeedList("FB", 7, {fixtures::CornSilage(20.0), fixtures::GroundCorn(5.0)});
    // Calculating the feedbank puts its results in place of the ration's. The batch-mix build must
    // bring back these and the matching HeldResultsAreRation answer, and not quietly leave the
    // ration's.
    DoCalc(other);
    check("a feedbank's results");
    // The ration emptied after the sheet was filled: the entries name nothing, nothing runs.
    g::RationBank = MakeFeedList("RA", 0, {});
    const DietResult diet = g::DietResult;
    const uint64_t runs = ModelRunCount();
    const Grid& grid = Show("batchmix", 2);
    // No entry finds its feed, so there is nothing to mix: each is listed as gone, the profile
    // stays blank and the model is not called.
    EXPECT_EQ(ModelRunCount(), runs);
    EXPECT_TRUE(SameBits(g::DietResult, diet));
    EXPECT_EQ(Cell(grid, 1, 2), "no longer in the ration");
    EXPECT_EQ(Cell(grid, 0, 5), "");
    EXPECT_TRUE(ui.Log.empty());
}

TEST_F(DietSheetsTest, EntriesFollowTheirFeedsWhereverTheRationPutThem) {
    FillSheet(g::BatchMixSheet, {Entry("Corn Silage", 1, 0, 1)});
    const auto before = Texts(Show("batchmix", 2));

    // The ration reversed without emptying the sheet: the entry's index now names the premix.
    FeedBank reversed = g::RationBank;
    // Feed i comes from place 7 - i, so corn silage moves from 1 to 6 and the premix from 6 to 1.
    // The entry still says 1, and only its name leads to the right feed.
    for (int i = 1; i <= kFeeds; ++i) {
        reversed.Feeds(i) = g::RationBank.Feeds(kFeeds + 1 - i);
        reversed.Values(i) = g::RationBank.Values(kFeeds + 1 - i);
        reversed.Feeds(i).rowID = i;
    }
    g::RationBank = reversed;
    DoCalc(g::RationBank);
    const Grid& grid = Show("batchmix", 2);
    EXPECT_EQ(Texts(grid), before) << "the corn silage's profile, not the premix's";

    // A feed gone, an index past the ration and a count past the entries: listed, counted in nothing.
    FillSheet(g::BatchMixSheet, {Entry("Old Hay", 3, 0, 2), Entry("Corn Silage", 1, 0, 30000),
                                 Entry("  corn silage ", 1, 0, -4)});
    // Only three entries exist, so a builder that trusted Count would read past the array. The
    // sheet must list three rows and then the total at row 4.
    g::BatchMixSheet.Count = 9;
    Show("batchmix", 2);
    // The height comes from the profile: heading row 0 and 29 rows below it, more than the five
    // rows the entries need.
    ASSERT_EQ(grid.Rows(), 30);
    EXPECT_EQ(ReportTest::RowTexts(grid, 1)[1], "Old Hay");
    EXPECT_EQ(Cell(grid, 1, 2), "no longer in the ration");
    EXPECT_EQ(Cell(grid, 1, 3), "");
    // Old Hay's 3 is not counted, so the two corn silage entries of 1 share the batch equally.
    // Index 30000 is outside the ration and is not used; the name finds the feed.
    EXPECT_EQ(Cell(grid, 2, 2), "50.000");
    EXPECT_EQ(Cell(grid, 3, 2), "50.000") << "found by its name, any case";
    EXPECT_EQ(Cell(grid, 3, 4), "1000");
    EXPECT_EQ(Cell(grid, 4, 1), "Total");
    EXPECT_EQ(Cell(grid, 4, 3), "1000");
    EXPECT_EQ(Cell(grid, 3, 6), before[3][6]) << "the crude protein of corn silage alone";
    EXPECT_TRUE(ui.Log.empty());
}

TEST_F(DietSheetsTest, BatchMixViewsOnScreenAndInPrint) {
    RationOnTheBatchMix();
    // On screen with view 3 the profile is built and hidden; in print it is left out, with no run.
    const Grid& grid = Show("batchmix", 3);
    EXPECT_NE(Cell(grid, 1, 5), "");
    for (int col = 5; col <= 10; ++col) EXPECT_TRUE(grid.ColHidden(col));
    // Counted after the screen build, which does run the model for its hidden profile. From here
    // on the number must not move.
    const uint64_t runs = ModelRunCount();
    const Grid& printed = Print("batchmix", 3);
    EXPECT_EQ(ModelRunCount(), runs);
    EXPECT_EQ(Cell(printed, 1, 5), "");
    // Heading, six feeds and total. The profile would have raised this to 30 rows, so 8 also shows
    // that it was left out.
    EXPECT_EQ(printed.Rows(), kFeeds + 2);
    // The head grid's view choice goes with the report's switch.
    g::ReportDefs(Index("batchmix")).show = 1;
    Show("batchmix", 0);
    EXPECT_EQ(Cell(head, 1, 8), "None");
    for (int col : {6, 7, 8}) EXPECT_TRUE(head.ColHidden(col)) << col;
    EXPECT_TRUE(head.ColHidden(1));
    EXPECT_FALSE(head.ColHidden(3));
}

// ----- Feeding sheet

TEST_F(DietSheetsTest, FeedingPerHeadAndByTotal) {
    BatchSheet& sheet = g::FeedingSheet;
    FillSheet(sheet, {Entry("Corn Silage", 2, 0, 1)});
    sheet.NumCows = 100;
    sheet.Step = 5;
    sheet.NumSteps = 3;
    sheet.Percent = 50;
    const Grid& grid = Show("feeding");
    ASSERT_EQ(grid.Cols(), 9);
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.FixedRows(), 2);
    EXPECT_EQ(grid.FrozenCols(), 3);
    EXPECT_EQ(ReportTest::RowTexts(grid, 1)[3], "95");
    // Each load is amount x head count x percent: 2 kg x 95 cows x 50% = 95, then 100 and 105.
    // Three steps of 5 around 100 cows give 95, 100 and 105.
    EXPECT_EQ(ReportTest::RowTexts(grid, 2), (std::vector<std::string>{"1", "Corn Silage", "2.000", "95", "95",
                                                                       "100", "100", "105", "105"}));
    EXPECT_EQ(ReportTest::RowTexts(grid, 3),
              (std::vector<std::string>{"", "Total", "2.000", "95", "", "100", "", "105", ""}));
    EXPECT_EQ(Cell(head, 1, 1), "100");
    EXPECT_FALSE(head.ColHidden(1));
    EXPECT_TRUE(head.ColHidden(3));

    sheet.RptBy = "Total";
    // By total the step is a weight, so the loads are 900, 1000 and 1100 kg.
    sheet.Step = 100;
    FillSheet(sheet, {Entry("Corn Silage", 3, 0, 1), Entry("Ground Corn", 1, 0, 3)});
    Show("feeding");
    // Corn silage is 3 of 4 parts: 675 of 900, 750 of 1000 and 825 of 1100. Ground corn adds its
    // quarter in the running columns. Percent is still 50 and has no part in this mode.
    EXPECT_EQ(ReportTest::RowTexts(grid, 2), (std::vector<std::string>{"1", "Corn Silage", "3.000", "675", "675",
                                                                       "750", "750", "825", "825"}));
    EXPECT_EQ(ReportTest::RowTexts(grid, 3), (std::vector<std::string>{"2", "Ground Corn", "1.000", "225", "900",
                                                                       "250", "1000", "275", "1100"}));
    EXPECT_EQ(ReportTest::RowTexts(grid, 4),
              (std::vector<std::string>{"", "Total", "4.000", "900", "", "1000", "", "1100", ""}));
    EXPECT_TRUE(head.ColHidden(1));
    EXPECT_EQ(Cell(head, 1, 3), "1000");

    // English units: 1000 kg is 2000 lb, the amounts are pounds.
    g::CurrentSession.Metric = kNo;
    Show("feeding");
    EXPECT_EQ(Cell(grid, 4, 5), "2000");
    EXPECT_EQ(Cell(grid, 2, 2), FormatNumber(3 * 2.205f, "0.000"));

    // An empty sheet: four rows, no loads left in the totals row.
    FillSheet(sheet, {});
    Show("feeding");
    // Two heading rows, one blank entry row and the total. The grid was filled by the build
    // before, so the blanks also show that no old loads are left behind.
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(ReportTest::RowTexts(grid, 3),
              (std::vector<std::string>{"", "Total", "0.000", "", "", "", "", "", ""}));
    EXPECT_TRUE(ui.Log.empty());
}

TEST_F(DietSheetsTest, FeedingNamesAreCutAndTheTotalsTakeTheLargestCode) {
    FillSheet(g::FeedingSheet,
              {Entry("  Corn Silage, Kernel-Processed, Late", 1.25f, 10, 1), Entry("Ground Corn", 1, 100, 3)});
    g::FeedingSheet.NumSteps = 1;
    g::FeedingSheet.NumCows = 3;
    const Grid& grid = Show("feeding");
    ASSERT_EQ(grid.Cols(), 5);
    // Leading blanks go first, then the name is cut to 23 characters. Cutting first would lose two
    // more letters.
    EXPECT_EQ(Cell(grid, 2, 1), "Corn Silage, Kernel-Pro");
    EXPECT_EQ(Cell(grid, 1, 3), "3") << "one step: the head count itself";
    EXPECT_EQ(Cell(grid, 2, 3), "3.8") << "3.75 to one decimal, the tie to the even neighbour";
    // The running total adds the shown amounts, 3.8 + 3.000 = 6.800. Adding 3.75 would give 6.750.
    // The total row takes the larger code, 100, and so has three decimals.
    EXPECT_EQ(Cell(grid, 3, 4), "6.800");
    EXPECT_EQ(Cell(grid, 4, 3), "6.800");
}

TEST_F(DietSheetsTest, FeedingStepsStartAtTheLowestAboveZero) {
    using Steps = std::vector<double>;
    // The first step lies half the number of steps below the centre, rounded down: 5 / 2 = 2 steps
    // of 5 below 100 is 90. Four steps also start at 90 and end one step earlier.
    EXPECT_EQ(FeedingSheetSteps(true, 100, 5, 5), (Steps{90, 95, 100, 105, 110}));
    EXPECT_EQ(FeedingSheetSteps(true, 100, 5, 4), (Steps{90, 95, 100, 105}));
    // 6 - 2 x 5 = -4 is not above zero, so the start moves up by whole steps to 1. The centre, 6,
    // is then the second step and not the third.
    EXPECT_EQ(FeedingSheetSteps(true, 6, 5, 5), (Steps{1, 6, 11, 16, 21}));
    EXPECT_EQ(FeedingSheetSteps(false, 1000, 100, 3), (Steps{900, 1000, 1100}));
    // The start would be 0 - 5 = -5. Zero itself is passed over too, as a load for no cows is no
    // use, so the list begins at 5.
    EXPECT_EQ(FeedingSheetSteps(true, 0, 5, 3), (Steps{5, 10, 15}));
    FillSheet(g::FeedingSheet, {Entry("Corn Silage", 1, 0, 1)});
    g::FeedingSheet.NumCows = 6;
    const Grid& grid = Show("feeding");
    for (int j = 0; j < 5; ++j) EXPECT_EQ(Cell(grid, 1, 3 + 2 * j), std::to_string(1 + 5 * j));
}

TEST_F(DietSheetsTest, HostileFeedingSettingsNeverHangOrOverflow) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr int16_t lo = std::numeric_limits<int16_t>::min(), hi = std::numeric_limits<int16_t>::max();
    struct Settings {
        const char* by;
        int16_t cows, step, steps;
        float percent, total, amount;
    };
    // Values at the ends of int16_t would leave its range when a step is added or taken away, and
    // 32767 steps would ask for 65537 columns. The float cases bring NaN, infinity and products
    // beyond the largest float.
    const Settings cases[] = {
        {"Cow", 0, 0, 5, 100, 1000, 1},        {"Cow", -5, -5, 5, 100, 1000, 1},
        {"Cow", lo, hi, 5, 100, 1000, 1},      {"Cow", hi, lo, 5, 100, 1000, 1},
        {"Cow", 100, 5, 0, 100, 1000, 1},      {"Cow", 100, 5, -3, 100, 1000, 1},
        {"Cow", 100, 5, hi, 100, 1000, 1},     {"Cow", 1, 1, 5, nan, 1000, 1},
        {"Cow", hi, hi, 50, 3e38f, 1000, 3e38f}, {"Total", 0, 0, 5, 100, 0, 1},
        {"Total", 0, 1, 5, 100, -1e30f, 1},    {"Total", 0, 5, 5, 100, nan, nan},
        {"Total", 0, 5, 5, 100, inf, 1},       {"Total", 0, lo, 5, 100, 3e38f, 3e38f},
        {"", 0, 0, 0, 0, 0, 0},
    };
    for (const Settings& s : cases) {
        BatchSheet& sheet = g::FeedingSheet;
        sheet.RptBy = s.by;
        sheet.NumCows = s.cows;
        sheet.Step = s.step;
        sheet.NumSteps = s.steps;
        sheet.Percent = s.percent;
        sheet.TotAmt = s.total;
        // The second feed is ordinary in each case, so the row count stays the same and a bad
        // amount in the first is seen meeting a good one in the totals.
        FillSheet(sheet, {Entry("Corn Silage", s.amount, 0, 1), Entry("Ground Corn", 1, -5, 3)});
        const Grid& grid = Show("feeding");
        const std::string what = std::string(s.by) + " " + std::to_string(s.cows) + " " + std::to_string(s.step) +
                                 " " + std::to_string(s.steps);
        EXPECT_GE(grid.Cols(), 5) << what;
        // Three leading columns and two per step. The lower bound of 5 means at least one step is
        // drawn, even for 0 or -3 steps, and kMaxFeedingSteps caps the upper end.
        EXPECT_LE(grid.Cols(), 2 * kMaxFeedingSteps + 3) << what;
        EXPECT_EQ(grid.Rows(), 5) << what;
        EXPECT_EQ(Cell(grid, 4, 1), "Total") << what << ": the build ran to its end";
        ExpectFiniteNumbers(grid);
        // The odd columns hold the amounts, so each load must have a total. The columns between
        // them hold running totals, which the total row leaves blank.
        for (int col = 3; col < grid.Cols(); col += 2) EXPECT_NE(Cell(grid, 4, col), "") << what;
    }
    EXPECT_TRUE(ui.Log.empty());
}

TEST_F(DietSheetsTest, TypedFeedingSettingsAreCheckedWithTheirMessage) {
    const std::vector<std::string> messages = ReadReportLabels("feedcheck");
    ASSERT_EQ(messages.size(), 5u);
    // NaN compares false with any number, so a check written only as "less than 1" would let it
    // pass. It has to give the same message as a value out of range.
    const double nan = std::nan("");
    struct Case {
        const char* by;
        // Typed values are held as doubles so that 40000, 1e9 and NaN reach the check as they are.
        // Converted to int16_t first, they would already be something else.
        double cows, percent, total, step, steps;
        int message;  // 0 none, else the message's number
    };
    // Only the fields of the chosen mode count: "Cow" passes with a total of 0, and "Total" with
    // no cows and 0 percent. The step and the number of steps are checked in both; 50 steps are
    // accepted and 51 refused.
    const Case cases[] = {
        {"Cow", 100, 100, 0, 5, 5, 0},     {"Cow", 1, 0.5, 0, 1, 1, 0},     {"Total", 0, 0, 1000, 1, 50, 0},
        {"Cow", 0, 100, 1000, 5, 5, 1},    {"Cow", nan, 100, 1000, 5, 5, 1}, {"Cow", 40000, 100, 1000, 5, 5, 1},
        {"Cow", 10, 0, 1000, 5, 5, 2},     {"Cow", 10, -1, 1000, 5, 5, 2},   {"Total", 0, 0, 0, 5, 5, 3},
        {"Total", 0, 0, nan, 5, 5, 3},     {"Cow", 10, 100, 0, 0, 5, 4},     {"Total", 0, 0, 10, -5, 5, 4},
        {"Cow", 10, 100, 0, 5, 0, 5},      {"Cow", 10, 100, 0, 5, 51, 5},    {"Total", 0, 0, 10, 5, 1e9, 5},
    };
    for (const Case& c : cases) {
        // Messages are numbered from 1 for cows, percent, total, step and steps in turn, and the
        // vector counts from 0. Number 0 stands for settings that are accepted, which give an
        // empty text.
        const std::string expected = c.message == 0 ? "" : messages[static_cast<std::size_t>(c.message - 1)];
        EXPECT_EQ(FeedingSettingsMessage(c.by, c.cows, c.percent, c.total, c.step, c.steps), expected)
            << c.by << " " << c.cows << " " << c.percent << " " << c.total << " " << c.step << " " << c.steps;
    }
}

}  // namespace
