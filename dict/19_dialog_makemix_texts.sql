-- Texts of the Make Mixes view of the mix and optimiser dialog window (FrmIndx 21, GrdIndx 2).

-- Label 0 the caption, 1 the heading of the ingredient column, 2 the default name of a new mix,
-- followed by its column number 1 to 4 (hence its closing blank); each with its status-bar hint:
-- hint 1 shows in the ingredient column, hint 2 in the four mix columns. The mouse cannot select a
-- heading, so hint 2 names the key that leads there.
INSERT INTO tblLabels (FrmIndx, GrdIndx, GrdLbl, sbrmsg) VALUES
    (21, 2, 'Make Mixes', 'Share ingredients out over four new mixes'),
    (21, 2, 'Ingredient', 'Drag or paste ingredients here from the ration, a feedbank or a mix; Delete removes the selected rows'),
    (21, 2, 'New Mix ',
        'Type a share or amount: the difference goes to the mixes on the right. To name a mix you keep, go up its column to the heading with the Up arrow key and type its name');

-- The two ways of showing the shares: in percent of the ingredient, and as amounts.
INSERT INTO tblHeadings (FrmIndx, GrdIndx, tabindx, tabkey, tab) VALUES
    (21, 2, 1, 'percent', 'Percent'),
    (21, 2, 2, 'amount', 'Amount');
