// Feedbank and mix files: opening them into a new stored entry with its ingredient mixes, the
// old-version question, reads that fail leaving the lists and the store as they were, Save As with
// its renaming and its safe writing; and the document names, dialogs and checks they share with
// session files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>

#include "document_fakes.h"
#include "document_test_support.h"
#include "documents/document_files.h"
#include "documents/document_windows.h"
#include "documents/feed_update_window.h"
#include "documents/feedbank_file.h"
#include "documents/ingredient_mixes_section.h"
#include "documents/library_sync.h"
#include "model/window_broadcast.h"
#include "records_test_support.h"
#include "store/feed_library_records.h"

namespace {

using doctests::FakeWindows;
using doctests::RecordingWindows;
using doctests::RecordingSync;
using doctests::UpdatingWindow;

// The halved value has an exact binary form, so the tests can compare LastModified with it by
// plain equality instead of a tolerance.
constexpr double kFileDate = 45123.5;

// The tests share global lists, one global read stream and a test store. Opened entries are
// appended to the lists, so a test that opens several files finds them at positions 1, 2, 3 in the
// order it opened them.
class FeedbankFileTest : public recordstest::RecordsTest {
protected:
    // The base set-up comes first; then the global folders and the fakes are put in place, all
    // before a test body opens its first file.
    void SetUp() override {
        RecordsTest::SetUp();
        g::AppFolder = recordstest::DictionaryFolder();
        g::DataFolder = data;
        windows.Install();
        SetLibrarySync(&sync);
        SetWindows(&broadcast);
    }
    // The recorder is a member of this fixture, so the global pointer to it is withdrawn before
    // the fixture is destroyed.
    void TearDown() override {
        SetWindows(nullptr);
        RecordsTest::TearDown();
    }

    // The fixture copied into the test's folder, opened as the dispatcher opens it.
    std::string Copy(const std::string& name) {
        // The folder text ends with its separator, so the name is simply appended. copy_file fails
        // when the target exists, so a test can copy a given fixture just once; later opens of the
        // same file go through g::DocStream directly.
        const std::string path = folder + name;
        std::filesystem::copy_file(doctests::Fixture(name), path);
        return path;
    }
    // The reader takes its rows from g::DocStream, so the stream must be open on the path before
    // the call. In these tests 1 means opened, 2 means stopped by a message or a Cancel, and 3
    // means that the rows of the file failed.
    int16_t Open(const std::string& name, const std::string& type) {
        const std::string path = Copy(name);
        g::DocStream.OpenForReading(path);
        return OpenFeedbankOrMixFile(path, type, kFileDate);
    }

    // Renders a list as name and owner, for example "Orphan/0", so that comparing two snapshots
    // catches a lost entry, an extra one, a changed order or a changed owner.
    std::vector<std::string> Names(const BoundedArray<FeedBank>& list) {
        std::vector<std::string> names;
        for (const FeedBank& b : list) names.push_back(b.Name + "/" + std::to_string(b.ParentID));
        return names;
    }

