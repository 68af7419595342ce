-- The ingredient clipboard's own refusals (FrmIndx 201), entries 0 to 7 in ID order: the rows on the
-- clipboard no longer match their list, the window of a cut is closed, a copy inside one sheet,
-- feeds of a feedbank or mix onto a sheet, a make-mix column without its mix, a table that takes no
-- feeds, feeds cut from the ration onto a sheet, and rows of a list that were drawn before its
-- feeds changed (the list is drawn again).
INSERT INTO tblMessages (FrmIndx, Msg, Title) VALUES
    (201, 'The feeds on the clipboard are no longer where they were copied from: the ration, feedbank or mix has changed since. Copy the feeds again.',
        'Paste Feeds'),
    (201, 'The window the feeds were cut from is closed or shows another list now, so the feeds cannot be moved. Cut them again.',
        'Paste Feeds'),
    (201, 'A sheet lists each feed once, so its rows cannot be copied into the same sheet. Drag a row to move it.',
        'Paste Feeds'),
    (201, 'A sheet lists feeds of the ration only. Copy the feeds from the ration.', 'Paste Feeds'),
    (201, 'The mix of a column of this table was not found among your mixes.', 'Make Mixes'),
    (201, 'This table does not take feeds. Paste the feeds into the ration, a feedbank, a mix or a sheet.',
        'Paste Feeds'),
    (201, 'Feeds cut from the ration cannot go onto a sheet: a sheet lists feeds that stay in the ration. Copy them instead.',
        'Paste Feeds'),
    (201, 'The feeds of this list changed after its rows were drawn, so nothing was done. The list now shows the feeds as they are: choose the feed again.',
        'Feeds Changed');
