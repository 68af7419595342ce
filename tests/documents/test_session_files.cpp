// Session files whole: a present-version session read into the records and saved again byte for
// byte; the older versions' constraint numbering, "[LPConstraints]", row orders and fat-model
// update; every malformed file failing with its message while the records, the feed lists and the
// stored rows stay as they were, and the lenient cases that still read; Save As never damaging the
// file it would replace; and opening sessions from the dialog and the recent list.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>

#include "document_fakes.h"
#include "document_test_support.h"
#include "documents/document_files.h"
#include "documents/document_messages.h"
#include "documents/feedbank_file.h"
#include "documents/open_documents.h"
#include "documents/session_file.h"
#include "library_rations.h"
#include "model/feed_lists.h"
#include "model/model_runs.h"
#include "name_cases.h"
#include "platform/date_time.h"
#include "platform/file_system.h"
#include "platform/safe_file.h"
#include "platform/text.h"
#include "platform/text_codec.h"
#include "record_checks.h"
#include "records_test_support.h"
#include "store/feed_library_records.h"
#include "store/session_lifecycle.h"

namespace {

using doctests::FakeWindows;
using doctests::RecordingWindows;
using doctests::RecordingSync;
using doctests::UpdatingWindow;

constexpr double kFileDate = 45123.5;

double NowDate() {
    return ::Now();
}
constexpr const char* kFailureTail =
    "\r\nThis session cannot be read.  Please select another session to continue.";

std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    if (start < bytes.size()) lines.push_back(bytes.substr(start));
    return lines;
}

std::vector<std::string> FixtureLines(const std::string& name) {
    return SplitLines(doctests::ReadBytes(doctests::Fixture(name)));
}

// The index of the first line equal to text, after line `from`.
std::size_t Find(const std::vector<std::string>& lines, const std::string& text, std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i] == text) return i;
    ADD_FAILURE() << "no line " << text;
    return 0;
}

std::size_t StartingWith(const std::vector<std::string>& lines, const std::string& text) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(text, 0) == 0) return i;
    ADD_FAILURE() << "no line starting " << text;
    return 0;
}

using fixtures::SameBytes;

bool SameList(const FeedBank& a, const FeedBank& b) {
    if (a.ID != b.ID || a.ParentID != b.ParentID || a.FBType != b.FBType || a.Name != b.Name ||
        a.NumberFeeds != b.NumberFeeds || a.Custom != b.Custom || a.LastModified != b.LastModified ||
        !(a.Feeds == b.Feeds) || a.Values.Count() != b.Values.Count())
        return false;
    for (int i = a.Values.LBound(); i <= a.Values.UBound(); ++i)
        if (!SameBytes(a.Values(i), b.Values(i))) return false;
    return true;
}

bool SameSheet(const BatchSheet& a, const BatchSheet& b) {
    return a.id == b.id && a.RptBy == b.RptBy && a.NumCows == b.NumCows && a.Step == b.Step &&
           a.NumSteps == b.NumSteps && a.Percent == b.Percent && a.Count == b.Count && a.TotAmt == b.TotAmt &&
           a.Entries == b.Entries;
}

std::vector<std::string> SheetEntryNames(const BatchSheet& sheet) {
    std::vector<std::string> names;
    for (int i = 1; i <= sheet.Entries.UBound(); ++i) names.push_back(sheet.Entries(i).Name);
    return names;
}

class SessionFileTest : public recordstest::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        g::AppFolder = recordstest::DictionaryFolder();
        g::DataFolder = data;
        windows.Install();
        SetLibrarySync(&sync);
        SetWindows(&broadcast);
        EnsureFileMessages();
    }
    void TearDown() override {
        SetWindows(nullptr);
        RecordsTest::TearDown();
    }

    // A session of a run just started: no feed lists yet, the library loaded again.
    void Fresh() {
        g::Feedbanks.Clear();
        g::IngMixBanks.Clear();
        g::FeedLibraryLoaded = 0;
        g::RationBank = FeedBank{};
        ui.Log.clear();
        StartSession();
    }

    // A new session named as the file, as the dispatcher makes it before a read.
    void StartSession(const std::string& name = "Herd") {
        NewSession();
        g::CurrentSession.Name = name;
        g::CurrentSession.SessionFolder = folder.substr(0, folder.size() - 1);
    }

    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = folder + name;
        doctests::WriteBytes(path, bytes);
        return path;
    }
    int16_t ReadBytes(const std::string& bytes) {
        g::DocStream.OpenForReading(Write("read.ssn", bytes));
        return ReadSessionFile(kFileDate);
    }
    int16_t ReadLines(const std::vector<std::string>& lines) { return ReadBytes(doctests::Document(lines)); }
    int16_t ReadFixture(const std::string& name) {
        g::DocStream.OpenForReading(doctests::Fixture(name));
        return ReadSessionFile(kFileDate);
    }

    // Every row of every table, in row order.
    std::vector<std::string> AllRows() {
        std::vector<std::string> all;
        for (const std::string& table : Rows("SELECT name FROM sqlite_master WHERE type = 'table' AND name "
                                             "NOT LIKE 'sqlite%' ORDER BY name"))
            for (const std::string& row : Rows("SELECT * FROM \"" + table + "\" ORDER BY rowid"))
                all.push_back(table + ": " + row);
        return all;
    }

    // The state a failed read must leave: every record of the session, the lists and the rows.
    struct State {
        SessionInfo Session;
        UserParameters Parameters;
        MilkEfficiencySets MilkSets;
        FarmInfo Farm;
        Animal TheAnimal;
        Management TheManagement;
        Environment TheEnvironment;
        OptimizerSettings Optimizer;
        FeedBank Ration;
        BatchSheet BatchMix;
        BatchSheet Feeding;
        BoundedArray<FeedBank> Feedbanks;
        BoundedArray<FeedBank> IngMixBanks;
        std::vector<std::string> Rows;
    };
    State Snapshot() {
        return {g::CurrentSession, g::UserParameters, g::MilkEfficiencySets, g::FarmInfo,   g::Animal,
                g::Management,     g::Environment,    g::OptimizerSettings,  g::RationBank, g::BatchMixSheet,
                g::FeedingSheet,   g::Feedbanks,      g::IngMixBanks,        AllRows()};
    }
    void ExpectUnchanged(const State& before, const std::string& what) {
        const State after = Snapshot();
        EXPECT_EQ(after.Session, before.Session) << what;
        EXPECT_TRUE(SameBytes(after.Parameters, before.Parameters)) << what;
        EXPECT_TRUE(SameBytes(after.MilkSets, before.MilkSets)) << what;
        EXPECT_EQ(after.Farm, before.Farm) << what;
        EXPECT_TRUE(SameBytes(after.TheAnimal, before.TheAnimal)) << what;
        EXPECT_TRUE(SameBytes(after.TheManagement, before.TheManagement)) << what;
        EXPECT_TRUE(SameBytes(after.TheEnvironment, before.TheEnvironment)) << what;
        EXPECT_TRUE(SameBytes(after.Optimizer, before.Optimizer)) << what;
        EXPECT_TRUE(SameList(after.Ration, before.Ration)) << what;
        EXPECT_TRUE(SameSheet(after.BatchMix, before.BatchMix)) << what;
        EXPECT_TRUE(SameSheet(after.Feeding, before.Feeding)) << what;
        ASSERT_EQ(after.Feedbanks.Count(), before.Feedbanks.Count()) << what;
        for (int i = 1; i <= before.Feedbanks.UBound(); ++i)
            EXPECT_TRUE(SameList(after.Feedbanks(i), before.Feedbanks(i))) << what << " feedbank " << i;
        ASSERT_EQ(after.IngMixBanks.Count(), before.IngMixBanks.Count()) << what;
        for (int i = 1; i <= before.IngMixBanks.UBound(); ++i)
            EXPECT_TRUE(SameList(after.IngMixBanks(i), before.IngMixBanks(i)))
                << what << " ingredient mix " << i;
        EXPECT_EQ(after.Rows, before.Rows) << what;
    }

    FakeWindows windows;
    RecordingSync sync;
    RecordingWindows broadcast;
};

// ---- the present version

