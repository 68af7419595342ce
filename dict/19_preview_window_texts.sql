-- The print preview window's caption (FrmIndx 22).
INSERT INTO tblForms (FrmIndx, Caption) VALUES
    (22, 'Print Preview');
