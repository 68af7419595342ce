// Every dictionary row the tables window and the rounding dialog read is there: their rows of
// tblForms, the constants' tabs, each view's messages up to the last position the window shows,
// the results view's six labels and the caption's ten label rows.
#include <gtest/gtest.h>

#include "store/dictionary_texts.h"
#include "store/report_labels.h"
#include "tables_test_support.h"

namespace {

using tablestest::TablesTest;

TEST_F(TablesTest, EveryWindowTextTheTablesWindowReadsExists) {
    for (int16_t form : {8, 9, 10, 16}) {
        const FormTexts texts = DictionaryForm(form);
        EXPECT_FALSE(texts.Caption.empty()) << "form " << form;
    }
    const FormTexts results = DictionaryForm(10);
    // Pointers to the fields let one loop check all eight texts. A failure here doesn't say which
    // text was empty, so look at row 10 as a whole.
    for (const std::string* text : {&results.Cmd0, &results.Cmd1, &results.TT1, &results.Fra0, &results.Fra1,
                                    &results.Fra2, &results.Grd0, &results.Grd1})
        EXPECT_FALSE(text->empty());
    const FormTexts rounding = DictionaryForm(16);
    EXPECT_EQ(rounding.Fra0, "to same decimals as Ration");
    EXPECT_EQ(rounding.Fra1, "to nearest");

    const TextList<HeadingText> constants = DictionaryHeadings(8);
    // UBound is the last index, so 5 means six tabs. The assert ends the test on any other count,
    // before the loop below indexes up to 5.
    ASSERT_EQ(constants.UBound(), 5);
    const char* keys[] = {"bactgrowth", "bactdigest", "bactcomp", "meteff", "aacomp", "aaeff"};
    // Compares by position, so the same six keys in another order fail too.
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(constants(i).tabkey, keys[i]);

    EXPECT_EQ(DictionaryLabels(10).UBound(), 5);
    EXPECT_EQ(ReadReportLabels("title").size(), 10u);
}

struct MessageCase {
    const char* view;
    std::vector<int> shown;  // positions the window shows
};

// Each case runs as a test of its own on the TablesTest fixture, so a failure in one view leaves
// the others running.
class TablesMessages : public TablesTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(TablesMessages, TheMessagesAViewShowsAreThere) {
    const MessageCase& c = GetParam();
    const TextList<MessageText> list = DictionaryMessages({0, TablesForm::MessageFormIndex(c.view)});
    EXPECT_LE(list.UBound(), TablesForm::kMessages - 1) << "more messages than the window keeps";
    for (int k : c.shown) {
        // Stops the case before list(k) would read beyond the last row.
        ASSERT_LE(k, list.UBound()) << c.view << " message " << k;
        EXPECT_FALSE(list(k).Msg.empty()) << c.view << " message " << k;
    }
}

// Gaps in the lists are positions left unchecked: 2 for reports, 13 for dict. The view key becomes
// the test's name suffix, so it must stay unique and free of spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Views, TablesMessages,
    ::testing::Values(MessageCase{"constants", {0, 1, 2}}, MessageCase{"reports", {0, 1, 3, 4}},
                      MessageCase{"dict", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17}}),
    [](const auto& info) { return std::string(info.param.view); });

TEST_F(TablesTest, EachViewOpensWithItsOwnTexts) {
    for (const char* view : {"constants", "dict", "reports"}) {
        // Clears the loaded forms before each view, so the pass doesn't build on the one before.
        g::Forms.Clear();
        auto& tables = g::Forms.Load<TablesForm>(TablesForm::kKey);
        tables.SetPassTabKey("");
        tables.SetPassViewKey(view);
        // The expected caption is read through FormIndex, so rewording it in the dictionary
        // doesn't break this test.
        EXPECT_EQ(tables.Texts.Caption, DictionaryForm(TablesForm::FormIndex(view)).Caption) << view;
        EXPECT_FALSE(tables.Tabs.empty()) << view;
        EXPECT_FALSE(tables.Messages[0].Msg.empty()) << view;
    }
}

}  // namespace
