// Whether a document is being read. A session, feedbank or mix file of an old version waits, in the
// middle of its read, on the feed-update window with the rest of the program live; meanwhile no
// command, window close or exit may close or change the session the read is filling.
#pragma once

#include <cstdint>

namespace g {
// The reads under way (a read may nest one, a session's mixes); 0 when none.
extern int16_t DocumentsBeingRead;
}  // namespace g

inline bool DocumentReadInProgress() {
    return g::DocumentsBeingRead > 0;
}

// Marks a read for its length, on every exit path.
class DocumentReading {
public:
    DocumentReading() { ++g::DocumentsBeingRead; }
    ~DocumentReading() { --g::DocumentsBeingRead; }
    DocumentReading(const DocumentReading&) = delete;
    DocumentReading& operator=(const DocumentReading&) = delete;
};