    // These live as long as the test, since SetUp registers them with the code under test by
    // address. Each records the calls it receives, and the tests compare those logs exactly.
    FakeWindows windows;
    RecordingSync sync;
    RecordingWindows broadcast;
};

TEST_F(FeedbankFileTest, AFeedbankFileOpensAsAStoredEntryWithItsIngredientMixes) {
    ASSERT_EQ(Open("Grains.fdb", "fdb"), 1);
    ASSERT_EQ(g::Feedbanks.Count(), 1);
    const FeedBank& bank = g::Feedbanks(1);
    EXPECT_EQ(bank.Name, "Grains");
    EXPECT_EQ(bank.FBType, "FB");
    EXPECT_EQ(bank.FBIndex, 1);
    EXPECT_EQ(bank.Custom, kYes);
    EXPECT_EQ(bank.Changed, kNo);
    EXPECT_EQ(bank.FeedChanged, kNo);
    // A feedbank has no owner and keeps 0 here, while the ingredient mix checked further down
    // carries the ID of this bank.
    EXPECT_EQ(bank.ParentID, 0);
    EXPECT_EQ(bank.LastModified, kFileDate);
    ASSERT_EQ(bank.NumberFeeds, 3);
    // The names and references hold the awkward cases: two spaces in a row inside a name, a
    // missing reference and a reference containing a space. All must come through unchanged.
    const char* names[] = {"Corn silage", "Soybean  meal 48", "Premix"};
    const char* references[] = {"R-001", "", "MIN 7"};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(bank.Feeds(i).Name, names[i - 1]);
        EXPECT_EQ(bank.Feeds(i).RefNumber, references[i - 1]);
        EXPECT_EQ(bank.Feeds(i).rowID, i);
    }
    EXPECT_EQ(bank.Values(1).UnitPrice, 0.045f);
    EXPECT_EQ(bank.Values(1).DryMatter, 35);
    EXPECT_EQ(bank.Values(1).NDF, 45);
    EXPECT_EQ(bank.Feeds(1).IsIngredientMix, kNo);
    EXPECT_EQ(bank.Feeds(3).IsIngredientMix, kYes);
    // The ID must be a real one before the queries below use it; with 0 they would look up a
    // record that was never stored.
    ASSERT_GT(bank.ID, 0);
    // Reads the stored row back as one text, so that the record is checked apart from the entry in
    // memory. The last field is Custom, which is kYes in memory and 6 in the table.
    EXPECT_EQ(Scalar("SELECT Name || '|' || FBType || '|' || NumberFeeds || '|' || Custom FROM "
                     "tblFeedsParent WHERE ID = " +
                     std::to_string(bank.ID)),
              "Grains|FB|3|6");
    EXPECT_EQ(Count("tblFeeds WHERE ParentID = " + std::to_string(bank.ID)), 3);

    ASSERT_EQ(g::IngMixBanks.Count(), 1);
    const FeedBank& premix = g::IngMixBanks(1);
    EXPECT_EQ(premix.Name, "Premix");
    EXPECT_EQ(premix.FBType, "IM");
    // The owner is known only after the feedbank is stored. The sync log below still shows parent
    // 0 for Premix, so this link is set after the matching with the library.
    EXPECT_EQ(premix.ParentID, bank.ID);
    EXPECT_EQ(premix.LastModified, kFileDate);
    ASSERT_EQ(premix.NumberFeeds, 2);
    EXPECT_EQ(premix.Feeds(1).Name, "Limestone");
    EXPECT_EQ(premix.Feeds(1).Percent, 0.75f);
    EXPECT_EQ(premix.Feeds(2).Percent, 0.25f);
    ASSERT_GT(premix.ID, 0);
    // The owner has to be in the stored record too, not just in the list in memory.
    EXPECT_EQ(Scalar("SELECT ParentID FROM tblFeedsParent WHERE ID = " + std::to_string(premix.ID)),
              std::to_string(bank.ID));

    // The ingredient mix is matched with the library before the record; mixes of a current file are
    // not recomputed.
    EXPECT_EQ(sync.Calls, (std::vector<std::string>{"IM Premix 6 parent 0", "FB Grains 7 parent 0"}));
    EXPECT_EQ(broadcast.Calls, std::vector<std::string>{"unmix on"});
    EXPECT_TRUE(windows.Log.empty());
}

TEST_F(FeedbankFileTest, AMixWithoutSectionOrEmptyLineReadsTheSameAndAnEmptyFeedbankOpensEmpty) {
    ASSERT_EQ(Open("Forages.mix", "mix"), 1);
    const FeedBank& mix = g::Feedbanks(1);
    EXPECT_EQ(mix.Name, "Forages");
    EXPECT_EQ(mix.FBType, "MX");
    ASSERT_EQ(mix.NumberFeeds, 2);
    // Characters with a special meaning in markup or rich text, and a letter outside ASCII, are
    // ordinary parts of a name and must not be escaped, cut or converted.
    EXPECT_EQ(mix.Feeds(1).Name, "Corn & <silage>");
    EXPECT_EQ(mix.Feeds(2).Name, "Grünfutter {48} \\ mix");
    EXPECT_EQ(mix.Values(1).WeightFed, 22.5f);
    EXPECT_EQ(mix.Values(2).WeightFed, 2.25f);
    EXPECT_TRUE(g::IngMixBanks.Empty());

    // The second open appends after the mix, so the empty feedbank is entry 2. Having no feeds is
    // not an error: it is still stored and gets an ID.
    ASSERT_EQ(Open("Empty.fdb", "fdb"), 1);
    const FeedBank& empty = g::Feedbanks(2);
    EXPECT_EQ(empty.Name, "Empty");
    EXPECT_EQ(empty.NumberFeeds, 0);
    EXPECT_TRUE(empty.Feeds.Empty());
    EXPECT_GT(empty.ID, 0);
    EXPECT_EQ(Scalar("SELECT NumberFeeds FROM tblFeedsParent WHERE ID = " + std::to_string(empty.ID)), "0");
}

