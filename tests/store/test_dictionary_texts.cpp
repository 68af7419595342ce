// The windows' texts of the dictionary: each set in its order and by position, read
// once per dictionary, and a failed read not kept. On a copy of the built dictionary with a few
// window rows of the test's own.
#include <filesystem>
#include <functional>

#include "store/databases.h"
#include "store/dictionary_texts.h"
#include "store_test_support.h"

using storetest::Sql;

namespace {

using storetest::ErrorOf;

// Checks the dictionary's text readers against rows with known contents. SetUp replaces rows in a
// copy of the dictionary and then opens it as g::dbDict, which the readers work from. One test
// follows order, position and empty sets through each reader. The other changes the file behind
// the open dictionary to show when a set is read again.
class DictionaryTextsTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        path = folder + "VKTDict.mdb";
        std::filesystem::copy_file(KESTROVA_DICTIONARY, path);
        // The test's rows stand in for the window's own.
        Sql(path,
            "DELETE FROM tblForms WHERE FrmIndx = 6; DELETE FROM tblMessages WHERE FrmIndx = 6;"
            "DELETE FROM tblLabels WHERE FrmIndx = 6;"
            // Form 7 stands for a form without a row.
            "DELETE FROM tblForms WHERE FrmIndx = 7;"
            "INSERT INTO tblForms (FrmIndx, Caption, Cmd0, Cmd1, TT0, Fra0, Type3) VALUES "
            "  (6, 'Ration', 'OK', 'Cancel', NULL, 'Feeds', 'Dry'), (6, 'Second row', '', '', '', '', '');"
            "INSERT INTO tblMessages (FrmIndx, Msg, Title) VALUES (6, 'Type a feed name.', 'Feed Name'), "
            "  (6, 'The row is beyond the feeds.', 'Row');"
            "INSERT INTO tblLabels (FrmIndx, GrdIndx, GrdLbl, sbrmsg) VALUES (6, 1, 'Amount', 'kg as fed'), "
            "  (6, 0, 'Feed', 'The feed''s name'), (6, 1, 'Cost', NULL), (6, 0, 'No.', 'Its place');"
            "DELETE FROM tblHeadings WHERE FrmIndx = 11;"
            "INSERT INTO tblHeadings (FrmIndx, tabindx, tabkey, tab) VALUES (11, 2, 'protein', 'Protein'), "
            "  (11, 1, 'carb', 'Carbohydrates');"
            "DELETE FROM tblLabelsDict;"
            "INSERT INTO tblLabelsDict (GrdIndx, GrdLbl, sbrmsg) VALUES (2, 'CP', '% of DM'), (1, 'Name', "
            "NULL);"
            "DELETE FROM tblLabelsUpdFeeds;"
            "INSERT INTO tblLabelsUpdFeeds (GrdIndx, GrdLbl, sbrmsg) VALUES (1, 'Library', NULL), "
            "(0, 'Feed', 'The file''s feed');");
        // Opened read-only and only after the rows are in place; the tests make later changes by
        // path through Sql, not through this object.
        g::dbDict = store::Database::Open(path, true);
    }

    std::string path;
};

// Flattens each label to one string, so a single comparison checks order and content together. A
// Null sbrmsg leaves nothing after the bar, as in "1 Cost | ".
std::vector<std::string> Labels(const TextList<LabelText>& list) {
    std::vector<std::string> out;
    for (const LabelText& l : list)
        out.push_back(std::to_string(l.GrdIndx) + " " + l.GrdLbl + " | " + l.sbrmsg);
    return out;
}

