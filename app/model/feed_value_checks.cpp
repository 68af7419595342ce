/*
 * Holds a typed feed value against limits worked out in two steps. The question functions only
 * compute: each answers nothing, or a message number with the limit that was broken.
 * AskFeedValueLimit then puts the question to the caller's callback and, on OK, writes the limit
 * into the value passed by reference. The remaining functions choose the question from a tab's
 * column, a grid row or an update key. The feed and the grid must still show the state before the
 * edit, because the old values are read from them.
 */
#include "model/feed_value_checks.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers.h"

namespace {

// A limit as the checks compare it: worked out in double, held as a single like the typed value.
float Single(double limit) {
    // The single 0.1 lies slightly above the double 0.1, so without this step a typed value equal
    // to an upper limit could count as above it.
    return static_cast<float>(limit);
}

FeedValueQuestion Question(int16_t message, float limit) {
    FeedValueQuestion q;
    q.Message = message;
    q.Limit = limit;
    return q;
}

// The protein bound to the fibre, a percentage of dry matter.
double Ndicp(const FeedValues& feed) {
    // CP 20 with NDIP 15 gives 3 % of dry matter.
    return static_cast<double>(feed.CP) * feed.NDIP / 100.0;
}

// A fraction an OK sets: the limit as worked out, but no fraction of a feed is below 0.
float NotBelowZero(float limit) {
    return limit < 0 ? 0.0f : limit;
}

// What a question about the sum of the fast fractions shows before its message.
std::string SumLead(const std::string& labels, float sum) {
    return labels + " = " + FormatGeneral(sum) + "\r\n\r\n";
}

// The three NDIP bounds on one basis, each on the value as the bound before left it.
int16_t NdipBounds(const FeedValues& feed, FeedBasis basis, float& value, const AskFeedValue& ask) {
    // With CP 20, ADIP 5, SP 30 and NDF 10, a typed 80 is first lowered to 70 by the upper bound,
    // then to 50 by the bound protein, in two questions. A Cancel at the second returns refused
    // with the value already at 70, so a caller may use the value only when the answer is
    // accepted.
    if (AskFeedValueLimit(NdipLowerQuestion(feed, value, basis), value, ask) == FeedValueRefused)
        return FeedValueRefused;
    if (AskFeedValueLimit(NdipUpperQuestion(feed, value, basis), value, ask) == FeedValueRefused)
        return FeedValueRefused;
    return AskFeedValueLimit(NdipBoundProteinQuestion(feed, value, basis), value, ask);
}

int16_t DryMatterCheck(float value) {
    return DryMatterInRange(value) ? FeedValueAccepted : FeedValueOutOfRange;
}

}  // namespace

bool DryMatterInRange(float value) {
    // Both ends pass, and a NaN fails both comparisons and is out of range.
    return value >= 0 && value <= 100;
}

MessageText DryMatterRangeMessage(const std::string& fileValue) {
    constexpr int16_t kFeedValueMessages = 400;
    const TextList<MessageText> texts = DictionaryMessages({kFeedValueMessages});
    MessageText message = texts(0);
    // Text 1 is the lead-in before the file's value. Only Msg is rebuilt, so the other parts of
    // message 0 stay as they are.
    if (!fileValue.empty()) message.Msg = texts(1).Msg + fileValue + ". " + message.Msg;
    return message;
}

std::optional<FeedValueQuestion> SolubleProteinQuestion(const FeedValues& feed, float value, FeedBasis basis) {
    const bool dm = basis == FeedBasis::DryMatter;
    // Both forms are the same bound: with CP 20 and NDIP 15 the limit is 17 % of dry matter or 85
    // % of CP, and 85 % of 20 is 17.
    const float limit = Single(dm ? feed.CP - Ndicp(feed) : 100.0 - feed.NDIP);
    if (value > limit) return Question(dm ? 4 : 5, limit);
    return std::nullopt;
}

std::optional<FeedValueQuestion> AdipQuestion(float ndip, float value) {
    if (value > ndip) return Question(6, ndip);
    return std::nullopt;
}

std::optional<FeedValueQuestion> AdipQuestion(const FeedValues& feed, float value) {
    return AdipQuestion(feed.NDIP, value);
}

