-- Texts of the feed window (FrmIndx 11), which shows one feed's composition tab by tab.

-- The window: its caption, the OK and Cancel buttons with their tool tips, and the names of the feed
-- types concentrate, forage and other (the header's type column).
INSERT INTO tblForms (FrmIndx, Caption, Cmd0, Cmd1, TT0, TT1, Type1, Type2, Type3) VALUES
    (11, 'Feed', 'OK', 'Cancel', 'Save changes and Close', 'Close without saving changes',
        'Concentrate', 'Forage', 'Other');

-- The tabs, in ID order: the first row names the first tab, each further row adds a tab at tabindx.
INSERT INTO tblHeadings (FrmIndx, GrdIndx, tabindx, tabkey, tab) VALUES
    (11, 0, 1, 'carb', 'Fibre & Carbohydrate'),
    (11, 0, 2, 'protein', 'Protein'),
    (11, 0, 3, 'fat', 'Fat'),
    (11, 0, 4, 'minvit', 'Minerals & Vitamins'),
    (11, 0, 5, 'aa', 'Amino Acids'),
    (11, 0, 6, 'qe', 'Quick Entry');

-- The window's own messages, entries 2 to 17 of its list after the two shared ones (FrmIndx 0), in
-- ID order. The feed tables view of the tables window reads the same list, and the feed-update
-- window's list starts with it, so the texts of 5 to 9, 11, 12, 14 and 15 (and 16 and 17 in the
-- tables) read right there too. Messages 10 and 11 follow a line that adds up the three fractions.
-- 3 is shown without a title; 16 asks Yes/No/Cancel (Yes/No where the window cannot stay); 17
-- asks OK/Cancel, Cancel the default.
INSERT INTO tblMessages (FrmIndx, Msg, Title) VALUES
    (11, 'A feed must have a name, typed on one line, without signs a saved file cannot keep, such as emoji or direction marks. Type a name, or press Esc to keep the one there was.', 'Name'),
    (11, 'Type the name of the new feed first, then its values.', ''),
    (11, 'Soluble protein cannot be more than the crude protein less the protein bound to the NDF (NDICP). Click OK to set it to that limit, or Cancel to type another value.',
        'Soluble Protein'),
    (11, 'Soluble protein cannot be more than 100% of CP less the protein bound to the NDF (NDIP). Click OK to set it to that limit, or Cancel to type another value.',
        'Soluble Protein'),
    (11, 'ADIP is part of NDIP and cannot be more than it. Click OK to set ADIP equal to NDIP, or Cancel to type another value.',
        'ADIP'),
    (11, 'NDIP holds the ADIP and cannot be less than it. Click OK to set NDIP equal to ADIP, or Cancel to type another value.',
        'NDIP'),
    (11, 'NDIP cannot be more than the protein that is not soluble. Click OK to set NDIP to that limit, or Cancel to type another value.',
        'NDIP'),
    (11, 'The protein bound to the NDF (NDICP) cannot be more than the NDF itself. Click OK to set NDIP to the most the NDF can hold, or Cancel to type another value.',
        'NDIP'),
    (11, 'Sugars, organic acids and starch together cannot be more than the non-fibre carbohydrate (NFC). Click OK to lower the value you typed until they make up the NFC, or Cancel to type another value.',
        'Non-Fibre Carbohydrate'),
    (11, 'Sugars, organic acids and starch together cannot be more than 100% of the non-fibre carbohydrate. Click OK to lower the value you typed by the excess (to 0 at the least), or Cancel to type another value.',
        'Non-Fibre Carbohydrate'),
    (11, 'NDF cannot be less than the protein bound to it (NDICP = CP x NDIP / 100). Click OK to set NDF to the NDICP, or Cancel to type another value.',
        'NDF'),
    (11, 'Lignin cannot be more than the NDF free of protein (NDF less NDICP) divided by 2.4. Click OK to set lignin to that limit, or Cancel to type another value.',
        'Lignin'),
    (11, 'Lignin cannot be more than the NDF free of protein (NDF less NDICP) divided by 2.4, in % of the NDF; a feed without NDF has no lignin. Click OK to set lignin to that limit, or Cancel to type another value.',
        'Lignin'),
    (11, 'A fatty acid cannot rise by more than the other fatty acids leave room for. Click OK to raise it by that room only, or Cancel to type another value.',
        'Fatty Acids'),
    (11, 'Do you want to save the changes to the feeds?', 'Feed'),
    (11, 'This feed stands for an ingredient mix: its values are made from the ingredients whenever the mix is made again. Click OK to edit it all the same, or Cancel to leave it as it is.',
        'Ingredient Mix');

