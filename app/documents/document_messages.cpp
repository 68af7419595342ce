/*
 * Supplies the document readers with their dictionary texts and two boxes. The texts and titles
 * lie in two global arrays that share an index, and are filled by LoadFileMessages, which
 * EnsureFileMessages calls on first need.
 */
#include "documents/document_messages.h"

#include "documents/doc_values.h"
#include "platform/ui_services.h"
#include "records/globals.h"
#include "store/dictionary_texts.h"

namespace g {
ZeroBased<std::string, 10> FileMessages;
ZeroBased<std::string, 10> FileTitles;
}  // namespace g

void LoadFileMessages() {
    const TextList<MessageText> messages = DictionaryMessages({300});
    // UBound is the last index, hence the <=. When the dictionary gives fewer rows, the entries
    // after them keep what they held.
    for (int i = 0; i <= messages.UBound() && i <= g::FileMessages.UBound(); ++i) {
        g::FileMessages(i) = messages(i).Msg;
        g::FileTitles(i) = messages(i).Title;
    }
}

void EnsureFileMessages() {
    // Entry 0 serves as the mark of a finished load, which spares later calls the dictionary.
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
