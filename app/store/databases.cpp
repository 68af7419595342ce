#include "store/databases.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_system.h"
#include "platform/ui_services.h"

store::DatabaseRef dbData;
store::DatabaseRef dbDict;
store::RecordsetRef rsData;
store::RecordsetRef rsDict;
store::SqlQuery SqlText;

const char* const DictionaryTableNames[13] = {
    "tblAminoAcids", "tblForms",   "tblHeadings", "tblLabels",  "tblLabelsDict",         "tblLabelsUpdFeeds",
    "tblMeasures",   "tblMessages", "tblMinVit",  "tblReports", "tblNLConstraintsNames", "tblRptLabels",
    "tblTableList"};

namespace {

// The lock on the data folder, held from the rebuild to CloseDatabases.
int lockFile = -1;
std::string lockedFolder;

void ReleaseDataLock() {
    if (lockFile >= 0) ::close(lockFile);  // closing drops the flock
    lockFile = -1;
    lockedFolder.clear();
}

void LockDataFolder(const std::string& folder) {
    if (lockFile >= 0 && lockedFolder == folder) return;
    ReleaseDataLock();
    const std::string path = folder + "kestrova.lock";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) throw RunTimeError(errPathFileAccess, "Path/File access error: " + path);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            throw RunTimeError(store::errFileInUse,
                               "Could not use 'VKTData.mdb'; another running Kestrova is using the working "
                               "database in " + folder + ". Close that program and start again.");
        }
        throw RunTimeError(errPathFileAccess, "Path/File access error: " + path);
    }
    lockFile = fd;
    lockedFolder = folder;
}

std::string WithSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

bool IsDictionaryTable(const std::string& name) {
    for (const char* table : DictionaryTableNames) {
        if (name == table) return true;
    }
    return false;
}

void ShowError(const RunTimeError& error) { ui::UI().MsgBox(error.Text(), ui::MsgOKOnly, ""); }

}  // namespace

void OpenDatabases(const std::string& programFolder, const std::string& dataFolder) {
    const std::string program = WithSlash(programFolder);
    const std::string data = WithSlash(dataFolder);
    MakeFolder(data);
    LockDataFolder(data);

    const std::string dictionary = program + "VKTDict.mdb";
    const std::string temp = data + "VKTTemp.mdb";
    const std::string working = data + "VKTData.mdb";

    dbDict = store::Database::Open(dictionary, true);
    if (FileSystem.FileExists(temp)) FileSystem.DeleteFile(temp);
    FileSystem.CopyFile(dictionary, temp, true);
    dbData = store::Database::Open(temp);
    for (int i = dbData->TableCount() - 1; i >= 0; --i) {
        const std::string name = dbData->TableName(i);
        if (IsDictionaryTable(name)) dbData->DeleteTable(name);
    }
    dbData->Close();
    dbData.Reset();
    if (FileSystem.FileExists(working)) FileSystem.DeleteFile(working);
    store::CompactDatabase(temp, working);
    FileSystem.DeleteFile(temp);
    dbData = store::Database::Open(working);
}

void CloseDatabases() {
    try {
        dbData->Close();
    } catch (const RunTimeError& error) {
        ShowError(error);
    }
    dbData.Reset();
    try {
        dbDict->Close();
    } catch (const RunTimeError& error) {
        ShowError(error);
    }
    dbDict.Reset();
    ReleaseDataLock();
}

void OpenSharedRecordset(const std::string& key, const store::SqlQuery& query) {
    store::DatabaseRef* database = nullptr;
    store::RecordsetRef* recordset = nullptr;
    if (key == "data") {
        database = &dbData;
        recordset = &rsData;
    } else if (key == "dict") {
        database = &dbDict;
        recordset = &rsDict;
    } else {
        return;
    }
    try {
        *recordset = (*database)->OpenRecordset(query);
    } catch (const RunTimeError& error) {
        ShowError(error);
    }
}

void CloseSharedRecordset(const std::string& key) {
    store::RecordsetRef* recordset = key == "data" ? &rsData : key == "dict" ? &rsDict : nullptr;
    if (!recordset) return;
    try {
        if (*recordset) (*recordset)->Close();
    } catch (const RunTimeError&) {
    }
    recordset->Reset();
}

void DeleteAllRecords(const store::SqlQuery& query) {
    OpenSharedRecordset("data", query);
    if (!rsData->Eof()) {
        for (;;) {
            rsData->MoveFirst();
            if (rsData->Eof()) break;
            rsData->Delete();
        }
    }
    CloseSharedRecordset("data");
}

void ResetDatabaseState() {
    rsData.Reset();
    rsDict.Reset();
    dbData.Reset();
    dbDict.Reset();
    SqlText = store::SqlQuery();
    ReleaseDataLock();
}