-- The window's later messages (FrmIndx 111), entries 18 on of its list: the tables window and the
-- feed-update window read the 18 above as they stand, so these follow apart. 18 refuses a
-- lipolysis rate typed for a feed that stands for an ingredient mix, which its mix decides.
INSERT INTO tblMessages (FrmIndx, Msg, Title) VALUES
    (111, 'This feed stands for an ingredient mix: its lipolysis rate is worked out from the feeds in the mix, so a rate typed here cannot be kept. The rate stays as it was.',
        'Ingredient Mix');

-- The grids' labels and hints (GrdLbl, sbrmsg), read by position: entry k of a grid is its k-th row
-- in ID order, so the rows must stay in this order and number. Some entries carry only a hint or
-- only a label; entry 0 of the tabs but "qe" is read and not shown. A hint that ends in "(" is
-- followed by the price unit and ")", one that ends in "/" by a blank and the mass unit, in the
-- session's units.

-- GrdIndx 0, the header grid: 0 the heading row's hint, 1 to 5 the five columns.
INSERT INTO tblLabels (FrmIndx, GrdIndx, GrdLbl, sbrmsg) VALUES
    (11, 0, '', 'The feed''s name, price, dry matter, reference number and type'),
    (11, 0, 'Feed Name', 'The feed''s name'),
    (11, 0, 'Price', 'Price of the feed as fed ('),
    (11, 0, 'DM %', 'Dry matter, % as fed'),
    (11, 0, 'Ref. No.', 'Reference number of the feed'),
    (11, 0, 'Type', 'Feed type: choose concentrate, forage or other');

-- GrdIndx 1, "protein": 1 to 6 the headings, 7 and 8 over the rates and digestibilities, 9 to 13 the
-- protein and its fractions, 14 to 18 the pools; hints 9 to 18 in % of DM, 19 to 22 on their own
-- basis, 23 to 27 the pools in % of CP, 28 to 31 the rates and 32 to 35 the digestibilities.
INSERT INTO tblLabels (FrmIndx, GrdIndx, GrdLbl, sbrmsg) VALUES
    (11, 1, 'Protein', ''),
    (11, 1, 'Protein', ''),
    (11, 1, '% of DM', ''),
    (11, 1, '% of CP', ''),
    (11, 1, '% of SP', ''),
    (11, 1, 'Rumen', ''),
    (11, 1, 'Intestine', ''),
    (11, 1, 'Kd, %/h', ''),
    (11, 1, 'Digestibility, %', ''),
    (11, 1, 'Crude Protein (CP)', 'Crude protein, % of DM'),
    (11, 1, 'Soluble Protein (SP)', 'Soluble protein, % of DM'),
    (11, 1, 'Non-Protein N (NPN)', 'Non-protein nitrogen as crude protein, % of DM'),
    (11, 1, 'ADIP', 'Acid-detergent insoluble protein, % of DM'),
    (11, 1, 'NDIP', 'Neutral-detergent insoluble protein (NDICP), % of DM'),
    (11, 1, 'A (NPN)', 'Protein A, non-protein nitrogen, % of DM (computed)'),
    (11, 1, 'B1 (Soluble)', 'Protein B1, soluble true protein, % of DM (computed)'),
    (11, 1, 'B2', 'Protein B2, neither soluble nor bound to the NDF, % of DM (computed)'),
    (11, 1, 'B3 (NDF-bound)', 'Protein B3, bound to the NDF but not to the ADF, % of DM (computed)'),
    (11, 1, 'C (ADF-bound)', 'Protein C, bound to the ADF and unavailable, % of DM (computed)'),
    (11, 1, '', 'Soluble protein, % of CP'),
    (11, 1, '', 'Non-protein nitrogen, % of the soluble protein'),
    (11, 1, '', 'Acid-detergent insoluble protein, % of CP'),
    (11, 1, '', 'Neutral-detergent insoluble protein, % of CP'),
    (11, 1, '', 'Protein A, % of CP (computed)'),
    (11, 1, '', 'Protein B1, % of CP (computed)'),
    (11, 1, '', 'Protein B2, % of CP (computed)'),
    (11, 1, '', 'Protein B3, % of CP (computed)'),
    (11, 1, '', 'Protein C, % of CP (computed)'),
    (11, 1, '', 'Protein A, ruminal degradation rate, % per hour'),
    (11, 1, '', 'Protein B1, ruminal degradation rate, % per hour'),
    (11, 1, '', 'Protein B2, ruminal degradation rate, % per hour'),
    (11, 1, '', 'Protein B3, ruminal degradation rate, % per hour'),
    (11, 1, '', 'Protein A, intestinal digestibility, %'),
    (11, 1, '', 'Protein B1, intestinal digestibility, %'),
    (11, 1, '', 'Protein B2, intestinal digestibility, %'),
    (11, 1, '', 'Protein B3, intestinal digestibility, %');

