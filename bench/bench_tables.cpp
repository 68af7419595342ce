// Cost of the results following an edit: an amount typed in the ration window of a 20-feed
// lactating-cow ration, through the model run, the result tables and the "refresh" that rebuilds
// the shown report ("znrpt") in the tables window; and the build of each report tab of that ration.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench_folder.h"
#include "calc_fixtures.h"
#include "inputs/ration_form.h"
#include "library_rations.h"
#include "model/feed_lists.h"
#include "model/model_runs.h"
#include "records/globals.h"
#include "reset_globals.h"
#include "shell/main_form.h"
#include "shell/shell_document_windows.h"
#include "shell/window_registry.h"
#include "store/databases.h"
#include "store/dictionary.h"
#include "store/feed_library_records.h"
#include "store/session_lifecycle.h"
#include "tables/tables_form.h"

namespace {

// A session with the 20-feed ration calculated, the ration window and the results view open.
class Session : public BenchFolder {
public:
    Session() {
        g::Forms.SetMakers({{"ration", [] { return std::make_unique<RationForm>(); }},
                            {"tab", [] { return std::make_unique<TablesForm>(); }}});
        LoadUnitLabels();
        LoadReportDefs();
        NewSession();
        g::CurrentSession.Metric = kYes;
        g::CurrentSession.AsFed = kYes;
        InitSessionRation();
        g::Animal = fixtures::LactatingCow();
        const std::vector<FeedValues> feeds = fixtures::LibraryRation(20);
        g::RationBank.ResizeFeeds(20);
        for (int i = 1; i <= 20; ++i) {
            g::RationBank.Feeds(i).rowID = i;
            g::RationBank.Feeds(i).Name = "Feed " + std::to_string(i);
            g::RationBank.Values(i) = feeds[static_cast<size_t>(i - 1)];
        }
        SaveFeedBank(g::RationBank);
        DoCalc(g::RationBank);
        ration = &g::Forms.Load<RationForm>("ration");
        tables = &g::Forms.Load<TablesForm>(TablesForm::kKey);
        tables->SetPassTabKey("znrpt");
        tables->SetPassViewKey("reports");
        g::Forms.Show(*tables);
    }
    RationForm* ration = nullptr;
    TablesForm* tables = nullptr;
};

void BM_AmountEditToReport(benchmark::State& state) {
    Session session;
    Grid& grid = session.ration->vsgRation[0];
    const int builds = session.tables->ReportBuilds;
    int n = 0;
    for (auto _ : state) {
        // Two amounts in turn, so that every edit changes the ration.
        const std::string typed = (n++ % 2 == 0) ? "12.5" : "11.5";
        grid.Select(3, 2);
        if (!grid.EditCell(3, 2, &typed) || !grid.CommitEdit()) {
            state.SkipWithError("the amount was refused");
            break;
        }
    }
    if (session.tables->ReportBuilds - builds != n)
        state.SkipWithError("the report did not follow every edit");
    if (session.quiet.Asked != 0) state.SkipWithError("a box was shown");
}
BENCHMARK(BM_AmountEditToReport)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// Each report tab of the ration, by its position in the catalogue, built as the window shows it.
void BM_ReportTab(benchmark::State& state) {
    Session session;
    const int position = static_cast<int>(state.range(0));
    session.tables->TabClick(position);
    state.SetLabel(session.tables->PassTabKey());
    for (auto _ : state) session.tables->ShowReportInTab(static_cast<int16_t>(position));
    if (session.quiet.Asked != 0) state.SkipWithError("a box was shown");
}
BENCHMARK(BM_ReportTab)
    ->DenseRange(1, 15)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

}  // namespace
