// Composition values derived from the others whenever a feed is read or edited, and the
// conversions between amounts as fed and amounts of dry matter.
#pragma once

#include "vktcalc.h"

float CalcNFC(const FeedValues& feed);
void SetChoB2ByDifference(FeedValues& feed);
void SplitFatFractions(FeedValues& feed);
void SetOtherFattyAcid(FeedValues& feed);
// All four, in the order the readers apply them.
void DeriveFeedComposition(FeedValues& feed);

// An amount as fed to its dry matter: PercentOf(amount, DryMatter).
float PercentOf(float amount, float percent);
// An amount of dry matter back to the amount as fed: ToPercentBasis(amount, DryMatter).
float ToPercentBasis(float amount, float percent);
