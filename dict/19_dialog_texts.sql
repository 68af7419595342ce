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
-- mixing (its title heads the failure's box); 7 unused; 8 Make Mixes closed while the first new
-- mix has no feeds (OK, Cancel); 9 the window closed with changes (Yes, No, Cancel); 10 a negative
-- share or amount; 11 a change the mixes to the right cannot make up, followed by the row's total.
INSERT INTO tblMessages (FrmIndx, Msg, Title) VALUES
    (21, 'An ingredient mix of that name exists already. Type another name.', 'Ingredient Mix Name'),
    (21, 'A new mix that keeps ingredients still has its default name. Give it a name of its own.',
        'Mix Name'),
    (21, 'The minimum of a selected entry is above its maximum. Correct the marked rows first.',
        'Constraint Limits'),
    (21, 'Select the lines to work on in the ration or feedbank window first. UnMix Ingredients also needs a line that stands for an ingredient mix.',
        'Ingredient Mixes'),
    (21, 'The ingredients could not be mixed; nothing was changed.', 'Mix Ingredients'),
    (21, 'The ingredient mixes could not be taken apart; nothing was changed.', 'UnMix Ingredients'),
    (21, 'The new mixes have no ingredients. Click OK to close and remove them, or Cancel to go on making them.',
        'Make Mixes'),
    (21, 'Apply your changes before this window closes? Yes applies them, No discards them, Cancel keeps the window open.',
        'Close'),
    (21, 'A share or amount cannot be negative.', 'Make Mixes'),
    (21, 'The mixes to the right of this one cannot make up the change. The ingredient''s shares or amounts in the four mixes must still add up to',
        'Make Mixes');
