// The per-feed ration tables, one row per ration feed and the diet's totals, built into RptGrid by
// the dispatcher (report_framework.h). Each shows the ration's own results (report_cells.h).
#pragma once

// "protpools": crude protein and its fractions A to C; views % of dry matter, % of crude protein
// and amounts.
void BuildProteinPoolsReport();
// "carbpools": total carbohydrate, the non-fibre and fibre fractions and their totals; views % of
// dry matter, % of carbohydrate and amounts.
void BuildCarbPoolsReport();
// "carbferm": carbohydrate fermented in the rumen, in total and by pool, as shares and amounts.
void BuildCarbFermentationReport();
// "pe": crude and undegraded protein, TDN and the four energy densities.
void BuildProteinEnergyReport();
// "fa": the ten fatty acids by feed in six views (intake to digestibility) and the diet summary.
void BuildFattyAcidReport();
// "kp": passage and fibre degradation rates and microbial yields, with the diet's rumen pH terms.
void BuildPassageRateReport();
