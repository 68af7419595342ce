/*
 * Owns a system file descriptor, with a negative number as the closed state, and moves whole
 * buffers through plain descriptors. Ownership passes by Release, which leaves the source closed.
 * The loops return 0 or errno and repeat a call that a signal interrupted.
 */
#include "platform/file_descriptor.h"

#include <unistd.h>

#include <cerrno>

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    // Without this test a self-assignment would close the very descriptor it is to keep.
    if (this != &other) {
        Close();
        fd_ = other.Release();
    }
    return *this;
}

// A close error is lost here; a caller that needs it calls Close first.
FileDescriptor::~FileDescriptor() {
    Close();
}

int FileDescriptor::Close() {
    if (fd_ < 0) return 0;
    // The descriptor is gone whatever close answers; it is not closed twice.
    return ::close(Release()) == 0 ? 0 : errno;
}

int WriteAll(int fd, std::string_view bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

int WriteAllAt(int fd, std::string_view bytes, long long offset) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                   static_cast<off_t>(offset + static_cast<long long>(done)));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

int ReadAll(int fd, std::string& bytes) {
    char buffer[1 << 15];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return 0;
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // Appended, so earlier content of the string stays, and after an error it holds what was
        // read until then.
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}
