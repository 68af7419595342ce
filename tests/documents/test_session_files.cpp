// Reading session files whole: a present-version session read into the records and saved again
// byte for byte; the older versions' constraint numbering, "[LPConstraints]", row orders and
// fat-model update; every malformed file failing with its message while the records, the feed
// lists and the stored rows stay as they were, and the lenient cases that still read.
#include "session_file_test_support.h"

using namespace sessiontest;

namespace {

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
    Fresh();
    const float templateMinimum = g::OptimizerSettings.MVConstraints[16].MinPercent;
    ASSERT_NE(templateMinimum, 17.25f) << "the file's value, which the cut leaves out";
    EXPECT_EQ(read([](auto& l) { l.resize(StartingWith(l, "minPercent[17] = ")); }), 1);
    EXPECT_EQ(g::OptimizerSettings.MVConstraints[16].Selected, 1);
    EXPECT_EQ(g::OptimizerSettings.MVConstraints[16].MinPercent, templateMinimum);
    EXPECT_EQ(g::RationBank.NumberFeeds, 3);

    // A first line with " = " and an empty ration: the new session's values; the text before " = "
    // plays no part, and an unknown section's lines are passed over. Without its ration the same
    // file is no session.
    Fresh();
    const Animal fromTemplate = g::Animal;
    const std::vector<std::string> unknown = {"Anything at all = 3.0.7a", "", "[Nothing]", "Animal Type = 1",
                                              ""};
    std::vector<std::string> emptyRation = unknown;
    emptyRation.insert(emptyRation.end(), {"[Ration]", "0", ""});
    EXPECT_EQ(ReadLines(emptyRation), 1);
    EXPECT_TRUE(SameBytes(g::Animal, fromTemplate));
    EXPECT_EQ(g::CurrentSession.Version, g::ProgramVersion);
    EXPECT_EQ(g::RationBank.NumberFeeds, 0);
    Fresh();
    const State before = Snapshot();
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_EQ(ReadLines(unknown), 2);
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_NE(ui.Log[0].Prompt.find(kFailureTail), std::string::npos) << ui.Log[0].Prompt;
    ExpectUnchanged(before, "no ration");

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
                  l[static_cast<std::size_t>(m) + 3] = "0";
                  l.erase(l.begin() + m + 4, l.begin() + m + 8);
              }),
              1);
    EXPECT_EQ(g::Feedbanks.UBound(), library);
    EXPECT_EQ(g::RationBank.NumberFeeds, 3);
    EXPECT_NE(g::CurrentSession.SessionChanged, kYes);
}

