// The ration's amounts as the windows show and take them: each feed's kilograms as fed shown in the
// session's units and basis and back, in 4-byte floats as the records keep them, and the
// ingredients of an ingredient mix of the ration following the amount of the feed that stands for
// it.
#pragma once

#include <string>

#include "records/records.h"

// Pounds in a kilogram and kilograms in a pound, as 4-byte floats: the second is its own constant,
// not 1 / 2.205 computed.
inline constexpr float kKgToLb = 2.205f;
inline constexpr float kLbToKg = 0.45351472f;

// A double as a 4-byte float; beyond the float's range the infinity of its sign (a cast would be
// undefined there).
float ToSingle(double value);

// A feed name as the ration shows it (its window and its print): its first 25 characters, trimmed.
std::string RationGridName(const std::string& name);

// The amount shown for a stored WeightFed (kilograms as fed per animal and day): in pounds unless the
// session is metric (Metric 6), then as dry matter (the feed's DryMatter per cent of it) unless the
// session shows amounts as fed (AsFed 6).
float ShownRationAmount(float weightFed, float dryMatter, const SessionInfo& session);
// The kilograms as fed to store for an amount typed in those units and on that basis; on the dry-matter
// basis 0 for a feed without dry matter. An infinity when the amount is too large for a float.
float StoredRationAmount(float typed, float dryMatter, const SessionInfo& session);

// The index in IngMixBanks of the first ingredient mix of the ration (ParentID the ration's ID) whose
// trimmed name equals the trimmed feed name, exactly or without regard to case; 0 for none.
int FindRationIngredientMix(const std::string& feedName, bool ignoreCase);

// Multiplies the amount of every ingredient of the ration's ingredient mix named exactly as ration
// feed `feed` (trimmed) by the factor; no other mix is touched, and nothing happens without one.
void ScaleMixIngredients(float factor, int feed);
