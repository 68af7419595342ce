// Fuzzes the feed-row reader of every layout with the fat-model update: a document of a version
// line, an empty line, the record type, the feed count and the rows. Any document must read, fail
// or be cancelled, never crash; rows that were read must write and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "documents/doc_stream.h"
#include "documents/doc_values.h"
#include "documents/feed_rows.h"
#include "documents/feed_update_window.h"
#include "fuzz_support.h"
#include "platform/run_time_error.h"
#include "records/globals.h"

namespace {

// Accepts or cancels by the size of the record, and puts a value of its own into the feeds.
class FuzzWindow : public FeedUpdateWindow {
public:
    bool CanUpdate() const override { return true; }
    FeedUpdateAnswer UpdateFeeds(const FeedUpdateRequest& request) override {
        if (request.Record.NumberFeeds % 3 == 2) return kUpdateCancelled;
        for (int i = 1; i <= request.Record.NumberFeeds; ++i) request.Record.Values(i).TFAdm = 1.5f;
        return kFeedsUpdated;
    }
};

void Prepare() {
    fuzzing::Prepare();
    static FuzzWindow window;
    SetfrmUpdFeeds(&window);
    // An ingredient mix that rows named so stand for.
    FeedBank mix;
    mix.FBType = "IM";
    mix.Name = "Feed number 2";
    mix.ResizeFeeds(2);
    for (int e = 1; e <= 2; ++e) {
        mix.Feeds(e).rowID = e;
        mix.Feeds(e).Percent = 0.5f;
        mix.Values(e).DryMatter = 40.0f * e;
    }
    g::IngMixBanks.Add(mix);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool prepared = (Prepare(), true);
    (void)prepared;
    const fuzzing::InputDocument input(data, size);
    FeedBank record;
    std::string version;
    try {
        version = ReadDocVersionLine();
        for (int k = 0; k < 3; ++k) {
            if (g::DocStream.AtEndOfStream()) return 0;
            ReadDocLine();
            if (k == 1) record.FBType = g::DocLine;
        }
        record.ResizeFeeds(ReadDocCount(g::DocLine));
    } catch (const RunTimeError&) {
        return 0;
    }
    try {
        if (ReadFeedRows(record, 1, version) != kRowsRead) return 0;
    } catch (const RunTimeError&) {
        return 0;  // a failure the document readers report
    }

    // Rows that were read must write and read back in the present layout.
    static const fuzzing::ScratchFile scratch("rows.txt");
    const std::string& path = scratch.Path();
    g::DocStream.OpenForWriting(path);
    WriteFeedRows(record);
    g::DocStream.Close();
    g::DocStream.OpenForReading(path);
    FeedBank again;
    again.FBType = record.FBType;
    again.ResizeFeeds(record.NumberFeeds);
    if (ReadFeedRows(again, 1, g::ProgramVersion) != kRowsRead) std::abort();
    g::DocStream.Close();
    return 0;
}
