// Set-up of the record tests: a working database rebuilt from the built dictionary in the test's
// own folder, direct SQL on it behind the store's back, the boxes the loaders show, and
// element-by-element comparison of the model's records.
#pragma once

#include <libgen.h>

#include <cstring>
#include <string>
#include <vector>

#include "store/databases.h"
#include "store_test_support.h"
#include "vktcalc_fields.h"

namespace recordstest {

inline std::string DictionaryFolder() {
    std::string path = KESTROVA_DICTIONARY;
    return std::string(::dirname(path.data())) + "/";
}

class RecordsTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        data = folder + "data/";
        OpenDatabases(DictionaryFolder(), data);
        db = data + "VKTData.mdb";
    }

    void Sql(const std::string& sql) { storetest::Sql(db, sql); }
    std::vector<std::string> Rows(const std::string& sql) { return storetest::Rows(db, sql); }
    std::string Scalar(const std::string& sql) { return storetest::Scalar(db, sql); }
    int Count(const std::string& tableAndWhere) {
        return std::stoi(Scalar("SELECT count(*) FROM " + tableAndWhere));
    }

    // Makes every later update of the table that meets the condition fail, as a full disk or a
    // broken rule would.
    void RefuseUpdates(const std::string& table, const std::string& condition) {
        Sql("CREATE TRIGGER refuse_" + table + " BEFORE UPDATE ON " + table + " WHEN " + condition +
            " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    }

    // Scripts OK for the boxes a test expects.
    void AnswerBoxes(int count) {
        for (int i = 0; i < count; ++i) ui.AnswerMsgBox(ui::AnswerOK);
    }
    // The boxes shown since the last call: each an OK box with the program's own title.
    std::vector<std::string> TakeBoxes() {
        std::vector<std::string> prompts;
        for (const auto& asked : ui.Log) {
            EXPECT_EQ(asked.Style, ui::MsgOKOnly) << asked.Prompt;
            EXPECT_EQ(asked.Title, "") << asked.Prompt;
            prompts.push_back(asked.Prompt);
        }
        ui.Log.clear();
        return prompts;
    }

    std::string data;
    std::string db;
};

// Every element of two model records equal, named on a difference (flags by their two bytes).
template <typename Record, std::size_t N>
void ExpectSameElements(const Record& expected, const Record& actual, const VKTField (&fields)[N],
                        const std::string& what = "") {
    static_assert(sizeof(Record) == 4 * N);
    for (std::size_t i = 0; i < N; ++i) {
        EXPECT_EQ(VKTFieldValue(expected, fields, int(i)), VKTFieldValue(actual, fields, int(i)))
            << what << " " << fields[i].Name;
    }
}

}  // namespace recordstest
