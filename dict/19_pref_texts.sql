-- Texts of the preferences dialog (FrmIndx 17) and of the page header and footer editor (FrmIndx 25).
-- The dialog: Caption, OK and Cancel (Cmd0, Cmd1) with their tool tips (TT0, TT1), Reset (Fra0)
-- with its tool tip (Fra1), the frame around the grid (Fra2); the seven choices: Grd0 and Grd1 the
-- mix marking (Grd0 marks), Grd2, Grd3 and Type1 the unit systems of a new session (imperial,
-- metric with megacalories, metric with megajoules), Type2 and Type3 its basis (as fed, dry matter).
INSERT INTO tblForms (FrmIndx, Caption, Cmd0, Cmd1, TT0, TT1, Fra0, Fra1, Fra2, Grd0, Grd1, Grd2, Grd3, Type1,
                      Type2, Type3) VALUES
    (17, 'Preferences', 'OK', 'Cancel', 'Save changes and Close', 'Close without saving changes', 'Reset',
        'Put back the factory settings (nothing is saved until OK)', 'Changes Affect All Views', 'Yes', 'No',
        'English', 'Metric (Mcal)', 'Metric (MJ)', 'As Fed', 'Dry Matter');

-- The editor: OK and Cancel with their tool tips, the captions of the header and footer boxes; the
-- window's caption.
INSERT INTO tblForms (FrmIndx, Caption, Cmd0, Cmd1, TT0, TT1, Fra0, Fra1) VALUES
    (25, 'Header and Footer', 'OK', 'Cancel', 'Store the header and footer and close',
        'Close without storing the texts', 'Header:', 'Footer:');

-- The dialog's grid, in ID order (GrdIndx 1): the label of each row and the hint the status line
-- shows for it. The first entry labels the page set-up row, the second is the text of its value
-- cell (its hint the row's); the group rows are Grid Colors, Contact, New Sessions, Default Folders.
INSERT INTO tblLabels (FrmIndx, GrdIndx, GrdLbl, sbrmsg) VALUES
    (17, 1, 'Page Setup', ''),
    (17, 1, 'Printer, Paper and Margins', 'Choose the printer, paper, orientation and margins of printed pages'),
    (17, 1, 'Screen Font', 'The font of the grids and windows on screen'),
    (17, 1, 'Report Font', 'The font of printed and previewed reports'),
    (17, 1, 'Decimals of Feed Amounts', 'How many decimals the feed amounts show'),
    (17, 1, 'Mark Ingredient Mixes', 'Whether ingredient mixes are marked in the feed lists'),
    (17, 1, 'Recent Sessions Listed', 'How many recently used sessions the File menu lists'),
    (17, 1, 'Page Header and Footer', 'Edit the texts printed at the top and bottom of every page'),
    (17, 1, 'Grid Colors', 'The colors of the grids in every window'),
    (17, 1, 'Background', 'The background of the grid cells'),
    (17, 1, 'Text', 'The text of the grid cells'),
    (17, 1, 'Label Background', 'The background of the headings and labels'),
    (17, 1, 'Label Text', 'The text of the headings and labels'),
    (17, 1, 'Selection Background', 'The background of selected rows'),
    (17, 1, 'Selection Text', 'The text of selected rows'),
    (17, 1, 'Contact', 'Who prepares the rations'),
    (17, 1, 'Name', 'Your name'),
    (17, 1, 'Organization', 'The organization you work for'),
    (17, 1, 'Farm', 'The farm you work with most'),
    (17, 1, 'New Sessions', 'How a new session starts'),
    (17, 1, 'Units', 'The units a new session starts with'),
    (17, 1, 'Basis', 'The basis a new session starts with'),
    (17, 1, 'Default Folders', 'Where the file dialogs start'),
    (17, 1, 'Sessions', 'The folder of session files'),
    (17, 1, 'Feedbanks', 'The folder of feedbank files'),
    (17, 1, 'Mixes', 'The folder of mix files');

-- The folder choices (GrdIndx 2), in ID order: for sessions, feedbanks and mixes the title of the
-- folder dialog (sbrmsg) and a name for the kind (GrdLbl), each followed by the description of its
-- files.
INSERT INTO tblLabels (FrmIndx, GrdIndx, GrdLbl, sbrmsg) VALUES
    (17, 2, 'Sessions', 'Default Folder for Sessions'),
    (17, 2, 'Session Files', ''),
    (17, 2, 'Feedbanks', 'Default Folder for Feedbanks'),
    (17, 2, 'Feedbank Files', ''),
    (17, 2, 'Mixes', 'Default Folder for Mixes'),
    (17, 2, 'Mix Files', '');
