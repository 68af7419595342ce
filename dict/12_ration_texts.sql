-- Texts of the ration window (FrmIndx 6).

-- The window: Caption the word before the session's name in the window caption; Cmd0 and Cmd1 the
-- relative-intake button's apply and undo captions; Fra0 the frame's caption; Fra1 to Fra3 the three
-- bases of the relative intake; Grd0 the label of the factor applied so far.
INSERT INTO tblForms (FrmIndx, Caption, Cmd0, Cmd1, Fra0, Fra1, Fra2, Fra3, Grd0) VALUES
    (6, 'Session:', 'Apply', 'Undo', 'Relative Intake', 'Per Cent of Intake', 'Total As Fed',
        'Total Dry Matter', 'Applied %');

-- The ration grid's headings in column order (the first column is hidden), each with its status-bar
-- hint.
INSERT INTO tblLabels (FrmIndx, GrdIndx, GrdLbl, sbrmsg) VALUES
    (6, 0, 'No.', 'The feed''s place in the ration'),
    (6, 0, 'Feed', 'The feed''s name: type to rename it; Insert adds a new feed, Delete removes the selected feeds'),
    (6, 0, 'Amount', 'The amount fed per animal and day, in the units and on the basis chosen on the toolbar');

-- The window's own messages, entries 2 to 7 of its list after the two shared ones (FrmIndx 0), in
-- ID order: an empty name, a row without a feed, a full ration, no template for a new feed, a
-- relative intake that is not above 0, a name with tabs, line breaks or other control characters or
-- with signs the documents' character set does not hold, a negative amount.
INSERT INTO tblMessages (FrmIndx, Msg, Title) VALUES
    (6, 'A feed must have a name. Type a name, or press Esc to keep the one it has.', 'Feed Name'),
    (6, 'There is no feed in this row. Press Insert to add one, or paste or drag feeds here.', 'No Feed'),
    (6, 'The ration holds 200 feeds, as many as it can. Delete a feed before you add another.', 'Ration Full'),
    (6, 'A new feed cannot be added: the feed library holds no template of a new feed.', 'New Feed'),
    (6, 'The relative intake must come to more than 0. Type a value above 0, on a basis whose present total is above 0.',
        'Relative Intake'),
    (6, 'A feed name cannot hold tabs, line breaks or other control characters, nor signs a saved session cannot keep, such as emoji or direction marks. Type the name on one line in letters, digits and common signs, or press Esc to keep the one it has.',
        'Feed Name'),
    (6, 'An amount fed must not be negative. Type 0 or more, or press Esc to keep the amount it has.', 'Amount');
