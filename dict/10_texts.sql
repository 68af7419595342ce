-- Texts of the dictionary: unit labels, the report catalogue, the feed-data tabs, the names of
-- amino acids, minerals and vitamins and optimiser constraints, and the messages of the command
-- layer. Window texts come with their windows.

-- Unit labels 1 to 24, metric and imperial, in row order. 1 names the unit system, 2 and 3 the
-- energy units, 9 and 10 the mass units; 13 to 24 are shown in both unit systems as they stand,
-- but for 23. The farm window's hints take 5 (mud and hair depth), 6 (temperatures), 8 (distances
-- walked, shown in metres or feet) and 23 (wind speed, shown in m/s or mph).
INSERT INTO tblMeasures (ID, Metric, Imperial) VALUES
    (1, 'Metric', 'English'),
    (2, 'MJ', 'Mcal'),
    (3, 'MJ/d', 'Mcal/d'),
    (4, 'MJ/kg', 'Mcal/lb'),
    (5, 'cm', 'in'),
    (6, '°C', '°F'),
    (7, '°C', '°F'),
    (8, 'm', 'ft'),
    (9, 'kg', 'lb'),
    (10, 'kg/d', 'lb/d'),
    (11, '$/t', '$/ton'),
    (12, 'g', 'oz'),
    (13, 'g/d', 'g/d'),
    (14, 'mg/dL', 'mg/dL'),
    (15, 'mg/d', 'mg/d'),
    (16, '($/t)', '($/ton)'),
    (17, '1000 IU', '1000 IU'),
    (18, '1000 IU', '1000 IU'),
    (19, 'IU', 'IU'),
    (20, 'IU/d', 'IU/d'),
    (21, 'meq/100 g', 'meq/100 g'),
    (22, 'mg/kg', 'mg/kg'),
    (23, 'm/s', 'mph'),
    (24, '%', '%');

-- The report catalogue: one results tab per row, in ID order. The batch-mix sheet must stay at
-- position 12. views: the view names separated by ";", or '0' for a report without views.
INSERT INTO tblReports (ID, "key", tab, title, show, "view", views) VALUES
    (1, 'znrpt', 'Summary', 'Model Summary', 0, 0, '0'),
    (2, 'aa', 'Amino Acids', 'Amino Acid Supply and Requirements', 0, 0, '0'),
    (3, 'mv', 'Minerals', 'Minerals and Vitamins', 0, 0, '0'),
    (4, 'mep', 'Energy & Protein', 'Energy and Protein Balance', 0, 0, '0'),
    (5, 'pe', 'Feed Energy', 'Protein and Energy Values of the Feeds', 0, 0, '0'),
    (6, 'dietsumm', 'Diet Summary', 'Diet Summary', 0, 0, 'Nutrient Profile; Minerals & Vitamins; Both; None'),
    (7, 'protpools', 'Protein Pools', 'Protein Fractions', 0, 0, '% of Dry Matter; % of Crude Protein; Amounts'),
    (8, 'carbpools', 'Carbohydrate Pools', 'Carbohydrate Fractions', 0, 0,
        '% of Dry Matter; % of Carbohydrate; Amounts'),
    (9, 'carbferm', 'Fermentation', 'Carbohydrate Fermentation in the Rumen', 0, 0, '0'),
    (10, 'bacteval', 'Bacteria', 'Bacterial Growth and Yield', 0, 0, '0'),
    (11, 'feeding', 'Feeding Sheet', 'Feeding Sheet', 0, 0, '0'),
    (12, 'batchmix', 'Batch Mix', 'Batch Mix Sheet', 0, 0, 'Nutrient Profile; Minerals & Vitamins; Both; None'),
    (13, 'kp', 'Passage', 'Passage Rates', 0, 0, '0'),
    (14, 'fa', 'Fatty Acids', 'Fatty Acids', 0, 0,
        'Intake; Degraded in Rumen; Flow to Intestine; Digested; Not Digested; Digestibility; Summary'),
    (15, 'pn', 'N & P', 'Nitrogen and Phosphorus Partition', 0, 0, '0');

