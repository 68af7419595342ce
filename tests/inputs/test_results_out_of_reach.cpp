// Values far beyond any feed or constant are taken as typed, but a run whose results are not all
// finite says so once, naming the value, and no report or sheet shows "NaN" or "Infinity".
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/ration_changes.h"
#include "ration_test_support.h"
#include "reports/report_framework.h"
#include "store/dictionary.h"
#include "vktcalc_fields.h"

namespace rationtest {
namespace {

constexpr float kFar = 3.4e38f;
const std::string kTitle = "Results Out Of Reach";

class ResultsOutOfReach : public RationWindowTest {
protected:
    void SetUp() override {
        RationWindowTest::SetUp();
        // The boxes are counted from the log, whatever they are.
        ui.OnUnanswered = [](const ui::ScriptedUI::Asked&) {};
        LoadUnitLabels();
        LoadReportDefs();
        UseRation(LactatingCowRation());
        ui.Log.clear();
    }

    // The prompts of the boxes shown since the last call, titled `title`; every other box fails.
    std::vector<std::string> Told() {
        std::vector<std::string> told;
        for (const auto& asked : ui.Log) {
            if (asked.Title == kTitle)
                told.push_back(asked.Prompt);
            else
                ADD_FAILURE() << asked.Title << ": " << asked.Prompt;
        }
        ui.Log.clear();
        return told;
    }

    // Both sheets list every ration feed, so that they are built with amounts and, for the
    // batch-mix sheet, a model run of their own.
    static void FillSheets() {
        for (BatchSheet* sheet : {&g::BatchMixSheet, &g::FeedingSheet}) {
            sheet->Entries.ReDim(0, g::RationBank.NumberFeeds);
            sheet->Count = static_cast<int16_t>(g::RationBank.NumberFeeds);
            for (int i = 1; i <= g::RationBank.NumberFeeds; ++i)
                sheet->Entries(i) = {g::RationBank.Feeds(i).Name, 10, g::RationBank.Values(i).WeightFed,
                                     static_cast<int16_t>(i)};
        }
        g::BatchMixSheet.TotAmt = 1000;
        g::FeedingSheet.RptBy = "Cow";
        g::FeedingSheet.NumCows = 100;
        g::FeedingSheet.Step = 5;
        g::FeedingSheet.NumSteps = 3;
        g::FeedingSheet.Percent = 100;
        g::FeedingSheet.TotAmt = 1000;
    }

    // Every report in each of its views, on screen and in print: "" when none shows "NaN" or
    // "Infinity", else where the first does.
    std::string FirstNotANumberShown() {
        FillSheets();
        Grid table, head, preview;
        for (int16_t r = 1; r <= g::ReportDefs.UBound(); ++r) {
            for (int view = 0; view < static_cast<int>(g::ReportDefs(r).views.size()); ++view) {
                SetReportView(r, view);
                table.SetTag(g::ReportDefs(r).key);
                ShowReportInTab(r, table, head);
                preview.SetTag("print");
                BuildReportForPrint(r, static_cast<int16_t>(view), preview);
                for (const Grid* grid : {&table, &head, &preview})
                    for (int row = 0; row < grid->Rows(); ++row)
                        for (int col = 0; col < grid->Cols(); ++col) {
                            const std::string& text = grid->TextMatrix(row, col);
                            if (text.find("NaN") != std::string::npos || text.find("Infinity") != std::string::npos)
                                return g::ReportDefs(r).key + " view " + std::to_string(view) + " (" +
                                       std::to_string(row) + ", " + std::to_string(col) + "): " + text;
                        }
            }
        }
        return "";
    }

