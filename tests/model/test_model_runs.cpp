// Model runs through the libraries loaded by name: the result holders, the failures of a missing
// or misbehaving library, the ration's result tables, the mix calculation and the optimiser call.
#include <gtest/gtest.h>

#include <fstream>

#include "model/result_tables.h"
#include "model_run_support.h"
#include "platform/shared_library.h"
#include "stand_ins/stand_in_call.h"
#include "store/feed_library_records.h"
#include "store/session_records.h"

using modeltest::MakeFeedList;
using modeltest::SameBytes;

namespace {

// The tests rely on the base fixture's starting state: a ration of six feeds in g::RationBank, a
// session with CalcID 23 and a working database for the result tables. Message boxes go to ui,
// which needs an answer scripted for each box before the call.
class ModelRuns : public modeltest::ModelRunTest {
protected:
    // Scripts an OK for each box the test expects.
    void ExpectBoxes(int count) {
        for (int i = 0; i < count; ++i) ui.AnswerMsgBox(ui::AnswerOK);
    }

    // The model run itself, straight through the built library, for comparing what DoCalc keeps.
    fixtures::ModelRun DirectRun(const std::vector<FeedValues>& feeds) {
        SharedLibrary library;
        library.SetPath(std::string(KESTROVA_PROGRAM_FOLDER) + kModelLibraryFile);
        fixtures::ModelRun run;
        run.animal = g::Animal;
        run.management = g::Management;
        run.environment = g::Environment;
        run.params = fixtures::TypicalParameters();
        run.feeds = feeds;
        run.Go(library.Function<GenCalcFn>("GenCalc"));
        return run;
    }
};

TEST_F(ModelRuns, ClearingLeavesZerosAndBothAminoAcidIndicesAtMinusTwo) {
    // Filling the record with a non-zero pattern first makes a field that clearing misses show up
    // in the byte comparison.
    std::memset(&g::DietResult, 0x41, sizeof g::DietResult);
    ClearDietResult();
    EXPECT_TRUE(SameBytes(g::DietResult, fixtures::ClearedDiet()));

    g::FeedResults.ReDim(1, 3);
    for (FeedResult& r : g::FeedResults) std::memset(&r, 0x41, sizeof r);
    ClearFeedResults();
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(SameBytes(g::FeedResults(i), FeedResult{})) << i;

    // A new session's ration keeps a single element 0, which holds no feed and is left alone.
    g::FeedResults.ReDim(0, 0);
    g::FeedResults(0).DryMatter = 5;
    ClearFeedResults();
    EXPECT_EQ(g::FeedResults(0).DryMatter, 5);
}

TEST_F(ModelRuns, CalcEngineRunsOnlyModesOneAndThreeAndNothingWithoutFeeds) {
    g::AppFolder = EmptyFolder();  // any call into a library would be reported
    g::FeedResults.ReDim(1, g::RationBank.NumberFeeds);
    g::DietResult.SumOfDryMatter = 7;
    // Modes other than 1 and 3 answer 0 without a box and leave the held diet as it was.
    for (int16_t mode : {0, 2, 4, -1, 1000}) EXPECT_EQ(CalcEngine(g::RationBank, mode), 0) << mode;
    EXPECT_TRUE(ui.Log.empty());
    EXPECT_EQ(g::DietResult.SumOfDryMatter, 7);

    FeedBank empty = MakeFeedList("RA", 0, {});
    const Box noFeeds{"There are no Feeds defined.\r\nCan't perform calculations", "Error",
                      ui::MsgExclamation};
    ExpectBoxes(4);
    // Modes 2 and 0 show the box as well, so the check for feeds comes before the check of the
    // mode.
    for (int16_t mode : {1, 3, 2, 0}) EXPECT_EQ(CalcEngine(empty, mode), kNoCalculation) << mode;
    EXPECT_EQ(BoxesShown(), std::vector<Box>(4, noFeeds));
    EXPECT_EQ(g::DietResult.SumOfDryMatter, 7);
}

// What a window that lets the model read its record unconfirmed looks at: every call of a library
// counts, a failed one too; calls that reach no library do not.
TEST_F(ModelRuns, EveryCallOfALibraryIsCounted) {
    EXPECT_EQ(ModelRunCount(), 0u);
    FeedBank empty = MakeFeedList("RA", 0, {});
    DoCalc(empty);
    for (int16_t mode : {0, 2}) CalcEngine(g::RationBank, mode);
    EXPECT_EQ(ModelRunCount(), 0u);

    DoCalc(g::RationBank);
    FeedBank feedbank = MakeFeedList("FB", 4, fixtures::LactatingRation());
    DoCalc(feedbank);
    // One for the ration and one for the feedbank: storing the ration's results right after its
    // run makes no further call.
    EXPECT_EQ(ModelRunCount(), 2u);

    ResetModelRuns();
    g::AppFolder = EmptyFolder();
    // A failed run of DoCalc shows two boxes, one from CalcEngine and one from DoCalc itself.
    ExpectBoxes(2);
    DoCalc(g::RationBank);
    EXPECT_EQ(ModelRunCount(), 1u);
}

TEST_F(ModelRuns, AListWithoutFeedsChangesNothing) {
    DoCalc(g::RationBank);
    const auto tables = ResultTables();
    const DietResult diet = g::DietResult;
    const BoundedArray<FeedResult> feeds = g::FeedResults;

    FeedBank empty = MakeFeedList("RA", 0, {});
    // DoCalc returns silently for a count of 0 or less, unlike CalcEngine, which shows a box. It
    // must return before anything is cleared, or the results compared below would be lost.
    for (int32_t count : {0, -1}) {
        empty.NumberFeeds = count;
        DoCalc(empty);
    }
    g::RationBank.NumberFeeds = 0;
    DoCalc(g::RationBank);
    EXPECT_TRUE(ui.Log.empty());
    EXPECT_TRUE(SameBytes(g::DietResult, diet));
    EXPECT_TRUE(SameBytes(g::FeedResults, feeds));
    EXPECT_EQ(ResultTables(), tables);
}

TEST_F(ModelRuns, AMissingOrFailingLibraryIsReportedAndLeavesTheResultsCleared) {
    const std::string broken = folder + "broken/";
    std::filesystem::create_directories(broken);
    std::ofstream(broken + kModelLibraryFile) << "not a library";
    const std::string noEntry = folder + "noentry/";
    std::filesystem::create_directories(noEntry);
    // The optimiser library loads without trouble but has no GenCalc, which separates a missing
    // function (453) from a file that cannot be loaded (48) or found (53).
    std::filesystem::copy_file(STAND_IN_OPTIMISER, noEntry + kModelLibraryFile);

    struct Case {
        const char* what;
        std::string folder;
        std::string error;  // how the CalcEngine box begins
    };
    const Case cases[] = {
        {"library missing", EmptyFolder(), "53 - "},
        {"file that is no library", broken, "48 - "},
        {"library without GenCalc", noEntry, "453 - "},
        {"library that scribbles and answers beyond 16 bits", STAND_IN_MODEL_FOLDER, "6 - Overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetModelRuns();
        ui.Log.clear();
        g::AppFolder = c.folder;
        // The pattern stands for results of an earlier run. After a failure they must be gone, so
        // that old numbers cannot pass for those of the present list.
        std::memset(&g::DietResult, 0x41, sizeof g::DietResult);
        ExpectBoxes(4);
        for (int run = 1; run <= 2; ++run) {  // every later run behaves the same
            DoCalc(g::RationBank);
            ExpectClearedResults(g::RationBank.NumberFeeds);
        }
        ASSERT_EQ(ui.Log.size(), 4u);
        // The boxes come in pairs: entries 0 and 2 are CalcEngine's with the actual error, entries
        // 1 and 3 are DoCalc's, which carry error number 0.
        for (int run = 0; run < 2; ++run) {
            const auto& engine = ui.Log[std::size_t(2 * run)];
            EXPECT_EQ(engine.Title, "CalcEngine Error");
            EXPECT_EQ(engine.Style, ui::MsgCritical);
            // rfind with position 0 can match only at the start, so this tests the beginning of
            // the text and leaves the rest of the message open.
            EXPECT_EQ(engine.Prompt.rfind(c.error, 0), 0u) << engine.Prompt;
            const auto& doCalc = ui.Log[std::size_t(2 * run + 1)];
            EXPECT_EQ((Box{doCalc.Prompt, doCalc.Title, doCalc.Style}),
                      (Box{"0 - ", "DoCalc Error", ui::MsgCritical}));
        }
        EXPECT_FALSE(HeldResultsAreRation());
        EXPECT_EQ(RowCount("tblCalcFeed"), 0);
        EXPECT_EQ(RowCount("tblCalcSum"), 0);
        EXPECT_EQ(RowCount("tblCalcRequirements"), 0);
    }
}

TEST_F(ModelRuns, ARunOfTheRationKeepsTheModelsResultsAndStoresThemUnderTheCalcID) {
    DoCalc(g::RationBank);
    EXPECT_TRUE(ui.Log.empty());
    EXPECT_TRUE(HeldResultsAreRation());

    // The same feeds go straight through the library, so equal bytes show that DoCalc passes the
    // inputs on and keeps the outputs unchanged.
    const fixtures::ModelRun direct = DirectRun(fixtures::LactatingRation());
    EXPECT_GT(g::DietResult.SumOfDryMatter, 0);
    EXPECT_TRUE(SameBytes(g::DietResult, direct.diet));
    EXPECT_TRUE(SameBytes(g::UserParameters, direct.params));  // the run's growth factors
    ASSERT_EQ(g::FeedResults.UBound(), 6);
    for (int i = 1; i <= 6; ++i)
        EXPECT_TRUE(SameBytes(g::FeedResults(i), direct.results[std::size_t(i - 1)])) << i;

    const auto feeds = Table(SelectElements("tblCalcFeed", FeedResultFields, 0, 205));
    ASSERT_EQ(feeds.size(), 6u);
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(feeds[std::size_t(i - 1)][0], "23");
        ExpectStored(feeds[std::size_t(i - 1)], g::FeedResults(i), FeedResultFields, 0, 205);
    }
    const auto sums = Table(SelectElements("tblCalcSum", DietResultFields, 0, 228));
    ASSERT_EQ(sums.size(), 1u);
    EXPECT_EQ(sums[0][0], "23");
    ExpectStored(sums[0], g::DietResult, DietResultFields, 0, 228);
    const auto requirements = Table(SelectElements("tblCalcRequirements", DietResultFields, 229, 330, 247));
    ASSERT_EQ(requirements.size(), 1u);
    EXPECT_EQ(requirements[0][0], "23");
    ExpectStored(requirements[0], g::DietResult, DietResultFields, 229, 330, 247);
    EXPECT_EQ(requirements[0].back(), std::to_string(g::DietResult.AAMilkIndx));
}

TEST_F(ModelRuns, OnlyTheRationItselfReachesTheTables) {
    const std::vector<FeedValues> feeds = fixtures::LactatingRation();
    const std::vector<FeedValues> fewer(feeds.begin(), feeds.begin() + 3);
    struct Case {
        const char* what;
        FeedBank list;
    };
    // A copy of the ration holds amounts of its own (the optimiser's working copy does), so its
    // results are not the ration's even with the same type and feed count.
    Case cases[] = {
        {"feedbank with the ration's feeds", MakeFeedList("FB", 4, feeds)},
        {"mix", MakeFeedList("MX", 5, fewer)},
        {"ingredient mix", MakeFeedList("IM", 6, fewer)},
        {"copy of the ration with all its feeds", g::RationBank},
        {"ration-type list with fewer feeds", MakeFeedList("RA", 0, fewer)},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        DoCalc(c.list);
        EXPECT_GT(g::DietResult.SumOfDryMatter, 0);
        // The held results follow the last list calculated, with its number of feeds, even though
        // nothing goes to the tables.
        EXPECT_EQ(g::FeedResults.UBound(), c.list.NumberFeeds);
        EXPECT_FALSE(HeldResultsAreRation());
        EXPECT_EQ(RowCount("tblCalcFeed"), 0);
        EXPECT_EQ(RowCount("tblCalcSum"), 0);
        EXPECT_EQ(RowCount("tblCalcRequirements"), 0);
    }
    EXPECT_TRUE(ui.Log.empty());
}

TEST_F(ModelRuns, FeedRowsAreOverwrittenInTableOrderAndAppendedWhenMissing) {
    struct Case {
        const char* what;
        int rowsBefore;
        int feeds;
        int32_t calcID;
        std::vector<std::string> calcIDsAfter;
    };
    const Case cases[] = {
        {"empty table, three feeds", 0, 3, 23, {"23", "23", "23"}},
        {"five rows, three feeds: the last two keep theirs", 5, 3, 23, {"23", "23", "23", "77", "77"}},
        {"two rows, four feeds: two appended", 2, 4, 23, {"23", "23", "23", "23"}},
        {"a session without its row yet writes CalcID 0", 0, 2, 0, {"0", "0"}},
    };
    const std::vector<FeedValues> all = fixtures::LactatingRation();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storetest::Sql(WorkingDatabase(), "DELETE FROM tblCalcFeed");
        // CalcID 77 and DryMatter 555 mark rows that existed before, so a row left alone can be
        // told from one written by the run.
        for (int r = 0; r < c.rowsBefore; ++r)
            storetest::Sql(WorkingDatabase(), "INSERT INTO tblCalcFeed (CalcID, DryMatter) VALUES (77, 555)");
        g::CurrentSession.CalcID = c.calcID;
        g::RationBank = MakeFeedList("RA", 0, std::vector<FeedValues>(all.begin(), all.begin() + c.feeds));
        // Rows are matched by their position in the table, not by CalcID. With five rows and three
        // feeds the first three are rewritten and the last two stay; with two rows and four feeds
        // two are added. The second pass then finds enough rows and must add none.
        for (int save = 1; save <= 2; ++save) {  // a second save adds no row
            DoCalc(g::RationBank);
            const auto rows = Table(SelectElements("tblCalcFeed", FeedResultFields, 0, 205));
            ASSERT_EQ(rows.size(), c.calcIDsAfter.size());
            for (std::size_t r = 0; r < rows.size(); ++r) {
                EXPECT_EQ(rows[r][0], c.calcIDsAfter[r]) << r;
                if (int(r) < c.feeds)
                    ExpectStored(rows[r], g::FeedResults(int(r) + 1), FeedResultFields, 0, 205);
                else
                    EXPECT_EQ(rows[r][1], "555.0");
            }
        }
    }
    EXPECT_TRUE(ui.Log.empty());
}

