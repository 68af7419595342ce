// What the document procedures tell the windows after the fact: a session was named or saved, a
// feedbank or mix was saved under a new name. The shell listens and brings its menus and captions up
// to date; the documents never reach into a window to do it. Nobody listening is an ordinary state
// (tests, a program with no windows yet): the event then goes unheard.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct DocumentEvent {
    enum Kind {
        // A session name was taken (a session file chosen or opened): it can be saved from now on.
        SessionNamed,
        // The session was written to its file; CurrentSession's Name and SessionFolder name it.
        SessionSaved,
        // Feedbanks(Index), of FBType "FB" or "MX", was saved as a file of another name and now
        // carries NewName in place of OldName.
        RecordSavedAs,
    };
    Kind What = SessionNamed;
    std::string FBType;
    int16_t Index = 0;
    std::string OldName;
    std::string NewName;
};

using DocumentListener = std::function<void(const DocumentEvent&)>;

// Adds a listener; every event goes to each listener in the order they were added.
void ListenToDocuments(DocumentListener listener);
// Drops every listener (ResetGlobals).
void StopListeningToDocuments();

// Tells the event to every listener.
void TellSessionNamed();
void TellSessionSaved();
void TellRecordSavedAs(const std::string& fbType, int16_t index, const std::string& oldName,
                       const std::string& newName);