std::optional<FeedValueQuestion> NdipLowerQuestion(const FeedValues& feed, float value, FeedBasis basis) {
    // ADIP 10 with CP 20 becomes 2 on the dry-matter basis; on its own basis it is already a
    // single and needs no conversion.
    const float bound =
        basis == FeedBasis::DryMatter ? Single(static_cast<double>(feed.ADIP) * feed.CP / 100.0) : feed.ADIP;
    if (value < bound) return Question(7, bound);
    return std::nullopt;
}

std::optional<FeedValueQuestion> NdipUpperQuestion(const FeedValues& feed, float value, FeedBasis basis) {
    const double cp = feed.CP;
    // With CP 20 and SP 30 the limit is 14 % of dry matter, or 70 % of CP.
    const float limit = Single(basis == FeedBasis::DryMatter ? cp - feed.SP * cp / 100.0 : 100.0 - feed.SP);
    if (value > limit) return Question(8, limit);
    return std::nullopt;
}

std::optional<FeedValueQuestion> NdipBoundProteinQuestion(const FeedValues& feed, float value, FeedBasis basis) {
    // On the dry-matter basis the typed value is itself the bound protein, so it meets NDF without
    // a conversion.
    if (basis == FeedBasis::DryMatter) {
        if (value > feed.NDF) return Question(9, feed.NDF);
        return std::nullopt;
    }
    // The typed share is turned into dry matter for the comparison, and the limit is turned back.
    // With CP 20 and NDF 10, a typed 60 binds 12, which is above 10, and the limit becomes 50.
    const float bound = Single(static_cast<double>(feed.CP) * value / 100.0);
    if (!(bound > feed.NDF)) return std::nullopt;
    // Only a feed with protein gets here: with CP 0 the bound protein is 0, never above NDF unless
    // NDF is negative, and then no NDIP can help.
    return Question(9, feed.CP == 0 ? 0.0f : Single(static_cast<double>(feed.NDF) / feed.CP * 100.0));
}

std::optional<FeedValueQuestion> NdfQuestion(const FeedValues& feed, float value) {
    const float limit = Single(Ndicp(feed));
    // This is a lower limit, so an OK raises the value: with 3 % of protein bound, a typed NDF of
    // 2 becomes 3.
    if (value < limit) return Question(12, limit);
    return std::nullopt;
}

std::optional<FeedValueQuestion> LigninQuestion(const FeedValues& feed, float value, FeedBasis basis) {
    // With NDF 40, CP 20 and NDIP 20 the bound protein is 4 and the result (40 - 4) / 2.4 = 15.
    // That is the dry-matter limit; on lignin's own basis it reads 15 / 40 x 100 = 37.5.
    const double free = (feed.NDF - Ndicp(feed)) / 2.4;
    if (basis == FeedBasis::DryMatter) {
        const float limit = free > 0 ? Single(free) : 0.0f;
        if (value > limit) return Question(13, limit);
        return std::nullopt;
    }
    // Must come before the division by NDF below.
    if (!(feed.NDF > 0)) return Question(14, 0.0f);
    const float limit = Single(free / feed.NDF * 100.0);
    if (value > limit) return Question(14, limit);
    return std::nullopt;
}

std::optional<FeedValueQuestion> FastCarbohydrateSumQuestion(const std::string& labels, float old,
                                                             float rest, float whole,
                                                             int16_t message, float value) {
    // Only the rise counts against the remainder, so lowering a fraction passes while the
    // remainder is not negative. With old 10, rest 5 and whole 100, a typed 18 rises by 8: the
    // limit is 15, and the sum shown is 8 + 100 - 5 = 103.
    const float rise = value - old;
    if (!(rise > rest)) return std::nullopt;
    FeedValueQuestion q = Question(message, NotBelowZero(old + rest));
    q.Lead = SumLead(labels, rise + whole - rest);
    return q;
}

std::optional<FeedValueQuestion> FractionSumQuestion(const std::string& labels, float total, float value) {
    if (!(total > 100)) return std::nullopt;
    // A typed 30 that brings the total to 108 is lowered by the excess of 8 to 22.
    FeedValueQuestion q = Question(11, NotBelowZero(value - (total - 100.0f)));
    q.Lead = SumLead(labels, total);
    return q;
}

