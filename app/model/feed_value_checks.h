// The checks that hold a typed analysis value against the other values of the same feed before the
// edit is accepted: soluble protein, ADIP and NDIP against each other, NDF against the protein bound
// to it, lignin against the free fibre, the three fast carbohydrate fractions against the remainder
// ChoB2, a named fatty acid against the remainder fatty acid Other. Values are percentages of their
// own basis, as the feed record holds them (SP, ADIP, NDIP of CP; lignin of NDF; the carbohydrate
// fractions of NFC; the fatty acids of the total fatty acids). The dry matter is held to its range
// alone: outside it there is no feed to ask about.
//
// A value that breaks a limit is asked about: OK takes the value clamped to the limit, Cancel
// refuses the edit. The checks change only the value passed to them, never the feed; the feed tables
// of the tables window, the feed window and the feed-update window all use them, each limit once.
// Limits are computed in double precision and rounded to single precision before they are compared
// with the typed single. The feed window also shows a value on the dry-matter basis beside the same
// value on its own basis; a limit then has a form for each (FeedBasis).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/grid.h"
#include "store/dictionary_texts.h"
#include "vktcalc.h"

// A limit the typed value broke: the message to ask (its position in the window's message list, the
// title at the same position), the value an OK takes, and the text the box shows before the message
// ("" but for the sum of the fast carbohydrate fractions).
struct FeedValueQuestion {
    int16_t Message = 0;
    float Limit = 0;
    std::string Lead;
};

// Asks the user a question in an OK/Cancel box, OK the default: true for OK.
using AskFeedValue = std::function<bool(const FeedValueQuestion&)>;

// What a check answers: the value is accepted (unchanged, or clamped after OK) or the edit refused;
// or, without a question, the value is one no feed can hold, which the window refuses with its
// number message.
constexpr int16_t FeedValueAccepted = 1;
constexpr int16_t FeedValueRefused = 2;
constexpr int16_t FeedValueOutOfRange = 3;

// Dry matter, % as fed, is a share of the feed: from 0 (water alone, as water added to a mixer load;
// the model and the amounts on the dry-matter basis take a feed without dry matter) to 100.
bool DryMatterInRange(float value);
// The message that refuses a dry matter outside its range, wherever one is typed or taken into a
// feed: that dry matter is a percentage from 0 to 100; led by the file's value (as the window shows
// it) when the value came from a file.
MessageText DryMatterRangeMessage(const std::string& fileValue = "");

// The basis of a typed value: its own, as the feed record keeps it (SP, ADIP and NDIP in % of CP,
// lignin in % of NDF), or the dry matter (% of DM), as the feed window's first value column shows it.
enum class FeedBasis { Own, DryMatter };

// The single limits, each nullopt when the value passes.
// SP above the protein that is not bound to the fibre: on its own basis 100 - NDIP (message 5), in
// % of DM CP - NDICP, NDICP = CP x NDIP / 100 (message 4); the limit is that.
std::optional<FeedValueQuestion> SolubleProteinQuestion(const FeedValues& feed, float value,
                                                        FeedBasis basis = FeedBasis::Own);
// ADIP above NDIP: message 6, limit NDIP. The feed window holds ADIP against the NDIP its grid shows
// on the same basis, the other windows against the feed's.
std::optional<FeedValueQuestion> AdipQuestion(float ndip, float value);
std::optional<FeedValueQuestion> AdipQuestion(const FeedValues& feed, float value);
// The three bounds of NDIP, in the order they are asked: below ADIP (message 7, limit ADIP); above
// the protein that is not soluble, 100 - SP (message 8, limit that); bound protein CP x NDIP / 100
// above NDF (message 9, limit NDF / CP x 100, or 0 when CP is 0). In % of DM the same bounds read
// ADIP x CP / 100, CP - SP x CP / 100, and the typed value itself against NDF (limit NDF).
std::optional<FeedValueQuestion> NdipLowerQuestion(const FeedValues& feed, float value,
                                                   FeedBasis basis = FeedBasis::Own);
std::optional<FeedValueQuestion> NdipUpperQuestion(const FeedValues& feed, float value,
                                                   FeedBasis basis = FeedBasis::Own);
std::optional<FeedValueQuestion> NdipBoundProteinQuestion(const FeedValues& feed, float value,
                                                          FeedBasis basis = FeedBasis::Own);
