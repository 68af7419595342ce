// The recordset layer: adding with the identity known at once, fields by name in any case and by
// position, table.column in joins, Null and typed reads, moving and deleting, and values that
// travel as parameters whatever they hold.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "platform/text.h"
#include "store/recordset.h"
#include "store_test_support.h"

using store::Database;
using store::Recordset;
using store::SqlQuery;
using store::Value;
using storetest::Rows;
using storetest::Scalar;
using storetest::Sql;

namespace {

class RecordsetTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        path = folder + "test.mdb";
        Sql(path,
            "CREATE TABLE tblParent (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT COLLATE NOCASE, "
            "  FBType TEXT COLLATE NOCASE, Changed INTEGER DEFAULT 0);"
            "CREATE TABLE tblChild (ID INTEGER PRIMARY KEY AUTOINCREMENT, ParentID INTEGER DEFAULT 0, "
            "  Name TEXT COLLATE NOCASE, Amount REAL DEFAULT 0, Changed INTEGER DEFAULT 0);"
            "INSERT INTO tblParent (Name, FBType) VALUES ('Herd Feeds', 'FB'), ('Dry Cow Mix', 'MX');"
            "INSERT INTO tblChild (ParentID, Name, Amount, Changed) VALUES (1, 'Corn Silage', 28, 7), "
            "  (1, 'Alfalfa Haylage', 13, 7), (2, 'Straw', 4, 7);");
        db = Database::Open(path);
    }

    std::shared_ptr<Recordset> Open(const SqlQuery& query) { return db->OpenRecordset(query); }

    std::string path;
    std::shared_ptr<Database> db;
};

int ErrorNumber(const std::function<void()>& action) {
    try {
        action();
    } catch (const RunTimeError& error) {
        return error.Number;
    }
    return 0;
}

std::string ErrorText(const std::function<void()>& action) {
    try {
        action();
    } catch (const RunTimeError& error) {
        return error.Text();
    }
    return "no error";
}

// What the error boxes show for the store's misuses: what happened, in this program's words, under
// the fixed numbers.
TEST_F(RecordsetTest, TheStoresErrorsSayWhatHappenedInPlainWords) {
    auto rs = Open("Select * from tblChild order by ID");
    auto joined = Open(
        "SELECT tblParent.*, tblChild.* FROM tblParent INNER JOIN tblChild ON tblParent.ID = "
        "tblChild.ParentID");
    auto closed = Open("Select * from tblParent");
    closed->Close();
    const std::string notOpened =
        "3020 - A record was written, stored or its change dropped before it was opened for a change.";
    const std::string notBegun =
        "3034 - A group of changes to a database was ended without having been begun.";
    const struct {
        const char* what;
        std::function<void()> action;
        std::string text;
    } cases[] = {
        {"a field written outside an edit", [&] { rs->Fields("Name") = "x"; }, notOpened},
        {"a record stored outside an edit", [&] { rs->Update(); }, notOpened},
        {"an edit dropped that was never begun", [&] { rs->CancelUpdate(); }, notOpened},
        {"a commit without a transaction", [&] { db->CommitTrans(); }, notBegun},
        {"a rollback without a transaction", [&] { db->Rollback(); }, notBegun},
        {"a field name", [&] { rs->Fields("Nme"); }, "3265 - The records read have no field 'Nme'."},
        {"a field number", [&] { rs->Fields(5); }, "3265 - The records read have no field 5."},
        {"a name two tables share", [&] { joined->Fields("Name"); },
         "3265 - More than one field of the records read is named 'Name'; name it as table.field."},
        {"a table number", [&] { db->TableName(7); }, "3265 - The database has no table 7."},
        {"a table name", [&] { db->DeleteTable("tblNone"); }, "3265 - The database has no table 'tblNone'."},
        {"a closed recordset", [&] { closed->Eof(); },
         "3420 - The database or the records read from it are closed already."},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorText(c.action), c.text) << c.what;
}

TEST_F(RecordsetTest, AddNewKnowsTheNewRowsIdBeforeUpdate) {
    auto rs = Open("Select * from tblChild where ParentID = 1");
    rs->MoveLast();
    rs->MoveNext();
    ASSERT_TRUE(rs->Eof());

    rs->AddNew();
    const int32_t id = rs->Fields("ID").AsLong();
    EXPECT_EQ(id, 4);
    rs->Fields("ParentID") = 1;
    rs->Fields("Name") = "Ground Corn";
    rs->Fields("Amount") = 6.5f;
    rs->Update();
    // Stored under the identity AddNew gave, and the recordset stays at its end, as the savers expect.
    EXPECT_EQ(Scalar(path, "SELECT Name || '|' || Amount FROM tblChild WHERE ID = 4"), "Ground Corn|6.5");
    EXPECT_TRUE(rs->Eof());
    EXPECT_EQ(rs->RecordCount(), 3);

    rs->AddNew();
    EXPECT_EQ(rs->Fields("id").AsLong(), 5);
    rs->Fields("Name") = "Soybean Meal";
    rs->Update();
    // The added rows come at the end of the recordset.
    rs->MoveFirst();
    std::vector<std::string> names;
    for (; !rs->Eof(); rs->MoveNext()) names.push_back(rs->Fields("Name").AsText());
    EXPECT_EQ(names,
              (std::vector<std::string>{"Corn Silage", "Alfalfa Haylage", "Ground Corn", "Soybean Meal"}));
}