std::optional<FeedValueQuestion> FattyAcidRoomQuestion(float room, float old, float value) {
    // A rise that uses up the room exactly passes. With room 4 and old 10, a typed 16 is asked
    // about with limit 14.
    if (room - (value - old) < 0) return Question(15, room + old);
    return std::nullopt;
}

int16_t AskFeedValueLimit(const std::optional<FeedValueQuestion>& question, float& value,
                          const AskFeedValue& ask) {
    // The callback is not called unless a limit is broken. It must hold a function by then, as
    // calling an empty std::function throws.
    if (!question) return FeedValueAccepted;
    if (!ask(*question)) return FeedValueRefused;
    value = question->Limit;
    return FeedValueAccepted;
}

int16_t TabCheckProteinEntry(const FeedValues& feed, int column, float& value, const AskFeedValue& ask) {
    switch (column) {
        case 5:
            return AskFeedValueLimit(SolubleProteinQuestion(feed, value), value, ask);
        case 7:
            return AskFeedValueLimit(AdipQuestion(feed, value), value, ask);
        case 8:
            return TabCheckNdipBounds(feed, value, ask);
        default:
            return FeedValueAccepted;
    }
}

int16_t TabCheckNdipBounds(const FeedValues& feed, float& value, const AskFeedValue& ask) {
    return NdipBounds(feed, FeedBasis::Own, value, ask);
}

int16_t TabCheckCarbEntry(const Grid& grid, const FeedValues& feed, int column, int row, int b, int o,
                          float& value, const AskFeedValue& ask) {
    // With b 9 and o 0 this makes NDF column 5, lignin 7 and the fractions 10 to 12; with b 15 and
    // o 5 it makes them 10, 12 and 16 to 18.
    if (column == o + 5) return TabCheckNdfAgainstNdicp(feed, value, ask);
    if (column == o + 7) return TabCheckLigninLimit(feed, value, ask);
    if (column >= b + 1 && column <= b + 3) {
        const std::string text = grid.TextMatrix(0, b + 1) + " + " + grid.TextMatrix(0, b + 2) + " + " +
                                 grid.TextMatrix(0, b + 3);
        // The cell must still show the number from before the edit. If it already held the typed
        // one, the rise would be 0 and the sum would go unchecked.
        return TabConfirmSumLimit(text, ParseSingle(grid.TextMatrix(row, column)), feed.ChoB2, value, ask);
    }
    return FeedValueAccepted;
}

int16_t TabCheckNdfAgainstNdicp(const FeedValues& feed, float& value, const AskFeedValue& ask) {
    return AskFeedValueLimit(NdfQuestion(feed, value), value, ask);
}

int16_t TabCheckLigninLimit(const FeedValues& feed, float& value, const AskFeedValue& ask) {
    return AskFeedValueLimit(LigninQuestion(feed, value), value, ask);
}

int16_t TabConfirmSumLimit(const std::string& text, float old, float room, float& value,
                           const AskFeedValue& ask) {
    // The fractions are shares of NFC here, so the whole is 100 and no NFC text is needed.
    return AskFeedValueLimit(FastCarbohydrateSumQuestion(text, old, room, 100.0f, 11, value), value, ask);
}

int16_t TabCheckFeedEntry(const Grid& grid, const std::string& tabKey, const FeedValues& feed, int column,
                          int row, float& value, const AskFeedValue& ask) {
    // Tested ahead of the tab keys, because the branches below would let column 3 pass without its
    // range check.
    if (column == 3) return DryMatterCheck(value);
    if (tabKey == "protein") {
        if (column >= 2) return TabCheckProteinEntry(feed, column, value, ask);
    } else if (tabKey == "carb") {
        if (column >= 2) return TabCheckCarbEntry(grid, feed, column, row, 9, 0, value, ask);
    } else if (tabKey == "fat") {
        if (column >= 10 && column <= 18) {
            const float old = ParseSingle(grid.TextMatrix(row, column));
            return AskFeedValueLimit(FattyAcidRoomQuestion(feed.Other, old, value), value, ask);
        }
    } else if (tabKey == "quick") {
        if (column >= 4 && column <= 8) return TabCheckProteinEntry(feed, column, value, ask);
        // Of these columns only 10, 12 and 16 to 18 lead to a question; the others are accepted
        // inside the call.
        if ((column >= 9 && column <= 12) || (column >= 15 && column <= 18))
            return TabCheckCarbEntry(grid, feed, column, row, 15, 5, value, ask);
    }
    return FeedValueAccepted;
}

