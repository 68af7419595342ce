// Set-up of the report tests: fresh globals over a working database rebuilt from the built
// dictionary, the catalogue and unit labels loaded, the model library beside them, and a lactating
// cow on the test ration, calculated, as the session's ration. The results view's two grids and
// the preview's hidden grid stand in for the windows'.
#pragma once

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "calc_fixtures.h"
#include "model/model_runs.h"
#include "platform/numbers.h"
#include "records/globals.h"
#include "reports/report_framework.h"
#include "reports/report_state.h"
#include "store/databases.h"
#include "store/dictionary.h"
#include "store_test_support.h"

namespace reporttest {

inline const std::vector<std::string>& RationFeedNames() {
    static const std::vector<std::string> names = {"Corn Silage",      "Alfalfa Haylage",
                                                   "Ground Corn",      "Soybean Meal 48%",
                                                   "Whole Cottonseed", "Dairy Mineral Premix"};
    return names;
}
constexpr int kFeeds = 6;  // the test ration's feeds, in that order

// A feed list of the given type holding the feeds in order, named after the test ration's feeds.
inline FeedBank MakeFeedList(const std::string& type, int32_t id, const std::vector<FeedValues>& feeds) {
    FeedBank list;
    list.ID = id;
    list.FBType = type;
    list.Name = type + " list";
    list.Custom = kYes;
    list.ResizeFeeds(static_cast<int>(feeds.size()));
    for (int i = 1; i <= list.NumberFeeds; ++i) {
        const std::size_t k = static_cast<std::size_t>(i - 1);
        list.Feeds(i).Name =
            k < RationFeedNames().size() ? RationFeedNames()[k] : "Feed " + std::to_string(i);
        list.Values(i) = feeds[k];
    }
    return list;
}

// A number as a table shows it, with the user's decimal separator.
inline double Number(const std::string& text) {
    return ParseNumber(text);
}

class ReportTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        OpenProgramDatabases(KESTROVA_PROGRAM_FOLDER);
        LoadUnitLabels();
        LoadReportDefs();
        g::Animal = fixtures::LactatingCow();
        g::Management = fixtures::HousedManagement();
        g::Environment = fixtures::MildEnvironment();
        g::UserParameters = fixtures::TypicalParameters();
        g::CurrentSession.Metric = kYes;
        g::CurrentSession.AsFed = kYes;
        g::CurrentSession.MJoule = kYes;
        g::CurrentSession.CalcID = 23;
        g::RationBank = MakeFeedList("RA", 0, fixtures::LactatingRation());
        DoCalc(g::RationBank);
        table.SetTag("znrpt");
        preview.SetTag("print");
    }

    // A copy of the built dictionary changed by the SQL, used in place of the real one.
    void UseChangedDictionary(const std::string& sql) {
        const std::string copy = folder + "changed" + std::to_string(++changes) + ".mdb";
        std::filesystem::copy_file(std::string(KESTROVA_PROGRAM_FOLDER) + "VKTDict.mdb", copy);
        storetest::Sql(copy, sql);
        g::dbDict = store::Database::Open(copy, true);
    }
    // Every report label reads "<key>#<its number>", so that a cell names the label it shows.
    void UseNumberedLabels() {
        UseChangedDictionary(
            "UPDATE tblRptLabels SET rptLabel = rptkey || '#' || (SELECT COUNT(*) FROM tblRptLabels AS t "
            "WHERE t.rptkey = tblRptLabels.rptkey AND t.ID <= tblRptLabels.ID)");
    }
    // The catalogue index of a report key.
    static int16_t Index(const std::string& key) {
        for (int i = 1; i <= g::ReportDefs.UBound(); ++i)
            if (g::ReportDefs(i).key == key) return static_cast<int16_t>(i);
        ADD_FAILURE() << "no report " << key;
        return 0;
    }

    // The report built into the results view's table with the given view.
    Grid& Show(const std::string& key, int view = 0) {
        const int16_t index = Index(key);
        SetReportView(index, view);
        ShowReportInTab(index, table, head);
        return table;
    }
    Grid& Print(const std::string& key, int view = 0) {
        BuildReportForPrint(Index(key), static_cast<int16_t>(view), preview);
        return preview;
    }

    static std::vector<std::string> RowTexts(const Grid& grid, int row) {
        std::vector<std::string> texts;
        for (int col = 0; col < grid.Cols(); ++col) texts.push_back(grid.TextMatrix(row, col));
        return texts;
    }
    static std::vector<std::vector<std::string>> Texts(const Grid& grid) {
        std::vector<std::vector<std::string>> texts;
        for (int row = 0; row < grid.Rows(); ++row) texts.push_back(RowTexts(grid, row));
        return texts;
    }
    // No cell shows a number that is not one.
    static void ExpectFiniteNumbers(const Grid& grid) {
        for (int row = 0; row < grid.Rows(); ++row)
            for (int col = 0; col < grid.Cols(); ++col) {
                const std::string& text = grid.TextMatrix(row, col);
                EXPECT_EQ(text.find("NaN"), std::string::npos) << row << "," << col;
                EXPECT_EQ(text.find("Infinity"), std::string::npos) << row << "," << col;
            }
    }

    Grid table, head, preview;
    int changes = 0;
};

}  // namespace reporttest
