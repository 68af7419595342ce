/*
 * Takes documents from the user's files and back. On opening, ShowOpenDocumentDialog derives a
 * name from the chosen path and passes it through ValidateDocumentName, which may refuse it. On
 * writing, WriteDocumentSafely sends the lines through the shared g::DocStream into a partial
 * file, closes it, asks ConfirmOverwriteReadOnly and only then commits. Both turn a RunTimeError
 * into a message box and a result, while WriteFileSafely lets it through to its caller.
 */
#include "documents/document_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "documents/doc_stream.h"
#include "documents/document_events.h"
#include "documents/document_windows.h"
#include "model/names.h"
#include "platform/run_time_error.h"
#include "platform/safe_file.h"
#include "platform/text.h"
#include "platform/ui_services.h"
#include "records/globals.h"
#include "records/keys.h"

namespace {

std::string Upper(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return text;
}

}  // namespace

std::string FileNotWrittenText(const RunTimeError& error, const char* notWritten) {
    if (error.Number == errDiskFull) return notWritten;
    const std::string text = notWritten;
    // With kFileNotWritten this keeps "The file could not be written to your chosen drive." and
    // puts the description where the disk line stood. A text without a line break is kept whole,
    // since find then gives npos.
    return text.substr(0, text.find("\r\n")) + "\r\n" + error.Description;
}

void ShowFileNotWritten(const RunTimeError& error, const char* notWritten) {
    ui::UI().MsgBox(FileNotWrittenText(error, notWritten), ui::MsgCritical, "");
}

int16_t ConfirmOverwriteReadOnly(const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) {
        if (errno == ENOENT) return 1;
    } else if (S_ISREG(st.st_mode)) {
        // Both tests are needed: root passes access() even when the owner's write bit is off, and
        // a file of another user can have that bit on and still refuse this one.
        const bool readOnly = (st.st_mode & S_IWUSR) == 0 || ::access(target.c_str(), W_OK) != 0;
        if (!readOnly) return 1;
        const std::string prompt =
            "The session file you want to overwrite is marked \"Read Only.\"\r\nClick OK to allow writing to "
            "it.";
        if (ui::UI().MsgBox(prompt, ui::MsgOKCancel, "File Is Protected") != ui::AnswerOK) return 2;
        // The mask drops the file type bits that st_mode also carries and keeps the permissions,
        // so 0444 becomes 0644. When chmod fails, as on a file of another owner, control falls to
        // the message below.
        if (::chmod(target.c_str(), (st.st_mode & 07777) | S_IWUSR) == 0) return 1;
    }
    // A folder of that name, a failed look or a permission that cannot be given.
    ui::UI().MsgBox(kSessionFileNotWritten, ui::MsgCritical, "");
    return 2;
}

void WriteFileSafely(const std::string& target, const std::function<void(const std::string& path)>& write) {
    SafeFileTarget file(target);
    write(file.Path());
    file.Commit();
}

int16_t WriteDocumentSafely(const std::string& target, const std::function<void()>& writeLines,
                            const char* notWritten) {
    try {
        SafeFileTarget file(target);
        g::DocStream.OpenForWriting(file.Path());
        writeLines();
        // Closed before the question and the commit, so that an error in closing reaches the catch
        // while the old file still stands.
        g::DocStream.Close();
        if (ConfirmOverwriteReadOnly(target) == 2) return 2;
        file.Commit();
        return 6;
    } catch (const RunTimeError& error) {
        try {
            // The stream is shared, so it is closed here for the next document. A second error
            // must not escape, or the caller would get an exception in place of the message and
            // the 2.
            g::DocStream.Close();
        } catch (const RunTimeError&) {
            // the write failed already; its own error is the one that counts
        }
        ShowFileNotWritten(error, notWritten);
        return 2;
    }
}

std::string DocumentNameOfPath(const std::string& path) {
    const std::string name = NameOfPath(path);
    // More than four characters are required so that a file named just ".ssn" does not end up with
    // an empty name. One ending at most is removed: "Herd.fdb.mix" gives "Herd.fdb".
    if (name.size() > 4) {
        const std::string ending = Upper(name.substr(name.size() - 4));
        if (ending == ".SSN" || ending == ".FDB" || ending == ".MIX") return name.substr(0, name.size() - 4);
    }
    return name;
}

