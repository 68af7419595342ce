// An open file of the system's, closed when its owner goes, and the loops that read and write
// whole buffers through it (a short write or an interrupted call goes on where it stopped).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.Release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    // Gives the descriptor up without closing it.
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Closes it now: 0, or the error number of a failed close (the data may not have reached the
    // disk). Closing a closed one gives 0.
    int Close();

private:
    int fd_ = -1;
};

// Writes all of the bytes: 0, or the error number of the write that failed.
int WriteAll(int fd, std::string_view bytes);
// Writes all of the bytes from the offset on, without moving the file position: 0 or the error.
int WriteAllAt(int fd, std::string_view bytes, long long offset);
// Reads the file from its position to its end into `bytes`: 0, or the error number.
int ReadAll(int fd, std::string& bytes);
