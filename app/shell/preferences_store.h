// The preferences store: CPreferences read from and written to the per-user settings store under
// the program's application name ("kestrova3"), in the sections "settings", "format", "mrulist",
// "showmixes" and "print". The shared instance is g::Prefs; the preferences dialog keeps a second,
// private one as its backup.
#pragma once

#include <string>

#include "records/preferences.h"

// Creation: reads every value (a screen font stored under the current name keeps every read
// there; without one, the values of the previous major version's name, then of the bare
// executable name, are taken over, except the three default folders, which are the user's
// documents folder until the user picks others; a unit system, basis, font size, amount format or
// length of the recent-session list outside what the dialogs offer reads as its default, and a
// mix marking other than 6 or 0 as 7), applies the default printer's page set-up when the printer
// differs from the stored one, and saves "all" under the current name. Every failing step shows
// "number - description" in a box without a title of its own and the next step runs. A settings
// store that cannot be reached at all is raised to the caller before anything is read (one error,
// not one per value).
void CreatePreferences(CPreferences& prefs);

// Cancel: every unsaved change discarded by running the creation again on the same instance.
void CancelPreferences(CPreferences& prefs);

// Reset: the factory values in memory (the three default folders the user's documents folder),
// the screen font chosen in the font dialog (kept on cancel) and the report font set from it;
// writes nothing. Without a readable default printer the page set-up keeps its values after one
// error box.
void ResetPreferences(CPreferences& prefs);

// Save(savekey): writes the group of values the key names, as held ("all", "Color", "Font",
// "FormatFeeds", "MRUList", "ShowMixes", "FarmInfo", "Session", "FileLocation", "PrintHF";
// compared case-sensitively; any other key writes nothing). Handles no errors: a failing write
// reaches the caller, and what was written before it stays written.
void SavePreferences(const CPreferences& prefs, const std::string& savekey);

// A colour as the store writes it: decimal (a system colour as a negative number), an unset
// colour as "0", black as "#000000" so that it is not taken for unset. Reading takes "0" (and an
// unset marker) as unset, "#RRGGBB" as that colour, any other number as it stands; not a number is
// error 13, out of range error 6.
std::string ColorSettingText(PackedColor color);
PackedColor ColorFromSettingText(const std::string& text);
