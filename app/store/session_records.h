// The session row of tblSession, the template session, and the sheets' default settings.
#pragma once

#include <cstdint>

// Fills TemplateSession from that tblSession row (always 1): its name, milk-efficiency switch and
// record identities from the row, the units and basis from the preferences (Prefs.Units,
// Prefs.Basis) and the version from ProgramVersion. A missing row or a failure while reading shows
// "Session record not found."; the fields not yet read keep what they held.
void LoadTemplateSession(int32_t row);

// Stores the tblSession row of CurrentSession (its name cut to 50 characters, version, units,
// basis, switch and the ten record identities). A session without a row gets one: its ID, and a
// CalcID equal to its RationID, go into CurrentSession once the row is stored. Handles no errors.
void SaveSessionRecord();

// Default settings and no entries for BatchMixSheet and FeedingSheet; their id and SplitColumns
// stay.
void ResetSheetSettings();
