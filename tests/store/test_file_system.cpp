// The file-system object's refusals: a read-only file is not deleted without forcing, also for a
// user the system would let delete it; a copy never leaves a half-written or read-only target; and
// where the program finds its own folder, the user's data folder and documents folder.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "scoped_environment.h"
#include "store_test_support.h"

namespace {

using storetest::ErrorOf;

class FileSystemTest : public storetest::StoreTest {
protected:
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(FileSystemTest, DeletingAReadOnlyFileNeedsForcing) {
    const std::string file = folder + "VKTData.mdb";
    Write(file, "old data");
    ::chmod(file.c_str(), 0444);
    EXPECT_EQ(ErrorOf([&] { g::FileSystem.DeleteFile(file); }), errPermissionDenied);
    EXPECT_TRUE(g::FileSystem.FileExists(file));
    g::FileSystem.DeleteFile(file, true);
    EXPECT_FALSE(g::FileSystem.FileExists(file));
    EXPECT_EQ(ErrorOf([&] { g::FileSystem.DeleteFile(file); }), errFileNotFound);
    EXPECT_FALSE(g::FileSystem.FileExists(folder));  // a folder is no file
}

TEST_F(FileSystemTest, CopyingMakesAWritableCopyAndRespectsTheTarget) {
    const std::string source = folder + "VKTDict.mdb";
    const std::string target = folder + "VKTTemp.mdb";
    Write(source, "dictionary");
    ::chmod(source.c_str(), 0444);

    g::FileSystem.CopyFile(source, target);
    EXPECT_EQ(Read(target), "dictionary");
    struct stat st {};
    ::stat(target.c_str(), &st);
    EXPECT_NE(st.st_mode & S_IWUSR, 0u);

    Write(target, "older copy");
    EXPECT_EQ(ErrorOf([&] { g::FileSystem.CopyFile(source, target, false); }), errFileAlreadyExists);
    ::chmod(target.c_str(), 0444);
    EXPECT_EQ(ErrorOf([&] { g::FileSystem.CopyFile(source, target); }), errPermissionDenied);
    EXPECT_EQ(Read(target), "older copy");
    EXPECT_EQ(ErrorOf([&] { g::FileSystem.CopyFile(folder + "none.mdb", folder + "x.mdb"); }),
              errFileNotFound);
    EXPECT_FALSE(g::FileSystem.FileExists(folder + "x.mdb"));
}

TEST_F(FileSystemTest, TheProgramsFoldersFollowThePlatformsConventions) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const std::string saved = savedXdg ? savedXdg : "";
    ::setenv("XDG_DATA_HOME", "/srv/users/ann/data", 1);
    EXPECT_EQ(UserDataFolder(), "/srv/users/ann/data/kestrova/");
    ::setenv("XDG_DATA_HOME", "relative/data", 1);  // only an absolute folder counts
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : ".";
    EXPECT_EQ(UserDataFolder(), home + "/.local/share/kestrova/");
    if (savedXdg)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");

    // The tests run from the program folder, where the dictionary sits.
    EXPECT_TRUE(g::FileSystem.FileExists(ProgramFolder() + "VKTDict.mdb")) << ProgramFolder();
}

// The documents folder as the desktop names it in user-dirs.dirs, else as the environment names
// it; the home folder when neither names a folder that exists.
TEST_F(FileSystemTest, TheDocumentsFolderIsTheOneTheDesktopNamesOrElseHome) {
    const std::string home = folder + "home";
    for (const char* sub : {"/Papers", "/Other", "/.config", "/alt-config"})
        std::filesystem::create_directories(home + sub);
    struct Case {
        const char* what;
        std::string dirs;         // the user-dirs.dirs of ~/.config; "" none
        std::string environment;  // XDG_DOCUMENTS_DIR; "" not set
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"the desktop's name under home", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", "", home + "/Papers"},
        {"an absolute name, with a trailing slash",
         "# written by the desktop\nXDG_MUSIC_DIR=\"$HOME/Other\"\nXDG_DOCUMENTS_DIR=\"" + home + "/Other/\"\n", "",
         home + "/Other"},
        {"the last of two lines", "XDG_DOCUMENTS_DIR=\"$HOME/Other\"\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", "",
         home + "/Papers"},
        {"the file before the environment", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", home + "/Other",
         home + "/Papers"},
        {"the environment without a file", "", home + "/Other", home + "/Other"},
        {"a folder that does not exist", "XDG_DOCUMENTS_DIR=\"$HOME/Missing\"\n", "", home},
        {"documents switched off (home itself)", "XDG_DOCUMENTS_DIR=\"$HOME/\"\n", "", home},
        {"a relative name", "XDG_DOCUMENTS_DIR=\"Papers\"\n", "", home},
        {"nothing named", "", "", home},
    };
    ScopedEnvironment environment;
    environment.Set("HOME", home);
    environment.Set("XDG_CONFIG_HOME", std::nullopt);
    for (const Case& c : cases) {
        std::filesystem::remove(home + "/.config/user-dirs.dirs");
        if (!c.dirs.empty()) Write(home + "/.config/user-dirs.dirs", c.dirs);
        environment.Set("XDG_DOCUMENTS_DIR",
                        c.environment.empty() ? std::nullopt : std::optional<std::string>(c.environment));
        EXPECT_EQ(UserDocumentsFolder(), c.expected) << c.what;
    }
    // The desktop's file is looked for where XDG_CONFIG_HOME says.
    environment.Set("XDG_DOCUMENTS_DIR", std::nullopt);
    Write(home + "/alt-config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Other\"\n");
    environment.Set("XDG_CONFIG_HOME", home + "/alt-config");
    EXPECT_EQ(UserDocumentsFolder(), home + "/Other");
}

}  // namespace