TEST_F(ModelRuns, EachDietTableHasItsFirstRowOverwritten) {
    DoCalc(g::RationBank);
    DoCalc(g::RationBank);
    EXPECT_EQ(RowCount("tblCalcSum"), 1);
    EXPECT_EQ(RowCount("tblCalcRequirements"), 1);

    // Three rows with a foreign CalcID show that only the first is taken over: it gets CalcID 23
    // and the new values, while the later ones keep 77.
    for (const char* table : {"tblCalcSum", "tblCalcRequirements"}) {
        storetest::Sql(WorkingDatabase(), std::string("DELETE FROM ") + table);
        for (int r = 0; r < 3; ++r)
            storetest::Sql(WorkingDatabase(), std::string("INSERT INTO ") + table + " (CalcID) VALUES (77)");
    }
    DoCalc(g::RationBank);
    const auto sums = Table(SelectElements("tblCalcSum", DietResultFields, 0, 228));
    ASSERT_EQ(sums.size(), 3u);
    ExpectStored(sums[0], g::DietResult, DietResultFields, 0, 228);
    EXPECT_EQ(sums[1][0], "77");
    EXPECT_EQ(sums[2][1], "0.0");
    const auto requirements = Table(SelectElements("tblCalcRequirements", DietResultFields, 229, 330, 247));
    ASSERT_EQ(requirements.size(), 3u);
    EXPECT_EQ(requirements[0][0], "23");
    ExpectStored(requirements[0], g::DietResult, DietResultFields, 229, 330, 247);
    EXPECT_EQ(requirements[2][0], "77");
}

