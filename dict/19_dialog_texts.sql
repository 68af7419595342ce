-- Texts of the mix and optimiser dialog window (FrmIndx 21).

-- The window: its caption is label 0 of the view, so Caption only names the window. Cmd0 and Cmd1
-- OK and Cancel with their tool tips TT0 and TT1. Grd0 and Grd1 name the methionine and lysine rows
-- of the optimiser's nutrient grid, followed by a unit: Grd2 when they are amounts against the
-- shares of MP, Grd3 when they are percentages. Type1, Type2, Type3 and Grd3 follow a constraint's
-- name by the reference its bounds are percentages of (PercentType 1 to 4). Fra0 heads the total
-- row of the Make Mixes amounts.
INSERT INTO tblForms (FrmIndx, Caption, Cmd0, Cmd1, TT0, TT1, Grd0, Grd1, Grd2, Grd3, Type1, Type2, Type3, Fra0)
VALUES
    (21, 'Mixes and Optimiser', 'OK', 'Cancel', 'Apply what this window shows and close it',
        'Close without applying anything', 'Methionine', 'Lysine', '(% of MP)', '(% of AA reference)',
        '(% of requirement)', '(% of DM)', '(% of CP)', 'Total');

-- Mix Ingredients (GrdIndx 0): label 0 the caption, 1 to 4 the instructions, 5 the name the new
-- ingredient mix starts with; each with its status-bar hint.
-- UnMix Ingredients (GrdIndx 1): label 0 the caption, 1 to 3 the instructions.
INSERT INTO tblLabels (FrmIndx, GrdIndx, GrdLbl, sbrmsg) VALUES
    (21, 0, 'Mix Ingredients', 'Combine the selected feeds into one ingredient mix'),
    (21, 0, 'Select the feeds to combine in the ration or feedbank window on the left.',
        'Click a feed, then Ctrl+click or Shift+click to select more'),
    (21, 0, 'Type a name for the new ingredient mix in the last row.',
        'No other ingredient mix may have the same name, whatever its capitals'),
    (21, 0, 'Click OK: the selected feeds become one line, placed where the first of them was, with their total amount.',
        'The mix keeps each feed''s share of that amount'),
    (21, 0, 'UnMix Ingredients turns the line back into its feeds.',
        'Action menu, UnMix Ingredients'),
    (21, 0, 'New Ingredient Mix', 'The name of the new ingredient mix'),
    (21, 1, 'UnMix Ingredients', 'Turn ingredient-mix lines back into their feeds'),
    (21, 1, 'Select the ingredient-mix lines in the ration or feedbank window on the left.',
        'Click a line, then Ctrl+click or Shift+click to select more'),
    (21, 1, 'Click OK: each selected mix line is replaced by its feeds, in the mix''s proportions of its amount.',
        'The ingredient mix itself is removed'),
    (21, 1, 'Selected lines that are not ingredient mixes stay as they are.',
        'Lines below the mixes move down to make room');

