// Fuzzes the feedbank and mix file reader over a working database: any document must open, fail or
// be cancelled, never crash. One that does not open leaves the feed lists as they were; one that
// opens must save and open again. An input of even length is a feedbank, of odd length a mix.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "documents/doc_stream.h"
#include "documents/document_files.h"
#include "documents/feed_update_window.h"
#include "documents/feedbank_file.h"
#include "fuzz_database.h"
#include "platform/run_time_error.h"
#include "records/globals.h"
#include "store/session_lifecycle.h"

namespace {

// Takes the feeds as they are.
class AcceptingWindow : public FeedUpdateWindow {
public:
    bool CanUpdate() const override { return true; }
    FeedUpdateAnswer UpdateFeeds(const FeedUpdateRequest&) override { return kFeedsUpdated; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string& folder = fuzzing::WorkingDatabaseFolder();
    static const bool library = (NewSession(), true);
    (void)library;
    static AcceptingWindow window;
    SetfrmUpdFeeds(&window);
    const std::string docType = size % 2 == 0 ? "fdb" : "mix";
    const std::string path = folder + (docType == "fdb" ? "Fuzz.fdb" : "Fuzz.mix");

    const fuzzing::InputRows rows;
    const int feedbanks = g::Feedbanks.UBound();
    const int mixes = g::IngMixBanks.UBound();
    const fuzzing::InputDocument input(data, size);
    int16_t result = 0;
    try {
        result = OpenFeedbankOrMixFile(path, docType, 0);
    } catch (const RunTimeError&) {
        // a file without its version line: the caller's error box
    }
    if (result != 1) {
        if (g::Feedbanks.UBound() != feedbanks || g::IngMixBanks.UBound() != mixes) std::abort();
        return 0;
    }
    if (g::Feedbanks.UBound() != feedbanks + 1) std::abort();

    // What was opened must make a file that opens.
    const FeedBank opened = g::Feedbanks(g::Feedbanks.UBound());
    WriteFileSafely(path, [&](const std::string& partial) {
        g::DocStream.OpenForWriting(partial);
        WriteFeedbankDocument(opened);
        g::DocStream.Close();
    });
    g::DocStream.OpenForReading(path);
    result = OpenFeedbankOrMixFile(path, docType, 0);
    if (result != 1 || g::Feedbanks(g::Feedbanks.UBound()).NumberFeeds != opened.NumberFeeds) std::abort();
    g::Feedbanks.ReDimPreserve(feedbanks);
    g::IngMixBanks.ReDimPreserve(mixes);
    return 0;
}