-- The tabs of the feed-data tables (FrmIndx 9).
INSERT INTO tblHeadings (FrmIndx, GrdIndx, tabindx, tabkey, tab) VALUES
    (9, 0, 1, 'protein', 'Protein'),
    (9, 0, 2, 'carb', 'Carbohydrate'),
    (9, 0, 3, 'fat', 'Fat'),
    (9, 0, 4, 'aminoacids', 'Amino Acids'),
    (9, 0, 5, 'macrominerals', 'Macrominerals'),
    (9, 0, 6, 'microminerals', 'Microminerals'),
    (9, 0, 7, 'vitamins', 'Vitamins'),
    (9, 0, 8, 'rates', 'Degradation Rates'),
    (9, 0, 9, 'intdigcp', 'Intestinal Digestibility'),
    (9, 0, 10, 'intdigfa', 'Fatty Acid Digestibility'),
    (9, 0, 11, 'quick', 'Quick Entry');

-- The ten amino acids, in the order of the model's amino-acid arrays.
INSERT INTO tblAminoAcids (AAIndex, AAShortName, AALongName) VALUES
    (1, 'Met', 'Methionine'),
    (2, 'Lys', 'Lysine'),
    (3, 'Arg', 'Arginine'),
    (4, 'Thr', 'Threonine'),
    (5, 'Leu', 'Leucine'),
    (6, 'Ile', 'Isoleucine'),
    (7, 'Val', 'Valine'),
    (8, 'His', 'Histidine'),
    (9, 'Phe', 'Phenylalanine'),
    (10, 'Trp', 'Tryptophan');

-- The 14 minerals in the order of the model's mineral group, then vitamins A, D and E; the
-- optimiser's mineral and vitamin constraints follow the same order. Entry 2 is exactly 'P': the
-- optimiser's report leaves it out, since the nutrient constraint 13 stands for it.
INSERT INTO tblMinVit (ID, MVShortName, MVLongName) VALUES
    (1, 'Ca', 'Calcium'),
    (2, 'P', 'Phosphorus'),
    (3, 'Mg', 'Magnesium'),
    (4, 'K', 'Potassium'),
    (5, 'S', 'Sulfur'),
    (6, 'Na', 'Sodium'),
    (7, 'Cl', 'Chlorine'),
    (8, 'Fe', 'Iron'),
    (9, 'Zn', 'Zinc'),
    (10, 'Cu', 'Copper'),
    (11, 'Mn', 'Manganese'),
    (12, 'Se', 'Selenium'),
    (13, 'Co', 'Cobalt'),
    (14, 'I', 'Iodine'),
    (15, 'Vit A', 'Vitamin A'),
    (16, 'Vit D', 'Vitamin D'),
    (17, 'Vit E', 'Vitamin E');

-- The optimiser's nutrient constraints, in the order of its 15 entries. Entries 4 and 5 are
-- alternatives; 13 is the phosphorus constraint shared with the minerals; 14 and 15 are the two
-- amino acids that may be set as amounts. 16 names the ratio of the two.
INSERT INTO tblNLConstraintsNames (NLIndex, NLShortName) VALUES
    (1, 'DM Intake'),
    (2, 'ME'),
    (3, 'MP'),
    (4, 'NDF'),
    (5, 'peNDF'),
    (6, 'Forage'),
    (7, 'NFC'),
    (8, 'Starch'),
    (9, 'Fat'),
    (10, 'CP'),
    (11, 'RDP'),
    (12, 'Rumen N'),
    (13, 'Phosphorus'),
    (14, 'Methionine'),
    (15, 'Lysine'),
    (16, 'Lysine : Methionine');