TEST_F(ModelRuns, StoredResultsDoNotDependOnTheSessionsUnits) {
    g::CurrentSession.Metric = kYes;
    g::CurrentSession.AsFed = kNo;
    g::CurrentSession.MJoule = kYes;
    DoCalc(g::RationBank);
    // The same ration is run under opposite unit settings. Equal tables mean that the units affect
    // display and not what is stored.
    const auto metric = ResultTables();
    g::CurrentSession.Metric = kNo;
    g::CurrentSession.AsFed = kYes;
    g::CurrentSession.MJoule = kNo;
    DoCalc(g::RationBank);
    EXPECT_EQ(ResultTables(), metric);
}

TEST_F(ModelRuns, TheTablesNeverTakeTheResultsOfAnotherList) {
    DoCalc(g::RationBank);
    const auto rationTables = ResultTables();
    const DietResult rationDiet = g::DietResult;

    // A feedbank with more feeds than the ration, calculated last.
    std::vector<FeedValues> other = fixtures::LactatingRation();
    other.push_back(fixtures::GroundCorn(2));
    // Halved amounts and a seventh feed make the feedbank's results differ from the ration's in
    // values and in count, so a mix-up of the two would be visible.
    for (FeedValues& f : other) f.WeightFed *= 0.5f;
    FeedBank feedbank = MakeFeedList("FB", 4, other);
    DoCalc(feedbank);
    const DietResult heldDiet = g::DietResult;
    const BoundedArray<FeedResult> heldFeeds = g::FeedResults;
    const UserParameters heldParams = g::UserParameters;
    // If both diets were equal, the comparisons below could not tell whose results were stored.
    ASSERT_FALSE(SameBytes(heldDiet, rationDiet));

    // The writers alone store nothing of it.
    SaveRequirements();
    SaveDietSums();
    SaveFeedResults();
    EXPECT_EQ(ResultTables(), rationTables);

    // Storing the session's results calculates the ration on the side, under the CalcID of now,
    // and leaves the feedbank's results held.
    g::CurrentSession.CalcID = 99;
    SaveCalcResults();
    // Only the key in column 0 may change. The rest must equal the ration's earlier rows, although
    // the feedbank was calculated last.
    auto expected = rationTables;
    for (auto& table : expected)
        for (auto& row : table) row[0] = "99";
    EXPECT_EQ(ResultTables(), expected);
    EXPECT_TRUE(SameBytes(g::DietResult, heldDiet));
    EXPECT_TRUE(SameBytes(g::FeedResults, heldFeeds));
    EXPECT_TRUE(SameBytes(g::UserParameters, heldParams));
    EXPECT_FALSE(HeldResultsAreRation());

    // A ration changed since its last run is calculated again as well.
    g::RationBank.Values(1).WeightFed = 20;
    // Running the feedbank in between means the held results cannot serve for the changed ration,
    // so SaveCalcResults has to calculate it again. The ordinary run of the ration further down
    // must store the same row.
    DoCalc(feedbank);
    SaveCalcResults();
    const auto changed = Table(SelectElements("tblCalcSum", DietResultFields, 0, 228));
    EXPECT_NE(changed, expected[1]);
    DoCalc(g::RationBank);
    EXPECT_EQ(Table(SelectElements("tblCalcSum", DietResultFields, 0, 228)), changed);
    EXPECT_TRUE(ui.Log.empty());
}

