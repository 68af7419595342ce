// A print job through the preview from the first word to the last: every report of a calculated
// lactating-cow ration, the ration, three feed screens and the three optimiser tables, laid out on
// pages with their headings (the preview's document, as a print or a preview has it at its end).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_folder.h"
#include "calc_fixtures.h"
#include "model/model_runs.h"
#include "printing/preview_form.h"
#include "records/globals.h"
#include "reset_globals.h"
#include "shell/shell_document_windows.h"
#include "store/databases.h"
#include "store/dictionary.h"
#include "tables/feed_table_print.h"
#include "window_makers.h"

namespace {

// Times a preview turning a full list of command words into a paged document. Session fills the
// global records once, calculates the ration and builds the words; each timed pass then feeds them
// in order to a new PreviewForm and reads the page count. The report definitions must be loaded
// before the words are built, since their number decides how many words there are.
const char* const kFeedNames[] = {"Corn Silage",      "Alfalfa Haylage",  "Ground Corn",
                                  "Soybean Meal 48%", "Whole Cottonseed", "Dairy Mineral Premix"};

class Session : public BenchFolder {
public:
    Session() {
        LoadUnitLabels();
        LoadReportDefs();
        LoadFBDataTypes();
        InstallFeedTablePrinting();
        InstallSectionBuilders();
        g::Animal = fixtures::LactatingCow();
        g::Management = fixtures::HousedManagement();
        g::Environment = fixtures::MildEnvironment();
        g::UserParameters = fixtures::TypicalParameters();
        g::CurrentSession.Metric = kYes;
        g::CurrentSession.AsFed = kYes;
        g::CurrentSession.MJoule = kYes;
        g::CurrentSession.Name = "spring.vkt";
        const std::vector<FeedValues> feeds = fixtures::LactatingRation();
        FeedBank& ration = g::RationBank;
        ration.FBType = "RA";
        ration.Name = "Spring ration";
        ration.ResizeFeeds(static_cast<int>(feeds.size()));
        for (int i = 1; i <= ration.NumberFeeds; ++i) {
            const size_t k = static_cast<size_t>(i - 1);
            // Feeds past the six named ones get a numbered name: the seventh has k = 6 and becomes
            // Feed 7.
            ration.Feeds(i).Name = k < std::size(kFeedNames) ? kFeedNames[k] : "Feed " + std::to_string(i);
            ration.Values(i) = feeds[k];
        }
        DoCalc(g::RationBank);
        g::Feedbanks.Add(g::RationBank);
        g::Prefs.SetFitToPage(1);
        g::Prefs.SetIncludeHeader(6);
        g::Prefs.SetHeader("Prepared for Hill Farm");
        g::Prefs.SetIncludeFooter(6);
        g::Prefs.SetFooter("Page footer");

        // The whole list comes to 15 words plus two for each report definition, so 10 definitions
        // would give 35.
        words = {"StaRat", "Rat\tRation spring.vkt"};
        // The definitions count from 1 with the upper bound included; each adds a pair of words,
        // such as NewRpt1 followed by Rpt1, a tab and 0.
        for (int r = 1; r <= g::ReportDefs.UBound(); ++r) {
            words.push_back("NewRpt" + std::to_string(r));
            words.push_back("Rpt" + std::to_string(r) + "\t0");
        }
        for (const char* screen : {"carb", "protein", "minvit"}) {
            words.push_back("NewFed");
            words.push_back(std::string("Fed") + screen + "\t2");
        }
        for (const char* table : {"nutrients", "minvit", "ingredients"}) {
            words.push_back("NewOpt");
            words.push_back(std::string("Opt\tOptimizer - ") + table + "\t" + table);
        }
        words.push_back("End");
    }
    std::vector<std::string> words;
};

void BM_PrintJob(benchmark::State& state) {
    Session session;
    int pages = 0;
    for (auto _ : state) {
        // A new preview for each pass keeps the pages of one job out of the next; creating,
        // loading and destroying it is part of the measured time.
        PreviewForm preview;
        preview.Load();
        preview.SetPassViewKey("print");
        preview.SetPassOptionCopies(1);
        for (const std::string& word : session.words) preview.SetPassOptionCommand(word);
        pages = preview.Job().Document.PageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
    state.counters["words"] = static_cast<double>(session.words.size());
    // A question to the user would mean the job did something other than lay out pages, so the run
    // is reported as an error.
    if (session.quiet.Asked != 0) state.SkipWithError("the job asked the user something");
}
BENCHMARK(BM_PrintJob)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
