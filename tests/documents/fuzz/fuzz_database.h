// What the fuzz targets of whole documents share: one working database made from the dictionary
// for the whole run, in memory where the system offers it, and a transaction per input that takes
// back every row the input stored, so each input starts from the same database without a new one.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz_support.h"
#include "model/records/globals.h"
#include "platform/file_system.h"
#include "store/databases.h"

namespace fuzzing {

// Opens the working database once; answers the folder it is in, for scratch files too.
inline const std::string& WorkingDatabaseFolder() {
    static const std::string folder = [] {
        Prepare();
        const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm/" : "/tmp/";
        const std::string data = base + std::string("kestrova-fuzz-") + std::to_string(::getpid()) + "-data/";
        MakeFolder(data);
        g::AppFolder = KESTROVA_PROGRAM_FOLDER;
        g::DataFolder = data;
        OpenDatabases(KESTROVA_PROGRAM_FOLDER, data);
        std::atexit([] {
            CloseDatabases();
            std::error_code ignored;
            std::filesystem::remove_all(g::DataFolder, ignored);
        });
        return data;
    }();
    return folder;
}

// The rows of one input: rolled back when it goes out of scope.
class InputRows {
public:
    InputRows() : transaction_(*g::dbData) {}

private:
    store::Transaction transaction_;
};

}  // namespace fuzzing
