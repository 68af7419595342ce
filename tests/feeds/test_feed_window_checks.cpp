// The value checks of the feed window, on its tabs as the builders fill them, and of the feed-update
// window, by its compare rows' keys: which message each typed value asks, what OK makes of it, and
// that a Cancel refuses at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feed_grid_test_support.h"
#include "model/feed_value_checks.h"

namespace {

using feedstest::FeedGridTest;

// The answers to give in turn (true OK, false Cancel), and what was asked.
struct Script {
    // An empty list suits a case that expects no question.
    std::vector<bool> answers;
    // The message number of each question in the order it came, so a test can tell a second bound
    // that was asked from one that was skipped.
    std::vector<int16_t> asked;
    // The lead text of each question, kept in step with asked: entry i of both belongs to the same
    // question.
    std::vector<std::string> leads;

    // The callback keeps a pointer to this Script, so the Script must outlive the check it is
    // given to. It records the question before it looks up the answer, which is why the index is
    // asked.size() - 1: the first question reads answers[0]. A question beyond the scripted
    // answers gets false, a Cancel, so an unexpected one refuses the value and also lengthens
    // asked.
    AskFeedValue Ask() {
        return [this](const FeedValueQuestion& q) {
            asked.push_back(q.Message);
            leads.push_back(q.Lead);
            return asked.size() <= answers.size() && answers[asked.size() - 1];
        };
    }
};

constexpr bool OK = true, Cancel = false;
// The update window's check is handed this text, and the leads expected of it start with it, as in
// "ChoA1 + ChoA2 + ChoB1 = 110". The feed window's leads say "A1 + A2 + B1" instead.
const char* const kUpdateLabels = "ChoA1 + ChoA2 + ChoB1";

// One table drives both windows' checks. Each case sets a feed, hands one typed value to the check
// of its window with scripted answers, then compares the result, the value left behind and the
// questions asked.
TEST_F(FeedGridTest, ATypedValueIsHeldAgainstTheFeedsOtherValues) {
    // NFC 40 (100 - NDF 30 - CP 20 - EE 5 - ash 5); its fast fractions 10, 10 and 15 of the dry
    // matter, so the remainder shows 5.
    const fixtures::NamedValues nfc40 = {{"NDF", 30},   {"CP", 20},    {"EE", 5},
                                         {"Ash", 5},    {"ChoA1", 25}, {"ChoA2", 25},
                                         {"ChoB1", 37.5}};
    // Three bounds on NDIP meet here: at least ADIP's 5, at most 100 - SP 30 = 70, and at most 50,
    // where CP 20 x 50 / 100 fills the NDF of 10. A typed 80 is therefore cut to 70 and then to
    // 50, with a question each time.
    const fixtures::NamedValues ndip = {{"CP", 20}, {"ADIP", 5}, {"SP", 30}, {"NDF", 10}};
    // NDICP is 20 x 10 / 100 = 2, so the limit is (40 - 2) / 2.4 = 15.8333 of the dry matter, or
    // 39.5833 % of the NDF. That is why 39 passes and 40 is cut.
    const fixtures::NamedValues lignin = {{"NDF", 40}, {"CP", 20}, {"NDIP", 10}};
    // Other 5 g of 100 g fatty acids, 0.2 % of DM.
    const fixtures::NamedValues fat = {{"TFAdm", 4}, {"C16_0", 25}, {"C18_1C", 70}};
    struct Case {
        const char* what;
        const char* window;  // "feed": the tab grid of tab; "updfeeds": the compare row of key row
        // Left empty for the update window, which has no tab to show.
        const char* tab;
        // For "updfeeds" the row is the key given to the check, and col isn't used.
        int row, col;
        fixtures::NamedValues feed;
        // Passed to the update window's check alone. With an old value of 10 and Other at 5, C16:0
        // may rise to 15, so 16 is cut and 15 passes without a question.
        float old;  // the update window's cell before the edit
        float typed;
        std::vector<bool> answers;
        // The full sequence expected: empty means that the value must pass without a question.
        std::vector<int16_t> asked;
        int16_t result;
        // What the check leaves in the value: the limit after OK, but the typed number itself
        // after a Cancel.
        float value;
        // Empty means the lead isn't compared, even if the question has one.
        std::string lead;  // of the first question, where it has one
    };
    // The expected numbers follow from each feed. With CP 20 and NDIP 10, soluble protein can
    // reach 20 - 2 = 18 of the dry matter, or 90 % of CP. Fractions of 50, 30 and 30 total 110, so
    // the typed 50 loses the excess of 10; with 10, 60 and 60 the excess of 30 would give -20, so
    // it stops at 0. Fat types end as whole numbers from 1 to 3 without a question: 1.5 and 2.5
    // both give 2, and 4.7 gives 3.
    const Case cases[] = {
        // The feed window.
        {"SP of the dry matter above CP - NDICP", "feed", "protein", 2, 1, {{"CP", 20}, {"NDIP", 10}}, 0, 19, {OK}, {4},
         FeedValueAccepted, 18, ""},
        {"SP of CP above 100 - NDIP", "feed", "protein", 2, 2, {{"CP", 20}, {"NDIP", 10}}, 0, 95, {OK}, {5},
         FeedValueAccepted, 90, ""},
        {"SP of the dry matter in the quick entry", "feed", "qe", 2, 2, {{"CP", 20}, {"NDIP", 10}}, 0, 19, {OK}, {4},
         FeedValueAccepted, 18, ""},
        {"NDIP below ADIP", "feed", "protein", 5, 2, ndip, 0, 3, {OK}, {7}, FeedValueAccepted, 5, ""},
        {"NDIP above 100 - SP, then binding more protein than the NDF holds", "feed", "protein", 5, 2, ndip, 0, 80,
         {OK, OK}, {8, 9}, FeedValueAccepted, 50, ""},
        {"a Cancel at the first NDIP bound asks nothing more", "feed", "protein", 5, 2, ndip, 0, 3, {Cancel}, {7},
         FeedValueRefused, 3, ""},
        {"NDIP of the dry matter above the NDF", "feed", "qe", 5, 2, ndip, 0, 12, {OK}, {9}, FeedValueAccepted, 10, ""},
        {"NDIP of the dry matter below ADIP's", "feed", "protein", 5, 1, ndip, 0, 0.5f, {OK}, {7}, FeedValueAccepted, 1,
         ""},
        {"ADIP above the NDIP its column shows", "feed", "protein", 4, 1, {{"CP", 20}, {"NDIP", 15}}, 0, 4, {OK}, {6},
         FeedValueAccepted, 3, ""},
        {"NDF below NDICP", "feed", "carb", 2, 2, {{"CP", 20}, {"NDIP", 10}, {"NDF", 30}}, 0, 1, {OK}, {12},
         FeedValueAccepted, 2, ""},
        {"lignin of a feed without NDF", "feed", "carb", 4, 3, {{"NDF", 0}}, 0, 5, {OK}, {14}, FeedValueAccepted, 0, ""},
        {"lignin 0 of a feed without NDF asks all the same", "feed", "qe", 10, 3, {{"NDF", 0}}, 0, 0, {OK}, {14},
         FeedValueAccepted, 0, ""},
        {"lignin within its limit", "feed", "carb", 4, 3, lignin, 0, 39, {}, {}, FeedValueAccepted, 39, ""},
        {"lignin above (NDF - NDICP) / 2.4 of the NDF", "feed", "carb", 4, 3, lignin, 0, 40, {OK}, {14},
         FeedValueAccepted, 39.583332f, ""},
        {"lignin of the dry matter above the free fibre", "feed", "carb", 4, 2, lignin, 0, 16, {OK}, {13},
         FeedValueAccepted, 15.833333f, ""},
        {"lignin of the dry matter when the bound protein exceeds the NDF", "feed", "carb", 4, 2,
         {{"NDF", 1}, {"CP", 20}, {"NDIP", 10}}, 0, 1, {OK}, {13}, FeedValueAccepted, 0, ""},
        {"a fast fraction above the NFC", "feed", "carb", 12, 2, nfc40, 0, 16, {OK}, {10}, FeedValueAccepted, 15,
         "A1 + A2 + B1 = 41\r\n\r\n"},
        {"a rise equal to the remainder", "feed", "carb", 13, 2, nfc40, 0, 15, {}, {}, FeedValueAccepted, 15, ""},
        {"a fast fraction above 100 of the NFC", "feed", "qe", 14, 3, {{"ChoA1", 20}, {"ChoA2", 30}, {"ChoB1", 10}}, 0,
         65, {Cancel}, {11}, FeedValueRefused, 65, "A1 + A2 + B1 = 105\r\n\r\n"},
        {"a rate beside the fractions is not summed", "feed", "carb", 12, 4, nfc40, 0, 500, {}, {}, FeedValueAccepted,
         500, ""},
        {"a fatty acid rising above the room in Other", "feed", "fat", 8, 3, fat, 0, 31, {OK}, {15}, FeedValueAccepted,
         30, ""},
        {"the same on the dry matter", "feed", "fat", 8, 1, fat, 0, 1.3f, {OK}, {15}, FeedValueAccepted, 1.2f, ""},
        {"a rise equal to the room", "feed", "fat", 8, 3, fat, 0, 30, {}, {}, FeedValueAccepted, 30, ""},
        {"a fatty acid lowered", "feed", "fat", 8, 3, fat, 0, 20, {}, {}, FeedValueAccepted, 20, ""},
        {"the amino acids have no checks", "feed", "aa", 1, 1, {}, 0, 500, {}, {}, FeedValueAccepted, 500, ""},
        // The feed-update window.
        {"ChoA1 bringing the three above 100", "updfeeds", "", 4, 5, {{"ChoA2", 30}, {"ChoB1", 30}}, 0, 50, {OK}, {11},
         FeedValueAccepted, 40, "ChoA1 + ChoA2 + ChoB1 = 110\r\n\r\n"},
        {"lowered by the excess, but not below 0", "updfeeds", "", 4, 5, {{"ChoA2", 60}, {"ChoB1", 60}}, 0, 10, {OK},
         {11}, FeedValueAccepted, 0, "ChoA1 + ChoA2 + ChoB1 = 130\r\n\r\n"},
        {"ChoB1 typed 60 beside 20 and 30", "updfeeds", "", 6, 5, {{"ChoA1", 20}, {"ChoA2", 30}}, 0, 60, {Cancel}, {11},
         FeedValueRefused, 60, ""},
        {"a total of exactly 100", "updfeeds", "", 5, 5, {{"ChoA1", 20}, {"ChoB1", 30}}, 0, 50, {}, {},
         FeedValueAccepted, 50, ""},
        {"NDF below CP x NDIP / 100", "updfeeds", "", 9, 5, {{"CP", 20}, {"NDIP", 10}}, 0, 1, {OK}, {12},
         FeedValueAccepted, 2, ""},
        {"lignin 39 passes", "updfeeds", "", 11, 5, lignin, 0, 39, {}, {}, FeedValueAccepted, 39, ""},
        {"lignin 40 clamps", "updfeeds", "", 11, 5, lignin, 0, 40, {OK}, {14}, FeedValueAccepted, 39.583332f, ""},
        {"lignin without NDF", "updfeeds", "", 11, 5, {}, 0, 3, {OK}, {14}, FeedValueAccepted, 0, ""},
        {"SP above 100 - NDIP", "updfeeds", "", 14, 5, {{"NDIP", 15}}, 0, 90, {OK}, {5}, FeedValueAccepted, 85, ""},
        {"ADIP above NDIP", "updfeeds", "", 16, 5, {{"NDIP", 15}}, 0, 16, {OK}, {6}, FeedValueAccepted, 15, ""},
        {"NDIP 3 below ADIP", "updfeeds", "", 17, 5, ndip, 0, 3, {OK}, {7}, FeedValueAccepted, 5, ""},
        {"NDIP 80: 100 - SP, then the NDF", "updfeeds", "", 17, 5, ndip, 0, 80, {OK, OK}, {8, 9}, FeedValueAccepted, 50,
         ""},
        {"NDIP: a Cancel at the first bound", "updfeeds", "", 17, 5, ndip, 0, 3, {Cancel}, {7}, FeedValueRefused, 3, ""},
        {"fat type 0", "updfeeds", "", 18, 5, {}, 0, 0, {}, {}, FeedValueAccepted, 1, ""},
        {"fat type 3.7", "updfeeds", "", 18, 5, {}, 0, 3.7f, {}, {}, FeedValueAccepted, 3, ""},
        {"fat type 4.7", "updfeeds", "", 18, 5, {}, 0, 4.7f, {}, {}, FeedValueAccepted, 3, ""},
        {"fat type 2.5", "updfeeds", "", 18, 5, {}, 0, 2.5f, {}, {}, FeedValueAccepted, 2, ""},
        {"fat type 1.5", "updfeeds", "", 18, 5, {}, 0, 1.5f, {}, {}, FeedValueAccepted, 2, ""},
        {"C16:0 raised above Other", "updfeeds", "", 24, 5, {{"Other", 5}}, 10, 16, {OK}, {15}, FeedValueAccepted, 15,
         ""},
        {"C18:3 raised by the room", "updfeeds", "", 30, 5, {{"Other", 5}}, 10, 15, {}, {}, FeedValueAccepted, 15, ""},
        {"Other itself has no check", "updfeeds", "", 31, 5, {{"Other", 0}}, 10, 15, {}, {}, FeedValueAccepted, 15, ""},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, since the loop runs them all through the same
        // expectations.
        SCOPED_TRACE(c.what);
        SetFeed(c.feed);
        // A new Script for each case, so answers and questions don't carry over from the one
        // before.
        Script script{c.answers, {}, {}};
        // A copy, because the check changes the value in place and the case is const.
        float value = c.typed;
        int16_t result;
        // Wrapped in std::string so that the text is compared, not the two pointers.
        if (std::string(c.window) == "feed") {
            // Shown after the feed is set, because this check also takes the grid.
            Show(c.tab);
            result = CheckFeedWindowEntry(grid, c.tab, values, c.row, c.col, value, script.Ask());
        } else {
            result = CheckUpdFeedsEntry(static_cast<int16_t>(c.row), values, c.old, kUpdateLabels, value, script.Ask());
        }
        EXPECT_EQ(result, c.result);
        EXPECT_FLOAT_EQ(value, c.value);
        // Compares the whole sequence, so a missing, extra or misplaced question fails even when
        // the final value is right.
        EXPECT_EQ(script.asked, c.asked);
        // The second condition keeps front() off an empty list when no question came; the
        // comparison of asked above has already reported that.
        if (!c.lead.empty() && !script.leads.empty()) {
            EXPECT_EQ(script.leads.front(), c.lead);
        }
    }
}

}  // namespace
