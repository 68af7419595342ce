/*
 * Derives feed composition values from the measured ones, mostly as what remains of 100 or of the
 * fat, and converts between amounts and percentages. Sums run in double and are narrowed to float
 * when stored.
 */
#include "records/feed_derivations.h"

#include <cmath>
#include <iterator>

#include "vktcalc_fields.h"

float CalcNFC(const FeedValues& feed) {
    // NDIP is a percentage of CP and is counted in both NDF and CP, so it is given back once. With
    // NDF 40, CP 15, EE 4, Ash 6 and NDIP 20 it is 3, and NFC is 100 - (65 - 3) = 38.
    const float insolubleProtein = float(double(feed.NDIP) * feed.CP * 0.01);
    float nfc = float(100.0 - (double(feed.NDF) + feed.CP + feed.EE + feed.Ash - insolubleProtein));
    if (std::isnan(nfc) || nfc < 0) nfc = 0;
    return nfc;
}

void SetChoB2ByDifference(FeedValues& feed) {
    float b2 = float(100.0 - (double(feed.ChoA1) + feed.ChoA2 + feed.ChoB1));
    if (std::isnan(b2) || b2 < 0) b2 = 0;
    feed.ChoB2 = b2;
}

void SplitFatFractions(FeedValues& feed) {
    // A NaN fat share compares false and takes the second branch.
    if (feed.TFAee >= 90)
        feed.Glycerol = float(double(feed.EE) - feed.TFAdm);
    else
        feed.Glycerol = float(0.11 * feed.TFAdm);
    // Needs the Glycerol set just above: EE 4 and TFAdm 3 in the second branch give 0.33 glycerol
    // and 0.67 pigment.
    feed.Pigment = float(double(feed.EE) - feed.TFAdm - feed.Glycerol);
}

void SetOtherFattyAcid(FeedValues& feed) {
    float named = 0;
    for (int k = 0; k < kFattyAcids - 1; ++k) named = float(double(named) + feed.FA[k]);
    feed.Other = float(100.0 - named);
}

void DeriveFeedComposition(FeedValues& feed) {
    feed.NFC = CalcNFC(feed);
    SetChoB2ByDifference(feed);
    SplitFatFractions(feed);
    SetOtherFattyAcid(feed);
}

// A field that was already not finite before the change does not count against it.
bool FeedValuesStayFinite(const FeedValues& before, const FeedValues& after) {
    for (int i = 0; i < static_cast<int>(std::size(FeedValuesFields)); ++i)
        if (FeedValuesFields[i].Type == VKTFieldType::Float && !std::isfinite(VKTSlot<float>(after, i)) &&
            std::isfinite(VKTSlot<float>(before, i)))
            return false;
    return true;
}

float PercentOf(float amount, float percent) {
    return float(double(amount) * percent / 100.0);
}

float ToPercentBasis(float amount, float percent) {
    if (percent == 0 || std::isnan(percent)) return 0;
    return float(double(amount) / percent * 100.0);
}
