// Fuzzes the whole session file reader over a working database: any document must read, fail with
// its message or be cancelled, never crash. A read that does not finish leaves the session and the
// feed lists as they were; a session that was read must save and read back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "documents/doc_stream.h"
#include "documents/document_files.h"
#include "documents/feed_update_window.h"
#include "documents/session_file.h"
#include "fuzz_support.h"
#include "model/records/globals.h"
#include "platform/file_system.h"
#include "platform/run_time_error.h"
#include "store/databases.h"
#include "store/feed_library_records.h"
#include "store/session_lifecycle.h"

namespace {

// Takes the feeds as they are.
class AcceptingWindow : public FeedUpdateWindow {
public:
    bool CanUpdate() const override { return true; }
    FeedUpdateAnswer UpdateFeeds(const FeedUpdateRequest&) override { return kFeedsUpdated; }
};

// A working database of this process's own, in memory where the system offers it.
std::string Prepare() {
    fuzzing::Prepare();
    static AcceptingWindow window;
    SetfrmUpdFeeds(&window);
    const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm/" : "/tmp/";
    const std::string data = base + std::string("kestrova-fuzz-") + std::to_string(::getpid()) + "-data/";
    MakeFolder(data);
    g::AppFolder = KESTROVA_PROGRAM_FOLDER;
    g::DataFolder = data;
    OpenDatabases(KESTROVA_PROGRAM_FOLDER, data);
    std::atexit([] {
        CloseDatabases();
        std::error_code ignored;
        std::filesystem::remove_all(g::DataFolder, ignored);
    });
    return data;
}

// A new session, as the program starts one before a read.
void StartSession() {
    NewSession();
    g::CurrentSession.Name = "Fuzz";
}

// The session and what it brought into the lists go, with their rows.
void CloseSession(int feedbanks, int mixes) {
    DeleteSessionRecords();
    for (int i = g::Feedbanks.UBound(); i > feedbanks; --i)
        if (g::Feedbanks(i).ID != 0) DeleteFeedBankRecords(g::Feedbanks(i).ID);
    for (int i = g::IngMixBanks.UBound(); i > mixes; --i)
        if (g::IngMixBanks(i).ID != 0) DeleteFeedBankRecords(g::IngMixBanks(i).ID);
    g::Feedbanks.ReDimPreserve(feedbanks);
    g::IngMixBanks.ReDimPreserve(mixes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = Prepare();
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
