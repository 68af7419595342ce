-- Texts of the check-list window: one tblForms row per view, FrmIndx 18 the removal of feedbanks
-- or mixes, 19 the mixes and ingredient mixes kept with a session or record being saved, 20 the
-- same-named feeds that take an edited feed's values. Caption is followed by the type word (Type1
-- feedbanks, Type2 mixes, Type3 ingredient mixes) or by the edited feed's name; Cmd0 and Cmd1 OK and
-- Cancel with their tool tips TT0 and TT1; Fra0 and Grd1 the two captions of the Check All button;
-- Fra2 the caption of the button that applies the ticked rows, Fra3 its tool tip; Grd0 the caption
-- of the frame around the list.
INSERT INTO tblForms (FrmIndx, Caption, Type1, Type2, Type3, Cmd0, Cmd1, TT0, TT1, Fra0, Grd1, Fra2, Fra3, Grd0)
VALUES
    (18, 'Remove', 'Feedbanks', 'Mixes', 'Ingredient Mixes', 'OK', 'Cancel',
        'Remove the entries marked with Remove from the loaded library, and close',
        'Close without removing anything', 'Check All', 'Clear All', 'Remove',
        'Mark the ticked entries for removal (a changed one can be saved to its file first)',
        'Loaded'),
    (19, 'Keep', 'Feedbanks', 'Mixes', 'Ingredient Mixes', 'OK', 'Cancel',
        'Keep the entries marked with Keep, drop the others, and go on saving',
        'Stop: nothing is saved', 'Check All', 'Clear All', 'Keep',
        'Mark the ticked entries to be kept',
        'Keep These'),
    (20, 'Copy the Values of', 'Feedbanks', 'Mixes', 'Ingredient Mixes', 'OK', 'Cancel',
        'Close: the copies made stay',
        'Close without copying any further', 'Check All', 'Clear All', 'Copy',
        'Copy the edited feed''s values into the same-named feed of each ticked entry now',
        'Holding this Feed');

-- The offer to save a changed feedbank or mix to its file before it is removed (Yes, No or Cancel),
-- then what is said after the entry's name when Cancel, or a save that did not go through, kept it.
INSERT INTO tblMessages (FrmIndx, Msg, Title) VALUES
    (18, 'This entry has changes that are in no file yet. Save it to a file before it is removed? (No removes it without saving; Cancel keeps it.)',
        'Remove'),
    (18, 'is not removed: its changes are in no file yet, so it stays loaded. Tick it again to remove it.',
        'Remove');
