// The evaluation reports of the animal: fixed layouts whose rows are model quantities, not feeds,
// built into RptGrid by the dispatcher (report_framework.h) from the ration's own results
// (report_cells.h).
#pragma once

// "znrpt": feed cost and income, intake, energy and protein balances, diet make-up, rumen
// nitrogen, methionine and lysine, the milk that energy, protein and amino acids allow; a side
// panel of the ration's feeds that shows only in print.
void BuildModelSummaryReport();
// "aa": the ten essential amino acids: flow to the duodenum, absorbed supply, requirement, balance.
void BuildAminoAcidReport();
// "mv": the minerals and vitamins against requirements, with the cation-anion balance.
void BuildMineralVitaminReport();
// "mep": energy and protein by function, allowable gain and milk, energy state, intake limits,
// energy concentrations and nitrogen estimates.
void BuildEnergyProteinReport();
// "bacteval": growth, composition and yield of the rumen bacteria.
void BuildBacteriaReport();
// "pn": how the phosphorus and nitrogen eaten divide into gain, pregnancy, milk, urine and feces.
void BuildPNPartitionReport();

// The milk (kilograms a day) that the supply of methionine and lysine allows, from their shares of
// metabolizable protein (per cent) and the milk's true protein (per cent); 0 when that is 0. May be
// negative.
float AminoAcidAllowableMilk(float lysShare, float metShare, float trueProtein);
