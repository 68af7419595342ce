#include "documents/document_messages.h"

#include "documents/doc_values.h"
#include "model/records/globals.h"
#include "platform/ui_services.h"
#include "store/databases.h"

namespace g {
ZeroBased<std::string, 10> FileMessages;
ZeroBased<std::string, 10> FileTitles;
}  // namespace g

void LoadFileMessages() {
    // Our own query must not disturb the caller's: the recordset open before comes back at the end.
    struct RestoreDictionaryRecordset {
        store::RecordsetRef previous = g::rsDict;
        ~RestoreDictionaryRecordset() { g::rsDict = previous; }
    } restore;
    g::rsDict.Reset();  // a failed open must not leave the caller's rows to be read as messages
    g::SqlText = "Select * from tblMessages where FrmIndx =  300 order by ID";
    OpenSharedRecordset("dict", g::SqlText);
    for (int i = 0; !g::rsDict->Eof() && i <= g::FileMessages.UBound(); ++i) {
        g::FileMessages(i) = g::rsDict->Fields("Msg").AsText();
        g::FileTitles(i) = g::rsDict->Fields("Title").AsText();
        g::rsDict->MoveNext();
    }
}

void EnsureFileMessages() {
    if (g::FileMessages(0).empty()) LoadFileMessages();
}

std::string SessionReadFailureText(const RunTimeError& error) {
    return error.Text() + "\r\nThis session cannot be read.  Please select another session to continue.";
}

void ShowSessionReadFailure(const RunTimeError& error) {
    ui::UI().MsgBox(SessionReadFailureText(error), ui::MsgOKOnly, "");
}

bool ConfirmDocumentVersion(const std::string& version) {
    if (!VersionIsNewer(version, g::ProgramVersion)) return true;
    const std::string prompt = "This file was written by version " + version +
                               " of the program, which is newer than this one (" + g::ProgramVersion +
                               ").\r\nValues that this version does not know will be left out.\r\n"
                               "Click OK to open it all the same or click Cancel.";
    return ui::UI().MsgBox(prompt, ui::MsgOKCancel | ui::MsgExclamation, "Newer File") == ui::AnswerOK;
}
