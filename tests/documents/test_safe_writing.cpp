// Safe writing where the file system is awkward: long names, a folder that refuses new files, a
// step that fails for a reason other than a full disk, the leftovers of a killed save, and
// documents that are no regular files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "document_fakes.h"
#include "document_test_support.h"
#include "documents/doc_stream.h"
#include "documents/document_files.h"
#include "documents/open_documents.h"
#include "platform/file_system.h"
#include "platform/safe_file.h"

namespace {

class SafeWritingTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        windows.Install();
        // The data folder, where a partial file goes when the target's folder refuses one.
        const char* saved = std::getenv("XDG_DATA_HOME");
        savedDataHome = saved ? saved : "";
        hadDataHome = saved != nullptr;
        ::setenv("XDG_DATA_HOME", (folder + "data").c_str(), 1);
    }
    void TearDown() override {
        SetSafeFileFault(nullptr);
        if (hadDataHome)
            ::setenv("XDG_DATA_HOME", savedDataHome.c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        StoreTest::TearDown();
    }

    // The names of the partial files under the test's folder, the data folder included.
    std::vector<std::string> PartialFiles() {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (IsPartialFileName(entry.path().filename().string())) found.push_back(entry.path().string());
        return found;
    }

    // Saves a document of the one line through the documents' safe write.
    int16_t Save(const std::string& target, const std::string& line) {
        return WriteDocumentSafely(target, [&] {
            g::DocLine = line;
            WriteDocLine();
        });
    }

    doctests::FakeWindows windows;
    std::string savedDataHome;
    bool hadDataHome = false;
};

TEST_F(SafeWritingTest, ATargetWithANameNearTheLimitSavesAndATooLongOneIsReportedAsSuch) {
    // 250 bytes: the file system takes it, so the save must too (its partial file's name was once
    // built from it and passed the limit).
    const std::string longName = std::string(246, 'h') + ".ssn";
    ASSERT_EQ(Save(folder + longName, "near the limit"), 6);
    EXPECT_EQ(doctests::ReadBytes(folder + longName), "near the limit\r\n");
    // Letters of two bytes, cut whole in the partial file's name.
    const std::string wide = std::string(1, 'a') + [] {
        std::string s;
        for (int i = 0; i < 120; ++i) s += "\xC3\xBC";
        return s;
    }() + ".ssn";
    ASSERT_EQ(Save(folder + wide, "wide"), 6);
    EXPECT_EQ(doctests::ReadBytes(folder + wide), "wide\r\n");

    // 300 bytes: the file system refuses the name, and the box says so instead of blaming the disk.
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_EQ(Save(folder + std::string(296, 'h') + ".ssn", "too long"), 2);
    EXPECT_EQ(ui.Log.back().Prompt,
              "The file could not be written to your chosen drive.\r\nThe file system refuses the name " +
                  std::string(296, 'h') + ".ssn as too long");
    EXPECT_EQ(ui.Log.back().Style, ui::MsgCritical);
    EXPECT_TRUE(PartialFiles().empty());
}