TEST_F(ModelRuns, WhenTheRationCannotBeCalculatedForTheTablesNothingIsWritten) {
    DoCalc(g::RationBank);
    const auto rationTables = ResultTables();
    FeedBank feedbank = MakeFeedList("FB", 4, {fixtures::CornSilage(30)});
    DoCalc(feedbank);
    const DietResult heldDiet = g::DietResult;

    ResetModelRuns();
    g::AppFolder = EmptyFolder();
    g::CurrentSession.CalcID = 99;
    // SaveCalcResults shows CalcEngine's box alone, where DoCalc would add a second one.
    ExpectBoxes(1);
    SaveCalcResults();
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Title, "CalcEngine Error");
    EXPECT_EQ(ResultTables(), rationTables);
    EXPECT_TRUE(SameBytes(g::DietResult, heldDiet));
    // The feedbank has one feed, so an upper bound of 1 shows that its results are held again
    // after the failed calculation of the six-feed ration.
    EXPECT_EQ(g::FeedResults.UBound(), 1);

    // A ration without feeds has nothing to store.
    g::RationBank = MakeFeedList("RA", 0, {});
    SaveCalcResults();
    EXPECT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ResultTables(), rationTables);
}

TEST_F(ModelRuns, TheSessionRowIsStoredOnlyWhenItsRationIsAnotherRow) {
    const auto sessionRows = [&] { return RowCount("tblSession"); };
    // The working database may already have session rows, so the steps count from what is there at
    // the start.
    const int templateRows = sessionRows();
    struct Step {
        const char* what;
        int32_t rationID;
        int sessionRowsAdded;  // since the start
        int32_t calcIDAfter;
    };
    // A new session: no identities yet; the ration gets a row of its own at the second step.
    g::CurrentSession.CalcID = 0;
    // The first save of the session takes the ration's row ID as CalcID, 40. When the ration later
    // moves to row 41, RationID follows but CalcID stays 40, so the result rows keep their key. An
    // ID of 0 means that the ration has no row yet, and the results are then stored under CalcID
    // 0.
    const Step steps[] = {
        {"ration without a row: nothing to store", 0, 0, 0},
        {"the ration's row is new: the session row is added and takes its CalcID", 40, 1, 40},
        {"the same ration again", 40, 1, 40},
        {"another ration row: the session row is rewritten and keeps its CalcID", 41, 1, 40},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        g::RationBank.ID = step.rationID;
        DoCalc(g::RationBank);
        EXPECT_EQ(sessionRows(), templateRows + step.sessionRowsAdded);
        EXPECT_EQ(g::CurrentSession.RationID, step.rationID);
        EXPECT_EQ(g::CurrentSession.CalcID, step.calcIDAfter);
        // DISTINCT over all feed rows would not give this single expected value if some rows still
        // had an older key.
        EXPECT_EQ(storetest::Scalar(WorkingDatabase(), "SELECT DISTINCT CalcID FROM tblCalcFeed"),
                  std::to_string(step.calcIDAfter));
        EXPECT_EQ(storetest::Scalar(WorkingDatabase(), "SELECT CalcID FROM tblCalcSum"),
                  std::to_string(step.calcIDAfter));
    }
    EXPECT_EQ(
        storetest::Scalar(WorkingDatabase(), "SELECT RationID || '|' || CalcID FROM tblSession WHERE ID = " +
                                                 std::to_string(g::CurrentSession.ID)),
        "41|40");
    EXPECT_TRUE(ui.Log.empty());
}

