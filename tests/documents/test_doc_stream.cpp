// The document stream: lines and their ends, the code page, going back, and failures that end a
// read or a write at once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "document_test_support.h"
#include "platform/run_time_error.h"

namespace {

using doctests::DocumentTest;

std::vector<std::string> LinesOf(const std::string& bytes) {
    g::DocStream.OpenBytes(bytes);
    return doctests::RemainingLines();
}

TEST(DocStreamLines, EveryLineEndEndsOneLine) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(LinesOf("a\r\nb\r\n"), (Lines{"a", "b"}));
    EXPECT_EQ(LinesOf("a\nb\n"), (Lines{"a", "b"}));
    EXPECT_EQ(LinesOf("a\rb"), (Lines{"a", "b"}));
    EXPECT_EQ(LinesOf("a\r\n\r\n\r\nb"), (Lines{"a", "", "", "b"}));
    EXPECT_EQ(LinesOf("last line without an end"), (Lines{"last line without an end"}));
    EXPECT_EQ(LinesOf("\r\n"), (Lines{""}));
    EXPECT_EQ(LinesOf(""), (Lines{}));
    // Tabs and blanks belong to the line.
    EXPECT_EQ(LinesOf(" a\tb \r\n"), (Lines{" a\tb "}));
}

TEST(DocStreamLines, LinesLongerThanTheBufferReadWhole) {
    const std::string longLine(200000, 'x');
    EXPECT_EQ(LinesOf(longLine + "\r\n" + longLine + "\r"), (std::vector<std::string>{longLine, longLine}));
}

TEST(DocStreamLines, WindowsCodePageIsReadAsUtf8) {
    // é, the euro sign and the right single quote of Windows-1252.
    EXPECT_EQ(LinesOf("Caf\xE9 \x80 5\x92s\r\n"),
              (std::vector<std::string>{"Caf\xC3\xA9 \xE2\x82\xAC 5\xE2\x80\x99s"}));
}

TEST(DocStreamLines, ReadingPastTheEndIsAnError) {
    g::DocStream.OpenBytes("only\r\n");
    ReadDocLine();
    EXPECT_EQ(g::DocLine, "only");
    EXPECT_TRUE(g::DocStream.AtEndOfStream());
    try {
        ReadDocLine();
        FAIL() << "a line past the end was read";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.Number, errInputPastEndOfFile);
    }
    EXPECT_EQ(g::DocLine, "");
}

TEST(DocStreamLines, GoesBackToARememberedLineAndReopens) {
    g::DocStream.OpenBytes(doctests::Document({"one", "two", "three", "four"}));
    ReadDocLine();
    const DocPosition atTwo = g::DocStream.Position();
    EXPECT_EQ(atTwo.Line, 2);
    ReadDocLine();
    ReadDocLine();
    EXPECT_EQ(g::DocStream.Line(), 4);
    g::DocStream.GoTo(atTwo);
    ReadDocLine();
    EXPECT_EQ(g::DocLine, "two");
    EXPECT_EQ(g::DocStream.Line(), 3);
    g::DocStream.Reopen();
    EXPECT_EQ(g::DocStream.Line(), 1);
    EXPECT_EQ(doctests::RemainingLines(), (std::vector<std::string>{"one", "two", "three", "four"}));
}

// A source that fails after some bytes, as a file on a drive that goes away does.
class FailingSource : public DocSource {
public:
    FailingSource(std::string bytes, std::size_t failAt) : bytes_(std::move(bytes)), failAt_(failAt) {}
    std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override {
        if (offset + size > failAt_) throw RunTimeError(errDeviceIO, "Device I/O error");
        const std::size_t n =
            std::min<std::size_t>(size, bytes_.size() - std::min<std::size_t>(offset, bytes_.size()));
        std::memcpy(buffer, bytes_.data() + offset, n);
        return n;
    }

private:
    std::string bytes_;
    std::size_t failAt_;
};

TEST(DocStreamLines, AFailedReadThrowsAndLeavesTheLineEmpty) {
    g::DocStream.OpenSource(std::make_unique<FailingSource>("a\r\nb\r\n", 0));
    g::DocLine = "what was there";
    try {
        ReadDocLine();
        FAIL() << "the failure was not passed on";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.Number, errDeviceIO);
    }
    EXPECT_EQ(g::DocLine, "");
}

TEST_F(DocumentTest, FilesReadAndWriteInTheirCodePageWithCrLf) {
    const std::string path = folder + "doc.txt";
    g::DocStream.OpenForWriting(path);
    g::DocLine = "Caf\xC3\xA9 \xE2\x82\xAC";
    WriteDocLine();
    g::DocLine = "";
    WriteDocLine();
    g::DocStream.Close();
    EXPECT_EQ(doctests::ReadBytes(path), "Caf\xE9 \x80\r\n\r\n");

    g::DocStream.OpenForReading(path);
    ReadDocLine();
    EXPECT_EQ(g::DocLine, "Caf\xC3\xA9 \xE2\x82\xAC");
}

TEST_F(DocumentTest, KeyAndElementLinesAreWrittenAsTheyRead) {
    const std::string path = folder + "keys.txt";
    g::DocStream.OpenForWriting(path);
    WriteDocKeyLine("Age", "48.5");
    WriteDocElementLine("LactationEffFactor", 10, ".65");
    WriteDocLine("[Bovine]");
    WriteDocKeyLine("Notes", "");
    g::DocStream.Close();
    EXPECT_EQ(doctests::ReadBytes(path), "Age = 48.5\r\nLactationEffFactor[10] = .65\r\n[Bovine]\r\nNotes = \r\n");
}

TEST_F(DocumentTest, OpeningFailuresAreTheClassicErrors) {
    try {
        g::DocStream.OpenForReading(folder + "missing.ssn");
        FAIL();
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.Number, errFileNotFound);
    }
    try {
        g::DocStream.OpenForWriting(folder + "no such folder/doc.ssn");
        FAIL();
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.Number, errPathFileAccess);
    }
    // A folder is no document: it does not open, and there is no line to read.
    EXPECT_THROW(g::DocStream.OpenForReading(folder), RunTimeError);
    EXPECT_THROW(ReadDocLine(), RunTimeError);
}

// Lines go to the file a chunk at a time and the last ones at Close: a full disk is reported by
// the time the stream is closed, and the stream is closed all the same.
TEST_F(DocumentTest, AFailedWriteIsReportedByTheTimeTheStreamIsClosed) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    for (const int lines : {1, 5000}) {
        g::DocStream.OpenForWriting("/dev/full");
        g::DocLine = "Kestrova32 Version = 3.0.7a";
        int reported = 0;
        try {
            for (int k = 0; k < lines; ++k) WriteDocLine();
            g::DocStream.Close();
        } catch (const RunTimeError& error) {
            reported = error.Number;
        }
        EXPECT_EQ(reported, errDiskFull) << lines << " lines";
        g::DocStream.Close();
        EXPECT_FALSE(g::DocStream.IsOpen()) << lines << " lines";
    }
}

}  // namespace
