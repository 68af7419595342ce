-- Texts of the feedbank and mix window (FrmIndx 7).

-- The window: its caption is the record's name, so Caption only names the window. Cmd0 and TT0 the
-- Export button of a mix; Fra0 the caption of the mix's total frame; Fra1 the label beside the sum
-- of the shares; Fra2 and Fra3 the answer letters of the export's question, add and replace, in
-- upper case (the reply's first letter is compared upper-cased).
INSERT INTO tblForms (FrmIndx, Caption, Cmd0, TT0, Fra0, Fra1, Fra2, Fra3) VALUES
    (7, 'Feedbank or Mix', 'Export', 'Add the feeds of this mix, with their amounts, to the ration',
        'Total to Make', '% in Mix', 'A', 'R');

-- The feed grid's headings: the feed's name, and a mix's share of each feed.
INSERT INTO tblLabels (FrmIndx, GrdIndx, GrdLbl, sbrmsg) VALUES
    (7, 0, 'Feed', 'The feed''s name: type to rename it; Insert adds a new feed, Delete removes the selected feeds'),
    (7, 0, '% of Mix', 'The feed''s share of the mix in per cent, on the basis chosen on the toolbar');

-- The window's own messages, entries 2 to 7 of its list after the two shared ones (FrmIndx 0), in
-- ID order: a name that is blank, not on one line or not kept by the files, a mix without feeds
-- being closed, shares that do not come to 100, the export's add-or-replace question (an input box:
-- its reply's first letter is compared with Fra2 and Fra3), a share outside 0 to 100, a negative
-- total.
INSERT INTO tblMessages (FrmIndx, Msg, Title) VALUES
    (7, 'A feed must have a name, typed on one line, without signs a saved file cannot keep, such as emoji or direction marks. Type a name, or press Esc to keep the one it has.',
        'Feed Name'),
    (7, 'This mix has no feeds. Click OK to remove the mix, or Cancel to keep it open and add feeds.',
        'Empty Mix'),
    (7, 'The shares of the feeds in this mix must add up to 100%. Change the shares until the total shows 100.',
        'Mix Shares'),
    (7, 'The ration already has a feed of the same name as a feed of this mix. Type A to add the mix''s amount to the ration''s amount, or R to replace the ration''s amount with the mix''s amount, for every such feed.',
        'Export Mix'),
    (7, 'A share must be a number from 0 to 100.', 'Mix Shares'),
    (7, 'The total of a mix must not be negative. Type 0 or more.', 'Mix Total');
