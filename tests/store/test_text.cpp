// The program's comparison of names without regard to case agrees with the databases' NOCASE,
// and the matching key of feed names.
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/text.h"
#include "store_test_support.h"

namespace {

// Reduces a comparison result to -1, 0 or 1, the only values BuiltInNoCase returns, so the size of
// a difference doesn't matter: -32 gives 0 - 1 = -1.
int Sign(int v) {
    return (v > 0) - (v < 0);
}

// The engine's own NOCASE, on a connection where the program has not replaced it.
int BuiltInNoCase(sqlite3* db, const std::string& a, const std::string& b) {
    sqlite3_stmt* stmt = nullptr;
    // Each parameter is used twice but bound once. A NULL operand would fail both tests and fall
    // through to 1.
    sqlite3_prepare_v2(
        db, "SELECT CASE WHEN ?1 < ?2 COLLATE NOCASE THEN -1 WHEN ?1 = ?2 COLLATE NOCASE THEN 0 ELSE 1 END",
        -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, a.data(), static_cast<int>(a.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
    sqlite3_step(stmt);
    const int result = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return result;
}

TEST(TextCompare, AgreesWithTheEnginesNoCaseOnEveryPair) {
    // The characters "[", "_" and "`" lie between "Z" and "a" in ASCII, so they expose the
    // direction of folding: NOCASE folds to lower case, putting "_" (95) before "A" (as 97). It
    // folds ASCII letters only, so "Ä" and "ä" stay different.
    const std::vector<std::string> texts = {
        "",   "a",  "A",   "b",   "B", "_", "[",    "`",    "{",           "~", "@", "Z",    "z", "ab",
        "AB", "aB", "a b", "ab ", "0", "9", "Corn", "CORN", "corn silage", "Ä", "ä", "\x7f", "é"};
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    for (const std::string& a : texts) {
        for (const std::string& b : texts) {
            EXPECT_EQ(Sign(CompareNoCase(a, b)), BuiltInNoCase(db, a, b)) << "'" << a << "' vs '" << b << "'";
        }
    }
    sqlite3_close(db);
}

TEST(TextCompare, SqueezeNameKeepsEverythingButBlanks) {
    struct Case {
        std::string name, key;
    };
    for (const Case& c :
         {Case{"  Corn  Silage, 35% DM ", "CornSilage,35%DM"}, Case{"Soybean Meal 48", "SoybeanMeal48"},
          Case{"   ", ""}, Case{"", ""}, Case{"Tab\there", "Tab\there"}, Case{"a b c", "abc"}}) {
        // SqueezeName works in place, so it gets a copy of the const case.
        std::string name = c.name;
        SqueezeName(name);
        EXPECT_EQ(name, c.key) << "'" << c.name << "'";
    }
    // Only spaces count as blanks: trimming stops at the tab, which keeps the space before it.
    EXPECT_EQ(TrimBlanks("  Haylage \t "), "Haylage \t");
    EXPECT_EQ(TrimBlanks("    "), "");
}

}  // namespace
