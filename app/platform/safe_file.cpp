#include "platform/safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/file_descriptor.h"
#include "platform/file_system.h"
#include "platform/run_time_error.h"

namespace {

constexpr const char* kPartialMark = ".partial-";
// A target's name is kept whole in its partial file's name up to this length; a longer one is cut
// and marked by a hash of the whole, so the partial name stays far below the file system's limit.
constexpr std::size_t kKeptNameBytes = 64;

std::function<int(SafeFileStep, const std::string&)>& Fault() {
    static std::function<int(SafeFileStep, const std::string&)> fault;
    return fault;
}

// The stand-in's error for a step, or 0.
int FaultAt(SafeFileStep step, const std::string& path) {
    return Fault() ? Fault()(step, path) : 0;
}

[[noreturn]] void Fail(int error, const std::string& path) {
    const std::string reason = std::strerror(error);
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            throw RunTimeError(errPathNotFound, "Path not found: " + path + " (" + reason + ")");
        case EACCES:
        case EPERM:
            throw RunTimeError(errPermissionDenied, "Permission denied: " + path + " (" + reason + ")");
        case EROFS:
            throw RunTimeError(errPermissionDenied, "The drive is read-only: " + path + " (" + reason + ")");
        case ENAMETOOLONG:
            throw RunTimeError(errBadFileNameOrNumber,
                               "The file system refuses the name " + NameOfPath(path) + " as too long");
        case EILSEQ:
            throw RunTimeError(errBadFileNameOrNumber,
                               "The file system refuses the name " + NameOfPath(path) + " (" + reason + ")");
        case ENOSPC:
        case EDQUOT:
            throw RunTimeError(errDiskFull, "Disk full: " + path + " (" + reason + ")");
        default:
            throw RunTimeError(errPathFileAccess, "Path/File access error: " + path + " (" + reason + ")");
    }
}

// The part of a partial file's name that names its target: hidden, and short whatever the
// target's name.
std::string PartialStem(const std::string& target) {
    std::string name = NameOfPath(target);
    if (name.size() > kKeptNameBytes + 17) {
        std::uint64_t hash = 14695981039346656037ull;  // FNV-1a over the whole name
        for (const unsigned char ch : name) hash = (hash ^ ch) * 1099511628211ull;
        std::size_t cut = kKeptNameBytes;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;  // whole letters
        char mark[18];
        std::snprintf(mark, sizeof mark, "~%016llx", static_cast<unsigned long long>(hash));
        name = name.substr(0, cut) + mark;
    }
    return "." + name + kPartialMark;
}

std::string WithSlash(const std::string& folder) {
    return !folder.empty() && folder.back() == '/' ? folder : folder + "/";
}

// Removes the partial files of this target that a write killed midway left in the folder: those of
// processes that have ended. A live process's partial file is another write going on.
void RemoveLeftovers(const std::string& folder, const std::string& stem) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.compare(0, stem.size(), stem) != 0) continue;
        // The rest is "pid-count".
        const std::size_t dash = name.find('-', stem.size());
        if (dash == std::string::npos || dash == stem.size()) continue;
        const std::string digits = name.substr(stem.size(), dash - stem.size());
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(digits));
        if (pid == ::getpid() || pid <= 0 || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        const std::string path = WithSlash(folder) + name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
    }
    ::closedir(dir);
}

