// The session-file tests' set-up: fresh records over a working database, the documents' stand-in
// windows, library synchronisation and broadcasts, files of the test's own folder, the lines of a
// document, and a snapshot of everything a failed read must leave as it was.
#pragma once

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

namespace sessiontest {

using doctests::FakeWindows;
using doctests::RecordingSync;
using doctests::RecordingWindows;
using doctests::UpdatingWindow;

inline constexpr double kFileDate = 45123.5;

inline double NowDate() {
    return ::Now();
}
inline constexpr const char* kFailureTail =
    "\r\nThis session cannot be read.  Please select another session to continue.";

inline std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    if (start < bytes.size()) lines.push_back(bytes.substr(start));
    return lines;
}

inline std::vector<std::string> FixtureLines(const std::string& name) {
    return SplitLines(doctests::ReadBytes(doctests::Fixture(name)));
}

// The index of the first line equal to text, after line `from`.
inline std::size_t Find(const std::vector<std::string>& lines, const std::string& text,
                        std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i] == text) return i;
    ADD_FAILURE() << "no line " << text;
    return 0;
}

inline std::size_t StartingWith(const std::vector<std::string>& lines, const std::string& text) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(text, 0) == 0) return i;
    ADD_FAILURE() << "no line starting " << text;
    return 0;
}

using fixtures::SameBytes;

inline bool SameList(const FeedBank& a, const FeedBank& b) {
    if (a.ID != b.ID || a.ParentID != b.ParentID || a.FBType != b.FBType || a.Name != b.Name ||
        a.NumberFeeds != b.NumberFeeds || a.Custom != b.Custom || a.LastModified != b.LastModified ||
        !(a.Feeds == b.Feeds) || a.Values.Count() != b.Values.Count())
        return false;
    for (int i = a.Values.LBound(); i <= a.Values.UBound(); ++i)
        if (!SameBytes(a.Values(i), b.Values(i))) return false;
    return true;
}

inline bool SameSheet(const BatchSheet& a, const BatchSheet& b) {
    return a.id == b.id && a.RptBy == b.RptBy && a.NumCows == b.NumCows && a.Step == b.Step &&
           a.NumSteps == b.NumSteps && a.Percent == b.Percent && a.Count == b.Count && a.TotAmt == b.TotAmt &&
           a.Entries == b.Entries;
}

