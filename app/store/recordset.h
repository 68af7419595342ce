// The program's own database layer over SQLite: databases, queries with bound values, and
// updatable recordsets (fields by name without regard to case, the new row's ID known right after
// AddNew, moving, editing, deleting).
//
// Every value that comes from a user or a document travels as a parameter of a SqlQuery, never
// inside its text. Text literals in a query are written in single quotes; double quotes name
// columns and tables only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/run_time_error.h"

struct sqlite3_stmt;

namespace store {

// One field value: Null, a whole number, a real number or a text, with the conversions of the
// typed reads the records make (a Null read as anything is error 94).
class Value {
public:
    enum class Type { Null, Integer, Real, Text };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(short v) : type_(Type::Integer), integer_(v) {}
    Value(int v) : type_(Type::Integer), integer_(v) {}
    Value(long v) : type_(Type::Integer), integer_(v) {}
    Value(long long v) : type_(Type::Integer), integer_(v) {}
    Value(bool v) : type_(Type::Integer), integer_(v ? -1 : 0) {}  // stored as -1 and 0
    Value(float v) : type_(Type::Real), real_(v) {}
    Value(double v) : type_(Type::Real), real_(v) {}
    Value(const char* v) : type_(Type::Text), text_(v) {}
    Value(std::string v) : type_(Type::Text), text_(std::move(v)) {}
    Value(std::string_view v) : type_(Type::Text), text_(v) {}

    // Makes this value the text, keeping the storage it has.
    void AssignText(std::string_view v) {
        type_ = Type::Text;
        text_.assign(v.data(), v.size());
    }

    Type GetType() const { return type_; }
    bool IsNull() const { return type_ == Type::Null; }

    std::string AsText() const;  // numbers as decimal text
    std::string_view TextView() const { return text_; }  // a text's own characters, "" for others
    double AsDouble() const;     // a text must hold a number (error 13 otherwise)
    float AsSingle() const;      // beyond the single range: error 6
    int32_t AsLong() const;      // rounded, halves to the even neighbour; beyond the range: error 6
    int16_t AsInteger() const;   // as AsLong, 16-bit
    long long AsInt64() const;   // as AsLong, 64-bit (row identities)
    bool AsBoolean() const;      // any non-zero number is true

    bool operator==(const Value& other) const;

private:
    Type type_ = Type::Null;
    long long integer_ = 0;
    double real_ = 0;
    std::string text_;
};

// A query: its text, with "?" where a value goes, and the values in order.
struct SqlQuery {
    SqlQuery() = default;
    SqlQuery(const char* text) : Text(text) {}
    SqlQuery(std::string text) : Text(std::move(text)) {}
    SqlQuery(std::string text, std::vector<Value> params)
        : Text(std::move(text)), Params(std::move(params)) {}

    std::string Text;
    std::vector<Value> Params;
};

struct Connection;
class Recordset;

// The affinity the engine gives a column's declared type, which decides how a value written to it
// is kept.
enum class Affinity { None, Integer, Real, Text, Numeric };

// One field of a recordset's current row (or of the row being added or edited).
class Field {
public:
    Value Get() const;
    bool IsNull() const { return Held().IsNull(); }
    std::string AsText() const { return Held().AsText(); }
    double AsDouble() const { return Held().AsDouble(); }
    float AsSingle() const { return Held().AsSingle(); }
    int32_t AsLong() const { return Held().AsLong(); }
    int16_t AsInteger() const { return Held().AsInteger(); }
    bool AsBoolean() const { return Held().AsBoolean(); }
    // The column's name as the query gives it.
    std::string Name() const;

    // Writing needs AddNew or Edit first (error 3020).
    Field& operator=(const Value& value);
    Field& operator=(Value&& value);
    Field& operator=(const Field& other) { return *this = other.Get(); }

private:
    friend class Recordset;
    Field(Recordset& recordset, int index) : recordset_(&recordset), index_(index) {}
    // The value where the recordset holds it (reading a field copies nothing).
    const Value& Held() const;
    Recordset* recordset_;
    int index_;
};

// The rows of one SELECT, read when it is opened. Rows added through it appear at its end;
// rows deleted through it disappear. Editing and deleting need the row's table to have an
// INTEGER PRIMARY KEY column (ID) among the query's columns ("Select *" always has it); adding
// needs the query to read from one table. Fields are found by name without regard to case, as
// "table.column" where a join carries two columns of one name, or by position from 0.
class Recordset {
public:
    enum EditModeType { dbEditNone = 0, dbEditInProgress = 1, dbEditAdd = 2 };

    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // At the end: past the last row, or no rows at all. (EOF itself is a C macro.)
    bool Eof() const;
    bool Bof() const;
    int RecordCount() const;

    // Moving ends an edit or addition that was not stored. MoveFirst and MoveLast on no rows
    // leave the recordset at its end; MoveNext at the end is error 3021.
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();

    // Starts a new row; its ID field holds the row's identity at once.
    void AddNew();
    void Edit();
    // Stores the row being added or edited. After adding, the current row is the one that was
    // current before AddNew (at the end it stays at the end).
    void Update();
    void CancelUpdate();
    // Deletes the current row; the next MoveNext goes to the row after it.
    void Delete();
    void Close();
    // Not closed, and its database not closed either.
    bool IsOpen() const;
    EditModeType EditMode() const { return editMode_; }

