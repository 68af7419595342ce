-- Texts of the print selection dialog: FrmIndx 13 when it previews, 14 when it prints.
-- First row: the caption, OK and Cancel (Cmd0, Cmd1) with their tool tips (TT0, TT1), Change (Fra0)
-- with its tool tip (Fra1), the printer line's label (Fra2, followed by the printer's name), the
-- copies label (Fra3), the include label (Grd0), the check boxes Save Selection, Fit to Page and
-- Print to File (Grd1 to Grd3), Print Color, Header and Footer (Type1 to Type3).
-- Second row: Edit (Cmd0) with its tool tip (TT0), and the text of the feeding sheet's own option
-- box in the selection (Fra0): print the sheet's columns in parts.
INSERT INTO tblForms (FrmIndx, Caption, Cmd0, Cmd1, TT0, TT1, Fra0, Fra1, Fra2, Fra3, Grd0, Grd1, Grd2,
                      Grd3, Type1, Type2, Type3) VALUES
    (13, 'Print Preview', 'OK', 'Cancel', 'Preview the checked items', 'Close without previewing', 'Change',
        'Choose the printer, paper and orientation', 'Printer:', 'Copies:', 'Include:', 'Save Selection:',
        'Fit to Page:', 'Print to File:', 'Print Color:', '      Header', '      Footer');
INSERT INTO tblForms (FrmIndx, Cmd0, TT0, Fra0) VALUES
    (13, 'Edit', 'Edit the texts of the page header and footer', 'Split Columns');
INSERT INTO tblForms (FrmIndx, Caption, Cmd0, Cmd1, TT0, TT1, Fra0, Fra1, Fra2, Fra3, Grd0, Grd1, Grd2,
                      Grd3, Type1, Type2, Type3) VALUES
    (14, 'Print', 'OK', 'Cancel', 'Print the checked items', 'Close without printing', 'Change',
        'Choose the printer, paper and orientation', 'Printer:', 'Copies:', 'Include:', 'Save Selection:',
        'Fit to Page:', 'Print to File:', 'Print Color:', '      Header', '      Footer');
INSERT INTO tblForms (FrmIndx, Cmd0, TT0, Fra0) VALUES
    (14, 'Edit', 'Edit the texts of the page header and footer', 'Split Columns');

-- The selection grid's texts and keys, in ID order (the dialog reads them in that order): the
-- heading, the group rows notes, reports and screens, the ration row, the six feed screens (keys
-- of the feed window's tabs), the optimiser row and its three tables (keys of the optimiser's
-- tabs), the feedbanks group and the heading of its table column.
INSERT INTO tblHeadings (FrmIndx, GrdIndx, tabindx, tabkey, tab) VALUES
    (13, 0, 1, 'print', 'Check what to print'),
    (13, 0, 2, 'notes', 'Notes'),
    (13, 0, 3, 'reports', 'Reports'),
    (13, 0, 4, 'screens', 'Screens'),
    (13, 0, 5, 'ration', 'Ration'),
    (13, 0, 6, 'carb', 'Fibre & Carbohydrate'),
    (13, 0, 7, 'protein', 'Protein'),
    (13, 0, 8, 'fat', 'Fat'),
    (13, 0, 9, 'minvit', 'Minerals & Vitamins'),
    (13, 0, 10, 'aa', 'Amino Acids'),
    (13, 0, 11, 'qe', 'Quick Entry'),
    (13, 0, 12, 'optimizer', 'Optimizer'),
    (13, 0, 13, 'nutrients', 'Nutrients'),
    (13, 0, 14, 'minvit', 'Minerals and Vitamins'),
    (13, 0, 15, 'ingredients', 'Ingredients'),
    (13, 0, 16, 'feedbanks', 'Feedbanks'),
    (13, 0, 17, 'tables', 'Tables');

-- The dialog's messages 0 to 5, in ID order, for both keys; shown with the information icon.
INSERT INTO tblMessages (FrmIndx, Msg, Title) VALUES
    (13, 'This session has no notes. The notes are left out; everything else checked is printed.', 'Notes'),
    (13, 'Check at least one feed for the checked feed screens, and at least one table for the optimizer.',
        'Nothing Chosen'),
    (13, 'Check at least one view of each checked report, and at least one feed screen for the checked feeds.',
        'Nothing Chosen'),
    (13, 'Check at least one table for the checked feedbank.', 'Feedbank Tables'),
    (13, 'Check at least one feedbank for the checked tables.', 'Feedbank Tables'),
    (13, 'Nothing is checked to print. Check the items to print, then click OK.', 'Nothing to Print');