-- GrdIndx 2, "carb": 1 to 5 the headings, 6 and 7 over the rates and digestibilities, 8 to 29 the
-- rows' labels and hints (two labels where a row names its fraction), 20 the heading over the shares
-- of NFC, 30 to 34 the rates and 35 to 39 the digestibilities of B3, A1, A2, B1 and B2.
INSERT INTO tblLabels (FrmIndx, GrdIndx, GrdLbl, sbrmsg) VALUES
    (11, 2, 'Fibre and Carbohydrate', ''),
    (11, 2, 'Fraction', ''),
    (11, 2, '% of DM', ''),
    (11, 2, '% of NDF', ''),
    (11, 2, 'Rumen', ''),
    (11, 2, 'Intestine', ''),
    (11, 2, 'Kd, %/h', ''),
    (11, 2, 'Digestibility, %', ''),
    (11, 2, 'ADF', 'Acid-detergent fibre, % of DM'),
    (11, 2, 'NDF', 'Neutral-detergent fibre, % of DM'),
    (11, 2, 'peNDF', 'Physically effective NDF, % of DM'),
    (11, 2, '', 'Physically effective NDF, % of NDF'),
    (11, 2, 'Lignin', 'Lignin, % of DM'),
    (11, 2, '', 'Lignin, % of NDF'),
    (11, 2, 'Available NDF', 'Available NDF (B3): NDF less the unavailable NDF and NDICP, % of DM (computed)'),
    (11, 2, 'B3', 'Available NDF (B3), % of NDF (computed)'),
    (11, 2, 'Unavailable NDF', 'Unavailable NDF (C): lignin x 2.4, % of DM (computed)'),
    (11, 2, 'C', 'Unavailable NDF (C), % of NDF (computed)'),
    (11, 2, 'Ash', 'Ash, % of DM'),
    (11, 2, 'Ether Extract', 'Ether extract (fat), % of DM'),
    (11, 2, '% of NFC', 'The sugars, organic acids, starch and soluble fibre as shares of the NFC'),
    (11, 2, 'NFC', 'Non-fibre carbohydrate: 100 less NDF, CP, fat and ash, with the NDICP counted once, % of DM (computed)'),
    (11, 2, 'Sugars', 'Sugars (A1), % of DM'),
    (11, 2, 'A1', 'Sugars (A1), % of NFC'),
    (11, 2, 'Organic Acids', 'Organic acids (A2), % of DM'),
    (11, 2, 'A2', 'Organic acids (A2), % of NFC'),
    (11, 2, 'Starch', 'Starch (B1), % of DM'),
    (11, 2, 'B1', 'Starch (B1), % of NFC'),
    (11, 2, 'Soluble Fibre', 'Soluble fibre (B2), the rest of the NFC, % of DM (computed)'),
    (11, 2, 'B2', 'Soluble fibre (B2), the rest of the NFC, % of NFC (computed)'),
    (11, 2, '', 'Available NDF (B3), ruminal degradation rate, % per hour'),
    (11, 2, '', 'Sugars (A1), ruminal degradation rate, % per hour'),
    (11, 2, '', 'Organic acids (A2), ruminal degradation rate, % per hour'),
    (11, 2, '', 'Starch (B1), ruminal degradation rate, % per hour'),
    (11, 2, '', 'Soluble fibre (B2), ruminal degradation rate, % per hour'),
    (11, 2, '', 'Available NDF (B3), intestinal digestibility, %'),
    (11, 2, '', 'Sugars (A1), intestinal digestibility, %'),
    (11, 2, '', 'Organic acids (A2), intestinal digestibility, %'),
    (11, 2, '', 'Starch (B1), intestinal digestibility, %'),
    (11, 2, '', 'Soluble fibre (B2), intestinal digestibility, %');

