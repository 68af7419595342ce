-- Labels of the print preview (FrmIndx 22), entries 0 to 13 in ID order. 0 the program's line at the
-- top left of every page and of an export's title block; 1 to 5 stand before the session path, the
-- farm, the organisation, the ration and the ration's author in the session heading and the page
-- header; 6 names a feed screen in its section title; 7 and 8 name the ration's and a feedbank's
-- feed-data table in theirs; 9 and 10 are not shown; 11 to 13 make the page box ("Page 3 of 7",
-- "Pages 3 - 4 of 7").
INSERT INTO tblLabels (FrmIndx, GrdIndx, GrdLbl, sbrmsg) VALUES
    (22, 0, 'Kestrova', ''),
    (22, 0, 'File:', ''),
    (22, 0, 'Farm:', ''),
    (22, 0, 'Organization:', ''),
    (22, 0, 'Ration:', ''),
    (22, 0, 'Ration By:', ''),
    (22, 0, 'Feed Screen', ''),
    (22, 0, 'Ration', ''),
    (22, 0, 'Feedbank', ''),
    (22, 0, '', ''),
    (22, 0, '', ''),
    (22, 0, 'Page', ''),
    (22, 0, 'Pages', ''),
    (22, 0, 'of', '');
