/*
 * Keeps prepared statements for reuse by query text and turns SQLite result codes into run-time
 * errors. A statement leaves the cache through Take and comes back through Give, which puts it at
 * the front of the list, so the back holds the one unused longest. The index finds list entries by
 * views into their own texts, so an entry's text must stay unchanged while it is indexed.
 */
#include "store/statement_cache.h"

#include <iterator>

namespace store {

sqlite3_stmt* StatementCache::Take(std::string_view sql, std::string& key) {
    const auto found = index_.find(sql);
    if (found == index_.end()) return nullptr;
    // Copied out first, since extracting the node below invalidates the iterator found.
    const auto entry = found->second;
    // The index node and the entry are kept for the next Give: a statement runs for every
    // stored row, so taking and giving back allocate nothing.
    spareNodes_.push_back(index_.extract(found));
    sqlite3_stmt* stmt = entry->Stmt;
    key = std::move(entry->Sql);
    // The spare entry still holds the old handle, but the statement now belongs to the caller;
    // Give overwrites the entry before it is indexed again.
    spare_.splice(spare_.end(), kept_, entry);
    return stmt;
}

void StatementCache::Give(std::string sql, sqlite3_stmt* stmt) {
    sqlite3_reset(stmt);
    // Texts are bound in place, so the bindings must go before the caller's values do.
    sqlite3_clear_bindings(stmt);
    if (spare_.empty()) {
        kept_.push_front(Entry{std::move(sql), stmt});
    } else {
        kept_.splice(kept_.begin(), spare_, spare_.begin());
        kept_.front() = Entry{std::move(sql), stmt};
    }
    // The view is taken from the stored text, after the move, because the index key must last as
    // long as the entry; list entries do not move in memory.
    const std::string_view key(kept_.front().Sql);
    if (spareNodes_.empty()) {
        index_.emplace(key, kept_.begin());
    } else {
        auto node = std::move(spareNodes_.back());
        spareNodes_.pop_back();
        node.key() = key;
        node.mapped() = kept_.begin();
        index_.insert(std::move(node));
    }
    // With 256 kept, one more makes 257 and the oldest goes.
    if (kept_.size() > kMaxKept) {
        const auto oldest = std::prev(kept_.end());
        // Several statements of the same text can be kept at once, so the index entry is matched
        // by its list position and not by text alone. It is erased before the list entry whose
        // text it views.
        auto [first, last] = index_.equal_range(std::string_view(oldest->Sql));
        for (; first != last; ++first)
            if (first->second == oldest) {
                index_.erase(first);
                break;
            }
        sqlite3_finalize(oldest->Stmt);
        kept_.erase(oldest);
    }
}

void StatementCache::Clear() {
    index_.clear();
    spareNodes_.clear();
    // Only kept statements are finalised; the handles in spare entries went out with Take and are
    // their takers' to release.
    for (const Entry& entry : kept_) sqlite3_finalize(entry.Stmt);
    kept_.clear();
    spare_.clear();
}

[[noreturn]] void NotFinite(const std::string& what) {
    throw RunTimeError(errConversion, "Data type conversion error: " + what + " is not a finite number.");
}

namespace {

// The rest of the message after the prefix, or an empty text when it starts otherwise, which the
// caller takes as no match.
std::string AfterPrefix(const std::string& message, const std::string& prefix) {
    return message.compare(0, prefix.size(), prefix) == 0 ? message.substr(prefix.size()) : std::string();
}

}  // namespace

[[noreturn]] void ThrowDatabaseError(sqlite3* db, int rc) {
    const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const int extended = db ? sqlite3_extended_errcode(db) : rc;
    // Tested before the switch, whose mask would reduce this code, 1032, to 8, the plain
    // SQLITE_READONLY.
    if (extended == SQLITE_READONLY_DBMOVED) {
        // SQLite refuses to write to a file that was deleted or moved since it was opened.
        const char* path = sqlite3_db_filename(db, "main");
        throw RunTimeError(errDatabaseFileNotFound, "The database file '" + std::string(path ? path : "") +
                                                        "' is gone: it was deleted or moved while in use.");
    }
    // The low byte is the primary code, so extended codes share its case.
    switch (rc & 0xff) {
        case SQLITE_ERROR: {
            const std::string table = AfterPrefix(message, "no such table: ");
            if (!table.empty())
                throw RunTimeError(errTableNotFound, "Cannot find the table or query '" + table + "'.");
            const std::string column = AfterPrefix(message, "no such column: ");
            if (!column.empty())
                throw RunTimeError(errUnknownColumn, "Unknown field '" + column + "' in the query.");
            throw RunTimeError(errSyntax, "Error in the query: " + message + ".");
        }
        case SQLITE_CONSTRAINT:
            throw RunTimeError(errDuplicateOrConstraint,
                               "The change would break a rule of the table: " + message + ".");
        case SQLITE_READONLY:
            throw RunTimeError(errReadOnly, "Cannot update. Database or object is read-only.");
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            throw RunTimeError(errFileInUse, "The database is in use by another connection.");
        case SQLITE_FULL:
            throw RunTimeError(errDiskOrIo, "Not enough space on disk.");
        case SQLITE_IOERR:
            throw RunTimeError(errDiskOrIo, "Disk or network error: " + message + ".");
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            throw RunTimeError(errUnrecognisedFormat, "Unrecognized database format.");
        case SQLITE_CANTOPEN:
            throw RunTimeError(errCannotOpenFile, "Could not open the database file.");
        default:
            throw RunTimeError(errSyntax, "Database error: " + message + ".");
    }
}

}  // namespace store
