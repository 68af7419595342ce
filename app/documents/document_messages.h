// The document readers' messages: the ten texts of the dictionary they show (FileMessages), the box
// of a session that cannot be read, and the question asked of a file written by a newer program.
#pragma once

#include <string>

#include "platform/bounded_array.h"
#include "platform/run_time_error.h"

namespace g {
// tblMessages rows of FrmIndx 300 in ID order: the texts and their titles, entries 0 to 9.
extern ZeroBased<std::string, 10> FileMessages;
extern ZeroBased<std::string, 10> FileTitles;
}  // namespace g

// FileMessages and FileTitles from the dictionary texts (dictionary_texts.h), which leave the shared
// recordsets alone; rows beyond the tenth are left out. Handles no errors.
void LoadFileMessages();
// LoadFileMessages when FileMessages 0 is still empty.
void EnsureFileMessages();

// A session read that failed: the error's number, " - ", its description, a line break and the
// request to pick another session, in a box with an OK button and no title.
std::string SessionReadFailureText(const RunTimeError& error);
void ShowSessionReadFailure(const RunTimeError& error);

// Before anything of a document beyond its version line is read: a version whose numbers are
// greater than the program's is flagged, and the user chooses to read it all the same (true) or
// not (false). Any other version answers true without a question.
bool ConfirmDocumentVersion(const std::string& version);
