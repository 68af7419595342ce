// The rebuild of the working database from the dictionary, its failures, the lock against a
// second running program, the shared recordsets and the bulk delete.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/file_system.h"
#include "store/databases.h"
#include "store_test_support.h"

using storetest::Rows;
using storetest::Scalar;
using storetest::Sql;

namespace {

// Reads the bytes unchanged, so two results can be compared to show that a file was not touched. A
// file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Creates the file or replaces its content. It makes no folders, so tests that plant files in data
// call MakeFolder first.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

using storetest::ErrorOf;

// Gives each test a program folder for the dictionary and a data folder for the working database,
// both inside the temporary folder. A test writes its dictionary with MakeDictionary, runs
// OpenDatabases(program, data) and then checks the result twice over: through the g:: objects, and
// through Rows, Scalar and DataTables, which read the files on their own.
class DatabasesTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        program = folder + "program/";
        data = folder + "data/";  // made by the rebuild
        MakeFolder(program);
    }

    // A small dictionary: every dictionary table but the ones a test names otherwise, the template
    // rows and a library of two feedbanks.
    void MakeDictionary(const std::vector<std::string>& dictionaryTables) {
        std::string sql;
        // Each dictionary table gets one row, so a test can tell a table that was carried over
        // with its content from an empty one.
        for (const std::string& table : dictionaryTables)
            sql += "CREATE TABLE " + table + " (ID INTEGER PRIMARY KEY, Txt TEXT); INSERT INTO " + table +
                   " (Txt) VALUES ('text');";
        // These tables are the template that must survive into the working database. Their single
        // or paired rows fix the numbers used below: tblSession holds ID 1, so the next session is
        // 2. Extras has no "tbl" prefix and shows that unknown tables are kept. The NOCASE names
        // matter to the test of the bulk delete.
        sql +=
            "CREATE TABLE tblSession (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT COLLATE NOCASE, "
            "AnimalID INTEGER);"
            "INSERT INTO tblSession (Name, AnimalID) VALUES ('', 1);"
            "CREATE TABLE tblAnimal (ID INTEGER PRIMARY KEY AUTOINCREMENT, CurrentWeight REAL);"
            "INSERT INTO tblAnimal (CurrentWeight) VALUES (650);"
            "CREATE TABLE tblFeedsParent (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT COLLATE NOCASE);"
            "INSERT INTO tblFeedsParent (Name) VALUES ('Forages'), ('Concentrates');"
            "CREATE TABLE Extras (ID INTEGER PRIMARY KEY, Note TEXT); INSERT INTO Extras (Note) VALUES "
            "('kept');";
        // The statements create tables, so they need a new or empty file; a test that writes the
        // dictionary more than once removes the old one first.
        Sql(program + "VKTDict.mdb", sql);
    }

    void MakeDictionary() {
        MakeDictionary(
            std::vector<std::string>(std::begin(DictionaryTableNames), std::end(DictionaryTableNames)));
    }

    // Lists the tables straight from the file. SQLite's own tables, such as the sqlite_sequence
    // that AUTOINCREMENT brings, are filtered out. The order is by byte, so capitals come before
    // small letters.
    std::vector<std::string> DataTables() {
        return Rows(
            data + "VKTData.mdb",
            "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
    }

    std::string program;
    std::string data;
};

