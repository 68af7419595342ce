/*
 * Turns a choice of document into a name, a date and, for an existing file, an open stream. Both
 * entry points open files through one helper and set the session's name, folder and file only
 * after it returns, so a failed open leaves those three alone. Feedbanks and mixes change none of
 * them. The contents are not read here.
 */
#include "documents/open_documents.h"

#include "documents/doc_stream.h"
#include "documents/document_files.h"
#include "documents/document_windows.h"
#include "documents/session_file.h"
#include "platform/date_time.h"
#include "platform/file_system.h"
#include "platform/run_time_error.h"
#include "platform/safe_file.h"
#include "platform/ui_services.h"
#include "records/globals.h"

namespace {

// The file as the document stream, and its date. Opening never creates it, and takes only a
// regular file.
void OpenDocumentFile(const std::string& path, double& fileDate) {
    g::DocStream.OpenForReading(path);
    // Reached only when the open succeeded; a throw above leaves the caller's fileDate unchanged.
    fileDate = g::FileSystem.FileDateTime(path);
}

// The program folder without its trailing separator.
std::string ProgramFolderName() {
    // The size check keeps a bare "/" whole, while "/opt/app//" becomes "/opt/app".
    std::string folder = g::AppFolder;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace

std::string OpenOrNewDocument(const std::string& docType, int16_t mode, double& fileDate,
                              int16_t pathWanted) {
    fileDate = Now();
    if (docType != "ssn" && docType != "fdb" && docType != "mix") return "";
    if (mode == 6) {
        std::string name;
        if (docType == "ssn") {
            name = "New Session";
        } else {
            const bool feedbank = docType == "fdb";
            name =
                ui::UI().InputBox(feedbank ? "Enter a unique feedbank name" : "Enter a unique mix name",
                                  feedbank ? "New FeedBank" : "New Mix", feedbank ? "NewFeedBank" : "NewMix");
            if (name.empty()) return "";
        }
        const std::string checked = ValidateDocumentName(docType, name);
        if (docType == "ssn" && !checked.empty()) {
            g::CurrentSession.Name = checked;
            g::CurrentSession.SessionFolder = ProgramFolderName();
            // With no file path, SaveSessionToItsFile goes to the save dialog instead of
            // overwriting the file of the session opened before.
            g::SessionFile.clear();
        }
        return checked;
    }

    const ChosenDocument chosen = ShowOpenDocumentDialog(docType);
    if (chosen.Name.empty()) return "";
    OpenDocumentFile(chosen.Path, fileDate);
    if (docType == "ssn") {
        g::CurrentSession.Name = chosen.Name;
        g::CurrentSession.SessionFolder = FolderOfPath(chosen.Path);
        g::SessionFile = chosen.Path;
    }
    return pathWanted == 6 ? chosen.Path : chosen.Name;
}

std::string OpenRecentSession(const std::string& path, double& fileDate) {
    const std::string folder = FolderOfPath(path);
    // Stands before the open, which may throw, so the folder is remembered even then.
    DocWindows().SetLastFolderUsed("ssn", folder);
    OpenDocumentFile(path, fileDate);
    std::string name = DocumentNameOfPath(path);
    const std::string checked = ValidateDocumentName("ssn", name);
    g::CurrentSession.Name = checked;
    g::CurrentSession.SessionFolder = folder;
    // A refused name leaves the path empty, so a later save asks for a file; the folder is set and
    // the stream opened all the same.
    g::SessionFile = checked.empty() ? "" : path;
    return checked;
}