// Creates a partial file of a new name in the folder: its path, or "" with the error number.
std::string CreatePartial(const std::string& folder, const std::string& stem, int& error) {
    static std::atomic<unsigned long> counter{0};
    if ((error = FaultAt(SafeFileStep::CreatePartial, folder)) != 0) return "";
    const std::string start = WithSlash(folder) + stem + std::to_string(::getpid()) + "-";
    for (;;) {
        std::string path = start + std::to_string(++counter);
        FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (fd.IsOpen()) return path;
        if (errno != EEXIST) {
            error = errno;
            return "";
        }
    }
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

bool IsPartialFileName(const std::string& name) {
    return name.find(kPartialMark) != std::string::npos;
}

void SetSafeFileFault(std::function<int(SafeFileStep step, const std::string& path)> fault) {
    Fault() = std::move(fault);
}

std::string FolderOfPath(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOfPath(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

SafeFileTarget::SafeFileTarget(std::string target) : target_(std::move(target)) {
    const std::string folder = FolderOfPath(target_);
    // A name the folder's file system cannot hold is refused before anything is written.
    const long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (nameMax > 0 && NameOfPath(target_).size() > static_cast<std::size_t>(nameMax)) Fail(ENAMETOOLONG, target_);

    const std::string stem = PartialStem(target_);
    RemoveLeftovers(folder, stem);
    int error = 0;
    partial_ = CreatePartial(folder, stem, error);
    if (!partial_.empty()) return;
    if ((error == EACCES || error == EPERM) && IsRegularFile(target_)) {
        // The folder refuses new files, the target may still take new content.
        const std::string spare = UserDataFolder();
        MakeFolder(spare);
        partial_ = CreatePartial(spare, stem, error);
        inPlace_ = true;
        if (!partial_.empty()) return;
    }
    Fail(error, target_);
}

SafeFileTarget::~SafeFileTarget() {
    if ((!committed_ || inPlace_) && !partial_.empty()) ::unlink(partial_.c_str());
}

void SafeFileTarget::Commit() {
    if (inPlace_) {
        CommitInPlace();
        return;
    }
    // A partial file that went (a disk that failed, a hand that removed it) is named as the cause.
    FileDescriptor fd(::open(partial_.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.IsOpen()) Fail(errno, partial_);
    struct stat st {};
    if (::stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd.Get(), st.st_mode & 07777);
    if (::fsync(fd.Get()) != 0) Fail(errno, target_);
    if (const int error = fd.Close(); error != 0) Fail(error, target_);
    if (const int error = FaultAt(SafeFileStep::Replace, target_); error != 0) Fail(error, target_);
    if (::rename(partial_.c_str(), target_.c_str()) != 0) Fail(errno, target_);
    committed_ = true;
    // The new name itself reaches the disk with its folder.
    FileDescriptor dir(::open(FolderOfPath(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.IsOpen()) ::fsync(dir.Get());
}

void SafeFileTarget::CommitInPlace() {
    std::string content;
    {
        FileDescriptor in(::open(partial_.c_str(), O_RDONLY | O_CLOEXEC));
        if (!in.IsOpen()) Fail(errno, target_);
        if (const int error = ReadAll(in.Get(), content); error != 0) Fail(error, target_);
    }
    FileDescriptor out(::open(target_.c_str(), O_RDWR | O_CLOEXEC));
    if (!out.IsOpen()) Fail(errno, target_);
    struct stat st {};
    if (::fstat(out.Get(), &st) != 0) Fail(errno, target_);
    if (!S_ISREG(st.st_mode)) Fail(EINVAL, target_);
    std::string old;
    if (const int error = ReadAll(out.Get(), old); error != 0) Fail(error, target_);
    // The room for the new content is taken before the old is touched, where the file system can.
    if (content.size() > old.size())
        ::fallocate(out.Get(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(content.size()));
    int error = FaultAt(SafeFileStep::WriteInPlace, target_);
    if (error == 0) error = WriteAllAt(out.Get(), content, 0);
    if (error == 0 && ::ftruncate(out.Get(), static_cast<off_t>(content.size())) != 0) error = errno;
    if (error == 0 && ::fsync(out.Get()) != 0) error = errno;
    if (error != 0) {
        // The old content back, as it was.
        WriteAllAt(out.Get(), old, 0);
        if (::ftruncate(out.Get(), static_cast<off_t>(old.size())) == 0) ::fsync(out.Get());
        Fail(error, target_);
    }
    if (const int closed = out.Close(); closed != 0) Fail(closed, target_);
    committed_ = true;
}
