#include "documents/doc_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "platform/file_descriptor.h"
#include "platform/run_time_error.h"
#include "platform/text.h"
#include "platform/text_codec.h"

namespace g {
::DocStream DocStream;
std::string DocLine;
}  // namespace g

namespace {

constexpr std::size_t kChunk = 16 * 1024;

[[noreturn]] void PathFileAccess() {
    throw RunTimeError(errPathFileAccess, "Path/File access error");
}

[[noreturn]] void WriteFailed(int error) {
    if (error == ENOSPC || error == EDQUOT) throw RunTimeError(errDiskFull, "Disk full");
    throw RunTimeError(errPathFileAccess, std::string("Path/File access error (") + std::strerror(error) + ")");
}

class FileSource : public DocSource {
public:
    explicit FileSource(int fd) : fd_(fd) {}
    ~FileSource() override { ::close(fd_); }

    std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override {
        for (;;) {
            const ssize_t n = ::pread(fd_, buffer, size, static_cast<off_t>(offset));
            if (n >= 0) return static_cast<std::size_t>(n);
            if (errno != EINTR) throw RunTimeError(errDeviceIO, "Device I/O error");
        }
    }

private:
    int fd_;
};

class BytesSource : public DocSource {
public:
    explicit BytesSource(std::string bytes) : bytes_(std::move(bytes)) {}

    std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override {
        if (offset >= bytes_.size()) return 0;
        const std::size_t n = std::min<std::size_t>(size, bytes_.size() - offset);
        std::memcpy(buffer, bytes_.data() + offset, n);
        return n;
    }

private:
    std::string bytes_;
};

// Where the line from `from` on ends in the text: its first CR or LF, or the text's end.
std::size_t LineEnd(const std::string& text, std::size_t from) {
    const char* first = text.data() + from;
    const std::size_t n = text.size() - from;
    const void* lf = std::memchr(first, '\n', n);
    const std::size_t upTo = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - first) : n;
    const void* cr = std::memchr(first, '\r', upTo);
    return from + (cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - first) : upTo);
}

}  // namespace

DocStream::DocStream() = default;

DocStream::~DocStream() {
    if (writeFd_ < 0) return;
    WriteAll(writeFd_, pending_);
    ::close(writeFd_);
}

void DocStream::Release() {
    source_.reset();
    buffer_.clear();
    next_ = 0;
    bufferOffset_ = 0;
    sourceEnded_ = false;
    line_ = 1;
}

void DocStream::Close() {
    Release();
    if (writeFd_ < 0) return;
    const int fd = writeFd_;
    writeFd_ = -1;
    // The file is closed whether or not the last lines could be written.
    int error = WriteAll(fd, pending_);
    pending_.clear();
    if (::close(fd) != 0 && error == 0) error = EIO;
    if (error != 0) WriteFailed(error);
}

void DocStream::Flush() {
    const int error = WriteAll(writeFd_, pending_);
    pending_.clear();
    if (error != 0) WriteFailed(error);
}

bool DocStream::IsOpen() const {
    return source_ != nullptr || writeFd_ >= 0;
}

void DocStream::OpenForReading(const std::string& path) {
    Close();
    // Without waiting: a pipe named like a document would hold the open until a writer came.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.IsOpen()) {
        if (errno == ENOENT) throw RunTimeError(errFileNotFound, "File not found: " + path);
        PathFileAccess();
    }
    // Only a regular file is a document: a device or a pipe would hang the read or never end it.
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) PathFileAccess();
    if (!S_ISREG(st.st_mode))
        throw RunTimeError(errPathFileAccess,
                           "Path/File access error: " + path + " is a folder, a device or a pipe, not a file");
    ::fcntl(fd.Get(), F_SETFL, ::fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK);
    source_ = std::make_unique<FileSource>(fd.Release());
}

void DocStream::OpenBytes(std::string bytes) {
    OpenSource(std::make_unique<BytesSource>(std::move(bytes)));
}

void DocStream::OpenSource(std::unique_ptr<DocSource> source) {
    Close();
    source_ = std::move(source);
}

void DocStream::OpenForWriting(const std::string& path) {
    Close();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) PathFileAccess();
    writeFd_ = fd;
}

// More bytes into the buffer; false when the source has none left.
bool DocStream::Fill() {
    if (!source_) throw RunTimeError(errBadFileNameOrNumber, "Bad file name or number");
    if (sourceEnded_) return false;
    bufferOffset_ += next_;
    buffer_.erase(0, next_);
    next_ = 0;
    char chunk[kChunk];
    const std::size_t n = source_->ReadAt(bufferOffset_ + buffer_.size(), chunk, kChunk);
    buffer_.append(chunk, n);
    if (n == 0) sourceEnded_ = true;
    return n > 0;
}

bool DocStream::AtEndOfStream() {
    if (!source_) return true;
    return next_ >= buffer_.size() && !Fill();
}

std::string DocStream::ReadLine() {
    std::string line;
    ReadLineInto(line);
    return line;
}

