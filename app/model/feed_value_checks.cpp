#include "model/feed_value_checks.h"

#include "platform/numbers.h"

namespace {

// A limit as the checks compare it: worked out in double, held as a single like the typed value.
float Single(double limit) {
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
    return static_cast<double>(feed.CP) * feed.NDIP / 100.0;
}

}  // namespace

std::optional<FeedValueQuestion> SolubleProteinQuestion(const FeedValues& feed, float value) {
    const float limit = Single(100.0 - feed.NDIP);
    if (value > limit) return Question(5, limit);
    return std::nullopt;
}

std::optional<FeedValueQuestion> AdipQuestion(const FeedValues& feed, float value) {
    if (value > feed.NDIP) return Question(6, feed.NDIP);
    return std::nullopt;
}

std::optional<FeedValueQuestion> NdipLowerQuestion(const FeedValues& feed, float value) {
    if (value < feed.ADIP) return Question(7, feed.ADIP);
    return std::nullopt;
}

std::optional<FeedValueQuestion> NdipUpperQuestion(const FeedValues& feed, float value) {
    const float limit = Single(100.0 - feed.SP);
    if (value > limit) return Question(8, limit);
    return std::nullopt;
}

std::optional<FeedValueQuestion> NdipBoundProteinQuestion(const FeedValues& feed, float value) {
    const float bound = Single(static_cast<double>(feed.CP) * value / 100.0);
    if (!(bound > feed.NDF)) return std::nullopt;
    // Only a feed with protein gets here: with CP 0 the bound protein is 0, never above NDF unless
    // NDF is negative, and then no NDIP can help.
    return Question(9, feed.CP == 0 ? 0.0f : Single(static_cast<double>(feed.NDF) / feed.CP * 100.0));
}

std::optional<FeedValueQuestion> NdfQuestion(const FeedValues& feed, float value) {
    const float limit = Single(Ndicp(feed));
    if (value < limit) return Question(12, limit);
    return std::nullopt;
}

std::optional<FeedValueQuestion> LigninQuestion(const FeedValues& feed, float value) {
    if (!(feed.NDF > 0)) return Question(14, 0.0f);
    const float limit = Single((feed.NDF - Ndicp(feed)) / 2.4 / feed.NDF * 100.0);
    if (value > limit) return Question(14, limit);
    return std::nullopt;
}

std::optional<FeedValueQuestion> FastCarbohydrateSumQuestion(const std::string& labels, float old,
                                                             float rest, float whole,
                                                             int16_t message, float value) {
    const float rise = value - old;
    if (!(rise > rest)) return std::nullopt;
    FeedValueQuestion q = Question(message, old + rest);
    const float sum = rise + whole - rest;
    q.Lead = labels + " = " + FormatGeneral(sum) + "\r\n\r\n";
    return q;
}

std::optional<FeedValueQuestion> FattyAcidRoomQuestion(float room, float old, float value) {
    if (room - (value - old) < 0) return Question(15, room + old);
    return std::nullopt;
}

int16_t AskFeedValueLimit(const std::optional<FeedValueQuestion>& question, float& value,
                          const AskFeedValue& ask) {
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
    if (AskFeedValueLimit(NdipLowerQuestion(feed, value), value, ask) == FeedValueRefused)
        return FeedValueRefused;
    if (AskFeedValueLimit(NdipUpperQuestion(feed, value), value, ask) == FeedValueRefused)
        return FeedValueRefused;
    return AskFeedValueLimit(NdipBoundProteinQuestion(feed, value), value, ask);
}

int16_t TabCheckCarbEntry(const Grid& grid, const FeedValues& feed, int column, int row, int b, int o,
                          float& value, const AskFeedValue& ask) {
    if (column == o + 5) return TabCheckNdfAgainstNdicp(feed, value, ask);
    if (column == o + 7) return TabCheckLigninLimit(feed, value, ask);
    if (column >= b + 1 && column <= b + 3) {
        const std::string text = grid.TextMatrix(0, b + 1) + " + " + grid.TextMatrix(0, b + 2) + " + " +
                                 grid.TextMatrix(0, b + 3);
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
    return AskFeedValueLimit(FastCarbohydrateSumQuestion(text, old, room, 100.0f, 11, value), value, ask);
}

int16_t TabCheckFeedEntry(const Grid& grid, const std::string& tabKey, const FeedValues& feed, int column,
                          int row, float& value, const AskFeedValue& ask) {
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
        if ((column >= 9 && column <= 12) || (column >= 15 && column <= 18))
            return TabCheckCarbEntry(grid, feed, column, row, 15, 5, value, ask);
    }
    return FeedValueAccepted;
}
