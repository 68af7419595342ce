/*
 * Keeps the program's two database connections and their shared recordsets, and rebuilds the
 * working database from the dictionary. OpenDatabases comes first: it locks the data folder,
 * checks the dictionary and only then replaces the old files. After that, OpenSharedRecordset and
 * CloseSharedRecordset bracket a query, the key "data" or "dict" choosing the database, while
 * OpenLocalRecordset serves a query that runs inside another. CloseDatabases or ResetDatabaseState
 * ends the run and gives up the lock.
 */
#include "store/databases.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/file_system.h"
#include "platform/showing_errors.h"
#include "platform/text.h"
#include "platform/ui_services.h"

store::DatabaseRef g::dbData;
store::DatabaseRef g::dbDict;
store::RecordsetRef g::rsData;
store::RecordsetRef g::rsDict;
store::SqlQuery g::SqlText;

const char* const DictionaryTableNames[13] = {
    "tblAminoAcids",         "tblForms",     "tblHeadings", "tblLabels", "tblLabelsDict",
    "tblLabelsUpdFeeds",     "tblMeasures",  "tblMessages", "tblMinVit", "tblReports",
    "tblNLConstraintsNames", "tblRptLabels", "tblTableList"};

namespace {

// The lock on the data folder, held from the rebuild to CloseDatabases.
int lockFile = -1;
// The folder the lock belongs to, with its closing slash; empty while no lock is held.
std::string lockedFolder;

void ReleaseDataLock() {
    if (lockFile >= 0) ::close(lockFile);  // closing drops the flock
    lockFile = -1;
    lockedFolder.clear();
}

// The error number is passed in because calls made after the failure, close among them, can
// overwrite errno.
[[noreturn]] void LockFailed(const std::string& path, int error) {
    throw RunTimeError(errPathFileAccess,
                       "Path/File access error: " + path + " (" + std::strerror(error) + ")");
}

// A repeat call for the same folder keeps the lock, leaving no moment in which another program
// could take it. For a different folder the old lock goes first, so a failure then leaves none
// held.
void LockDataFolder(const std::string& folder) {
    if (lockFile >= 0 && lockedFolder == folder) return;
    ReleaseDataLock();
    const std::string path = folder + "kestrova.lock";
    // O_CLOEXEC keeps a started child program from inheriting the descriptor, which would hold the
    // flock after this program closed its own. The lock is the flock, not the file's existence, so
    // a kestrova.lock left by a killed run blocks nobody.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) LockFailed(path, errno);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        // With LOCK_NB a lock held elsewhere answers at once with EWOULDBLOCK; any other error is
        // a failure of the file itself.
        if (error == EWOULDBLOCK) {
            throw RunTimeError(errFileInUse,
                               "Could not use 'VKTData.mdb'; another running Kestrova is using the working "
                               "database in " +
                                   folder + ". Close that program and start again.");
        }
        LockFailed(path, error);
    }
    // Set only after flock succeeded, so a lockFile of 0 or more means the lock is held.
    lockFile = fd;
    lockedFolder = folder;
}

// "/data" becomes "/data/" and "/data/" stays, so file names can simply be appended. The empty
// test comes first because back() needs at least one character.
std::string WithSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// The database and the shared recordset of a key ("data", "dict"); nullptr for any other.
store::DatabaseRef* DatabaseOf(const std::string& key) {
    return key == "data" ? &g::dbData : key == "dict" ? &g::dbDict : nullptr;
}
// Knows the same keys as DatabaseOf, so a caller that found a database for a key has a recordset
// variable too.
store::RecordsetRef* SharedRecordsetOf(const std::string& key) {
    return key == "data" ? &g::rsData : key == "dict" ? &g::rsDict : nullptr;
}

bool IsDictionaryTable(const std::string& name) {
    for (const char* table : DictionaryTableNames) {
        if (name == table) return true;
    }
    return false;
}

// An empty or foreign file opens as a database too; the dictionary must hold its own tables and the
// template session before anything of the last run is deleted.
void CheckDictionary(const std::string& path) {
    // Fourteen tables are needed: the thirteen dictionary tables and tblSession. Case is ignored,
    // and the error names the first one missing in this order.
    std::vector<std::string> needed(std::begin(DictionaryTableNames), std::end(DictionaryTableNames));
    needed.push_back("tblSession");
    std::vector<std::string> present;
    for (int i = 0; i < g::dbDict->TableCount(); ++i) present.push_back(g::dbDict->TableName(i));
    for (const std::string& table : needed) {
        if (std::none_of(present.begin(), present.end(),
                         [&](const std::string& name) { return EqualNoCase(name, table); })) {
            throw RunTimeError(
                errTableNotFound,
                "The dictionary " + path + " is empty or damaged: it has no table '" + table + "'.");
        }
    }
}

}  // namespace

