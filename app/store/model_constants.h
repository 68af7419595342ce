// The session's model constants in the working database: the bacterial constants and metabolic
// efficiencies (one row per set) and the amino-acid constants (ten rows per set, one per amino
// acid), loaded into UserParameters and MilkEfficiencySets.
//
// Loaders take the set's identity and show "<Record> record not found." for a missing set or any
// failure while reading; values read before the failure stay. Savers write the sets named by
// CurrentSession and handle no errors.
#pragma once

#include <cstdint>
#include <string>

// Loads the columns of one part of tblBacterialConstants row id into UserParameters elements 0 to
// 15: "all" every column, "bactgrowth" the four growth constants, "bactdigest" the four digestion
// rates (not PeptideUptakeRate), "bactcomp" the seven composition values; any other part (compared
// exactly) loads nothing.
void LoadBacterialConstants(int32_t id, const std::string& part);

// Loads tblMetabolicEfficiency row id into UserParameters elements 30 to 38.
void LoadMetabolicEfficiency(int32_t id);

// Loads one part of the ten rows of set id of tblAAConstants, matched to amino acids 1 to 10 by
// AAID in the order the rows come: "all" everything, "aacomp" the compositions of tissue, milk
// and bacterial true protein, "aaeff" the bacterial cell-wall composition and the efficiencies,
// both milk-efficiency sets and the LactationEffFactor chosen by CurrentSession.MilkZNRPTSwitch
// (6: MilkZNRPT, otherwise MilkOvarel); any other part loads nothing.
void LoadAminoAcidConstants(int32_t id, const std::string& part);

// Writes UserParameters elements 0 to 15 into row CurrentSession.BacterialConstantsID, adding the
// row (and taking its identity) when there is none.
void SaveBacterialConstants();

// Writes UserParameters elements 30 to 38 into row CurrentSession.MetabolicEfficiencyID, adding
// the row (and taking its identity) when there is none.
void SaveMetabolicEfficiency();

// Writes the seven amino-acid arrays and both milk-efficiency sets into the ten rows of set
// CurrentSession.AAConstantsID, the k-th row of the set as amino acid k, adding rows as needed. A
// session without a set (0) gets ten new rows under a set of its own, numbered by the identity of
// its first row, which goes into CurrentSession once all ten are stored.
void SaveAAConstants();