// NDF below the protein bound to it, CP x NDIP / 100: message 12, limit that protein.
std::optional<FeedValueQuestion> NdfQuestion(const FeedValues& feed, float value);
// Lignin above the fibre free of protein over 2.4, F = (NDF - NDIP x CP / 100) / 2.4. On its own
// basis the limit is L = F / NDF x 100 (message 14); a feed without NDF (0 or less) has no room for
// lignin: any value is asked about, 0 included, and the limit is 0. In % of DM the limit is F
// (message 13), never below 0: a feed whose bound protein exceeds its NDF has no room either.
std::optional<FeedValueQuestion> LigninQuestion(const FeedValues& feed, float value,
                                                FeedBasis basis = FeedBasis::Own);
// One of the three fast carbohydrate fractions raised from old by more than the remainder rest: the
// box leads with labels, " = ", the new sum of the three (value - old + whole - rest, general number
// form), two line breaks; limit old + rest, never below 0 (a remainder shown below 0 cannot make a
// fraction negative). whole is what the four fractions add up to.
std::optional<FeedValueQuestion> FastCarbohydrateSumQuestion(const std::string& labels, float old,
                                                             float rest, float whole,
                                                             int16_t message, float value);
// The three fast carbohydrate fractions adding up to total, value the one typed, above 100 of NFC:
// message 11, led by labels, " = ", total and two line breaks; the limit lowers the value by the
// excess, value - (total - 100), but never below 0.
std::optional<FeedValueQuestion> FractionSumQuestion(const std::string& labels, float total, float value);
// A named fatty acid raised from old by more than the room left in Other: message 15, limit
// old + room.
std::optional<FeedValueQuestion> FattyAcidRoomQuestion(float room, float old, float value);

// Asks a question when there is one: without a question, or on OK (the value set to its limit), accepted;
// on Cancel refused, the value unchanged.
int16_t AskFeedValueLimit(const std::optional<FeedValueQuestion>& question, float& value,
                          const AskFeedValue& ask);

// The checks of the feed tables, by the columns of their tabs. feed is the feed of the edited row as
// it stands before the edit.
// "protein" (and "quick" 4 to 8): column 5 SP, column 7 ADIP, column 8 NDIP; others pass.
int16_t TabCheckProteinEntry(const FeedValues& feed, int column, float& value, const AskFeedValue& ask);
// The three NDIP bounds in turn, each on the value as the earlier ones left it; a Cancel stops.
int16_t TabCheckNdipBounds(const FeedValues& feed, float& value, const AskFeedValue& ask);
// "carb" (b 9, o 0) and "quick" (b 15, o 5): column o + 5 NDF, o + 7 lignin, b + 1 to b + 3 the fast
// carbohydrate fractions, asked with the row-0 headings of those three columns and the number the
// edited cell (row, column) shows; others pass.
int16_t TabCheckCarbEntry(const Grid& grid, const FeedValues& feed, int column, int row, int b, int o,
                          float& value, const AskFeedValue& ask);
int16_t TabCheckNdfAgainstNdicp(const FeedValues& feed, float& value, const AskFeedValue& ask);
int16_t TabCheckLigninLimit(const FeedValues& feed, float& value, const AskFeedValue& ask);
// The sum of the three fast fractions of a feed whose remainder ChoB2 is room: message 11.
int16_t TabConfirmSumLimit(const std::string& text, float old, float room, float& value,
                           const AskFeedValue& ask);

// The check an edit of cell (row, column) of a feed tables tab runs, by tab key: column 3 of every tab
// the dry matter (FeedValueOutOfRange outside its range); "protein" from column 2, "carb" from column
// 2, "fat" 10 to 18 (a named fatty acid against Other, old the number the cell shows), "quick" 4 to 8
// protein and 9 to 12 and 15 to 18 carbohydrate; any other cell passes.
int16_t TabCheckFeedEntry(const Grid& grid, const std::string& tabKey, const FeedValues& feed, int column,
                          int row, float& value, const AskFeedValue& ask);

// ----- The feed window: its header, column 2 the dry matter (FeedValueOutOfRange outside its range);
// the other columns pass.
int16_t CheckFeedHeaderEntry(int column, float value);

// ----- The feed window: its tabs "protein", "carb", "fat" and "qe" by their cells. The column after
// the fixed columns holds % of DM, the next the value on its own basis (% of CP, NDF or NFC). feed is
// the shown feed as it stands before the edit; the grid shows it.