TEST_F(ModelRuns, StoringTheSessionAfterAnotherListWasCalculatedKeysTheRationsResultsByItsNewCalcID) {
    // A new session whose ration was calculated before it had a row, then a feedbank looked at.
    g::CurrentSession.CalcID = 0;
    DoCalc(g::RationBank);
    const auto rationTables = ResultTables();
    FeedBank feedbank = MakeFeedList("FB", 0, {fixtures::AlfalfaHaylage(20), fixtures::GroundCorn(8)});
    DoCalc(feedbank);

    // The session's save: the ration's row, the session row, then the results.
    SaveFeedBank(g::RationBank);
    SaveSessionRecord();
    ASSERT_NE(g::CurrentSession.CalcID, 0);
    ASSERT_EQ(g::CurrentSession.CalcID, g::RationBank.ID);
    SaveCalcResults();

    // The earlier rows were stored under CalcID 0. Apart from the new key they must come back
    // unchanged, even though the feedbank was calculated in between.
    auto expected = rationTables;
    for (auto& table : expected)
        for (auto& row : table) row[0] = std::to_string(g::CurrentSession.CalcID);
    EXPECT_EQ(ResultTables(), expected);
    EXPECT_EQ(g::FeedResults.UBound(), 2);  // the feedbank's results are still the ones held
    EXPECT_TRUE(ui.Log.empty());
}