TEST_F(SessionFileTest, APresentSessionReadsIntoTheRecordsAndSavesAgainByteForByte) {
    StartSession("Herd");
    const int library = g::Feedbanks.UBound();
    ASSERT_EQ(ReadFixture("Session.ssn"), 1);
    EXPECT_TRUE(ui.Log.empty());
    EXPECT_EQ(g::CurrentSession.Version, g::ProgramVersion);

    // The model inputs (their sections are tested key by key of their own).
    EXPECT_EQ(g::CurrentSession.Metric, kYes);
    EXPECT_EQ(g::CurrentSession.MJoule, kNo);
    EXPECT_EQ(g::FarmInfo.Notes, "First line\r\n\r\n  indented third line\r\nFarmName = x");
    EXPECT_EQ(g::FarmInfo.FarmName, "Hillside Dairy");
    EXPECT_EQ(g::Animal.AnimalType, 2);
    EXPECT_EQ(g::Animal.FleshCondition, 550);

    // The mix, attached to the stored ration.
    const FeedBank& ration = g::RationBank;
    ASSERT_GT(ration.ID, 0);
    EXPECT_EQ(g::CurrentSession.RationID, ration.ID);
    EXPECT_EQ(ration.Name, "Herd");
    EXPECT_EQ(ration.FBType, "RA");
    EXPECT_EQ(ration.LastModified, kFileDate);
    ASSERT_EQ(g::Feedbanks.UBound(), library + 1);
    const FeedBank& mix = g::Feedbanks(library + 1);
    EXPECT_EQ(mix.Name, "Fresh cow  mix");
    EXPECT_EQ(mix.FBType, "MX");
    EXPECT_EQ(mix.FBIndex, library + 1);
    EXPECT_EQ(mix.Custom, kYes);
    EXPECT_EQ(mix.Changed, kNo);
    EXPECT_EQ(mix.LastModified, kFileDate);
    EXPECT_EQ(mix.ParentID, ration.ID);
    ASSERT_EQ(mix.NumberFeeds, 2);
    EXPECT_EQ(mix.Values(1).WeightFed, 22.5f);
    EXPECT_EQ(mix.Feeds(2).Name, "Soybean  meal 48");
    ASSERT_GT(mix.ID, 0);
    EXPECT_EQ(Scalar("SELECT ParentID || '|' || NumberFeeds FROM tblFeedsParent WHERE ID = " +
                     std::to_string(mix.ID)),
              std::to_string(ration.ID) + "|2");

    // The ration and its ingredient mix.
    ASSERT_EQ(ration.NumberFeeds, 3);
    EXPECT_EQ(ration.Values(1).WeightFed, 22.5f);
    EXPECT_EQ(ration.Values(3).WeightFed, 0.125f);
    EXPECT_EQ(ration.Feeds(1).IsIngredientMix, kNo);
    EXPECT_EQ(ration.Feeds(3).IsIngredientMix, kYes);
    EXPECT_EQ(Count("tblFeeds WHERE ParentID = " + std::to_string(ration.ID)), 3);
    ASSERT_EQ(g::IngMixBanks.Count(), 1);
    const FeedBank& premix = g::IngMixBanks(1);
    EXPECT_EQ(premix.Name, "Premix");
    EXPECT_EQ(premix.ParentID, ration.ID);
    EXPECT_EQ(premix.Feeds(1).Percent, 0.75f);
    EXPECT_GT(premix.ID, 0);
    EXPECT_EQ(broadcast.Calls, std::vector<std::string>{"unmix on"});

    // Matched with the library before they are stored: the mix, the ingredient mix, the ration.
    EXPECT_EQ(sync.Calls, (std::vector<std::string>{"MX Fresh cow  mix 7 parent 0", "IM Premix 6 parent 0",
                                                    "RA Herd 7 parent 0"}));

    // The sheets, numbered from 1.
    ASSERT_EQ(g::BatchMixSheet.Count, 2);
    EXPECT_EQ(g::BatchMixSheet.id, 3);
    EXPECT_EQ(g::BatchMixSheet.RptBy, "J. Smith");
    EXPECT_EQ(g::BatchMixSheet.NumCows, 120);
    EXPECT_EQ(g::BatchMixSheet.Percent, 12.5f);
    EXPECT_EQ(g::BatchMixSheet.Entries(2), (SheetEntry{"Soybean  meal 48", 2, 270, 2}));
    ASSERT_EQ(g::FeedingSheet.Count, 1);
    EXPECT_EQ(g::FeedingSheet.RptBy, "");
    EXPECT_EQ(g::FeedingSheet.Entries(1), (SheetEntry{"Corn silage", 0, 1350.5f, 1}));

    // The optimiser: every entry, and every parameter, the last three included.
    const OptimizerSettings& s = g::OptimizerSettings;
    EXPECT_EQ(s.bAmountAA, 1);
    EXPECT_EQ(s.Ratio, 3);
    EXPECT_EQ(s.bNutrientsNL, 1);
    EXPECT_EQ(s.NLConstraints[3].Selected, 0);
    EXPECT_EQ(s.NLConstraints[4].Selected, 1);
    EXPECT_EQ(s.NLConstraints[14].MaxPercent, 15.5f);
    EXPECT_EQ(s.MVConstraints[16].MinPercent, 17.25f);
    EXPECT_EQ(s.MVConstraints[1].MinPercent, s.NLConstraints[12].MinPercent);
    EXPECT_EQ(s.NLParameters.mode, 110);
    EXPECT_EQ(s.NLParameters.bigbnd, 1e10);
    EXPECT_EQ(s.NLParameters.objeps, 1e-05);
    EXPECT_EQ(s.NLParameters.objrep, 0.001);
    EXPECT_EQ(s.NLParameters.gLgeps, 0.0005);
    EXPECT_EQ(
        Count("tblNutrientConstraints WHERE TypeID = " + std::to_string(g::CurrentSession.NLConstraintsID)),
        32);
    EXPECT_GT(g::CurrentSession.ID, 0);

    // Saved again with no model run between: the same file.
    const std::string saved = folder + "Saved.ssn";
    ui.AnswerFile(saved, 1);
    std::string mode = "SaveAs";
    ASSERT_EQ(SaveSessionAs(mode), SaveAnswer::Saved);
    EXPECT_EQ(doctests::ReadBytes(saved), doctests::ReadBytes(doctests::Fixture("Session.ssn")));
}

// ---- older versions

TEST_F(SessionFileTest, Version300KUsesTheOlderNumberingAndTakesLimitsOnlyAfterTheRation) {
    StartSession();
    const OptimizerSettings before = g::OptimizerSettings;
    ASSERT_EQ(ReadFixture("Session300K.ssn"), 1);
    EXPECT_TRUE(ui.Log.empty());
    EXPECT_EQ(g::CurrentSession.MJoule, kNo);  // "Metric" is metric in megacalories
    EXPECT_EQ(g::CurrentSession.AsFed, kYes);

    // The rows in the 3.0.0K layout, value by value as the row reader reads them.
    const doctests::ReadFixture rows = doctests::ReadRowFixture("rows_3.0.0K.txt");
    ASSERT_EQ(rows.Result, kRowsRead);
    ASSERT_EQ(g::RationBank.NumberFeeds, 2);
    for (int i = 1; i <= 2; ++i) {
        FeedValues expected = rows.Record.Values(i);
        expected.WeightFed = i + 0.5f;
        if (i == 1) {
            // "[LPConstraints]" after the ration: its limits and selection; the one before it counted
            // other feeds and changed nothing.
            expected.Selected = 0;
            expected.MinAmt = 1.5f;
            expected.MaxAmt = 4.5f;
        } else {
            expected.Selected = 1;
            expected.MinAmt = 0;
            expected.MaxAmt = 2.75f;
        }
        EXPECT_TRUE(SameBytes(g::RationBank.Values(i), expected)) << "feed " << i;
    }

    // "[QPConstraints]": old entries 1 to 6 stay, 7 to 10 become 9 to 12, 11 is dropped, 12 and 13
    // become 14 and 15; entry 5 unselected selects entry 4.
    const OptimizerSettings& s = g::OptimizerSettings;
    EXPECT_EQ(s.bAmountAA, 0);
    EXPECT_EQ(s.Ratio, 3);
    EXPECT_EQ(s.bPercentNL, 1);
    EXPECT_EQ(s.bNutrientsNL, 1);
    const int oldEntry[16] = {0, 1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 0, 12, 13};
    for (int k = 1; k <= 15; ++k) {
        const ConstraintEntry& e = s.NLConstraints[k - 1];
        if (oldEntry[k] == 0) {
            EXPECT_TRUE(SameBytes(e, before.NLConstraints[k - 1])) << "entry " << k;
            continue;
        }
        EXPECT_EQ(e.MinPercent, oldEntry[k] / 100.0f) << "entry " << k;
        EXPECT_EQ(e.MaxPercent, oldEntry[k] + 0.25f) << "entry " << k;
        EXPECT_EQ(e.Selected, k == 5 ? 0 : 1) << "entry " << k;
    }
    // "[QPParameters]" as "[NLParameters]"; the keys it lacks keep the new session's values.
    EXPECT_EQ(s.NLParameters.miter, 250);
    EXPECT_EQ(s.NLParameters.bigbnd, 1e6);
    EXPECT_EQ(s.NLParameters.objeps, before.NLParameters.objeps);
    EXPECT_EQ(sync.Calls, std::vector<std::string>{"RA Herd 7 parent 0"});
}

