// The feed window's rows of the built dictionary: as many label rows per grid as its layout reads by
// position, its tabs, its type names and its messages, which the feed-update window's list also
// starts with.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "sqlite_rows.h"

namespace {

// The rows of a query on the built dictionary.
std::vector<std::string> Rows(const std::string& sql) {
    return ::Rows(VKTDICT_PATH, sql);
}

std::string Scalar(const std::string& sql) {
    const std::vector<std::string> rows = Rows(sql);
    return rows.empty() ? "" : rows.front();
}

TEST(FeedWindowTexts, EachGridHasTheLabelRowsItsLayoutReads) {
    struct Grid {
        int grdIndx;
        const char* what;
        int entries;  // 0 to the highest entry the layout reads
    };
    const Grid grids[] = {{0, "header", 6}, {1, "protein", 36}, {2, "carb", 40}, {3, "fat", 59},
                          {4, "aa", 13},    {5, "minvit", 37},  {11, "qe", 53}};
    for (const Grid& g : grids) {
        SCOPED_TRACE(g.what);
        EXPECT_EQ(Scalar("SELECT count(*) FROM tblLabels WHERE FrmIndx = 11 AND GrdIndx = " + std::to_string(g.grdIndx)),
                  std::to_string(g.entries));
    }
    EXPECT_EQ(Scalar("SELECT count(*) FROM tblLabels WHERE FrmIndx = 11 AND GrdIndx NOT IN (0, 1, 2, 3, 4, 5, 11)"), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM tblLabels WHERE FrmIndx = 11 AND (GrdLbl IS NULL OR sbrmsg IS NULL)"), "0");
    // Only the price takes the price unit, and only the vitamins the mass unit (they are converted).
    EXPECT_EQ(Rows("SELECT GrdIndx, GrdLbl FROM tblLabels WHERE FrmIndx = 11 AND sbrmsg LIKE '%(' ORDER BY ID"),
              (std::vector<std::string>{"0|Price"}));
    EXPECT_EQ(Scalar("SELECT count(*) FROM tblLabels WHERE FrmIndx = 11 AND sbrmsg LIKE '%/'"), "6");
    EXPECT_EQ(Scalar("SELECT count(*) FROM tblLabels WHERE FrmIndx = 11 AND sbrmsg LIKE '%/' AND GrdLbl NOT LIKE 'Vitamin%'"),
              "0");
}

TEST(FeedWindowTexts, TabsTypeNamesAndMessages) {
    EXPECT_EQ(Rows("SELECT tabindx, tabkey FROM tblHeadings WHERE FrmIndx = 11 ORDER BY ID"),
              (std::vector<std::string>{"1|carb", "2|protein", "3|fat", "4|minvit", "5|aa", "6|qe"}));
    EXPECT_EQ(Rows("SELECT Type1, Type2, Type3 FROM tblForms WHERE FrmIndx = 11"),
              (std::vector<std::string>{"Concentrate|Forage|Other"}));
    // Entries 2 to 17 of the window's list, after the two every window shares: the 18 that the
    // tables window and the feed-update window read too. Entry 18, the window's own, follows apart.
    EXPECT_EQ(Scalar("SELECT count(*) FROM tblMessages WHERE FrmIndx = 11"), "16");
    EXPECT_EQ(Scalar("SELECT count(*) FROM tblMessages WHERE FrmIndx IN (0, 11)"), "18");
    EXPECT_EQ(Scalar("SELECT count(*) FROM tblMessages WHERE FrmIndx = 111 AND Msg <> '' AND Title <> ''"),
              "1");
    EXPECT_EQ(Scalar("SELECT count(*) FROM tblMessages WHERE FrmIndx = 11 AND (Msg = '' OR Msg IS NULL)"), "0");
}

}  // namespace