// The row a recordset holds once it is added or stored is the row as a fresh query reads it, in
// type too: a whole number in a real column is a real number, a number given as text in a number
// column is a number, a default is there without being written.
TEST_F(RecordsetTest, AStoredRowHoldsWhatAFreshReadOfItGives) {
    auto rs = Open("Select * from tblChild where ParentID = 1");
    rs->MoveLast();
    rs->AddNew();
    const std::vector<std::string> columns = {"ID", "ParentID", "Name", "Amount", "Changed"};
    const auto expectAsStored = [&](const char* when) {
        auto fresh = Open(SqlQuery("Select * from tblChild where ID = ?", {Value(rs->Fields("ID").AsLong())}));
        ASSERT_FALSE(fresh->Eof()) << when;
        for (const std::string& column : columns) {
            const Value held = rs->Fields(column).Get();
            const Value read = fresh->Fields(column).Get();
            EXPECT_TRUE(held == read) << when << ": " << column << " holds " << held.AsText()
                                      << " of type " << static_cast<int>(held.GetType()) << ", read "
                                      << read.AsText() << " of type " << static_cast<int>(read.GetType());
        }
    };
    expectAsStored("added");
    EXPECT_EQ(rs->Fields("Amount").Get().GetType(), Value::Type::Real);
    rs->Fields("ParentID") = "1";
    rs->Fields("Amount") = 6;
    rs->Fields("Changed") = 2.0;
    rs->Update();
    rs->MoveLast();
    expectAsStored("stored");
    EXPECT_EQ(rs->Fields("Amount").Get().GetType(), Value::Type::Real);
    EXPECT_EQ(rs->Fields("ParentID").Get().GetType(), Value::Type::Integer);

    rs->Edit();
    rs->Fields("Amount") = 7;
    rs->Fields("Name") = 12;
    rs->Update();
    expectAsStored("edited");
    EXPECT_EQ(rs->Fields("Name").AsText(), "12");
}

// Where nothing needs converting, the stored row is not read again; what the recordset holds must
// still be what the table holds: a negative zero comes back without its sign, and a trigger or a
// computed column changes what was written.
TEST_F(RecordsetTest, AStoredRowReadsAsTheTableHoldsItWhereTheEngineChangesWhatWasWritten) {
    Sql(path,
        "CREATE TABLE tblStamped (ID INTEGER PRIMARY KEY, Name TEXT, Amount REAL, Edits INTEGER DEFAULT 0);"
        "CREATE TRIGGER Stamp AFTER UPDATE OF Name ON tblStamped BEGIN "
        "  UPDATE tblStamped SET Edits = Edits + 1, Name = upper(NEW.Name) WHERE ID = NEW.ID; END;"
        "CREATE TABLE tblComputed (ID INTEGER PRIMARY KEY, Amount REAL, "
        "  Twice REAL GENERATED ALWAYS AS (Amount * 2) STORED);");
    db->Close();
    db = Database::Open(path);
    struct Case {
        const char* table;
        const char* column;
        Value written;
        const char* check;  // a column whose stored value the recordset must hold
    };
    const Case cases[] = {
        {"tblChild", "Amount", Value(2.5), "Amount"},
        {"tblChild", "Amount", Value(-0.0), "Amount"},
        {"tblChild", "Name", Value("Barley"), "Name"},
        {"tblChild", "ParentID", Value(3), "ParentID"},
        {"tblStamped", "Name", Value("hay"), "Name"},
        {"tblStamped", "Name", Value("hay"), "Edits"},
        {"tblComputed", "Amount", Value(4.5), "Twice"},
    };
    for (const Case& c : cases) {
        auto rs = Open(std::string("Select * from ") + c.table);
        rs->AddNew();
        const int32_t id = rs->Fields("ID").AsLong();
        rs->Fields(c.column) = c.written;
        rs->Update();
        rs->MoveLast();
        auto fresh = Open(SqlQuery(std::string("Select * from ") + c.table + " where ID = ?", {Value(id)}));
        ASSERT_FALSE(fresh->Eof()) << c.table;
        const Value held = rs->Fields(c.check).Get();
        const Value read = fresh->Fields(c.check).Get();
        EXPECT_TRUE(held == read) << c.table << "." << c.check << " holds " << (held.IsNull() ? "Null" : held.AsText())
                                  << ", the table " << (read.IsNull() ? "Null" : read.AsText());
        if (read.GetType() == Value::Type::Real) {
            EXPECT_EQ(std::signbit(held.AsDouble()), std::signbit(read.AsDouble())) << c.table << "." << c.check;
        }
    }
}