TEST_F(FeedbankFileTest, SavedFilesReadBackAndSaveAgainByteForByte) {
    for (const auto& [name, type] : {std::pair{"Grains.fdb", "fdb"}, std::pair{"Empty.fdb", "fdb"}}) {
        ASSERT_EQ(Open(name, type), 1) << name;
        // The file just opened is the last entry: 1 for Grains, 2 for Empty, and 3 for the mix
        // after the loop.
        const int k = g::Feedbanks.UBound();
        const std::string saved = folder + "saved-" + name;
        ui.AnswerFile(saved, 1);
        ASSERT_EQ(SaveFeedbankOrMixAs(int16_t(k)), SaveAnswer::Saved) << name;
        // The copy is saved under another name and still matches the fixture, so the document name
        // must not appear in the file's contents.
        EXPECT_EQ(doctests::ReadBytes(saved), doctests::ReadBytes(doctests::Fixture(name))) << name;
    }
    // A mix read without its empty line is written in the full layout, which reads back the same.
    ASSERT_EQ(Open("Forages.mix", "mix"), 1);
    const int k = g::Feedbanks.UBound();
    ui.AnswerFile(folder + "Again.mix", 1);
    ASSERT_EQ(SaveFeedbankOrMixAs(int16_t(k)), SaveAnswer::Saved);
    const std::string first = doctests::ReadBytes(folder + "Again.mix");
    // Position 0 means that the text starts with this header: the version, the empty line that the
    // fixture lacks, the count of 2, then the first row with its leading space before the weight.
    EXPECT_EQ(first.find("Kestrova32 Version = 3.0.7a\r\n\r\n2\r\n 22.5 Corn & <silage>\r\n"), 0u);
    g::DocStream.OpenForReading(folder + "Again.mix");
    ASSERT_EQ(OpenFeedbankOrMixFile(folder + "Again.mix", "mix", kFileDate), 1);
    ui.AnswerFile(folder + "Again2.mix", 1);
    ASSERT_EQ(SaveFeedbankOrMixAs(int16_t(g::Feedbanks.UBound())), SaveAnswer::Saved);
    // The second save is compared with the first and not with the fixture, because the first save
    // has already added the empty line.
    EXPECT_EQ(doctests::ReadBytes(folder + "Again2.mix"), first);
}

