// What the fuzz targets of whole documents share: one working database made from the dictionary
// for the whole run, in memory where the system offers it, and a transaction per input that takes
// back every row the input stored, so each input starts from the same database without a new one.
#pragma once

#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz_support.h"
#include "platform/file_system.h"
#include "records/globals.h"
#include "store/databases.h"

// The C library's own allocator, beside the sanitizer's.
extern "C" void* __libc_malloc(std::size_t);
extern "C" void __libc_free(void*);
extern "C" void* __libc_realloc(void*, std::size_t);

namespace fuzzing {

// The database engine's memory comes from the C library's allocator rather than the sanitizer's:
// the engine is not instrumented, the program copies whatever it reads from the engine at once, and
// its thousands of allocations per input through the sanitizer (each with its stack recorded, kept
// in quarantine and filled) were a fifth of the time. Each block carries its size before it.
class EngineMemory {
public:
    static void Install() {
        static const sqlite3_mem_methods methods{Malloc, Free, Realloc, Size, Roundup, Init, Shutdown, nullptr};
        sqlite3_config(SQLITE_CONFIG_MALLOC, &methods);
    }

private:
    static constexpr std::size_t kHeader = 16;  // keeps the engine's blocks aligned as malloc's

    static void* Block(void* raw, int size) {
        if (!raw) return nullptr;
        *static_cast<long long*>(raw) = size;
        return static_cast<char*>(raw) + kHeader;
    }
    static void* Raw(void* block) { return static_cast<char*>(block) - kHeader; }
    static void* Malloc(int size) { return Block(__libc_malloc(static_cast<std::size_t>(size) + kHeader), size); }
    static void Free(void* block) {
        if (block) __libc_free(Raw(block));
    }
    static void* Realloc(void* block, int size) {
        if (!block) return Malloc(size);
        return Block(__libc_realloc(Raw(block), static_cast<std::size_t>(size) + kHeader), size);
    }
    static int Size(void* block) { return block ? static_cast<int>(*static_cast<long long*>(Raw(block))) : 0; }
    static int Roundup(int size) { return (size + 7) & ~7; }
    static int Init(void*) { return SQLITE_OK; }
    static void Shutdown(void*) {}
};

// Every connection keeps its rollback journal in memory: what an input stored is taken back from
// there rather than written to and read again from a file beside the database. No other process
// opens this run's files, so a connection keeps its lock, and its pages, from one transaction to
// the next instead of taking the lock and checking the file at each.
inline int JournalInMemory(sqlite3* db, const char**, const sqlite3_api_routines*) {
    sqlite3_exec(db, "PRAGMA journal_mode = MEMORY; PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
    return SQLITE_OK;
}

// Opens the working database once; answers the folder it is in, for scratch files too.
inline const std::string& WorkingDatabaseFolder() {
    static const std::string folder = [] {
        Prepare();
        EngineMemory::Install();
        // Only this thread calls the engine: no lock around each call, and no count of its memory.
        sqlite3_config(SQLITE_CONFIG_SINGLETHREAD);
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(JournalInMemory));
        const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm/" : "/tmp/";
        const std::string data = base + std::string("kestrova-fuzz-") + ProcessTag() + "-data/";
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