TEST_F(DictionaryTextsTest, EachSetComesInItsOrderAndByPosition) {
    const FormTexts form = DictionaryForm(6);
    EXPECT_EQ(form.Caption, "Ration");
    EXPECT_EQ(form.Cmd1, "Cancel");
    EXPECT_EQ(form.TT0, "");  // Null
    EXPECT_EQ(form.Fra0, "Feeds");
    EXPECT_EQ(form.Type3, "Dry");
    EXPECT_EQ(ErrorOf([] { DictionaryForm(7); }), errNoCurrentRecord);
    // Every row of a form, the first one first.
    const TextList<FormTexts> rows = DictionaryFormRows(6);
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows(0).Caption, "Ration");
    EXPECT_EQ(rows(1).Caption, "Second row");
    // A form without rows gives an empty list here, whereas DictionaryForm(7) raises an error.
    EXPECT_EQ(DictionaryFormRows(7).Count(), 0);

    // The common messages first, then the window's own, numbered straight through.
    const TextList<MessageText> messages = DictionaryMessages({0, 6});
    // UBound is the last position, so 3 means four messages: two of form 0, which come from the
    // built dictionary and not from SetUp, then the two of form 6.
    ASSERT_EQ(messages.UBound(), 3);
    EXPECT_EQ(messages(0).Msg, "The value you typed is not a number. Please type a number.");
    EXPECT_EQ(messages(1).Title, "Number Too Large");
    EXPECT_EQ(messages(2).Msg, "Type a feed name.");
    EXPECT_EQ(messages(3).Title, "Row");
    EXPECT_EQ(ErrorOf([&] { messages(4); }), errSubscriptOutOfRange);
    // The order of the numbers passed decides, not their size: with 6 named first, its messages
    // start at position 0.
    EXPECT_EQ(DictionaryMessages({6, 0})(0).Msg, "Type a feed name.");

    // SetUp inserts these with GrdIndx 1, 0, 1, 0; they come back grouped by index, and here rows
    // sharing an index keep their inserted order.
    EXPECT_EQ(Labels(DictionaryLabels(6)),
              (std::vector<std::string>{"0 Feed | The feed's name", "0 No. | Its place",
                                        "1 Amount | kg as fed", "1 Cost | "}));
    // The second argument narrows the list to one GrdIndx; an index without rows gives an empty
    // list, not an error.
    EXPECT_EQ(Labels(DictionaryLabels(6, 1)),
              (std::vector<std::string>{"1 Amount | kg as fed", "1 Cost | "}));
    EXPECT_TRUE(DictionaryLabels(6, 2).Empty());
    EXPECT_EQ(Labels(DictionaryFeedTableLabels()), (std::vector<std::string>{"1 Name | ", "2 CP | % of DM"}));
    EXPECT_EQ(Labels(DictionaryUpdFeedsLabels()),
              (std::vector<std::string>{"0 Feed | The file's feed", "1 Library | "}));

    const TextList<HeadingText> tabs = DictionaryHeadings(11);
    ASSERT_EQ(tabs.Count(), 2);
    // Headings are not sorted by tabindx: the row with 2 was inserted first and stays ahead of the
    // row with 1.
    EXPECT_EQ(tabs(0).tabkey, "protein");
    EXPECT_EQ(tabs(0).tabindx, 2);
    EXPECT_EQ(tabs(1).tab, "Carbohydrates");

    EXPECT_TRUE(ui.Log.empty());
    EXPECT_FALSE(g::rsDict) << "the shared recordset is not used";
}

TEST_F(DictionaryTextsTest, EachSetIsReadOncePerDictionaryAndAFailedReadIsNotKept) {
    EXPECT_EQ(DictionaryMessages({6}).Count(), 2);
    Sql(path, "INSERT INTO tblMessages (FrmIndx, Msg, Title) VALUES (6, 'A third', 'Third');");
    // Still two, although the file now holds three: the set comes from the first read.
    EXPECT_EQ(DictionaryMessages({6}).Count(), 2);
    // Opening the same path again counts as a new dictionary, so the kept sets go with the opened
    // object and not with the file name.
    g::dbDict = store::Database::Open(path, true);
    EXPECT_EQ(DictionaryMessages({6})(2).Msg, "A third");

    // Form 11's headings have not been read since the reopening; a set already kept would hide the
    // missing table.
    Sql(path, "ALTER TABLE tblHeadings RENAME TO tblTabs;");
    ui.AnswerMsgBox(ui::AnswerOK);
    // The caller gets errObjectNotSet, while the cause, 3078, appears only in the message box
    // answered above.
    EXPECT_EQ(ErrorOf([] { DictionaryHeadings(11); }), errObjectNotSet);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"3078 - Cannot find the table or query 'tblHeadings'."}));
    Sql(path, "ALTER TABLE tblTabs RENAME TO tblHeadings;");
    // The same open dictionary now reads both rows, so the failure left no empty set behind.
    EXPECT_EQ(DictionaryHeadings(11).Count(), 2);
}

}  // namespace
