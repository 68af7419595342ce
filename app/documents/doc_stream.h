// The document stream: every line of a session, feedbank or mix file is read and written here, as
// Windows-1252 text whose lines end with CR LF, while the program works in UTF-8. One stream is
// open at a time (g::DocStream); the readers parse, and the writers fill, the shared line g::DocLine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Where the bytes of a document being read come from: a file, a text held in memory, or anything a
// test or tool supplies.
class DocSource {
public:
    virtual ~DocSource() = default;
    // Up to size bytes from offset on; how many were read, 0 at the end. A failure throws
    // RunTimeError.
    virtual std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) = 0;
};

// A line of the document to come back to.
struct DocPosition {
    std::uint64_t Offset = 0;  // of the line's first byte
    int Line = 1;              // its number, from 1
};

class DocStream {
public:
    DocStream();
    ~DocStream();
    DocStream(const DocStream&) = delete;
    DocStream& operator=(const DocStream&) = delete;

    // Each open closes what the stream had open first.
    // An existing regular file: error 53 when there is none, 75 when it cannot be opened or is a
    // folder, a device or a pipe.
    void OpenForReading(const std::string& path);
    // A document held in memory as its bytes (tests, fuzzers, tools).
    void OpenBytes(std::string bytes);
    void OpenSource(std::unique_ptr<DocSource> source);
    // A file created, or emptied when it exists; error 75 when that is refused.
    void OpenForWriting(const std::string& path);
    // Closes the stream; a file being written gets its last lines and is closed: error 61 when the
    // disk is full, 75 for any other failure, the file closed all the same. Closing a closed stream
    // does nothing.
    void Close();

    bool IsOpen() const;
    bool IsWriting() const { return writeFd_ >= 0; }

    // True when no line is left to read.
    bool AtEndOfStream();
    // The next line without its line end (CR LF, LF or CR), as UTF-8. Past the end is error 62; a
    // failing read throws the source's error.
    std::string ReadLine();
    // The same into line, whose storage is kept.
    void ReadLineInto(std::string& line);
    // The text as Windows-1252 and CR LF. Lines are written a chunk at a time and the last of them
    // when the stream is closed, so a failure to write shows here or at Close: error 61 when the
    // disk is full, 75 for any other failure.
    void WriteLine(const std::string& text);

    // The number of the next line to read or write, from 1.
    int Line() const { return line_; }
    // Where the next line to read begins, and going back (or on) to such a place.
    DocPosition Position() const;
    void GoTo(const DocPosition& position);
    // Back to the first line, as a file opened again from its start.
    void Reopen();

private:
    bool Fill();
    void Release();

    std::unique_ptr<DocSource> source_;
    std::string buffer_;
    std::size_t next_ = 0;            // next unread byte of buffer_
    std::uint64_t bufferOffset_ = 0;  // source offset of buffer_[0]
    bool sourceEnded_ = false;
    int line_ = 1;
    int writeFd_ = -1;
    std::string lineBytes_;  // a line's bytes on their way, kept from line to line
    std::string pending_;    // lines written and not yet handed to the file
    void Flush();
};

namespace g {
// The one open document and the line that passes through it.
extern ::DocStream DocStream;
extern std::string DocLine;
}  // namespace g

// The next line of g::DocStream into g::DocLine. A failed read (past the end included) leaves
// DocLine empty and throws, so that the whole read fails rather than taking the failure for the end
// of a section.
void ReadDocLine();
// On to the end of a section read by its counts, after damage that leaves unknown where its lines
// end: from the last line read (g::DocLine) on, every line is passed over up to the header of the
// next section, a line for which opensLaterSection answers true, which is left to be read next, or
// up to the end of the file; g::DocLine is left empty. An empty line on the way (an emptied count or
// name, a line put in) is no end: the section's closing line is the one that the next section
// follows, which is passed over with the rest. No line of the next section is taken, also where
// the section lacks its closing line and the damage was found at that section's header.
void ReadToSectionEnd(bool (*opensLaterSection)(std::string_view line));
// After the last line that a section's counts announce: true when the section ends there, at its
// closing empty line (read), at the end of the file, or before a line for which opensLaterSection
// answers true (a later section after one without its closing line), which is left to be read
// next, g::DocLine left empty. False for any other line, which is read (in g::DocLine): it stands
// where the counts say the section ends, so one of them is wrong. Called outside a
// CountedSectionLines, whose end this line is.
bool ReadSectionClosingLine(bool (*opensLaterSection)(std::string_view line));
// While one lives, the lines read are the counted part of a section (its counts, names and feed
// rows), which in a file the program writes holds no empty line: an empty line read there is the
// section's closing line come before its counts end, and ReadDocLine throws error 62, the stream
// standing after that line, so that no line past the section is taken for the rest of it.
class CountedSectionLines {
public:
    CountedSectionLines();
    ~CountedSectionLines();
    CountedSectionLines(const CountedSectionLines&) = delete;
    CountedSectionLines& operator=(const CountedSectionLines&) = delete;

private:
    bool outer_;
};
// g::DocLine and a line end to g::DocStream; a CR or LF inside the line is written as a blank, so
// that a line never breaks in two. A failed write throws, so that the writing stops at once; the
// writer's caller reports it.
void WriteDocLine();
// The text as the next line, made in g::DocLine, whose storage is kept from line to line, so that
// writing a line makes no new text.
void WriteDocLine(std::string_view text);
// A key line, key " = " value, written the same way.
void WriteDocKeyLine(std::string_view key, std::string_view value);
// The key line of element k of a list, "name[k] = value", written the same way.
void WriteDocElementLine(std::string_view name, int k, std::string_view value);

// Line 1 of every document: "Kestrova32 Version = " and the version of the program that wrote it.
inline constexpr const char* kVersionLinePrefix = "Kestrova32 Version = ";
// Reads line 1 and answers its version: the text after its first " = ", blanks around it removed.
// A line without " = " is error 13; a document without a line is error 62.
std::string ReadDocVersionLine();
// Writes the version line of that version and the empty line that follows it.
void WriteDocVersionLines(const std::string& version);
