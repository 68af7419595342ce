#pragma once

// A connection's prepared statements: the cache that keeps them by their text, the statement taken
// from it and given back, and the engine's errors in the program's terms. For the store's own
// sources only.
#include <sqlite3.h>

#include <cmath>
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/run_time_error.h"
#include "store/recordset.h"

namespace store {

// The statements of one connection kept for their next use, by their text: each query text is
// prepared once and then reset and bound again. A statement in use is out of the cache, so a query
// that runs while another of the same text is being stepped gets a statement of its own. A kept
// statement holds no values: its bindings are cleared when it comes back.
class StatementCache {
public:
    StatementCache() = default;
    ~StatementCache() { Clear(); }
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // A kept statement of the text, or nullptr; its text moves into key.
    sqlite3_stmt* Take(std::string_view sql, std::string& key);

    // Keeps a statement, reset and without values; the least recently used goes when too many are
    // kept (texts with numbers in them would otherwise pile up).
    void Give(std::string sql, sqlite3_stmt* stmt);

    void Clear();

private:
    static constexpr std::size_t kMaxKept = 256;
    struct Entry {
        std::string Sql;
        sqlite3_stmt* Stmt;
    };
    using Index = std::unordered_multimap<std::string_view, std::list<Entry>::iterator>;
    std::list<Entry> kept_;  // most recently kept first
    Index index_;
    // Taken out, for the statements in use to come back into.
    std::list<Entry> spare_;
    std::vector<Index::node_type> spareNodes_;
};

struct Connection {
    sqlite3* Handle = nullptr;
    bool ReadOnly = false;
    int Transactions = 0;  // nesting depth of BeginTrans
    StatementCache Statements;
    // The shapes of the recordsets opened, by their query text, while the schema stays at the
    // version they were found in.
    std::unordered_map<std::string, std::shared_ptr<Recordset::Shape>> Shapes;
    long long ShapesSchema = -1;

    ~Connection() { CloseHandle(); }
    void CloseHandle() {
        // Every statement must be finalised before the engine lets the file go.
        Statements.Clear();
        Shapes.clear();
        if (Handle) sqlite3_close_v2(Handle);
        Handle = nullptr;
    }
};

// The engine would keep NaN as Null and infinities as numbers no field can be read back into.
[[noreturn]] void NotFinite(const std::string& what);

// Turns an SQLite failure into the program's run-time error.
[[noreturn]] void ThrowDatabaseError(sqlite3* db, int rc);

// A prepared statement of a connection, taken from its cache or prepared, and given back to the
// cache when it goes out of use.
class Statement {
public:
    Statement(Connection& connection, std::string_view sql)
        : connection_(connection), db_(connection.Handle) {
        stmt_ = connection_.Statements.Take(sql, sql_);
        if (stmt_) return;
        sql_.assign(sql);
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v2(db_, sql_.c_str(), static_cast<int>(sql_.size()), &stmt_, &tail);
        if (rc != SQLITE_OK) ThrowDatabaseError(db_, rc);
        if (!stmt_) throw RunTimeError(errSyntax, "The query is empty.");
        if (tail) {
            while (*tail == ' ' || *tail == '\t' || *tail == '\r' || *tail == '\n' || *tail == ';') ++tail;
            if (*tail) {
                sqlite3_finalize(stmt_);
                stmt_ = nullptr;
                throw RunTimeError(errExtraText, "Characters found after end of SQL statement.");
            }
        }
    }
    ~Statement() {
        // A connection closed meanwhile finalised its cache; this one goes on its own.
        if (connection_.Handle == db_ && db_)
            connection_.Statements.Give(std::move(sql_), stmt_);
        else
            sqlite3_finalize(stmt_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* Get() const { return stmt_; }

    // Texts are bound where they are, not copied: the values must stay as they are until the
    // statement has done its steps (a statement kept for later holds no values), so a list made
    // for the call alone is refused at compile time.
    void Bind(const std::vector<Value>& params) {
        CheckCount(params.size());
        for (std::size_t i = 0; i < params.size(); ++i) BindOne(static_cast<int>(i) + 1, params[i]);
    }
    void Bind(const std::vector<Value>&& params) = delete;
    void Bind(const std::vector<const Value*>& params) {
        CheckCount(params.size());
        for (std::size_t i = 0; i < params.size(); ++i) BindOne(static_cast<int>(i) + 1, *params[i]);
    }
    void Bind(const std::vector<const Value*>&& params) = delete;
    // One whole number, which the engine copies.
    void BindInteger(long long value) {
        CheckCount(1);
        if (const int rc = sqlite3_bind_int64(stmt_, 1, value); rc != SQLITE_OK) ThrowDatabaseError(db_, rc);
    }

    // Steps once; true while a row is there.
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        ThrowDatabaseError(db_, rc);
    }

    // The column's value into a held one, whose text keeps its storage: rows are read back after
    // every store.
    void ColumnInto(int i, Value& into) const {
        if (const int type = sqlite3_column_type(stmt_, i); type == SQLITE_TEXT || type == SQLITE_BLOB) {
            const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt_, i));
            into.AssignText(
                std::string_view(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i))));
        } else {
            into = Column(i);
        }
    }

    Value Column(int i) const {
        switch (sqlite3_column_type(stmt_, i)) {
            case SQLITE_INTEGER:
                return Value(static_cast<long long>(sqlite3_column_int64(stmt_, i)));
            case SQLITE_FLOAT:
                return Value(sqlite3_column_double(stmt_, i));
            case SQLITE_NULL:
                return Value();
            default: {
                const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt_, i));
                return Value(std::string(text ? text : "", sqlite3_column_bytes(stmt_, i)));
            }
        }
    }

private:
    void CheckCount(std::size_t given) const {
        const int expected = sqlite3_bind_parameter_count(stmt_);
        if (expected != static_cast<int>(given)) {
            throw RunTimeError(errUnknownColumn, "The query expects " + std::to_string(expected) +
                                                     " values and was given " + std::to_string(given) + ".");
        }
    }

    void BindOne(int position, const Value& v) {
        int rc = SQLITE_OK;
        switch (v.GetType()) {
            case Value::Type::Null:
                rc = sqlite3_bind_null(stmt_, position);
                break;
            case Value::Type::Integer:
                rc = sqlite3_bind_int64(stmt_, position, v.AsInt64());
                break;
            case Value::Type::Real:
                if (!std::isfinite(v.AsDouble())) NotFinite("value " + std::to_string(position));
                rc = sqlite3_bind_double(stmt_, position, v.AsDouble());
                break;
            case Value::Type::Text: {
                const std::string_view text = v.TextView();
                rc = sqlite3_bind_text(stmt_, position, text.data(), static_cast<int>(text.size()),
                                       SQLITE_STATIC);
                break;
            }
        }
        if (rc != SQLITE_OK) ThrowDatabaseError(db_, rc);
    }

    Connection& connection_;
    sqlite3* db_;
    std::string sql_;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace store