TEST_F(SessionFileTest, Version305RowsInOrderBReadValueByValue) {
    StartSession();
    ASSERT_EQ(ReadFixture("Session305B.ssn"), 1);
    const doctests::ReadFixture rows = doctests::ReadRowFixture("rows_3.0.5_order_b.txt");
    ASSERT_EQ(rows.Result, kRowsRead);
    ASSERT_EQ(g::RationBank.NumberFeeds, 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(SameBytes(g::RationBank.Values(i), rows.Record.Values(i))) << "feed " << i;
        EXPECT_EQ(g::RationBank.Feeds(i).Name, rows.Record.Feeds(i).Name);
        EXPECT_EQ(g::RationBank.Feeds(i).RefNumber, rows.Record.Feeds(i).RefNumber);
    }
}

TEST_F(SessionFileTest, Version2023AsksFirstUpdatesItsFeedsAndLeavesADeclinedMixOut) {
    UpdatingWindow update;
    SetfrmUpdFeeds(&update);
    StartSession();
    const int library = g::Feedbanks.UBound();
    ui.AnswerMsgBox(ui::AnswerOK);      // the old-version question
    ui.AnswerMsgBox(ui::AnswerOK);      // the first mix: update it
    ui.AnswerMsgBox(ui::AnswerCancel);  // the second: leave it out
    ASSERT_EQ(ReadFixture("Session2023.ssn"), 1);
    ASSERT_EQ(ui.Log.size(), 3u);
    EXPECT_EQ(ui.Log[0].Prompt, g::FileMessages(5));
    EXPECT_EQ(ui.Log[0].Title, g::FileTitles(5));
    EXPECT_EQ(ui.Log[1].Prompt, g::FileMessages(3));
    EXPECT_EQ(ui.Log[1].Title, "Old mix");
    EXPECT_EQ(ui.Log[2].Title, "Grower");  // three words without a total: the first is the name
    EXPECT_EQ(windows.Log, std::vector<std::string>{"help updfeeds"});
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
    EXPECT_EQ(g::Animal.AnimalType, 3);

    // The mix and the ration went through the update; the library is not asked again.
    EXPECT_EQ(update.Records, (std::vector<std::string>{"MX " + std::to_string(library + 1), "RA 0"}));
    EXPECT_TRUE(sync.Calls.empty());
    ASSERT_EQ(g::Feedbanks.UBound(), library + 1);
    const FeedBank& mix = g::Feedbanks(library + 1);
    EXPECT_EQ(mix.Name, "Old mix");
    EXPECT_EQ(mix.ParentID, g::RationBank.ID);

    // Value by value as the old layout reads them.
    const doctests::ReadFixture rows = doctests::ReadRowFixture("rows_2.0.23.txt");
    ASSERT_EQ(rows.Result, kRowsRead);
    for (const FeedBank* record : std::vector<const FeedBank*>{&mix, &g::RationBank}) {
        ASSERT_EQ(record->NumberFeeds, 2);
        for (int i = 1; i <= 2; ++i)
            EXPECT_TRUE(SameBytes(record->Values(i), rows.Record.Values(i)))
                << record->FBType << " feed " << i;
    }
}

TEST_F(SessionFileTest, CancelAtTheOldVersionQuestionReadsNothingFurther) {
    UpdatingWindow update;
    SetfrmUpdFeeds(&update);
    StartSession();
    const State before = Snapshot();
    ui.AnswerMsgBox(ui::AnswerCancel);
    g::DocStream.OpenForReading(doctests::Fixture("Session2023.ssn"));
    EXPECT_EQ(ReadSessionFile(kFileDate), 2);
    EXPECT_EQ(g::DocStream.Line(), 2);  // line 1 only
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Prompt, g::FileMessages(5));
    EXPECT_EQ(ui.Log[0].Style, ui::MsgOKCancel);
    EXPECT_EQ(update.Calls, 0);
    ExpectUnchanged(before, "cancelled");
}

// A session of a version given: a ration of corn silage and the ingredient mix "Blend".
std::vector<std::string> SessionWithBlend(const std::string& version) {
    const std::vector<std::string> ration = FixtureLines("ration_current.txt");
    return std::vector<std::string>{"Kestrova32 Version = " + version,
                                        "",
                                        "[Ration]",
                                        "2",
                                        " 22.5 Corn silage",
                                        ration[5],
                                        " 1.5 Blend",
                                        ration[9],
                                        "",
                                        "[IngredientMixes]",
                                        "1",
                                        "Blend",
                                        "2",
                                        " .5 Corn silage",
                                        ration[5],
                                        " .5 Soybean  meal 48",
                                        ration[7],
                                        ""};
}

TEST_F(SessionFileTest, IngredientMixFeedsOfFilesUpTo305AreRecomputedAndLaterOnesNot) {
    const auto session = SessionWithBlend;
    StartSession();
    ASSERT_EQ(ReadLines(session("3.0.7a")), 1);
    const FeedValues asRead = g::RationBank.Values(2);
    StartSession();
    g::IngMixBanks.Clear();
    ASSERT_EQ(ReadLines(session("3.0.5")), 1);
    const FeedValues recomputed = g::RationBank.Values(2);
    EXPECT_EQ(g::RationBank.Feeds(2).IsIngredientMix, kYes);
    EXPECT_NEAR(recomputed.DryMatter, (35 + 89) / 2.0, 5);
    EXPECT_NE(recomputed.DryMatter, asRead.DryMatter);
    EXPECT_EQ(recomputed.WeightFed, 1.5f);  // the ration keeps the amount
}

// ---- failures

struct Malformed {
    const char* What;
    std::function<void(std::vector<std::string>&)> Change;
    std::vector<int> Answers;  // of the boxes before the last
    int16_t Result;
    const char* Box;  // "failure", or the index of the document message shown last
};

std::vector<Malformed> MalformedCases() {
    // The n-th part (from 0) of a feed row's line 2 replaced.
    const auto part = [](std::string line, int n, const std::string& text) {
        std::vector<std::string> parts;
        std::size_t start = 0;
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            parts.push_back(line.substr(start, tab - start));
        parts.push_back(line.substr(start));
        parts.at(static_cast<std::size_t>(n)) = text;
        std::string joined;
        for (std::size_t k = 0; k < parts.size(); ++k) joined += (k ? "\t" : "") + parts[k];
        return joined;
    };
    const auto rationRow = [](std::vector<std::string>& l, int feed, int line) -> std::string& {
        return l[Find(l, "[Ration]") + 2 + 2 * (feed - 1) + (line - 1)];
    };
    return {
        {"a first line without \" = \"",
         [](auto& l) { l[0] = "Kestrova32 Version 3.0.7a"; },
         {},
         2,
         "failure"},
        {"an empty file", [](auto& l) { l.clear(); }, {}, 2, "failure"},
        {"a ration count larger than its rows",
         [](auto& l) { l[Find(l, "[Ration]") + 1] = "5"; },
         {},
         3,
         "6"},
        {"a TAB where the blank after the reference number belongs",
         [&](auto& l) { rationRow(l, 1, 2).replace(5, 1, "\t"); },
         {},
         3,
         "6"},
        {"a TAB where the blank before a name belongs",
         [&](auto& l) { rationRow(l, 3, 1) = " .125\tPremix"; },
         {},
         3,
         "6"},
        {"a non-number in a tail part",
         [&](auto& l) { rationRow(l, 2, 2) = part(rationRow(l, 2, 2), 119, "x"); },
         {},
         3,
         "6"},
        {"a file cut inside a row",
         [&](auto& l) {
             const std::size_t cut = Find(l, "[Ration]") + 5;
             l[cut] = l[cut].substr(0, 40);
             l.resize(cut + 1);
         },
         {},
         3,
         "6"},
        {"a FleshCondition without \" /\"",
         [](auto& l) { l[StartingWith(l, "FleshCondition = ")] = "FleshCondition = 550"; },
         {},
         2,
         "failure"},
        {"an element number 11",
         [](auto& l) { l[StartingWith(l, "TissueComposition[1] = ")] = "TissueComposition[11] = 1"; },
         {},
         2,
         "failure"},
        {"a mix whose rows fail, answered Cancel",
         [](auto& l) { l[Find(l, "[Mixes]") + 5].replace(5, 1, "\t"); },
         {},
         2,
         "4"},
        {"an ingredient mix whose rows fail, answered Cancel",
         [](auto& l) { l[Find(l, "[IngredientMixes]") + 4] = " .75\tLimestone"; },
         {},
         2,
         "1"},
        {"a sheet line with two TABs",
         [](auto& l) { l[Find(l, "[BatchMix]") + 9] = "Corn silage\t1\t2700"; },
         {},
         2,
         "failure"},
        {"a nutrient entry 16, after the ration was stored",
         [](auto& l) { l[Find(l, "Select[15] = no")] = "Select[16] = no"; },
         {},
         2,
         "failure"},
        {"a mineral key without an entry number",
         [](auto& l) { l[Find(l, "[MVConstraints]") + 1] = "Select = yes"; },
         {},
         2,
         "failure"},
        {"a parameter line without \" = \", in the last section",
         [](auto& l) { l[Find(l, "[NLParameters]") + 11] = "gLgeps"; },
         {},
         2,
         "failure"},
        {"a file of a newer program, declined",
         [](auto& l) { l[0] = "Kestrova32 Version = 3.1.0a"; },
         {},
         2,
         "newer"},
    };
}