-- Messages shared by every window (FrmIndx 0): the first two of each window's message list.
INSERT INTO tblMessages (FrmIndx, Msg, Title) VALUES
    (0, 'The value you typed is not a number. Please type a number.', 'Invalid Number'),
    (0, 'The number you typed is too large. Please type a smaller number.', 'Number Too Large');

-- A dry matter refused wherever one is typed or taken into a feed (FrmIndx 400), shared by the feed
-- window, the feed tables and the feed update: entry 0 the message; entry 1 goes before it, followed
-- by the file's value and ". ", when the value came from a file.
INSERT INTO tblMessages (FrmIndx, Msg, Title) VALUES
    (400, 'Dry matter is a percentage from 0 to 100. Please type a number from 0 to 100.', 'Dry Matter'),
    (400, 'The file gives this feed a dry matter of ', 'Dry Matter');

-- A new name refused for a feed that stands for an ingredient mix, because its mix would take the
-- name of another ingredient mix of the same ration, feedbank or mix (FrmIndx 401), shared by every
-- window that renames a feed: entry 0, the mix's name, entry 1, the kind of list (200's entries 13,
-- 14 and title 14), entry 2.
INSERT INTO tblMessages (FrmIndx, Msg, Title) VALUES
    (401, 'An ingredient mix named ', 'Ingredient Mix Name'),
    (401, ' is already in this ', 'Ingredient Mix Name'),
    (401, '. This feed stands for an ingredient mix too, so give it another name.', 'Ingredient Mix Name');