TEST_F(DatabasesTest, AFreshStartBuildsTheWorkingDatabaseWithoutTheDictionaryTables) {
    MakeDictionary();
    // Kept to show below that the rebuild leaves the dictionary unchanged to the last byte.
    const std::string dictionaryBefore = ReadFile(program + "VKTDict.mdb");

    OpenDatabases(program, data);

    EXPECT_TRUE(g::FileSystem.FileExists(data + "VKTData.mdb"));
    // VKTTemp.mdb is only the copy made on the way and must be gone after a successful rebuild.
    EXPECT_FALSE(g::FileSystem.FileExists(data + "VKTTemp.mdb"));
    EXPECT_EQ(DataTables(),
              (std::vector<std::string>{"Extras", "tblAnimal", "tblFeedsParent", "tblSession"}));
    EXPECT_EQ(Rows(data + "VKTData.mdb", "SELECT Name FROM tblFeedsParent ORDER BY ID"),
              (std::vector<std::string>{"Forages", "Concentrates"}));
    EXPECT_EQ(ReadFile(program + "VKTDict.mdb"), dictionaryBefore);
    ASSERT_TRUE(g::dbData && g::dbDict);
    EXPECT_EQ(g::dbData->Path(), data + "VKTData.mdb");
    EXPECT_EQ(g::dbDict->Path(), program + "VKTDict.mdb");

    // The working database takes new rows; its identities go on from the template's.
    OpenSharedRecordset("data", "Select * from tblSession where ID = 0");
    // The query for ID 0 matches no row; it opens an empty recordset that serves only for adding.
    g::rsData->AddNew();
    // The new identity can be read before Update. It is 2 because the template row already used 1
    // and the sequence was carried over.
    EXPECT_EQ(g::rsData->Fields("ID").AsLong(), 2);
    g::rsData->Fields("Name") = "Spring Ration";
    g::rsData->Update();
    CloseSharedRecordset("data");
    // Read through a separate connection, so the row must have reached the file and not just the
    // recordset.
    EXPECT_EQ(Scalar(data + "VKTData.mdb", "SELECT Name FROM tblSession WHERE ID = 2"), "Spring Ration");
    // The dictionary is only read.
    OpenSharedRecordset("dict", "Select * from tblReports");
    g::rsDict->MoveFirst();
    g::rsDict->Edit();
    g::rsDict->Fields("Txt") = "changed";
    // Edit and the assignment go through; the refusal comes when Update tries to write.
    EXPECT_EQ(ErrorOf([] { g::rsDict->Update(); }), errReadOnly);
    CloseSharedRecordset("dict");
}

TEST_F(DatabasesTest, LeftoversOfAnEarlierRunAreDeletedAndReplaced) {
    MakeDictionary();
    MakeFolder(data);
    WriteFile(data + "VKTTemp.mdb", "half a copy");
    // A real database this time, so a rebuild that reused the old file would show tblOld in the
    // list of tables.
    Sql(data + "VKTData.mdb",
        "CREATE TABLE tblOld (ID INTEGER PRIMARY KEY); INSERT INTO tblOld DEFAULT VALUES;");
    // SQLite looks for a journal by exactly this name beside the database, so a leftover one must
    // not be there when the new file is opened.
    WriteFile(data + "VKTData.mdb-journal", std::string(4096, '\x17'));
    // Copies killed midway, and a file of the user's that only looks alike.
    WriteFile(data + "VKTTemp.mdb.partial-4242", "half a copy");
    WriteFile(data + "VKTData.mdb.partial-4242-7", "half a copy");
    WriteFile(data + "notes.txt", "mine");

    OpenDatabases(program, data);

    EXPECT_EQ(DataTables(),
              (std::vector<std::string>{"Extras", "tblAnimal", "tblFeedsParent", "tblSession"}));
    EXPECT_FALSE(g::FileSystem.FileExists(data + "VKTTemp.mdb"));
    EXPECT_FALSE(g::FileSystem.FileExists(data + "VKTData.mdb-journal"));
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(data))
        files.push_back(entry.path().filename());
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::sort(files.begin(), files.end());
    // The partial copies are gone while the user's notes stay. The lock file is still there
    // because the databases are open.
    EXPECT_EQ(files, (std::vector<std::string>{"VKTData.mdb", "kestrova.lock", "notes.txt"}));
    OpenSharedRecordset("data", "Select * from tblAnimal");
    g::rsData->MoveFirst();
    EXPECT_EQ(g::rsData->Fields("CurrentWeight").AsSingle(), 650.0f);
    CloseSharedRecordset("data");
}

