// The "[IngredientMixes]" section of session, feedbank and mix files: the ingredient mixes that
// belong to one feed list (the ration in a session file, the record in a feedbank or mix file).
//
// Header; the number of ingredient mixes; for each its name as stored, its number of feeds and
// its feed rows; the closing empty line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "documents/doc_stream.h"

struct FeedBank;

// The section of the ingredient mixes whose ParentID is the owner's ID, in IngMixBanks order. A name
// the file cannot keep throws (AppendDocName).
void WriteIngredientMixesSection(int32_t ownerID);

// The session's section: the ration's ingredient mixes, then those of the session's mixes (the
// mixes "[Mixes]" holds), mix by mix in line order, so that a mix's ingredient mix outlives the
// session's file. The format is the ration's section as it was; a mix's ingredient mix is written only
// where reading it back can give it to its own line: no feed of the ration, no line of an earlier
// mix and no ingredient mix written before (nor a feed of one) bears its name, none of its feeds
// bears the name of one written before, and its line is its mix's first of that name. The others are
// left out, as before.
void WriteSessionIngredientMixesSection();

// Whether that section holds every ingredient mix that a line of the session's mix `set` stands for.
bool SessionFileKeepsIngredientMixesOf(const FeedBank& set);

// After a session's ration and mixes were read, stored and the ingredient mixes given to the ration:
// each ingredient mix read from the file (from firstIngredientMix on) that no feed of the ration
// stands for or bears the name of, and whose name no feed of another of them bears (it may stand
// for that one), goes to the first of the session's mixes read (from firstMix on) whose first
// line of its name stands for no mix yet; its new owner is stored and the mix's lines marked.
void GiveSessionMixesTheirIngredientMixes(int firstMix, int firstIngredientMix);

// The headers of the sections that may follow the ingredient mixes in a session file (a feedbank or
// mix file ends with them): a section without its closing line ends before the next of them.
// "[Ration]" is none of them, since the ingredient mixes are read with the ration: there it can
// only be a mix's name.
bool OpensSectionAfterIngredientMixes(std::string_view line);

// Reads the section after its header line, appending each ingredient mix to IngMixBanks with the
// owner as ParentID, ID 0 (not stored yet), LastModified the file date, its feed rows read in the
// layout of the document's version. An ingredient mix of 0 feeds is passed over; one whose
// name the owner already has is passed over with its rows, and marks the session changed. One
// whose rows fail asks FileMessages 1: OK drops it (the session marked changed) and goes on,
// Cancel ends the section with 2. Any other error asks FileMessages 0: a cut or damaged mix, a
// count that is no whole number within its limits (the mixes' up to 32767, the feeds' up to
// kMaxFeeds), a name the mix dialog would refuse (a blank one), an empty line before the counts
// end, or any line but the closing one after the last mix that the counts announce (a count too
// low, or a feed count of 0 where rows follow). OK leaves the mix being read out with the rest of
// the section, up to the header of the section after it, keeps those read whole before it and
// ends the section with 1 (the session marked changed), so the document reads on; Cancel gives 2.
// 1: read, and "unmix" enabled when ingredient mixes were added; the stream stands after the
// section's closing empty line (or at the end of the file), or before the header of a later section
// when the section lacks its closing line or was damaged; no line past the section's end is read.
// 2: every entry this section appended is taken back, IngMixBanks as it was.
int16_t ReadIngredientMixesSection(int32_t ownerID, double fileDate, const std::string& version);

// Where a section read ahead stands: its header line, and the line after the last one it took.
struct DocSectionSpan {
    bool Found = false;
    DocPosition Header;
    DocPosition End;
};

// Reads the section of owner 0 (a file's own list) ahead of the list's feed rows, which mark the
// feeds that stand for its ingredient mixes: looks for it from the stream's position on, reads it
// if found, and goes back to that position. 1 when read or when the file has none; any other
// answer of the section's is returned at once, the stream where the section stopped. The span, when
// asked for, tells where the section read stands, its end after its closing empty line, so that a
// reader coming to it later passes over the whole section: a mix's name line is a name there, and
// the lines of a damaged mix are the section's, whatever they hold.
int16_t ReadIngredientMixesAhead(double fileDate, const std::string& version, DocSectionSpan* span = nullptr);