TEST_F(SessionFileTest, AMalformedFileFailsWithItsMessageAndLeavesEverythingAsItWas) {
    const std::vector<std::string> good = FixtureLines("Session.ssn");
    for (const bool stored : {false, true}) {
        for (const Malformed& c : MalformedCases()) {
            const std::string what = std::string(c.What) + (stored ? ", session stored" : ", new session");
            Fresh();
            // What was there before: a custom feedbank and another file's ingredient mix, and for
            // the second round the session's own rows.
            FeedBank other;
            other.FBType = "FB";
            other.Name = "Other";
            other.Custom = kYes;
            other.FBIndex = static_cast<int16_t>(g::Feedbanks.UBound() + 1);
            g::Feedbanks.Add(other);
            SaveFeedBank(g::Feedbanks(g::Feedbanks.UBound()));
            FeedBank orphan;
            orphan.FBType = "IM";
            orphan.Name = "Orphan";
            g::IngMixBanks.Add(orphan);
            if (stored) {
                InitSessionRation();
                SaveSessionToDatabase();
            }
            const State before = Snapshot();

            std::vector<std::string> lines = good;
            c.Change(lines);
            for (int answer : c.Answers) ui.AnswerMsgBox(answer);
            ui.AnswerMsgBox(std::string(c.Box) == "failure" || std::string(c.Box) == "6" ? ui::AnswerOK
                                                                                         : ui::AnswerCancel);
            ui.Log.clear();
            const int16_t result = lines.empty() ? ReadBytes("") : ReadLines(lines);
            EXPECT_EQ(result, c.Result) << what;
            ASSERT_FALSE(ui.Log.empty()) << what;
            const std::string& box = ui.Log.back().Prompt;
            if (std::string(c.Box) == "failure") {
                EXPECT_NE(box.find(kFailureTail), std::string::npos) << what << ": " << box;
                EXPECT_EQ(ui.Log.back().Title, "") << what;
            } else if (std::string(c.Box) == "newer") {
                EXPECT_EQ(ui.Log.back().Title, "Newer File") << what;
            } else {
                EXPECT_EQ(box, g::FileMessages(std::stoi(c.Box))) << what;
            }
            ExpectUnchanged(before, what);
        }
    }
}

TEST_F(SessionFileTest, AStoreThatFailsMidwayLeavesEverythingAsItWas) {
    // The constraints are stored after the ration, its mix and its ingredient mix.
    StartSession();
    const State before = Snapshot();
    Sql("CREATE TRIGGER refuse_constraints BEFORE INSERT ON tblNutrientConstraints BEGIN SELECT "
        "RAISE(ABORT, 'refused'); END;");
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_EQ(ReadFixture("Session.ssn"), 2);
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_NE(ui.Log[0].Prompt.find("refused"), std::string::npos) << ui.Log[0].Prompt;
    EXPECT_NE(ui.Log[0].Prompt.find(kFailureTail), std::string::npos);
    ExpectUnchanged(before, "store refused");
    // The ingredient mix it had read is gone again, and with it the means to unmix.
    EXPECT_EQ(broadcast.Calls, (std::vector<std::string>{"unmix on", "unmix off"}));
}

TEST_F(SessionFileTest, AFailedReadTakesBackTheResultsOfItsIngredientMixUpdateToo) {
    // A file up to 3.0.5 has its ingredient-mix feeds recomputed, which runs the ration and stores
    // its results before the session has a row.
    const auto resultRows = [&] {
        return Rows("SELECT COUNT(*) FROM tblCalcFeed")[0] + " " + Rows("SELECT COUNT(*) FROM tblCalcSum")[0] +
               " " + Rows("SELECT COUNT(*) FROM tblCalcRequirements")[0];
    };
    Fresh();
    const std::string none = resultRows();
    ASSERT_EQ(ReadLines(SessionWithBlend("3.0.5")), 1);
    ASSERT_NE(resultRows(), none) << "the update stores results";

    // The same file failing after its ration: no row of the read stays, results included.
    DeleteSessionRecords();
    Fresh();
    const State before = Snapshot();
    const std::string rowsBefore = resultRows();
    std::vector<std::string> lines = SessionWithBlend("3.0.5");
    lines.insert(lines.end(), {"[MVConstraints]", "Select = yes", ""});
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_EQ(ReadLines(lines), 2);
    EXPECT_NE(ui.Log.back().Prompt.find(kFailureTail), std::string::npos);
    EXPECT_EQ(resultRows(), rowsBefore);
    ExpectUnchanged(before, "failed after the update");
}

TEST_F(SessionFileTest, TheLenientCasesStillRead) {
    const std::vector<std::string> good = FixtureLines("Session.ssn");
    int library = 0;
    const auto read = [&](const std::function<void(std::vector<std::string>&)>& change) {
        Fresh();
        library = g::Feedbanks.UBound();
        std::vector<std::string> lines = good;
        change(lines);
        return ReadLines(lines);
    };

    // A section cut short by the end of the file ends there.
    EXPECT_EQ(read([](auto& l) { l.resize(StartingWith(l, "HairDepth = ")); }), 1);
    EXPECT_EQ(g::Environment.HairCoat, 2);
    EXPECT_EQ(g::RationBank.NumberFeeds, 0);

    // A first line with " = " and nothing known after it: the new session's values; the text before
    // " = " plays no part.
    Fresh();
    const Animal fromTemplate = g::Animal;
    EXPECT_EQ(ReadLines({"Anything at all = 3.0.7a", "", "[Nothing]", "Animal Type = 1"}), 1);
    EXPECT_TRUE(SameBytes(g::Animal, fromTemplate));
    EXPECT_EQ(g::CurrentSession.Version, g::ProgramVersion);

    // A sheet's count is the number of its entries; a file ending after the batch-mix sheet leaves
    // the feeding sheet empty.
    EXPECT_EQ(read([](auto& l) {
                  l[Find(l, "[BatchMix]") + 1] = "5";
                  l.resize(Find(l, "[FeedingSheet]"));
              }),
              1);
    EXPECT_EQ(g::BatchMixSheet.Count, 2);
    EXPECT_EQ(g::BatchMixSheet.Entries.UBound(), 2);
    EXPECT_EQ(g::FeedingSheet.Count, 0);

    // A mix whose rows fail, answered OK: left out, the session marked changed, the rest read.
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_EQ(read([](auto& l) { l[Find(l, "[Mixes]") + 5].replace(5, 1, "\t"); }), 1);
    EXPECT_EQ(ui.Log.back().Prompt, g::FileMessages(4));
    EXPECT_EQ(ui.Log.back().Title, "Fresh cow  mix");
    EXPECT_EQ(g::Feedbanks.UBound(), library);
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
    EXPECT_EQ(g::RationBank.NumberFeeds, 3);

    // A mix line without a blank, answered OK: the rest of "[Mixes]" is left out, the ration read.
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_EQ(read([](auto& l) { l[Find(l, "[Mixes]") + 2] = "Freshcowmix"; }), 1);
    EXPECT_EQ(ui.Log.back().Prompt, g::FileMessages(2));
    EXPECT_EQ(ui.Log.back().Title, g::FileTitles(2));
    EXPECT_EQ(g::Feedbanks.UBound(), library);
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
    EXPECT_EQ(g::RationBank.NumberFeeds, 3);
    EXPECT_EQ(g::IngMixBanks.Count(), 1);

    // A mix of no feeds leaves no entry and has no rows.
    EXPECT_EQ(read([](auto& l) {
                  const auto m = static_cast<long>(Find(l, "[Mixes]"));
                  l[static_cast<std::size_t>(m) + 3] = "";
                  l.erase(l.begin() + m + 4, l.begin() + m + 8);
              }),
              1);
    EXPECT_EQ(g::Feedbanks.UBound(), library);
    EXPECT_EQ(g::RationBank.NumberFeeds, 3);
    EXPECT_NE(g::CurrentSession.SessionChanged, kYes);
}

