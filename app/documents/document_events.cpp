/*
 * Keeps one list of listeners for the whole program and calls them synchronously: a Tell function
 * fills an event, and control returns to the document code once the last listener has run.
 */
#include "documents/document_events.h"

#include <utility>
#include <vector>

namespace {
std::vector<DocumentListener> listeners;
}  // namespace

void ListenToDocuments(DocumentListener listener) {
    listeners.push_back(std::move(listener));
}

void StopListeningToDocuments() {
    listeners.clear();
}

namespace {

// A listener added during an event is first called for a later one. An exception from a listener
// leaves the rest untold and reaches the caller.
void Tell(const DocumentEvent& event) {
    // A listener may add another while it runs: walk a copy.
    const std::vector<DocumentListener> now = listeners;
    for (const DocumentListener& listener : now) listener(event);
}

DocumentEvent Event(DocumentEvent::Kind what) {
    DocumentEvent event;
    event.What = what;
    return event;
}

}  // namespace

void TellSessionNamed() {
    Tell(Event(DocumentEvent::SessionNamed));
}

void TellSessionSaved() {
    Tell(Event(DocumentEvent::SessionSaved));
}

void TellRecordSavedAs(const std::string& fbType, int16_t index, const std::string& oldName,
                       const std::string& newName) {
    DocumentEvent event = Event(DocumentEvent::RecordSavedAs);
    event.FBType = fbType;
    event.Index = index;
    event.OldName = oldName;
    event.NewName = newName;
    Tell(event);
}