// A row just added holds what the engine made of it, row after row: its own identity, the
// defaults, and defaults that differ from row to row.
TEST_F(RecordsetTest, RowsAddedOneAfterAnotherHoldTheirIdentityAndDefaults) {
    Sql(path,
        "CREATE TABLE tblDefaults (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT DEFAULT 'new', "
        "  Amount REAL DEFAULT -2.5, Token INTEGER DEFAULT (random()));"
        "CREATE TABLE tblConstant (ID INTEGER PRIMARY KEY, Name TEXT DEFAULT 'new', Amount REAL DEFAULT 1);");
    db->Close();
    db = Database::Open(path);
    for (const char* table : {"tblDefaults", "tblConstant"}) {
        auto rs = Open(std::string("Select *, ID as Again from ") + table);
        for (int k = 0; k < 3; ++k) {
            rs->AddNew();
            const int32_t id = rs->Fields("ID").AsLong();
            auto fresh = Open(SqlQuery(std::string("Select *, ID as Again from ") + table + " where ID = ?", {Value(id)}));
            ASSERT_FALSE(fresh->Eof()) << table << " row " << k;
            for (int i = 0; i < fresh->FieldCount(); ++i) {
                const Value held = rs->Fields(i).Get();
                const Value read = fresh->Fields(i).Get();
                EXPECT_TRUE(held == read) << table << " row " << k << ": " << fresh->Fields(i).Name() << " holds "
                                          << held.AsText() << ", the table " << read.AsText();
            }
            rs->Update();
        }
    }
}

TEST_F(RecordsetTest, AnAdditionThatIsNotStoredLeavesNoRow) {
    {
        auto rs = Open("Select * from tblChild");
        rs->AddNew();
        rs->Fields("Name") = "Cancelled";
        rs->CancelUpdate();
        rs->AddNew();
        rs->Fields("Name") = "Moved away";
        rs->MoveFirst();
        rs->AddNew();
        rs->Fields("Name") = "Closed";
        rs->Close();
        auto dropped = Open("Select * from tblChild");
        dropped->AddNew();
        dropped->Fields("Name") = "Released";
    }
    EXPECT_EQ(Scalar(path, "SELECT count(*) FROM tblChild"), "3");
}

// The feed rows carry a column of their own called rowID, which hides the engine's rowid.
TEST_F(RecordsetTest, AColumnNamedRowIdDoesNotHideTheRowsIdentity) {
    Sql(path,
        "CREATE TABLE tblRows (ID INTEGER PRIMARY KEY AUTOINCREMENT, rowID INTEGER, Name TEXT);"
        "INSERT INTO tblRows (rowID, Name) VALUES (7, 'first'), (7, 'second');");
    auto rs = Open("Select * from tblRows order by ID");
    rs->AddNew();
    EXPECT_EQ(rs->Fields("ID").AsLong(), 3);
    rs->Fields("rowID") = 1;
    rs->Fields("Name") = "added";
    rs->Update();
    rs->MoveFirst();
    rs->Edit();
    rs->Fields("Name") = "edited";
    rs->Update();
    rs->MoveNext();
    rs->Delete();
    rs->AddNew();  // not stored
    rs->Close();
    EXPECT_EQ(Rows(path, "SELECT * FROM tblRows ORDER BY ID"),
              (std::vector<std::string>{"1|7|edited", "3|1|added"}));
}

TEST_F(RecordsetTest, FieldsByNameInAnyCaseAndByPosition) {
    auto rs = Open("Select * from tblChild order by ID");
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields("Name").AsText(), "Corn Silage");
    EXPECT_EQ(rs->Fields("NAME").AsText(), "Corn Silage");
    EXPECT_EQ(rs->Fields("name").AsText(), "Corn Silage");
    EXPECT_EQ(rs->Fields(2).AsText(), "Corn Silage");
    EXPECT_EQ(rs->Fields(3).AsSingle(), 28.0f);
    EXPECT_EQ(rs->Fields(2).Name(), "Name");
    EXPECT_EQ(rs->FieldCount(), 5);
    EXPECT_EQ(ErrorNumber([&] { rs->Fields("Nme"); }), errItemNotFound);
    EXPECT_EQ(ErrorNumber([&] { rs->Fields(5); }), errItemNotFound);
}