-- GrdIndx 3, "fat": 1 to 17 the headings and the rows of the fat, 18 to 37 each fatty acid's label
-- and hints in % of DM and in g per 100 g of fatty acids, 38 the fat type, 39 to 58 each fatty
-- acid's two digestibilities.
INSERT INTO tblLabels (FrmIndx, GrdIndx, GrdLbl, sbrmsg) VALUES
    (11, 3, 'Fat', ''),
    (11, 3, 'Fat and Fatty Acids', ''),
    (11, 3, 'Rumen and Intestine', ''),
    (11, 3, '% of DM', ''),
    (11, 3, 'Lipolysis', 'Ruminal lipolysis rate, % per hour'),
    (11, 3, '%/h', ''),
    (11, 3, 'Ether Extract', 'Ether extract (fat), % of DM'),
    (11, 3, '% of EE', ''),
    (11, 3, 'Adj. Factor', 'Lipolysis adjustment factor'),
    (11, 3, 'Total Fatty Acids', 'Total fatty acids, % of DM'),
    (11, 3, '', 'Total fatty acids, % of the ether extract'),
    (11, 3, 'Intestinal Digestibility', ''),
    (11, 3, 'Glycerol', 'Glycerol, % of DM (computed)'),
    (11, 3, 'Lipolysed', ''),
    (11, 3, 'Escaped Lipolysis', ''),
    (11, 3, 'Pigment', 'Pigment and other fat, % of DM (computed)'),
    (11, 3, 'g/100 g FA', ''),
    (11, 3, '%', ''),
    (11, 3, 'C12:0', 'C12:0, % of DM'),
    (11, 3, '', 'C12:0, g per 100 g of fatty acids'),
    (11, 3, 'C14:0', 'C14:0, % of DM'),
    (11, 3, '', 'C14:0, g per 100 g of fatty acids'),
    (11, 3, 'C16:0', 'C16:0, % of DM'),
    (11, 3, '', 'C16:0, g per 100 g of fatty acids'),
    (11, 3, 'C16:1', 'C16:1, % of DM'),
    (11, 3, '', 'C16:1, g per 100 g of fatty acids'),
    (11, 3, 'C18:0', 'C18:0, % of DM'),
    (11, 3, '', 'C18:0, g per 100 g of fatty acids'),
    (11, 3, 'C18:1 trans', 'C18:1 trans, % of DM'),
    (11, 3, '', 'C18:1 trans, g per 100 g of fatty acids'),
    (11, 3, 'C18:1 cis', 'C18:1 cis, % of DM'),
    (11, 3, '', 'C18:1 cis, g per 100 g of fatty acids'),
    (11, 3, 'C18:2', 'C18:2, % of DM'),
    (11, 3, '', 'C18:2, g per 100 g of fatty acids'),
    (11, 3, 'C18:3', 'C18:3, % of DM'),
    (11, 3, '', 'C18:3, g per 100 g of fatty acids'),
    (11, 3, 'Other', 'Other fatty acids, % of DM (computed)'),
    (11, 3, '', 'Other fatty acids: 100 less the nine named, g per 100 g of fatty acids (computed)'),
    (11, 3, 'Fat Type', 'Fat type: 1, 2 or 3'),
    (11, 3, '', 'C12:0, digestibility after lipolysis in the rumen, %'),
    (11, 3, '', 'C12:0, digestibility of the part that escapes lipolysis, %'),
    (11, 3, '', 'C14:0, digestibility after lipolysis in the rumen, %'),
    (11, 3, '', 'C14:0, digestibility of the part that escapes lipolysis, %'),
    (11, 3, '', 'C16:0, digestibility after lipolysis in the rumen, %'),
    (11, 3, '', 'C16:0, digestibility of the part that escapes lipolysis, %'),
    (11, 3, '', 'C16:1, digestibility after lipolysis in the rumen, %'),
    (11, 3, '', 'C16:1, digestibility of the part that escapes lipolysis, %'),
    (11, 3, '', 'C18:0, digestibility after lipolysis in the rumen, %'),
    (11, 3, '', 'C18:0, digestibility of the part that escapes lipolysis, %'),
    (11, 3, '', 'C18:1 trans, digestibility after lipolysis in the rumen, %'),
    (11, 3, '', 'C18:1 trans, digestibility of the part that escapes lipolysis, %'),
    (11, 3, '', 'C18:1 cis, digestibility after lipolysis in the rumen, %'),
    (11, 3, '', 'C18:1 cis, digestibility of the part that escapes lipolysis, %'),
    (11, 3, '', 'C18:2, digestibility after lipolysis in the rumen, %'),
    (11, 3, '', 'C18:2, digestibility of the part that escapes lipolysis, %'),
    (11, 3, '', 'C18:3, digestibility after lipolysis in the rumen, %'),
    (11, 3, '', 'C18:3, digestibility of the part that escapes lipolysis, %'),
    (11, 3, '', 'Other fatty acids, digestibility after lipolysis in the rumen, %'),
    (11, 3, '', 'Other fatty acids, digestibility of the part that escapes lipolysis, %');