void OpenDatabases(const std::string& programFolder, const std::string& dataFolder) {
    const std::string program = WithSlash(programFolder);
    const std::string data = WithSlash(dataFolder);
    MakeFolder(data);
    LockDataFolder(data);
    // What copies killed midway in an earlier run left; no other program uses the locked folder.
    RemovePartialFiles(data);

    const std::string dictionary = program + "VKTDict.mdb";
    const std::string temp = data + "VKTTemp.mdb";
    const std::string working = data + "VKTData.mdb";

    g::dbDict = store::Database::Open(dictionary, true);
    try {
        CheckDictionary(dictionary);
    } catch (const std::exception&) {
        // A dictionary that fails its check is not kept open; the error goes on.
        g::dbDict->Close();
        g::dbDict.Reset();
        throw;
    }
    if (g::FileSystem.FileExists(temp)) g::FileSystem.DeleteFile(temp);
    g::FileSystem.CopyFile(dictionary, temp, true);
    g::dbData = store::Database::Open(temp);
    // Walks backwards because deleting a table moves the later ones down: with table 2 gone, the
    // old table 3 becomes 2, and it has already been looked at.
    for (int i = g::dbData->TableCount() - 1; i >= 0; --i) {
        const std::string name = g::dbData->TableName(i);
        if (IsDictionaryTable(name)) g::dbData->DeleteTable(name);
    }
    // The copy must be closed before it is compacted and deleted. Emptying the variable also means
    // that a failure in the next steps leaves no closed database in g::dbData.
    g::dbData->Close();
    g::dbData.Reset();
    // The previous working database goes only now, so a failure while copying or dropping tables
    // leaves it in place.
    if (g::FileSystem.FileExists(working)) g::FileSystem.DeleteFile(working);
    store::CompactDatabase(temp, working);
    g::FileSystem.DeleteFile(temp);
    g::dbData = store::Database::Open(working);
}

void CloseDatabases() {
    ShowingErrors("", ui::MsgOKOnly, [] { g::dbData->Close(); });
    g::dbData.Reset();
    ShowingErrors("", ui::MsgOKOnly, [] { g::dbDict->Close(); });
    g::dbDict.Reset();
    // Released last, once both databases have been let go, because the next program to get the
    // lock deletes the working file.
    ReleaseDataLock();
}

void OpenSharedRecordset(const std::string& key, const store::SqlQuery& query) {
    store::DatabaseRef* database = DatabaseOf(key);
    store::RecordsetRef* recordset = SharedRecordsetOf(key);
    if (!database) return;
    // Replacing it would take the rows from under the procedure that is still reading them.
    if (*recordset && (*recordset)->IsOpen()) {
        // Thrown outside ShowingErrors, so it reaches the caller instead of a message box.
        throw RunTimeError(errRecordsetInUse, "The shared recordset '" + key +
                                                  "' is still being read. A query that can run while "
                                                  "another one is read needs a recordset of its own.");
    }
    // The assignment happens only after OpenRecordset has returned, so a failed query leaves the
    // variable unchanged.
    ShowingErrors("", ui::MsgOKOnly, [&] { *recordset = (*database)->OpenRecordset(query); });
}

store::RecordsetRef OpenLocalRecordset(const std::string& key, const store::SqlQuery& query) {
    store::DatabaseRef* database = DatabaseOf(key);
    store::RecordsetRef local;
    if (database) ShowingErrors("", ui::MsgOKOnly, [&] { local = (*database)->OpenRecordset(query); });
    return local;
}

void CloseSharedRecordset(const std::string& key) {
    store::RecordsetRef* recordset = SharedRecordsetOf(key);
    if (!recordset) return;
    try {
        if (*recordset) (*recordset)->Close();
    } catch (const RunTimeError&) {
    }
    // Stands after the try block so that the variable is emptied even when Close raised a
    // RunTimeError.
    recordset->Reset();
}

void DeleteAllRecords(const store::SqlQuery& query) {
    OpenSharedRecordset("data", query);
    // Closed on every way out, so that a failed delete leaves no recordset that looks still in use.
    struct Closer {
        // The closer is built after the opening: when that is refused because another query is
        // being read, the exception leaves before this destructor exists, and the other query's
        // recordset stays open.
        ~Closer() { CloseSharedRecordset("data"); }
    } closer;
    if (!g::rsData->Eof()) {
        for (;;) {
            // Going back to the first row after each Delete means never stepping on from a deleted
            // row. Three rows take three deletes, and the fourth pass finds Eof and ends.
            g::rsData->MoveFirst();
            if (g::rsData->Eof()) break;
            g::rsData->Delete();
        }
    }
}

void ResetDatabaseState() {
    // The recordsets are dropped before the databases they were opened on.
    g::rsData.Reset();
    g::rsDict.Reset();
    g::dbData.Reset();
    g::dbDict.Reset();
    g::SqlText = store::SqlQuery();
    ReleaseDataLock();
}
