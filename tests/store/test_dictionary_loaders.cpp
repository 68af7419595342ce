// The dictionary loaders on small dictionaries of the test's own: short and long tables, odd
// view lists, indices outside the caller's array, and what each failure leaves behind.
#include <functional>

#include "store/databases.h"
#include "store/dictionary.h"
#include "store_test_support.h"

using storetest::Sql;

namespace {

// Each test writes its own dictionary, runs a loader on it, and checks the message boxes together
// with what is left in the globals or arrays.
class DictionaryLoaderTest : public storetest::StoreTest {
protected:
    // The tables are written before the database is opened. The file keeps a fixed name in the
    // test's folder, so a test can change it later with Sql and run the loader again.
    void UseDictionary(const std::string& sql) {
        const std::string path = folder + "VKTDict.mdb";
        Sql(path, sql);
        g::dbDict = store::Database::Open(path, true);
    }
    void ExpectOneBox(const std::string& prompt) {
        // Leaves this helper when the count is wrong, so Log[0] is read only if there is a box.
        ASSERT_EQ(ui.Log.size(), 1u);
        EXPECT_EQ(ui.Log[0].Prompt, prompt);
        EXPECT_EQ(ui.Log[0].Title, "");
        EXPECT_EQ(ui.Log[0].Style, ui::MsgOKOnly);
        EXPECT_FALSE(g::rsDict) << "the loader leaves the dictionary recordset closed";
    }
};

// Builds one INSERT for rows 1 to count, with the text of each row supplied by the callback: two
// rows become "VALUES (a), (b);". Count must be at least 1, as VALUES with nothing after it is not
// valid SQL. With ID left out of the columns, SQLite numbers the rows of a new table from 1.
std::string InsertRows(const std::string& table, const std::string& columns, int count,
                 const std::function<std::string(int)>& values) {
    std::string sql = "INSERT INTO " + table + " (" + columns + ") VALUES ";
    for (int i = 1; i <= count; ++i) sql += (i > 1 ? ", (" : "(") + values(i) + ")";
    return sql + ";";
}

// One row short of the 24 labels. The loader stores labels as it reads them, so the first 23 are
// replaced before the shortage is reported, and nothing is rolled back.
TEST_F(DictionaryLoaderTest, UnitLabelsFromTwentyThreeRowsKeepTheLastLabel) {
    UseDictionary("CREATE TABLE tblMeasures (ID INTEGER PRIMARY KEY, Metric TEXT, Imperial TEXT);" +
                  InsertRows("tblMeasures", "Metric, Imperial", 23,
                       [](int k) { return "'m" + std::to_string(k) + "', 'i" + std::to_string(k) + "'"; }));
    // Marks entry 24 in both arrays, to tell an entry left alone from one that was cleared.
    g::MetricUnitLabels(24) = "old metric";
    g::ImperialUnitLabels(24) = "old imperial";
    // The answer is queued before the load, because the box comes up while the loader is running.
    ui.AnswerMsgBox(ui::AnswerOK);

    LoadUnitLabels();

    ExpectOneBox("Measures record not found.");
    EXPECT_EQ(g::MetricUnitLabels(1), "m1");
    EXPECT_EQ(g::ImperialUnitLabels(23), "i23");
    EXPECT_EQ(g::MetricUnitLabels(24), "old metric");
    EXPECT_EQ(g::ImperialUnitLabels(24), "old imperial");
}

TEST_F(DictionaryLoaderTest, ReportViewsAreSplitAtSemicolonsAndTrimmed) {
    // The rows go in out of order and with gaps in the IDs: 2, 3, 4, 5 and 9 must end up as
    // reports 1 to 5. Position comes from the ID order, not from the ID itself.
    UseDictionary(
        "CREATE TABLE tblReports (ID INTEGER PRIMARY KEY, \"key\" TEXT, tab TEXT, title TEXT, show INTEGER, "
        "  \"view\" INTEGER, views TEXT);"
        "INSERT INTO tblReports VALUES (4, 'pe', 'Energy', 'Energy Values', 1, 0, '0');"
        "INSERT INTO tblReports VALUES (2, 'protpools', 'Protein', 'Protein Pools', 0, 2, ' % DM ;  % CP ; "
        "Amounts ');"
        "INSERT INTO tblReports VALUES (3, 'fa', 'Fat', 'Fatty Acids', 0, 1, 'Intake;');"
        "INSERT INTO tblReports VALUES (5, 'kp', 'Passage', 'Passage Rates', 0, 0, ' one name ');"
        "INSERT INTO tblReports VALUES (9, 'x', 'X', 'X', 0, 0, 'a;;b');");
    // Starts with more entries than the table has rows, so the load must also shrink the array.
    g::ReportDefs.ReDim(20);

    LoadReportDefs();

    EXPECT_TRUE(ui.Log.empty());
    ASSERT_EQ(g::ReportDefs.UBound(), 5);
    EXPECT_EQ(g::ReportDefs(1).key, "protpools");  // in ID order
    EXPECT_EQ(g::ReportDefs(1).view, 2);
    EXPECT_EQ(g::ReportDefs(1).views, (std::vector<std::string>{"% DM", "% CP", "Amounts"}));
    // A semicolon at the end opens one more view, with an empty name.
    EXPECT_EQ(g::ReportDefs(2).views, (std::vector<std::string>{"Intake", ""}));
    EXPECT_EQ(g::ReportDefs(3).key, "pe");
    EXPECT_EQ(g::ReportDefs(3).show, 1);
    EXPECT_EQ(g::ReportDefs(3).tab, "Energy");
    EXPECT_EQ(g::ReportDefs(3).title, "Energy Values");
    // A stored "0" stands for no named views and becomes a single empty name, not a view called
    // "0".
    EXPECT_EQ(g::ReportDefs(3).views, (std::vector<std::string>{""}));
    // Without a semicolon the text is taken whole and its blanks stay; only the parts of a split
    // list are trimmed.
    EXPECT_EQ(g::ReportDefs(4).views, (std::vector<std::string>{" one name "}));
    // An empty part between two semicolons keeps its place, so the views after it do not move up.
    EXPECT_EQ(g::ReportDefs(5).views, (std::vector<std::string>{"a", "", "b"}));
}

TEST_F(DictionaryLoaderTest, AStoredViewOutsideTheEntrysViewsIsClamped) {
    UseDictionary(
        "CREATE TABLE tblReports (ID INTEGER PRIMARY KEY, \"key\" TEXT, tab TEXT, title TEXT, show INTEGER, "
        "  \"view\" INTEGER, views TEXT);"
        "INSERT INTO tblReports VALUES (1, 'protpools', 'P', 'P', 0, 3, 'a; b; c');"
        "INSERT INTO tblReports VALUES (2, 'fa', 'F', 'F', 0, -2, 'a; b');"
        "INSERT INTO tblReports VALUES (3, 'pe', 'E', 'E', 0, 1, '0');"
        "INSERT INTO tblReports VALUES (4, 'kp', 'K', 'K', 0, 1, 'a; b');");

    LoadReportDefs();

    ASSERT_EQ(g::ReportDefs.UBound(), 4);
    // Views count from 0, so three views allow 0 to 2 and a stored 3 becomes 2. In the same way -2
    // rises to 0, and the entry with one empty view can only have 0.
    EXPECT_EQ(g::ReportDefs(1).view, 2);
    EXPECT_EQ(g::ReportDefs(2).view, 0);
    EXPECT_EQ(g::ReportDefs(3).view, 0);
    EXPECT_EQ(g::ReportDefs(4).view, 1) << "a view the entry has stays";
}

TEST_F(DictionaryLoaderTest, AnEmptyCatalogueLeavesTheReportsAsTheyWere) {
    UseDictionary(
        "CREATE TABLE tblReports (ID INTEGER PRIMARY KEY, \"key\" TEXT, tab TEXT, title TEXT, show INTEGER, "
        "  \"view\" INTEGER, views TEXT);");
    // Two entries from an earlier load. With no rows to read, the loader must report the failure
    // before it resizes or clears anything.
    g::ReportDefs.ReDim(2);
    g::ReportDefs(2).key = "znrpt";
    ui.AnswerMsgBox(ui::AnswerOK);

    LoadReportDefs();

    ExpectOneBox("Reports record not found.");
    ASSERT_EQ(g::ReportDefs.UBound(), 2);
    EXPECT_EQ(g::ReportDefs(2).key, "znrpt");
}

// Entries are added row by row. The NULL title of row 2 stops the load when entry 2 already exists
// and has its tab but not yet its key, so the array ends at 2 with a half-filled entry, and row 3
// is not read.
TEST_F(DictionaryLoaderTest, ANullInTheCatalogueStopsTheLoadAfterTheRowsBefore) {
    UseDictionary(
        "CREATE TABLE tblReports (ID INTEGER PRIMARY KEY, \"key\" TEXT, tab TEXT, title TEXT, show INTEGER, "
        "  \"view\" INTEGER, views TEXT);"
        "INSERT INTO tblReports VALUES (1, 'znrpt', 'Summary', 'Model Summary', 0, 0, '0');"
        "INSERT INTO tblReports VALUES (2, 'aa', 'Amino Acids', NULL, 0, 0, '0');"
        "INSERT INTO tblReports VALUES (3, 'mv', 'Minerals', 'Minerals', 0, 0, '0');");
    ui.AnswerMsgBox(ui::AnswerOK);

    LoadReportDefs();

    ExpectOneBox("Reports record not found.");
    ASSERT_EQ(g::ReportDefs.UBound(), 2);
    EXPECT_EQ(g::ReportDefs(1).title, "Model Summary");
    EXPECT_EQ(g::ReportDefs(2).tab, "Amino Acids");
    EXPECT_EQ(g::ReportDefs(2).key, "");
}

// Neither too many nor too few rows count as an error here, unlike the unit labels, where a
// missing row brings up a box.
TEST_F(DictionaryLoaderTest, MineralsAndVitaminsFillAtMostSeventeenEntries) {
    UseDictionary("CREATE TABLE tblMinVit (ID INTEGER PRIMARY KEY, MVShortName TEXT, MVLongName TEXT);" +
                  InsertRows("tblMinVit", "MVShortName, MVLongName", 20,
                       [](int k) { return "'s" + std::to_string(k) + "', 'l" + std::to_string(k) + "'"; }));
    BoundedArray<std::string> shortNames(17), longNames(17);
    LoadMinVitNames(shortNames, longNames);
    EXPECT_TRUE(ui.Log.empty());
    // Rows 18 to 20 have no place in the array and are passed over.
    EXPECT_EQ(shortNames(17), "s17");
    EXPECT_EQ(longNames(1), "l1");

    // Ten rows remain. The loader queries the table anew on each call, so it sees the change,
    // fills ten entries and leaves entry 11 as it was.
    Sql(folder + "VKTDict.mdb", "DELETE FROM tblMinVit WHERE ID > 10;");
    BoundedArray<std::string> fewShort(17), fewLong(17);
    fewShort(11) = "kept";
    LoadMinVitNames(fewShort, fewLong);
    EXPECT_TRUE(ui.Log.empty());
    EXPECT_EQ(fewShort(10), "s10");
    EXPECT_EQ(fewShort(11), "kept");
}

TEST_F(DictionaryLoaderTest, AnAminoAcidIndexBeyondTheArrayStopsTheLoad) {
    // AAIndex decides where a name goes, not the order of the rows: Lys comes first but lands in
    // entry 2. The third row asks for entry 11 of 10 and ends the load, so Arg is never reached
    // although its index is good.
    UseDictionary(
        "CREATE TABLE tblAminoAcids (ID INTEGER PRIMARY KEY, AAIndex INTEGER, AAShortName TEXT, AALongName "
        "TEXT);"
        "INSERT INTO tblAminoAcids (AAIndex, AAShortName, AALongName) VALUES (2, 'Lys', 'Lysine'), "
        "  (1, 'Met', 'Methionine'), (11, 'Cys', 'Cysteine'), (3, 'Arg', 'Arginine');");
    BoundedArray<std::string> shortNames(10), longNames(10);
    ui.AnswerMsgBox(ui::AnswerOK);

    LoadAminoAcidNames(shortNames, longNames);

    ExpectOneBox("Amino Acid Name record not found.");
    EXPECT_EQ(shortNames(1), "Met");
    EXPECT_EQ(longNames(2), "Lysine");
    EXPECT_EQ(shortNames(3), "");
}

TEST_F(DictionaryLoaderTest, AMissingTableShowsTheEngineErrorAndTheLoadersMessage) {
    UseDictionary("CREATE TABLE tblOther (ID INTEGER PRIMARY KEY);");
    BoundedArray<std::string> names(16);
    // Each of the two loaders shows two boxes, first the engine's error and then its own message,
    // so four answers are needed.
    for (int i = 0; i < 4; ++i) ui.AnswerMsgBox(ui::AnswerOK);

    LoadNLConstraintNames(names);
    LoadFBDataTypes();

    EXPECT_EQ(Boxes(),
              (std::vector<std::string>{"3078 - Cannot find the table or query 'tblNLConstraintsNames'.",
                                        "NLConstraints Name record not found.",
                                        "3078 - Cannot find the table or query 'tblHeadings'.",
                                        "FBDataType record not found."}));
    EXPECT_FALSE(g::rsDict);
}

TEST_F(DictionaryLoaderTest, FeedDataTabsWithoutRowsShowTheirMessage) {
    // The single row belongs to another form's headings. The table exists and is not empty, yet
    // the loader's selection finds nothing, which must count as no rows.
    UseDictionary(
        "CREATE TABLE tblHeadings (ID INTEGER PRIMARY KEY, FrmIndx INTEGER, GrdIndx INTEGER, tabindx "
        "INTEGER, "
        "  tabkey TEXT, tab TEXT);"
        "INSERT INTO tblHeadings (FrmIndx, tabindx, tabkey, tab) VALUES (8, 1, 'bactgrowth', 'Growth');");
    ui.AnswerMsgBox(ui::AnswerOK);
    LoadFBDataTypes();
    ExpectOneBox("FBDataType record not found.");
    EXPECT_EQ(g::FBDataTypes.UBound(), 0);
}

TEST_F(DictionaryLoaderTest, TheMessageLoaderLeavesTheCallersRecordsetAlone) {
    UseDictionary(
        "CREATE TABLE tblMeasures (ID INTEGER PRIMARY KEY, Metric TEXT, Imperial TEXT);"
        "INSERT INTO tblMeasures (Metric, Imperial) VALUES ('Metric', 'English'), ('MJ', 'Mcal');"
        "CREATE TABLE tblMessages (ID INTEGER PRIMARY KEY, FrmIndx INTEGER, Msg TEXT, Title TEXT);" +
        InsertRows("tblMessages", "FrmIndx, Msg, Title", 37,
             [](int k) {
                 // Rows 1 to 36 are the messages and row 37 is parked under another number until
                 // the second half of the test. The texts use k - 1 to match the indices, which
                 // count from 0.
                 return std::string(k <= 36 ? "200" : "300") + ", 'message " + std::to_string(k - 1) +
                        "', 'title " + std::to_string(k - 1) + "'";
             }) +
        "INSERT INTO tblMessages (FrmIndx, Msg, Title) VALUES (0, 'common', 'Common');");
    OpenSharedRecordset("dict", "Select * from tblMeasures");
    g::rsDict->MoveFirst();
    g::rsDict->MoveNext();
    // A second reference to the caller's recordset, kept to check that the loader puts back the
    // same object and not a new one on the same query.
    const store::RecordsetRef callers = g::rsDict;

    LoadFormMessages();

    EXPECT_TRUE(g::rsDict == callers);
    // The position counts as well: the caller had moved to the second row and must still be there.
    EXPECT_EQ(g::rsDict->Fields("Metric").AsText(), "MJ");
    EXPECT_EQ(g::FormMessages(0), "message 0");
    EXPECT_EQ(g::FormTitles(35), "title 35");

    // A 37th row does not fit: the error goes to the caller, whose recordset is still there.
    Sql(folder + "VKTDict.mdb", "UPDATE tblMessages SET FrmIndx = 200 WHERE FrmIndx = 300;");
    // All 37 rows now belong to the messages, and the last would go to index 36 when the arrays
    // end at 35.
    g::dbDict = store::Database::Open(folder + "VKTDict.mdb", true);
    int number = 0;
    try {
        LoadFormMessages();
    } catch (const RunTimeError& error) {
        number = error.Number;
    }
    EXPECT_EQ(number, errSubscriptOutOfRange);
    // The caller's recordset must come back on the error path too, not just after a full load.
    EXPECT_TRUE(g::rsDict == callers);
    EXPECT_TRUE(ui.Log.empty());
}

TEST_F(DictionaryLoaderTest, AMessageQueryThatFailsNeverReadsTheCallersRowsAsMessages) {
    // The caller's table has Msg and Title columns like the message table. A loader that went on
    // with the caller's recordset after its own query failed would find them and load a note as
    // message 0 without any error.
    UseDictionary(
        "CREATE TABLE tblNotes (ID INTEGER PRIMARY KEY, Msg TEXT, Title TEXT);"
        "INSERT INTO tblNotes (Msg, Title) VALUES ('a note of the caller', 'Note');");
    OpenSharedRecordset("dict", "Select * from tblNotes");
    g::rsDict->MoveFirst();
    const store::RecordsetRef callers = g::rsDict;
    ui.AnswerMsgBox(ui::AnswerOK);

    int number = 0;
    try {
        LoadFormMessages();
    } catch (const RunTimeError& error) {
        number = error.Number;
    }

    EXPECT_EQ(Boxes(), (std::vector<std::string>{"3078 - Cannot find the table or query 'tblMessages'."}));
    // With its query failed the loader has no recordset, so the first use raises this error. It
    // reaches the caller after the engine's box has been shown.
    EXPECT_EQ(number, errObjectNotSet);
    EXPECT_EQ(g::FormMessages(0), "");
    EXPECT_TRUE(g::rsDict == callers);
    EXPECT_EQ(g::rsDict->Fields("Msg").AsText(), "a note of the caller");
}

}  // namespace