TEST_F(SessionFileTest, ADamagedIngredientMixIsLeftOutAndTheReadGoesOnAsTheBoxSays) {
    const std::vector<std::string> good = FixtureLines("Session.ssn");
    struct Case {
        const char* What;
        std::function<void(std::vector<std::string>&)> Change;
        int Sheets;  // batch-mix entries read after the section
    };
    const std::vector<Case> cases = {
        {"a second ingredient mix whose feed count is no number",
         [](auto& l) {
             const std::size_t at = Find(l, "[IngredientMixes]");
             l[at + 1] = "2";
             l.insert(l.begin() + static_cast<long>(at) + 8, {"Cut premix", "-3"});
         },
         2},
        {"a file cut after the first of two ingredient mixes",
         [](auto& l) {
             const std::size_t at = Find(l, "[IngredientMixes]");
             l[at + 1] = "2";
             l.resize(at + 8);
         },
         0},
    };
    for (const Case& c : cases) {
        Fresh();
        std::vector<std::string> lines = good;
        c.Change(lines);
        ui.AnswerMsgBox(ui::AnswerOK);
        EXPECT_EQ(ReadLines(lines), 1) << c.What;
        ASSERT_EQ(ui.Log.size(), 1u) << c.What;
        EXPECT_EQ(ui.Log[0].Prompt, g::FileMessages(0)) << c.What;
        EXPECT_EQ(g::CurrentSession.SessionChanged, kYes) << c.What;
        // The mix read whole before it stays with the ration; the ration and what follows are read.
        ASSERT_EQ(g::IngMixBanks.Count(), 1) << c.What;
        EXPECT_EQ(g::IngMixBanks(1).Name, "Premix") << c.What;
        EXPECT_EQ(g::IngMixBanks(1).ParentID, g::RationBank.ID) << c.What;
        EXPECT_EQ(g::RationBank.NumberFeeds, 3) << c.What;
        EXPECT_EQ(g::RationBank.Feeds(3).IsIngredientMix, kYes) << c.What;
        EXPECT_EQ(g::BatchMixSheet.Entries.UBound(), c.Sheets) << c.What;
    }

    // Cancel stops the read, and nothing of it stays.
    Fresh();
    const State before = Snapshot();
    std::vector<std::string> lines = good;
    cases[0].Change(lines);
    ui.AnswerMsgBox(ui::AnswerCancel);
    EXPECT_EQ(ReadLines(lines), 2);
    ExpectUnchanged(before, "cancelled");
}

TEST_F(SessionFileTest, EveryReadStartsFromTheNewSessionNotFromThePreviousOne) {
    // The previous session: read, calculated, then closed as the dispatcher closes it.
    StartSession("Farm A");
    ASSERT_EQ(ReadFixture("Session.ssn"), 1);
    ASSERT_TRUE(DoCalc(g::RationBank));
    ASSERT_NE(g::DietResult.SumOfDryMatter, 0);
    DeleteSessionRecords();

    // The next file ends before its ration.
    StartSession("Farm B");
    const std::vector<std::string> good = FixtureLines("Session.ssn");
    std::vector<std::string> cut(good.begin(), good.begin() + static_cast<long>(Find(good, "[Mixes]")));
    ASSERT_EQ(ReadLines(cut), 1);
    EXPECT_EQ(g::RationBank.NumberFeeds, 0);
    EXPECT_EQ(g::RationBank.Name, "Farm B");
    EXPECT_EQ(g::RationBank.FBType, "RA");
    EXPECT_EQ(g::FeedResults.UBound(), 0);
    EXPECT_EQ(g::DietResult.SumOfDryMatter, 0);

    // Saved, it carries no feed of Farm A.
    const std::string path = folder + "Farm B.ssn";
    WriteFileSafely(path, [](const std::string& partial) {
        g::DocStream.OpenForWriting(partial);
        WriteSessionDocument();
        g::DocStream.Close();
    });
    const std::vector<std::string> saved = SplitLines(doctests::ReadBytes(path));
    EXPECT_EQ(saved[Find(saved, "[Ration]") + 1], "0");
    EXPECT_EQ(saved[Find(saved, "[Mixes]") + 1], "0");
}

// ---- saving

TEST_F(SessionFileTest, SaveAsAsksInTheLastFolderAndTakesTheFilesNameAndFolder) {
    StartSession("New Session");
    windows.folders["ssn"] = "/sessions";
    ui.AnswerText("");
    std::string mode = "SaveAs";
    EXPECT_EQ(SaveSessionAs(mode), SaveAnswer::Cancelled);
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Kind, "save");
    EXPECT_EQ(ui.Log[0].Title, "Save the session as");
    EXPECT_EQ(ui.Log[0].Prompt, "Session File (*.SSN)|*.ssn");
    EXPECT_EQ(ui.Log[0].Style, 2);
    EXPECT_EQ(ui.Log[0].Default, "New Session");
    EXPECT_EQ(ui.Log[0].Folder, "/sessions");
    EXPECT_EQ(windows.folders["ssn"], "/sessions");

    // A folder whose name begins with the file's title.
    std::filesystem::create_directory(folder + "herd.SSN files");
    const std::string target = folder + "herd.SSN files/herd.SSN";
    ui.AnswerFile(target, 1);
    ASSERT_EQ(SaveSessionAs(mode), SaveAnswer::Saved);
    EXPECT_EQ(g::CurrentSession.Name, "herd");
    EXPECT_EQ(g::CurrentSession.SessionFolder, folder + "herd.SSN files");
    EXPECT_EQ(windows.folders["ssn"], folder + "herd.SSN files");
    EXPECT_EQ(windows.Log, std::vector<std::string>{"session saved"});
    const std::vector<std::string> lines = SplitLines(doctests::ReadBytes(target));
    EXPECT_EQ(lines[0], "Kestrova32 Version = 3.0.7a");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[Find(lines, "[Mixes]") + 1], "0");
    EXPECT_EQ(lines[Find(lines, "[IngredientMixes]") + 1], "0");
    EXPECT_EQ(lines.back().rfind("gLgeps = ", 0), 0u);
    EXPECT_EQ(doctests::ReadBytes(target).substr(doctests::ReadBytes(target).size() - 2), "\r\n");
}

// Writes the open session into a file of the folder, as Save As writes it.
std::string SaveSession(const std::string& path) {
    WriteFileSafely(path, [](const std::string& partial) {
        g::DocStream.OpenForWriting(partial);
        WriteSessionDocument();
        g::DocStream.Close();
    });
    return path;
}

// A text a value or a sheet line holds never breaks the file: a line break or tab in a farm name,
// a feed's reference or a sheet entry comes back as a blank. A sheet entry whose name reads like
// one of the sheet's keys comes back as an entry.
TEST_F(SessionFileTest, LineBreaksAndTabsInTextsNeverBreakTheSavedSession) {
    StartSession();
    ASSERT_EQ(ReadFixture("Session.ssn"), 1);
    const int library = g::Feedbanks.UBound() - 1;
    g::RationBank.Feeds(1).RefNumber = "R\t001";
    g::FarmInfo.FarmName = "Hillside\r\n[Bovine]";
    g::BatchMixSheet.Entries(1).Name = "Corn\tsilage";
    g::BatchMixSheet.Entries(2).Name = "TotAmt = 5";
    g::FeedingSheet = g::BatchMixSheet;
    g::FeedingSheet.Entries(1).Name = "Percent = 50";
    g::FeedingSheet.Entries(2).Name = "Soy = meal";
    const std::string path = SaveSession(folder + "Texts.ssn");
    for (const std::string& line : SplitLines(doctests::ReadBytes(path)))
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;

    DeleteSessionRecords();
    g::Feedbanks.ReDimPreserve(library);
    g::IngMixBanks.Clear();
    StartSession();
    g::DocStream.OpenForReading(path);
    ASSERT_EQ(ReadSessionFile(kFileDate), 1);
    EXPECT_EQ(g::RationBank.Feeds(1).RefNumber, "R 001");
    EXPECT_EQ(g::FarmInfo.FarmName, "Hillside  [Bovine]");
    EXPECT_EQ(g::Animal.AnimalType, 2);
    EXPECT_EQ(SheetEntryNames(g::BatchMixSheet), (std::vector<std::string>{"Corn silage", "TotAmt = 5"}));
    EXPECT_EQ(g::BatchMixSheet.TotAmt, 2970);
    EXPECT_EQ(SheetEntryNames(g::FeedingSheet), (std::vector<std::string>{"Percent = 50", "Soy = meal"}));
    EXPECT_EQ(g::FeedingSheet.Percent, 12.5f);
}

