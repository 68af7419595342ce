// The optimiser's settings in the working database: the options (tblNLConstraints, one row per
// set) and the nutrient ("NL", 15 rows) and mineral and vitamin ("MV", 17 rows) constraints of
// tblNutrientConstraints, all of the set CurrentSession.NLConstraintsID; and the default numerical
// parameters, which have no table.
#pragma once

// The defaults of OptimizerSettings.NLParameters; nothing else changes.
void SetDefaultNLParameters();

// Loads bAmountAA, Ratio and bNutrientsNL from the options row, sets bPercentNL to 0, then the 15
// nutrient constraints from the "NL" rows in their stored order (fewer rows leave the later
// entries as they were). A missing row or set, or a failure while reading, shows
// "NL Constraints record not found."; what was read before stays.
void LoadNLConstraints();

// Loads the 17 mineral and vitamin constraints from the "MV" rows; message
// "MV Constraints record not found.".
void LoadMVConstraints();

// Writes the options into the set's row, adding it (and taking its identity into
// CurrentSession.NLConstraintsID once stored) when there is none, then the 15 nutrient
// constraints into the set's "NL" rows, the k-th row as entry k, adding rows as needed.
// Handles no errors.
void SaveNLConstraints();

// Writes the 17 mineral and vitamin constraints into the set's "MV" rows. A session without a set
// (0) first stores its options row to take one, so its rows never land in a set shared with other
// sessions. Handles no errors.
void SaveMVConstraints();
