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

    FakeWindows windows;
    RecordingSync sync;
    RecordingWindows broadcast;
};

}  // namespace sessiontest