TEST_F(RecordsetTest, JoinedTablesAreAddressedAsTableDotColumn) {
    auto rs = Open(
        "SELECT tblParent.*, tblChild.* FROM tblParent INNER JOIN tblChild ON tblParent.ID = "
        "tblChild.ParentID "
        "WHERE tblParent.ID = 1 ORDER BY tblChild.Name");
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields("tblParent.Name").AsText(), "Herd Feeds");
    EXPECT_EQ(rs->Fields("TBLCHILD.name").AsText(), "Alfalfa Haylage");
    EXPECT_EQ(rs->Fields("FBType").AsText(), "FB");  // only one table has it
    // A name both tables carry is ambiguous on its own.
    EXPECT_EQ(ErrorNumber([&] { rs->Fields("Name"); }), errItemNotFound);

    // Editing a joined row writes each field to its own table's row.
    rs->Edit();
    rs->Fields("tblchild.Changed") = 6;
    rs->Fields("tblParent.Changed") = 6;
    rs->Update();
    EXPECT_EQ(Rows(path, "SELECT Name FROM tblChild WHERE Changed = 6"),
              (std::vector<std::string>{"Alfalfa Haylage"}));
    EXPECT_EQ(Rows(path, "SELECT Name FROM tblParent WHERE Changed = 6"),
              (std::vector<std::string>{"Herd Feeds"}));
    EXPECT_EQ(rs->Fields("tblChild.Changed").AsInteger(), 6);

    // A new row needs one table to go to.
    EXPECT_EQ(ErrorNumber([&] { rs->AddNew(); }), errReadOnly);
}

TEST_F(RecordsetTest, NullIsReadOnlyAsNull) {
    Sql(path, "INSERT INTO tblChild (ParentID, Name, Amount) VALUES (3, NULL, NULL)");
    auto rs = Open(SqlQuery("Select * from tblChild where ParentID = ?", {3}));
    rs->MoveFirst();
    EXPECT_TRUE(rs->Fields("Name").IsNull());
    for (auto read : std::vector<std::function<void()>>{
             [&] { rs->Fields("Amount").AsSingle(); }, [&] { rs->Fields("Amount").AsLong(); },
             [&] { rs->Fields("Amount").AsBoolean(); }, [&] { rs->Fields("Name").AsText(); }}) {
        EXPECT_EQ(ErrorNumber(read), errInvalidUseOfNull);
    }
    // Null can be written and is stored as Null.
    rs->Edit();
    rs->Fields("Amount") = 2.5;
    rs->Fields("Changed") = Value();
    rs->Update();
    EXPECT_EQ(
        Scalar(path, "SELECT Amount || '|' || ifnull(Changed, 'null') FROM tblChild WHERE ParentID = 3"),
        "2.5|null");
}

TEST_F(RecordsetTest, TypedReadsConvertAsTheClassicConversions) {
    struct Case {
        Value value;
        int32_t asLong;
    };
    // Halves round to the even neighbour; texts holding numbers convert.
    for (const Case& c : {Case{2.5, 2}, Case{3.5, 4}, Case{-2.5, -2}, Case{2.4999, 2}, Case{Value("12"), 12},
                          Case{Value(" 7.5 "), 8}, Case{true, -1}}) {
        EXPECT_EQ(c.value.AsLong(), c.asLong) << c.value.AsText();
    }
    EXPECT_EQ(Value(1e10).AsText(), "10000000000");
    EXPECT_EQ(Value(0.25f).AsText(), "0.25");
    EXPECT_EQ(Value(-1).AsBoolean(), true);
    EXPECT_EQ(Value(0).AsBoolean(), false);
    EXPECT_EQ(ErrorNumber([] { Value(40000).AsInteger(); }), errOverflow);
    EXPECT_EQ(ErrorNumber([] { Value(3e9).AsLong(); }), errOverflow);
    EXPECT_EQ(ErrorNumber([] { Value(1e40).AsSingle(); }), errOverflow);
    EXPECT_EQ(ErrorNumber([] { Value("12 kg").AsDouble(); }), errTypeMismatch);
    EXPECT_EQ(ErrorNumber([] { Value("").AsLong(); }), errTypeMismatch);
    // Not a number has no whole-number value (converting it would be undefined).
    for (double v : {std::nan(""), -std::nan("")}) {
        EXPECT_EQ(ErrorNumber([v] { Value(v).AsLong(); }), errConversion);
        EXPECT_EQ(ErrorNumber([v] { Value(v).AsInt64(); }), errConversion);
        EXPECT_EQ(ErrorNumber([v] { Value(v).AsInteger(); }), errConversion);
    }
    // A single travels through a real column unchanged.
    auto rs = Open("Select * from tblChild");
    rs->MoveFirst();
    rs->Edit();
    rs->Fields("Amount") = 0.1f;
    rs->Update();
    auto again = Open("Select * from tblChild order by ID");
    again->MoveFirst();
    EXPECT_EQ(again->Fields("Amount").AsSingle(), 0.1f);
    // A number column refuses a text that is no number.
    again->Edit();
    EXPECT_EQ(ErrorNumber([&] { again->Fields("Amount") = "a lot"; }), errConversion);
}

