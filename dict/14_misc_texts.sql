-- Texts of the farm, environment and management window: one form index per view, 2 the farm and
-- ration, 3 the environment, 4 the management.

-- Caption, the OK and Cancel buttons with their tips, and the choice texts: the environment's
-- Type1 to Fra0 are the hair coats 0 to 3, the management's Type1 to Fra3 the activities 1 to 7
-- (their usual day: 1 and 2 twelve hours standing, 3 and 4 fifteen, 5 eighteen; 6 and 7 grazing).
INSERT INTO tblForms (FrmIndx, Caption, Cmd0, Cmd1, TT0, TT1, Type1, Type2, Type3, Fra0, Fra1, Fra2, Fra3) VALUES
    (2, 'Farm and Ration', 'OK', 'Cancel', 'Save changes and Close', 'Close without saving changes',
        NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (3, 'Environment', 'OK', 'Cancel', 'Save changes and Close', 'Close without saving changes',
        'Clean and dry', 'Some mud', 'Wet and matted', 'Covered with wet snow or mud', NULL, NULL, NULL),
    (4, 'Management', 'OK', 'Cancel', 'Save changes and Close', 'Close without saving changes',
        'Tie stall', 'Free stall, parlour near', 'Free stall, parlour far', 'Dry lot, parlour near',
        'Dry lot, parlour far', 'Grazing, good pasture', 'Grazing, sparse pasture');

-- Each view's own messages follow the two of form 0: the save question on closing; the
-- environment adds the wind-speed limit in metric and in imperial units (shown without a title of
-- their own).
INSERT INTO tblMessages (FrmIndx, Msg, Title) VALUES
    (2, 'Do you want to save the changes to the farm and ration?', 'Farm and Ration'),
    (2, 'A name or date cannot hold tabs, line breaks or other control characters. Type it on one line, or press Esc to keep the one it has.',
        'Invalid Name'),
    (3, 'Do you want to save the changes to the environment?', 'Environment'),
    (3, 'The model takes wind speeds up to 32 km/h. The wind speed is set to 8.89 m/s.', ''),
    (3, 'The model takes wind speeds up to 32 km/h. The wind speed is set to 19.89 mph.', ''),
    (4, 'Do you want to save the changes to the management?', 'Management');

-- Row labels and status-bar hints, one row of the grid each in ID order. The window completes the
-- hints of the rows with a unit ("(" and the hair depth's ",") with the session's unit and ").";
-- the environment's last label is the text shown in the Hide row.
INSERT INTO tblLabels (FrmIndx, GrdIndx, GrdLbl, sbrmsg) VALUES
    (2, 0, 'Date', 'The date of the ration.'),
    (2, 0, 'Nutritionist', 'Who formulated the ration.'),
    (2, 0, 'Organisation', 'The nutritionist''s company or organisation.'),
    (2, 0, 'Farm', 'The farm the ration is for.'),
    (2, 0, 'Ration', 'The name of the ration or of the group it is fed to.'),
    (2, 0, 'Notes', 'Notes on the ration: Enter starts a new line, Ctrl+Enter ends the edit.'),

    (3, 0, 'Current Temperature', 'Average temperature of the present period ('),
    (3, 0, 'Current Humidity (%)', 'Average relative humidity of the present period, in per cent.'),
    (3, 0, 'Previous Temperature', 'Average temperature of the month before, which the animals are used to ('),
    (3, 0, 'Previous Humidity (%)', 'Average relative humidity of the month before, in per cent.'),
    (3, 0, 'Wind Speed', 'Average wind speed where the animals are ('),
    (3, 0, 'Hours of Sunlight', 'Hours a day the animals stand in direct sunlight.'),
    (3, 0, 'Exposed to Storms', 'Check when the animals are out in rain, snow or storms without shelter.'),
    (3, 0, 'Minimum Night Temperature', 'Lowest temperature of the night ('),
    (3, 0, 'Mud Depth', 'Depth of the mud the animals stand and walk in ('),
    (3, 0, 'Hair Depth', 'Length of the hair coat (depth,'),
    (3, 0, 'Hair Coat', 'How clean and dry the hair coat is: choose from the list.'),
    (3, 0, 'Hide', 'The thickness of the hide is kept as the session holds it.'),
    (3, 0, 'Kept as stored', ''),

    (4, 0, 'Ionophore', 'Check when the ration holds an ionophore; never for a cow in milk.'),
    (4, 0, 'Added Fat', 'Check when fat is added to the ration.'),
    (4, 0, 'Activity', 'How the animals are kept: choosing one fills the four rows below with its usual day.'),
    (4, 0, 'Time Standing (h)', 'Hours a day the animals stand.'),
    (4, 0, 'Position Changes', 'Times a day the animals lie down and get up again.'),
    (4, 0, 'Distance Walked, Flat', 'Distance walked a day on flat ground ('),
    (4, 0, 'Distance Walked, Sloped', 'Height climbed a day walking on sloped ground ('),
    (4, 0, 'Pasture Quality', 'The quality of the pasture grazed.');
