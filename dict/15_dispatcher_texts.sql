-- The dispatcher's own messages (FrmIndx 202), entries 0 on in ID order: a command, a window's close
-- or the exit asked for while a file is being read (its feeds waiting on the feed-update window).
INSERT INTO tblMessages (FrmIndx, Msg, Title) VALUES
    (202, 'A file is being opened and its feeds are waiting to be updated. Finish or cancel the update of the feeds first, then try again.',
        'File Being Opened');