int16_t CheckFeedHeaderEntry(int column, float value) {
    return column == 2 ? DryMatterCheck(value) : FeedValueAccepted;
}

int16_t CheckFeedWindowEntry(const Grid& grid, const std::string& tabKey, const FeedValues& feed, int row,
                             int column, float& value, const AskFeedValue& ask) {
    if (tabKey == "protein") return CheckProteinRow(grid, feed, column, row, value, ask);
    if (tabKey == "carb") return CheckCarbRow(grid, feed, column, row, 11, 0, value, ask);
    if (tabKey == "qe" && column < 5) {
        // The protein rows have the same numbers here as on the protein tab, so no offset is
        // passed. Row 6 matches neither range and is accepted.
        if (row >= 1 && row <= 5) return CheckProteinRow(grid, feed, column, row, value, ask);
        // Base 13 and offset 6 put NDF in row 8, lignin in row 10, the fractions in rows 14 to 16
        // and their remainder in row 17.
        if (row >= 7 && row <= 17) return CheckCarbRow(grid, feed, column, row, 13, 6, value, ask);
    }
    if (tabKey == "fat" && row >= 6 && row <= 14 && column < 4) {
        // The room must be on the basis of the edited column: Other 10 with TFAdm 4 leaves 0.4 in
        // dry matter, while the other columns take the 10 as it is.
        const float room =
            column == 1 ? Single(static_cast<double>(feed.Other) * feed.TFAdm / 100.0) : feed.Other;
        const float old = ParseSingle(grid.TextMatrix(row, column));
        return AskFeedValueLimit(FattyAcidRoomQuestion(room, old, value), value, ask);
    }
    return FeedValueAccepted;
}

int16_t CheckProteinRow(const Grid& grid, const FeedValues& feed, int column, int row, float& value,
                        const AskFeedValue& ask) {
    switch (row) {
        case 2:
            // Turns the column into a count from 1 after the fixed ones: with 2 fixed columns,
            // column 2 gives 1, the dry-matter basis.
            return CheckSpBounds(feed, column - grid.FixedCols() + 1, value, ask);
        case 4:
            // Reading NDIP from the same column keeps both numbers on one basis, so no FeedBasis
            // has to be passed.
            return AskFeedValueLimit(AdipQuestion(ParseSingle(grid.TextMatrix(5, column)), value), value, ask);
        case 5:
            return CheckNdipBounds(feed, grid.FixedCols(), column, value, ask);
        default:
            return FeedValueAccepted;
    }
}

int16_t CheckCarbRow(const Grid& grid, const FeedValues& feed, int column, int row, int base, int offset,
                     float& value, const AskFeedValue& ask) {
    if (row >= base + 1 && row <= base + 3) {
        // Only the columns below 4 are held to the sum; the rest are accepted before any cell is
        // read.
        if (column >= 4) return FeedValueAccepted;
        const std::string labels = grid.TextMatrix(base + 1, 1) + " + " + grid.TextMatrix(base + 2, 1) + " + " +
                                   grid.TextMatrix(base + 3, 1);
        // The rise is measured from the edited cell, and the remainder comes from the row just
        // below the three fractions, in the same column.
        return ConfirmSumLimit(column, labels, ParseSingle(grid.TextMatrix(row, column)),
                               ParseSingle(grid.TextMatrix(base + 4, column)), grid.TextMatrix(base, column), value,
                               ask);
    }
    // NDF takes no basis: whatever the column, the value is compared with the bound protein in dry
    // matter.
    if (row == offset + 2) return TabCheckNdfAgainstNdicp(feed, value, ask);
    if (row == offset + 4) return CheckLigninLimit(feed, grid.FixedCols(), column, value, ask);
    return FeedValueAccepted;
}

int16_t CheckSpBounds(const FeedValues& feed, int k, float& value, const AskFeedValue& ask) {
    const FeedBasis basis = k == 1 ? FeedBasis::DryMatter : FeedBasis::Own;
    return AskFeedValueLimit(SolubleProteinQuestion(feed, value, basis), value, ask);
}