TEST_F(RecordsetTest, TextsWithQuotesSemicolonsAndSqlWordsStoreAndReadBackUnchanged) {
    const std::vector<std::string> names = {
        "O'Brien's \"Best\" Mix",
        "Corn; DROP TABLE tblChild; --",
        "x' OR '1'='1",
        "Select * from tblParent",
        "?",
        "  leading and trailing  ",
        "Lucerne \xC3\xA9t\xC3\xA9 \\ back\\slash %_ wildcard",
    };
    {
        auto rs = Open("Select * from tblChild where ParentID = 9");
        for (const std::string& name : names) {
            rs->AddNew();
            rs->Fields("ParentID") = 9;
            rs->Fields("Name") = name;
            rs->Update();
        }
    }
    for (const std::string& name : names) {
        auto found = Open(SqlQuery("Select * from tblChild where Name = ? and ParentID = ?", {name, 9}));
        ASSERT_EQ(found->RecordCount(), 1) << name;
        found->MoveFirst();
        EXPECT_EQ(found->Fields("Name").AsText(), name);
    }
    EXPECT_EQ(Scalar(path, "SELECT count(*) FROM tblChild WHERE ParentID = 9"), std::to_string(names.size()));
    EXPECT_EQ(Scalar(path, "SELECT count(*) FROM tblParent"), "2");
    // Compared without regard to case, as the column's collation says.
    auto upper = Open(SqlQuery("Select * from tblChild where Name = ?", {"SELECT * FROM TBLPARENT"}));
    EXPECT_EQ(upper->RecordCount(), 1);
}

TEST_F(RecordsetTest, OnlyOneQueryThatReadsRowsOpensAsARecordset) {
    EXPECT_EQ(ErrorNumber([&] { Open("Select * from tblChild; DELETE FROM tblChild"); }), errExtraText);
    EXPECT_EQ(ErrorNumber([&] { Open("DELETE FROM tblChild"); }), errNotASelectQuery);
    EXPECT_EQ(ErrorNumber([&] { Open(SqlQuery("Select * from tblChild where ID = ?")); }), errUnknownColumn);
    EXPECT_EQ(ErrorNumber([&] { Open(SqlQuery("Select * from tblChild", {1})); }), errUnknownColumn);
    EXPECT_EQ(ErrorNumber([&] { Open("Select * from tblMissing"); }), errTableNotFound);
    EXPECT_EQ(ErrorNumber([&] { Open("Select Weight from tblChild"); }), errUnknownColumn);
    // A double-quoted word is a name, never a text.
    EXPECT_EQ(ErrorNumber([&] { Open("Select * from tblParent where FBType = \"FB\""); }), errUnknownColumn);
    EXPECT_EQ(Scalar(path, "SELECT count(*) FROM tblChild"), "3");
}

TEST_F(RecordsetTest, MovingEditingAndDeletingFollowTheCurrentRow) {
    auto rs = Open("Select * from tblChild order by ID");
    EXPECT_EQ(ErrorNumber([&] { rs->Fields("Name") = "x"; }), errUpdateWithoutEdit);
    EXPECT_EQ(ErrorNumber([&] { rs->Update(); }), errUpdateWithoutEdit);
    rs->MoveFirst();
    rs->Edit();
    EXPECT_EQ(ErrorNumber([&] { rs->Fields("ID") = 99; }), errFieldNotUpdatable);
    rs->CancelUpdate();

    // Deleting the first row: the next MoveNext goes to the row that followed it.
    rs->Delete();
    EXPECT_EQ(ErrorNumber([&] { rs->Fields("Name").AsText(); }), errRecordDeleted);
    rs->MoveNext();
    EXPECT_EQ(rs->Fields("Name").AsText(), "Alfalfa Haylage");
    rs->MoveNext();
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
    EXPECT_EQ(ErrorNumber([&] { rs->MoveNext(); }), errNoCurrentRecord);
    EXPECT_EQ(ErrorNumber([&] { rs->Edit(); }), errNoCurrentRecord);
    EXPECT_EQ(ErrorNumber([&] { rs->Fields("Name").AsText(); }), errNoCurrentRecord);
    EXPECT_EQ(Rows(path, "SELECT Name FROM tblChild ORDER BY ID"),
              (std::vector<std::string>{"Alfalfa Haylage", "Straw"}));

    // A row deleted behind the recordset's back cannot be stored again.
    rs->MoveFirst();
    Sql(path, "DELETE FROM tblChild WHERE Name = 'Alfalfa Haylage'");
    rs->Edit();
    rs->Fields("Amount") = 1;
    EXPECT_EQ(ErrorNumber([&] { rs->Update(); }), errRecordDeleted);

    // No rows: MoveFirst leaves the recordset at its end.
    auto none = Open(SqlQuery("Select * from tblChild where ParentID = ?", {42}));
    EXPECT_TRUE(none->Eof());
    none->MoveFirst();
    EXPECT_TRUE(none->Eof());
    none->Close();
    EXPECT_EQ(ErrorNumber([&] { none->Eof(); }), errObjectClosed);
}