-- A name refused because another feed of the same ration, feedbank or mix bears it and one of the two
-- stands for an ingredient mix, which the files tie to its feed by name alone (FrmIndx 402), shared by
-- every window that renames or inserts a feed and by Mix Ingredients: entry 0, the name, entry 1, the
-- kind of list (200's entries 13, 14 and title 14), entry 2. Where an ingredient mix of the list that
-- no feed stands for bears the name, 401's entries 0 and 1 go before entry 2.
INSERT INTO tblMessages (FrmIndx, Msg, Title) VALUES
    (402, 'A feed named ', 'Feed Name'),
    (402, ' is already in this ', 'Feed Name'),
    (402, '. An ingredient mix is tied to its feed by its name alone, so a feed that stands for one must be the only feed of its name in its list. Please choose another name.',
        'Feed Name');

-- A paste, a drop, a move or an unmixing refused because a feed it brings would stand beside another
-- feed of its name in the target list, one of the two standing for an ingredient mix (FrmIndx 403):
-- entry 0, the feed's name, entry 1, the kind of list, entry 2.
INSERT INTO tblMessages (FrmIndx, Msg, Title) VALUES
    (403, 'The feed ', 'Feed Name'),
    (403, ' cannot go into this ', 'Feed Name'),
    (403, ': another feed of its name would stand beside it there, and one of the two stands for an ingredient mix, which is tied to its feed by its name alone. Nothing was changed; rename one of the two feeds first.',
        'Feed Name');

-- The command layer's messages (FrmIndx 200), entries 0 to 35 in ID order. Some are joined with
-- other texts when shown, hence their trailing blanks: the record kinds (13, 14, title 14, 15)
-- follow messages 12, 16 and 27 to 30; title 12 goes before a date and title 16 ends the library
-- line and the title that begins with title 15; message 19 follows a number; messages 33 and 34 are
-- followed by a blank, the mix's or feedbank's name and "?".
INSERT INTO tblMessages (FrmIndx, Msg, Title) VALUES
    (200, 'You have changed the values of the feed', 'Update Same-Named Feeds'),
    (200, 'Do you want to choose the same-named feeds in your ration, feedbanks and mixes that should take these values?',
        'Update Same-Named Feeds'),
    (200, 'There are no feeds to mix. Add feeds to the ration, feedbank or mix first.', 'Mix Ingredients'),
    (200, 'The ration has no feeds to optimize. Add feeds to the ration first.', 'Optimize Ration'),
    (200, 'The feedbank file could not be read.', 'Open Feedbank'),
    (200, 'The mix file could not be read.', 'Open Mix'),
    (200, 'The feedbank has no feeds, so it was not saved.', 'Save Feedbank'),
    (200, 'The mix has no feeds, so it was not saved.', 'Save Mix'),
    (200, 'There is no table in this window to export. Click the table you want to export and try again.',
        'Export Table'),
    (200, 'The command could not be completed.', 'Command Error'),
    (200, 'This record belongs to the feed library and cannot be changed. Copy its feeds into a feedbank of your own to change them.',
        'Delete Feeds'),
    (200, 'Select the feeds to delete first.', 'Delete Feeds'),
    (200, 'Do you want this feed of the ', ' - last changed'),
    (200, 'ration', 'Ration'),
    (200, 'feedbank', 'mix'),
    (200, 'ingredient mix', 'Update'),
    (200, 'to take the values of the same-named feed of the ', '?'),
    (200, 'Some of the feeds are already in the list and were not pasted.', 'Paste Feeds'),
    (200, 'The feed is already in the list and was not pasted.', 'Paste Feeds'),
    (200, ' feeds were not pasted.', 'Too Many Feeds'),
    (200, 'One feed was not pasted.', 'Ration Full'),
    (200, 'A ration can hold at most 200 feeds.', 'Too Many Feeds'),
    (200, 'A feedbank or mix can hold at most 200 feeds.', 'Feedbank or Mix Full'),
    (200, 'There are no feeds to paste. Copy or cut feeds first.', 'Paste Feeds'),
    (200, 'Select the row where the feeds should go first.', 'Paste Feeds'),
    (200, 'Do you want to save the changes to this session?', 'Save Session'),
    (200, 'The ration has no feeds. Do you want to save the session anyway?', 'Save Session'),
    (200, 'Do you want every feed of the ', 'Update Feeds from the Library'),
    (200, 'that differs from the library to take the values of the same-named feed of the ',
        'Update Feeds from the Library'),
    (200, 'Do you want to keep your own values, without a question for each feed, for every feed of the ',
        'Keep Your Values'),
    (200, 'that differs from the same-named feed of the ', 'Keep Your Values'),
    (200, 'Do you want to give every same-named feed in your ration, feedbanks and mixes the values you changed?',
        'Update Same-Named Feeds'),
    (200, 'The feed was not found in the feed library.', 'Feed Library'),
    (200, 'The session is closing. Do you want to save the changes to its mix', 'Save Mix'),
    (200, 'The session is closing. Do you want to save the changes to its feedbank', 'Save Feedbank'),
    (200, 'The session could not be stored.', 'Save Session');

-- The line that ends each offer to same-named feeds (FrmIndx 203), after a blank line: entry 0 is
-- followed by the kind of the record the values come from (200's entries 13, 14, title 14, 15), a
-- blank, its name and ".", so that the offers of two records in a row tell them apart.
INSERT INTO tblMessages (FrmIndx, Msg, Title) VALUES
    (203, 'The values come from the ', 'Update Same-Named Feeds');

-- The document readers' messages (FrmIndx 300), entries 0 to 7 in ID order. Messages 1, 3 and 4 are
-- titled with the name of the mix or ingredient mix they concern, so their titles are not shown.
INSERT INTO tblMessages (FrmIndx, Msg, Title) VALUES
    (300, 'An ingredient mix of this file could not be read. Click OK to leave it out and go on reading the file, or click Cancel to stop.',
        'Ingredient Mixes'),
    (300, 'The feeds of this ingredient mix could not be read. Click OK to leave it out and go on reading the file, or click Cancel to stop.',
        'Ingredient Mix'),
    (300, 'A mix of this file could not be read. Click OK to leave it out and go on reading the file, or click Cancel to stop.',
        'Mixes'),
    (300, 'This mix was saved by an older version of the program and its feeds need to be updated for the Fat Model. Click OK to update them, or click Cancel to leave the mix out.',
        'Mix'),
    (300, 'The feeds of this mix could not be read. Click OK to leave the mix out and go on reading the file, or click Cancel to stop.',
        'Mix'),
    (300, 'This session was saved by an older version of the program and its feed ingredients need to be updated for the Fat Model. Click OK to perform the update or click Cancel.',
        'Needs Updating'),
    (300, 'The ration of this session could not be read, so the session was not opened.', 'Ration'),
    (300, 'The model does not take an ionophore into account for a lactating cow, so the ionophore of this session has been turned off.',
        'Ionophore');

INSERT INTO tblTableList (TableName, Contents) VALUES
    ('tblAminoAcids', 'Short and long names of the ten amino acids'),
    ('tblMeasures', 'The 24 unit labels, metric and imperial'),
    ('tblMinVit', 'Short and long names of the minerals and vitamins'),
    ('tblNLConstraintsNames', 'Names of the optimiser''s nutrient constraints'),
    ('tblReports', 'The report catalogue: one results tab per row'),
    ('tblHeadings', 'Tabs of the windows'),
    ('tblForms', 'Captions, buttons, frames and tool tips of the windows'),
    ('tblLabels', 'Grid labels and status-bar hints of the windows'),
    ('tblLabelsDict', 'Headings and hints of the feed tables'),
    ('tblLabelsUpdFeeds', 'Labels and hints of the feed-update window'),
    ('tblMessages', 'Messages and their titles'),
    ('tblRptLabels', 'Labels of the reports, by report key'),
    ('tblTableList', 'This list'),
    ('tblSession', 'Sessions; row 1 is the template session'),
    ('tblAnimal', 'Animal records'),
    ('tblFarm', 'Farm and ration texts'),
    ('tblEnvironment', 'Environment records'),
    ('tblManagement', 'Management records'),
    ('tblBacterialConstants', 'Bacterial constants'),
    ('tblMetabolicEfficiency', 'Metabolic efficiencies'),
    ('tblAAConstants', 'Amino-acid constants, ten rows per set'),
    ('tblNLConstraints', 'The optimiser''s options'),
    ('tblNutrientConstraints', 'The optimiser''s nutrient, mineral and vitamin constraints'),
    ('tblFeedsParent', 'Rations, feedbanks, mixes and ingredient mixes'),
    ('tblFeeds', 'The feeds of those'),
    ('tblCalcFeed', 'Per-feed results of the last ration run'),
    ('tblCalcSum', 'Diet sums of the last ration run'),
    ('tblCalcRequirements', 'Requirements and balances of the last ration run');

-- What a window's No or Cancel kept rather than put back, and why (FrmIndx 404), shared by every
-- window that puts back its own edits of feeds: entry 0 the lead and the title, then one line per
-- case, each begun with entry 11 and the feed's name. A name kept: 1, the list (200's record kinds
-- and its name), 2, the name it had, 3, 10. A pasted feed changed since: 4, the list, 5. A pasted
-- feed whose name a line of its first list bears now: 4, the list, 6, that list, 7, 10. A feed not
-- brought back: 8, the list, 9, 10.
INSERT INTO tblMessages (FrmIndx, Msg, Title) VALUES
    (404, 'Some of the changes made in this window were kept:', 'Changes Kept'),
    (404, ' in the ', 'Changes Kept'),
    (404, ' keeps its new name: ', 'Changes Kept'),
    (404, ', the name it had, is borne by another line or ingredient mix there now', 'Changes Kept'),
    (404, ' stays in the ', 'Changes Kept'),
    (404, ', where it was pasted: another window has changed it since.', 'Changes Kept'),
    (404, ', where it was pasted: another line of the ', 'Changes Kept'),
    (404, ' bears its name now', 'Changes Kept'),
    (404, ' was not put back into the ', 'Changes Kept'),
    (404, ': another line there bears its name now', 'Changes Kept'),
    (404, ', and the name of an ingredient mix is borne by its own line alone.', 'Changes Kept'),
    (404, '- ', 'Changes Kept');