TEST_F(FeedbankFileTest, AFileOfVersion300AsksFirstAndCancelReadsNothing) {
    // Counts its calls, which separates a cancelled question, with 0 calls, from an accepted one,
    // with 1.
    UpdatingWindow updater;
    SetfrmUpdFeeds(&updater);
    ui.AnswerMsgBox(ui::AnswerCancel);
    EXPECT_EQ(Open("Old.fdb", "fdb"), 2);
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Title, "Needs Updating");
    EXPECT_EQ(ui.Log[0].Prompt,
              "The feed ingredients need to be updated for the Fat Model.\r\nClick OK to perform the update "
              "or click Cancel.");
    EXPECT_EQ(ui.Log[0].Style, ui::MsgOKCancel);
    EXPECT_EQ(windows.Log, std::vector<std::string>{"help updfeeds"});
    EXPECT_EQ(updater.Calls, 0);
    EXPECT_TRUE(g::Feedbanks.Empty());
    EXPECT_EQ(Count("tblFeedsParent WHERE Name = 'Old'"), 0);

    // OK reads the old rows through the update window.
    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerOK);
    // The file is already in the folder from the cancelled try, so the stream is opened directly
    // here and again below.
    g::DocStream.OpenForReading(folder + "Old.fdb");
    ASSERT_EQ(OpenFeedbankOrMixFile(folder + "Old.fdb", "fdb", kFileDate), 1);
    EXPECT_EQ(updater.Calls, 1);
    ASSERT_EQ(g::Feedbanks.Count(), 1);
    EXPECT_EQ(g::Feedbanks(1).NumberFeeds, 2);
    NoFeedUpdateWindow none;
    SetfrmUpdFeeds(&none);

    // Without a window that can update feeds the file is refused before the question.
    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerOK);
    g::DocStream.OpenForReading(folder + "Old.fdb");
    EXPECT_EQ(OpenFeedbankOrMixFile(folder + "Old.fdb", "fdb", kFileDate), 2);
    ASSERT_EQ(ui.Log.size(), 1u);
    // The style tells the two outcomes apart: the question is ui::MsgOKCancel, this refusal is
    // ui::MsgCritical. The return value is 2 in both cases.
    EXPECT_EQ(ui.Log[0].Style, ui::MsgCritical);
    // The one entry is from the accepted read above; the refused read added none.
    EXPECT_EQ(g::Feedbanks.Count(), 1);
}