TEST_F(SessionFileTest, ADamagedIngredientMixIsLeftOutAndTheReadGoesOnAsTheBoxSays) {
    const std::vector<std::string> good = FixtureLines("Session.ssn");
    // The lines of another ration, one corn silage of 99 kg, which a damaged section may hold.
    const auto anotherRation = [](const std::vector<std::string>& l) {
        return std::vector<std::string>{"[Ration]", "1", " 99 Corn silage", l[Find(l, "[Ration]") + 3]};
    };
    struct Case {
        const char* What;
        std::function<void(std::vector<std::string>&)> Change;
        bool Box;          // the damaged-mix question is asked
        const char* Kept;  // the ingredient mix that stays, "" for none
        int Sheets;        // batch-mix entries read after the section
    };
    const std::vector<Case> cases = {
        {"a second ingredient mix whose feed count is no number",
         [](auto& l) {
             const std::size_t at = Find(l, "[IngredientMixes]");
             l[at + 1] = "2";
             l.insert(l.begin() + static_cast<long>(at) + 8, {"Cut premix", "-3"});
         },
         true, "Premix", 2},
        {"a file cut after the first of two ingredient mixes",
         [](auto& l) {
             const std::size_t at = Find(l, "[IngredientMixes]");
             l[at + 1] = "2";
             l.resize(at + 8);
         },
         true, "Premix", 0},
        {"the first of two ingredient mixes with a count of -5, another ration's lines after it",
         [&](auto& l) {
             const std::size_t at = Find(l, "[IngredientMixes]");
             const std::vector<std::string> ration = anotherRation(l);
             l[at + 1] = "2";
             l[at + 3] = "-5";
             std::copy(ration.begin(), ration.end(), l.begin() + static_cast<long>(at) + 4);
         },
         true, "", 2},
        {"one ingredient mix announced, another ration's lines before the section's end",
         [&](auto& l) {
             const std::size_t at = Find(l, "[IngredientMixes]");
             const std::vector<std::string> ration = anotherRation(l);
             l.insert(l.begin() + static_cast<long>(at) + 8, ration.begin(), ration.end());
         },
         true, "Premix", 2},
    };
    for (const Case& c : cases) {
        Fresh();
        std::vector<std::string> lines = good;
        c.Change(lines);
        if (c.Box) ui.AnswerMsgBox(ui::AnswerOK);
        EXPECT_EQ(ReadLines(lines), 1) << c.What;
        EXPECT_EQ(Boxes(), c.Box ? std::vector<std::string>{g::FileMessages(0)} : std::vector<std::string>{})
            << c.What;
        EXPECT_EQ(g::CurrentSession.SessionChanged == kYes, c.Box) << c.What;
        // The mix read whole before it stays with the ration; the file's own ration and what
        // follows the section are read.
        const bool kept = *c.Kept != 0;
        EXPECT_EQ(g::IngMixBanks.Count(), kept ? 1 : 0) << c.What;
        if (kept && g::IngMixBanks.Count() == 1) {
            EXPECT_EQ(g::IngMixBanks(1).Name, c.Kept) << c.What;
            EXPECT_EQ(g::IngMixBanks(1).ParentID, g::RationBank.ID) << c.What;
        }
        EXPECT_EQ(g::RationBank.NumberFeeds, 3) << c.What;
        if (g::RationBank.NumberFeeds != 3) continue;
        EXPECT_EQ(g::RationBank.Feeds(1).Name, "Corn silage") << c.What;
        EXPECT_EQ(g::RationBank.Values(1).WeightFed, 22.5f) << c.What;
        EXPECT_EQ(g::RationBank.Feeds(3).IsIngredientMix, kept ? kYes : kNo) << c.What;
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

// A saved session of 13 feeds, three of which stand for ingredient mixes of two feeds each, the
// second named "[Ration]" (Mix Ingredients takes the name), damaged in its ingredient-mix section:
// read with OK and with Cancel at every box, it fails with everything as it was, or gives the
// file's own ration and batch-mix sheet, with a box whenever a mix is left out.
TEST_F(SessionFileTest, ADamagedIngredientMixSectionNeverGivesAnotherRationNorLosesTheSectionsAfterIt) {
    const SavedSession saved = SaveSessionOfThirteenFeeds();

    // The lines of the section: its header, count, mix names and feed counts, closing line.
    const auto header = [](const auto& l) { return Find(l, "[IngredientMixes]"); };
    const auto named = [&](const auto& l, const char* name) { return Find(l, name, header(l)); };
    const auto closing = [&](const auto& l) { return Find(l, "", header(l)); };
    const auto at = [](auto& l, std::size_t i) { return l.begin() + static_cast<long>(i); };
    const auto mixCount = [&](const char* text) { return [&, text](auto& l) { l[header(l) + 1] = text; }; };
    const auto lastFeedCount = [&](const char* text) {
        return [&, text](auto& l) { l[named(l, "Protein blend") + 1] = text; };
    };
    const auto mixName = [&](const char* mix, const char* text) {
        return [&, mix, text](auto& l) { l[named(l, mix)] = text; };
    };
    const std::vector<std::string> all = {"Premix", "[Ration]", "Protein blend"};
    const std::vector<SectionDamage> cases = {
        // An empty line inside the section ends nothing: the closing line is the one that the next
        // section follows.
        {"the mix count emptied", mixCount(""), {"0"}, {}},
        {"an empty line after the header", [&](auto& l) { l.insert(at(l, header(l) + 1), ""); }, {"0"}, {}},
        {"the header deleted", [&](auto& l) { l.erase(at(l, header(l))); }, {"failure"}, {}},
        {"the section written twice",
         [&](auto& l) {
             const std::vector<std::string> section(at(l, header(l)), at(l, closing(l) + 1));
             l.insert(at(l, closing(l) + 1), section.begin(), section.end());
         },
         {"failure"},
         {}},
        {"the mix count blanks", mixCount("   "), {"0"}, {}},
        {"the mix count abc", mixCount("abc"), {"0"}, {}},
        {"the mix count nan", mixCount("nan"), {"0"}, {}},
        {"the mix count inf", mixCount("inf"), {"0"}, {}},
        {"the mix count -1", mixCount("-1"), {"0"}, {}},
        {"the mix count 2.5", mixCount("2.5"), {"0"}, {}},
        {"a mix count one higher than the mixes", mixCount("4"), {"0"}, all},
        {"no closing empty line", [&](auto& l) { l.erase(at(l, closing(l))); }, {}, all},
        {"the last mix's feed count abc", lastFeedCount("abc"), {"0"}, {"Premix", "[Ration]"}},
        {"the last mix's feed count empty", lastFeedCount(""), {"0"}, {"Premix", "[Ration]"}},
        {"the last mix's feed count nan", lastFeedCount("nan"), {"0"}, {"Premix", "[Ration]"}},
        {"the last mix's feed count inf", lastFeedCount("inf"), {"0"}, {"Premix", "[Ration]"}},
        // Its rows then stand where the section's closing line belongs.
        {"the last mix's feed count 0", lastFeedCount("0"), {"0"}, {"Premix", "[Ration]"}},
        {"the last mix's feed count -0", lastFeedCount("-0"), {"0"}, {"Premix", "[Ration]"}},
        {"the first mix's name emptied", mixName("Premix", ""), {"0"}, {}},
        {"the first mix's name blanks", mixName("Premix", "   "), {"0"}, {}},
        {"the \"[Ration]\" mix's name emptied", mixName("[Ration]", ""), {"0"}, {"Premix"}},
    };
    ExpectDamagedReadsKeepTheFilesOwnRation(saved, DamagedSection::IngredientMixes, cases);
}

// The same session damaged in its "[Mixes]" and "[Ration]" sections. Mixes whose lines are known to
// end are left out one by one; where a damaged count leaves unknown where a mix's lines end, that
// mix and the rest of the section are left out, and the ration and every later section are still
// read from the file. A ration whose count, rows or section are damaged or missing fails the read.
TEST_F(SessionFileTest, ADamagedMixOrRationSectionNeverGivesAnotherRationNorLosesTheSectionsAfterIt) {
    const SavedSession saved = SaveSessionOfThirteenFeeds();
    ASSERT_EQ(saved.Mixes.size(), 3u);

    // The lines of "[Mixes]": its header, count, each mix's line ("total name") and feed count, its
    // rows, the closing line; and those of "[Ration]".
    const auto header = [](const auto& l) { return Find(l, "[Mixes]"); };
    const auto mix = [&](const auto& l, const std::string& name) {
        const std::size_t from = header(l);
        for (std::size_t i = from; i < l.size(); ++i)
            if (l[i].size() > name.size() && l[i].ends_with(" " + name)) return i;
        ADD_FAILURE() << "no mix " << name;
        return from;
    };
    const auto ration = [](const auto& l) { return Find(l, "[Ration]"); };
    const auto at = [](auto& l, std::size_t i) { return l.begin() + static_cast<long>(i); };
    const auto mixCount = [&](const char* text) { return [&, text](auto& l) { l[header(l) + 1] = text; }; };
    const auto feedCount = [&](const char* name, const char* text) {
        return [&, name, text](auto& l) { l[mix(l, name) + 1] = text; };
    };
    const auto rationCount = [&](const char* text) {
        return [&, text](auto& l) { l[ration(l) + 1] = text; };
    };
    // The file up to the line given, which is the last.
    const auto cutAfter = [&](std::function<std::size_t(const std::vector<std::string>&)> last) {
        return [last](auto& l) { l.resize(last(l) + 1); };
    };
    const std::vector<std::string> all = {"Base mix", "[Ration]", "Top mix"};
    const std::vector<std::string> firstTwo = {"Base mix", "[Ration]"};
    std::vector<SectionDamage> cases = {
        // The last mix's feed count.
        {"the last mix's feed count 2", feedCount("Top mix", "2"), {"2"}, firstTwo},
        {"the last mix's feed count 2.5", feedCount("Top mix", "2.5"), {"2"}, firstTwo},
        {"the last mix's feed count 3abc", feedCount("Top mix", "3abc"), {"2"}, firstTwo},
        {"the last mix's feed count 0", feedCount("Top mix", "0"), {"2"}, firstTwo},
        {"the last mix's feed count abc", feedCount("Top mix", "abc"), {"2"}, firstTwo},
        {"the last mix's feed count blanks", feedCount("Top mix", "   "), {"2"}, firstTwo},
        // An empty line inside the section ends nothing: the closing line is the one that the
        // ration's header follows.
        {"the last mix's feed count emptied", feedCount("Top mix", ""), {"2"}, firstTwo},
        // A feed count of 99, each mix in turn.
        {"the first mix's feed count 99", feedCount("Base mix", "99"), {"2"}, {}},
        {"the \"[Ration]\" mix's feed count 99", feedCount("[Ration]", "99"), {"2"}, {"Base mix"}},
        {"the last mix's feed count 99", feedCount("Top mix", "99"), {"2"}, firstTwo},
        // The mix count.
        {"the mix count abc", mixCount("abc"), {"2"}, {}},
        {"the mix count nan", mixCount("nan"), {"2"}, {}},
        {"the mix count blanks", mixCount("   "), {"2"}, {}},
        {"the mix count -1", mixCount("-1"), {"2"}, {}},
        {"the mix count 0", mixCount("0"), {"2"}, {}},
        {"the mix count 2 of 3", mixCount("2"), {"2"}, firstTwo},
        {"the mix count emptied", mixCount(""), {"2"}, {}},
        {"the header deleted", [&](auto& l) { l.erase(at(l, header(l))); }, {"failure"}, {}},
        {"the closing line replaced by \"[Ration]\"",
         [&](auto& l) { l[ration(l) - 1] = "[Ration]"; },
         {"failure"},
         {}},
        {"the file cut right after the header", cutAfter(header), {"2", "failure"}, {}},
        {"the file cut after the section",
         cutAfter([&](const auto& l) { return ration(l) - 1; }),
         {"failure"},
         {}},
        // The ration's count, and the ration missing or cut.
        {"the ration's count emptied", rationCount(""), {"failure"}, {}},
        {"the ration's count blanks", rationCount("   "), {"failure"}, {}},
        {"the ration's count abc", rationCount("abc"), {"failure"}, {}},
        {"the ration's count -1", rationCount("-1"), {"failure"}, {}},
        {"the ration's count 201", rationCount("201"), {"failure"}, {}},
        {"the ration's count 2.5", rationCount("2.5"), {"failure"}, {}},
        {"the ration's count one more than its rows", rationCount("14"), {"6"}, {}},
        {"the ration's count one fewer than its rows", rationCount("12"), {"6"}, {}},
        {"the ration's header deleted", [&](auto& l) { l.erase(at(l, ration(l))); }, {"failure"}, {}},
        {"the ration's section deleted",
         [&](auto& l) { l.erase(at(l, ration(l)), at(l, Find(l, "", ration(l)) + 1)); },
         {"failure"},
         {}},
        {"the file cut after a row of the ration",
         cutAfter([&](const auto& l) { return ration(l) + 1 + 2 * 5; }),
         {"6"},
         {}},
        {"the file cut inside a row of the ration",
         cutAfter([&](const auto& l) { return ration(l) + 1 + 2 * 5 + 1; }),
         {"6"},
         {}},
    };
    // An empty line before each row line of the first mix.
    for (int row = 1; row <= 4; ++row) {
        cases.push_back({"an empty line before row line " + std::to_string(row) + " of the first mix",
                         [&, row](auto& l) {
                             l.insert(at(l, mix(l, "Base mix") + 1 + static_cast<std::size_t>(row)), "");
                         },
                         {"2"},
                         {}});
    }
    // The first mix's feed count damaged, its first feed's reference a count of 12.
    for (const char* count : {"", "abc", "0"}) {
        cases.push_back({std::string("the first mix's feed count \"") + count + "\", its first reference 12",
                         [&, count](auto& l) {
                             const std::size_t at = mix(l, "Base mix");
                             l[at + 1] = count;
                             std::string& reference = l[at + 3];
                             reference.replace(0, reference.find(' '), "12");
                         },
                         {"2"},
                         {}});
    }
    ExpectDamagedReadsKeepTheFilesOwnRation(saved, DamagedSection::Mixes, cases);
}

// A file's dry matter outside 0 to 100 %, or none, is never kept: its feed's row fails as a row of
// any other value no feed can hold, and the box names the feed and the file's value. The ration's
// failure stops the read; a mix or ingredient mix of the session is left out after its question; a
// feedbank or mix file is not opened (the dispatcher's box tells why).
TEST_F(SessionFileTest, AFilesDryMatterOutsideNoughtToAHundredIsRefusedNamingTheFeed) {
    const std::vector<std::string> session = FixtureLines("Session.ssn");
    const std::vector<std::string> grains = FixtureLines("Grains.fdb");
    const std::vector<std::string> mix = FixtureLines("MixCurrent.mix");
    struct Place {
        const char* What;
        const std::vector<std::string>& Lines;
        std::size_t Row;  // the first line of the feed's row
        const char* Feed;
        const char* Type;                  // "ssn", or the feedbank or mix file's
        int Box;                           // the reader's box, FileMessages n; -1 none
        int16_t Refused;                   // the read's answer to a refused dry matter
        std::function<bool()> LeftOut;     // after OK: the list that holds the feed is left out
        std::function<float()> DryMatter;  // the feed's as read
    };
    const auto lastFeedbank = [] { return g::Feedbanks(g::Feedbanks.UBound()).Values(1).DryMatter; };
    const std::vector<Place> places = {
        {"the session's ration", session, Find(session, "[Ration]") + 2, "Corn silage", "ssn", 6, 3, nullptr,
         [] { return g::RationBank.Values(1).DryMatter; }},
        {"a mix of the session", session, Find(session, "[Mixes]") + 4, "Corn silage", "ssn", 4, 1,
         [] { return g::Feedbanks(g::Feedbanks.UBound()).Name != "Fresh cow  mix"; }, lastFeedbank},
        {"an ingredient mix of the session", session, Find(session, "[IngredientMixes]") + 4, "Limestone",
         "ssn", 1, 1, [] { return g::IngMixBanks.Empty(); },
         [] { return g::IngMixBanks(1).Values(1).DryMatter; }},
        {"a feedbank file", grains, 3, "Corn silage", "fdb", -1, 3, nullptr, lastFeedbank},
        {"a mix file", mix, 3, "Corn silage", "mix", -1, 3, nullptr, lastFeedbank},
    };
    // The place's file with the text as the feed's dry matter, part 3 of its row's second line.
    const auto read = [&](const Place& place, const std::string& text) {
        std::vector<std::string> lines = place.Lines;
        std::string& line = lines[place.Row + 1];
        EXPECT_GE(std::count(line.begin(), line.end(), '\t'), 4) << place.What << ": no row's second line";
        std::size_t at = 0;
        for (int tab = 0; tab < 3; ++tab) at = line.find('\t', at) + 1;
        line.replace(at, line.find('\t', at) - at, text);
        if (std::string(place.Type) == "ssn") return ReadLines(lines);
        const std::string path = Write(std::string("Dry.") + place.Type, doctests::Document(lines));
        g::DocStream.OpenForReading(path);
        return OpenFeedbankOrMixFile(path, place.Type, kFileDate);
    };
    for (const Place& place : places) {
        for (const char* text :
             {"1004.25", "-10", "-1", "-1e-9", "100.00001", "1e38", "nan", "inf", "-inf", ""}) {
            const std::string what = std::string(place.What) + ", " + text;
            Fresh();
            const State before = Snapshot();
            if (place.Box >= 0) ui.AnswerMsgBox(ui::AnswerOK);
            const int16_t result = read(place, text);
            EXPECT_EQ(result, place.Refused) << what;
            const std::string feed = std::string("the feed \"") + place.Feed + "\"";
            const std::string words =
                *text ? "The dry matter " + std::string(text) + " of " + feed +
                            " in the file is not a percentage from 0 to 100."
                      : "The file gives " + feed + " no dry matter; it must be a percentage from 0 to 100.";
            if (place.Box >= 0) {
                EXPECT_EQ(Boxes(), std::vector<std::string>{g::FileMessages(place.Box) + "\r\n\r\n" + words})
                    << what;
            } else {
                EXPECT_TRUE(ui.Log.empty()) << what;
                EXPECT_EQ(FeedRowsRefusal(""), words) << what;
            }
            if (result == 1) {
                EXPECT_TRUE(place.LeftOut()) << what;
                EXPECT_EQ(g::RationBank.NumberFeeds, 3) << what;
            } else {
                ExpectUnchanged(before, what);
            }
        }
        for (const char* text : {"0", "100"}) {
            const std::string what = std::string(place.What) + ", " + text;
            Fresh();
            EXPECT_EQ(read(place, text), 1) << what;
            EXPECT_TRUE(ui.Log.empty()) << what;
            EXPECT_EQ(place.DryMatter(), std::stof(text)) << what;
        }
    }
}

TEST_F(SessionFileTest, EveryReadStartsFromTheNewSessionNotFromThePreviousOne) {
    // The previous session: read, calculated, then closed as the dispatcher closes it.
    StartSession("Farm A");
    ASSERT_EQ(ReadFixture("Session.ssn"), 1);
    ASSERT_TRUE(DoCalc(g::RationBank));
    ASSERT_NE(g::DietResult.SumOfDryMatter, 0);
    DeleteSessionRecords();

    // The next file's ration is empty.
    StartSession("Farm B");
    const std::vector<std::string> good = FixtureLines("Session.ssn");
    std::vector<std::string> cut(good.begin(), good.begin() + static_cast<long>(Find(good, "[Mixes]")));
    cut.insert(cut.end(), {"[Ration]", "0", ""});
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

}  // namespace
