// The checks that hold a typed analysis value against the other values of the same feed before the
// edit is accepted: soluble protein, ADIP and NDIP against each other, NDF against the protein bound
// to it, lignin against the free fibre, the three fast carbohydrate fractions against the remainder
// ChoB2, a named fatty acid against the remainder fatty acid Other. Values are percentages of their
// own basis, as the feed record holds them (SP, ADIP, NDIP of CP; lignin of NDF; the carbohydrate
// fractions of NFC; the fatty acids of the total fatty acids).
//
// A value that breaks a limit is asked about: OK takes the value clamped to the limit, Cancel
// refuses the edit. The checks change only the value passed to them, never the feed; the feed tables
// of the tables window and the feed window both use them. Limits are computed in double precision
// and rounded to single precision before they are compared with the typed single.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/grid.h"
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

// What a check answers: the value is accepted (unchanged, or clamped after OK) or the edit refused.
constexpr int16_t FeedValueAccepted = 1;
constexpr int16_t FeedValueRefused = 2;

// The single limits, each nullopt when the value passes.
// SP above 100 - NDIP: message 5, limit 100 - NDIP.
std::optional<FeedValueQuestion> SolubleProteinQuestion(const FeedValues& feed, float value);
// ADIP above NDIP: message 6, limit NDIP.
std::optional<FeedValueQuestion> AdipQuestion(const FeedValues& feed, float value);
// The three bounds of NDIP, in the order they are asked: below ADIP (message 7, limit ADIP); above
// 100 - SP (message 8, limit 100 - SP); bound protein CP x NDIP / 100 above NDF (message 9, limit
// NDF / CP x 100, or 0 when CP is 0).
std::optional<FeedValueQuestion> NdipLowerQuestion(const FeedValues& feed, float value);
std::optional<FeedValueQuestion> NdipUpperQuestion(const FeedValues& feed, float value);
std::optional<FeedValueQuestion> NdipBoundProteinQuestion(const FeedValues& feed, float value);
// NDF below the protein bound to it, CP x NDIP / 100: message 12, limit that protein.
std::optional<FeedValueQuestion> NdfQuestion(const FeedValues& feed, float value);
// Lignin above L = (NDF - NDIP x CP / 100) / 2.4 / NDF x 100: message 14, limit L. A feed without
// NDF (0 or less) has no room for lignin: any value is asked about, 0 included, and the limit is 0.
std::optional<FeedValueQuestion> LigninQuestion(const FeedValues& feed, float value);
// One of the three fast carbohydrate fractions raised from old by more than the remainder rest: the
// box leads with labels, " = ", the new sum of the three (value - old + whole - rest, general number
// form), two line breaks; limit old + rest. whole is what the four fractions add up to.
std::optional<FeedValueQuestion> FastCarbohydrateSumQuestion(const std::string& labels, float old,
                                                             float rest, float whole,
                                                             int16_t message, float value);
// A named fatty acid raised from old by more than the room left in Other: message 15, limit
// old + room.
std::optional<FeedValueQuestion> FattyAcidRoomQuestion(float room, float old, float value);

// Asks a question when there is one: without a question, or on OK (value := its limit), accepted;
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

// The check an edit of cell (row, column) of a feed tables tab runs, by tab key: "protein" from
// column 2, "carb" from column 2, "fat" 10 to 18 (a named fatty acid against Other, old the number the
// cell shows), "quick" 4 to 8 protein and 9 to 12 and 15 to 18 carbohydrate; any other cell passes.
int16_t TabCheckFeedEntry(const Grid& grid, const std::string& tabKey, const FeedValues& feed, int column,
                          int row, float& value, const AskFeedValue& ask);