TEST_F(FeedbankFileTest, FailedRowsTakeBackExactlyWhatTheReadAppended) {
    // What was there before: a stored feedbank, another file's ingredient mix still without an
    // owner, and a stored feed row whose record is numbered 0.
    FeedBank other;
    other.FBType = "FB";
    other.Name = "Other";
    other.Custom = kYes;
    other.FBIndex = 1;
    g::Feedbanks.Add(other);
    SaveFeedBank(g::Feedbanks(1));
    FeedBank orphan;
    orphan.FBType = "IM";
    orphan.Name = "Orphan";
    orphan.ParentID = 0;
    orphan.FBIndex = 1;
    // An ingredient mix that is being read also has owner 0 until its feedbank is stored. Clearing
    // up by owner 0, and not by what this read appended, would remove this entry as well.
    g::IngMixBanks.Add(orphan);
    // An entry that was never stored has no record number of its own. Deleting the feeds of record
    // 0 on its behalf would take this row, which is why its name is checked after both failures.
    Sql("INSERT INTO tblFeeds (ParentID, Name) VALUES (0, 'Zero')");
    // The counts and snapshots are taken once everything above is in place, so both failures are
    // measured against the same starting state.
    const int parents = Count("tblFeedsParent");
    const int feeds = Count("tblFeeds");
    const auto feedbanks = Names(g::Feedbanks);
    const auto mixes = Names(g::IngMixBanks);

    EXPECT_EQ(Open("Broken.fdb", "fdb"), 3);
    EXPECT_EQ(Names(g::Feedbanks), feedbanks);
    EXPECT_EQ(Names(g::IngMixBanks), mixes);
    EXPECT_EQ(Count("tblFeedsParent"), parents);
    EXPECT_EQ(Count("tblFeeds"), feeds);
    EXPECT_EQ(Scalar("SELECT Name FROM tblFeeds WHERE ParentID = 0"), "Zero");
    // The rows failed before matching with the library began, so the library was not touched for a
    // file that could not be read.
    EXPECT_TRUE(sync.Calls.empty());

    // The store failing once the ingredient mix was stored: the error goes to the caller, and the
    // stored ingredient mix goes with the entries.
    for (const char* when : {"INSERT", "UPDATE"})
        Sql(std::string("CREATE TRIGGER refuse_corn_") + when + " BEFORE " + when +
            " ON tblFeeds WHEN NEW.Name = 'Corn silage' BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // The triggers cover both INSERT and UPDATE, so the corn row is refused whichever statement
    // writes it, while the rows of Premix have other names and pass. ABORT undoes just the failing
    // statement, so rows stored earlier have to be removed for the counts below to match.
    EXPECT_THROW(Open("Grains.fdb", "fdb"), RunTimeError);
    EXPECT_EQ(Names(g::Feedbanks), feedbanks);
    EXPECT_EQ(Names(g::IngMixBanks), mixes);
    EXPECT_EQ(Count("tblFeedsParent"), parents);
    EXPECT_EQ(Count("tblFeeds"), feeds);
    EXPECT_EQ(Scalar("SELECT Name FROM tblFeeds WHERE ParentID = 0"), "Zero");
}

TEST_F(FeedbankFileTest, AFailedIngredientMixSectionLeavesNoEntry) {
    // The first ingredient mix reads, the second's row breaks off; Cancel at the question.
    const std::string row = doctests::ReadBytes(doctests::Fixture("ration_current.txt")).substr(0);
    // Splits the text at each CRLF, moving on by 2 to skip both characters. Element 5, the sixth
    // line, then serves as a complete values row for the mix named First.
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = row.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(row.substr(start, end - start));
    // The file name gives the feedbank its name, so 'Bad' is among the names searched for in the
    // store at the end.
    const std::string path = folder + "Bad.fdb";
    doctests::WriteBytes(
        path, doctests::Document({"Kestrova32 Version = 3.0.7a", "", "0", "[IngredientMixes]", "2", "First",
                                  "1", " 1 Corn", lines[5], "Second", "1", " 1 Soy", "R-2 .5\tbroken", ""}));
    ui.AnswerMsgBox(ui::AnswerCancel);
    g::DocStream.OpenForReading(path);
    EXPECT_EQ(OpenFeedbankOrMixFile(path, "fdb", kFileDate), 2);
    EXPECT_TRUE(g::Feedbanks.Empty());
    EXPECT_TRUE(g::IngMixBanks.Empty());
    // First was read completely before Second broke off, yet it must not stay behind: a failed
    // section discards the whole file, including the feedbank itself.
    EXPECT_EQ(Count("tblFeedsParent WHERE Name IN ('Bad', 'First', 'Second')"), 0);
}

TEST_F(FeedbankFileTest, AMixOf305HasItsIngredientMixFeedRecomputedAndALaterOneNot) {
    ASSERT_EQ(Open("MixCurrent.mix", "mix"), 1);
    // A copy, not a reference, so the values of the first file are held apart from the list, which
    // grows with the next open.
    const FeedValues asRead = g::Feedbanks(1).Values(2);
    ASSERT_EQ(Open("Mix305.mix", "mix"), 1);
    const FeedValues recomputed = g::Feedbanks(2).Values(2);
    // The blend of corn silage and soybean meal no longer has the mineral's values of the file.
    EXPECT_NE(std::memcmp(&asRead, &recomputed, sizeof(FeedValues)), 0);
    EXPECT_NE(recomputed.DryMatter, asRead.DryMatter);
    // An even blend of 35 and 89 gives 62, so the tolerance of 5 accepts 57 to 67. It shows that
    // the value comes from the two ingredients without fixing the exact blending formula.
    EXPECT_NEAR(recomputed.DryMatter, (35 + 89) / 2.0, 5);
    EXPECT_EQ(g::Feedbanks(2).Feeds(2).IsIngredientMix, kYes);
    // Each of the two files brought its own ingredient mix, so the second one belongs to the
    // second entry and not to the first.
    EXPECT_EQ(g::IngMixBanks(2).ParentID, g::Feedbanks(2).ID);
}

TEST_F(FeedbankFileTest, SaveAsRenamesTheEntryAndTellsItUnlessOnlyTheCaseDiffers) {
    ASSERT_EQ(Open("Grains.fdb", "fdb"), 1);
    windows.folders["fdb"] = "/start";

    // Differs from the entry's name in case alone, so the file is written but the entry stays
    // "Grains" and the windows are not told.
    ui.AnswerFile(folder + "GRAINS.fdb", 1);
    ASSERT_EQ(SaveFeedbankOrMixAs(1), SaveAnswer::Saved);
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Kind, "save");
    EXPECT_EQ(ui.Log[0].Title, "Save the feedbank");
    EXPECT_EQ(ui.Log[0].Prompt, "Feedbank File (*.FDB)|*.fdb");
    EXPECT_EQ(ui.Log[0].Style, 2);  // asks before replacing
    EXPECT_EQ(ui.Log[0].Default, "Grains");
    EXPECT_EQ(g::Feedbanks(1).Name, "Grains");
    EXPECT_TRUE(windows.Log.empty());
    // The remembered folder follows the chosen file and is kept without its trailing separator.
    EXPECT_EQ(windows.folders["fdb"], folder.substr(0, folder.size() - 1));

    // Opening the file has already logged a call, so the log is emptied to leave just what the
    // renaming sends.
    broadcast.Calls.clear();
    ui.AnswerFile(folder + "Forages.fdb", 1);
    ASSERT_EQ(SaveFeedbankOrMixAs(1), SaveAnswer::Saved);
    EXPECT_EQ(g::Feedbanks(1).Name, "Forages");
    EXPECT_EQ(windows.Log, std::vector<std::string>{"saved as FB 1 Grains -> Forages"});
    EXPECT_EQ(broadcast.Calls, std::vector<std::string>{"refresh main"});
    EXPECT_EQ(g::Feedbanks(1).Changed, kNo);  // the callers' to reset
    // The old name is trimmed and compared without regard to case, so " Hay " and hay.MIX count as
    // the same and the empty result means that the caption stays. "Hay 2" is a different name and
    // is returned as the new caption.
    EXPECT_EQ(SaveMenuCaptionAfterSaveAs(" Hay ", "/x/hay.MIX"), "");
    EXPECT_EQ(SaveMenuCaptionAfterSaveAs("Hay", "/x/Hay 2.mix"), "Hay 2");

    // Cancel writes nothing and says nothing.
    ui.Log.clear();
    ui.AnswerText("");
    EXPECT_EQ(SaveFeedbankOrMixAs(1), SaveAnswer::Cancelled);
    // The single entry is the save dialog itself; no message follows it.
    EXPECT_EQ(ui.Log.size(), 1u);
}