    int FieldCount() const;
    Field Fields(std::string_view name);
    Field Fields(int index);

private:
    friend class Database;
    friend class Field;
    friend struct Connection;
    struct Column {
        std::string Name;      // as the query names it
        std::string Table;     // the table it comes from, or "" for an expression
        std::string Origin;    // its name in that table
        Affinity Kind = Affinity::None;  // of its declared type
        int TableIndex = -1;
        bool IsKey = false;  // its table's INTEGER PRIMARY KEY, which is never written
    };
    struct SourceTable {
        std::string Name;
        std::string KeyName;  // its INTEGER PRIMARY KEY column, or ""
        int KeyColumn = -1;   // that column's position in the query, or -1
        bool KeepsWhatIsWritten = false;  // no trigger and no computed column changes a stored row
        bool ConstantDefaults = false;    // it has an identity column and its defaults are literals
        // The statements on one row of it, made once with the shape: rows are added, read back and
        // deleted one at a time.
        std::string SelectRow;
        std::string InsertRow;
        std::string DeleteRow;
    };
    struct Row {
        std::vector<Value> Values;
        std::vector<long long> RowIds;  // per source table; kNoRowId when not known
    };
    static constexpr long long kNoRowId = INT64_MIN;
    // What a query's text and the schema decide: its columns, tables and the names asked of it.
    struct Shape;
    // A recordset's working storage, handed on to the next recordset of the same query when it
    // closes: a saver opens a recordset for every row it stores, and the row, the lists of Update
    // and the rows' list then allocate nothing.
    struct Storage {
        std::vector<Row> Rows;   // empty, with its capacity
        std::vector<Row> Spare;  // rows whose storage the next rows take
        Row Buffer;
        std::vector<bool> Dirty;
        std::vector<bool> TableChanged;
        std::vector<bool> Touched;
        std::vector<bool> Written;
        std::vector<const Value*> Params;
    };
    // Only Database opens a recordset (through make_shared, which needs a public constructor).
    struct OpenKey {
        explicit OpenKey() = default;
    };

public:
    Recordset(OpenKey, std::shared_ptr<Connection> connection, const SqlQuery& query);

private:
    static std::shared_ptr<Shape> FindShape(Connection& connection, sqlite3_stmt* stmt);
    void CheckOpen() const;
    void CheckCurrent() const;
    int FindField(std::string_view name) const;
    int SearchField(std::string_view name) const;
    const Value& Read(int index) const;
    void Write(int index, Value value);
    void EndPendingEdit();
    bool RefreshFromTable(Row& row, int table);
    // Gives an empty row the storage of a spare one, when there is one.
    void TakeSpareRow(Row& row);
    // Trades this recordset's storage for the one kept: taking it at the opening, giving it back
    // (its rows kept as spares) at the closing.
    void TradeStorage(Storage& kept);
    void GiveBackStorage();
    // The UPDATE of the table's columns written (marked among all columns), made once per shape.
    const std::string& UpdateText(int table, const std::vector<bool>& written);
    int SingleTable() const;

    std::shared_ptr<Connection> connection_;
    std::shared_ptr<Shape> shape_;  // shared by the recordsets of one text
    std::vector<Row> rows_;
    std::vector<Row> spare_;
    int position_ = 0;
    bool currentDeleted_ = false;
    bool open_ = true;
    EditModeType editMode_ = dbEditNone;
    Row buffer_;  // holds the row being added or edited; its storage stays for the next one
    std::vector<bool> dirty_;         // per column: written since AddNew or Edit
    std::vector<bool> tableChanged_;  // per table: a written value differs from the one held
    // Update's working lists, kept so that storing row after row allocates none.
    std::vector<bool> touched_;
    std::vector<bool> written_;
    std::vector<const Value*> params_;
    int addTable_ = -1;
};

// A database file. The program's files are SQLite databases whatever their extension.
class Database {
public:
    // Opens an existing file for reading and writing, or for reading only.
    static std::shared_ptr<Database> Open(const std::string& path, bool readOnly = false);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    std::shared_ptr<Recordset> OpenRecordset(const SqlQuery& query);

    // The tables, in the order of their creation, without the engine's own.
    int TableCount() const;
    std::string TableName(int index) const;
    void DeleteTable(const std::string& name);

    // Transactions: every change between BeginTrans and CommitTrans is stored, or none after
    // Rollback. They nest: an inner transaction commits into the outer one and rolls back only its
    // own changes. Without a transaction, each change is stored on its own. Recordsets opened in a
    // rolled-back transaction may still show its rows; open them again.
    void BeginTrans();
    void CommitTrans();
    void Rollback();
    int TransactionDepth() const;

    // Closes the file; its recordsets can no longer be used. An open transaction is rolled back.
    void Close();
    bool IsOpen() const;
    const std::string& Path() const { return path_; }

private:
    Database(std::shared_ptr<Connection> connection, std::string path);
    std::vector<std::string> Tables() const;
    std::shared_ptr<Connection> connection_;
    std::string path_;
};

// A transaction for the length of a scope: Commit stores its changes; leaving the scope without
// Commit (a failure on the way) rolls them back.
class Transaction {
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    Database& database_;
    bool open_ = true;
};

// Writes a compacted copy of a closed database into a new file, which must not exist yet.
void CompactDatabase(const std::string& source, const std::string& destination);

// A reference to a database or recordset that may be empty; using an empty one is error 91.
template <typename T>
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::shared_ptr<T> object) : object_(std::move(object)) {}
    T* operator->() const {
        if (!object_) ObjectNotSet();
        return object_.get();
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return static_cast<bool>(object_); }
    void Reset() { object_.reset(); }
    const std::shared_ptr<T>& Shared() const { return object_; }
    bool operator==(const ObjectRef& other) const { return object_ == other.object_; }

private:
    std::shared_ptr<T> object_;
};

using DatabaseRef = ObjectRef<Database>;
using RecordsetRef = ObjectRef<Recordset>;

}  // namespace store