int16_t CheckNdipBounds(const FeedValues& feed, int fixedCols, int column, float& value, const AskFeedValue& ask) {
    // Any column other than the first after the fixed ones counts as the value's own basis,
    // whereas CheckLigninLimit accepts columns beyond the second without a question.
    return NdipBounds(feed, column == fixedCols ? FeedBasis::DryMatter : FeedBasis::Own, value, ask);
}

int16_t CheckLigninLimit(const FeedValues& feed, int fixedCols, int column, float& value, const AskFeedValue& ask) {
    if (column == fixedCols)
        return AskFeedValueLimit(LigninQuestion(feed, value, FeedBasis::DryMatter), value, ask);
    if (column == fixedCols + 1) return AskFeedValueLimit(LigninQuestion(feed, value), value, ask);
    return FeedValueAccepted;
}

int16_t ConfirmSumLimit(int column, const std::string& labels, float old, float rest, const std::string& nfcText,
                        float& value, const AskFeedValue& ask) {
    const bool dm = column == 2;
    // In dry matter the four fractions add up to the feed's NFC instead of 100. With NFC 40, old
    // 10 and rest 5, a typed 18 shows the sum 8 + 40 - 5 = 43 and has the limit 15.
    const float whole = dm ? ParseSingle(nfcText) : 100.0f;
    return AskFeedValueLimit(FastCarbohydrateSumQuestion(labels, old, rest, whole, dm ? 10 : 11, value), value,
                             ask);
}

int16_t CheckChoFractionSum(const std::string& labels, float total, float& value, const AskFeedValue& ask) {
    // The total must already include the typed value, since the excess over 100 is taken off that
    // value alone.
    return AskFeedValueLimit(FractionSumQuestion(labels, total, value), value, ask);
}

float LimitFatType(float value) {
    // The clamp comes first, so 0.2 becomes 1 and 7 becomes 3, and the rounding then stays within
    // 1 to 3. Both halves left in that range end at 2: 1.5 gives 2 x round(0.75) and 2.5 gives 2 x
    // round(1.25).
    const float kept = std::clamp(value, 1.0f, 3.0f);
    const float whole = std::round(kept);
    // std::round takes halves away from zero; the fat type takes them to the even neighbour.
    if (std::fabs(kept - std::trunc(kept)) == 0.5f) return 2.0f * std::round(kept / 2.0f);
    return whole;
}

int16_t CheckUpdFeedsRange(int16_t key, float value) {
    return key == 3 ? DryMatterCheck(value) : FeedValueAccepted;
}

int16_t CheckUpdFeedsEntry(int16_t key, const FeedValues& feed, float old, const std::string& labels, float& value,
                           const AskFeedValue& ask) {
    // Runs before the switch, which has no case for key 3: a dry matter in range then falls to the
    // default and is accepted.
    if (CheckUpdFeedsRange(key, value) != FeedValueAccepted) return FeedValueOutOfRange;
    switch (key) {
        case 4:
            // The feed still holds the old value of the edited fraction, so the total takes the
            // typed one and the other two from the feed. A typed 60 beside 30 and 20 makes 110,
            // and the limit is 50.
            return CheckChoFractionSum(labels, value + feed.ChoA2 + feed.ChoB1, value, ask);
        case 5:
            return CheckChoFractionSum(labels, value + feed.ChoA1 + feed.ChoB1, value, ask);
        case 6:
            return CheckChoFractionSum(labels, value + feed.ChoA1 + feed.ChoA2, value, ask);
        case 9:
            return CheckUpdNdf(feed, value, ask);
        case 11:
            return CheckUpdLignin(feed, value, ask);
        case 14:
            return AskFeedValueLimit(SolubleProteinQuestion(feed, value), value, ask);
        case 16:
            return AskFeedValueLimit(AdipQuestion(feed, value), value, ask);
        case 17:
            return CheckUpdNdip(feed, value, ask);
        case 18:
            // The value is changed without a question, so the caller must read it back after the
            // call.
            value = LimitFatType(value);
            return FeedValueAccepted;
        default:
            // Only these keys use old; the labels matter for keys 4 to 6 alone.
            if (key >= 22 && key <= 30)
                return AskFeedValueLimit(FattyAcidRoomQuestion(feed.Other, old, value), value, ask);
            return FeedValueAccepted;
    }
}
