// The process-wide file-system object: existence, copying and deleting of files, with the
// failures the program's procedures expect (a read-only file is not deleted without forcing).
#pragma once

#include <string>
#include <string_view>

class FileSystemObject {
public:
    // True for an existing regular file.
    bool FileExists(const std::string& path) const;
    // The file's last-modified time as a date (date_time.h); a missing file is error 53.
    double FileDateTime(const std::string& path) const;

    // Deletes a file. Without forcing, a read-only file (no write permission) is refused with
    // error 70, also for a user whom the system would let delete it anyway. A missing file is
    // error 53.
    void DeleteFile(const std::string& path, bool force = false) const;

    // Copies a file's contents into a new file of the user's (the copy is writable whatever the
    // source's permissions). Without overwriting, an existing target is error 58; with it, a
    // read-only target is error 70. A failed copy leaves an existing target as it was.
    void CopyFile(const std::string& source, const std::string& destination, bool overwrite = true) const;
};

// Writes a whole file: into a partial file of a name no other write uses, then moved over the
// target, so a failed write leaves an existing file whole. A failure names the path and the reason.
void WriteWholeFile(const std::string& path, const std::string& content);

// The whole of a file's bytes; a failure names the path and the reason.
std::string ReadWholeFile(const std::string& path);
// The bytes into a file, created or emptied (not safely: for a partial file of a safe write). A
// failure names `named` when given (the target of the partial file), else the path.
void WriteFileBytes(const std::string& path, std::string_view bytes, const std::string& named = "");

// The run-time error of a failed file-system call (53 file not found, 70 permission denied, 61
// disk full, else 75), naming the path.
[[noreturn]] void ThrowFileError(int error, const std::string& path);

// Deletes the partial files that copies and writes killed midway left in a folder.
void RemovePartialFiles(const std::string& folder);

namespace g {
extern FileSystemObject FileSystem;
}  // namespace g

// The per-user data folder of the program ($XDG_DATA_HOME/kestrova, by default
// ~/.local/share/kestrova), with a trailing "/"; the working database and temporary files go there.
std::string UserDataFolder();

// The user's documents folder, without a trailing "/": XDG_DOCUMENTS_DIR as the desktop's
// user-dirs.dirs (in $XDG_CONFIG_HOME, by default ~/.config) names it, else as the environment
// names it; the home folder when neither names an existing folder.
std::string UserDocumentsFolder();

// The folder of the running program file, with a trailing "/"; the dictionary sits there.
std::string ProgramFolder();

// Creates a folder and the folders above it as needed; error 76 when that fails.
void MakeFolder(const std::string& path);