TEST_F(RecordsetTest, ARecordsetWithoutItsTablesIdCanBeReadButNotChanged) {
    auto rs = Open("Select Name, Amount from tblChild");
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields("Amount").AsSingle(), 28.0f);
    rs->Edit();
    rs->Fields("Amount") = 1;
    EXPECT_EQ(ErrorNumber([&] { rs->Update(); }), errReadOnly);
    EXPECT_EQ(ErrorNumber([&] { rs->Delete(); }), errReadOnly);
    EXPECT_EQ(Scalar(path, "SELECT Amount FROM tblChild WHERE ID = 1"), "28.0");
}

TEST_F(RecordsetTest, AReadOnlyDatabaseRefusesChanges) {
    auto readOnly = Database::Open(path, true);
    auto rs = readOnly->OpenRecordset("Select * from tblChild");
    rs->MoveFirst();
    rs->Edit();
    rs->Fields("Amount") = 1;
    EXPECT_EQ(ErrorNumber([&] { rs->Update(); }), errReadOnly);
    EXPECT_EQ(ErrorNumber([&] { rs->AddNew(); }), errReadOnly);
}

TEST_F(RecordsetTest, AValueThatIsNoFiniteNumberIsRefusedAndNothingStored) {
    const double notFinite[] = {std::nan(""), HUGE_VAL, -HUGE_VAL};
    for (double v : notFinite) {
        auto rs = Open("Select * from tblChild order by ID");
        rs->MoveFirst();
        rs->Edit();
        EXPECT_EQ(ErrorNumber([&] { rs->Fields("Amount") = v; }), errConversion) << v;
        EXPECT_EQ(ErrorNumber([&] { rs->Fields("Amount") = float(v); }), errConversion) << v;
        rs->Update();
        // As a query's value too.
        EXPECT_EQ(ErrorNumber([&] { Open(SqlQuery("Select * from tblChild where Amount < ?", {Value(v)})); }),
                  errConversion)
            << v;
    }
    EXPECT_EQ(Rows(path, "SELECT Amount FROM tblChild ORDER BY ID"),
              (std::vector<std::string>{"28.0", "13.0", "4.0"}));
}

TEST_F(RecordsetTest, ATransactionStoresAllOrNothingAndNests) {
    auto names = [&] { return Rows(path, "SELECT Name FROM tblChild ORDER BY ID"); };
    const std::vector<std::string> before = names();
    auto add = [&](const char* name) {
        auto rs = Open("Select * from tblChild");
        rs->AddNew();
        rs->Fields("Name") = name;
        rs->Update();
    };

    // Left without Commit: nothing of it stays, also what an inner committed transaction added.
    try {
        store::Transaction outer(*db);
        add("one");
        {
            store::Transaction inner(*db);
            add("two");
            inner.Commit();
        }
        EXPECT_EQ(db->TransactionDepth(), 1);
        throw RunTimeError(errDiskFull);
    } catch (const RunTimeError&) {
    }
    EXPECT_EQ(db->TransactionDepth(), 0);
    EXPECT_EQ(names(), before);

    // An inner rollback undoes only its own rows; the outer commit keeps the rest.
    {
        store::Transaction outer(*db);
        add("kept");
        {
            store::Transaction inner(*db);
            add("dropped");
        }
        outer.Commit();
    }
    std::vector<std::string> expected = before;
    expected.push_back("kept");
    EXPECT_EQ(names(), expected);
    EXPECT_EQ(ErrorNumber([&] { db->CommitTrans(); }), errNoTransaction);
    EXPECT_EQ(ErrorNumber([&] { db->Rollback(); }), errNoTransaction);
}

TEST_F(RecordsetTest, ADatabaseDeletedWhileOpenIsReportedGoneNotReadOnly) {
    auto rs = Open("Select * from tblChild");
    rs->MoveFirst();
    ASSERT_EQ(std::remove(path.c_str()), 0);
    rs->Edit();
    rs->Fields("Amount") = 1;
    try {
        rs->Update();
        ADD_FAILURE() << "stored into a deleted file";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.Number, errDatabaseFileNotFound);
        EXPECT_NE(error.Description.find(path), std::string::npos) << error.Description;
        EXPECT_NE(error.Description.find("deleted or moved"), std::string::npos) << error.Description;
    }
}

TEST_F(RecordsetTest, OpeningSomethingThatIsNoDatabaseFails) {
    EXPECT_EQ(ErrorNumber([&] { Database::Open(folder + "missing.mdb"); }), errDatabaseFileNotFound);
    std::FILE* f = std::fopen((folder + "notes.mdb").c_str(), "w");
    std::fputs("These are my notes, not a database. These are my notes, not a database.", f);
    std::fclose(f);
    EXPECT_EQ(ErrorNumber([&] { Database::Open(folder + "notes.mdb"); }), errUnrecognisedFormat);
}

