-- Texts of the main window (FrmIndx 100), the splash window (23) and the About window (15).

-- The main window: the caption, which the version label follows directly, and the basis box's two
-- items; then its seven messages in ID order: the exit question, the save questions for a mix and a
-- feedbank (the record's name and "?" follow), the calculation parameter's prompt, the text added
-- below a print error, the title and file type of the file dialog that prints a window into a PDF
-- file when there is no printer, and the note that no web browser started (the address follows).
INSERT INTO tblForms (FrmIndx, Caption, Fra1, Fra2) VALUES
    (100, 'Kestrova ', 'As Fed', 'Dry Matter');
INSERT INTO tblMessages (FrmIndx, Msg, Title) VALUES
    (100, 'Do you want to exit Kestrova?', 'Exit Kestrova'),
    (100, 'Do you want to save the changes to the mix', 'Save Mix'),
    (100, 'Do you want to save the changes to the feedbank', 'Save Feedbank'),
    (100, 'Type the calculation parameter:', 'Calculation Parameter'),
    (100, 'The window could not be printed.', 'Print Form'),
    (100, 'Print the window to a PDF file', 'PDF File'),
    (100, 'No web browser could be started. The Kestrova web page is at', 'Kestrova on the Internet');

-- The splash window: Fra0 the line above the bottom line, Fra1 the small centred block on the
-- left, Fra2 the bottom line, Fra3 the word before the version label, Grd0 the line below it.
INSERT INTO tblForms (FrmIndx, Fra0, Fra1, Fra2, Fra3, Grd0) VALUES
    (23, 'Ration evaluation and formulation for dairy cattle',
        'Rumen, animal and feed model',
        'The results are estimates of a model: check every ration against the animals, the feeds as analysed and your own judgement.',
        'Version',
        'Start a session from the File menu');

-- The About window: its two buttons, OK and System Info; then four rows in ID order: the caption
-- and the description; the version line's word and the first disclaimer line; the title and the
-- second line; a third line.
INSERT INTO tblForms (FrmIndx, Cmd0, Cmd1) VALUES
    (15, 'OK', '&System Info...');
INSERT INTO tblMessages (FrmIndx, Msg, Title) VALUES
    (15, 'Kestrova evaluates and formulates rations for dairy cattle with a mechanistic rumen and animal model: energy, protein, amino acids, fatty acids, minerals and vitamins, feed by feed and for the whole diet, against the requirements of the animal.',
        'About Kestrova'),
    (15, 'The results are estimates of a model.', 'Version'),
    (15, 'Check every ration against the animals, the feeds as analysed and your own judgement before you feed it.',
        'Kestrova'),
    (15, 'Kestrova comes without any warranty.', '');
