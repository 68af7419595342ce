/*
 * Checks how a number typed into a feed table cell is held against the feed's other values.
 * TabCheckFeedEntry picks the check by tab and column, asks through a callback when a limit is
 * broken, and then either clamps the typed value or refuses it. The tests supply the callback, so
 * they can choose the answer and keep the questions in order. The last test calls the builder of
 * the carbohydrate sum question directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc_fixtures.h"
#include "model/feed_value_checks.h"
#include "platform/numbers.h"
#include "reset_globals.h"

namespace {

// A feed tables grid of one heading row and one feed, wide enough for every tab; the fast
// carbohydrate headings of "carb" (10 to 12) and "quick" (16 to 18) are named.
void ShapeFeedRowGrid(Grid& grid) {
    grid.SetCols(26);
    grid.SetRows(2);
    grid.SetFixedRows(1);
    for (int c : {10, 16}) {
        grid.SetTextMatrix(0, c, "ChoA1");
        grid.SetTextMatrix(0, c + 1, "ChoA2");
        grid.SetTextMatrix(0, c + 2, "ChoB1");
    }
}

// The feed of row 1 and the number its edited cell shows before the edit.
struct EditedCell {
    // The shown text matters to checks that work on the rise of a value: the room for a new number
    // is what the cell shows plus what the remainder still holds.
    EditedCell(const fixtures::NamedValues& values, int column, const char* shown) {
        fixtures::Set(feed, values);
        ShapeFeedRowGrid(grid);
        grid.SetTextMatrix(1, column, shown);
    }
    FeedValues feed{};
    Grid grid;
};

struct Asked {
    std::vector<int16_t> messages;
    std::vector<std::string> leads;
};

// The callback keeps a reference to the record, so the record must outlive it. It gives the same
// answer to each question, which lets one OK run pass through several clamps.
AskFeedValue Answering(bool ok, Asked& asked) {
    return [ok, &asked](const FeedValueQuestion& q) {
        asked.messages.push_back(q.Message);
        asked.leads.push_back(q.Lead);
        return ok;
    };
}

class FeedValueChecks : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
    }
};

TEST_F(FeedValueChecks, WorkedExamplesClampOnOkAndRefuseOnCancel) {
    struct Case {
        const char* what;
        const char* tab;
        int column;
        fixtures::NamedValues feed;
        const char* shown;  // what the edited cell shows before the edit
        float typed;
        std::vector<int16_t> asked;  // on OK, in turn
        float afterOk;
        std::string lead;  // of the first question
    };
    // The limits follow from the feed. NDIP may reach NDF / CP, 5 / 20 = 25 %. In the second case
    // 5 is raised to ADIP 80, cut to 100 - 30 = 70 and then to 10 / 20 = 50 %, one question each.
    // A fast fraction may reach its shown value plus ChoB2, 20 + 40 = 60, and a fatty acid its
    // shown value plus Other, 10 + 5 = 15. NDF may not fall below the protein bound to it, 20 x 10
    // % = 2.
    const Case cases[] = {
        {"NDIP over the protein the fibre can bind",
         "protein", 8, {{"CP", 20}, {"NDF", 5}, {"ADIP", 10}, {"SP", 30}}, "10.00", 30, {9}, 25, ""},
        {"NDIP below ADIP, then clamped by 100 - SP and by NDF in turn",
         "protein", 8, {{"CP", 20}, {"NDF", 10}, {"ADIP", 80}, {"SP", 30}}, "80.00", 5, {7, 8, 9}, 50, ""},
        {"NDIP in the quick tab", "quick", 8, {{"CP", 20}, {"NDF", 5}, {"SP", 30}}, "0.00", 30, {9}, 25, ""},
        {"soluble protein over 100 - NDIP", "protein", 5, {{"NDIP", 15}}, "20.00", 90, {5}, 85, ""},
        {"ADIP over NDIP", "quick", 7, {{"NDIP", 15}}, "5.00", 16, {6}, 15, ""},
        {"fast fraction over the remainder, the sum in the question",
         "carb", 10, {{"ChoA1", 20}, {"ChoA2", 30}, {"ChoB1", 10}, {"ChoB2", 40}}, "20.00", 65, {11}, 60,
         "ChoA1 + ChoA2 + ChoB1 = 105\r\n\r\n"},
        {"fast fraction in the quick tab",
         "quick", 18, {{"ChoA1", 20}, {"ChoA2", 30}, {"ChoB1", 10}, {"ChoB2", 40}}, "10.00", 50.5f, {11}, 50,
         "ChoA1 + ChoA2 + ChoB1 = 100.5\r\n\r\n"},
        {"fatty acid over the room in Other", "fat", 10, {{"Other", 5}}, "10.00", 16, {15}, 15, ""},
        {"lignin of a feed without NDF, even 0", "carb", 7, {{"NDF", 0}}, "3.00", 0, {14}, 0, ""},
        {"lignin over the free fibre", "quick", 12, {{"NDF", 48}, {"CP", 20}, {"NDIP", 30}}, "1.00", 50,
         {14}, 36.458332f, ""},
        {"NDF below the protein bound to it", "carb", 5, {{"CP", 20}, {"NDIP", 10}}, "30.00", 1, {12}, 2, ""},
        {"NDF in the quick tab", "quick", 10, {{"CP", 20}, {"NDIP", 10}}, "30.00", 1.5f, {12}, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EditedCell cell(c.feed, c.column, c.shown);
        const FeedValues& feed = cell.feed;
        const Grid& grid = cell.grid;

        Asked ok;
        float value = c.typed;
        EXPECT_EQ(TabCheckFeedEntry(grid, c.tab, feed, c.column, 1, value, Answering(true, ok)), FeedValueAccepted);
        EXPECT_FLOAT_EQ(value, c.afterOk);
        EXPECT_EQ(ok.messages, c.asked);
        // front() needs at least one entry, so a case belongs in this table only if it asks
        // something.
        EXPECT_EQ(ok.leads.front(), c.lead);

        Asked cancel;
        // The OK run has clamped value, so the typed number is put back before the Cancel run.
        value = c.typed;
        EXPECT_EQ(TabCheckFeedEntry(grid, c.tab, feed, c.column, 1, value, Answering(false, cancel)),
                  FeedValueRefused);
        EXPECT_EQ(value, c.typed);
        EXPECT_EQ(cancel.messages, std::vector<int16_t>{c.asked.front()}) << "a Cancel stops at once";
    }
}

TEST_F(FeedValueChecks, ValuesWithinTheirLimitsAndUncheckedCellsAskNothing) {
    struct Case {
        const char* what;
        const char* tab;
        int column;
        fixtures::NamedValues feed;
        const char* shown;
        float typed;
    };
    // Limits are inclusive: 30 shown + 40 left = 70 is accepted, and so is NDIP 25, which equals
    // both 100 - 75 and 5 / 20. Lowering a value asks nothing even when the remainder is 0,
    // because there is no rise to cover.
    const Case cases[] = {
        {"a rise equal to the remainder", "carb", 11,
         {{"ChoA1", 20}, {"ChoA2", 30}, {"ChoB1", 10}, {"ChoB2", 40}}, "30.00", 70},
        {"a fast fraction lowered", "carb", 12, {{"ChoB2", 0}}, "10.00", 2},
        {"a rise equal to the room in Other", "fat", 18, {{"Other", 5}}, "10.00", 15},
        {"a fatty acid lowered with no room left", "fat", 14, {{"Other", 0}}, "10.00", 9},
        {"the remainder fatty acid is not checked", "fat", 19, {{"Other", 0}}, "0.00", 50},
        {"with CP 0 the bound protein never fails", "protein", 8, {{"CP", 0}, {"NDF", 0}}, "0.00", 60},
        {"NDIP on its bounds", "protein", 8, {{"CP", 20}, {"NDF", 5}, {"ADIP", 10}, {"SP", 75}}, "0.00", 25},
        {"ADIP equal to NDIP", "protein", 7, {{"NDIP", 15}}, "0.00", 15},
        {"crude protein has no check", "protein", 4, {{"NDIP", 15}}, "0.00", 500},
        {"lignin at its limit", "carb", 7, {{"NDF", 48}, {"CP", 20}, {"NDIP", 30}}, "0.00", 36.45f},
        {"the hidden NFC of the quick tab", "quick", 15, {}, "0.00", 500},
        {"EE between the quick tab's fibre and carbohydrates", "quick", 14, {}, "0.00", 500},
        {"a tab without checks", "vitamins", 5, {}, "0.00", 500},
        {"the name and price columns", "carb", 1, {{"NDF", 0}}, "x", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EditedCell cell(c.feed, c.column, c.shown);
        const FeedValues& feed = cell.feed;
        const Grid& grid = cell.grid;
        Asked asked;
        float value = c.typed;
        // The callback would answer Cancel, so a stray question shows up both as a refusal and as
        // a recorded message.
        EXPECT_EQ(TabCheckFeedEntry(grid, c.tab, feed, c.column, 1, value, Answering(false, asked)),
                  FeedValueAccepted);
        EXPECT_EQ(value, c.typed);
        EXPECT_TRUE(asked.messages.empty());
    }
}

TEST_F(FeedValueChecks, TheSumQuestionServesAnyWholeAndMessage) {
    // The feed window asks the same sum on the dry-matter basis, against NFC and with its own message.
    const auto q = FastCarbohydrateSumQuestion("A + B + C", 10, 5, 40, 10, 16);
    ASSERT_TRUE(q.has_value());
    EXPECT_EQ(q->Message, 10);
    EXPECT_FLOAT_EQ(q->Limit, 15);
    EXPECT_EQ(q->Lead, "A + B + C = 41\r\n\r\n");

    g::DecimalSeparator = ",";
    // The number in the question follows the user's decimal separator; 16.5 typed makes the sum
    // 41.5.
    EXPECT_EQ(FastCarbohydrateSumQuestion("A + B + C", 10, 5, 40, 10, 16.5f)->Lead, "A + B + C = 41,5\r\n\r\n");
}

}  // namespace
