// What every document and export goes through on its way to and from the user's files: the open
// dialog for sessions, feedbanks and mixes, document names and the checks that a new name is
// free, the question before a read-only file is replaced, and safe writing (the document written
// whole beside its target, then moved over it in one step, so a failed or interrupted write
// leaves the old file whole).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/run_time_error.h"

// "The file could not be written to your chosen drive.", CR LF, "The disk may be full or
// write-protected.": the message of a document or export that was not written.
inline constexpr const char* kFileNotWritten =
    "The file could not be written to your chosen drive.\r\nThe disk may be full or write-protected.";
// The message of a write that failed with the error: notWritten whole for a full disk; for any
// other failure its first line and the error's own description, so the box says what went wrong.
// The same for a session file:
inline constexpr const char* kSessionFileNotWritten =
    "The session file could not be written to your chosen drive.\r\nThe disk may be full or "
    "write-protected.";
std::string FileNotWrittenText(const RunTimeError& error, const char* notWritten = kFileNotWritten);
void ShowFileNotWritten(const RunTimeError& error, const char* notWritten = kFileNotWritten);

// 1 go on, 2 stop. A target that exists without write permission asks, titled "File Is Protected",
// whether to allow writing to it: OK gives the owner write permission and goes on, Cancel stops.
// A missing or writable target goes on without a question. A failure on the way shows "The
// session file could not be written to your chosen drive." and the disk line, and stops.
int16_t ConfirmOverwriteReadOnly(const std::string& target);

// Writes a file safely: `write` writes the whole file at the path it is given (a partial file
// beside the target), which then replaces the target. A failure throws RunTimeError, the target
// as it was and the partial file removed.
void WriteFileSafely(const std::string& target, const std::function<void(const std::string& path)>& write);

// A document through the document stream: `writeLines` writes its lines (WriteDocLine) into a
// partial file beside the target; after the read-only question the partial file replaces the
// target. 6 written; 2 not written: the user kept a read-only target protected, or the writing
// failed (FileNotWrittenText of notWritten shown). Either way a target that was not written is as
// it was.
int16_t WriteDocumentSafely(const std::string& target, const std::function<void()>& writeLines,
                            const char* notWritten = kFileNotWritten);

// The document name of a file: its name without the folder and without a document ending (".ssn",
// ".fdb", ".mix", any case); a name without one stays whole.
std::string DocumentNameOfPath(const std::string& path);

// The file chosen in the open dialog.
struct ChosenDocument {
    std::string Name;  // the document name after ValidateDocumentName; "" when nothing was chosen
    std::string Path;  // the full path
};

// ShowOpenDocumentDialog: the open dialog for a document type ("ssn", "fdb", "mix"), starting in
// the type's last folder, which then becomes the chosen file's folder; the name is checked with
// ValidateDocumentName. Cancel gives "" without a message; an error shows "number - description"
// titled "Open Existing File" and gives "".
ChosenDocument ShowOpenDocumentDialog(const std::string& docType);

// Whether a document name cannot be taken (CheckName): a character a saved file cannot keep (a
// tab, a line break, an emoji, a direction mark, bytes that are not UTF-8: a file's name may hold
// any of them), or nothing but white space; when so, says which in a box titled "Invalid Name".
bool RefuseUnfitDocumentName(const std::string& name);

// The name trimmed of white space (TrimName; the caller's too), or "" when refused: a name that
// cannot be taken (RefuseUnfitDocumentName), a feedbank ("fdb") or mix ("mix") name
// that one of the user's own entries of that type in Feedbanks already bears (those the save menus
// list), compared without regard to case, is refused with "This FeedBank name is already in use."
// or "This Mix name is already in use.". A session name ("ssn") is told as SessionNamed, which
// enables saving the session.
std::string ValidateDocumentName(const std::string& docType, std::string& name);

// 1 when no ingredient mix of the owner bears the name (blanks around it and case ignored), 2
// when one does.
int16_t IsIngredientMixNameFree(int32_t ownerID, const std::string& name);