-- GrdIndx 4, "aa": 1 and 2 the headings, 3 to 12 the ten amino acids.
INSERT INTO tblLabels (FrmIndx, GrdIndx, GrdLbl, sbrmsg) VALUES
    (11, 4, 'Amino Acids', ''),
    (11, 4, 'Amino Acid', ''),
    (11, 4, '% of Undegraded Protein', ''),
    (11, 4, 'Methionine', 'Methionine, % of the undegraded protein'),
    (11, 4, 'Lysine', 'Lysine, % of the undegraded protein'),
    (11, 4, 'Arginine', 'Arginine, % of the undegraded protein'),
    (11, 4, 'Threonine', 'Threonine, % of the undegraded protein'),
    (11, 4, 'Leucine', 'Leucine, % of the undegraded protein'),
    (11, 4, 'Isoleucine', 'Isoleucine, % of the undegraded protein'),
    (11, 4, 'Valine', 'Valine, % of the undegraded protein'),
    (11, 4, 'Histidine', 'Histidine, % of the undegraded protein'),
    (11, 4, 'Phenylalanine', 'Phenylalanine, % of the undegraded protein'),
    (11, 4, 'Tryptophan', 'Tryptophan, % of the undegraded protein');

-- GrdIndx 5, "minvit": 1 to 5 the headings, 6 to 19 the minerals with their contents' hints, 20 to 33
-- the availabilities' hints, 34 to 36 the vitamins (shown per kg, or per lb in English units).
INSERT INTO tblLabels (FrmIndx, GrdIndx, GrdLbl, sbrmsg) VALUES
    (11, 5, 'Minerals and Vitamins', ''),
    (11, 5, 'Mineral', ''),
    (11, 5, 'Content', ''),
    (11, 5, 'Availability', ''),
    (11, 5, 'Vitamin', ''),
    (11, 5, 'Content', ''),
    (11, 5, 'Ca, %', 'Calcium, % of DM'),
    (11, 5, 'P, %', 'Phosphorus, % of DM'),
    (11, 5, 'Mg, %', 'Magnesium, % of DM'),
    (11, 5, 'K, %', 'Potassium, % of DM'),
    (11, 5, 'S, %', 'Sulphur, % of DM'),
    (11, 5, 'Na, %', 'Sodium, % of DM'),
    (11, 5, 'Cl, %', 'Chlorine, % of DM'),
    (11, 5, 'Fe, mg/kg', 'Iron, mg per kg of DM'),
    (11, 5, 'Zn, mg/kg', 'Zinc, mg per kg of DM'),
    (11, 5, 'Cu, mg/kg', 'Copper, mg per kg of DM'),
    (11, 5, 'Mn, mg/kg', 'Manganese, mg per kg of DM'),
    (11, 5, 'Se, mg/kg', 'Selenium, mg per kg of DM'),
    (11, 5, 'Co, mg/kg', 'Cobalt, mg per kg of DM'),
    (11, 5, 'I, mg/kg', 'Iodine, mg per kg of DM'),
    (11, 5, '', 'Availability of the calcium: the share absorbed, from 0 to 1'),
    (11, 5, '', 'Availability of the phosphorus: the share absorbed, from 0 to 1'),
    (11, 5, '', 'Availability of the magnesium: the share absorbed, from 0 to 1'),
    (11, 5, '', 'Availability of the potassium: the share absorbed, from 0 to 1'),
    (11, 5, '', 'Availability of the sulphur: the share absorbed, from 0 to 1'),
    (11, 5, '', 'Availability of the sodium: the share absorbed, from 0 to 1'),
    (11, 5, '', 'Availability of the chlorine: the share absorbed, from 0 to 1'),
    (11, 5, '', 'Availability of the iron: the share absorbed, from 0 to 1'),
    (11, 5, '', 'Availability of the zinc: the share absorbed, from 0 to 1'),
    (11, 5, '', 'Availability of the copper: the share absorbed, from 0 to 1'),
    (11, 5, '', 'Availability of the manganese: the share absorbed, from 0 to 1'),
    (11, 5, '', 'Availability of the selenium: the share absorbed, from 0 to 1'),
    (11, 5, '', 'Availability of the cobalt: the share absorbed, from 0 to 1'),
    (11, 5, '', 'Availability of the iodine: the share absorbed, from 0 to 1'),
    (11, 5, 'Vitamin A, 1000 IU', 'Vitamin A of the dry matter, 1000 IU/'),
    (11, 5, 'Vitamin D, 1000 IU', 'Vitamin D of the dry matter, 1000 IU/'),
    (11, 5, 'Vitamin E, IU', 'Vitamin E of the dry matter, IU/');

