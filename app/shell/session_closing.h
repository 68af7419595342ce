// Closing a session: the right-hand window closed first (its own question may refuse), the save
// question for the session and the check-lists of the mixes to keep with it, every child window
// unloaded, the menus back to the no-session state, the session's ingredient mixes, mixes and
// feedbanks dropped (each changed one asked about), and its rows deleted from the working database.
// Also the small steps other windows use before they close: committing an open cell edit, and
// giving a pane's grid the focus.
//
// None of them handles errors: they reach the caller's box.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "records/records.h"
#include "shell/child_window.h"

// SettleSession first (Cancelled: the session stays open), then the results view goes,
// UnloadChildForms, the no-session menus, then the session's ingredient mixes; for a session with a
// name also its mixes and feedbanks (a changed one asked with AskSaveSessionRecord: Yes saves it,
// and it goes only when the save went through; No drops it; Cancel, or a save that did not go
// through, keeps it loaded outside the session, ParentID 0) and its rows. Answers Cancelled when
// cancelled, else the answer of the session question (Saved or NotSaved).
SaveAnswer CloseSession();

// The first steps of closing a session, which the exit takes too, so that every window that holds
// edits asks before the session's question and the save writes what the user kept: the feedbank and
// mix window is asked whether it may close (a mix whose shares do not add up stops here, before any
// question or pane goes); a right-hand window other than the results view asks its own question and
// goes; then AskSaveSession. Cancelled when any of them refused; a session question cancelled after
// the right-hand window went brings the results view back, so the session still counts as open.
SaveAnswer SettleSession();

// A session is open while the right pane holds one of its windows (not empty, not the welcome
// picture).
bool SessionIsOpen();

// The question about a changed mix (message 33) or feedbank (34) of the session, with its name:
// Yes runs `save`. Saved when the save went through, NotSaved for No, Cancelled for Cancel or a
// save that did not go through.
SaveAnswer AskSaveSessionRecord(const FeedBank& bank, const std::function<SaveAnswer()>& save);

// For a session that stays open after its right-hand window went on the way to a question that was
// then cancelled, or after a command left the right pane without a window: a right pane that holds
// no window (empty, or the key of one that went) takes the results view again on its first tab, so
// that the session still counts as open and the next session command and the exit still ask about
// it.
void ShowResultsAgain();

// What a save of the session updates besides its file, whichever command saved it (File > Save, the
// close's or the exit's question): the ration's date, the session's rows in the working database,
// the recent sessions, and the session counted as saved and no longer new.
void SessionSaved();

// Saved when there is nothing to save or the session was saved (and SessionSaved has run); NotSaved
// when the user answered No; Cancelled when the user cancelled the question, a check-list of the
// mixes to keep, or the save dialog, or the save failed. Message 25, then 26 for a ration without
// feeds; the check-list of mixes ("MX") while one is listed in the save menus, then of the ration's
// ingredient mixes ("IM") while one exists; then Save As of the session.
SaveAnswer AskSaveSession();

// Unloads the window of the right pane ("animal", "feed", "misc", "tab", "dialog"; any other key
// nothing) with its own unload check. Stay when it refused, else Close (and the view and action
// menus unchecked when a window went).
UnloadAnswer CloseRightChild();

// Whether the feedbank and mix window of the left pane would close, asked before any pane changes
// so that its refusal leaves every pane as it was (true when it is not loaded).
bool CopyFeedMayClose();

// Every child window, last loaded first, each with its own unload check.
void UnloadChildForms();

// Every value still being typed into a grid cell, in any window, is validated and stored as its
// Enter would (Grid::TakeOpenEdits). False when a check refused one: its message has shown, its
// editor stays open with the text, and the caller goes no further. Nothing (true) while the splash
// is the active window. An error on the way reaches the caller.
bool EndActiveGridEdit();

// Message n of the command layer (FrmIndx 200), followed by `more`, in a box of the style titled
// with its title; the messages are loaded when they are not yet. Answers the box's answer.
int ShowFormMessage(int n, int style, const std::string& more = "");

// The check-list window saving the records of the type ("MX" the mixes, "IM" the ingredient
// mixes) with the record at fbIndex (0 the session), shown modally: Cancel when the user cancelled
// it, and the save is to stop.
DialogAnswer ShowSaveCheckList(const std::string& fbType, int16_t fbIndex);

// While a document is being read (its feeds waiting on the feed-update window), says in a box that
// what was asked must wait, and answers true; otherwise false. Commands, window closes and the exit
// ask it first.
bool RefuseWhileDocumentRead();
