-- Texts of the tables window: one form index per view, 8 the model constants, 9 the feed tables,
-- 10 the results; and of the rounding dialog (16).

-- Caption, buttons and tips. Constants: Fra0 and Fra1 the third button (defaults), Type1 and Type2
-- the two milk-efficiency sets. Feed tables: Fra0/Fra1 the third button for a feedbank, Fra2/Fra3
-- for a mix, Grd0/Grd1 the last tab's caption for a user's feed set and for a library, Type1 the
-- ration's name in the feed-set box. Results: Cmd0/Grd0 and Fra2/Grd1 the diet summary's toggle
-- (columns shown, columns hidden), Cmd1/TT1 the sheets' empty button, Fra0/Fra1 their rounding
-- button.
INSERT INTO tblForms (FrmIndx, Caption, Cmd0, Cmd1, TT0, TT1, Fra0, Fra1, Fra2, Fra3, Grd0, Grd1, Type1, Type2, Type3) VALUES
    (8, 'Model Constants', 'OK', 'Cancel', 'Save changes and Close', 'Close without saving changes',
        'Defaults', 'Put back the shipped values of this group', NULL, NULL, NULL, NULL,
        'Milk ZNRPT', 'Milk Ovarel', NULL),
    (9, 'Feed Tables', 'OK', 'Cancel', 'Save changes and Close', 'Close without saving changes',
        'Add/Delete Feeds', 'Add or delete feeds of this feedbank', 'Add/Delete Ingredients',
        'Add or delete ingredients of this mix', 'Quick Entry', 'Summary', 'Ration', NULL, NULL),
    (10, 'Results', 'Hide Columns', 'Clear', 'Show or hide columns', 'Remove every row of the sheet',
        'Rounding...', 'Round the amounts of the selected rows', 'Show Columns', NULL,
        'Hide the per cent columns of the summary', 'Show the per cent columns of the summary',
        'Cow', 'Total', NULL),
    (16, 'Rounding Options', 'OK', 'Cancel', 'Round the selected rows', 'Close without rounding',
        'to same decimals as Ration', 'to nearest', NULL, NULL, NULL, NULL, NULL, NULL, NULL);

-- The tabs of the model constants (FrmIndx 8), placed by tabindx.
INSERT INTO tblHeadings (FrmIndx, GrdIndx, tabindx, tabkey, tab) VALUES
    (8, 0, 1, 'bactgrowth', 'Bacterial Growth'),
    (8, 0, 2, 'bactdigest', 'Bacterial Digestion'),
    (8, 0, 3, 'bactcomp', 'Bacterial Composition'),
    (8, 0, 4, 'meteff', 'Metabolic Efficiency'),
    (8, 0, 5, 'aacomp', 'Amino Acid Composition'),
    (8, 0, 6, 'aaeff', 'Amino Acid Efficiency');

-- Each view's messages follow the two of form 0, numbered from 2. Constants: 2 the save question.
-- Results: 2 kept free, 3 the rounding button without rows, 4 the question before a sheet is
-- cleared. Feed tables, its own: 2 to 4 a feed set's name refused (empty, "Ration", another set's),
-- 5 a feed's empty name refused, 6 and 7 a set's and a feed's name no saved file can keep. Its value checks, save question (16) and the question before an
-- ingredient mix's feed is edited (17) are the feed window's (FrmIndx 11, 19_feed_texts.sql).
INSERT INTO tblMessages (FrmIndx, Msg, Title) VALUES
    (8, 'Do you want to save the changes to the model constants?', 'Model Constants'),

    (9, 'A feed set needs a name: type one.', 'Feed Set Name'),
    (9, '"Ration" is the name of the ration: choose another name for this feed set.', 'Feed Set Name'),
    (9, 'Another feed set has this name: choose another name.', 'Feed Set Name'),
    (9, 'A feed needs a name: type one.', 'Feed Name'),
    (9, 'A feed set''s name is typed on one line, without tabs or signs a saved file cannot keep, such as emoji or direction marks: type another name.', 'Feed Set Name'),
    (9, 'A feed''s name is typed on one line, without tabs or signs a saved file cannot keep, such as emoji or direction marks: type another name, or press Esc to keep the one it has.', 'Feed Name'),

    (10, '', ''),
    (10, 'Select one or more rows of the sheet first.', 'Rounding'),
    (10, 'Do you want to remove every row of this sheet?', 'Clear Sheet');

-- The results view's headings and hints (FrmIndx 10), six at most: the sheets' settings row, 0 the
-- basis (its hint is also the view's status text), 1 the number of cows, 2 the per cent, 3 the
-- total amount, 4 the step, 5 the number of steps.
INSERT INTO tblLabels (FrmIndx, GrdIndx, GrdLbl, sbrmsg) VALUES
    (10, 0, 'Amounts per', 'Click a view to show it; on a sheet, choose what the amounts are for.'),
    (10, 0, 'Cows', 'The number of cows fed.'),
    (10, 0, 'Per cent', 'The per cent of the ration the sheet is for.'),
    (10, 0, 'Total', 'The total amount of the batch or load.'),
    (10, 0, 'Step', 'The step between the rows of the feeding sheet.'),
    (10, 0, 'Steps', 'The number of steps of the feeding sheet.');