// A feed's, mix's or ingredient mix's name that a file cannot keep as it is (a file or the feed
// window may bring one) is never written as another name: the save says which name, and the file
// saved before stays whole. Save of a feedbank too.
TEST_F(SessionFileTest, ANameTheFileCannotKeepStopsTheSaveAndLeavesTheFileWhole) {
    StartSession();
    ASSERT_EQ(ReadFixture("Session.ssn"), 1);
    const int mix = g::Feedbanks.UBound();
    const std::string path = SaveSession(folder + "Herd.ssn");
    const std::string saved = doctests::ReadBytes(path);
    g::SessionFile = path;
    doctests::AddOwnFeedList("FB", "Grains");
    const int16_t grains = static_cast<int16_t>(g::Feedbanks.UBound());
    g::Feedbanks(grains).ResizeFeeds(1);
    const std::string feedbank = folder + "Grains.fdb";
    const std::vector<std::pair<std::string, std::function<std::string&()>>> places = {
        {"a feed of the ration", [&]() -> std::string& { return g::RationBank.Feeds(2).Name; }},
        {"an ingredient mix", [&]() -> std::string& { return g::IngMixBanks(1).Name; }},
        {"a mix", [&]() -> std::string& { return g::Feedbanks(mix).Name; }},
        {"a feed of a mix", [&]() -> std::string& { return g::Feedbanks(mix).Feeds(1).Name; }},
    };
    for (const fixtures::NameCase& c : fixtures::UnfitNames()) {
        if (c.fault != NameFault::Unstorable) continue;
        SCOPED_TRACE(c.what);
        const std::string shown = "\"" + Cp1252ToUtf8(Utf8ToCp1252(ControlCharactersAsBlanks(c.name))) + "\"";
        for (const auto& [where, name] : places) {
            SCOPED_TRACE(where);
            const std::string kept = name();
            name() = c.name;
            ui.Log.clear();
            ui.AnswerMsgBox(ui::AnswerOK);
            EXPECT_EQ(SaveSessionToItsFile(), SaveAnswer::Cancelled);
            ASSERT_EQ(ui.Log.size(), 1u);
            EXPECT_EQ(ui.Log[0].Prompt, "The session file could not be written to your chosen drive.\r\nThe name " +
                                            shown + " holds a tab, a line break or a sign a saved file cannot "
                                                    "keep. Rename it, then save again.");
            EXPECT_EQ(doctests::ReadBytes(path), saved);
            name() = kept;
        }
        g::Feedbanks(grains).Feeds(1).Name = c.name;
        ui.Log.clear();
        ui.AnswerFile(feedbank, 1);
        ui.AnswerMsgBox(ui::AnswerOK);
        EXPECT_EQ(SaveFeedbankOrMixAs(grains), SaveAnswer::Cancelled);
        EXPECT_NE(ui.Log.back().Prompt.find(shown), std::string::npos) << ui.Log.back().Prompt;
        EXPECT_FALSE(std::filesystem::exists(feedbank));
    }
    // Put right, the names save again.
    EXPECT_EQ(SaveSessionToItsFile(), SaveAnswer::Saved);
}

TEST_F(SessionFileTest, ANewSessionSavedAndOpenedGivesTheSameResults) {
    // A winter day, so the coat and hide count in the cow's energy. The weight change is typed: a
    // default one is worked out again from the age when a file is read.
    StartSession();
    InitSessionRation();
    g::Environment.CurrentTemperature = -15;
    g::Environment.PreviousTemperature = -15;
    g::Animal.DefaultLWC.Value = 0;
    g::Animal.AverageDailyGain = 200;
    const std::vector<FeedValues> feeds = fixtures::LibraryRation(5);
    g::RationBank.ResizeFeeds(5);
    for (int i = 1; i <= 5; ++i) {
        g::RationBank.Feeds(i).rowID = i;
        g::RationBank.Feeds(i).Name = "Feed " + std::to_string(i);
        g::RationBank.Values(i) = feeds[static_cast<std::size_t>(i - 1)];
    }
    ASSERT_TRUE(DoCalc(g::RationBank));
    const DietResult calculated = g::DietResult;
    const Environment environment = g::Environment;
    const Management management = g::Management;
    const std::string path = SaveSession(folder + "New.ssn");

    StartSession("New");
    g::DocStream.OpenForReading(path);
    ASSERT_EQ(ReadSessionFile(kFileDate), 1);
    EXPECT_EQ(g::Environment.Hide, environment.Hide);
    EXPECT_EQ(g::Management.PastureQuality, management.PastureQuality);
    EXPECT_TRUE(SameBytes(g::Environment, environment));
    EXPECT_TRUE(SameBytes(g::Management, management));
    // The feeds' values come back to the seven digits a document keeps; the results with them.
    ASSERT_TRUE(DoCalc(g::RationBank));
    for (int i = 0; i < int(std::size(DietResultFields)); ++i) {
        const double was = VKTFieldValue(calculated, DietResultFields, i);
        const double is = VKTFieldValue(g::DietResult, DietResultFields, i);
        EXPECT_NEAR(is, was, 1e-4 * std::max(1.0, std::fabs(was))) << DietResultFields[i].Name;
    }
}

TEST_F(SessionFileTest, SaveAsNeverDamagesTheFileItWouldReplace) {
    StartSession("Herd");
    ASSERT_EQ(ReadFixture("Session.ssn"), 1);
    const std::string target = folder + "Kept.ssn";
    doctests::WriteBytes(target, "the user's old session");
    ::chmod(target.c_str(), 0444);
    std::string mode = "SaveAs";

    // Kept protected: not written, the session keeps its name.
    ui.AnswerFile(target, 1);
    ui.AnswerMsgBox(ui::AnswerCancel);
    EXPECT_EQ(SaveSessionAs(mode), SaveAnswer::Cancelled);
    EXPECT_EQ(ui.Log.back().Title, "File Is Protected");
    EXPECT_EQ(doctests::ReadBytes(target), "the user's old session");
    EXPECT_EQ(g::CurrentSession.Name, "Herd");
    EXPECT_TRUE(windows.Log.empty());

    // A write that fails midway (a value that is no finite number cannot be written): the old file
    // whole, no partial file, not reported as saved.
    const float kept = g::RationBank.Values(2).NDF;
    g::RationBank.Values(2).NDF = std::numeric_limits<float>::quiet_NaN();
    ui.AnswerFile(target, 1);
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_EQ(SaveSessionAs(mode), SaveAnswer::Cancelled);
    // The box says what failed: no disk was full.
    EXPECT_EQ(ui.Log.back().Prompt, "The session file could not be written to your chosen drive.\r\nOverflow");
    EXPECT_EQ(doctests::ReadBytes(target), "the user's old session");
    EXPECT_EQ(g::CurrentSession.Name, "Herd");
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_FALSE(IsPartialFileName(entry.path().filename().string())) << entry.path();
    g::RationBank.Values(2).NDF = kept;

    // The partial file gone before it replaces the target (as when the disk fails there): the
    // replacing is checked, not only that a target exists.
    struct InterruptingUI : ui::ScriptedUI {
        std::string Folder;
        int MsgBox(const std::string& prompt, int style, const std::string& title) override {
            for (const auto& entry : std::filesystem::directory_iterator(Folder))
                if (IsPartialFileName(entry.path().filename().string()))
                    std::filesystem::remove(entry.path());
            return ScriptedUI::MsgBox(prompt, style, title);
        }
    } interrupting;
    interrupting.Folder = folder;
    interrupting.AnswerFile(target, 1);
    interrupting.AnswerMsgBox(ui::AnswerOK);
    interrupting.AnswerMsgBox(ui::AnswerOK);
    ui::SetUI(&interrupting);
    EXPECT_EQ(SaveSessionAs(mode), SaveAnswer::Cancelled);
    ui::SetUI(&ui);
    ASSERT_EQ(interrupting.Log.size(), 3u);
    EXPECT_EQ(interrupting.Log[1].Title, "File Is Protected");
    EXPECT_EQ(interrupting.Log[2].Prompt.rfind(
                  "The session file could not be written to your chosen drive.\r\nPath not found: " + folder + ".Kept.ssn.partial-",
                  0),
              0u)
        << interrupting.Log[2].Prompt;
    EXPECT_EQ(doctests::ReadBytes(target), "the user's old session");
    EXPECT_EQ(g::CurrentSession.Name, "Herd");

    // Released: written, left writable, and the session named after it.
    ::chmod(target.c_str(), 0444);
    ui.AnswerFile(target, 1);
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_EQ(SaveSessionAs(mode), SaveAnswer::Saved);
    EXPECT_EQ(doctests::ReadBytes(target), doctests::ReadBytes(doctests::Fixture("Session.ssn")));
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_NE(st.st_mode & S_IWUSR, 0u);
    EXPECT_EQ(g::CurrentSession.Name, "Kept");
}

