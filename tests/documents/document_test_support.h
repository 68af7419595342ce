// Set-up of the document tests: fresh globals with scripted boxes and a folder of the test's own
// (the store tests' fixture), documents held in memory, the fixture files, and reading the feed-row
// fixtures the way a feedbank file is read.
#pragma once

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "documents/doc_stream.h"
#include "documents/doc_values.h"
#include "documents/feed_rows.h"
#include "records/globals.h"
#include "store_test_support.h"

namespace doctests {

inline std::string Fixture(const std::string& name) {
    return std::string(DOCUMENT_FIXTURES) + name;
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Lines joined with CR LF, each ended by one.
inline std::string Document(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

// The stream on a document of these lines.
inline void OpenLines(const std::vector<std::string>& lines) {
    g::DocStream.OpenBytes(Document(lines));
}

// The lines left in the stream.
inline std::vector<std::string> RemainingLines() {
    std::vector<std::string> lines;
    while (!g::DocStream.AtEndOfStream()) lines.push_back(g::DocStream.ReadLine());
    return lines;
}

// A record of the type, sized for count feeds, as the readers prepare it.
inline FeedBank EmptyRecord(const std::string& type, int count, int32_t id = 0) {
    FeedBank record;
    record.FBType = type;
    record.ID = id;
    record.ResizeFeeds(count);
    return record;
}

// A feed-row fixture read as a feedbank file is: the version line, an empty line, then (in these
// fixtures) the record type, the feed count and the rows.
struct ReadFixture {
    std::string Version;
    FeedBank Record;
    int16_t Result = 0;
};

inline ReadFixture ReadRowFile(const std::string& path) {
    ReadFixture read;
    g::DocStream.OpenForReading(path);
    read.Version = ReadDocVersionLine();
    ReadDocLine();
    ReadDocLine();
    const std::string type = g::DocLine;
    ReadDocLine();
    read.Record = EmptyRecord(type, ReadDocCount(g::DocLine));
    read.Result = ReadFeedRows(read.Record, 1, read.Version);
    return read;
}

inline ReadFixture ReadRowFixture(const std::string& name) {
    return ReadRowFile(Fixture(name));
}

class DocumentTest : public storetest::StoreTest {};

}  // namespace doctests