TEST_F(FeedbankFileTest, SaveAsRefusesAFileNameWithAControlCharacter) {
    ASSERT_EQ(Open("Grains.fdb", "fdb"), 1);
    // POSIX file systems accept CR and LF in a name, so the refusal has to come from the name
    // check and not from a failed write.
    const std::string target = folder + "Grains\r\nGARBAGE.fdb";
    ui.AnswerFile(target, 1);
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_EQ(SaveFeedbankOrMixAs(1), SaveAnswer::Cancelled);
    EXPECT_EQ(ui.Log.back().Title, "Invalid Name");
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(g::Feedbanks(1).Name, "Grains");
    EXPECT_TRUE(windows.Log.empty());
}

TEST_F(FeedbankFileTest, SaveAsNeverDamagesTheFileItWouldReplace) {
    ASSERT_EQ(Open("Grains.fdb", "fdb"), 1);
    const std::string target = folder + "Kept.fdb";
    // The text is nothing a save would produce, so any write to the file shows up in the
    // comparison below.
    doctests::WriteBytes(target, "the user's old file");
    ::chmod(target.c_str(), 0444);

    // Kept protected: not written.
    ui.AnswerFile(target, 1);
    ui.AnswerMsgBox(ui::AnswerCancel);
    EXPECT_EQ(SaveFeedbankOrMixAs(1), SaveAnswer::Cancelled);
    EXPECT_EQ(ui.Log.back().Title, "File Is Protected");
    EXPECT_EQ(ui.Log.back().Prompt,
              "The session file you want to overwrite is marked \"Read Only.\"\r\nClick OK to allow writing "
              "to it.");
    EXPECT_EQ(doctests::ReadBytes(target), "the user's old file");

    // Released: written, and left writable.
    ui.AnswerFile(target, 1);
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_EQ(SaveFeedbankOrMixAs(1), SaveAnswer::Saved);
    EXPECT_EQ(doctests::ReadBytes(target), doctests::ReadBytes(doctests::Fixture("Grains.fdb")));
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // The read-only mark was taken off for the write and must not be put back afterwards.
    EXPECT_NE(st.st_mode & S_IWUSR, 0u);

    // A folder that does not exist: the message says so, and nothing is written anywhere.
    ui.Log.clear();
    ui.AnswerFile(folder + "gone/Grains.fdb", 1);
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_EQ(SaveFeedbankOrMixAs(1), SaveAnswer::Cancelled);
    // The system's own text for ENOENT is asked for at run time, so the comparison does not depend
    // on how the platform words it.
    EXPECT_EQ(ui.Log.back().Prompt, "The file could not be written to your chosen drive.\r\nPath not found: " + folder +
                                        "gone/Grains.fdb (" + std::strerror(ENOENT) + ")");
    EXPECT_EQ(ui.Log.back().Style, ui::MsgCritical);

    // A write that fails midway (a value that is no finite number cannot be written) leaves the old
    // file and no partial file.
    const std::string before = doctests::ReadBytes(target);
    // The bad value sits in the entry in memory, so the failure comes while the contents are being
    // written and not while the file is being opened.
    g::Feedbanks(1).Values(1).DryMatter = std::numeric_limits<float>::infinity();
    ui.AnswerFile(target, 1);
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_EQ(SaveFeedbankOrMixAs(1), SaveAnswer::Cancelled);
    EXPECT_EQ(doctests::ReadBytes(target), before);
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".partial-"), std::string::npos) << entry.path();
}

