// The ledger of the random exit sequences: the marks it keeps of what the user typed, kept or put
// back, and what it reads of the session, feedbank and mix files in the scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "documents/doc_stream.h"
#include "documents/doc_values.h"
#include "documents/feed_rows.h"
#include "platform/text.h"
#include "records/globals.h"
#include "records/keys.h"

namespace feedstest {

// What became of a value the user typed, or of a record or state the user made.
enum class RxFate { Pending, Kept, Declined };

// Whether a feed waits for its offer to the feeds of its name: not, for certain, or maybe.
enum class RxWait { Free, Waits, Unknown };

// Where a file holds a mark: a "key = value" line, a word anywhere (a name), a value in a column of
// any feed row, the rows of a sheet compared whole, a feed's amount on its name line, the names of
// a record's feeds (the ration's in a session's file, a feedbank's or mix's in its own), or an
// ingredient mix of a feedbank with its count of feeds.
enum class RxIn { KeyLine, Word, FeedRow, Sheet, Amount, FeedNames, IngMix };

struct RxMark {
    std::string what;  // for the report
    RxIn in = RxIn::Word;
    std::string key;     // the key of a key line; the section of a sheet
    std::string text;    // the value, the word, or the rows joined
    int column = 0;      // of a feed row's values, tab-separated
    std::string feed;    // the name of the feed whose value it is
    std::string holder;  // "" the session, else the name of the feedbank or mix that holds it
    std::string field;   // a later kept mark of the same holder and field replaces this one
    int session = 0;
    std::string window;  // the window that holds it while it is pending
    RxFate fate = RxFate::Kept;
    bool keptByNo = false;  // the optimiser's No keeps typed prices, as its Cancel does
    bool released = false;  // a question about its holder was answered No
    bool replaced = false;
    bool gone = false;    // left memory, and was checked then
    bool copied = false;  // copied into another record while pending
    // A pending change of a list: another window kept a value of one of its feeds meanwhile, which
    // the change then took away (its put-back brings the feed back with that value).
    bool valuesChangedSince = false;
    // The field of a feed's values that holds a FeedRow mark in memory.
    float FeedValues::*member = nullptr;
    // A mark that no file need hold when it leaves memory (what the session or record held before
    // the sequence touched it, a setting no file keeps); with `noFile`, no file ever holds it.
    bool mayLeaveUnsaved = false;
    bool noFile = false;
    // A list of feeds compared in its order; otherwise as a set of names.
    bool ordered = false;
    // The user's step that kept it: what the user kept in one step no offer of that step takes.
    int keptAt = -1;
    // A feed's value or amount: the most feeds of its name its holder has had since it was typed.
    // Once fewer are left, the one gone may have been the one it was typed for.
    int named = 1;
    // A feed's value or amount: the identity of the feed it was typed for. While the holder holds
    // that feed, it alone says whether memory holds the value.
    int32_t identity = 0;
    // A typed value of a feed: whether the feed waited for an offer before it was typed, which a
    // put-back brings again.
    RxWait waitBefore = RxWait::Free;
    // A change of a record's feeds that only put them in another order (a sort in the feed tables):
    // its Cancel puts the order back only while the order is still the one it made.
    bool orderOnly = false;
    // The changes of several records' feeds that one move made (a cut in one list pasted in
    // another): one number, 0 for none.
    int group = 0;
};

// A value the user typed for a feed: it is on that feed, or on a feed that came by it rightly (a copy,
// a same-named feed that took it from an offer), or nowhere; never on another feed.
struct RxTyped {
    std::string what;
    float RxFeedState::*field = nullptr;
    float value = 0;
    int32_t identity = 0;
    // The feeds that came by it rightly, by identity: the one it was typed for first.
    std::set<int32_t> carriers;
};

// A mark of the holder's field ("" the session), kept at once, or pending in the window.
inline RxMark RxNewMark(RxIn in, const std::string& key, const std::string& text, const std::string& holder,
                        const std::string& field, const std::string& window = "") {
    RxMark m;
    m.in = in;
    m.key = key;
    m.text = text;
    m.holder = holder;
    m.field = field;
    m.window = window;
    m.fate = window.empty() ? RxFate::Kept : RxFate::Pending;
    m.what = (holder.empty() ? "the session's " : holder + "'s ") + field + " " + text;
    return m;
}

// A file of the scratch folder as last read.
struct RxFile {
    std::string stem, ext;
    std::string bytes;
    std::vector<std::string> lines;
    std::unordered_set<std::string> lineSet, words;
    // The lines that are no feed row's values, without their outer blanks (a feed's amount and name).
    std::unordered_set<std::string> trimmed;
    // The values of the feed rows, column by column.
    std::vector<std::unordered_set<std::string>> columns;
    // The names of its feeds, a line each: the ration's in a session's file, the record's own in a
    // feedbank's or mix's.
    std::string names;
    // The ingredient mixes: the name and the count of feeds (a session's, of the ration and its mixes).
    std::map<std::string, int> ingredientMixes;
    // A session's mixes: the name and its feeds' names, a line each.
    std::map<std::string, std::string> mixes;
};

// The names as a set: sorted, a line each.
inline std::string RxSorted(const std::string& names) {
    std::vector<std::string> lines;
    std::istringstream in(names);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    std::string joined;
    for (const std::string& line : lines) joined += line + "\n";
    return joined;
}

// A feed row's values line: the reference and the price, then a value after each tab.
inline bool RxIsFeedRow(const std::string& line) {
    return std::count(line.begin(), line.end(), '\t') >= 100;
}
// The value in each column of a feed row (the price after the reference's blanks).
inline std::vector<std::string> RxRowValues(const std::string& line) {
    std::vector<std::string> values;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, '\t');)
        values.push_back(
            field.substr(field.find_last_of(' ') == std::string::npos ? 0 : field.find_last_of(' ') + 1));
    return values;
}
// The column of a feed row that holds the field, found by writing a row with the field alone set.
inline int RxColumnOf(float FeedValues::*field, const std::string& folder) {
    FeedBank probe;
    probe.FBType = fbtype::kFeedbank;
    probe.ResizeFeeds(1);
    probe.Feeds(1).Name = "Probe";
    probe.Values(1).*field = 98765.4f;
    const std::string path = folder + "probe.txt";
    g::DocStream.OpenForWriting(path);
    WriteFeedRows(probe);
    g::DocStream.Close();
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    std::getline(in, line);
    const std::vector<std::string> values = RxRowValues(line);
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == "98765.4") return static_cast<int>(i);
    ADD_FAILURE() << "no column holds the field";
    return -1;
}

