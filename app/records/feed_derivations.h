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

// Whether every value that was a number before an edit is still one after it (3.4e38 as total
// fatty acids makes EE infinite). A value that was not finite before is not the edit's doing.
bool FeedValuesStayFinite(const FeedValues& before, const FeedValues& after);

// An amount as fed to its dry matter: PercentOf(amount, DryMatter).
float PercentOf(float amount, float percent);
// An amount of dry matter back to the amount as fed: ToPercentBasis(amount, DryMatter).
float ToPercentBasis(float amount, float percent);