TEST_F(DatabasesTest, TheJournalOfARunThatCrashedMidWriteGoesWithTheOldWorkingDatabase) {
    MakeDictionary();
    MakeFolder(data);
    const std::string working = data + "VKTData.mdb";
    // 400 rows of 500 digits each make about 200 KB, far more than the two-page cache set in the
    // child below can hold.
    Sql(working,
        "CREATE TABLE tblOld (ID INTEGER PRIMARY KEY, Filler TEXT);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
        "INSERT INTO tblOld (Filler) SELECT printf('%.500d', i) FROM n;");
    // A program that dies in the middle of a write leaves its journal behind.
    const pid_t crashed = ::fork();
    ASSERT_GE(crashed, 0);
    if (crashed == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(working.c_str(), &db);
        // With so small a cache, changed pages spill into the database file before any commit, so
        // the journal has to be on disk by then. The transaction is never committed, and _exit
        // ends the child without closing the connection, so nothing rolls it back.
        sqlite3_exec(db, "PRAGMA cache_size = 2; BEGIN; UPDATE tblOld SET Filler = 'x' || Filler;", nullptr,
                     nullptr, nullptr);
        ::_exit(0);
    }
    ::waitpid(crashed, nullptr, 0);
    // Confirms the starting point: without a journal left behind, the rest of the test would prove
    // nothing.
    ASSERT_TRUE(g::FileSystem.FileExists(working + "-journal"));

    OpenDatabases(program, data);

    EXPECT_FALSE(g::FileSystem.FileExists(working + "-journal"));
    // Had the old journal been played back into the new file, pages of the old database would have
    // overwritten it and this check would fail.
    EXPECT_EQ(Scalar(working, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(DataTables(),
              (std::vector<std::string>{"Extras", "tblAnimal", "tblFeedsParent", "tblSession"}));
    OpenSharedRecordset("data", "Select * from tblFeedsParent order by ID");
    EXPECT_EQ(g::rsData->RecordCount(), 2);
    CloseSharedRecordset("data");
}

TEST_F(DatabasesTest, AReadOnlyLeftoverStopsTheRebuildAndIsLeftAlone) {
    MakeDictionary();
    MakeFolder(data);
    WriteFile(data + "VKTData.mdb", "the user's old working database");
    ::chmod((data + "VKTData.mdb").c_str(), 0444);

    // The rebuild needs to delete the old working database, and the read-only file makes that step
    // raise the error.
    EXPECT_EQ(ErrorOf([&] { OpenDatabases(program, data); }), errPermissionDenied);

    EXPECT_EQ(ReadFile(data + "VKTData.mdb"), "the user's old working database");
    // The steps before the failing one stay done: the dictionary is open, the copy made and closed.
    EXPECT_TRUE(g::dbDict);
    EXPECT_FALSE(g::dbData);
    EXPECT_TRUE(g::FileSystem.FileExists(data + "VKTTemp.mdb"));
}

TEST_F(DatabasesTest, AReadOnlyLeftoverCopyStopsTheRebuildBeforeAnythingIsCopied) {
    MakeDictionary();
    MakeFolder(data);
    WriteFile(data + "VKTTemp.mdb", "old copy");
    ::chmod((data + "VKTTemp.mdb").c_str(), 0444);
    // A readable database whose one table shows at the end that the rebuild never got as far as
    // replacing it.
    Sql(data + "VKTData.mdb", "CREATE TABLE tblOld (ID INTEGER PRIMARY KEY);");

    // The old copy is dealt with before the old working database, so the failure comes while both
    // files are still as they were.
    EXPECT_EQ(ErrorOf([&] { OpenDatabases(program, data); }), errPermissionDenied);

    EXPECT_EQ(ReadFile(data + "VKTTemp.mdb"), "old copy");
    EXPECT_EQ(DataTables(), (std::vector<std::string>{"tblOld"}));
}

TEST_F(DatabasesTest, AMissingDictionaryStopsTheRebuild) {
    std::string description;
    EXPECT_EQ(ErrorOf([&] { OpenDatabases(program, data); }, &description), errDatabaseFileNotFound);
    // The message names the missing file, so the user can tell which one to restore.
    EXPECT_NE(description.find("VKTDict.mdb"), std::string::npos);
    EXPECT_FALSE(g::dbDict);
    // The dictionary is opened first, and its failure ends the rebuild before a working database
    // is created.
    EXPECT_FALSE(g::FileSystem.FileExists(data + "VKTData.mdb"));
}

TEST_F(DatabasesTest, ADictionaryWithoutItsTablesStopsTheRebuildBeforeAnythingIsDeleted) {
    MakeFolder(data);
    Sql(data + "VKTData.mdb", "CREATE TABLE tblOld (ID INTEGER PRIMARY KEY);");
    // Empty (its first table missing), or without one of its tables.
    std::vector<std::string> someTables;
    // Collects every dictionary table except tblMessages, for the second round below.
    for (const char* table : DictionaryTableNames)
        if (std::string(table) != "tblMessages") someTables.push_back(table);
    // The first round uses a file of zero bytes, which SQLite accepts as a database without
    // tables. The failure is therefore the missing table and not the opening.
    for (const std::string& missing : {std::string("tblAminoAcids"), std::string("tblMessages")}) {
        if (missing == "tblMessages")
            MakeDictionary(someTables);
        else
            WriteFile(program + "VKTDict.mdb", "");
        std::string description;
        EXPECT_EQ(ErrorOf([&] { OpenDatabases(program, data); }, &description), errTableNotFound);
        EXPECT_NE(description.find(program + "VKTDict.mdb"), std::string::npos) << description;
        EXPECT_NE(description.find("'" + missing + "'"), std::string::npos) << description;
        // The dictionary is not left open after it has been refused, unlike in the test where a
        // later step fails.
        EXPECT_FALSE(g::dbDict);
        EXPECT_FALSE(g::dbData);
        EXPECT_EQ(DataTables(), (std::vector<std::string>{"tblOld"}));
        // The next round creates its tables in a new file, so this one has to go.
        std::remove((program + "VKTDict.mdb").c_str());
    }
}

TEST_F(DatabasesTest, ALockFileThatCannotBeMadeIsReportedWithItsReason) {
    MakeDictionary();
    // A folder at the lock's path makes opening it for writing fail with EISDIR, whoever runs the
    // test.
    MakeFolder(data + "kestrova.lock");  // where the lock file would go
    std::string description;
    EXPECT_EQ(ErrorOf([&] { OpenDatabases(program, data); }, &description), errPathFileAccess);
    EXPECT_NE(description.find(data + "kestrova.lock"), std::string::npos) << description;
    EXPECT_NE(description.find(std::strerror(EISDIR)), std::string::npos) << description;
}

TEST_F(DatabasesTest, OnlyTablesNamedExactlyAsTheDictionaryTablesAreLeftOut) {
    // tblMinVit in other letter case is not a dictionary table; neither is a table without "tbl".
    std::vector<std::string> tables(std::begin(DictionaryTableNames), std::end(DictionaryTableNames));
    // Only the letter case changes. If the names were compared without regard to case, this table
    // would be dropped with the others.
    std::replace(tables.begin(), tables.end(), std::string("tblMinVit"), std::string("TBLminvit"));
    MakeDictionary(tables);

    OpenDatabases(program, data);

    // TBLminvit comes before tblAnimal because a capital T sorts before a small one.
    EXPECT_EQ(DataTables(),
              (std::vector<std::string>{"Extras", "TBLminvit", "tblAnimal", "tblFeedsParent", "tblSession"}));
    EXPECT_EQ(Scalar(data + "VKTData.mdb", "SELECT Txt FROM TBLminvit"), "text");
}

TEST_F(DatabasesTest, ADictionaryTableQueriedOnTheWorkingDatabaseShowsTheEngineError) {
    MakeDictionary();
    OpenDatabases(program, data);
    // One answer for the one box expected; a failing query on a shared recordset is shown to the
    // user and not thrown to the caller.
    ui.AnswerMsgBox(ui::AnswerOK);

    OpenSharedRecordset("data", "Select * from tblReports");

    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Prompt, "3078 - Cannot find the table or query 'tblReports'.");
    EXPECT_EQ(ui.Log[0].Title, "");
    EXPECT_EQ(ui.Log[0].Style, ui::MsgOKOnly);
    // A failed open leaves the shared recordset empty.
    EXPECT_FALSE(g::rsData);
    // The caller's next use of the recordset fails in the caller.
    EXPECT_EQ(ErrorOf([] { g::rsData->Eof(); }), errObjectNotSet);
    // On the dictionary the same query opens.
    OpenSharedRecordset("dict", "Select * from tblReports");
    EXPECT_EQ(g::rsDict->RecordCount(), 1);
    CloseSharedRecordset("dict");
}

TEST_F(DatabasesTest, OtherKeysOpenAndCloseNothing) {
    MakeDictionary();
    OpenDatabases(program, data);
    OpenSharedRecordset("data", "Select * from tblSession");
    OpenSharedRecordset("dict", "Select * from tblMeasures");
    // Second references to the open recordsets, so the end of the test can tell "still the same
    // object" from "closed and opened again".
    const store::RecordsetRef dataBefore = g::rsData;
    const store::RecordsetRef dictBefore = g::rsDict;

    // Keys must match exactly: another letter case, a trailing blank or an unknown word all count
    // as no key.
    for (const std::string key : {"Data", "DICT", "Dict", "", "x", "data "}) {
        OpenSharedRecordset(key, "Select * from tblAnimal");
        // Not even a query on a missing table shows a box, because with an unknown key the query
        // is never run.
        OpenSharedRecordset(key, "Select * from no_such_table");
        CloseSharedRecordset(key);
    }

    EXPECT_TRUE(ui.Log.empty());
    EXPECT_TRUE(g::rsData == dataBefore);
    EXPECT_TRUE(g::rsDict == dictBefore);
    EXPECT_TRUE(g::rsData->IsOpen() && g::rsDict->IsOpen());
}

TEST_F(DatabasesTest, ANestedQueryOnASharedRecordsetIsRefusedAndARecordsetOfOnesOwnIsLeftAlone) {
    MakeDictionary();
    OpenDatabases(program, data);
    OpenSharedRecordset("data", "Select * from tblFeedsParent order by ID");
    g::rsData->MoveFirst();
    const store::RecordsetRef walked = g::rsData;

    // A query while the rows are still being read would take them away: refused, the walk goes on.
    std::string description;
    // This is raised to the caller, unlike a query the engine rejects, which ends in a box.
    EXPECT_EQ(ErrorOf([] { OpenSharedRecordset("data", "Select * from tblAnimal"); }, &description),
              errRecordsetInUse);
    EXPECT_NE(description.find("'data' is still being read"), std::string::npos) << description;
    EXPECT_TRUE(g::rsData == walked);
    // The refused query did not move the walk: from the first row, Forages, the next is still
    // Concentrates.
    g::rsData->MoveNext();
    EXPECT_EQ(g::rsData->Fields("Name").AsText(), "Concentrates");
    // The other shared recordset is free; once closed, this one is too.
    OpenSharedRecordset("dict", "Select * from tblMeasures");
    CloseSharedRecordset("dict");
    CloseSharedRecordset("data");
    OpenSharedRecordset("data", "Select * from tblAnimal");
    CloseSharedRecordset("data");

    // Rows of one's own stay while the shared recordset serves other queries.
    const store::RecordsetRef own = OpenLocalRecordset("data", "Select * from tblFeedsParent order by ID");
    own->MoveFirst();
    // The local recordset was returned to the caller and not stored in g::rsData, so the shared
    // one is free for this query although the other walk is unfinished.
    OpenSharedRecordset("data", "Select * from tblAnimal");
    CloseSharedRecordset("data");
    own->MoveNext();
    EXPECT_EQ(own->Fields("Name").AsText(), "Concentrates");
    EXPECT_FALSE(g::rsData);
    EXPECT_TRUE(ui.Log.empty());
}

TEST_F(DatabasesTest, ClosingTwiceOrWithoutOpeningShowsNothing) {
    MakeDictionary();
    OpenDatabases(program, data);
    // The dictionary's recordset was never opened in this test, so this closes nothing and must
    // stay silent.
    CloseSharedRecordset("dict");
    OpenSharedRecordset("data", "Select * from tblSession");
    CloseSharedRecordset("data");
    CloseSharedRecordset("data");
    // Also when the recordset was closed already.
    OpenSharedRecordset("data", "Select * from tblSession");
    const store::RecordsetRef kept = g::rsData;
    // Closes the recordset behind the shared one's back; CloseSharedRecordset must still clear
    // g::rsData and show no error.
    kept->Close();
    CloseSharedRecordset("data");
    EXPECT_TRUE(ui.Log.empty());
    EXPECT_FALSE(g::rsData);
    EXPECT_FALSE(g::rsDict);
}

TEST_F(DatabasesTest, DeleteAllRecordsDeletesExactlyTheRowsOfItsQuery) {
    MakeDictionary();
    OpenDatabases(program, data);
    const std::string working = data + "VKTData.mdb";

    // The template has only the IDs 1 and 2, so the query is empty and nothing may be deleted.
    DeleteAllRecords("Select * from tblFeedsParent where ID = 7");
    EXPECT_EQ(Scalar(working, "SELECT count(*) FROM tblFeedsParent"), "2");

    // The value is bound to the question mark, and the column's NOCASE collation lets the capitals
    // match "Concentrates".
    DeleteAllRecords(store::SqlQuery("Select * from tblFeedsParent where Name = ?", {"CONCENTRATES"}));
    EXPECT_EQ(Rows(working, "SELECT Name FROM tblFeedsParent"), (std::vector<std::string>{"Forages"}));
    // The delete leaves no shared recordset open, so the next query through it is not refused as
    // still in use.
    EXPECT_FALSE(g::rsData);

    DeleteAllRecords("Select * from tblFeedsParent");
    EXPECT_EQ(Scalar(working, "SELECT count(*) FROM tblFeedsParent"), "0");
    EXPECT_EQ(Scalar(working, "SELECT count(*) FROM tblSession"), "1");
}

TEST_F(DatabasesTest, CloseDatabasesClosesBothAndReportsEachStepThatFails) {
    MakeDictionary();
    OpenDatabases(program, data);
    // Left open on purpose: closing the databases has to cope with a recordset that is still in
    // use.
    OpenSharedRecordset("data", "Select * from tblSession");
    const store::RecordsetRef kept = g::rsData;

    CloseDatabases();
    EXPECT_TRUE(ui.Log.empty());
    EXPECT_FALSE(g::dbData);
    EXPECT_FALSE(g::dbDict);
    // The reference held here outlives the database, and using it gives a clear error instead of
    // reaching into a closed connection.
    EXPECT_EQ(ErrorOf([&] { kept->MoveFirst(); }), errObjectClosed);
    // Both files stay.
    EXPECT_TRUE(g::FileSystem.FileExists(data + "VKTData.mdb"));
    EXPECT_TRUE(g::FileSystem.FileExists(program + "VKTDict.mdb"));

    // Nothing left to close: both steps fail, each with its own box, and the second still runs.
    ui.AnswerMsgBox(ui::AnswerOK);
    // Two answers, one for each close that fails.
    ui.AnswerMsgBox(ui::AnswerOK);
    CloseDatabases();
    ASSERT_EQ(ui.Log.size(), 2u);
    for (const auto& box : ui.Log) {
        // Both database objects are already null, so each step reports the same error 91.
        EXPECT_EQ(box.Prompt, "91 - A window or service the program needs is not set up");
        EXPECT_EQ(box.Title, "");
        EXPECT_EQ(box.Style, ui::MsgOKOnly);
    }
}

TEST_F(DatabasesTest, TheDataFolderIsLockedFromTheRebuildToTheClose) {
    MakeDictionary();
    OpenDatabases(program, data);
    // A program started again in the same run keeps its own lock.
    OpenDatabases(program, data);

    // A second open of the file has its own lock under flock, even within one process, so the test
    // can stand in for another program.
    const int other = ::open((data + "kestrova.lock").c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    // LOCK_NB makes the attempt fail at once; without it the test would wait forever for a lock
    // that its own process holds.
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    CloseDatabases();
    // The same descriptor succeeds now, so it was CloseDatabases that gave up the lock.
    EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    ::close(other);
}

TEST_F(DatabasesTest, ASecondRunningProgramCannotRebuildTheFirstOnesWorkingDatabase) {
    MakeDictionary();
    // One pipe for each direction: the child reports that its rebuild is done, and the parent
    // later tells it to end. This fixes the order without any waiting by the clock.
    int toParent[2], toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        // The first program: it rebuilds, stores a session and keeps running.
        char status = 1;
        // Nothing may be thrown past this block: the child would go on as a second copy of the
        // test program. A failure leaves status at 1 instead, and the parent sees it.
        try {
            OpenDatabases(program, data);
            OpenSharedRecordset("data", "Select * from tblSession where ID = 0");
            g::rsData->AddNew();
            g::rsData->Fields("Name") = "first program's session";
            g::rsData->Update();
            CloseSharedRecordset("data");
            status = 0;
        } catch (...) {
        }
        (void)!::write(toParent[1], &status, 1);
        // The child waits here with its databases open, so the lock is held for as long as the
        // parent needs it.
        char go;
        (void)!::read(toChild[0], &go, 1);
        ::_exit(status);
    }
    char started = 1;
    // Blocks until the child has written its session, so the attempt below meets a finished
    // database and a held lock. Started begins at 1, which cannot be mistaken for success.
    ASSERT_EQ(::read(toParent[0], &started, 1), 1);
    ASSERT_EQ(started, 0);

    std::string description;
    // Parent and child are separate processes here, so this is the real case of two programs
    // sharing one data folder.
    EXPECT_EQ(ErrorOf([&] { OpenDatabases(program, data); }, &description), errFileInUse);
    EXPECT_NE(description.find("another running Kestrova"), std::string::npos) << description;
    EXPECT_FALSE(g::dbDict);
    // The refusal comes before the copying, so no temporary copy appears beside the first
    // program's files.
    EXPECT_FALSE(g::FileSystem.FileExists(data + "VKTTemp.mdb"));
    // ID 2 is the row the child added after the template's 1; it is still there, so the working
    // database was not replaced.
    EXPECT_EQ(Rows(data + "VKTData.mdb", "SELECT Name FROM tblSession WHERE ID = 2"),
              (std::vector<std::string>{"first program's session"}));

    // Lets the child go on to its exit. The parent waits for its end before starting again, since
    // the lock is released only when the process has gone.
    ASSERT_EQ(::write(toChild[1], "x", 1), 1);
    int status = 0;
    ::waitpid(first, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) ::close(fd);

    // Once the first program has ended, the next start rebuilds as usual.
    OpenDatabases(program, data);
    // Only the template row is left: the new rebuild replaced the working database together with
    // the first program's session.
    EXPECT_EQ(Scalar(data + "VKTData.mdb", "SELECT count(*) FROM tblSession"), "1");
}

}  // namespace
