/*
 * Wraps POSIX file calls and std::filesystem, and turns their failures into RunTimeError. Failed
 * calls on a file pass their errno to ThrowFileError, which picks the error to throw. CopyFile and
 * WriteWholeFile share one path: fill a partial file beside the target, close it, then Commit;
 * keeping that order is what leaves the old file whole. The folder functions work from environment
 * variables, the password database and /proc, with a fallback when one gives nothing usable.
 */
#include "platform/file_system.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/date_time.h"
#include "platform/file_descriptor.h"
#include "platform/run_time_error.h"
#include "platform/safe_file.h"

FileSystemObject g::FileSystem;

// Takes the error as an argument rather than reading errno, so callers can also report a rule of
// their own, as DeleteFile does with EACCES for a read-only file.
[[noreturn]] void ThrowFileError(int error, const std::string& path) {
    switch (error) {
        case ENOENT:
            throw RunTimeError(errFileNotFound, "File not found: " + path);
        case EACCES:
        case EPERM:
        case EROFS:
            throw RunTimeError(errPermissionDenied, "Permission denied: " + path);
        case ENOSPC:
        case EDQUOT:
            throw RunTimeError(errDiskFull, "Disk full: " + path);
        default:
            throw RunTimeError(errPathFileAccess,
                               "Path/File access error: " + path + " (" + std::strerror(error) + ")");
    }
}

namespace {

// Mode bits come first because access() grants root writing even on a file with mode 0444;
// access() then catches a file that others may write but this user may not.
bool IsReadOnly(const std::string& path, const struct stat& st) {
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

std::string WithSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

}  // namespace

bool FileSystemObject::FileExists(const std::string& path) const {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

double FileSystemObject::FileDateTime(const std::string& path) const {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) ThrowFileError(errno, path);
    return DateOfUnixTime(static_cast<long long>(st.st_mtime));
}

void FileSystemObject::DeleteFile(const std::string& path, bool force) const {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) ThrowFileError(ENOENT, path);
    // unlink() needs write permission on the folder, not on the file, so without this test a
    // read-only file would be deleted.
    if (!force && IsReadOnly(path, st)) ThrowFileError(EACCES, path);
    if (::unlink(path.c_str()) != 0) ThrowFileError(errno, path);
}

void FileSystemObject::CopyFile(const std::string& source, const std::string& destination,
                                bool overwrite) const {
    struct stat st {};
    if (::stat(source.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) ThrowFileError(ENOENT, source);
    if (::stat(destination.c_str(), &st) == 0) {
        if (!overwrite) throw RunTimeError(errFileAlreadyExists, "File already exists: " + destination);
        if (IsReadOnly(destination, st)) ThrowFileError(EACCES, destination);
    }

    FileDescriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.Get() < 0) ThrowFileError(errno, source);
    // Written beside the target first and moved over it, so a failed copy leaves the old file whole.
    SafeFileTarget partial(destination);
    // There is no O_CREAT, so SafeFileTarget must already have created the file at this path.
    FileDescriptor out(::open(partial.Path().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (out.Get() < 0) ThrowFileError(errno, destination);
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in.Get(), buffer, sizeof buffer);
        if (n == 0) break;
        int error = 0;
        if (n < 0) {
            // A signal arrived before any byte was read, so the read is simply tried again.
            if (errno == EINTR) continue;
            error = errno;
        } else {
            error = WriteAll(out.Get(), std::string_view(buffer, static_cast<std::size_t>(n)));
        }
        // A negative n means that reading failed, so the source is named; otherwise the write
        // failed.
        if (error != 0) ThrowFileError(error, n < 0 ? source : destination);
    }
    // close() can be the first call to report a failed delayed write, so its result is checked
    // before Commit replaces the target.
    if (const int error = out.Close(); error != 0) ThrowFileError(error, destination);
    partial.Commit();
}

void WriteWholeFile(const std::string& path, const std::string& content) {
    SafeFileTarget partial(path);
    // The third argument makes a failure name the real target rather than the partial file; the
    // throw also skips Commit.
    WriteFileBytes(partial.Path(), content, path);
    partial.Commit();
}

std::string ReadWholeFile(const std::string& path) {
    FileDescriptor in(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.IsOpen()) ThrowFileError(errno, path);
    std::string bytes;
    if (const int error = ReadAll(in.Get(), bytes); error != 0) ThrowFileError(error, path);
    return bytes;
}

void WriteFileBytes(const std::string& path, std::string_view bytes, const std::string& named) {
    const std::string& shown = named.empty() ? path : named;
    FileDescriptor out(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!out.IsOpen()) ThrowFileError(errno, shown);
    if (const int error = WriteAll(out.Get(), bytes); error != 0) ThrowFileError(error, shown);
    if (const int error = out.Close(); error != 0) ThrowFileError(error, shown);
}

void RemovePartialFiles(const std::string& folder) {
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty range and nothing is
    // removed.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (IsPartialFileName(name) && entry.is_regular_file(error))
            std::filesystem::remove(entry.path(), error);
    }
}

std::string UserDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    // A relative value is ignored, as the XDG rules ask. With HOME unset too, the result is
    // ./.local/share/kestrova/.
    if (xdg && *xdg == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : ".") + "/.local/share";
    }
    return WithSlash(base) + "kestrova/";
}

namespace {

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    // Without HOME the password entry of the real user id decides, and "/" is the last resort.
    const passwd* user = ::getpwuid(::getuid());
    return user && user->pw_dir && *user->pw_dir ? user->pw_dir : "/";
}

// The documents folder the desktop's user-dirs.dirs names: a line XDG_DOCUMENTS_DIR="..." with
// "$HOME/..." or an absolute path, the last such line winning as when a shell reads the file; ""
// when no line names one.
std::string NamedDocumentsFolder(const std::string& home) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string folder = config && *config == '/' ? std::string(config) : home + "/.config";
    std::ifstream in(folder + "/user-dirs.dirs");
    const std::string key = "XDG_DOCUMENTS_DIR=\"";
    std::string line, named;
    while (std::getline(in, line)) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string value;
        bool closed = false;
        // A backslash takes the next character as it is, so \" does not end the value; a line
        // without a closing quote is ignored.
        for (size_t i = start + key.size(); i < line.size() && !closed; ++i) {
            if (line[i] == '\\' && i + 1 < line.size())
                value += line[++i];
            else if (line[i] == '"')
                closed = true;
            else
                value += line[i];
        }
        // rfind from position 0 tests for a prefix, and substr(5) drops "$HOME": with home
        // /home/u, $HOME/Docs gives /home/u/Docs, while $HOMEWORK matches neither form.
        if (closed && (value == "$HOME" || value.rfind("$HOME/", 0) == 0))
            named = home + value.substr(5);
        else if (closed && !value.empty() && value[0] == '/')
            named = value;
    }
    return named;
}

}  // namespace

std::string UserDocumentsFolder() {
    const std::string home = HomeFolder();
    std::string folder = NamedDocumentsFolder(home);
    const char* named = std::getenv("XDG_DOCUMENTS_DIR");
    if (folder.empty() && named && *named == '/') folder = named;
    std::error_code error;
    // A named folder that does not exist gives the home folder, without trying the environment
    // after the file.
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) folder = home;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::string ProgramFolder() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "./";
    return WithSlash(exe.parent_path().string());
}

void MakeFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // An already existing folder is no error; the second test catches a path that is something
    // other than a folder.
    if (error || !std::filesystem::is_directory(path, error))
        throw RunTimeError(errPathNotFound, "Path not found: " + path);
}