TEST_F(ModelRuns, AFailingWriterIsReportedByDoCalcAndKeepsItsRow) {
    // Without the AAGain column the writer of tblCalcRequirements fails, while the other two
    // tables stay usable. The row with CalcID 5 is there to show that a failed write changes
    // nothing in it.
    storetest::Sql(WorkingDatabase(),
                   "INSERT INTO tblCalcRequirements (CalcID, EQSW) VALUES (5, 1.5);"
                   "ALTER TABLE tblCalcRequirements DROP COLUMN AAGain");
    ExpectBoxes(1);
    DoCalc(g::RationBank);
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Title, "DoCalc Error");
    EXPECT_EQ(ui.Log[0].Style, ui::MsgCritical);
    EXPECT_EQ(ui.Log[0].Prompt.rfind("3265 - ", 0), 0u) << ui.Log[0].Prompt;
    // The results stay, the writers before the failing one have stored theirs.
    EXPECT_TRUE(HeldResultsAreRation());
    EXPECT_GT(g::DietResult.SumOfDryMatter, 0);
    EXPECT_EQ(RowCount("tblCalcFeed"), 6);
    EXPECT_EQ(storetest::Scalar(WorkingDatabase(), "SELECT CalcID FROM tblCalcSum"), "23");
    EXPECT_EQ(storetest::Rows(WorkingDatabase(), "SELECT CalcID, EQSW FROM tblCalcRequirements"),
              std::vector<std::string>{"5|1.5"});
}

