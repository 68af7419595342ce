// Fuzzes the whole session file reader over a working database: any document must read, fail with
// its message or be cancelled, never crash. A read that does not finish leaves the session and the
// feed lists as they were; a session that was read must save and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "documents/doc_stream.h"
#include "documents/document_files.h"
#include "documents/feed_update_window.h"
#include "documents/session_file.h"
#include "fuzz_database.h"
#include "model/records/globals.h"
#include "store/session_lifecycle.h"

namespace {

// Takes the feeds as they are.
class AcceptingWindow : public FeedUpdateWindow {
public:
    bool CanUpdate() const override { return true; }
    FeedUpdateAnswer UpdateFeeds(const FeedUpdateRequest&) override { return kFeedsUpdated; }
};

// A new session, as the program starts one before a read.
void StartSession() {
    NewSession();
    g::CurrentSession.Name = "Fuzz";
}

// The session goes as the program closes it, and what it brought into the lists with it.
void CloseSession(int feedbanks, int mixes) {
    DeleteSessionRecords();
    g::Feedbanks.ReDimPreserve(feedbanks);
    g::IngMixBanks.ReDimPreserve(mixes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string& folder = fuzzing::WorkingDatabaseFolder();
    static AcceptingWindow window;
    SetfrmUpdFeeds(&window);
    const fuzzing::InputRows rows;
    StartSession();
    const int feedbanks = g::Feedbanks.UBound();
    const int mixes = g::IngMixBanks.UBound();
    const SessionInfo before = g::CurrentSession;

    g::DocStream.OpenBytes(std::string(reinterpret_cast<const char*>(data), size));
    if (ReadSessionFile(0) != 1) {
        if (g::Feedbanks.UBound() != feedbanks || g::IngMixBanks.UBound() != mixes ||
            !(g::CurrentSession == before))
            std::abort();
        return 0;
    }

    // What was read is a session: it must make a file that reads.
    const std::string path = folder + "written.ssn";
    WriteFileSafely(path, [](const std::string& partial) {
        g::DocStream.OpenForWriting(partial);
        WriteSessionDocument();
        g::DocStream.Close();
    });
    CloseSession(feedbanks, mixes);
    StartSession();
    g::DocStream.OpenForReading(path);
    if (ReadSessionFile(0) != 1) std::abort();
    CloseSession(feedbanks, mixes);
    return 0;
}
