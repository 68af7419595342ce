// The dialog window's texts in the built dictionary, at the positions its views address them by,
// and the tabs of one tab strip of a form.
#include <filesystem>

#include "dialogs/ingredient_mixing.h"
#include "store/dictionary_texts.h"
#include "store_test_support.h"

namespace {

// Reads the dialog window's messages, labels, tab headings and form captions through the
// dictionary functions, which take their rows from the database held in g::dbDict. SetUp points
// that global at a private copy of the built dictionary. The first test checks the built texts by
// position; the second adds rows of its own to the copy, so it closes the database first and opens
// it again before reading.
class DialogTextsTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        path = folder + "VKTDict.mdb";
        std::filesystem::copy_file(KESTROVA_DICTIONARY, path);
        g::dbDict = store::Database::Open(path, true);
    }
    std::string path;
};

TEST_F(DialogTextsTest, TheViewsFindTheirTextsWhereTheyLookForThem) {
    // The texts listed under form 0 fill positions 0 and 1, so the dialog's own begin at 2. ASSERT
    // on the bound ends the test before a short list is indexed past its end.
    const TextList<MessageText> messages = DictionaryMessages({0, kDialogFrmIndx});
    ASSERT_EQ(messages.UBound(), 12) << "the common two, then positions 2 to 12";
    EXPECT_EQ(messages(2).Msg, "An ingredient mix of that name exists already. Type another name.");
    EXPECT_EQ(messages(5).Title, "Ingredient Mixes");
    EXPECT_EQ(messages(6).Title, "Mix Ingredients");
    EXPECT_EQ(messages(9).Title, "Apply Changes");
    EXPECT_EQ(messages(12).Title, "Optimizer Parameters");

    const TextList<LabelText> mixing = DictionaryLabels(kDialogFrmIndx, 0);
    ASSERT_EQ(mixing.UBound(), 5) << "the caption, four instructions and the name row";
    EXPECT_EQ(mixing(0).GrdLbl, "Mix Ingredients");
    EXPECT_EQ(mixing(5).GrdLbl, "New Ingredient Mix");
    const TextList<LabelText> unmixing = DictionaryLabels(kDialogFrmIndx, 1);
    ASSERT_EQ(unmixing.UBound(), 3) << "the caption and three instructions";
    EXPECT_EQ(unmixing(0).GrdLbl, "UnMix Ingredients");
    const TextList<LabelText> optimiser = DictionaryLabels(kDialogFrmIndx, 3);
    ASSERT_EQ(optimiser.UBound(), 22) << "the caption and labels 1 to 22";
    EXPECT_EQ(optimiser(0).GrdLbl, "Optimizer");
    // The choices are told apart by their texts.
    for (int a : {6, 7, 9, 10})
        for (int b : {6, 7, 9, 10})
            if (a < b) {
                // With a < b each pair is compared once: 6-7, 6-9, 6-10, 7-9, 7-10 and 9-10.
                EXPECT_NE(optimiser(a).GrdLbl, optimiser(b).GrdLbl) << a << " " << b;
            }
    std::vector<std::string> tabs;
    for (const HeadingText& tab : DictionaryHeadings(kDialogFrmIndx, 3)) tabs.push_back(tab.tabkey);
    EXPECT_EQ(tabs, (std::vector<std::string>{"nutrients", "minvit", "ingredients"}));
    for (const TextList<LabelText>* view : {&mixing, &unmixing, &optimiser})
        for (const LabelText& label : *view) EXPECT_FALSE(label.sbrmsg.empty()) << label.GrdLbl;

    const FormTexts form = DictionaryForm(kDialogFrmIndx);
    EXPECT_EQ(form.Cmd0, "OK");
    EXPECT_EQ(form.Cmd1, "Cancel");
    EXPECT_EQ(form.Fra0, "Total");
    EXPECT_EQ(form.Type2, "(% of DM)");
    EXPECT_TRUE(ui.Log.empty());
}

TEST_F(DialogTextsTest, TheTabsOfOneStripComeInIdOrder) {
    g::dbDict.Reset();
    storetest::Sql(path,
                   "INSERT INTO tblHeadings (FrmIndx, GrdIndx, tabindx, tabkey, tab) VALUES "
                   "(30, 3, 2, 'minvit', 'Minerals'), (30, 2, 1, 'percent', 'Shares'), "
                   "(30, 3, 1, 'nutrients', 'Nutrients'), (30, 3, 3, 'ingredients', 'Feeds');");
    g::dbDict = store::Database::Open(path, true);
    std::vector<std::string> keys;
    for (const HeadingText& tab : DictionaryHeadings(30, 3)) keys.push_back(tab.tabkey);
    // The row with tabindx 2 was inserted first and comes first, so ordering by tabindx, which
    // would put nutrients ahead of minvit, fails here.
    EXPECT_EQ(keys, (std::vector<std::string>{"minvit", "nutrients", "ingredients"}));
    ASSERT_EQ(DictionaryHeadings(30, 2).Count(), 1);
    EXPECT_EQ(DictionaryHeadings(30, 2)(0).tab, "Shares");
    EXPECT_EQ(DictionaryHeadings(30, 2)(0).GrdIndx, 2);
    // Strip 0 is a strip like the others and has no rows here; leaving the argument out is what
    // gives the four rows of the form.
    EXPECT_TRUE(DictionaryHeadings(30, 0).Empty());
    EXPECT_EQ(DictionaryHeadings(30).Count(), 4);
}

}  // namespace
