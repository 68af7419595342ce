// OK in the optimiser view of the dialog window, to the outcome box: the constraints, limits and
// ration stored, the ration recalculated, and the optimiser run on the twelve feeds of the lactating
// cow (intake, energy, protein, fibre, rumen nitrogen, calcium and phosphorus), from its hand-made
// ration. The box is answered without applying, so every OK starts from the same ration.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench_folder.h"
#include "dialogs/dialog_form.h"
#include "model/feed_lists.h"
#include "optimiser_fixtures.h"
#include "records/globals.h"
#include "reset_globals.h"
#include "shell/shell_document_windows.h"
#include "shell/window_registry.h"
#include "store/databases.h"
#include "store/dictionary.h"
#include "store/feed_library_records.h"
#include "store/optimizer_records.h"
#include "store/session_lifecycle.h"
#include "twelve_feeds.h"

namespace {

class Session : public BenchFolder {
public:
    Session() {
        g::Forms.SetMakers({{"dialog", [] { return std::make_unique<DialogForm>(); }}});
        LoadUnitLabels();
        NewSession();
        g::CurrentSession.Metric = kYes;
        g::CurrentSession.AsFed = kYes;
        InitSessionRation();
        g::Animal = fixtures::LactatingCow();
        g::Management = fixtures::HousedManagement();
        g::Environment = fixtures::MildEnvironment();
        g::UserParameters = fixtures::TypicalParameters();
        const auto& feeds = fixtures::TwelveFeeds();
        g::RationBank.ResizeFeeds(static_cast<int>(feeds.size()));
        for (int i = 1; i <= g::RationBank.NumberFeeds; ++i) {
            const fixtures::PricedFeed& p = feeds[static_cast<size_t>(i - 1)];
            FeedValues& f = g::RationBank.Values(i);
            g::RationBank.Feeds(i).rowID = i;
            g::RationBank.Feeds(i).Name = p.name;
            f = p.feed(p.handMade);
            f.UnitPrice = p.price;
            f.MinAmt = 0;
            f.MaxAmt = fixtures::MaximumOf(f);
            f.Selected = 1;
        }
        SaveFeedBank(g::RationBank);
        ReCalcRation();
        OptimizerSettings& s = g::OptimizerSettings;
        s = fixtures::NewSessionSettings();
        fixtures::ClearSelection(s);
        fixtures::Select(fixtures::Nutrient(s, 1), 0.95, 1.05);
        fixtures::Select(fixtures::Nutrient(s, 2), 1.0, 1.05);
        fixtures::Select(fixtures::Nutrient(s, 3), 1.0, 1.10);
        fixtures::Select(fixtures::Nutrient(s, 4), 0.28, 0.40);
        fixtures::Select(fixtures::Nutrient(s, 12), 1.0, 1e10);
        fixtures::SelectPhosphorus(s, 1.0, 2.0);
        fixtures::Select(fixtures::MineralVitamin(s, 1), 1.0, 2.0);
        s.bNutrientsNL = 1;
        dialog = &g::Forms.Load<DialogForm>(DialogForm::kKey);
        dialog->SetPassViewKey(cmdkey::kOptimiser);
        g::Forms.Show(*dialog);
    }
    DialogForm* dialog = nullptr;
};

void BM_OptimiserOkToOutcome(benchmark::State& state) {
    Session session;
    int n = 0;
    for (auto _ : state) {
        session.dialog->ButtonClick(DialogClick::OK);
        ++n;
    }
    if (g::Forms.Find<DialogForm>(DialogForm::kKey) != session.dialog)
        state.SkipWithError("the window closed");
    // One box a run: the outcome, asking whether to apply it.
    if (session.quiet.Asked != n) state.SkipWithError("a box other than the outcome was shown");
}
BENCHMARK(BM_OptimiserOkToOutcome)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
