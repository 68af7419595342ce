-- Texts of the animal window (FrmIndx 1).

-- The caption, the two buttons with their tool tips, the four frames and the three animal types.
-- The second type is matched against the literal 'Lactating', so it reads exactly so.
INSERT INTO tblForms (FrmIndx, Caption, Cmd0, Cmd1, TT0, TT1, Fra0, Fra1, Fra2, Fra3, Type1, Type2, Type3) VALUES
    (1, 'Animal', 'OK', 'Cancel',
        'Keep the animal description and recalculate the ration',
        'Drop the changes made since the window opened',
        'Animal Type', 'Description', 'Milk', 'Growth Targets',
        'Heifer', 'Lactating', 'Dry');

-- The 38 grid labels with their status-bar hints, in the window's order: GrdIndx is the grid
-- (0 type, 1 description, 2 milk, 3 targets), then ID. A hint that ends in '(' is shown with the
-- weight unit and ')' appended. Labels 19 and 20 are not shown; their hints belong to the two
-- protein check boxes. Label 24 holds a '(' and label 26 a '/': the target headings are rebuilt
-- for the other unit by cutting there. Label 32 follows the start age in the first stage row.
INSERT INTO tblLabels (FrmIndx, GrdIndx, GrdLbl, sbrmsg) VALUES
    (1, 0, 'Type', 'Choose the kind of animal: a growing heifer, a lactating cow or a dry cow.'),
    (1, 0, 'Weight Change / Day', 'Body-weight change per day that the ration should allow ('),
    (1, 0, 'Default', 'Tick to take the weight change from the growth targets; untick to type your own.'),
    (1, 1, 'Lactation Number', 'Number of the lactation the cow is in (1 for a first-calf heifer).'),
    (1, 1, 'Age (months)', 'Age of the animal now, in months (at least 3).'),
    (1, 1, 'First Calving Age (months)', 'Age at which the heifers of the herd calve for the first time, in months (at least 15).'),
    (1, 1, 'Calving Interval (months)', 'Months from one calving to the next (at least 9).'),
    (1, 1, 'Current Weight', 'Body weight of the animal now ('),
    (1, 1, 'Mature Weight', 'Body weight of a mature cow of the herd, at condition score 3 ('),
    (1, 1, 'Calf Birth Weight', 'Expected birth weight of the calf ('),
    (1, 1, 'Days Pregnant', 'Days since conception; 0 for an open animal.'),
    (1, 1, 'Condition Score (1-5)', 'Body condition score on the scale from 1 (thin) to 5 (fat).'),
    (1, 1, 'Live-Weight Change / Day', 'Body-weight change per day of a cow; always 0 for a heifer ('),
    (1, 2, 'Milk Production / Day', 'Milk produced per cow and day ('),
    (1, 2, 'Milk Price', 'Price paid for the milk, per unit of weight ('),
    (1, 2, 'Butterfat (%)', 'Fat content of the milk, in per cent.'),
    (1, 2, 'Days in Milk', 'Days since the cow calved.'),
    (1, 2, 'Crude Protein (%)', 'Crude protein of the milk, in per cent; the true protein follows from it.'),
    (1, 2, 'True Protein (%)', 'True protein of the milk, in per cent; the crude protein follows from it.'),
    (1, 2, 'Crude Protein Input', 'Tick to give the milk protein as crude protein.'),
    (1, 2, 'True Protein Input', 'Tick to give the milk protein as true protein.'),
    (1, 3, 'Stage', 'The stages of growth from now to maturity.'),
    (1, 3, 'Age (months)', 'Age at the start of the stage, in months.'),
    (1, 3, 'Age (months)', 'Age at the end of the stage, in months.'),
    (1, 3, 'Target Weight (', 'Target body weight at the start of the stage ('),
    (1, 3, 'Target Weight (', 'Target body weight at the end of the stage ('),
    (1, 3, '/day)', 'Body-weight change per day that the stage needs.'),
    (1, 3, 'Start', 'Age at the start of the stage.'),
    (1, 3, 'End', 'Age at the end of the stage.'),
    (1, 3, 'Start', 'Target weight at the start of the stage.'),
    (1, 3, 'End', 'Target weight at the end of the stage.'),
    (1, 3, 'Gain', 'Weight change per day over the stage.'),
    (1, 3, 'months to breeding', 'Growth from now to the breeding age, 280 days before the first calving.'),
    (1, 3, 'Breeding to 1st calving', 'The first pregnancy, from breeding to the first calving.'),
    (1, 3, '1st to 2nd calving', 'The first lactation, from the first calving to the second.'),
    (1, 3, '2nd to 3rd calving', 'The second lactation, from the second calving to the third.'),
    (1, 3, '3rd to 4th calving', 'The third lactation, from the third calving to the fourth.'),
    (1, 3, 'Mature', 'The mature cow, which no longer grows.');

-- The window's messages 2 to 8 (0 and 1 are the rows of FrmIndx 0). Message 7 is the legend shown
-- beside the target grid under its title while a stage is marked; message 8 is the question when
-- the window is closed with changes (Yes keeps them, No drops them).
INSERT INTO tblMessages (FrmIndx, Msg, Title) VALUES
    (1, 'The weight change per day cannot be 0 while the default weight change is off. Type the change the ration should allow, or tick Default.',
        'Weight Change'),
    (1, 'A lactating cow needs a milk production above 0.', 'Milk Production'),
    (1, 'A lactating cow needs a lactation number of 1 or more.', 'Lactation Number'),
    (1, 'The current weight cannot be above the mature weight.', 'Current Weight'),
    (1, 'The mature weight cannot be below the current weight.', 'Mature Weight'),
    (1, 'The current weight lies outside the target weights of the marked stage.', 'Off Target'),
    (1, 'Do you want to keep the changes to the animal description?', 'Animal');
