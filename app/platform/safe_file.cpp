#include "platform/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/run_time_error.h"

namespace {

constexpr const char* kPartialMark = ".partial-";

[[noreturn]] void Fail(int error, const std::string& path) {
    const std::string reason = std::strerror(error);
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            throw RunTimeError(errPathNotFound, "Path not found: " + path + " (" + reason + ")");
        case EACCES:
        case EPERM:
        case EROFS:
            throw RunTimeError(errPermissionDenied, "Permission denied: " + path + " (" + reason + ")");
        case ENOSPC:
        case EDQUOT:
            throw RunTimeError(errDiskFull, "Disk full: " + path + " (" + reason + ")");
        default:
            throw RunTimeError(errPathFileAccess, "Path/File access error: " + path + " (" + reason + ")");
    }
}

}  // namespace

bool IsPartialFileName(const std::string& name) {
    return name.find(kPartialMark) != std::string::npos;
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
    static std::atomic<unsigned long> counter{0};
    // Hidden, and marked as a partial file, so that a killed write's leftover is recognised.
    const std::string stem =
        FolderOfPath(target_) + "/." + NameOfPath(target_) + kPartialMark + std::to_string(::getpid()) + "-";
    for (;;) {
        partial_ = stem + std::to_string(++counter);
        const int fd = ::open(partial_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return;
        }
        if (errno != EEXIST) {
            const int error = errno;
            partial_.clear();
            Fail(error, target_);
        }
    }
}

SafeFileTarget::~SafeFileTarget() {
    if (!committed_ && !partial_.empty()) ::unlink(partial_.c_str());
}

void SafeFileTarget::Commit() {
    const int fd = ::open(partial_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail(errno, target_);
    struct stat st {};
    if (::stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd, st.st_mode & 07777);
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        Fail(error, target_);
    }
    ::close(fd);
    if (::rename(partial_.c_str(), target_.c_str()) != 0) Fail(errno, target_);
    committed_ = true;
    // The new name itself reaches the disk with its folder.
    const int dir = ::open(FolderOfPath(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}
