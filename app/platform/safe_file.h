// Safe writing of a user's file: everything is written into a partial file of a name no other
// write uses, in the target's own folder, and only a finished write is moved over the target in
// one step. A write that fails or is interrupted leaves the old file as it was, and no fixed
// temporary name is shared between writes or processes.
//
// A target that may be written in a folder that may not (a shared folder with a file of the
// user's) gets its partial file in the program's data folder instead; the finished content is then
// written over the target in place, and put back as it was when that fails.
#pragma once

#include <functional>
#include <string>

class SafeFileTarget {
public:
    // Reserves the partial file (error 76 when the folder is missing, 70 when it may not be
    // written, 52 when the file system refuses the target's name). Partial files that an earlier,
    // killed write of the same target left beside it are removed first.
    explicit SafeFileTarget(std::string target);
    // Removes the partial file unless it was committed.
    ~SafeFileTarget();
    SafeFileTarget(const SafeFileTarget&) = delete;
    SafeFileTarget& operator=(const SafeFileTarget&) = delete;

    // Where the writer writes (and may write again: it is emptied by whoever opens it for writing).
    const std::string& Path() const { return partial_; }
    const std::string& Target() const { return target_; }
    // Whether the partial file is away from the target's folder and is written over the target.
    bool InPlace() const { return inPlace_; }

    // The partial file, written to the disk, replaces the target, keeping the target's permissions
    // when it existed. A failure (the partial file gone, the disk, the folder) throws RunTimeError
    // naming the target and the reason, and the target stays as it was.
    void Commit();
    bool Committed() const { return committed_; }

private:
    void CommitInPlace();

    std::string target_;
    std::string partial_;
    bool inPlace_ = false;
    bool committed_ = false;
};

// Whether a file name is one of the partial files that a killed write leaves behind.
bool IsPartialFileName(const std::string& name);

// The steps of a safe write that a test may make fail.
enum class SafeFileStep {
    CreatePartial,  // creating the partial file (the path is the folder)
    Replace,        // moving the partial file over the target
    WriteInPlace,   // writing the content over the target in place
};
// A stand-in for the file system's answers, for tests (the tests run with rights that no folder
// refuses): called before each step with the path it concerns, an error number other than 0 makes
// the step fail with it. An empty function (the default) stands aside.
void SetSafeFileFault(std::function<int(SafeFileStep step, const std::string& path)> fault);

// The folder part of a path (without the separator before the name); "." for a bare name.
std::string FolderOfPath(const std::string& path);
// The name part of a path (after the last "/").
std::string NameOfPath(const std::string& path);