TEST_F(FeedbankFileTest, DocumentNamesDialogsAndNameChecks) {
    // Only the document endings are dropped, in any case: "Grains.FDB" becomes "Grains", while
    // "report.rtf" keeps its ending. The dot in the folder "/a.b" must not be taken for the start
    // of an ending.
    const std::pair<const char*, const char*> names[] = {
        {"/data/Herd.ssn", "Herd"}, {"/data/Grains.FDB", "Grains"},     {"/a.b/herd", "herd"},
        {"/data/hay.mix", "hay"},   {"/data/report.rtf", "report.rtf"}, {"x.ssn", "x"}};
    for (const auto& [path, name] : names) EXPECT_EQ(DocumentNameOfPath(path), name) << path;

    windows.folders["fdb"] = "/start";
    doctests::AddOwnFeedList("FB", "Grains");
    ui.AnswerFile("/data/feeds/Corn.fdb", 1);
    const ChosenDocument corn = ShowOpenDocumentDialog("fdb");
    EXPECT_EQ(corn.Name, "Corn");
    EXPECT_EQ(corn.Path, "/data/feeds/Corn.fdb");
    EXPECT_EQ(ui.Log.back().Title, "Open the feedbank");
    EXPECT_EQ(ui.Log.back().Prompt, "Feedbank Files (*.FDB)|*.fdb");
    EXPECT_EQ(windows.folders["fdb"], "/data/feeds");

    // A name in use, in any case, is refused once with its message.
    ui.AnswerFile("/data/GRAINS.fdb", 1);
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_EQ(ShowOpenDocumentDialog("fdb").Name, "");
    EXPECT_EQ(ui.Log.back().Prompt, "This FeedBank name is already in use.");
    // "Grains" is in use as a feedbank but is accepted for a mix, so names are compared within one
    // type. The trimmed name is also written back into the argument, which is why both are
    // checked.
    std::string mixName = "  Grains ";
    EXPECT_EQ(ValidateDocumentName("mix", mixName), "Grains");
    EXPECT_EQ(mixName, "Grains");
    std::string session = " Herd ";
    EXPECT_EQ(ValidateDocumentName("ssn", session), "Herd");
    // One call in the whole log: the session name was announced, the feedbank and mix names were
    // not.
    EXPECT_EQ(windows.Log, std::vector<std::string>{"session named"});

    // Cancel: nothing, no message, the folder kept.
    ui.AnswerText("");
    EXPECT_EQ(ShowOpenDocumentDialog("mix").Name, "");
    EXPECT_EQ(ui.Log.back().Title, "Open the mix");

    FeedBank mix;
    mix.Name = "CORN MIX";
    mix.ParentID = 12;
    g::IngMixBanks.Add(mix);
    // 2 means taken and 1 means free. The name is trimmed and compared without regard to case, but
    // only among the mixes of the same owner, so owner 13 may use it too. A part of the name,
    // "corn", is no match.
    EXPECT_EQ(IsIngredientMixNameFree(12, "  corn mix "), 2);
    EXPECT_EQ(IsIngredientMixNameFree(13, "corn mix"), 1);
    EXPECT_EQ(IsIngredientMixNameFree(12, "corn"), 1);
}

}  // namespace