    template <typename Record, std::size_t N>
    static bool Finite(const Record& record, const VKTField (&fields)[N]) {
        for (int i = 0; i < int(N); ++i)
            if (fields[i].Type == VKTFieldType::Float && !std::isfinite(VKTSlot<float>(record, i))) return false;
        return true;
    }
    static bool ResultsFinite() {
        if (!Finite(g::DietResult, DietResultFields)) return false;
        for (int i = 1; i <= g::RationBank.NumberFeeds; ++i)
            if (!Finite(g::FeedResults(i), FeedResultFields)) return false;
        return true;
    }
};

// Each value of the feeds' composition in turn, on feed 1 to 10 in turn, as the feed tables keep
// an edit: the ration is run once, and when its results are not all finite it says so once, naming
// the value and its feed.
TEST_F(ResultsOutOfReach, EachFeedValueFarBeyondAnyFeedIsToldOnceAndNoReportShowsNaN) {
    std::vector<std::string> told;
    for (int k = 1; k < int(std::size(FeedValuesFields)); ++k) {
        if (FeedValuesFields[k].Type != VKTFieldType::Float) continue;
        const std::string field = FeedValuesFields[k].Name;
        SCOPED_TRACE(field);
        const int feed = (k - 1) % g::RationBank.NumberFeeds + 1;
        const FeedValues before = g::RationBank.Values(feed);
        SetVKTSlot<float>(g::RationBank.Values(feed), k, kFar);
        FeedTableValueEdited(0, static_cast<int16_t>(feed));
        if (!Finite(g::RationBank.Values(feed), FeedValuesFields)) {
            // A value whose linked values overflow is refused where it is typed.
            g::RationBank.Values(feed) = before;
            continue;
        }
        KeepFeedTableEdits({});
        const std::vector<std::string> boxes = Told();
        if (ResultsFinite()) {
            EXPECT_TRUE(boxes.empty()) << boxes.front();
        } else {
            ASSERT_EQ(boxes.size(), 1u) << "told once";
            const std::string value = field + " of the feed \"" + g::RationBank.Feeds(feed).Name + "\"";
            EXPECT_NE(boxes[0].find(value), std::string::npos) << boxes[0];
            told.push_back(field);
        }
        EXPECT_EQ(FirstNotANumberShown(), "");
        EXPECT_TRUE(Told().empty()) << "the reports tell nothing more";

        g::RationBank.Values(feed) = before;
        KeepFeedTableEdits({});
        ASSERT_TRUE(ResultsFinite());
        EXPECT_TRUE(Told().empty());
    }
    EXPECT_GT(told.size(), 20u) << "values far beyond any feed take many results out of reach";
    for (const char* field : {"DryMatter", "CP", "NDF", "EE", "Ca"})
        EXPECT_NE(std::find(told.begin(), told.end(), field), told.end()) << field << " is told";
}

// An amount and a constant far beyond any feed: told once, named; a second run with the same value
// out of reach tells nothing more, and a run within reach again lets the next one be told.
TEST_F(ResultsOutOfReach, AnAmountAndAConstantAreNamedAndToldOncePerValue) {
    ASSERT_TRUE(SetRationAmount(3, kFar));
    std::vector<std::string> boxes = Told();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("WeightFed of the feed \"Grass hay, mid-maturity\""), std::string::npos) << boxes[0];
    EXPECT_EQ(FirstNotANumberShown(), "");
    ReCalcRation();
    EXPECT_TRUE(Told().empty()) << "the same value out of reach is told once";
    ASSERT_TRUE(SetRationAmount(3, 1.5f));
    EXPECT_TRUE(Told().empty());

    const UserParameters kept = g::UserParameters;
    g::UserParameters.BactCarbRate = kFar;
    ReCalcRation();
    boxes = Told();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("BactCarbRate of the model constants"), std::string::npos) << boxes[0];
    EXPECT_EQ(FirstNotANumberShown(), "");
    g::UserParameters = kept;
    ReCalcRation();
    EXPECT_TRUE(Told().empty());
    EXPECT_TRUE(ResultsFinite());
}

}  // namespace
}  // namespace rationtest
