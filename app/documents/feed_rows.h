// Feed rows: how every document keeps the feeds of a feed record (the ration, a mix, a feedbank or
// an ingredient mix), two lines per feed in the record's order, and how the rows of every version
// the program has written are read back.
//
// Line 1: for the ration ("RA") and a mix ("MX") a blank, the feed's WeightFed, a blank and its
// name; for an ingredient mix ("IM") a blank, its Percent (a fraction of 1), a blank and the name;
// for a feedbank a blank and the name. Line 2: RefNumber, a blank, UnitPrice (value 1 of
// FeedValues), then values 2 to 133 each after a tab, 122 and 123 as integers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "records/records.h"

// The rows of feeds 1 to NumberFeeds through WriteDocLine. A failed write throws, and so does a
// feed name the document cannot keep (AppendDocName).
void WriteFeedRows(const FeedBank& record);

// A feed's or feed list's name as a document's line holds it, taken so that it can be written back
// as it is: a control character (a tab, NUL, a byte the code page leaves undefined) becomes a
// blank, and the blanks around it go. A name the program wrote comes back unchanged.
std::string DocNameOf(std::string_view text);

// Appends a feed's or feed list's name to the line being written. A name that would not read back
// as it is (CheckName: a tab, a line break or another control character, a sign outside the
// documents' code page, bytes that are not UTF-8) throws error 5, whose text shows the name as the
// file would have held it: the document is not written rather than written with another name.
void AppendDocName(std::string& line, const std::string& name);

// ReadFeedRows' answers.
inline constexpr int16_t kRowsRead = 1;
inline constexpr int16_t kRowsCancelled = 2;
inline constexpr int16_t kRowsFailed = 3;

// Reads NumberFeeds rows through ReadDocLine into the record, whose FBType, ID and NumberFeeds the
// caller has set and whose Feeds and Values it has sized to 1..NumberFeeds; the line before the
// first row has been read. The layout follows the version text: the current layouts for versions
// above "3.0.0" (with their tail by version), the old layouts otherwise, whose feeds then go
// through the fat-model update in the feed-update window (recordIndex, the record's place in its
// list, is passed on to it).
//
// 1: read, the record holds the feeds. 3: a row could not be read (a missing part, a tail part
// that is no number, a value too large, the end of the file, or a dry matter outside 0 to 100 % or
// none, told by FeedRowsRefusal; in the old layouts one the update left so): the record is as it
// was, and the stream stands after the rows' last line. 2: the user cancelled the update (the record then
// holds the feeds that are not ingredient mixes, as the window left them) or the program cannot
// update the feeds (the record as it was; the user has been told). A line that cannot be read, and
// NumberFeeds outside 0 to kMaxFeeds, throw RunTimeError.
int16_t ReadFeedRows(FeedBank& record, int16_t recordIndex, const std::string& version);

// Reads and drops the rows of count feeds.
void SkipFeedRows(int count);

// A mix a document section holds, its rows next in the stream: a new custom list of the given type
// ("MX", "IM"), owner, place in its list and name, dated fileDate, holding `feeds` feeds. It is
// read aside, for the caller to append once whole: none when ReadFeedRows did not read its rows, so
// that a failed mix leaves nothing behind.
std::optional<FeedBank> ReadMixFeedRows(const std::string& type, int32_t parentID, int16_t index,
                                        const std::string& name, int feeds, double fileDate,
                                        const std::string& version);
// After ReadFeedRows answered kRowsFailed for a value of a feed that the file holds and no feed
// can (a dry matter outside 0 to 100 %, or none): lead and the words for it, which name the feed
// and the file's value, for the reader's box; "" when the rows failed otherwise. Every
// ReadFeedRows forgets the words of the one before.
std::string FeedRowsRefusal(const std::string& lead = "\r\n\r\n");
void ForgetFeedRowsRefusal();
// After a mix's rows failed: asks the message (with the rows' refusal) under the title with OK and
// Cancel. OK drops the mix, the session marked changed, and gives true; Cancel gives false.
bool DropFailedMix(const std::string& message, const std::string& title);