// ---- opening

TEST_F(SessionFileTest, OpeningASessionNamesItAndStandsAtItsFirstLineWithoutEverCreatingAFile) {
    StartSession();
    const std::string path = Write("Herd.SSN", "Kestrova32 Version = 3.0.7a\r\n");
    windows.folders["ssn"] = "/start";
    ui.AnswerFile(path, 1);
    double date = 0;
    EXPECT_EQ(OpenOrNewDocument("ssn", 7, date, 7), "Herd");
    EXPECT_EQ(ui.Log.back().Title, "Open the session");
    EXPECT_EQ(ui.Log.back().Folder, "/start");
    EXPECT_EQ(g::CurrentSession.Name, "Herd");
    EXPECT_EQ(g::CurrentSession.SessionFolder, folder.substr(0, folder.size() - 1));
    EXPECT_EQ(windows.folders["ssn"], folder.substr(0, folder.size() - 1));
    EXPECT_EQ(date, g::FileSystem.FileDateTime(path));
    EXPECT_NEAR(date, NowDate(), 1.0 / 24);
    EXPECT_EQ(g::DocStream.ReadLine(), "Kestrova32 Version = 3.0.7a");

    // The full path when it is wanted; a cancelled dialog gives "" and the present time.
    ui.AnswerFile(path, 1);
    EXPECT_EQ(OpenOrNewDocument("ssn", 7, date, 6), path);
    ui.AnswerText("");
    date = 0;
    EXPECT_EQ(OpenOrNewDocument("ssn", 7, date, 7), "");
    EXPECT_NEAR(date, NowDate(), 1.0 / 24);

    // From the recent list: its folder becomes the last one used; an ending in any case goes, a
    // name without one stays whole.
    const std::string plain = Write("herd", "Kestrova32 Version = 3.0.7a\r\n");
    EXPECT_EQ(OpenRecentSession(plain, date), "herd");
    std::filesystem::create_directory(folder + "Herd.ssn files");
    const std::string inner = folder + "Herd.ssn files/Herd.ssn";
    doctests::WriteBytes(inner, "x = y\r\n");
    windows.folders["ssn"] = "/elsewhere";
    EXPECT_EQ(OpenRecentSession(inner, date), "Herd");
    EXPECT_EQ(g::CurrentSession.SessionFolder, folder + "Herd.ssn files");
    EXPECT_EQ(windows.folders["ssn"], folder + "Herd.ssn files");

    // A file that is gone is reported by its error, and no file is made in its place.
    const std::string gone = folder + "Gone.ssn";
    const SessionInfo session = g::CurrentSession;
    try {
        OpenRecentSession(gone, date);
        ADD_FAILURE() << "a missing file opened";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.Number, errFileNotFound);
        EXPECT_EQ(error.Description, "File not found: " + gone);
    }
    EXPECT_FALSE(std::filesystem::exists(gone));
    EXPECT_EQ(g::CurrentSession, session);
    ui.AnswerFile(gone, 1);
    EXPECT_THROW(OpenOrNewDocument("ssn", 7, date, 7), RunTimeError);
    EXPECT_FALSE(std::filesystem::exists(gone));
}

// Save writes the session into the file it was opened from or last saved to, by its own path (the
// letter case of its name and ending as they are), without a dialog; a session without a file goes
// to Save As.
TEST_F(SessionFileTest, SaveWritesIntoTheSessionsOwnFileWithoutADialog) {
    StartSession();
    double date = 0;
    // Opened from a file.
    const std::string opened = Write("Herd.SSN", doctests::ReadBytes(doctests::Fixture("Session.ssn")));
    ui.AnswerFile(opened, 1);
    ASSERT_EQ(OpenOrNewDocument("ssn", 7, date, 7), "Herd");
    EXPECT_EQ(g::SessionFile, opened);
    ASSERT_EQ(ReadSessionFile(kFileDate), 1);
    g::DocStream.Close();
    const SessionInfo session = g::CurrentSession;
    g::FarmInfo.FarmName = "Hillside";
    ui.Log.clear();
    windows.Log.clear();
    EXPECT_EQ(SaveSessionToItsFile(), SaveAnswer::Saved);
    EXPECT_TRUE(ui.Log.empty()) << "no dialog";
    EXPECT_EQ(windows.Log, std::vector<std::string>{"session saved"});
    EXPECT_EQ(g::CurrentSession.Name, session.Name);
    EXPECT_EQ(g::CurrentSession.SessionFolder, session.SessionFolder);
    const std::vector<std::string> lines = SplitLines(doctests::ReadBytes(opened));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "FarmName = Hillside"), lines.end());
    EXPECT_FALSE(std::filesystem::exists(folder + "Herd.ssn")) << "not a file of another name";

    // Saved as another file: that file is the session's from then on.
    const std::string other = folder + "Pen 2.ssn";
    ui.AnswerFile(other, 1);
    std::string mode = "SaveAs";
    ASSERT_EQ(SaveSessionAs(mode), SaveAnswer::Saved);
    EXPECT_EQ(g::SessionFile, other);
    g::FarmInfo.FarmName = "Lowfield";
    ui.Log.clear();
    EXPECT_EQ(SaveSessionToItsFile(), SaveAnswer::Saved);
    EXPECT_TRUE(ui.Log.empty());
    const std::vector<std::string> saved = SplitLines(doctests::ReadBytes(other));
    EXPECT_NE(std::find(saved.begin(), saved.end(), "FarmName = Lowfield"), saved.end());

    // Reopened from the recent list, then a new session: the new one has no file, and Save asks.
    EXPECT_EQ(OpenRecentSession(opened, date), "Herd");
    EXPECT_EQ(g::SessionFile, opened);
    g::DocStream.Close();
    EXPECT_EQ(OpenOrNewDocument("ssn", 6, date, 7), "New Session");
    EXPECT_EQ(g::SessionFile, "");
    ui.Log.clear();
    ui.AnswerText("");
    EXPECT_EQ(SaveSessionToItsFile(), SaveAnswer::Cancelled);
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Kind, "save");
}

// A file's name may hold a tab or a line break; a typed feedbank or mix name may have one pasted in.
// Such a name is refused with its box wherever a document takes it, and nothing is opened or
// written.
TEST_F(SessionFileTest, DocumentNamesWithControlCharactersAreRefusedWhereverTheyAreTaken) {
    StartSession("Herd");
    const std::string kInvalid = "Invalid Name";
    const SessionInfo session = g::CurrentSession;
    double date = 0;

    // Opening: nothing is read, the session keeps its name.
    const std::string broken = Write("Corn silage\t20\r\nGARBAGE.ssn", "Kestrova32 Version = 3.0.7a\r\n");
    ui.AnswerFile(broken, 1);
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_EQ(OpenOrNewDocument("ssn", 7, date, 7), "");
    EXPECT_EQ(ui.Log.back().Title, kInvalid);
    EXPECT_EQ(g::CurrentSession.Name, "Herd");
    EXPECT_TRUE(windows.Log.empty()) << "no session named, so saving is not enabled by it";

    // A new feedbank or mix name typed with a control character.
    for (const char* type : {"fdb", "mix"}) {
        SCOPED_TRACE(type);
        ui.AnswerText("Fresh\r\ncows");
        ui.AnswerMsgBox(ui::AnswerOK);
        EXPECT_EQ(OpenOrNewDocument(type, 6, date, 7), "");
        EXPECT_EQ(ui.Log.back().Title, kInvalid);
    }

    // Save As to such a file writes nothing and keeps the session's name.
    const std::string target = folder + "Pen\n2.ssn";
    ui.AnswerFile(target, 1);
    ui.AnswerMsgBox(ui::AnswerOK);
    std::string mode = "SaveAs";
    EXPECT_EQ(SaveSessionAs(mode), SaveAnswer::Cancelled);
    EXPECT_EQ(ui.Log.back().Title, kInvalid);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(g::CurrentSession.Name, session.Name);
    EXPECT_EQ(g::CurrentSession.SessionFolder, session.SessionFolder);

    // A name on one line with a blank in it passes.
    std::string plain = " Pen 2 ";
    EXPECT_EQ(ValidateDocumentName("mix", plain), "Pen 2");
}

