// Cost of opening a session: a session file of a 40-feed lactating-cow ration with two mixes and two
// ingredient mixes read into the records, each section stored in the working database as it comes,
// the ration's lists matched, stored and attached; then the model run on the ration, as the program
// runs it after the read. The new session made before and the closing after are not timed.
// BM_ReadSessionMixes: the same with many mixes of six feeds, where the matching of each mix with
// the library once grew with the mixes stored before it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "documents/doc_stream.h"
#include "documents/document_files.h"
#include "documents/session_file.h"
#include "library_rations.h"
#include "model/model_runs.h"
#include "platform/date_time.h"
#include "platform/safe_file.h"
#include "quiet_ui.h"
#include "records/globals.h"
#include "reset_globals.h"
#include "store/databases.h"
#include "store/feed_library_records.h"
#include "store/session_lifecycle.h"

namespace {

FeedBank List(const std::string& type, const std::string& name, const std::vector<FeedValues>& values,
              int first, int count) {
    FeedBank list;
    list.FBType = type;
    list.Name = name;
    list.ID = 1;
    list.ParentID = type == "RA" ? 0 : 1;
    list.Custom = kYes;
    list.ResizeFeeds(count);
    for (int i = 1; i <= count; ++i) {
        list.Feeds(i).Name = name + " feed " + std::to_string(i);
        list.Feeds(i).RefNumber = "LIB-" + std::to_string(first + i);
        list.Feeds(i).Percent = 1.0f / count;
        list.Values(i) = values[static_cast<std::size_t>(first + i - 1)];
    }
    return list;
}

// The session file, written by the program from records made here: two mixes, or as many as asked.
void WriteSession(const std::string& path, int mixes = 0) {
    const std::vector<FeedValues> ration = fixtures::LibraryRation(40);
    g::RationBank = List("RA", "Herd", ration, 0, 40);
    g::RationBank.Feeds(39).Name = "Premix A";
    g::RationBank.Feeds(40).Name = "Premix B";
    if (mixes == 0) {
        g::Feedbanks.Add(List("MX", "Close-up mix", ration, 10, 6));
        g::Feedbanks.Add(List("MX", "Fresh cow mix", ration, 20, 6));
    }
    for (int m = 1; m <= mixes; ++m) g::Feedbanks.Add(List("MX", "Mix " + std::to_string(m), ration, m % 30, 6));
    g::IngMixBanks.Add(List("IM", "Premix A", ration, 33, 3));
    g::IngMixBanks.Add(List("IM", "Premix B", ration, 36, 2));
    WriteFileSafely(path, [](const std::string& partial) {
        g::DocStream.OpenForWriting(partial);
        WriteSessionDocument();
        g::DocStream.Close();
    });
    g::Feedbanks.Clear();
    g::IngMixBanks.Clear();
    g::RationBank = FeedBank{};
}

// Reads the session file of `mixes` mixes (two when 0) again and again into a new session.
void ReadSessions(benchmark::State& state, int mixes) {
    ResetGlobals();
    static QuietUI quiet;
    ui::SetUI(&quiet);
    char pattern[] = "/tmp/kestrova-bench-XXXXXX";
    const std::string folder = std::string(::mkdtemp(pattern)) + "/";
    g::AppFolder = KESTROVA_PROGRAM_FOLDER;
    g::DataFolder = folder;
    OpenDatabases(KESTROVA_PROGRAM_FOLDER, folder);
    const std::string path = folder + "Herd.ssn";
    NewSession();
    WriteSession(path, mixes);
    const int library = g::Feedbanks.UBound();
    const int expectedMixes = mixes == 0 ? 2 : mixes;

    for (auto _ : state) {
        state.PauseTiming();
        NewSession();
        g::CurrentSession.Name = "Herd";
        g::DocStream.OpenForReading(path);
        state.ResumeTiming();

        if (ReadSessionFile(Now()) != 1 || g::RationBank.NumberFeeds != 40 || g::IngMixBanks.Count() != 2 ||
            g::Feedbanks.UBound() != library + expectedMixes) {
            state.SkipWithError("the session did not read");
            break;
        }
        DoCalc(g::RationBank);

        state.PauseTiming();
        DeleteSessionRecords();
        for (int i = g::Feedbanks.UBound(); i > library; --i) DeleteFeedBankRecords(g::Feedbanks(i).ID);
        for (const FeedBank& mix : g::IngMixBanks) DeleteFeedBankRecords(mix.ID);
        g::Feedbanks.ReDimPreserve(library);
        g::IngMixBanks.Clear();
        state.ResumeTiming();
    }
    if (quiet.Asked != 0) state.SkipWithError("the read asked the user");
    CloseDatabases();
    ResetGlobals();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void BM_ReadSession(benchmark::State& state) {
    ReadSessions(state, 0);
}
BENCHMARK(BM_ReadSession)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30)
    ->Repetitions(7)
    ->ReportAggregatesOnly();

void BM_ReadSessionMixes(benchmark::State& state) {
    ReadSessions(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_ReadSessionMixes)
    ->Arg(100)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
