// A mix's shares and the total to make, without a window: the shares shown for the amounts of the
// mix's feeds, and the amounts worked out again from typed shares and a typed total. The shares are
// not stored; each feed's amount in the mix is its WeightFed (kilograms as fed). All sums and shares
// are 4-byte floats, as the window shows them.
#pragma once

#include <cstdint>
#include <vector>

#include "records/records.h"

// What the window shows of a mix: each feed's share in per cent (feed 1 first), the sum of the
// unrounded shares, and the total in the session's units (kg or lb) and basis (as fed or dry
// matter). On the dry-matter basis a feed's share is that of its dry matter; a feed without dry
// matter has share 0. A mix whose total is 0 shows every share as 0.
struct MixShares {
    std::vector<float> Shares;
    float Sum = 0;
    float Total = 0;
};
MixShares ComputeMixShares(const FeedBank& mix, const SessionInfo& session);

// The total to make as typed (kg or lb, on the session's basis), in kilograms: a total of exactly
// 0 is taken as 0.001, pounds are converted with 0.45351472.
float MixTotalInKg(float typed, const SessionInfo& session);

// A feed's amount in the mix (kg as fed) for its share of the total in kilograms: share × total /
// 100, the product first; on the dry-matter basis turned back into the amount as fed (0 for a feed
// without dry matter). An infinity when the amount is too large for a float: the caller refuses it.
float MixAmountFromShare(float share, float totalKg, float dryMatter, const SessionInfo& session);

// What a mix's shares are worked out from: its feeds in order (by identity), their amounts, their
// dry matters on the dry-matter basis, and the session's units and basis. Shares the user typed
// stay shown while these stay the same, whatever else is drawn again.
struct MixShareInputs {
    std::vector<int32_t> Feeds;
    std::vector<float> Amounts, DryMatters;
    int16_t Metric = 0, AsFed = 0;
    bool operator==(const MixShareInputs&) const = default;
};
MixShareInputs ShareInputsOf(const FeedBank& mix, const SessionInfo& session);

// A feed's amount (kg as fed) for a total typed over a mix whose amounts, when its shares were last
// worked out from them, were `from` and added up to `fromTotal` (as ComputeMixShares shows it, in the
// session's units and basis): the amount scaled by the typed total over that one, in double
// precision, a total of exactly 0 taken as 0.001. So the amounts add up to the total typed, and the
// total they were worked from typed again gives them back bit for bit. An infinity when the amount
// is too large for a float: the caller refuses it.
float ScaledMixAmount(float from, float fromTotal, float typed);
