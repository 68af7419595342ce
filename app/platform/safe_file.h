// Safe writing of a user's file: everything is written into a partial file of a name no other
// write uses, in the target's own folder, and only a finished write is moved over the target in
// one step. A write that fails or is interrupted leaves the old file as it was, and no fixed
// temporary name is shared between writes or processes.
#pragma once

#include <string>

class SafeFileTarget {
public:
    // Reserves the partial file beside the target (error 76 when the folder is missing, 70 or 75
    // when it may not be written).
    explicit SafeFileTarget(std::string target);
    // Removes the partial file unless it was committed.
    ~SafeFileTarget();
    SafeFileTarget(const SafeFileTarget&) = delete;
    SafeFileTarget& operator=(const SafeFileTarget&) = delete;

    // Where the writer writes (and may write again: it is emptied by whoever opens it for writing).
    const std::string& Path() const { return partial_; }
    const std::string& Target() const { return target_; }

    // The partial file, written to the disk, replaces the target, keeping the target's permissions
    // when it existed. A failure (the partial file gone, the disk, the folder) throws RunTimeError
    // naming the target and the reason, and the target stays as it was.
    void Commit();
    bool Committed() const { return committed_; }

private:
    std::string target_;
    std::string partial_;
    bool committed_ = false;
};

// Whether a file name is one of the partial files that a killed write leaves behind.
bool IsPartialFileName(const std::string& name);

// The folder part of a path (without the separator before the name); "." for a bare name.
std::string FolderOfPath(const std::string& path);
// The name part of a path (after the last "/").
std::string NameOfPath(const std::string& path);
