// Session files (*.ssn) whole: reading an opened file into the session's records, section by
// section, with the store saving each as it comes; and writing the open session into a file of the
// user's choice, safely.
//
// Line 1 the version line, line 2 empty, then "[Unit]", "[UserParameters]", "[Farm]", "[Bovine]",
// "[Management]", "[Environment]" (model_input_sections.h), "[Mixes]", "[Ration]",
// "[IngredientMixes]" (ingredient_mixes_section.h), "[BatchMix]", "[FeedingSheet]",
// "[NLConstraints]", "[MVConstraints]", "[NLParameters]" (session_sections.h).
#pragma once

#include <cstdint>
#include <string>

#include "platform/save_answer.h"

namespace g {
// The file the open session was read from or last saved to, as its path was chosen; "" while the
// session has none (a new session, or none open). File, Save writes here without asking.
extern std::string SessionFile;
}  // namespace g

// Reads the session file that g::DocStream stands at the start of into the new session's records
// (CurrentSession holds the file's Name and SessionFolder). The ration starts empty, without
// results, so a file that sets no ration leaves none. Every record the read creates is dated
// fileDate. A file older than "3.0.0" opens the help on updating feeds and asks FileMessages 5
// first; one of a newer program asks whether to read it. After each model-input and constraint
// section the store saves its records; at "[Ration]" the ration's ingredient mixes are read first,
// then the ration, and then the mixes, ingredient mixes and ration read are matched with the feed
// library (files from "3.0.0" on), stored, and attached to the ration. CurrentSession.Version is
// the file's while the read runs and the program's once it has read. A session holds one ration:
// a file without "[Ration]", with a second one, with ingredient mixes that the ration did not read
// or with a line that is no section's header where a section begins (a section that lost its
// header) is not read.
//
// Everything the read stores goes into the working database in one transaction.
// 1: read. Otherwise nothing of the read stays: the session's records, Feedbanks, IngMixBanks and
// the working database are as they were before it. 2: cancelled by the user, or any error (the box of a session that cannot be read
// shown); a ration whose rows cannot be read, or do not agree with its count, shows FileMessages 6
// and answers the rows' result (3); a mix or ingredient-mix section that fails answers its own
// result.
int16_t ReadSessionFile(double fileDate);

// The lines of the open session's file through WriteDocLine, from the version line to the last
// line of "[NLParameters]". Writing changes no record. A line that cannot be written throws.
void WriteSessionDocument();

// Save As of the session: the save dialog ("Save the session as", asking before it replaces a
// file) starts in the last folder used for sessions with the session's name proposed; the file is
// written safely (written whole beside the target, then moved over it after the read-only
// question); a file name holding a control character is refused with its box and nothing is written.
// When it was written, the session takes the file's name, folder and file, the session's mixes
// (written into it) count as unchanged, and SessionSaved is told (the shell then captions the
// ration window "Session: " and the name). The mode is "SaveAs" from every caller. Saved, or
// Cancelled when not saved (cancelled, a read-only target kept, or the writing failed, with its
// message), the target then as it was.
SaveAnswer SaveSessionAs(std::string& mode);

// Save of the session: into g::SessionFile, written safely, without a dialog, the session keeping
// its name and folder; as there, the session's mixes count as unchanged once it was written and
// SessionSaved is told. A session without a file goes to SaveSessionAs. Saved, or Cancelled when
// not saved (with its message), the file then as it was.
SaveAnswer SaveSessionToItsFile();
