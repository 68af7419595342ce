// The two databases of the program and the one shared recordset per database through which every
// query runs: the dictionary VKTDict.mdb beside the program (read only) and the working database
// VKTData.mdb in the user's data folder, rebuilt from the dictionary at every start.
#pragma once

#include <string>

#include "store/recordset.h"

namespace g {
// The working database (for a moment during the rebuild, its transient copy VKTTemp.mdb).
extern store::DatabaseRef dbData;
// The dictionary database.
extern store::DatabaseRef dbDict;
// The shared recordsets: the result of the last query opened with "data" or "dict".
extern store::RecordsetRef rsData;
extern store::RecordsetRef rsDict;
// The query a store procedure is building or has just opened: text with "?" placeholders and the
// values that go into them.
extern store::SqlQuery SqlText;
}  // namespace g

// The thirteen tables of the dictionary that the working database leaves out, as named exactly.
extern const char* const DictionaryTableNames[13];

// Opens the dictionary from the program folder and rebuilds the working database in the data
// folder (created when missing): any old VKTTemp.mdb and VKTData.mdb are deleted, the dictionary is
// copied to VKTTemp.mdb, its dictionary tables dropped, and the copy compacted into a new
// VKTData.mdb, which is then opened. The data folder stays locked for the program's run, so a
// second running program cannot delete the first one's working database; its rebuild fails with
// error 3045 instead. Handles no errors: the first failing step ends it.
void OpenDatabases(const std::string& programFolder, const std::string& dataFolder);

// Closes the working database and then the dictionary; a failing step is shown in a message box
// and the next step still runs. Releases the data folder's lock.
void CloseDatabases();

// Opens the query on dbData into rsData ("data") or on dbDict into rsDict ("dict"); any other key
// (compared exactly) does nothing. A query that cannot be opened is shown in a message box and the
// variable keeps what it held.
//
// The shared recordset serves one query at a time, from its opening to CloseSharedRecordset: a
// query opened while it is still open (a lookup inside a walk, a window reading its texts during a
// broadcast) is refused with error 3211, and nothing is shown or changed. What can run inside
// another query reads through a recordset of its own (OpenLocalRecordset, dictionary_texts.h).
void OpenSharedRecordset(const std::string& key, const store::SqlQuery& query);

// The query on dbData ("data") or dbDict ("dict") in a recordset of the caller's own, which no
// other query touches; it closes when the caller lets it go. A query that cannot be opened is shown
// as OpenSharedRecordset shows it, and the answer is then empty (using it is error 91), as for any
// other key.
store::RecordsetRef OpenLocalRecordset(const std::string& key, const store::SqlQuery& query);

// Closes rsData ("data") or rsDict ("dict") and empties it; ignores every error.
void CloseSharedRecordset(const std::string& key);

// Deletes every row that the query on the working database returns. Handles no errors.
void DeleteAllRecords(const store::SqlQuery& query);

// Drops both connections, both shared recordsets and the query text without any message, and
// releases the data folder's lock (for ResetGlobals).
void ResetDatabaseState();