TEST_F(SafeWritingTest, AWritableFileInAFolderThatRefusesNewFilesIsWrittenInPlace) {
    const std::string target = folder + "Shared.ssn";
    doctests::WriteBytes(target, "the old session, longer than the new one");
    ::chmod(target.c_str(), 0640);
    // The folder refuses new files, as a shared folder does to a user who may only change its files.
    SetSafeFileFault([&](SafeFileStep step, const std::string& path) {
        return step == SafeFileStep::CreatePartial && path + "/" == folder ? EACCES : 0;
    });
    ASSERT_EQ(Save(target, "new"), 6);
    EXPECT_EQ(doctests::ReadBytes(target), "new\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);  // the same file, its permissions kept
    EXPECT_TRUE(PartialFiles().empty());

    // Writing over it fails midway: the old content is back whole, and the box names the reason.
    SetSafeFileFault([&](SafeFileStep step, const std::string& path) {
        if (step == SafeFileStep::CreatePartial && path + "/" == folder) return EACCES;
        return step == SafeFileStep::WriteInPlace ? EIO : 0;
    });
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_EQ(Save(target, "a much longer new session than the one before it"), 2);
    EXPECT_EQ(doctests::ReadBytes(target), "new\r\n");
    EXPECT_EQ(ui.Log.back().Prompt, "The file could not be written to your chosen drive.\r\nPath/File access error: " +
                                        target + " (" + std::strerror(EIO) + ")");
    EXPECT_TRUE(PartialFiles().empty());

    // A new file there cannot be made at all: the box says that permission was refused.
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_EQ(Save(folder + "New.ssn", "new"), 2);
    EXPECT_EQ(ui.Log.back().Prompt, "The file could not be written to your chosen drive.\r\nPermission denied: " +
                                        folder + "New.ssn (" + std::strerror(EACCES) + ")");
    EXPECT_FALSE(std::filesystem::exists(folder + "New.ssn"));
}

TEST_F(SafeWritingTest, OnlyAFullDiskIsBlamedOnTheDisk) {
    const std::string target = folder + "Herd.ssn";
    doctests::WriteBytes(target, "old");
    const struct {
        int error;
        std::string prompt;
    } cases[] = {
        {ENOSPC, kFileNotWritten},
        {EDQUOT, kFileNotWritten},
        {EROFS, "The file could not be written to your chosen drive.\r\nThe drive is read-only: " + target + " (" +
                    std::strerror(EROFS) + ")"},
        {EXDEV, "The file could not be written to your chosen drive.\r\nPath/File access error: " + target + " (" +
                    std::strerror(EXDEV) + ")"},
    };
    for (const auto& c : cases) {
        SetSafeFileFault([&](SafeFileStep step, const std::string&) { return step == SafeFileStep::Replace ? c.error : 0; });
        ui.AnswerMsgBox(ui::AnswerOK);
        EXPECT_EQ(Save(target, "new"), 2) << c.error;
        EXPECT_EQ(ui.Log.back().Prompt, c.prompt);
        EXPECT_EQ(doctests::ReadBytes(target), "old");
    }
    EXPECT_TRUE(PartialFiles().empty());
}

TEST_F(SafeWritingTest, TheNextSaveOfATargetRemovesWhatAKilledSaveOfItLeft) {
    const std::string target = folder + "Herd.ssn";
    const std::string other = folder + "Other.ssn";
    // Saves killed midway, with their partial files made.
    for (const std::string& each : {target, other}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SafeFileTarget partial(each);
            ::kill(::getpid(), SIGKILL);
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    // A partial file of a write still going on in a live process (this test's parent) stays.
    const std::string live = folder + ".Herd.ssn.partial-" + std::to_string(::getppid()) + "-1";
    doctests::WriteBytes(live, "another write going on");
    ASSERT_EQ(PartialFiles().size(), 3u);

    ASSERT_EQ(Save(target, "saved"), 6);
    EXPECT_EQ(doctests::ReadBytes(target), "saved\r\n");
    std::vector<std::string> left = PartialFiles();
    std::sort(left.begin(), left.end());
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0], live);
    EXPECT_EQ(left[1].rfind(folder + ".Other.ssn.partial-", 0), 0u) << left[1];
}

TEST_F(SafeWritingTest, APipeOrADeviceNamedLikeADocumentIsRefusedAtOnce) {
    const std::string pipe = folder + "Pipe.ssn";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string device = folder + "Zero.fdb";
    std::filesystem::create_symlink("/dev/zero", device);
    std::filesystem::create_directory(folder + "Folder.mix");
    for (const std::string& path : {pipe, device, folder + "Folder.mix"}) {
        try {
            double date = 0;
            OpenRecentSession(path, date);
            ADD_FAILURE() << path << " opened";
        } catch (const RunTimeError& error) {
            EXPECT_EQ(error.Number, errPathFileAccess);
            EXPECT_EQ(error.Description,
                      "Path/File access error: " + path + " is a folder, a device or a pipe, not a file");
        }
        EXPECT_FALSE(g::DocStream.IsOpen()) << path;
    }
    // A regular file still opens.
    doctests::WriteBytes(folder + "Herd.ssn", "Kestrova32 Version = 3.0.7a\r\n");
    double date = 0;
    EXPECT_EQ(OpenRecentSession(folder + "Herd.ssn", date), "Herd");
    EXPECT_EQ(g::DocStream.ReadLine(), "Kestrova32 Version = 3.0.7a");
}

}  // namespace
