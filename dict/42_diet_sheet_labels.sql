-- The labels of the diet's own reports and of the two sheets (tblRptLabels), read in ID order like
-- every report's: the rows of a key must stay in this order and number.

-- Nutrient profile block: the heading row (repeated over both groups), the first group's rows from
-- dry matter to ash (the four energy rows take their unit from the session), the two cost rows, and
-- the two cation-anion differences of the second group (whose mineral and vitamin rows take the
-- names of tblMinVit).
INSERT INTO tblRptLabels (rptkey, rptLabel) VALUES
    ('nutrprof', 'Nutrient'),
    ('nutrprof', 'DM Basis'),
    ('nutrprof', 'As Fed'),
    ('nutrprof', 'Dry Matter, %'),
    ('nutrprof', 'Forage, %'),
    ('nutrprof', 'Crude Protein, %'),
    ('nutrprof', 'Escape Protein, % of CP'),
    ('nutrprof', 'Degraded Protein, % of CP'),
    ('nutrprof', 'Degraded Protein, %'),
    ('nutrprof', 'Soluble Protein, % of CP'),
    ('nutrprof', 'ME'),
    ('nutrprof', 'NEl'),
    ('nutrprof', 'NEm'),
    ('nutrprof', 'NEg'),
    ('nutrprof', 'ADF, %'),
    ('nutrprof', 'NDF, %'),
    ('nutrprof', 'Forage NDF, % of NDF'),
    ('nutrprof', 'Forage NDF, %'),
    ('nutrprof', 'peNDF, %'),
    ('nutrprof', 'Lignin, %'),
    ('nutrprof', 'Non-Fibre Carbohydrate, %'),
    ('nutrprof', 'Sugars (A1), %'),
    ('nutrprof', 'Organic Acids (A2), %'),
    ('nutrprof', 'Starch (B1), %'),
    ('nutrprof', 'Soluble Fibre (B2), %'),
    ('nutrprof', 'Fat, %'),
    ('nutrprof', 'Fat of Type 1, %'),
    ('nutrprof', 'Fat of Type 2, %'),
    ('nutrprof', 'Fat of Type 3, %'),
    ('nutrprof', 'Fatty Acids, %'),
    ('nutrprof', 'Ash, %'),
    ('nutrprof', 'Cost per Day'),
    ('nutrprof', 'Cost per Ton'),
    ('nutrprof', 'DCAD'),
    ('nutrprof', 'DCAD, Extended');

-- Diet summary: the three headings of row 0 (price, as fed, dry matter), the seven column headings
-- of row 1 (the price heading takes the price unit after it, the two amounts the mass unit before
-- them), and the totals row.
INSERT INTO tblRptLabels (rptkey, rptLabel) VALUES
    ('dietsumm', 'Feed Price'),
    ('dietsumm', 'As Fed'),
    ('dietsumm', 'Dry Matter'),
    ('dietsumm', 'Feed'),
    ('dietsumm', 'per Ton'),
    ('dietsumm', 'DM, %'),
    ('dietsumm', '/d'),
    ('dietsumm', '/d'),
    ('dietsumm', 'As Fed, %'),
    ('dietsumm', 'DM, %'),
    ('dietsumm', 'Total');

-- Batch-mix sheet: the batch size in the settings row, the four column headings (the two amounts
-- take the mass unit), the totals row, and what an entry whose feed has left the ration shows.
INSERT INTO tblRptLabels (rptkey, rptLabel) VALUES
    ('batchmix', 'Batch Size'),
    ('batchmix', 'Ingredient'),
    ('batchmix', 'Share, %'),
    ('batchmix', 'Amount'),
    ('batchmix', 'Running Total'),
    ('batchmix', 'Total'),
    ('batchmix', 'no longer in the ration');

-- Feeding sheet: per head, the text after the percent, the heading over each group size and the
-- running load; by total, the heading over each load (the mass unit and ")" follow it) and the
-- running load; then the amount, ingredient and totals labels of both.
INSERT INTO tblRptLabels (rptkey, rptLabel) VALUES
    ('feeding', '% of the Amounts'),
    ('feeding', 'Head in Group'),
    ('feeding', 'Running Load'),
    ('feeding', 'Load ('),
    ('feeding', 'Running Load'),
    ('feeding', 'Amount'),
    ('feeding', 'Ingredient'),
    ('feeding', 'Total');

-- The feeding sheet's settings as typed: what each refusal says.
INSERT INTO tblRptLabels (rptkey, rptLabel) VALUES
    ('feedcheck', 'The number of head must be from 1 to 32767.'),
    ('feedcheck', 'The percent must be above 0.'),
    ('feedcheck', 'The total amount must be above 0.'),
    ('feedcheck', 'The step must be from 1 to 32767.'),
    ('feedcheck', 'The number of steps must be from 1 to 50.');