void DocStream::ReadLineInto(std::string& line) {
    if (AtEndOfStream()) throw RunTimeError(errInputPastEndOfFile, "Input past end of file");
    line.clear();
    // A line the buffer holds whole is converted where it is; one that goes on after the next
    // fill is gathered first.
    bool gathered = false;
    lineBytes_.clear();
    for (;;) {
        if (next_ >= buffer_.size() && !Fill()) break;
        const std::size_t stop = LineEnd(buffer_, next_);
        if (stop == buffer_.size()) {
            lineBytes_.append(buffer_, next_, stop - next_);
            gathered = true;
            next_ = stop;
            continue;
        }
        const std::string_view bytes(buffer_.data() + next_, stop - next_);
        if (gathered)
            lineBytes_.append(bytes);
        else
            AppendCp1252AsUtf8(bytes, line);
        next_ = stop;
        const char ch = buffer_[next_++];
        if (ch == '\r') {
            if (next_ < buffer_.size() || Fill()) {
                if (buffer_[next_] == '\n') ++next_;
            }
        }
        break;
    }
    if (gathered) AppendCp1252AsUtf8(lineBytes_, line);
    ++line_;
}

void DocStream::WriteLine(const std::string& text) {
    if (writeFd_ < 0) throw RunTimeError(errBadFileNameOrNumber, "Bad file name or number");
    AppendUtf8AsCp1252(text, pending_);
    pending_ += "\r\n";
    ++line_;
    if (pending_.size() >= kChunk) Flush();
}

DocPosition DocStream::Position() const {
    return {bufferOffset_ + next_, line_};
}

void DocStream::GoTo(const DocPosition& position) {
    if (!source_) throw RunTimeError(errBadFileNameOrNumber, "Bad file name or number");
    buffer_.clear();
    next_ = 0;
    bufferOffset_ = position.Offset;
    sourceEnded_ = false;
    line_ = position.Line;
}

void DocStream::Reopen() {
    GoTo(DocPosition{});
}

namespace {
bool countedSectionLines = false;
// Where the last line that ReadDocLine read, or tried to, begins.
DocPosition lastLineRead;
}  // namespace

CountedSectionLines::CountedSectionLines() : outer_(countedSectionLines) {
    countedSectionLines = true;
}

CountedSectionLines::~CountedSectionLines() {
    countedSectionLines = outer_;
}

void ReadDocLine() {
    g::DocLine.clear();
    lastLineRead = g::DocStream.Position();
    g::DocStream.ReadLineInto(g::DocLine);
    if (countedSectionLines && g::DocLine.empty()) {
        throw RunTimeError(errInputPastEndOfFile, "Line " + std::to_string(g::DocStream.Line() - 1) +
                                                      " ends the section before its counts do");
    }
}

void ReadToSectionEnd(bool (*opensLaterSection)(std::string_view line)) {
    // The line that the damage was found at may itself be the next section's, after a section
    // without its closing line; empty lines are passed over, since the one that closes the section
    // is the one that the next section follows.
    if (opensLaterSection(g::DocLine)) {
        g::DocStream.GoTo(lastLineRead);
    } else {
        while (!g::DocStream.AtEndOfStream()) {
            const DocPosition line = g::DocStream.Position();
            ReadDocLine();
            if (!opensLaterSection(g::DocLine)) continue;
            g::DocStream.GoTo(line);
            break;
        }
    }
    g::DocLine.clear();
}

bool ReadSectionClosingLine(bool (*opensLaterSection)(std::string_view line)) {
    if (g::DocStream.AtEndOfStream()) return true;
    const DocPosition line = g::DocStream.Position();
    ReadDocLine();
    if (g::DocLine.empty()) return true;
    if (!opensLaterSection(g::DocLine)) return false;
    g::DocStream.GoTo(line);
    g::DocLine.clear();
    return true;
}

void WriteDocLine() {
    // A line break inside a value would end its line early and shift every line after it.
    // Two scans for one byte each: a scan for either byte looks each byte up in the pair.
    if (g::DocLine.find('\r') != std::string::npos || g::DocLine.find('\n') != std::string::npos) {
        std::string line = g::DocLine;
        std::replace_if(line.begin(), line.end(), [](char ch) { return ch == '\r' || ch == '\n'; }, ' ');
        g::DocStream.WriteLine(line);
        return;
    }
    g::DocStream.WriteLine(g::DocLine);
}

void WriteDocLine(std::string_view text) {
    g::DocLine.assign(text);
    WriteDocLine();
}

namespace {
void EndDocKeyLine(std::string_view value) {
    g::DocLine += " = ";
    g::DocLine += value;
    WriteDocLine();
}
}  // namespace

void WriteDocKeyLine(std::string_view key, std::string_view value) {
    g::DocLine.assign(key);
    EndDocKeyLine(value);
}

void WriteDocElementLine(std::string_view name, int k, std::string_view value) {
    char number[16];
    const std::to_chars_result written = std::to_chars(number, number + sizeof number, k);
    g::DocLine.assign(name);
    g::DocLine += '[';
    g::DocLine.append(number, written.ptr);
    g::DocLine += ']';
    EndDocKeyLine(value);
}

std::string ReadDocVersionLine() {
    ReadDocLine();
    const std::size_t p = g::DocLine.find(" = ");
    if (p == std::string::npos) throw RunTimeError(errTypeMismatch, "The first line holds no version");
    return TrimBlanks(std::string_view(g::DocLine).substr(p + 3));
}

void WriteDocVersionLines(const std::string& version) {
    g::DocLine.assign(kVersionLinePrefix);
    g::DocLine += version;
    WriteDocLine();
    g::DocLine.clear();
    WriteDocLine();
}
