-- The labels of the evaluation reports (tblRptLabels), by report key, in the order each report
-- reads them. The reports add the units that follow the session's switches themselves; leading
-- and trailing blanks below are deliberate where a report joins a label to a number or a unit.

-- Model summary: pairs of label and value, three to a row (cost and intake; the energy and
-- protein balances and the diet's make-up; rumen nitrogen; methionine and lysine, each label after
-- the amino acid's short name); the milk table (the milk heading is followed directly by its
-- unit; one of the two protein headings shows by the milk-protein switch; "-" marks a cell
-- without a value); the ration; the side panel's heading (3) and total (48).
INSERT INTO tblRptLabels (rptkey, rptLabel) VALUES
    ('znrpt', 'Feed Cost/Day'),
    ('znrpt', 'Income over Feed Cost'),
    ('znrpt', 'Feed'),
    ('znrpt', 'DM Intake'),
    ('znrpt', 'Predicted DMI'),
    ('znrpt', 'DMI, % of Predicted'),
    ('znrpt', 'ME Balance'),
    ('znrpt', 'Crude Protein, % DM'),
    ('znrpt', 'NDF, % DM'),
    ('znrpt', 'MP Balance (g/d)'),
    ('znrpt', 'RUP, % of CP'),
    ('znrpt', 'Forage NDF, % of NDF'),
    ('znrpt', 'MP Efficiency for Milk, %'),
    ('znrpt', 'Fatty Acids, % DM'),
    ('znrpt', 'Forage NDF, % DM'),
    ('znrpt', 'Bacterial MP, % of MP'),
    ('znrpt', 'Fat, % DM'),
    ('znrpt', 'peNDF, % DM'),
    ('znrpt', 'Rumen Nitrogen'),
    ('znrpt', 'Lignin, % DM'),
    ('znrpt', 'Peptide N Balance (g/d)'),
    ('znrpt', 'Bacterial N Balance (g/d)'),
    ('znrpt', 'NFC, % DM'),
    ('znrpt', '% of Requirement'),
    ('znrpt', 'Sugars, % DM'),
    ('znrpt', 'Methionine and Lysine'),
    ('znrpt', 'Organic Acids, % DM'),
    ('znrpt', 'Balance (g/d)'),
    ('znrpt', 'Starch, % DM'),
    ('znrpt', '% of Requirement'),
    ('znrpt', 'Soluble Fibre, % DM'),
    ('znrpt', '% of MP'),
    ('znrpt', 'Milk Production'),
    ('znrpt', 'Milk '),
    ('znrpt', 'Fat %'),
    ('znrpt', 'True Protein %'),
    ('znrpt', 'Crude Protein %'),
    ('znrpt', 'Entered'),
    ('znrpt', 'At the Entered Milk Yield'),
    ('znrpt', 'At the Allowable Milk Yield'),
    ('znrpt', 'ME Allowable'),
    ('znrpt', '-'),
    ('znrpt', 'MP Allowable'),
    ('znrpt', 'Milk Response to Methionine and Lysine Supply'),
    ('znrpt', 'Ration'),
    ('znrpt', 'Ration DM, % As Fed'),
    ('znrpt', 'Forage, % DM'),
    ('znrpt', 'Total');

-- Energy and protein: the two group headings and their column headings; the six functions; intake
-- and rumen nitrogen in pairs; allowable gain and milk in pairs (the milk side shows for lactating
-- cows only); pregnancy and weight change; the reserves; the energy state's two texts for a surplus
-- and two for a deficit (the day count follows the first, the milk the second); the body-weight
-- block and the diet's protein; the suffix of the energy-concentration unit; the concentrations
-- beside protein figures and the nitrogen estimates.
INSERT INTO tblRptLabels (rptkey, rptLabel) VALUES
    ('mep', 'Metabolizable Energy'),
    ('mep', 'Metabolizable Protein'),
    ('mep', 'Available'),
    ('mep', 'Required'),
    ('mep', 'Remaining'),
    ('mep', 'Total'),
    ('mep', 'Maintenance'),
    ('mep', 'Pregnancy'),
    ('mep', 'Lactation'),
    ('mep', 'Growth'),
    ('mep', 'Reserves'),
    ('mep', 'Predicted DM Intake'),
    ('mep', 'Bacterial N Balance'),
    ('mep', 'Actual DM Intake'),
    ('mep', 'Peptide N Balance'),
    ('mep', 'Predicted Rumen pH'),
    ('mep', 'Energy Cost of Urea'),
    ('mep', 'Target Daily Gain'),
    ('mep', 'Milk Entered'),
    ('mep', 'Daily Gain Entered'),
    ('mep', 'Allowable Milk'),
    ('mep', 'ME Allowable Gain'),
    ('mep', 'ME Allowable Milk'),
    ('mep', 'MP Allowable Gain'),
    ('mep', 'MP Allowable Milk'),
    ('mep', 'Amino Acid Allowable Gain'),
    ('mep', 'Amino Acid Allowable Milk'),
    ('mep', 'Pregnancy Weight'),
    ('mep', 'Pregnancy Gain'),
    ('mep', 'Live Weight Change'),
    ('mep', 'Weight Change from Reserves'),
    ('mep', 'Energy surplus: days to gain one condition score'),
    ('mep', '; milk equivalent of the surplus'),
    ('mep', 'Energy deficit: days to lose one condition score'),
    ('mep', '; milk equivalent of the deficit'),
    ('mep', 'NDF at 23% of DM Intake'),
    ('mep', '% of Body Weight'),
    ('mep', 'Digestible Bacterial Protein'),
    ('mep', 'peNDF Intake'),
    ('mep', 'Digestible Feed Protein'),
    ('mep', 'NDF Intake Capacity'),
    ('mep', 'Diet Protein'),
    ('mep', 'NDF'),
    ('mep', '% of DM'),
    ('mep', 'Crude Protein'),
    ('mep', 'NFC'),
    ('mep', 'Degradable Protein'),
    ('mep', '% of CP'),
    ('mep', ' DM'),
    ('mep', 'ME'),
    ('mep', 'Degradable Protein'),
    ('mep', 'NEl'),
    ('mep', 'Soluble Protein'),
    ('mep', 'NEm'),
    ('mep', 'Blood Urea N (Estimate)'),
    ('mep', 'NEg'),
    ('mep', 'Milk Urea N (Estimate)');

