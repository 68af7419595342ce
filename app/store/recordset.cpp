#include "store/recordset.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <list>
#include <unordered_map>

#include "platform/text.h"
#include "store/statement_cache.h"

namespace store {

struct Recordset::Shape {
    std::vector<Column> Columns;
    std::vector<SourceTable> Tables;
    // Names asked for, as asked: found by hash, since a row is written and read field by field.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> Fields;
    std::vector<std::vector<std::vector<int>>> Refresh;  // per table: its columns -> ours
    // The UPDATE texts made, by the columns they write (the same fields are written row after row).
    std::vector<std::pair<std::vector<bool>, std::string>> Updates;
    // A new row as the engine makes it, for a table whose defaults are constant: every row added
    // after the first is the same but for the columns holding its identity.
    std::vector<Value> NewRow;
    std::vector<int> IdentityColumns;
    // What the last recordset of this shape to close left for the next one.
    Storage Kept;
};

namespace {

[[noreturn]] void ObjectClosed() {
    throw RunTimeError(errObjectClosed);
}

std::string QuoteName(std::string_view name) {
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// How a statement names a row's identity: by the table's INTEGER PRIMARY KEY where it has one, since
// a column of its own called "rowID" would hide the engine's rowid.
std::string RowKey(const std::string& keyName) {
    return keyName.empty() ? "rowid" : QuoteName(keyName);
}

template <typename Params>
void ExecWith(Connection& connection, std::string_view sql, const Params& params) {
    Statement statement(connection, sql);
    statement.Bind(params);
    while (statement.Step()) {
    }
}

void Exec(Connection& connection, std::string_view sql, const std::vector<Value>& params = {}) {
    ExecWith(connection, sql, params);
}

// A statement on one row, named by its identity.
void ExecOnRow(Connection& connection, std::string_view sql, long long rowId) {
    Statement statement(connection, sql);
    statement.BindInteger(rowId);
    while (statement.Step()) {
    }
}

// Whether a column default, as the schema gives it, is a literal value: a number, a text or blob
// literal, NULL, TRUE or FALSE (the engine hands expressions over without their brackets).
bool IsLiteral(const std::string& text) {
    if (text.empty()) return false;
    if (EqualNoCase(text, "NULL") || EqualNoCase(text, "TRUE") || EqualNoCase(text, "FALSE")) return true;
    std::size_t first = 0;
    if ((text[0] == 'x' || text[0] == 'X') && text.size() >= 3 && text[1] == '\'') first = 1;
    if (text[first] == '\'') {
        if (text.size() < first + 2 || text.back() != '\'') return false;
        for (std::size_t i = first + 1; i + 1 < text.size(); ++i) {
            if (text[i] != '\'') continue;
            if (i + 2 >= text.size() || text[i + 1] != '\'') return false;  // a quote ends the literal early
            ++i;
        }
        return true;
    }
    const char* begin = text.c_str();
    char* end = nullptr;
    std::strtod(begin, &end);
    return end == begin + text.size();
}

// What the schema says of a table that a recordset on it needs to know.
struct TableFacts {
    // Its INTEGER PRIMARY KEY column, or "" when it has none (or a key of another type or of several
    // columns).
    std::string KeyName;
    // It keeps what is written to it as it is given, but for the conversions of its columns'
    // affinities: no trigger acts on it and none of its columns is computed.
    bool KeepsWhatIsWritten = false;
    // Every column default is a literal, so every row added is the same but for its identity.
    bool LiteralDefaults = true;
};

TableFacts ReadTableFacts(Connection& connection, const std::string& table) {
    TableFacts facts;
    const std::vector<Value> params{Value(table)};
    Statement columns(connection, "SELECT name, type, pk, dflt_value, hidden FROM pragma_table_xinfo(?)");
    columns.Bind(params);
    int keys = 0;
    bool computed = false;
    std::string keyType;
    while (columns.Step()) {
        if (columns.Column(2).AsLong() > 0) {
            ++keys;
            facts.KeyName = columns.Column(0).AsText();
            keyType = columns.Column(1).AsText();
        }
        const Value byDefault = columns.Column(3);
        if (!byDefault.IsNull() && !IsLiteral(TrimBlanks(byDefault.AsText()))) facts.LiteralDefaults = false;
        if (columns.Column(4).AsLong() != 0) computed = true;
    }
    if (keys != 1 || !EqualNoCase(keyType, "INTEGER")) facts.KeyName.clear();
    Statement triggers(connection,
                       "SELECT count(*) FROM (SELECT type, tbl_name FROM sqlite_schema UNION ALL "
                       "SELECT type, tbl_name FROM sqlite_temp_schema) WHERE type = 'trigger' AND "
                       "tbl_name = ? COLLATE NOCASE");
    triggers.Bind(params);
    facts.KeepsWhatIsWritten = !computed && triggers.Step() && triggers.Column(0).AsLong() == 0;
    return facts;
}

// Whether a value written to a column of the affinity reads back as the same value, so that the
// row need not be read again after it is stored.
bool ReadsBackAsWritten(const Value& value, Affinity affinity) {
    switch (value.GetType()) {
        case Value::Type::Null:
            return true;
        case Value::Type::Integer:
            return affinity != Affinity::Text && affinity != Affinity::Real;
        case Value::Type::Real:
            // A negative zero is stored as a whole number and comes back without its sign.
            if (value.AsDouble() == 0 && std::signbit(value.AsDouble())) return false;
            return affinity == Affinity::Real || affinity == Affinity::None;
        case Value::Type::Text:
            return affinity == Affinity::Text || affinity == Affinity::None;
    }
    return false;
}

// Shapes kept per connection at most: texts with values written into them would pile up.
constexpr std::size_t kMaxShapes = 512;

// The version of the schema, which every change of it by any connection moves.
long long SchemaVersion(Connection& connection) {
    Statement version(connection, "PRAGMA schema_version");
    return version.Step() ? version.Column(0).AsInt64() : 0;
}

// The affinity SQLite gives a declared column type.
Affinity AffinityOf(const char* declared) {
    if (!declared) return Affinity::None;
    std::string type;
    for (const char* p = declared; *p; ++p)
        type += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    if (type.find("INT") != std::string::npos) return Affinity::Integer;
    if (type.find("CHAR") != std::string::npos || type.find("CLOB") != std::string::npos ||
        type.find("TEXT") != std::string::npos)
        return Affinity::Text;
    if (type.empty() || type.find("BLOB") != std::string::npos) return Affinity::None;
    if (type.find("REAL") != std::string::npos || type.find("FLOA") != std::string::npos ||
        type.find("DOUB") != std::string::npos)
        return Affinity::Real;
    return Affinity::Numeric;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int CollateNoCase(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return CompareNoCase(std::string_view(static_cast<const char*>(a), lengthA),
                         std::string_view(static_cast<const char*>(b), lengthB));
}

std::shared_ptr<Connection> Connect(const std::string& path, bool readOnly) {
    if (!FileExists(path)) throw RunTimeError(errDatabaseFileNotFound, "Could not find file '" + path + "'.");
    auto connection = std::make_shared<Connection>();
    connection->ReadOnly = readOnly;
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    const int rc = sqlite3_open_v2(path.c_str(), &connection->Handle, flags, nullptr);
    if (rc != SQLITE_OK) ThrowDatabaseError(connection->Handle, rc);
    sqlite3* db = connection->Handle;
    // Our comparison replaces the built-in NOCASE (they agree), so queries and the program sort alike.
    sqlite3_create_collation(db, "NOCASE", SQLITE_UTF8, nullptr, CollateNoCase);
    // Text literals only in single quotes: a double-quoted word is always a name.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    // The feed-update window's second connection may briefly hold the write lock.
    sqlite3_busy_timeout(db, 2000);
    // No temporary files outside the data folder.
    Exec(*connection, "PRAGMA temp_store = MEMORY");
    // The working database is made anew at every start, so it need not outlive a power cut: each
    // stored row is still written whole, but without waiting for the disk.
    if (!readOnly) Exec(*connection, "PRAGMA synchronous = OFF");
    // Reading the schema tells a database from any other file.
    Exec(*connection, "SELECT count(*) FROM sqlite_schema");
    return connection;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Field

Value Field::Get() const {
    return recordset_->Read(index_);
}

const Value& Field::Held() const {
    return recordset_->Read(index_);
}

std::string Field::Name() const {
    return recordset_->shape_->Columns[index_].Name;
}

Field& Field::operator=(const Value& value) {
    recordset_->Write(index_, value);
    return *this;
}

Field& Field::operator=(Value&& value) {
    recordset_->Write(index_, std::move(value));
    return *this;
}

// ---------------------------------------------------------------------------------------------
// Recordset

std::shared_ptr<Recordset::Shape> Recordset::FindShape(Connection& connection, sqlite3_stmt* stmt) {
    auto shape = std::make_shared<Shape>();
    std::vector<Column>& columns = shape->Columns;
    std::vector<SourceTable>& tables = shape->Tables;
    const int count = sqlite3_column_count(stmt);
    for (int i = 0; i < count; ++i) {
        Column column;
        column.Name = sqlite3_column_name(stmt, i);
        const char* table = sqlite3_column_table_name(stmt, i);
        const char* origin = sqlite3_column_origin_name(stmt, i);
        if (table && origin) {
            column.Table = table;
            column.Origin = origin;
            column.Kind = AffinityOf(sqlite3_column_decltype(stmt, i));
            auto found = std::find_if(tables.begin(), tables.end(), [&](const SourceTable& t) {
                return EqualNoCase(t.Name, column.Table);
            });
            if (found == tables.end()) {
                tables.push_back(SourceTable{column.Table, "", -1, false, false, "", "", ""});
                found = tables.end() - 1;
            }
            column.TableIndex = static_cast<int>(found - tables.begin());
        }
        columns.push_back(column);
    }

    // Each table's INTEGER PRIMARY KEY is the row's identity; find it among the query's columns.
    for (auto& table : tables) {
        const TableFacts facts = ReadTableFacts(connection, table.Name);
        table.KeyName = facts.KeyName;
        table.KeepsWhatIsWritten = facts.KeepsWhatIsWritten;
        table.ConstantDefaults = !table.KeyName.empty() && facts.LiteralDefaults;
        const std::string name = QuoteName(table.Name);
        const std::string where = " WHERE " + RowKey(table.KeyName) + " = ?";
        table.SelectRow = "SELECT * FROM " + name + where;
        table.InsertRow = "INSERT INTO " + name + " DEFAULT VALUES";
        table.DeleteRow = "DELETE FROM " + name + where;
    }
    for (int i = 0; i < count; ++i) {
        Column& column = columns[i];
        if (column.TableIndex < 0) continue;
        SourceTable& table = tables[column.TableIndex];
        column.IsKey = !table.KeyName.empty() && EqualNoCase(column.Origin, table.KeyName);
        if (table.KeyColumn < 0 && column.IsKey) table.KeyColumn = i;
    }
    return shape;
}

Recordset::Recordset(OpenKey, std::shared_ptr<Connection> connection, const SqlQuery& query)
    : connection_(std::move(connection)) {
    Statement statement(*connection_, query.Text);
    sqlite3_stmt* stmt = statement.Get();
    if (sqlite3_column_count(stmt) == 0 || !sqlite3_stmt_readonly(stmt)) {
        throw RunTimeError(errNotASelectQuery, "Only a query that reads rows can be opened as a recordset.");
    }
    statement.Bind(query.Params);
    // The columns are read after the first step: a kept statement whose tables changed since it was
    // prepared is prepared again by that step, and only then names the columns as they are now.
    bool more = statement.Step();
    const long long schema = SchemaVersion(*connection_);
    if (schema != connection_->ShapesSchema || connection_->Shapes.size() > kMaxShapes) {
        connection_->Shapes.clear();
        connection_->ShapesSchema = schema;
    }
    std::shared_ptr<Shape>& shape = connection_->Shapes[query.Text];
    if (!shape) shape = FindShape(*connection_, stmt);
    shape_ = shape;
    TradeStorage(shape_->Kept);
    const int count = static_cast<int>(shape_->Columns.size());

    for (; more; more = statement.Step()) {
        Row row;
        TakeSpareRow(row);
        row.Values.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) statement.ColumnInto(i, row.Values[static_cast<std::size_t>(i)]);
        row.RowIds.assign(shape_->Tables.size(), kNoRowId);
        for (std::size_t t = 0; t < shape_->Tables.size(); ++t) {
            const int key = shape_->Tables[t].KeyColumn;
            if (key >= 0 && row.Values[key].GetType() == Value::Type::Integer) {
                row.RowIds[t] = row.Values[key].AsInt64();
            }
        }
        rows_.push_back(std::move(row));
    }
}

Recordset::~Recordset() {
    if (!open_) return;
    try {
        EndPendingEdit();
        GiveBackStorage();
    } catch (const std::exception&) {
        // A destructor may not throw: an edit that cannot be ended here is dropped with the recordset.
    }
}

void Recordset::TakeSpareRow(Row& row) {
    if (row.Values.capacity() != 0 || spare_.empty()) return;
    row = std::move(spare_.back());
    spare_.pop_back();
}

void Recordset::TradeStorage(Storage& kept) {
    rows_.swap(kept.Rows);
    spare_.swap(kept.Spare);
    std::swap(buffer_, kept.Buffer);
    dirty_.swap(kept.Dirty);
    tableChanged_.swap(kept.TableChanged);
    touched_.swap(kept.Touched);
    written_.swap(kept.Written);
    params_.swap(kept.Params);
}

void Recordset::GiveBackStorage() {
    // A few rows are enough for the savers, which store one row or a short list at a time; a long
    // list read once keeps its storage no longer than its recordset.
    constexpr std::size_t kSpareRows = 16;
    constexpr std::size_t kKeptListCapacity = 64;
    for (Row& row : rows_) {
        if (spare_.size() >= kSpareRows) break;
        if (row.Values.capacity() != 0) spare_.push_back(std::move(row));
    }
    rows_.clear();
    if (rows_.capacity() > kKeptListCapacity) std::vector<Row>().swap(rows_);
    TradeStorage(shape_->Kept);
}

void Recordset::CheckOpen() const {
    if (!IsOpen()) ObjectClosed();
}

bool Recordset::IsOpen() const {
    return open_ && connection_->Handle;
}

void Recordset::CheckCurrent() const {
    if (currentDeleted_) throw RunTimeError(errRecordDeleted, "Record is deleted.");
    if (position_ < 0 || position_ >= static_cast<int>(rows_.size()))
        throw RunTimeError(errNoCurrentRecord, "No current record.");
}

bool Recordset::Eof() const {
    CheckOpen();
    return position_ >= static_cast<int>(rows_.size());
}

bool Recordset::Bof() const {
    CheckOpen();
    return position_ < 0 || rows_.empty();
}

int Recordset::RecordCount() const {
    CheckOpen();
    return static_cast<int>(rows_.size());
}

void Recordset::MoveFirst() {
    CheckOpen();
    EndPendingEdit();
    currentDeleted_ = false;
    position_ = 0;
}

void Recordset::MoveLast() {
    CheckOpen();
    EndPendingEdit();
    currentDeleted_ = false;
    position_ = rows_.empty() ? 0 : static_cast<int>(rows_.size()) - 1;
}

void Recordset::MoveNext() {
    CheckOpen();
    EndPendingEdit();
    if (currentDeleted_) {  // the row after the deleted one already stands at its place
        currentDeleted_ = false;
        return;
    }
    if (Eof()) throw RunTimeError(errNoCurrentRecord, "No current record.");
    ++position_;
}

void Recordset::MovePrevious() {
    CheckOpen();
    EndPendingEdit();
    if (currentDeleted_)
        currentDeleted_ = false;
    else if (position_ < 0)
        throw RunTimeError(errNoCurrentRecord, "No current record.");
    --position_;
}

int Recordset::SingleTable() const {
    if (shape_->Tables.size() != 1) {
        throw RunTimeError(errReadOnly,
                           "Cannot update. Rows can be added or deleted only in a query of one table.");
    }
    return 0;
}

bool Recordset::RefreshFromTable(Row& row, int table) {
    Statement statement(*connection_, shape_->Tables[static_cast<std::size_t>(table)].SelectRow);
    statement.BindInteger(row.RowIds[table]);
    if (!statement.Step()) return false;
    const int count = sqlite3_column_count(statement.Get());
    // Which of our columns each of the table's columns fills, found once per table: rows are
    // refreshed after every store.
    if (shape_->Refresh.size() != shape_->Tables.size()) shape_->Refresh.resize(shape_->Tables.size());
    std::vector<std::vector<int>>& fills = shape_->Refresh[static_cast<std::size_t>(table)];
    if (fills.size() != static_cast<std::size_t>(count)) {
        fills.assign(static_cast<std::size_t>(count), {});
        for (int j = 0; j < count; ++j) {
            const std::string name = sqlite3_column_name(statement.Get(), j);
            for (std::size_t i = 0; i < shape_->Columns.size(); ++i)
                if (shape_->Columns[i].TableIndex == table && EqualNoCase(shape_->Columns[i].Origin, name))
                    fills[static_cast<std::size_t>(j)].push_back(static_cast<int>(i));
        }
    }
    for (int j = 0; j < count; ++j)
        for (const int i : fills[static_cast<std::size_t>(j)]) statement.ColumnInto(j, row.Values[static_cast<std::size_t>(i)]);
    return true;
}

void Recordset::AddNew() {
    CheckOpen();
    EndPendingEdit();
    const int table = SingleTable();
    sqlite3* db = connection_->Handle;
    Exec(*connection_, shape_->Tables[static_cast<std::size_t>(table)].InsertRow);
    TakeSpareRow(buffer_);
    // Every value of the storage taken over is replaced: no value of an earlier row stays.
    buffer_.Values.assign(shape_->Columns.size(), Value());
    buffer_.RowIds.assign(shape_->Tables.size(), kNoRowId);
    buffer_.RowIds[table] = sqlite3_last_insert_rowid(db);
    dirty_.assign(shape_->Columns.size(), false);
    tableChanged_.assign(shape_->Tables.size(), false);
    editMode_ = dbEditAdd;
    addTable_ = table;
    const SourceTable& source = shape_->Tables[static_cast<std::size_t>(table)];
    const bool sameEveryTime = source.KeepsWhatIsWritten && source.ConstantDefaults;
    if (sameEveryTime && !shape_->NewRow.empty()) {
        buffer_.Values = shape_->NewRow;
        for (const int i : shape_->IdentityColumns) buffer_.Values[static_cast<std::size_t>(i)] = Value(buffer_.RowIds[table]);
        return;
    }
    if (!RefreshFromTable(buffer_, table) || !sameEveryTime) return;
    shape_->NewRow = buffer_.Values;
    shape_->IdentityColumns.clear();
    for (std::size_t i = 0; i < shape_->Columns.size(); ++i) {
        const Column& column = shape_->Columns[i];
        if (column.TableIndex != table) continue;
        if (EqualNoCase(column.Origin, source.KeyName) || EqualNoCase(column.Origin, "rowid") ||
            EqualNoCase(column.Origin, "oid") || EqualNoCase(column.Origin, "_rowid_"))
            shape_->IdentityColumns.push_back(static_cast<int>(i));
    }
}

void Recordset::Edit() {
    CheckOpen();
    EndPendingEdit();
    CheckCurrent();
    TakeSpareRow(buffer_);
    buffer_ = rows_[position_];
    dirty_.assign(shape_->Columns.size(), false);
    tableChanged_.assign(shape_->Tables.size(), false);
    editMode_ = dbEditInProgress;
}

void Recordset::Update() {
    CheckOpen();
    if (editMode_ == dbEditNone) throw RunTimeError(errUpdateWithoutEdit);
    sqlite3* db = connection_->Handle;
    const std::size_t tables = shape_->Tables.size();
    touched_.assign(tables, false);
    params_.reserve(shape_->Columns.size() + 1);
    for (std::size_t t = 0; t < tables; ++t) {
        written_.assign(shape_->Columns.size(), false);
        params_.clear();
        for (std::size_t i = 0; i < shape_->Columns.size(); ++i) {
            if (!dirty_[i] || shape_->Columns[i].TableIndex != static_cast<int>(t)) continue;
            written_[i] = true;
            params_.push_back(&buffer_.Values[i]);
        }
        if (params_.empty()) continue;
        if (buffer_.RowIds[t] == kNoRowId) {
            throw RunTimeError(errReadOnly, "Cannot update. The query does not hold the ID of table '" +
                                                shape_->Tables[t].Name + "'.");
        }
        touched_[t] = true;
        // Values written as they were need no write; the row is read back all the same, which
        // also tells whether it is still there.
        if (!tableChanged_[t]) {
            if (!RefreshFromTable(buffer_, static_cast<int>(t)))
                throw RunTimeError(errRecordDeleted, "Record is deleted.");
            touched_[t] = false;
            continue;
        }
        const Value rowId(buffer_.RowIds[t]);
        params_.push_back(&rowId);
        ExecWith(*connection_, UpdateText(static_cast<int>(t), written_), params_);
        if (sqlite3_changes(db) == 0) throw RunTimeError(errRecordDeleted, "Record is deleted.");
        // The row is read back only where the engine may have changed what was written.
        if (shape_->Tables[t].KeepsWhatIsWritten) {
            bool asWritten = true;
            for (std::size_t i = 0; i < shape_->Columns.size() && asWritten; ++i)
                asWritten = !written_[i] || ReadsBackAsWritten(buffer_.Values[i], shape_->Columns[i].Kind);
            if (asWritten) touched_[t] = false;
        }
    }
    for (std::size_t t = 0; t < tables; ++t) {
        if (touched_[t]) RefreshFromTable(buffer_, static_cast<int>(t));
    }
    if (editMode_ == dbEditAdd) {
        const bool atEnd = position_ >= static_cast<int>(rows_.size());
        rows_.push_back(std::move(buffer_));
        if (atEnd) position_ = static_cast<int>(rows_.size());
    } else {
        std::swap(rows_[position_], buffer_);  // the old row's storage serves the next edit
    }
    editMode_ = dbEditNone;
    addTable_ = -1;
}

const std::string& Recordset::UpdateText(int table, const std::vector<bool>& written) {
    std::vector<std::pair<std::vector<bool>, std::string>>& made = shape_->Updates;
    for (const auto& [columns, text] : made)
        if (columns == written) return text;
    std::string assignments;
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (!written[i]) continue;
        if (!assignments.empty()) assignments += ", ";
        assignments += QuoteName(shape_->Columns[i].Origin) + " = ?";
    }
    // A recordset whose rows are written field by field in changing sets keeps only the latest few.
    if (made.size() >= 16) made.erase(made.begin());
    made.emplace_back(written, "UPDATE " + QuoteName(shape_->Tables[static_cast<std::size_t>(table)].Name) +
                                   " SET " + assignments + " WHERE " +
                                   RowKey(shape_->Tables[static_cast<std::size_t>(table)].KeyName) + " = ?");
    return made.back().second;
}

void Recordset::EndPendingEdit() {
    if (editMode_ == dbEditAdd && connection_->Handle) {
        // The row was put in at AddNew to learn its identity; it goes again when not stored.
        const long long rowId = buffer_.RowIds[addTable_];
        editMode_ = dbEditNone;
        ExecOnRow(*connection_, shape_->Tables[static_cast<std::size_t>(addTable_)].DeleteRow, rowId);
    }
    editMode_ = dbEditNone;
    addTable_ = -1;
}

void Recordset::CancelUpdate() {
    CheckOpen();
    if (editMode_ == dbEditNone) throw RunTimeError(errUpdateWithoutEdit);
    EndPendingEdit();
}

void Recordset::Delete() {
    CheckOpen();
    EndPendingEdit();
    CheckCurrent();
    const int table = SingleTable();
    const long long rowId = rows_[position_].RowIds[table];
    if (rowId == kNoRowId) {
        throw RunTimeError(errReadOnly, "Cannot delete. The query does not hold the ID of table '" +
                                            shape_->Tables[table].Name + "'.");
    }
    sqlite3* db = connection_->Handle;
    ExecOnRow(*connection_, shape_->Tables[static_cast<std::size_t>(table)].DeleteRow, rowId);
    if (sqlite3_changes(db) == 0) throw RunTimeError(errRecordDeleted, "Record is deleted.");
    rows_.erase(rows_.begin() + position_);
    currentDeleted_ = true;
}

void Recordset::Close() {
    if (!open_) ObjectClosed();
    EndPendingEdit();
    GiveBackStorage();
    open_ = false;
}

int Recordset::FieldCount() const {
    CheckOpen();
    return static_cast<int>(shape_->Columns.size());
}

int Recordset::FindField(std::string_view name) const {
    CheckOpen();
    // The columns never change, and a row is read and written field by field by the same names.
    if (const auto known = shape_->Fields.find(name); known != shape_->Fields.end()) return known->second;
    const int found = SearchField(name);
    shape_->Fields.emplace(std::string(name), found);
    return found;
}

int Recordset::SearchField(std::string_view name) const {
    const std::size_t dot = name.find('.');
    if (dot != std::string_view::npos) {
        const std::string_view table = name.substr(0, dot);
        const std::string_view column = name.substr(dot + 1);
        for (std::size_t i = 0; i < shape_->Columns.size(); ++i) {
            const Column& c = shape_->Columns[i];
            if (c.TableIndex >= 0 && EqualNoCase(c.Table, table) &&
                (EqualNoCase(c.Origin, column) || EqualNoCase(c.Name, column)))
                return static_cast<int>(i);
        }
    }
    int found = -1;
    for (std::size_t i = 0; i < shape_->Columns.size(); ++i) {
        if (!EqualNoCase(shape_->Columns[i].Name, name)) continue;
        if (found >= 0) {
            throw RunTimeError(errItemNotFound, "More than one field of the records read is named '" +
                                                    std::string(name) + "'; name it as table.field.");
        }
        found = static_cast<int>(i);
    }
    if (found < 0)
        throw RunTimeError(errItemNotFound, "The records read have no field '" + std::string(name) + "'.");
    return found;
}

Field Recordset::Fields(std::string_view name) {
    return Field(*this, FindField(name));
}

Field Recordset::Fields(int index) {
    CheckOpen();
    if (index < 0 || index >= static_cast<int>(shape_->Columns.size()))
        throw RunTimeError(errItemNotFound, "The records read have no field " + std::to_string(index) + ".");
    return Field(*this, index);
}

const Value& Recordset::Read(int index) const {
    CheckOpen();
    if (editMode_ != dbEditNone) return buffer_.Values[index];
    CheckCurrent();
    return rows_[position_].Values[index];
}

void Recordset::Write(int index, Value value) {
    CheckOpen();
    if (editMode_ == dbEditNone) throw RunTimeError(errUpdateWithoutEdit);
    const Column& column = shape_->Columns[index];
    if (column.TableIndex < 0 || column.IsKey || (editMode_ == dbEditAdd && column.TableIndex != addTable_)) {
        throw RunTimeError(errFieldNotUpdatable, "Field cannot be updated: '" + column.Name + "'.");
    }
    if (value.GetType() == Value::Type::Text &&
        (column.Kind == Affinity::Integer || column.Kind == Affinity::Real || column.Kind == Affinity::Numeric)) {
        try {
            value.AsDouble();
        } catch (const RunTimeError&) {
            throw RunTimeError(errConversion,
                               "Data type conversion error: '" + column.Name + "' holds numbers.");
        }
    }
    if (value.GetType() == Value::Type::Real && !std::isfinite(value.AsDouble()))
        NotFinite("'" + column.Name + "'");
    Value& held = buffer_.Values[index];
    const bool same = held == value && (value.GetType() != Value::Type::Real ||
                                        std::signbit(held.AsDouble()) == std::signbit(value.AsDouble()));
    if (!same) {
        held = std::move(value);
        tableChanged_[static_cast<std::size_t>(column.TableIndex)] = true;
    }
    dirty_[index] = true;
}

// ---------------------------------------------------------------------------------------------
// Database

Database::Database(std::shared_ptr<Connection> connection, std::string path)
    : connection_(std::move(connection)), path_(std::move(path)) {}

Database::~Database() = default;

std::shared_ptr<Database> Database::Open(const std::string& path, bool readOnly) {
    return std::shared_ptr<Database>(new Database(Connect(path, readOnly), path));
}

bool Database::IsOpen() const {
    return connection_->Handle != nullptr;
}

std::shared_ptr<Recordset> Database::OpenRecordset(const SqlQuery& query) {
    if (!IsOpen()) ObjectClosed();
    return std::make_shared<Recordset>(Recordset::OpenKey(), connection_, query);
}

std::vector<std::string> Database::Tables() const {
    if (!IsOpen()) ObjectClosed();
    Statement statement(*connection_,
                        "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                        "ESCAPE '\\' ORDER BY rowid");
    std::vector<std::string> names;
    while (statement.Step()) names.push_back(statement.Column(0).AsText());
    return names;
}

int Database::TableCount() const {
    return static_cast<int>(Tables().size());
}

std::string Database::TableName(int index) const {
    const std::vector<std::string> names = Tables();
    if (index < 0 || index >= static_cast<int>(names.size()))
        throw RunTimeError(errItemNotFound, "The database has no table " + std::to_string(index) + ".");
    return names[index];
}

void Database::DeleteTable(const std::string& name) {
    const std::vector<std::string> names = Tables();
    if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return EqualNoCase(n, name); }))
        throw RunTimeError(errItemNotFound, "The database has no table '" + name + "'.");
    Exec(*connection_, "DROP TABLE " + QuoteName(name));
}

namespace {

// A statement on the savepoint of a depth: savepoints rather than BEGIN, so that transactions nest.
// Made in place, since a saver begins and ends a transaction for every row it stores.
class SavepointStatement {
public:
    SavepointStatement(const char* verb, int depth)
        : length_(std::snprintf(text_, sizeof text_, "%s kestrova_%d", verb, depth)) {}
    operator std::string_view() const { return std::string_view(text_, static_cast<std::size_t>(length_)); }

private:
    char text_[48];
    int length_;
};

}  // namespace

void Database::BeginTrans() {
    if (!IsOpen()) ObjectClosed();
    Exec(*connection_, SavepointStatement("SAVEPOINT", connection_->Transactions + 1));
    ++connection_->Transactions;
}

void Database::CommitTrans() {
    if (!IsOpen()) ObjectClosed();
    if (connection_->Transactions == 0) throw RunTimeError(errNoTransaction);
    Exec(*connection_, SavepointStatement("RELEASE", connection_->Transactions));
    --connection_->Transactions;
}

void Database::Rollback() {
    if (!IsOpen()) ObjectClosed();
    if (connection_->Transactions == 0) throw RunTimeError(errNoTransaction);
    const int depth = connection_->Transactions;
    --connection_->Transactions;
    // A failed write may already have ended the engine's transaction; then nothing is left to undo.
    if (sqlite3_get_autocommit(connection_->Handle)) return;
    // The outermost savepoint is the engine's whole transaction (nothing here begins one otherwise):
    // ROLLBACK drops its changed pages, where ROLLBACK TO and RELEASE would write the old pages back
    // to the file.
    if (depth == 1) {
        Exec(*connection_, "ROLLBACK");
        return;
    }
    Exec(*connection_, SavepointStatement("ROLLBACK TO", depth));
    Exec(*connection_, SavepointStatement("RELEASE", depth));
}

int Database::TransactionDepth() const {
    return connection_->Transactions;
}

void Database::Close() {
    if (!IsOpen()) ObjectClosed();
    connection_->Transactions = 0;
    connection_->CloseHandle();  // the engine rolls back what was not committed
}

Transaction::Transaction(Database& database) : database_(database) {
    database_.BeginTrans();
}

Transaction::~Transaction() {
    if (!open_ || !database_.IsOpen()) return;
    try {
        database_.Rollback();
    } catch (const std::exception&) {
        // A destructor may not throw: what the rollback could not undo, the engine rolls back as the
        // connection closes.
    }
}

void Transaction::Commit() {
    database_.CommitTrans();
    open_ = false;
}

void CompactDatabase(const std::string& source, const std::string& destination) {
    struct stat st {};
    if (::stat(destination.c_str(), &st) == 0)
        throw RunTimeError(errDatabaseExists, "Database already exists.");
    std::shared_ptr<Connection> connection = Connect(source, true);
    try {
        Exec(*connection, "VACUUM INTO ?", {Value(destination)});
    } catch (const std::exception&) {
        // No half-written copy is left; the error goes on.
        connection->CloseHandle();
        std::remove(destination.c_str());
        throw;
    }
    connection->CloseHandle();
}

}  // namespace store
