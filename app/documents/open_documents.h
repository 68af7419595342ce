// The two operations that begin every document the user opens or creates: a session, feedbank or
// mix chosen in the open dialog or named anew, and a session of the recent-session list. An opened
// document's file becomes g::DocStream, standing at its first line, and its last-modified time is
// reported; a session also takes the file's name and folder.
#pragma once

#include <cstdint>
#include <string>

// docType "ssn", "fdb" or "mix"; mode 6 names a new document, any other value opens one; pathWanted
// 6 answers the full path of an opened document instead of its name. fileDate starts as the
// present time and becomes an opened file's last-modified time.
// - Session, open: the open dialog; the session takes the chosen file's name and folder, and the
//   file becomes g::SessionFile.
// - Session, new: "New Session" in the program folder, without a file; no file is opened.
// - Feedbank or mix, open: the open dialog, whose name check refuses a name already loaded.
// - Feedbank or mix, new: an input box asks for a name, checked the same way.
// "" when the dialog or input box was cancelled, the name was refused, or the type is unknown. The
// file is never created: one that is gone is error 53, naming it, for the caller's error box, and
// then the session is as it was.
std::string OpenOrNewDocument(const std::string& docType, int16_t mode, double& fileDate, int16_t pathWanted);

// The session file at path (an entry of the recent-session list): the last folder used for
// sessions becomes its folder, the session takes its name, folder and file (g::SessionFile), and it
// becomes g::DocStream.
// Answers the session's name. A file that is gone is error 53, naming it, and nothing changes but
// the last folder.
std::string OpenRecentSession(const std::string& path, double& fileDate);
