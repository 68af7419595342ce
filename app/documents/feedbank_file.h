// Feedbank files (*.fdb) and mix files (*.mix): one feed list of the user's own, with its feeds
// and the ingredient mixes that belong to it, carried outside the working database.
//
// Line 1 the version line; line 2 empty; line 3 the number of feeds; then the feed rows (a blank
// and the name for a feedbank; a blank, the amount, a blank and the name for a mix) and the
// "[IngredientMixes]" section of the record. Windows-1252, CR LF.
#pragma once

#include <cstdint>
#include <string>

#include "platform/save_answer.h"
#include "records/records.h"

// Reads the feedbank ("fdb") or mix ("mix") file that g::DocStream stands at the start of into a
// new entry at the end of Feedbanks: named as the file without its ending, custom, unchanged,
// belonging to no session, dated fileDate. Its ingredient mixes join IngMixBanks; the entry and
// they are matched with the feed library and stored. A file of version 3.0.0 or older asks first
// whether to update its feeds for the fat model ("Needs Updating"); one of a newer program asks
// whether to read it. A file without feeds opens as an empty entry.
//
// 1 opened; 2 cancelled by the user; 3 the feed rows failed; 0 (or 2) from a failed ingredient-mix
// section. Whenever the result is not 1, exactly the entries this read appended to Feedbanks and
// IngMixBanks are taken back, and the rows stored go back with the read's one transaction: the
// lists and the working database are as they were. A line 1 without " = " and any error of the store are run-time
// errors for the caller's box, after the same taking back.
int16_t OpenFeedbankOrMixFile(const std::string& path, const std::string& docType, double fileDate);

// The lines of a feedbank or mix file of the entry through WriteDocLine: the version lines, the feed
// count, the feed rows and the entry's "[IngredientMixes]". A line that cannot be written throws.
void WriteFeedbankDocument(const FeedBank& entry);

// Save As for entry `index` of Feedbanks: the save dialog of its type starting in the type's last
// folder with the entry's name proposed; the file written safely; then, when the chosen name
// differs from the entry's (blanks around them and case ignored), the entry takes the new name,
// RecordSavedAs is told (the shell renames the save menus' item of the old name) and the windows are
// refreshed.
// Saved, or Cancelled when not saved (cancelled, a read-only target kept protected, or the writing
// failed, with its message). The entry's Changed flag is the callers'.
SaveAnswer SaveFeedbankOrMixAs(int16_t index);

// The caption the save menus' item of a record bearing oldName takes after a Save As to the file
// chosenPath: the new document name, or "" when the names are the same (blanks around them and
// case ignored) and nothing is renamed.
std::string SaveMenuCaptionAfterSaveAs(const std::string& oldName, const std::string& chosenPath);