TEST_F(RecordsetTest, TextColumnsSortAsTheProgramComparesNames) {
    const std::vector<std::string> names = {"b",  "A",  "_x", "a", "Z", "z_", "Zz",
                                            "aB", "Ab", "[",  "`", "~", "Ä",  "a b"};
    auto rs = Open("Select * from tblChild where ParentID = 5");
    for (const std::string& name : names) {
        rs->AddNew();
        rs->Fields("ParentID") = 5;
        rs->Fields("Name") = name;
        rs->Update();
    }
    auto sorted = Open("Select * from tblChild where ParentID = 5 order by Name, ID");
    std::vector<std::string> fromDatabase;
    for (sorted->MoveFirst(); !sorted->Eof(); sorted->MoveNext())
        fromDatabase.push_back(sorted->Fields("Name").AsText());
    std::vector<std::string> expected = names;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
    EXPECT_EQ(fromDatabase, expected);
}

// Statements and what they read of the schema are kept per text; another connection's change of
// the tables must show at the next opening, as it did when every query was prepared anew.
TEST_F(RecordsetTest, AQueryOpenedAgainSeesTheTablesAsAnotherConnectionLeftThem) {
    EXPECT_EQ(Open("Select * from tblChild")->FieldCount(), 5);
    EXPECT_EQ(Open(SqlQuery("Select * from tblParent where ID = ?", {Value(1)}))->FieldCount(), 4);
    Sql(path,
        "ALTER TABLE tblChild ADD COLUMN Note TEXT DEFAULT 'fresh';"
        "DROP TABLE tblParent;"
        "CREATE TABLE tblParent (Code TEXT, ParentKey INTEGER PRIMARY KEY, Name TEXT);"
        "INSERT INTO tblParent (ParentKey, Code, Name) VALUES (7, 'c', 'Heifers');");

    auto child = Open("Select * from tblChild");
    ASSERT_EQ(child->FieldCount(), 6);
    child->MoveFirst();
    EXPECT_EQ(child->Fields("Note").AsText(), "fresh");
    child->Edit();
    child->Fields("Note") = "kept";
    child->Update();
    EXPECT_EQ(Scalar(path, "SELECT Note FROM tblChild WHERE ID = 1"), "kept");

    // The new key names the row: an edit goes to it, and the key itself cannot be written.
    auto parent = Open(SqlQuery("Select * from tblParent where ParentKey = ?", {Value(7)}));
    ASSERT_EQ(parent->RecordCount(), 1);
    parent->MoveFirst();
    parent->Edit();
    EXPECT_EQ(ErrorNumber([&] { parent->Fields("ParentKey") = 8; }), errFieldNotUpdatable);
    parent->Fields("Name") = "Dry cows";
    parent->Update();
    EXPECT_EQ(Scalar(path, "SELECT Name FROM tblParent WHERE ParentKey = 7"), "Dry cows");

    Sql(path, "DROP TABLE tblChild;");
    EXPECT_EQ(ErrorNumber([&] { Open("Select * from tblChild"); }), errTableNotFound);
}

// A row whose written values are all the ones it holds is not written again, but it is still read
// back, and a row deleted meanwhile is still reported; one changed value stores every value written.
TEST_F(RecordsetTest, ValuesWrittenAsTheyWereStoreNothingAndAGoneRowIsStillReported) {
    Sql(path,
        "CREATE TABLE tblWrites (ChildID INTEGER);"
        "CREATE TRIGGER CountWrites AFTER UPDATE ON tblChild BEGIN"
        "  INSERT INTO tblWrites VALUES (NEW.ID); END;");
    const auto writes = [&] { return Scalar(path, "SELECT count(*) FROM tblWrites"); };
    auto rs = Open("Select * from tblChild order by ID");
    rs->MoveFirst();
    rs->Edit();
    rs->Fields("Name") = "Corn Silage";
    rs->Fields("Amount") = 28.0;
    rs->Fields("Changed") = 7;
    rs->Update();
    EXPECT_EQ(writes(), "0");

    // Another connection changed the row: the unchanged write shows what the table holds now.
    Sql(path, "UPDATE tblChild SET Amount = 30 WHERE ID = 1; DELETE FROM tblWrites;");
    rs->Edit();
    rs->Fields("Name") = "Corn Silage";
    rs->Update();
    EXPECT_EQ(writes(), "0");
    EXPECT_EQ(rs->Fields("Amount").AsDouble(), 30.0);

    // A value of another type or sign is a change.
    for (const Value& value : {Value(30), Value(-0.0), Value(30.5)}) {
        rs->Edit();
        rs->Fields("Name") = "Corn Silage, late";
        rs->Fields("Amount") = value;
        rs->Update();
    }
    EXPECT_EQ(writes(), "3");
    EXPECT_EQ(Scalar(path, "SELECT Name || '|' || Amount FROM tblChild WHERE ID = 1"), "Corn Silage, late|30.5");

    Sql(path, "DELETE FROM tblChild WHERE ID = 1;");
    rs->Edit();
    rs->Fields("Amount") = 30.5;
    EXPECT_EQ(ErrorNumber([&] { rs->Update(); }), errRecordDeleted);
}

