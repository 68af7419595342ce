-- Labels and status-bar hints of the constants view of the tables window (FrmIndx 8), read by
-- position in ID order: 0 and 1 the heading cells of the one-column tabs; 2 to 5 the bacterial
-- growth rows, 6 to 9 the digestion rows, 10 to 16 the bacterial composition rows, 17 to 25 the
-- metabolic efficiency rows; 26 the corner cell of both amino-acid tabs, 27 to 29 the columns of
-- the amino-acid compositions and 30 to 33 those of the efficiencies (33 only as a hint: that
-- heading names the milk set in force). The hints of 27 to 33 name the first amino acid, which the
-- view replaces by the name of the amino acid of each row.
INSERT INTO tblLabels (FrmIndx, GrdIndx, GrdLbl, sbrmsg) VALUES
    (8, 0, 'Constant', 'The model constant.'),
    (8, 0, 'Value', 'The value the model uses.'),
    (8, 0, 'FC Bacteria Maintenance Rate (g/g/h)',
        'Maintenance requirement of the bacteria fermenting fibre carbohydrates, g of carbohydrate per g of bacteria per hour.'),
    (8, 0, 'NFC Bacteria Maintenance Rate (g/g/h)',
        'Maintenance requirement of the bacteria fermenting non-fibre carbohydrates, g of carbohydrate per g of bacteria per hour.'),
    (8, 0, 'FC Bacteria Maximum Yield (g/g)',
        'Greatest yield of the bacteria fermenting fibre carbohydrates, g of bacteria per g of carbohydrate fermented.'),
    (8, 0, 'NFC Bacteria Maximum Yield (g/g)',
        'Greatest yield of the bacteria fermenting non-fibre carbohydrates, g of bacteria per g of carbohydrate fermented.'),
    (8, 0, 'True Protein Digestibility (%)', 'Intestinal digestibility of the bacterial true protein, %.'),
    (8, 0, 'Nucleic Acid Digestibility (%)', 'Intestinal digestibility of the bacterial nucleic acids, %.'),
    (8, 0, 'Carbohydrate Digestibility (%)', 'Intestinal digestibility of the bacterial carbohydrate, %.'),
    (8, 0, 'Fat Digestibility (%)', 'Intestinal digestibility of the bacterial fat, %.'),
    (8, 0, 'Crude Protein (% DM)', 'Crude protein of the bacteria, % of their dry matter.'),
    (8, 0, 'Nucleic Acids (% CP)', 'Nucleic acids of the bacteria, % of their crude protein.'),
    (8, 0, 'True Protein (% CP)', 'True protein of the bacteria, % of their crude protein.'),
    (8, 0, 'Cell Wall Protein (% CP)', 'Cell wall protein of the bacteria, % of their crude protein.'),
    (8, 0, 'Carbohydrate (% DM)', 'Carbohydrate of the bacteria, % of their dry matter.'),
    (8, 0, 'Fat (% DM)', 'Fat of the bacteria, % of their dry matter.'),
    (8, 0, 'Ash (% DM)', 'Ash of the bacteria, % of their dry matter.'),
    (8, 0, 'Maintenance Protein (%)', 'Efficiency of use of metabolizable protein for maintenance, %.'),
    (8, 0, 'Maintenance Energy (%)', 'Efficiency of use of metabolizable energy for maintenance, %.'),
    (8, 0, 'Lactation Protein (%)', 'Efficiency of use of metabolizable protein for milk, %.'),
    (8, 0, 'Lactation Energy (%)', 'Efficiency of use of metabolizable energy for milk, %.'),
    (8, 0, 'Growth Protein (%)',
        'Efficiency of use of metabolizable protein for growth, %. The model works it out from the body weight.'),
    (8, 0, 'Growth Energy (%)', 'Efficiency of use of metabolizable energy for growth, %.'),
    (8, 0, 'Pregnancy Protein (%)', 'Efficiency of use of metabolizable protein for pregnancy, %.'),
    (8, 0, 'Pregnancy Energy (%)', 'Efficiency of use of metabolizable energy for pregnancy, %.'),
    (8, 0, 'TDN Fat Factor', 'Factor of the fat in total digestible nutrients.'),
    (8, 1, 'Amino Acid', 'The amino acid.'),
    (8, 1, 'Tissue', 'Methionine in body tissue protein, g per g of protein.'),
    (8, 1, 'Milk', 'Methionine in milk true protein, g per g of protein.'),
    (8, 1, 'Bacteria', 'Methionine in bacterial true protein, g per g of protein.'),
    (8, 1, 'Maintenance', 'Methionine: efficiency of use for maintenance.'),
    (8, 1, 'Growth', 'Methionine: efficiency of use for growth, worked out by the model.'),
    (8, 1, 'Pregnancy', 'Methionine: efficiency of use for pregnancy.'),
    (8, 1, 'Lactation', 'Methionine: efficiency of use for milk, from the milk set in force.');
