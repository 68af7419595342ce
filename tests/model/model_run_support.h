// Set-up of the model-run tests: fresh globals over a working database rebuilt from the built
// dictionary, the model library beside it, a lactating cow on the test ration as the session's
// ration, and direct reads of the result tables behind the program's back.
#pragma once

#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "calc_fixtures.h"
#include "model/model_runs.h"
#include "record_checks.h"
#include "records/globals.h"
#include "store/databases.h"
#include "store_test_support.h"
#include "vktcalc_fields.h"

namespace modeltest {

// A feed list of the given type holding the feeds in order.
inline FeedBank MakeFeedList(const std::string& type, int32_t id, const std::vector<FeedValues>& feeds) {
    FeedBank list;
    list.ID = id;
    list.FBType = type;
    list.Name = type + " list";
    list.NumberFeeds = int32_t(feeds.size());
    list.Feeds.ReDim(list.NumberFeeds);
    list.Values.ReDim(list.NumberFeeds);
    for (int i = 1; i <= list.NumberFeeds; ++i) {
        list.Feeds(i).rowID = i;
        list.Feeds(i).Name = "Feed " + std::to_string(i);
        list.Values(i) = feeds[std::size_t(i - 1)];
    }
    return list;
}

using fixtures::SameBytes;

inline bool SameBytes(const BoundedArray<FeedResult>& a, const BoundedArray<FeedResult>& b) {
    if (a.LBound() != b.LBound() || a.UBound() != b.UBound()) return false;
    for (int i = a.LBound(); i <= a.UBound(); ++i)
        if (!SameBytes(a(i), b(i))) return false;
    return true;
}

class ModelRunTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        OpenProgramDatabases(KESTROVA_PROGRAM_FOLDER);
        g::Animal = fixtures::LactatingCow();
        g::Management = fixtures::HousedManagement();
        g::Environment = fixtures::MildEnvironment();
        g::UserParameters = fixtures::TypicalParameters();
        g::RationBank = MakeFeedList("RA", 0, fixtures::LactatingRation());
        g::CurrentSession.CalcID = 23;
    }

    std::string WorkingDatabase() const { return g::DataFolder + "VKTData.mdb"; }

    // An empty folder to point the program folder at: no library there.
    std::string EmptyFolder() {
        const std::string empty = folder + "empty/";
        std::filesystem::create_directories(empty);
        return empty;
    }

    // The rows of a query on the working database, each split into its columns.
    std::vector<std::vector<std::string>> Table(const std::string& sql) const {
        std::vector<std::vector<std::string>> table;
        for (const std::string& row : storetest::Rows(WorkingDatabase(), sql)) {
            std::vector<std::string> cells;
            std::stringstream in(row);
            for (std::string cell; std::getline(in, cell, '|');) cells.push_back(cell);
            table.push_back(cells);
        }
        return table;
    }

    int RowCount(const std::string& table) const {
        return std::stoi(storetest::Scalar(WorkingDatabase(), "SELECT count(*) FROM " + table));
    }

    // "SELECT CalcID, <columns> FROM <table> ORDER BY ID" with the element names first to last.
    template <std::size_t N>
    static std::string SelectElements(const char* table, const VKTField (&fields)[N], int first, int last,
                                      int skip = -1) {
        std::string sql = "SELECT CalcID";
        for (int i = first; i <= last; ++i)
            if (i != skip) sql += std::string(", \"") + fields[i].Name + "\"";
        return sql + " FROM " + table + " ORDER BY ID";
    }

    // Every element of a stored row (after its CalcID) equals the record's element as a float.
    template <typename Record, std::size_t N>
    static void ExpectStored(const std::vector<std::string>& row, const Record& record,
                             const VKTField (&fields)[N], int first, int last, int skip = -1) {
        std::size_t cell = 1;
        for (int i = first; i <= last; ++i) {
            if (i == skip) continue;
            ASSERT_LT(cell, row.size());
            EXPECT_EQ(float(std::stod(row[cell])), float(VKTFieldValue(record, fields, i))) << fields[i].Name;
            ++cell;
        }
        EXPECT_EQ(cell, row.size());
    }

    // The three tables as stored, for comparing whole states.
    std::vector<std::vector<std::vector<std::string>>> ResultTables() const {
        return {Table(SelectElements("tblCalcFeed", FeedResultFields, 0, 205)),
                Table(SelectElements("tblCalcSum", DietResultFields, 0, 228)),
                Table(SelectElements("tblCalcRequirements", DietResultFields, 229, 330, 247))};
    }

    void ExpectClearedResults(int n) {
        EXPECT_TRUE(SameBytes(g::DietResult, fixtures::ClearedDiet()));
        ASSERT_EQ(g::FeedResults.LBound(), 1);
        ASSERT_EQ(g::FeedResults.UBound(), n);
        for (int i = 1; i <= n; ++i) EXPECT_TRUE(SameBytes(g::FeedResults(i), FeedResult{})) << i;
    }

    struct Box {
        std::string Prompt;
        std::string Title;
        int Style;
        bool operator==(const Box&) const = default;
    };
    std::vector<Box> BoxesShown() const {
        std::vector<Box> boxes;
        for (const auto& asked : ui.Log) boxes.push_back({asked.Prompt, asked.Title, asked.Style});
        return boxes;
    }
};

}  // namespace modeltest