// Every document name, a file's or a typed one, that no saved file could carry is refused with
// the "Invalid Name" box wherever it is taken: opening a session, a feedbank or a mix, naming a new
// feedbank or mix, Save As of the session and of a feedbank. Nothing is opened, named or written.
TEST_F(SessionFileTest, DocumentNamesNoFileCanCarryAreRefusedWhereverTheyAreTaken) {
    StartSession("Herd");
    doctests::AddOwnFeedList("FB", "Grains");
    const int16_t grains = static_cast<int16_t>(g::Feedbanks.UBound());
    const SessionInfo session = g::CurrentSession;
    double date = 0;
    std::string mode = "SaveAs";
    for (const fixtures::NameCase& c : fixtures::UnfitNames()) {
        SCOPED_TRACE(c.what);
        const std::vector<std::pair<std::string, std::function<bool()>>> entries = {
            {"open a session", [&] { ui.AnswerFile(folder + c.name + ".ssn", 1);
                                     return OpenOrNewDocument("ssn", 7, date, 7).empty(); }},
            {"open a feedbank", [&] { ui.AnswerFile(folder + c.name + ".fdb", 1);
                                      return ShowOpenDocumentDialog("fdb").Name.empty(); }},
            {"open a mix", [&] { ui.AnswerFile(folder + c.name + ".mix", 1);
                                 return ShowOpenDocumentDialog("mix").Name.empty(); }},
            {"a new feedbank", [&] { ui.AnswerText(c.name); return OpenOrNewDocument("fdb", 6, date, 7).empty(); }},
            {"a new mix", [&] { ui.AnswerText(c.name); return OpenOrNewDocument("mix", 6, date, 7).empty(); }},
            {"session save as", [&] { ui.AnswerFile(folder + c.name + ".ssn", 1);
                                      return SaveSessionAs(mode) == SaveAnswer::Cancelled; }},
            {"feedbank save as", [&] { ui.AnswerFile(folder + c.name + ".fdb", 1);
                                       return SaveFeedbankOrMixAs(grains) == SaveAnswer::Cancelled; }},
        };
        for (const auto& [where, take] : entries) {
            SCOPED_TRACE(where);
            ui.Log.clear();
            ui.AnswerMsgBox(ui::AnswerOK);
            EXPECT_TRUE(take());
            ASSERT_FALSE(ui.Log.empty());
            EXPECT_EQ(ui.Log.back().Title, "Invalid Name");
        }
        EXPECT_EQ(g::CurrentSession.Name, session.Name);
        EXPECT_EQ(g::Feedbanks(grains).Name, "Grains");
        EXPECT_TRUE(windows.Log.empty()) << windows.Log.front();
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find("Corn"), std::string::npos) << entry.path() << " was written";

    // White space around a name, no-break spaces too, is trimmed wherever a name is taken.
    std::string name = fixtures::kNameWithSpacesAround;
    EXPECT_EQ(ValidateDocumentName("mix", name), fixtures::kNameTrimmed);
    ui.AnswerFile(folder + fixtures::kNameWithSpacesAround + ".ssn", 1);
    ASSERT_EQ(SaveSessionAs(mode), SaveAnswer::Saved);
    EXPECT_EQ(g::CurrentSession.Name, fixtures::kNameTrimmed);
    ui.AnswerFile(folder + fixtures::kNameWithSpacesAround + ".fdb", 1);
    ASSERT_EQ(SaveFeedbankOrMixAs(grains), SaveAnswer::Saved);
    EXPECT_EQ(g::Feedbanks(grains).Name, fixtures::kNameTrimmed);
}

// A save whose dialog step fails (not the writing) says what went wrong, not that the disk may be
// full.
TEST_F(SessionFileTest, ASaveAsWhoseDialogFailsSaysWhatWentWrong) {
    StartSession("Herd");
    struct FailingDialogUI : ui::ScriptedUI {
        ui::FileDialogResult ShowSave(const ui::FileDialogRequest&) override {
            throw RunTimeError(errBadFileNameOrNumber, "Bad file name: the dialog could not be shown");
        }
    } failing;
    ui::SetUI(&failing);
    std::string mode = "SaveAs";
    EXPECT_EQ(SaveSessionAs(mode), SaveAnswer::Cancelled);
    ui::SetUI(&ui);
    ASSERT_EQ(failing.Log.size(), 1u);
    EXPECT_EQ(failing.Log[0].Prompt,
              "The session file could not be written to your chosen drive.\r\nBad file name: the dialog could "
              "not be shown");
    EXPECT_EQ(failing.Log[0].Style, ui::MsgCritical);
    EXPECT_EQ(g::CurrentSession.Name, "Herd");
}

TEST_F(SessionFileTest, NewDocumentsAreNamedWithoutAFile) {
    StartSession();
    double date = 0;
    EXPECT_EQ(OpenOrNewDocument("ssn", 6, date, 7), "New Session");
    EXPECT_EQ(g::CurrentSession.Name, "New Session");
    EXPECT_EQ(g::CurrentSession.SessionFolder + "/", g::AppFolder);
    EXPECT_EQ(windows.Log, std::vector<std::string>{"session named"});
    EXPECT_TRUE(ui.Log.empty());

    doctests::AddOwnFeedList("FB", "Grains");
    ui.AnswerText(" Forages ");
    EXPECT_EQ(OpenOrNewDocument("fdb", 6, date, 7), "Forages");
    EXPECT_EQ(ui.Log.back().Prompt, "Enter a unique feedbank name");
    EXPECT_EQ(ui.Log.back().Title, "New FeedBank");
    EXPECT_EQ(ui.Log.back().Default, "NewFeedBank");
    ui.AnswerText("grains");
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_EQ(OpenOrNewDocument("fdb", 6, date, 7), "");
    EXPECT_EQ(ui.Log.back().Prompt, "This FeedBank name is already in use.");
    ui.AnswerText("");
    EXPECT_EQ(OpenOrNewDocument("mix", 6, date, 7), "");
    EXPECT_EQ(ui.Log.back().Title, "New Mix");
    EXPECT_EQ(OpenOrNewDocument("txt", 6, date, 7), "");
}

// ---- through the program's procedures: open from the recent list, change an amount, save, reopen

TEST_F(SessionFileTest, AnAmountChangedAfterOpeningFromTheRecentListIsThereWhenReopened) {
    const std::string path = folder + "Herd.ssn";
    std::filesystem::copy_file(doctests::Fixture("Session.ssn"), path);
    const int library = [&] {
        StartSession();
        return g::Feedbanks.UBound();
    }();
    const auto open = [&] {
        StartSession();
        double date = 0;
        ASSERT_EQ(OpenRecentSession(path, date), "Herd");
        ASSERT_EQ(ReadSessionFile(date), 1);
        DoCalc(g::RationBank);
    };
    // Closing as the shell does: the session's rows and the lists it brought go.
    const auto close = [&] {
        DeleteSessionRecords();
        for (int i = g::Feedbanks.UBound(); i > library; --i) DeleteFeedBankRecords(g::Feedbanks(i).ID);
        g::Feedbanks.ReDimPreserve(library);
        while (!g::IngMixBanks.Empty()) RemoveIngredientMix(static_cast<int16_t>(g::IngMixBanks.UBound()));
    };

    open();
    EXPECT_FLOAT_EQ(g::DietResult.SumOfWeightFed, 22.5f + 2.25f + 0.125f);
    g::RationBank.Values(1).WeightFed = 30;
    ReCalcRation();
    EXPECT_FLOAT_EQ(g::DietResult.SumOfWeightFed, 30 + 2.25f + 0.125f);
    ui.AnswerFile(path, 1);
    std::string mode = "SaveAs";
    ASSERT_EQ(SaveSessionAs(mode), SaveAnswer::Saved);
    close();

    open();
    EXPECT_EQ(g::RationBank.Values(1).WeightFed, 30);
    EXPECT_FLOAT_EQ(g::DietResult.SumOfWeightFed, 30 + 2.25f + 0.125f);
    EXPECT_EQ(g::Feedbanks(library + 1).Name, "Fresh cow  mix");
    EXPECT_EQ(g::RationBank.Feeds(3).IsIngredientMix, kYes);
}

}  // namespace