TEST_F(ModelRuns, AMixBecomesOneFeedOnlyWhenTheCalculationSucceeds) {
    FeedBank mix = MakeFeedList(
        "MX", 5, {fixtures::GroundCorn(60), fixtures::SoybeanMeal(30), fixtures::MineralPremix(10)});
    FeedValues made = fixtures::FeedDefaults();
    // A value no real mix has, so the check above 80 proves that CalcMix filled the record.
    made.DryMatter = -1;
    // CalcMix works on the feed results held from the last run, so the mix itself has to be
    // calculated first.
    DoCalc(mix);
    EXPECT_EQ(CalcMix(mix, made), 0);
    EXPECT_GT(made.DryMatter, 80);
    EXPECT_EQ(made.Concentrate, 100);
    EXPECT_TRUE(ui.Log.empty());

    const std::string noEntry = folder + "noentry/";
    std::filesystem::create_directories(noEntry);
    std::filesystem::copy_file(STAND_IN_OPTIMISER, noEntry + kModelLibraryFile);
    struct Case {
        const char* what;
        std::string folder;
        int32_t ingredients;  // the mix's NumberFeeds; FeedResults keeps the mix's three
        std::string box;      // how the "CalcMix Error" box begins; "" for none
    };
    // Each of these answers 1. A mix without ingredients does so without a box; the others report
    // a run-time error. In the last case four ingredients meet the three results held, so the
    // index 4 is out of range.
    const Case cases[] = {
        {"mix without ingredients", KESTROVA_PROGRAM_FOLDER, 0, ""},
        {"library missing", EmptyFolder(), 3, "53 - "},
        {"library without MixCalc", noEntry, 3, "453 - "},
        {"library that writes the mix and answers beyond 16 bits", STAND_IN_MODEL_FOLDER, 3, "6 - Overflow"},
        {"more ingredients than results held", KESTROVA_PROGRAM_FOLDER, 4, "9 - Subscript out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetModelRuns();
        ui.Log.clear();
        g::AppFolder = c.folder;
        FeedBank failing = mix;
        failing.NumberFeeds = c.ingredients;
        // Values grows along with the count, so in the four-ingredient case the missing element is
        // in the held results and not in the mix. The lower bound of 1 keeps one element for the
        // empty mix.
        failing.Values.ReDimPreserve(std::max(c.ingredients, 1));
        const FeedValues before = made;
        if (!c.box.empty()) ExpectBoxes(1);
        EXPECT_EQ(CalcMix(failing, made), 1);
        // The failing library has already written to its output when its answer overflows, so the
        // caller's feed may be changed only once the call has succeeded.
        EXPECT_TRUE(SameBytes(made, before));
        if (c.box.empty()) {
            EXPECT_TRUE(ui.Log.empty());
        } else {
            ASSERT_EQ(ui.Log.size(), 1u);
            EXPECT_EQ(ui.Log[0].Title, "CalcMix Error");
            EXPECT_EQ(ui.Log[0].Style, ui::MsgCritical);
            EXPECT_EQ(ui.Log[0].Prompt.rfind(c.box, 0), 0u) << ui.Log[0].Prompt;
        }
    }
}

// Fixture for mode 3 of CalcEngine, with the recording library in the optimiser's place.
// CalcEngine is called directly, so the fixture itself sizes the feed results that DoCalc would
// otherwise prepare.
class OptimiserCall : public ModelRuns {
protected:
    void SetUp() override {
        ModelRuns::SetUp();
        g::AppFolder = std::filesystem::path(STAND_IN_OPTIMISER).parent_path().string() + "/";
        g::FeedResults.ReDim(1, g::RationBank.NumberFeeds);
        // Relation types, statistics and flags start non-zero, as if left by an earlier run.
        // Without that, the zeros checked later would prove nothing about clearing.
        for (FeedValues& f : g::RationBank.Values) f.RelationType = 2;
        g::OptimizerSettings.Cost = 12.5;
        g::OptimizerSettings.ElapsedTime = 3;
        g::OptimizerSettings.Iterations = 40;
        for (ConstraintEntry& e : g::OptimizerSettings.NLConstraints) e.Violated[0] = e.Violated[1] = 1;
        for (ConstraintEntry& e : g::OptimizerSettings.MVConstraints) e.Violated[0] = e.Violated[1] = 1;
    }

    // What the stand-in saw, read from the same loaded library.
    StandInCall LastCall() {
        // Opening a library that is still loaded gives the same instance, so this reads the record
        // which the program's own call filled. If the program had let go of it in between, a fresh
        // copy with an empty record would be loaded.
        void* handle = dlopen(STAND_IN_OPTIMISER, RTLD_NOW | RTLD_LOCAL);
        EXPECT_NE(handle, nullptr);
        if (!handle) return {};
        auto last = reinterpret_cast<StandInLastCallFn>(dlsym(handle, "StandInLastCall"));
        // The record lives inside the library, so it is copied before the handle is closed.
        const StandInCall call = *last();
        dlclose(handle);
        return call;
    }

    void ExpectClearedBeforeTheCall() {
        for (const FeedValues& f : g::RationBank.Values) EXPECT_EQ(f.RelationType, 0);
        EXPECT_EQ(g::OptimizerSettings.Cost, 0.0);
        EXPECT_EQ(g::OptimizerSettings.ElapsedTime, 0.0);
        EXPECT_EQ(g::OptimizerSettings.Iterations, 0);
        for (const ConstraintEntry& e : g::OptimizerSettings.NLConstraints)
            EXPECT_EQ(e.Violated[0] + e.Violated[1], 0);
        for (const ConstraintEntry& e : g::OptimizerSettings.MVConstraints)
            EXPECT_EQ(e.Violated[0] + e.Violated[1], 0);
    }
};

TEST_F(OptimiserCall, EntersTheOptimiserWithItsStatisticsAndFlagsClearedAndAnswersItsOutcome) {
    g::OptimizerSettings.NLParameters.miter = 4;  // the stand-in answers this
    EXPECT_EQ(CalcEngine(g::RationBank, 3), 4);
    const StandInCall call = LastCall();
    // The library starts a new record at each call and sets Calls to 1, so this shows that it was
    // entered, not how often.
    EXPECT_EQ(call.Calls, 1);
    EXPECT_EQ(call.n, 6);
    EXPECT_EQ(call.NonZeroRelationTypes, 0);
    EXPECT_EQ(call.Cost, 0.0);
    EXPECT_EQ(call.ElapsedTime, 0.0);
    EXPECT_EQ(call.Iterations, 0);
    EXPECT_EQ(call.ViolatedFlagsSet, 0);
    EXPECT_EQ(call.TraceFile, g::DataFolder + "CFSQP.dbg");
    EXPECT_TRUE(ui.Log.empty());

    // An outcome beyond 16 bits is a run-time error of the call.
    g::OptimizerSettings.NLParameters.miter = 70000;
    ExpectBoxes(1);
    EXPECT_EQ(CalcEngine(g::RationBank, 3), kNoCalculation);
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ((Box{ui.Log[0].Prompt, ui.Log[0].Title, ui.Log[0].Style}),
              (Box{"6 - Overflow", "CalcEngine Error", ui::MsgCritical}));
}

TEST_F(OptimiserCall, TraceFileSitsInTheDataFolderWithOneSeparator) {
    // A separator is added only where the folder does not end in one, so the root folder gives
    // /CFSQP.dbg without a double slash.
    const std::pair<std::string, std::string> cases[] = {
        {"/", "/CFSQP.dbg"},
        {"/srv/kestrova", "/srv/kestrova/CFSQP.dbg"},
        {"/srv/kestrova/", "/srv/kestrova/CFSQP.dbg"},
    };
    for (const auto& [dataFolder, trace] : cases) {
        g::DataFolder = dataFolder;
        CalcEngine(g::RationBank, 3);
        EXPECT_EQ(LastCall().TraceFile, trace);
    }
}

TEST_F(OptimiserCall, AMissingOptimiserIsReportedAfterTheFlagsAreCleared) {
    g::AppFolder = EmptyFolder();
    ExpectBoxes(1);
    EXPECT_EQ(CalcEngine(g::RationBank, 3), kNoCalculation);
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Title, "CalcEngine Error");
    EXPECT_EQ(ui.Log[0].Prompt.rfind("53 - ", 0), 0u) << ui.Log[0].Prompt;
    // The library was not entered, so these zeros come from CalcEngine itself, before it tried to
    // load the optimiser.
    ExpectClearedBeforeTheCall();
}

}  // namespace