// The check an edit of cell (row, column) of the tab runs: "protein" every cell CheckProteinRow;
// "carb" every cell CheckCarbRow (base 11, offset 0); "qe" rows 1 to 5 below column 5 CheckProteinRow
// and rows 7 to 17 below column 5 CheckCarbRow (base 13, offset 6); "fat" rows 6 to 14 below column 4
// a named fatty acid against the room in Other (in % of DM Other x TFAdm / 100; old the number the
// cell shows); any other cell, and the tabs "minvit" and "aa", pass.
int16_t CheckFeedWindowEntry(const Grid& grid, const std::string& tabKey, const FeedValues& feed, int row,
                             int column, float& value, const AskFeedValue& ask);
// Row 2 SP (CheckSpBounds with k = column - fixed columns + 1), row 4 ADIP against the NDIP shown in
// row 5 of the same column, row 5 NDIP (CheckNdipBounds); other rows pass.
int16_t CheckProteinRow(const Grid& grid, const FeedValues& feed, int column, int row, float& value,
                        const AskFeedValue& ask);
// Rows base + 1 to base + 3 below column 4 the fast fractions (ConfirmSumLimit with the texts of
// column 1 of those rows, the number the edited cell shows, the remainder shown in row base + 4 and
// the NFC text of row base, all of the edited column); row offset + 2 NDF against NDICP; row
// offset + 4 lignin (CheckLigninLimit); other cells pass.
int16_t CheckCarbRow(const Grid& grid, const FeedValues& feed, int column, int row, int base, int offset,
                     float& value, const AskFeedValue& ask);
// SP: k 1 in % of DM, any other k in % of CP.
int16_t CheckSpBounds(const FeedValues& feed, int k, float& value, const AskFeedValue& ask);
// The three NDIP bounds in turn, in % of DM when column is the first after the fixed columns, else
// in % of CP; a Cancel stops.
int16_t CheckNdipBounds(const FeedValues& feed, int fixedCols, int column, float& value, const AskFeedValue& ask);
// Lignin in % of DM in the first column after the fixed ones, in % of NDF in the next; others pass.
int16_t CheckLigninLimit(const FeedValues& feed, int fixedCols, int column, float& value, const AskFeedValue& ask);
// The fast fractions' sum: in column 2 (% of DM) against the NFC text's number, message 10; in any
// other column against 100, message 11.
int16_t ConfirmSumLimit(int column, const std::string& labels, float old, float rest, const std::string& nfcText,
                        float& value, const AskFeedValue& ask);

// ----- The feed-update window: a typed value to keep, by the compare row's key.

// The three fast fractions (keys 4 to 6) adding up to total with the value typed (FractionSumQuestion).
int16_t CheckChoFractionSum(const std::string& labels, float total, float& value, const AskFeedValue& ask);
// NDF, lignin and NDIP hold as in the feed tables.
inline int16_t CheckUpdNdf(const FeedValues& feed, float& value, const AskFeedValue& ask) {
    return TabCheckNdfAgainstNdicp(feed, value, ask);
}
inline int16_t CheckUpdLignin(const FeedValues& feed, float& value, const AskFeedValue& ask) {
    return TabCheckLigninLimit(feed, value, ask);
}
inline int16_t CheckUpdNdip(const FeedValues& feed, float& value, const AskFeedValue& ask) {
    return TabCheckNdipBounds(feed, value, ask);
}
// The fat type as the feed keeps it: 1 to 3, a whole number, halves to the even neighbour.
float LimitFatType(float value);
// The range of the value to keep of compare row key, asked of no one: 3, the dry matter,
// FeedValueOutOfRange outside its range; any other key passes. The window holds every value it keeps
// to it, also those it keeps without the checks below.
int16_t CheckUpdFeedsRange(int16_t key, float value);
// The check of the value to keep of compare row key: its range first, then 4 to 6 the fast fractions
// (total the value and the feed's other two; labels the three rows' labels joined by " + "), 9 NDF,
// 11 lignin, 14 SP, 16 ADIP, 17 NDIP, 18 the fat type made whole within 1 to 3 (no question), 22 to
// 30 a named fatty acid against Other (old the number the cell showed); any other key passes.
int16_t CheckUpdFeedsEntry(int16_t key, const FeedValues& feed, float old, const std::string& labels, float& value,
                           const AskFeedValue& ask);