-- GrdIndx 11, "qe": 0 to 3 the headings, 4 to 33 the protein, fibre and carbohydrate rows with their
-- hints (14 and 15 over the fibre, 25 over the shares of NFC), 34 and 35 the headings over the
-- minerals and vitamins, 36 to 52 the minerals and vitamins.
INSERT INTO tblLabels (FrmIndx, GrdIndx, GrdLbl, sbrmsg) VALUES
    (11, 11, 'Nutrient', ''),
    (11, 11, '% of DM', ''),
    (11, 11, '% of CP', ''),
    (11, 11, '% of SP', ''),
    (11, 11, 'Crude Protein (CP)', 'Crude protein, % of DM'),
    (11, 11, 'Soluble Protein (SP)', 'Soluble protein, % of DM'),
    (11, 11, '', 'Soluble protein, % of CP'),
    (11, 11, 'Non-Protein N (NPN)', 'Non-protein nitrogen as crude protein, % of DM'),
    (11, 11, '', 'Non-protein nitrogen, % of the soluble protein'),
    (11, 11, 'ADIP', 'Acid-detergent insoluble protein, % of DM'),
    (11, 11, '', 'Acid-detergent insoluble protein, % of CP'),
    (11, 11, 'NDIP', 'Neutral-detergent insoluble protein (NDICP), % of DM'),
    (11, 11, '', 'Neutral-detergent insoluble protein, % of CP'),
    (11, 11, 'Fibre and Carbohydrate', ''),
    (11, 11, '% of DM', ''),
    (11, 11, '% of NDF', ''),
    (11, 11, 'ADF', 'Acid-detergent fibre, % of DM'),
    (11, 11, 'NDF', 'Neutral-detergent fibre, % of DM'),
    (11, 11, 'peNDF', 'Physically effective NDF, % of DM'),
    (11, 11, '', 'Physically effective NDF, % of NDF'),
    (11, 11, 'Lignin', 'Lignin, % of DM'),
    (11, 11, '', 'Lignin, % of NDF'),
    (11, 11, 'Ash', 'Ash, % of DM'),
    (11, 11, 'Ether Extract', 'Ether extract (fat), % of DM'),
    (11, 11, 'NFC', 'Non-fibre carbohydrate: 100 less NDF, CP, fat and ash, with the NDICP counted once, % of DM (computed)'),
    (11, 11, '% of NFC', 'The sugars, organic acids, starch and soluble fibre as shares of the NFC'),
    (11, 11, 'Sugars', 'Sugars (A1), % of DM'),
    (11, 11, 'A1', 'Sugars (A1), % of NFC'),
    (11, 11, 'Organic Acids', 'Organic acids (A2), % of DM'),
    (11, 11, 'A2', 'Organic acids (A2), % of NFC'),
    (11, 11, 'Starch', 'Starch (B1), % of DM'),
    (11, 11, 'B1', 'Starch (B1), % of NFC'),
    (11, 11, 'Soluble Fibre', 'Soluble fibre (B2), the rest of the NFC, % of DM (computed)'),
    (11, 11, 'B2', 'Soluble fibre (B2), the rest of the NFC, % of NFC (computed)'),
    (11, 11, 'Mineral or Vitamin', ''),
    (11, 11, 'Content', ''),
    (11, 11, 'Ca, %', 'Calcium, % of DM'),
    (11, 11, 'P, %', 'Phosphorus, % of DM'),
    (11, 11, 'Mg, %', 'Magnesium, % of DM'),
    (11, 11, 'K, %', 'Potassium, % of DM'),
    (11, 11, 'S, %', 'Sulphur, % of DM'),
    (11, 11, 'Na, %', 'Sodium, % of DM'),
    (11, 11, 'Cl, %', 'Chlorine, % of DM'),
    (11, 11, 'Fe, mg/kg', 'Iron, mg per kg of DM'),
    (11, 11, 'Zn, mg/kg', 'Zinc, mg per kg of DM'),
    (11, 11, 'Cu, mg/kg', 'Copper, mg per kg of DM'),
    (11, 11, 'Mn, mg/kg', 'Manganese, mg per kg of DM'),
    (11, 11, 'Se, mg/kg', 'Selenium, mg per kg of DM'),
    (11, 11, 'Co, mg/kg', 'Cobalt, mg per kg of DM'),
    (11, 11, 'I, mg/kg', 'Iodine, mg per kg of DM'),
    (11, 11, 'Vitamin A, 1000 IU', 'Vitamin A of the dry matter, 1000 IU/'),
    (11, 11, 'Vitamin D, 1000 IU', 'Vitamin D of the dry matter, 1000 IU/'),
    (11, 11, 'Vitamin E, IU', 'Vitamin E of the dry matter, IU/');