-- Minerals and vitamins: the names of the two cation-anion balance rows; the group and column
-- headings; the units of the macro minerals, the trace minerals, vitamins A and D and vitamin E
-- (the concentration units of the vitamins end in "/": the mass unit follows); the unit of the
-- balance; two notes.
INSERT INTO tblRptLabels (rptkey, rptLabel) VALUES
    ('mv', 'DCAD'),
    ('mv', 'DCAD, Extended'),
    ('mv', 'Supplied by the Diet'),
    ('mv', 'Absorbed and Required'),
    ('mv', 'Nutrient'),
    ('mv', 'Concentration'),
    ('mv', 'Supply'),
    ('mv', 'Absorbed'),
    ('mv', 'Required'),
    ('mv', '% of Required'),
    ('mv', '% DM'),
    ('mv', 'g/d'),
    ('mv', 'mg/kg DM'),
    ('mv', 'mg/d'),
    ('mv', '1000 IU/'),
    ('mv', '1000 IU/d'),
    ('mv', 'IU/'),
    ('mv', 'IU/d'),
    ('mv', 'meq/100 g DM'),
    ('mv', 'DCAD = (Na + K) - (Cl + S); absorbed: from the absorbed amounts'),
    ('mv', 'Extended DCAD also counts 0.15 Ca, 0.15 Mg, 0.6 S and 0.5 P');

-- Phosphorus and nitrogen: the two group headings, the column headings, then the names of the
-- rows from the intake down.
INSERT INTO tblRptLabels (rptkey, rptLabel) VALUES
    ('pn', 'Phosphorus'),
    ('pn', 'Nitrogen'),
    ('pn', 'Partition'),
    ('pn', 'g/d'),
    ('pn', '% of Intake'),
    ('pn', 'Intake'),
    ('pn', 'Growth'),
    ('pn', 'Pregnancy'),
    ('pn', 'Milk'),
    ('pn', 'Urine'),
    ('pn', 'Feces'),
    ('pn', 'Total Excreted');

-- Amino acids: the two group headings, the eleven column headings, the unit row, the footnote.
INSERT INTO tblRptLabels (rptkey, rptLabel) VALUES
    ('aa', 'Absorbed Supply and Requirement'),
    ('aa', 'Flow to the Duodenum'),
    ('aa', '% of MP'),
    ('aa', '% of Required'),
    ('aa', 'Balance'),
    ('aa', 'Required'),
    ('aa', 'Supply'),
    ('aa', 'Body Tissue'),
    ('aa', 'Bacteria'),
    ('aa', 'Feed'),
    ('aa', 'Total'),
    ('aa', 'Bacteria'),
    ('aa', 'Feed'),
    ('aa', 'g/d'),
    ('aa', 'Supply: the digestible amino acids of bacteria and feed, and those from body tissue');

-- Bacteria: the three column headings, then the row names from the top (rows 2 to 10 carry the
-- unit g/d, which the report adds); the true protein is shown again as its amino acids.
INSERT INTO tblRptLabels (rptkey, rptLabel) VALUES
    ('bacteval', 'NFC Bacteria'),
    ('bacteval', 'FC Bacteria'),
    ('bacteval', 'All Bacteria'),
    ('bacteval', 'Growth and Composition'),
    ('bacteval', 'Bacterial Growth'),
    ('bacteval', 'Crude Protein'),
    ('bacteval', 'Nucleic Acids'),
    ('bacteval', 'Cell Wall Protein'),
    ('bacteval', 'True Protein'),
    ('bacteval', 'Amino Acids'),
    ('bacteval', 'Carbohydrate'),
    ('bacteval', 'Fat'),
    ('bacteval', 'Ash'),
    ('bacteval', 'Yield'),
    ('bacteval', 'Yield (g/kg Degraded Carbohydrate)'),
    ('bacteval', 'Yield (% of Degraded Carbohydrate)'),
    ('bacteval', 'Yield (% of Degraded Carbohydrate and Protein)');
