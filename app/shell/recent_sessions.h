// The recent-session list: the items mnuFileArray(0...) of the File menu, full paths of session
// files, the most recent first; item 0 is the hidden placeholder "Dummy" while the list is empty.
// Between runs it lives in the settings store, section "MRUFiles", values "0", "1" ...
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The paths listed, most recent first (none while the list is empty).
std::vector<std::string> RecentSessions();
// Loads the stored list: every value from "0" on up to the first that is missing or empty.
void LoadRecentSessions();
// Stores the list under its positions; an empty list stores nothing, unless entries were removed
// in this run: then the value after the last entry is stored empty, so the removed ones do not
// come back.
void SaveMRUFiles();
// Puts the open session's file (the path it was opened from or saved to; without one, its folder,
// "/", its name, ".ssn") first: a path already listed,
// in any letter case, moves to the top; a new one is added at the top, the list growing while it
// is shorter than Prefs.MRUList, else losing its last entry.
void UpdateRecentSessions();
// Takes entry `index` out of the list; the entries after it move up.
void RemoveRecentSession(int index);
// Whether the file of entry `index` exists; when it does not, says so, offers to remove the entry
// from the list and answers false (nothing else changes).
bool RecentSessionFileFound(int index);
// The user chose entry `index`: "opensession" with that index when its file exists; otherwise the
// file is reported missing and offered for removal from the list, and nothing is opened (the open
// session stays as it is).
void ChooseRecentSession(int index);

// The recent list's part of ResetGlobals.
void ResetRecentSessions();