// A query opened again works in the storage its last recordset left: rows read, added and edited
// there hold nothing of the rows before them, whether a new row is read from its table (a default
// that is no literal) or is the shape's constant one.
TEST_F(RecordsetTest, ARecordsetOpenedAgainHoldsNoValueOfTheRowsBefore) {
    Sql(path,
        "CREATE TABLE tblNotes (ID INTEGER PRIMARY KEY, Name TEXT, Amount REAL DEFAULT 1, "
        "  Token INTEGER DEFAULT (random()));"
        "INSERT INTO tblNotes (Name, Amount) VALUES ('A note long enough to need storage of its own', 2), "
        "  ('Short', 3);");
    db->Close();
    db = Database::Open(path);
    for (const std::string table : {"tblNotes", "tblChild"}) {
        const std::string query = "Select *, Name || '!' as Shout from " + table;
        // The current row (or the row being added) against a fresh read of a text of its own.
        const auto expectAsStored = [&](Recordset& rs, const std::string& when) {
            auto fresh = Open(SqlQuery(query + " where ID = ?", {Value(rs.Fields("ID").AsLong())}));
            ASSERT_FALSE(fresh->Eof()) << table << ", " << when;
            for (int i = 0; i < fresh->FieldCount(); ++i) {
                const Value held = rs.Fields(i).Get();
                const Value read = fresh->Fields(i).Get();
                EXPECT_TRUE(held == read) << table << ", " << when << ": " << fresh->Fields(i).Name() << " holds "
                                          << (held.IsNull() ? "Null" : held.AsText()) << ", the table "
                                          << (read.IsNull() ? "Null" : read.AsText());
            }
        };
        {
            auto rs = Open(query);
            rs->MoveFirst();
            rs->Edit();
            rs->Fields("Name") = "An edited name, long enough to need storage of its own";
            rs->Update();
            rs->MoveNext();
            rs->Edit();
            rs->Fields("Name") = Value();
            rs->Update();
            rs->AddNew();
            rs->Fields("Name") = "Added in the first round, long enough as well";
            rs->Fields("Amount") = 42.5;
            rs->Update();
            rs->Close();
        }
        for (int round = 0; round < 3; ++round) {
            const std::string when = "round " + std::to_string(round);
            auto rs = Open(query);
            ASSERT_EQ(std::to_string(rs->RecordCount()), Scalar(path, "SELECT count(*) FROM " + table)) << table;
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) expectAsStored(*rs, when + ", rows read");
            // An edit not stored leaves the first row's values where the next new row is made.
            rs->MoveFirst();
            rs->Edit();
            rs->CancelUpdate();
            rs->AddNew();
            EXPECT_TRUE(rs->Fields("Name").IsNull()) << table << ", " << when;
            EXPECT_TRUE(rs->Fields("Shout").IsNull()) << table << ", " << when;
            expectAsStored(*rs, when + ", row added");
            rs->Update();
        }
    }
}

// More texts than are kept: the oldest statements and shapes make room, and every text still reads.
TEST_F(RecordsetTest, ManyDifferentQueriesEachReadTheirOwnRows) {
    for (int round = 0; round < 2; ++round) {
        for (int k = 0; k < 700; ++k) {
            auto rs = Open("Select ID, Name, " + std::to_string(k) + " AS k from tblChild where ID = 2");
            ASSERT_EQ(rs->RecordCount(), 1);
            rs->MoveFirst();
            ASSERT_EQ(rs->Fields("k").AsLong(), k);
            ASSERT_EQ(rs->Fields("Name").AsText(), "Alfalfa Haylage");
        }
    }
    db->Close();
    db = Database::Open(path);
    EXPECT_EQ(Open("Select ID, Name, 3 AS k from tblChild where ID = 2")->RecordCount(), 1);
}

TEST_F(RecordsetTest, TablesAreListedAndDeletedByName) {
    EXPECT_EQ(db->TableCount(), 2);  // the engine's own tables are not listed
    EXPECT_EQ(db->TableName(0), "tblParent");
    EXPECT_EQ(db->TableName(1), "tblChild");
    db->DeleteTable("tblParent");
    EXPECT_EQ(db->TableCount(), 1);
    EXPECT_EQ(ErrorNumber([&] { db->DeleteTable("tblParent"); }), errItemNotFound);
    auto rs = Open("Select * from tblChild");
    db->Close();
    EXPECT_FALSE(db->IsOpen());
    EXPECT_EQ(ErrorNumber([&] { rs->MoveFirst(); }), errObjectClosed);
    EXPECT_EQ(ErrorNumber([&] { db->OpenRecordset("Select * from tblChild"); }), errObjectClosed);
}

}  // namespace