// A sheet's rows in a session file, each as "name<TAB>rounding code".
inline std::string RxSheetRows(const std::vector<std::string>& lines, const std::string& section) {
    size_t i = 0;
    while (i < lines.size() && lines[i] != section) ++i;
    if (i + 8 >= lines.size()) return "?";
    // The count, seven settings, then the rows.
    const int count = std::atoi(lines[i + 1].c_str());
    std::string rows;
    for (int k = 0; k < count && i + 9 + size_t(k) < lines.size(); ++k) {
        const std::string& row = lines[i + 9 + size_t(k)];
        const size_t first = row.find('\t');
        const size_t second = row.find('\t', first + 1);
        rows += row.substr(0, second) + "\n";
    }
    return rows;
}

// The ration's feed names in a session file, a line each: the name follows the amount on the first of
// a feed's two lines.
inline std::string RxRationNames(const std::vector<std::string>& lines) {
    size_t i = 0;
    while (i < lines.size() && lines[i] != "[Ration]") ++i;
    if (i + 1 >= lines.size()) return "?";
    const int count = std::atoi(lines[i + 1].c_str());
    std::string names;
    for (int k = 0; k < count && i + 2 + 2 * size_t(k) < lines.size(); ++k) {
        const std::string line = TrimBlanks(lines[i + 2 + 2 * size_t(k)]);
        names += TrimBlanks(line.substr(std::min(line.size(), line.find(' ')))) + "\n";
    }
    return names;
}

// A feedbank's or mix's own feed names, a line each: after the version line (and an empty line) the
// count, then a name line (a mix's after the amount) and a values line for each feed.
inline std::string RxRecordNames(const std::vector<std::string>& lines, bool mix) {
    size_t i = 1;
    while (i < lines.size() && lines[i].empty()) ++i;
    if (i >= lines.size()) return "?";
    const int count = std::atoi(lines[i].c_str());
    std::string names;
    for (int k = 0; k < count && i + 1 + 2 * size_t(k) < lines.size(); ++k) {
        std::string name = DocNameOf(lines[i + 1 + 2 * size_t(k)]);
        if (mix) name = TrimBlanks(name.substr(std::min(name.size(), name.find(' '))));
        names += name + "\n";
    }
    return names;
}

// The mixes of a session's file: each name with its feeds' names. A mix's line holds its total and
// its name, then come the count and the feeds' lines, an amount and a name, and values.
inline std::map<std::string, std::string> RxSessionMixes(const std::vector<std::string>& lines) {
    std::map<std::string, std::string> mixes;
    size_t i = 0;
    while (i < lines.size() && lines[i] != "[Mixes]") ++i;
    if (i + 1 >= lines.size()) return mixes;
    const int count = std::atoi(lines[i + 1].c_str());
    size_t at = i + 2;
    const auto named = [](const std::string& line) {
        const std::string text = DocNameOf(line);
        return TrimBlanks(text.substr(std::min(text.size(), text.find(' '))));
    };
    for (int m = 0; m < count && at + 1 < lines.size(); ++m) {
        const int feeds = std::max(std::atoi(lines[at + 1].c_str()), 0);
        std::string& names = mixes[named(lines[at])];
        for (int k = 0; k < feeds && at + 2 + 2 * size_t(k) < lines.size(); ++k)
            names += named(lines[at + 2 + 2 * size_t(k)]) + "\n";
        at += 2 + 2 * size_t(feeds);
    }
    return mixes;
}

// The ingredient mixes of a feedbank's or mix's file: each name with its count of feeds.
inline std::map<std::string, int> RxIngredientMixes(const std::vector<std::string>& lines) {
    std::map<std::string, int> mixes;
    size_t i = 0;
    while (i < lines.size() && lines[i] != "[IngredientMixes]") ++i;
    if (i + 1 >= lines.size()) return mixes;
    const int count = std::atoi(lines[i + 1].c_str());
    size_t at = i + 2;
    for (int m = 0; m < count && at + 1 < lines.size(); ++m) {
        const int feeds = std::atoi(lines[at + 1].c_str());
        mixes[DocNameOf(lines[at])] = feeds;
        at += 2 + 2 * size_t(std::max(feeds, 0));
    }
    return mixes;
}

}  // namespace feedstest
