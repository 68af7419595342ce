// The sections of a session file that hold lists and tables: the session's mixes, its ration, the
// batch-mix and feeding sheets, the optimiser's nutrient and mineral-and-vitamin constraints and its
// parameters, and the older sections still read ("[LPConstraints]", "[QPConstraints]",
// "[QPParameters]"). The ration's ingredient mixes have their own section
// (ingredient_mixes_section.h), which feedbank and mix files share.
//
// Writers write their header, their lines and (but for "[NLParameters]", the file's last section)
// the closing empty line through WriteDocLine. Readers are called right after their header line
// was read; they read into the global records. A value a reader cannot take (an entry line with
// fewer than three TABs, an entry number out of range, a parameter line without " = ") throws
// RunTimeError, which fails the whole read.
#pragma once

#include <cstdint>
#include <string>

#include "records/records.h"

// "[Mixes]": the mixes of Feedbanks whose ParentID is the owner's ID, each with a header line (the
// total of its amounts, a blank and its name), its number of feeds and its feed rows. A name the
// file cannot keep throws (AppendDocName).
void WriteMixesSection(int32_t ownerID);
// "[Ration]": RationBank's number of feeds and its feed rows.
void WriteRationSection();
// "[BatchMix]" then "[FeedingSheet]", each through WriteBatchSheet.
void WriteBatchSheet(const BatchSheet& sheet);
void WriteBatchSheetSections();
void WriteNLConstraintsSection();
void WriteMVConstraintsSection();
void WriteNLParametersSection();

// Reads the mixes, appending each one whose feeds read whole to Feedbanks (ID 0, ParentID the
// ration's ID at this moment, LastModified the file date). A mix of 0 feeds is passed over. A
// file older than "3.0.0" asks FileMessages 3 for each mix: Cancel skips it and marks the session
// changed. A mix whose rows fail asks FileMessages 4: OK leaves it out (session changed), Cancel
// ends the section. Any other error asks FileMessages 2: a cut or damaged mix, a count that is no
// whole number within its limits (the mixes' up to 32767, the feeds' up to kMaxFeeds), an empty
// line before the counts end, or any line but the closing one after the last mix that the counts
// announce. OK leaves the mix being read out with the rest of the section, up to the header of
// the section after it, keeps those read whole before it and marks the session changed; Cancel
// ends the section.
// 1 read: the stream stands after the section's closing empty line (or at the end of the file), or
// before the header of a later section ("[Ration]") when the section lacks that line or was
// damaged; no line past the section's end is read. 2 cancelled by the user, and then every mix
// this section appended is taken back.
int16_t ReadMixesSection(double fileDate);
// Reads RationBank: its count line, then its feed rows in the layout of CurrentSession.Version,
// then its closing empty line (the end of the file, or the header of a later section, ends it as
// well). ID 0, named as the session, custom, unchanged, LastModified the file date; ParentID stays.
// The ration's ingredient mixes must be in IngMixBanks already (owner ID 0), since the rows mark the
// feeds that stand for them. A count that is no whole number from 0 to kMaxFeeds throws. The result
// of the feed rows (1 read); 3 also when the count and the rows disagree (the section's closing
// line comes before the rows end, or another line after them).
int16_t ReadRationSection(double fileDate);
// Reads one sheet after its header line: its count line, then key lines and entry lines up to an
// empty line or the end of the file; after "TotAmt", the last key written, or after the first
// entry, every line is an entry, a name with " = " in it too. The entries replace the sheet's; its
// Count is the number of entries read, whatever the count line said.
void ReadBatchSheet(BatchSheet& sheet);
// At "[BatchMix]": the batch-mix sheet, then the next line taken as the "[FeedingSheet]" header
// without a look at it, then the feeding sheet. The end of the file ends it quietly.
void ReadBatchSheetSections();
// "[NLConstraints]" or "[QPConstraints]": the four switches, then the fifteen entries from
// "Select[1]" on; files up to "3.0.0R" number the entries the older way.
void ReadNLConstraintsSection();
// "[MVConstraints]": the seventeen entries; entry 2 follows nutrient entry 13.
void ReadMVConstraintsSection();
// "[NLParameters]" or "[QPParameters]": every parameter key up to an empty line or the end of the
// file.
void ReadNLParametersSection();
// "[LPConstraints]" of older files: the optimiser's limits and selection of the ration's feeds,
// taken only when its count line equals the number of feeds the ration holds now.
void ReadLPConstraintsSection();
