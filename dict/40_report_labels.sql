-- The labels of the reports (tblRptLabels), by report key. Each report reads the rows of its key in
-- ID order and puts the n-th row into the cell its layout gives that position, so the rows of a key
-- must stay in this order and number. The tables add the units themselves where the unit changes
-- with the session (the titles, the amounts, the energy columns); fixed units are part of a label.

-- The results window's caption: the animal types, then what the caption names of the animal.
INSERT INTO tblRptLabels (rptkey, rptLabel) VALUES
    ('title', 'Heifer'),
    ('title', 'Lactating Cow'),
    ('title', 'Dry Cow'),
    ('title', 'Body Weight'),
    ('title', 'Daily Gain'),
    ('title', 'Days Pregnant'),
    ('title', 'Milk'),
    ('title', 'Milk Fat'),
    ('title', 'Milk Crude Protein'),
    ('title', 'Milk True Protein');

-- Protein pools: the first heading row (the first label sits right-aligned above the feed names),
-- the second heading row, then the diet's total row.
INSERT INTO tblRptLabels (rptkey, rptLabel) VALUES
    ('protpools', 'Fraction'),
    ('protpools', 'Crude'),
    ('protpools', 'A'),
    ('protpools', 'B1'),
    ('protpools', 'B2'),
    ('protpools', 'B3'),
    ('protpools', 'C'),
    ('protpools', 'Feed'),
    ('protpools', 'Protein'),
    ('protpools', 'NPN'),
    ('protpools', 'Rapidly Degraded'),
    ('protpools', 'Intermediate'),
    ('protpools', 'Slowly Degraded'),
    ('protpools', 'Unavailable'),
    ('protpools', 'Total Diet');

-- Carbohydrate pools: three group headings (non-fibre, fibre, totals), the column headings, the
-- diet's total row.
INSERT INTO tblRptLabels (rptkey, rptLabel) VALUES
    ('carbpools', 'Non-Fibre Carbohydrate (NFC)'),
    ('carbpools', 'Fibre Carbohydrate'),
    ('carbpools', 'Totals'),
    ('carbpools', 'Feed'),
    ('carbpools', 'Carbohydrate'),
    ('carbpools', 'A1 Sugars'),
    ('carbpools', 'A2 Organic Acids'),
    ('carbpools', 'B1 Starch'),
    ('carbpools', 'B2 Soluble Fibre'),
    ('carbpools', 'B3 Available NDF'),
    ('carbpools', 'C Unavailable NDF'),
    ('carbpools', 'NFC'),
    ('carbpools', 'Fibre'),
    ('carbpools', 'Total Diet');

-- Carbohydrate fermentation: five group headings over a share and an amount each (the amount
-- columns carry the mass unit), the feed column, the five share headings, the diet's total row
-- and the row of the diet's amounts as a share of its dry matter.
INSERT INTO tblRptLabels (rptkey, rptLabel) VALUES
    ('carbferm', 'Total Fermented'),
    ('carbferm', 'Fibre (B3 + C)'),
    ('carbferm', 'B1 Starch'),
    ('carbferm', 'B2 Soluble Fibre'),
    ('carbferm', 'A2 Organic Acids'),
    ('carbferm', 'Feed'),
    ('carbferm', '% of Dry Matter'),
    ('carbferm', '% of Fibre'),
    ('carbferm', '% of Starch'),
    ('carbferm', '% of Soluble Fibre'),
    ('carbferm', '% of Organic Acids'),
    ('carbferm', 'Total Diet'),
    ('carbferm', '% of Diet DM');

-- Protein and energy: eight column headings (the fourth column holds no values), the feed column,
-- the two basis headings and the diet's total row. The energy columns carry the session's unit.
INSERT INTO tblRptLabels (rptkey, rptLabel) VALUES
    ('pe', 'Crude Protein'),
    ('pe', 'Undegraded Protein'),
    ('pe', ''),
    ('pe', 'TDN'),
    ('pe', 'ME'),
    ('pe', 'NEg'),
    ('pe', 'NEm'),
    ('pe', 'NEl'),
    ('pe', 'Feed'),
    ('pe', '% of DM'),
    ('pe', '% of CP'),
    ('pe', 'Total Diet');

-- Fatty acids: the digestibility unit of the diet summary, the ten fatty acids in the model's
-- order, the heading of the row totals and the diet's total row.
INSERT INTO tblRptLabels (rptkey, rptLabel) VALUES
    ('fa', '% of Flow'),
    ('fa', 'C12:0'),
    ('fa', 'C14:0'),
    ('fa', 'C16:0'),
    ('fa', 'C16:1'),
    ('fa', 'C18:0'),
    ('fa', 'C18:1 trans'),
    ('fa', 'C18:1 cis'),
    ('fa', 'C18:2'),
    ('fa', 'C18:3'),
    ('fa', 'Other'),
    ('fa', 'Total'),
    ('fa', 'Total Diet');

-- Passage rates: the group heading over the two fibre rates, the six column headings, then the
-- diet's four values below the feeds.
INSERT INTO tblRptLabels (rptkey, rptLabel) VALUES
    ('kp', 'Fibre (B3) Rate, %/h'),
    ('kp', 'Feed'),
    ('kp', 'Passage, %/h'),
    ('kp', 'As Entered'),
    ('kp', 'In the Rumen'),
    ('kp', 'Yield without pH Effect, g/g'),
    ('kp', 'Microbial Yield, g/g'),
    ('kp', 'Relative Yield of Fibre Bacteria'),
    ('kp', 'Fibre Bacteria Maintenance, g/g/h'),
    ('kp', 'Fibre Bacteria Maximum Yield, g/g'),
    ('kp', 'Predicted Rumen pH');