inline std::vector<std::string> SheetEntryNames(const BatchSheet& sheet) {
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

    // A session the program saved, as it reads back undamaged: the fixture session's ration with ten
    // feeds more (13), three of which stand for ingredient mixes of two feeds each, the second named
    // "[Ration]" (Mix Ingredients takes the name), and three mixes in place of the fixture's one:
    // "Base mix" of two feeds, "[Ration]" of three and "Top mix" of one.
    struct SavedSession {
        std::string Bytes;
        std::vector<std::string> Lines;
        FeedBank Ration;
        std::vector<FeedBank> IngredientMixes;
        std::vector<FeedBank> Mixes;
        BatchSheet BatchMix;
        BatchSheet Feeding;
        OptimizerSettings Optimizer;
    };
    SavedSession SaveSessionOfThirteenFeeds() {
        Fresh();
        EXPECT_EQ(ReadFixture("Session.ssn"), 1);
        FeedBank& ration = g::RationBank;
        EXPECT_EQ(ration.NumberFeeds, 3);  // corn silage, soybean meal and the ingredient mix "Premix"
        const FeedBank fixtureRation = ration;
        const struct {
            const char* Name;
            int Like;  // the fixture's feed whose values it takes
            float Kg;
        } added[] = {{"Grass silage", 1, 12.5f},  {"Alfalfa hay", 1, 3.5f}, {"[Ration]", 3, 2.75f},
                     {"Ground corn", 2, 5.25f},   {"Barley", 2, 1.5f},      {"Canola meal", 2, 1.25f},
                     {"Protein blend", 3, 1.75f}, {"Limestone", 3, .25f},   {"Salt", 3, .125f},
                     {"Sodium bicarbonate", 3, .375f}};
        for (const auto& a : added) {
            const int i = ration.NumberFeeds + 1;
            ration.ResizeFeeds(i);
            ration.Feeds(i) = fixtureRation.Feeds(a.Like);
            ration.Feeds(i).Name = a.Name;
            ration.Feeds(i).rowID = i;
            ration.Values(i) = fixtureRation.Values(a.Like);
            ration.Values(i).WeightFed = a.Kg;
        }
        EXPECT_EQ(g::IngMixBanks.Count(), 1);
        for (const auto& [name, first, second] :
             {std::tuple{"[Ration]", "Ground corn", "Canola meal"},
              std::tuple{"Protein blend", "Soybean  meal 48", "Canola meal"}}) {
            FeedBank mix = g::IngMixBanks(1);
            mix.ID = 0;
            mix.Name = name;
            mix.FBIndex = static_cast<int16_t>(g::IngMixBanks.UBound() + 1);
            mix.Feeds(1).Name = first;
            mix.Feeds(1).Percent = .625f;
            mix.Feeds(2).Name = second;
            mix.Feeds(2).Percent = .375f;
            g::IngMixBanks.Add(mix);
        }
        // The session's mixes, made of the fixture's: feeds of the ration that stand for no
        // ingredient mix, at amounts of their own.
        const int fixtureMix = g::Feedbanks.UBound();
        EXPECT_EQ(g::Feedbanks(fixtureMix).Name, "Fresh cow  mix");
        const FeedBank model = g::Feedbanks(fixtureMix);
        g::Feedbanks.ReDimPreserve(fixtureMix - 1);
        for (const auto& [name, feeds] : {std::pair{"Base mix", std::vector<int>{4, 7}},
                                          std::pair{"[Ration]", std::vector<int>{1, 2, 8}},
                                          std::pair{"Top mix", std::vector<int>{9}}}) {
            FeedBank mix = model;
            mix.ID = 0;
            mix.Name = name;
            mix.FBIndex = static_cast<int16_t>(g::Feedbanks.UBound() + 1);
            mix.ResizeFeeds(0);
            mix.ResizeFeeds(static_cast<int>(feeds.size()));
            for (int k = 1; k <= mix.NumberFeeds; ++k) {
                mix.Feeds(k) = ration.Feeds(feeds[static_cast<std::size_t>(k - 1)]);
                mix.Feeds(k).rowID = k;
                mix.Values(k) = ration.Values(feeds[static_cast<std::size_t>(k - 1)]);
                mix.Values(k).WeightFed = 10.0f * static_cast<float>(k) + .5f;
            }
            g::Feedbanks.Add(mix);
        }
        EXPECT_EQ(ration.NumberFeeds, 13);
        EXPECT_EQ(g::BatchMixSheet.Entries.UBound(), 2);
        const std::string path = folder + "Thirteen feeds.ssn";
        g::DocStream.OpenForWriting(path);
        WriteSessionDocument();
        g::DocStream.Close();

        // Undamaged, the file reads without a box and saves back byte for byte.
        SavedSession saved;
        saved.Bytes = doctests::ReadBytes(path);
        saved.Lines = SplitLines(saved.Bytes);
        Fresh();
        const int before = g::Feedbanks.UBound();
        EXPECT_EQ(ReadLines(saved.Lines), 1);
        EXPECT_TRUE(ui.Log.empty());
        const std::string again = folder + "Again.ssn";
        g::DocStream.OpenForWriting(again);
        WriteSessionDocument();
        g::DocStream.Close();
        EXPECT_EQ(doctests::ReadBytes(again), saved.Bytes);
        saved.Ration = g::RationBank;
        for (const FeedBank& mix : g::IngMixBanks) saved.IngredientMixes.push_back(mix);
        for (int m = before + 1; m <= g::Feedbanks.UBound(); ++m) saved.Mixes.push_back(g::Feedbanks(m));
        saved.BatchMix = g::BatchMixSheet;
        saved.Feeding = g::FeedingSheet;
        saved.Optimizer = g::OptimizerSettings;
        return saved;
    }

    // A damage done to the saved session's lines, and how its read must go with OK at every box.
    struct SectionDamage {
        std::string What;
        std::function<void(std::vector<std::string>&)> Change;
        // The boxes, in order: "0", "2", "4" or "6" the document message of that number (a mix or an
        // ingredient mix that cannot be read, or the ration), "failure" the box of a session that
        // cannot be read. The last two end the read; the others also offer Cancel.
        std::vector<std::string> Boxes;
        // The mixes of the damaged section that a read that ends well keeps; every list of the other
        // section is kept whole.
        std::vector<std::string> Kept;
    };
    enum class DamagedSection { Mixes, IngredientMixes };

    // Each damaged copy read with OK and then with Cancel at every box that offers it: either the
    // read fails with everything as it was, or it gives the file's own ration, amounts and all, its
    // sheets and optimiser settings, and the mixes read whole, with a box for every mix left out.
    void ExpectDamagedReadsKeepTheFilesOwnRation(const SavedSession& saved, DamagedSection section,
                                                 const std::vector<SectionDamage>& cases) {
        const auto names = [](const std::vector<FeedBank>& lists) {
            std::vector<std::string> all;
            for (const FeedBank& list : lists) all.push_back(list.Name);
            return all;
        };
        for (const SectionDamage& c : cases) {
            for (const bool ok : {true, false}) {
                const std::string what = c.What + (ok ? ", OK" : ", Cancel");
                Fresh();
                const int library = g::Feedbanks.UBound();
                const State before = Snapshot();
                std::vector<std::string> lines = saved.Lines;
                c.Change(lines);
                // Cancel at a mix's box stops the read there; the ration's box and the failure box
                // have only OK.
                std::vector<std::string> boxes;
                bool cancelled = false;
                for (const std::string& box : c.Boxes) {
                    const bool offersCancel = box != "6" && box != "failure";
                    boxes.push_back(box);
                    ui.AnswerMsgBox(ok || !offersCancel ? ui::AnswerOK : ui::AnswerCancel);
                    if (!ok && offersCancel) {
                        cancelled = true;
                        break;
                    }
                }
                const int16_t result = ReadLines(lines);

                std::vector<std::string> shown;
                for (const std::string& box : Boxes()) {
                    std::string name = box.find(kFailureTail) != std::string::npos ? "failure" : box;
                    for (int n = 0; n <= g::FileMessages.UBound() && name == box; ++n)
                        if (!g::FileMessages(n).empty() && box.rfind(g::FileMessages(n), 0) == 0)
                            name = std::to_string(n);
                    shown.push_back(name);
                }
                EXPECT_EQ(shown, boxes) << what;
                if (shown != boxes) {
                    // Each read answers its own boxes: what this one left unasked is not the next one's.
                    ui = ui::ScriptedUI{};
                    ui.OnUnanswered = FailOnUnexpected;
                    continue;
                }
                if (cancelled || (!boxes.empty() && (boxes.back() == "failure" || boxes.back() == "6"))) {
                    EXPECT_NE(result, 1) << what;
                    ExpectUnchanged(before, what);
                    continue;
                }

                EXPECT_EQ(result, 1) << what;
                if (result != 1) continue;
                const std::vector<std::string>& keptIngredientMixes =
                    section == DamagedSection::IngredientMixes ? c.Kept : names(saved.IngredientMixes);
                const std::vector<std::string>& keptMixes =
                    section == DamagedSection::Mixes ? c.Kept : names(saved.Mixes);
                const FeedBank& ration = g::RationBank;
                EXPECT_EQ(ration.NumberFeeds, saved.Ration.NumberFeeds) << what;
                if (ration.NumberFeeds != saved.Ration.NumberFeeds) continue;
                for (int i = 1; i <= ration.NumberFeeds; ++i) {
                    const FeedHeader& feed = ration.Feeds(i);
                    EXPECT_EQ(feed.Name, saved.Ration.Feeds(i).Name) << what << ", feed " << i;
                    EXPECT_TRUE(SameBytes(ration.Values(i), saved.Ration.Values(i)))
                        << what << ", feed " << i;
                    const bool mix = std::find(keptIngredientMixes.begin(), keptIngredientMixes.end(),
                                               feed.Name) != keptIngredientMixes.end();
                    EXPECT_EQ(feed.IsIngredientMix, mix ? kYes : kNo) << what << ", feed " << i;
                }
                EXPECT_TRUE(SameSheet(g::BatchMixSheet, saved.BatchMix)) << what;
                EXPECT_TRUE(SameSheet(g::FeedingSheet, saved.Feeding)) << what;
                EXPECT_TRUE(SameBytes(g::OptimizerSettings, saved.Optimizer)) << what;
                std::vector<FeedBank> mixes;
                for (int m = library + 1; m <= g::Feedbanks.UBound(); ++m) mixes.push_back(g::Feedbanks(m));
                std::vector<FeedBank> ingredientMixes;
                for (const FeedBank& mix : g::IngMixBanks) ingredientMixes.push_back(mix);
                EXPECT_EQ(names(mixes), keptMixes) << what;
                EXPECT_EQ(names(ingredientMixes), keptIngredientMixes) << what;
                for (const auto& [read, whole] : {std::pair{&mixes, &saved.Mixes},
                                                  std::pair{&ingredientMixes, &saved.IngredientMixes}}) {
                    for (const FeedBank& mix : *read) {
                        EXPECT_EQ(mix.ParentID, ration.ID) << what << ", " << mix.Name;
                        EXPECT_GT(mix.ID, 0) << what << ", " << mix.Name;
                        for (const FeedBank& undamaged : *whole)
                            if (undamaged.Name == mix.Name) {
                                EXPECT_EQ(mix.Feeds, undamaged.Feeds) << what << ", " << mix.Name;
                                EXPECT_EQ(mix.Values.Count(), undamaged.Values.Count())
                                    << what << ", " << mix.Name;
                                if (mix.Values.Count() != undamaged.Values.Count()) continue;
                                for (int i = mix.Values.LBound(); i <= mix.Values.UBound(); ++i)
                                    EXPECT_TRUE(SameBytes(mix.Values(i), undamaged.Values(i)))
                                        << what << ", " << mix.Name << " feed " << i;
                            }
                    }
                }
                EXPECT_EQ(g::CurrentSession.SessionChanged == kYes, !boxes.empty()) << what;
            }
        }
    }

    FakeWindows windows;
    RecordingSync sync;
    RecordingWindows broadcast;
};

}  // namespace sessiontest
