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

void TellDocumentEvent(const DocumentEvent& event) {
    // A listener may add another while it runs: walk a copy.
    const std::vector<DocumentListener> now = listeners;
    for (const DocumentListener& listener : now) listener(event);
}