-- The window's own messages, entries 2 to 11 of its list after the two shared ones (FrmIndx 0), in
-- ID order: 2 a new ingredient mix's name in use; 3 a kept new mix with its default name; 4 a
-- selected optimiser entry or ration feed whose minimum is above its maximum; 5 no line selected,
-- or no ingredient mix to unmix (its title also heads a failure while unmixing); 6 a failure while
-- mixing (its title heads the failure's box); 7 a new ingredient mix's name of blanks only or one
-- a saved file cannot keep; 8 Make Mixes closed while the first new mix has no feeds (OK, Cancel); 9 the window
-- closed with changes (Yes, No, Cancel); 10 a negative share or amount; 11 a change the mixes to
-- the right cannot make up, followed by the row's total.
INSERT INTO tblMessages (FrmIndx, Msg, Title) VALUES
    (21, 'An ingredient mix of that name exists already. Type another name.', 'Ingredient Mix Name'),
    (21, 'A new mix that keeps ingredients still has its default name. Give it a name of its own.',
        'Mix Name'),
    (21, 'The minimum of a selected entry is above its maximum. Correct the marked rows first.',
        'Constraint Limits'),
    (21, 'Select the lines to work on in the ration or feedbank window first. UnMix Ingredients also needs a line that stands for an ingredient mix.',
        'Ingredient Mixes'),
    (21, 'The ingredients could not be mixed; nothing was changed.', 'Mix Ingredients'),
    (21, 'An ingredient mix needs a name of more than blanks, typed on one line, without tabs or signs a saved session cannot keep, such as emoji or direction marks: type another name.',
        'Ingredient Mix Name'),
    (21, 'The new mixes have no ingredients. Click OK to close and remove them, or Cancel to go on making them.',
        'Make Mixes'),
    (21, 'Apply the changes made in this window? Yes applies them, No discards them, Cancel leaves them as they are.',
        'Apply Changes'),
    (21, 'A share or amount cannot be negative.', 'Make Mixes'),
    (21, 'The mixes to the right of this one cannot make up the change. The ingredient''s shares or amounts in the four mixes must still add up to',
        'Make Mixes');

-- The optimiser (labels GrdIndx 3, in ID order): 0 the caption; 1 to 4 the nutrient table's
-- headings; 5 to 10 its two choice rows (5 and 8 their labels, 6 and 7, 9 and 10 their choices,
-- which must differ); 11 to 14 the ingredient table's headings; 15 to 18 the mineral and vitamin
-- table's; 19 to 22 the first four parameters' headings. Each with its status-bar hint.
INSERT INTO tblLabels (FrmIndx, GrdIndx, GrdLbl, sbrmsg) VALUES
    (21, 3, 'Optimizer', 'Find the cheapest ration that meets the checked constraints'),
    (21, 3, 'Nutrient', 'Check the nutrients the optimized ration must meet'),
    (21, 3, 'Reference', 'The cow''s requirement from the last ration calculation'),
    (21, 3, 'Minimum', 'The lowest value allowed, in per cent of the reference after the name'),
    (21, 3, 'Maximum', 'The highest value allowed, in per cent of the reference after the name'),
    (21, 3, 'Show AA bounds as', 'How the methionine and lysine bounds are shown'),
    (21, 3, 'Per cent', 'Choose per cent, or amounts (shown only)'),
    (21, 3, 'Amounts', 'Choose per cent, or amounts (shown only)'),
    (21, 3, 'AA reference', 'What methionine and lysine are measured against'),
    (21, 3, 'Requirements', 'The cow''s requirements, or fixed shares of the MP supply'),
    (21, 3, 'Shares of MP', 'The cow''s requirements, or fixed shares of the MP supply'),
    (21, 3, 'Feed', 'Check the feeds the optimizer may use'),
    (21, 3, 'Price', 'Price per metric tonne, or per short ton in English units'),
    (21, 3, 'Minimum Amount', 'The least the optimizer may feed, in the ration''s units and basis'),
    (21, 3, 'Maximum Amount', 'The most the optimizer may feed, in the ration''s units and basis'),
    (21, 3, 'Mineral / Vitamin', 'Check the minerals and vitamins the optimized ration must meet'),
    (21, 3, 'Requirement', 'The cow''s requirement from the last ration calculation'),
    (21, 3, 'Minimum', 'The lowest supply allowed, in per cent of the requirement'),
    (21, 3, 'Maximum', 'The highest supply allowed, in per cent of the requirement'),
    (21, 3, 'bigbnd', 'Limits and bounds at or beyond this are no limits'),
    (21, 3, 'eps', 'Stop when a restart moves no amount by more than this (kg)'),
    (21, 3, 'epseqn', 'How near a bound counts as meeting it (fraction of the reference)'),
    (21, 3, 'udelta', 'The step of the slopes (kg as fed)');

-- The optimiser's three tabs.
INSERT INTO tblHeadings (FrmIndx, GrdIndx, tabindx, tabkey, tab) VALUES
    (21, 3, 1, 'nutrients', 'Nutrients'),
    (21, 3, 2, 'minvit', 'Minerals and Vitamins'),
    (21, 3, 3, 'ingredients', 'Ingredients');

-- Message 12 of the window's list: an optimiser parameter the optimiser cannot use.
INSERT INTO tblMessages (FrmIndx, Msg, Title) VALUES
    (21, 'The optimizer cannot use this value: bigbnd must be above 0, and eps, epseqn and udelta cannot be negative.',
        'Optimizer Parameters');