ChosenDocument ShowOpenDocumentDialog(const std::string& docType) {
    ChosenDocument chosen;
    try {
        ui::FileDialogRequest request;
        if (docType == "ssn") {
            request.Title = "Open the session";
            request.Filter = "Session Files (*.SSN)|*.ssn";
        } else if (docType == "fdb") {
            request.Title = "Open the feedbank";
            request.Filter = "Feedbank Files (*.FDB)|*.fdb";
        } else if (docType == "mix") {
            request.Title = "Open the mix";
            request.Filter = "Mix Files (*.MIX)|*.mix";
        }
        request.DefaultExt = docType;
        request.InitDir = DocWindows().LastFolderUsed(docType);
        const ui::FileDialogResult result = ui::UI().ShowOpen(request);
        if (result.Cancelled) return chosen;
        // Remembered before the name is checked, so the next dialog starts in this folder even
        // when the name is refused.
        DocWindows().SetLastFolderUsed(docType, FolderOfPath(result.FileName));
        std::string name = DocumentNameOfPath(result.FileName);
        chosen.Name = ValidateDocumentName(docType, name);
        // A refused name leaves the path empty too, so name and path are either both filled or
        // both empty.
        if (!chosen.Name.empty()) chosen.Path = result.FileName;
    } catch (const RunTimeError& error) {
        ui::UI().MsgBox(error.Text(), ui::MsgOKOnly, "Open Existing File");
        chosen = {};
    }
    return chosen;
}

bool RefuseUnfitDocumentName(const std::string& name) {
    switch (CheckName(name)) {
        case NameFault::None: return false;
        case NameFault::Blank:
            ui::UI().MsgBox("A name cannot be blank. Choose a name with letters or digits in it.",
                            ui::MsgOKOnly | ui::MsgExclamation, "Invalid Name");
            return true;
        case NameFault::Unstorable: break;
    }
    ui::UI().MsgBox(
        "This name holds a character a saved file cannot keep: a tab, a line break or another control "
        "character, or a sign outside the files' character set, such as an emoji or a direction mark. Choose "
        "a name on one line, of letters, digits and common signs.",
        ui::MsgOKOnly | ui::MsgExclamation, "Invalid Name");
    return true;
}

std::string ValidateDocumentName(const std::string& docType, std::string& name) {
    // The check runs on the untrimmed name, before TrimName could take a tab or line break off its
    // ends. Other document types skip it and are only trimmed.
    if ((docType == "ssn" || docType == "fdb" || docType == "mix") && RefuseUnfitDocumentName(name)) {
        name = TrimName(name);
        return "";
    }
    name = TrimName(name);
    if (docType == "ssn") {
        TellSessionNamed();
        return name;
    }
    if (docType != "fdb" && docType != "mix") return name;
    // The user's own feedbanks or mixes, as the save menus list them.
    const std::string fbType = docType == "fdb" ? fbtype::kFeedbank : fbtype::kMix;
    for (int i = 1; i <= g::Feedbanks.UBound(); ++i) {
        const FeedBank& entry = g::Feedbanks(i);
        // Only entries with Custom set to kYes and of the same type count: a feedbank may share
        // its name with a mix, while "HERD" is refused when the user already has a feedbank
        // "Herd".
        if (entry.Custom == kYes && entry.FBType == fbType && EqualNoCase(entry.Name, name)) {
            ui::UI().MsgBox(docType == "fdb" ? "This FeedBank name is already in use."
                                             : "This Mix name is already in use.",
                            ui::MsgOKOnly, "");
            return "";
        }
    }
    return name;
}

int16_t IsIngredientMixNameFree(int32_t ownerID, const std::string& name) {
    const std::string wanted = Upper(TrimBlanks(name));
    // Names need to be unique only within one owner, so the same name under another ParentID still
    // answers 1.
    for (const FeedBank& mix : g::IngMixBanks)
        if (mix.ParentID == ownerID && Upper(TrimBlanks(mix.Name)) == wanted) return 2;
    return 1;
}
