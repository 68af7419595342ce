// Shared set-up of the store tests: fresh globals, the scripted answerer of every box, a
// temporary folder of the test's own, and direct access to database files for preparing and
// checking them behind the store's back.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/run_time_error.h"
#include "records/globals.h"
#include "reset_globals.h"
#include "scripted_ui_fixture.h"
#include "sqlite_rows.h"
#include "store/databases.h"

namespace storetest {

using ::Rows;

inline std::string MakeTempFolder() {
    char pattern[] = "/tmp/kestrova-store-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (!made) throw std::runtime_error("mkdtemp failed");
    return std::string(made) + "/";
}

// Runs SQL on a database file directly (creating the file when missing).
inline void Sql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message << "\n" << sql;
}


inline std::string Scalar(const std::string& path, const std::string& sql) {
    const std::vector<std::string> rows = Rows(path, sql);
    return rows.empty() ? "" : rows.front();
}

// The number of the run-time error an action raised (its description too, if asked), 0 for none.
inline int ErrorOf(const std::function<void()>& action, std::string* description = nullptr) {
    try {
        action();
    } catch (const RunTimeError& error) {
        if (description) *description = error.Description;
        return error.Number;
    }
    return 0;
}

// Every test starts and ends with fresh globals, answers its boxes from its script (the scripted-UI
// fixture) and works in a temporary folder of its own.
class StoreTest : public ScriptedUITest {
protected:
    void SetUp() override {
        ResetGlobals();
        ScriptedUITest::SetUp();
        folder = MakeTempFolder();
    }
    void TearDown() override {
        ResetGlobals();
        ScriptedUITest::TearDown();
        std::error_code ignored;
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(folder, ignored);
    }

    // The program's databases opened with the working database in folder's data/, as at start-up.
    void OpenProgramDatabases(const std::string& programFolder) {
        g::DataFolder = folder + "data/";
        OpenDatabases(programFolder, g::DataFolder);
        g::AppFolder = programFolder;
    }

    std::string folder;
};

}  // namespace storetest
